// The typing rule for what a single-line field takes at once.
#include "TypedInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace ui {

TypedInput::TypedInput(QLineEdit* field, std::function<bool(QChar)> typable, std::function<void()> onCut)
    : QValidator(field), field_(field), typable_(std::move(typable)), onCut_(std::move(onCut)) {
  if (field_) last_ = field_->text();
}

bool TypedInput::isControl(QChar c) {
  return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

TypedInput::Held TypedInput::hold(const QString& before, QString& input, int& pos,
                                  const std::function<bool(QChar)>& typable) {
  if (input == before) return Held::Whole;
  const qsizetype n = input.size();
  // The inserted piece ends at the cursor; what follows it is the old end.
  qsizetype end = qBound(qsizetype(0), qsizetype(pos), n);
  qsizetype tail = n - end;
  if (tail > before.size() || QStringView(input).right(tail) != QStringView(before).right(tail)) {
    tail = 0;
    while (tail < n && tail < before.size() && input.at(n - 1 - tail) == before.at(before.size() - 1 - tail))
      ++tail;
    end = n - tail;
  }
  qsizetype start = 0;
  const qsizetype limit = qMin(end, before.size() - tail);
  while (start < limit && input.at(start) == before.at(start)) ++start;

  // Character by character as keys would type it: one the field's filter
  // refuses is left out and the rest taken, as typing skips a refused key;
  // a control character ends the piece, as Return or Tab ends typing there.
  QString kept;
  bool changed = false;
  for (qsizetype i = start; i < end; ++i) {
    const QChar c = input.at(i);
    if (isControl(c)) {
      changed = true;
      break;
    }
    if (typable && !typable(c)) {
      changed = true;
      continue;
    }
    kept += c;
  }
  if (!changed) return Held::Whole;
  if (kept.isEmpty()) return Held::Nothing;
  input = input.left(start) + kept + input.mid(end);
  pos = static_cast<int>(start + kept.size());
  return Held::Start;
}

QValidator::State TypedInput::validate(QString& input, int& pos) const {
  const QString before = last_;
  last_ = input;
  // A text the program set starts a new undo history, and an undo step
  // leaves something to redo: both are taken as they are.
  if (!field_ || !field_->isUndoAvailable() || field_->isRedoAvailable()) return Acceptable;
  const Held held = hold(before, input, pos, typable_);
  if (held == Held::Whole) return Acceptable;
  if (onCut_) onCut_();
  if (held == Held::Nothing) {
    // The field takes the insertion back: text, selection and undo steps
    // as they were.
    last_ = before;
    return Invalid;
  }
  last_ = input;
  return Acceptable;
}

namespace {

// Gives every line edit the plain rule when it is first polished (before it
// is shown, so before the user can put anything into it).
class PlainFieldRule : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Polish) return false;
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && !edit->validator()) edit->setValidator(new TypedInput(edit));
    return false;
  }
};

}  // namespace

}  // namespace ui

// Every program that links the rule has it from the start of its
// application object on.
static void installPlainFieldRule() {
  if (QCoreApplication* app = QCoreApplication::instance())
    app->installEventFilter(new ui::PlainFieldRule(app));
}
Q_COREAPP_STARTUP_FUNCTION(installPlainFieldRule)
