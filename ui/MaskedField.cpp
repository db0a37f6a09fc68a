// Input-mask text field.
#include "MaskedField.h"

#include <QKeyEvent>

namespace {

// Holds a line of text to a set of alternative masks. A typed key goes through keyPressEvent and
// HandleKey to typeKey, which tries the resulting text on the masks in order with matches. Text
// inserted at once reaches typeKey through the validator set in the constructor. A changed text,
// also one set by the program, then passes handleTextChange, which cuts off what no mask takes.
const QString kLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kLettersDigits =
    QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
const QString kDigits = QStringLiteral("0123456789");

bool letter(QChar c) { return kLetters.contains(c); }
bool digit(QChar c) { return kDigits.contains(c); }
bool letterOrDigit(QChar c) { return kLettersDigits.contains(c); }

}  // namespace

MaskedField::MaskedField(QWidget* parent) : QLineEdit(parent) {
  // An insertion goes in as its characters typed one by one.
  setValidator(
      new ui::TypedInput(this, [this](const ui::TypedInput::Field& before, const QString& piece, bool& cut) {
        if (myMask.isEmpty()) return ui::TypedInput::plainTyping(before, piece);
        ui::TypedInput::Field field = before;
        // Each character is typed into the field the last one left, so a refused character still
        // moves the cursor for the next.
        for (const QChar c : piece) {
          bool refused = false;
          field = typeKey(field, QString(c), myMask, refused);
          if (refused) cut = true;
        }
        return field;
      }));
  connect(this, &QLineEdit::textChanged, this, [this] { handleTextChange(); });
}

void MaskedField::setMask(const QString& mask) { myMask.append(mask); }

void MaskedField::clearMasks() { myMask.clear(); }

// Two positions run side by side, because one text character may use up two mask characters. Mask
// "\a#" with "A5": the pair "\a" takes "A" in either case and keeps it as typed, then "#" takes
// "5". The text is assigned only after the last character fits. An empty text fits every mask.
bool MaskedField::matches(QString& text, const QString& mask) {
  QString result;
  qsizetype a = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (a >= mask.size()) return false;
    QString element(mask.at(a));
    bool escaped = false;
    // A "^" that ends the mask has no partner; it stays a single element and fits only the
    // character "^".
    if (mask.at(a) == QLatin1Char('^') && a + 1 < mask.size()) {
      element = mask.mid(a, 2);
      ++a;
    } else if (mask.at(a) == QLatin1Char('\\')) {
      ++a;
      if (a >= mask.size()) return false;  // a trailing "\" fits nothing
      element = QString(mask.at(a));
      escaped = true;
    }

    bool fits = false;
    QChar out = c;
    if (escaped) {
      fits = QString(c).compare(element, Qt::CaseInsensitive) == 0;
    } else if (element == QLatin1String("A")) {
      fits = letter(c);
    } else if (element == QLatin1String("^A")) {
      fits = !letter(c);
    } else if (element == QLatin1String("#")) {
      fits = digit(c);
    } else if (element == QLatin1String("^#")) {
      fits = !digit(c);
    } else if (element == QLatin1String("*")) {
      fits = letterOrDigit(c);
    } else if (element == QLatin1String("^*")) {
      fits = !letterOrDigit(c);
    } else if (element == QLatin1String("L")) {
      fits = letter(c);
      if (fits) out = c.toUpper();
    } else if (element == QLatin1String("^L")) {
      fits = !letter(c);
    } else if (element == QLatin1String("l")) {
      fits = letter(c);
      if (fits) out = c.toLower();
    } else if (element == QLatin1String("^l")) {
      fits = !letter(c);
    } else if (element == QLatin1String(".")) {
      fits = true;
    } else if (element.size() == 2) {
      fits = false;  // "^" with any other character fits nothing
    }
    // An element also fits the character that equals it exactly.
    if (!fits && element == QString(c)) fits = true;
    if (!fits) return false;
    result.append(out);
    ++a;
  }
  text = result;
  return true;
}

