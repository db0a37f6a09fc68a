// The typing rule for what a single-line field takes at once.
#include "TypedInput.h"

#include "ApplicationRule.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace ui {

namespace {

// The plain rule: each character `typable` refuses is left out.
TypedInput::Typer filtered(std::function<bool(QChar)> typable) {
  return [typable = std::move(typable)](const TypedInput::Field& before, const QString& piece, bool& cut) {
    QString kept;
    for (const QChar c : piece) {
      if (typable && !typable(c)) {
        cut = true;
        continue;
      }
      kept += c;
    }
    return TypedInput::plainTyping(before, kept);
  };
}

// The key code a key that types `c` sends (letters as their upper case, as
// the keyboard does); the text is what counts for a field.
int keyOf(QChar c) {
  const char16_t u = c.toUpper().unicode();
  return u < 0x100 ? int(u) : int(Qt::Key_unknown);
}

// Moves the cursor to `at` so that the next change starts an undo step of
// its own (a cursor move ends the step before it, as it does while typing).
void separateAt(QLineEdit* field, int at) {
  if (field->hasSelectedText() || field->cursorPosition() != at) {
    field->deselect();
    if (field->cursorPosition() != at) {
      field->setCursorPosition(at);
      return;
    }
  }
  if (field->text().isEmpty()) return;  // no step before it to run into
  field->setCursorPosition(at > 0 ? at - 1 : at + 1);
  field->setCursorPosition(at);
}

}  // namespace

TypedInput::TypedInput(QLineEdit* field, std::function<bool(QChar)> typable, std::function<void()> onCut)
    : TypedInput(field, filtered(std::move(typable)), std::move(onCut)) {}

TypedInput::TypedInput(QLineEdit* field, Typer typer, std::function<void()> onCut)
    : QValidator(field), field_(field), typer_(std::move(typer)), onCut_(std::move(onCut)) {
  if (field_) last_ = field_->text();
}

TypedInput::Field TypedInput::plainTyping(const Field& before, const QString& piece) {
  if (piece.isEmpty()) return before;
  Field after;
  after.text = before.text.left(before.start) + piece + before.text.mid(before.start + before.length);
  after.start = static_cast<int>(before.start + piece.size());
  return after;
}

bool TypedInput::isControl(QChar c) {
  return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

TypedInput::Field TypedInput::typed(const Field& before, const QString& piece, bool& cut) const {
  // A control character ends the piece, as Return or Tab ends typing there.
  qsizetype end = 0;
  while (end < piece.size() && !isControl(piece.at(end))) ++end;
  if (end < piece.size()) cut = true;
  if (end == 0) return before;
  return typer_(before, piece.left(end), cut);
}

QValidator::State TypedInput::validate(QString& input, int& pos) const {
  const QString before = last_;
  last_ = input;
  // A text the program set starts a new undo history, and an undo step
  // leaves something to redo: both are taken as they are. So is the change
  // take() makes, held to the rule already.
  if (taking_ || !field_ || !field_->isUndoAvailable() || field_->isRedoAvailable()) return Acceptable;
  if (input == before) return Acceptable;

  // An insertion that did not come through take() (an input method's text):
  // the inserted piece ends at the cursor; what follows it is the old end.
  const qsizetype n = input.size();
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
  if (end <= start) return Acceptable;  // a deletion inserts nothing

  Field old{before, static_cast<int>(start), static_cast<int>(before.size() - tail - start)};
  bool cut = false;
  const Field after = typed(old, input.mid(start, end - start), cut);
  if (after.text == input) return Acceptable;
  if (onCut_) onCut_();
  if (after.text == before) {
    // The field takes the insertion back: text, selection and undo steps
    // as they were.
    last_ = before;
    return Invalid;
  }
  input = after.text;
  pos = after.start + after.length;
  last_ = input;
  return Acceptable;
}

void TypedInput::take(const QString& text) const {
  Field before{field_->text(),
               field_->hasSelectedText() ? field_->selectionStart() : field_->cursorPosition(),
               static_cast<int>(field_->selectedText().size())};
  bool cut = false;
  const Field after = typed(before, text, cut);
  if (cut && onCut_) onCut_();
  if (after.text == before.text) return;  // nothing taken: the field as it was

  // Only the changed part is replaced, as one undo step of its own.
  const qsizetype shorter = qMin(before.text.size(), after.text.size());
  qsizetype head = 0;
  while (head < shorter && before.text.at(head) == after.text.at(head)) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head &&
         before.text.at(before.text.size() - 1 - tail) == after.text.at(after.text.size() - 1 - tail))
    ++tail;
  const qsizetype removed = before.text.size() - head - tail;
  taking_ = true;
  if (removed > 0) {
    field_->setSelection(static_cast<int>(head), static_cast<int>(removed));  // its removal starts the step
  } else {
    separateAt(field_, static_cast<int>(head));
  }
  field_->insert(after.text.mid(head, after.text.size() - head - tail));
  taking_ = false;
  // The cursor as the keys leave it; the next typing is a step of its own.
  separateAt(field_, after.start);
  if (after.length > 0) field_->setSelection(after.start, after.length);
}

