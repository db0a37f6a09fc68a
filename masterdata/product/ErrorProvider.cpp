// The error indicator of the product editor.
#include "ErrorProvider.h"

#include <QLabel>
#include <QWidget>

namespace {
// Puts a small round mark with a tooltip beside a control and blinks all marks together. ShowError
// files the label and its message under the same control in two hashes, and Clear and ClearAll
// empty both, so the hashes stay in step. One timer serves all marks and stops when the last is
// removed.
constexpr int kMarkSize = 14;
constexpr int kBlinkInterval = 600;
}  // namespace

ErrorProvider::ErrorProvider(QWidget* window) : QObject(window), window_(window) {
  blinkTimer_.setInterval(kBlinkInterval);
  connect(&blinkTimer_, &QTimer::timeout, this, &ErrorProvider::blink);
}

ErrorProvider::~ErrorProvider() = default;

void ErrorProvider::ShowError(QWidget* control, const QString& message, bool centre) {
  if (!control) return;
  // Removing the old mark first keeps one mark per control. This may stop the timer, which is
  // started again at the end.
  Clear(control);
  // The mark shares the control's parent, so the control's geometry can be used unchanged.
  QWidget* host = control->parentWidget() ? control->parentWidget() : window_.data();
  if (!host) return;
  auto* mark = new QLabel(QStringLiteral("!"), host);
  mark->setObjectName(control->objectName() + QStringLiteral("_ErrorMark"));
  mark->setAlignment(Qt::AlignCenter);
  mark->setFixedSize(kMarkSize, kMarkSize);
  mark->setStyleSheet(
      QStringLiteral("QLabel { background: #d70015; color: white; border-radius: 7px; font-weight: bold; "
                     "font-size: 10px; }"));
  mark->setToolTip(message);
  const QRect r = control->geometry();
  const int y = centre ? r.top() + (r.height() - kMarkSize) / 2 : r.top();
  int x = r.right() + 3;
  // No room on the right: with right() 290 in a host 300 wide, 293 + 14 passes the edge, so the
  // mark moves inside the control to 274.
  if (x + kMarkSize > host->width()) x = r.right() - kMarkSize - 2;
  mark->move(x, y);
  mark->show();
  mark->raise();
  marks_.insert(control, mark);
  messages_.insert(control, message);
  if (Blinking && !blinkTimer_.isActive()) blinkTimer_.start();
}

void ErrorProvider::Clear(QWidget* control) {
  const auto it = marks_.find(control);
  if (it == marks_.end()) return;
  // The pointer is null if the label was already destroyed along with its host.
  if (it.value()) it.value()->deleteLater();
  marks_.erase(it);
  messages_.remove(control);
  if (marks_.isEmpty()) blinkTimer_.stop();
}

void ErrorProvider::ClearAll() {
  for (const auto& m : std::as_const(marks_)) {
    if (m) m->deleteLater();
  }
  marks_.clear();
  messages_.clear();
  blinkTimer_.stop();
}

QString ErrorProvider::Message(const QWidget* control) const { return messages_.value(control); }

QLabel* ErrorProvider::Mark(const QWidget* control) const { return marks_.value(control).data(); }

void ErrorProvider::blink() {
  shown_ = !shown_;
  for (const auto& m : std::as_const(marks_)) {
    if (m) m->setVisible(shown_);
  }
}