// These are substring searches: "abc" is found, "ac" is not, and an empty text counts as found.
bool MaskedField::isAlpha(const QString& text) { return kLetters.contains(text, Qt::CaseInsensitive); }
bool MaskedField::isAlphaNum(const QString& text) {
  return kLettersDigits.contains(text, Qt::CaseInsensitive);
}
bool MaskedField::isDigit(const QString& text) { return kDigits.contains(text, Qt::CaseInsensitive); }
bool MaskedField::isAscii(const QString& text) { return !text.isEmpty() && text.at(0).unicode() < 128; }

bool MaskedField::raiseKeyDown(const QString& key) { return OnKeyDown ? OnKeyDown(key) : false; }

ui::TypedInput::Field MaskedField::typeKey(const ui::TypedInput::Field& before, const QString& key,
                                           const QStringList& masks, bool& refused) {
  const QString candidate =
      before.text.left(before.start) + key + before.text.mid(before.start + before.length);
  for (const QString& mask : masks) {
    QString copy = candidate;
    if (matches(copy, mask)) {
      refused = false;
      // The key "3" typed into "12" at position 1 gives "132" with the cursor at 2.
      return {copy, qMin(before.start + 1, static_cast<int>(copy.size())), 0};
    }
  }
  refused = true;
  // The selection moves one character to the right, keeping its length.
  const int len = static_cast<int>(before.text.size());
  const int start = qMin(before.start + 1, len);
  // In "abcd" a selection from 1 of length 3 becomes one from 2 of length 2, since it may not pass
  // the end. Once the start reaches the end, only a cursor is left.
  if (before.length > 0 && start < len) return {before.text, start, qMin(before.length, len - start)};
  return {before.text, start, 0};
}

bool MaskedField::HandleKey(const QString& key) {
  const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
  // Control keys and a field without masks: the window decides.
  if (key.isEmpty() || code <= 31 || code == 127 || myMask.isEmpty()) return raiseKeyDown(key);

  const ui::TypedInput::Field before{text(), hasSelectedText() ? selectionStart() : cursorPosition(),
                                     hasSelectedText() ? static_cast<int>(selectedText().size()) : 0};
  bool refused = false;
  const ui::TypedInput::Field after = typeKey(before, key, myMask, refused);
  // The outcome is already computed from the field as it was before the key, and the handler's
  // answer is not used here.
  raiseKeyDown(key);
  if (!refused) {
    setText(after.text);
    // Must follow setText, which moves the cursor to the end.
    setCursorPosition(after.start);
    return true;
  }
  if (OnRejected) OnRejected(key);
  if (after.length > 0) {
    setSelection(after.start, after.length);
  } else {
    setCursorPosition(after.start);
  }
  return true;
}

void MaskedField::keyPressEvent(QKeyEvent* event) {
  QString key = event->text();
  // Keys without text (arrows, function keys) count as control keys.
  if (key.size() > 1) key = key.left(1);
  // Backspace, Return and Ctrl combinations arrive as control codes, so they reach QLineEdit's own
  // editing unless OnKeyDown answers true.
  if (HandleKey(key)) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void MaskedField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Converts text that did not come through typeKey, such as "ab" set by the program under "LL",
  // to "AB". This runs before OnLostFocus, so the window then reads the converted text.
  for (const QString& mask : myMask) {
    QString copy = text();
    if (matches(copy, mask) && copy != text()) setText(copy);
  }
  if (OnLostFocus) OnLostFocus();
}

void MaskedField::handleTextChange() {
  if (!myMask.isEmpty()) {
    const QString t = text();
    // Starts of growing length are tried, and each may fit a different mask. With the mask "##",
    // "12x" fits up to "12" and is cut there. The converted copy is dropped: this check never
    // changes letter case.
    for (qsizetype j = 1; j <= t.size(); ++j) {
      bool any = false;
      for (const QString& mask : myMask) {
        QString copy = t.left(j);
        if (matches(copy, mask)) {
          any = true;
          break;
        }
      }
      if (!any) {
        // Cut back to the longest fitting start; that change runs this
        // check again and raises TextChange for the shortened text.
        setText(t.left(j - 1));
        setCursorPosition(static_cast<int>(j - 1));
        return;
      }
    }
  }
  if (OnTextChange) OnTextChange();
}