void TypedInput::insert(QLineEdit* field, const QString& text) {
  if (!field || field->isReadOnly()) return;
  if (const auto* rule = dynamic_cast<const TypedInput*>(field->validator())) {
    rule->take(text);
    return;
  }
  // A validator of its own: the keys go where typing sends them (a spin
  // box's or date control's field to its control), one by one, as an undo
  // step of their own.
  QWidget* receiver = field;
  while (receiver->focusProxy()) receiver = receiver->focusProxy();
  const QPointer<QWidget> alive(receiver);
  const QPointer<QLineEdit> line(field);
  if (!field->hasSelectedText()) separateAt(field, field->cursorPosition());
  for (qsizetype i = 0; i < text.size() && alive; ++i) {
    if (isControl(text.at(i))) break;
    QString key(text.at(i));
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
      key += text.at(++i);
    QKeyEvent press(QEvent::KeyPress, keyOf(key.at(0)), Qt::NoModifier, key);
    QApplication::sendEvent(receiver, &press);
    if (!alive) break;
    QKeyEvent release(QEvent::KeyRelease, keyOf(key.at(0)), Qt::NoModifier, key);
    QApplication::sendEvent(receiver, &release);
  }
  if (line && !line->hasSelectedText()) separateAt(line, line->cursorPosition());
}

void TypedInput::paste(QLineEdit* field, QClipboard::Mode mode) {
  if (!field || field->isReadOnly()) return;
  insert(field, QGuiApplication::clipboard()->text(mode));
}

namespace {

// The field a key typed into `watched` goes to.
QLineEdit* fieldOf(QObject* watched) {
  if (auto* line = qobject_cast<QLineEdit*>(watched)) return line;
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
    return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  return nullptr;
}

// Gives every line edit the plain rule when it is first polished (before it
// is shown, so before the user can put anything into it), and sends every
// paste, middle-button insertion and drop from elsewhere into a single-line
// field through TypedInput::insert().
class FieldRule : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Polish: {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && !edit->validator()) edit->setValidator(new TypedInput(edit));
        return false;
      }
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Paste)) return false;
        QLineEdit* field = fieldOf(watched);
        if (!field || field->isReadOnly()) return false;
        // Ctrl+Shift+Insert takes the selection, as the field does.
        const bool selection = key->key() == Qt::Key_Insert &&
                               key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                               QGuiApplication::clipboard()->supportsSelection();
        TypedInput::paste(field, selection ? QClipboard::Selection : QClipboard::Clipboard);
        key->accept();
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* field = qobject_cast<QLineEdit*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!field || field->isReadOnly() || mouse->button() != Qt::MiddleButton ||
            !QGuiApplication::clipboard()->supportsSelection())
          return false;
        field->deselect();
        TypedInput::paste(field, QClipboard::Selection);
        return true;
      }
      case QEvent::Drop: {
        auto* field = qobject_cast<QLineEdit*>(watched);
        auto* drop = static_cast<QDropEvent*>(event);
        // Text moved within the field is the field's own already.
        if (!field || field->isReadOnly() || drop->source() == field || !drop->mimeData() ||
            drop->mimeData()->text().isNull())
          return false;
        const QString text = drop->mimeData()->text();
        const int at = field->cursorPositionAt(drop->position().toPoint());
        drop->acceptProposedAction();
        QDragLeaveEvent leave;  // the drop cursor goes
        QApplication::sendEvent(field, &leave);
        field->deselect();
        field->setCursorPosition(at);
        TypedInput::insert(field, text);
        return true;
      }
      case QEvent::Show: {
        // A field's context menu: its "Einfügen" pastes as Ctrl+V does.
        auto* menu = qobject_cast<QMenu*>(watched);
        auto* field = menu ? qobject_cast<QLineEdit*>(menu->parentWidget()) : nullptr;
        if (!field) return false;
        for (QAction* action : menu->actions()) {
          // Qt connects the entry by name or by pointer, depending on its version.
          if (QObject::disconnect(action, &QAction::triggered, field, &QLineEdit::paste) ||
              QObject::disconnect(action, SIGNAL(triggered()), field, SLOT(paste()))) {
            const QPointer<QLineEdit> target(field);
            QObject::connect(action, &QAction::triggered, field, [target] { TypedInput::paste(target); });
          }
        }
        return false;
      }
      default:
        return false;
    }
  }
};

}  // namespace

}  // namespace ui

// Every program that links the rule has it from the start of its
// application object on.
static void installFieldRule() { ui::installOnApplication<ui::FieldRule>(); }
Q_COREAPP_STARTUP_FUNCTION(installFieldRule)
