// Finding a field's caption by the window's layout.
#include "FieldCaption.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

#include <limits>

namespace FieldCaption {

namespace {

QString cleaned(QString text) {
  text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// Labels sit beside a field when their lines overlap by at least half the
// label's height, above it when they end at most this far over its top.
constexpr int kAboveReach = 12;
// A caption may reach a little into its field's frame.
constexpr int kSlack = 4;

}  // namespace

QString of(const QWidget* control) {
  if (!control) return QString();
  if (const QWidget* top = control->window()) {
    for (const QLabel* label : top->findChildren<QLabel*>())
      if (label->buddy() == control && !cleaned(label->text()).isEmpty()) return cleaned(label->text());
  }
  const QWidget* parent = control->parentWidget();
  if (!parent) return control->objectName();
  const QRect field = control->geometry();
  const QLabel* left = nullptr;
  int leftGap = std::numeric_limits<int>::max();
  const QLabel* above = nullptr;
  int aboveGap = std::numeric_limits<int>::max();
  for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->isHidden() || cleaned(label->text()).isEmpty()) continue;
    const QRect r = label->geometry();
    const int shared = std::min(r.bottom(), field.bottom()) - std::max(r.top(), field.top()) + 1;
    if (shared * 2 >= r.height() && r.right() <= field.left() + kSlack) {
      const int gap = field.left() - r.right();
      if (gap < leftGap) {
        leftGap = gap;
        left = label;
      }
      continue;
    }
    const int gap = field.top() - r.bottom();
    const bool overLeftPart =
        r.left() <= field.left() + field.width() / 2 && r.right() >= field.left() - kSlack;
    if (gap >= -kSlack && gap <= kAboveReach && overLeftPart && gap < aboveGap) {
      aboveGap = gap;
      above = label;
    }
  }
  if (left) return cleaned(left->text());
  if (above) return cleaned(above->text());
  return control->objectName();
}

}  // namespace FieldCaption
