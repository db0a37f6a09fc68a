// A single-line text field that accepts only text fitting one of several
// input masks (the program's own grammar, not Qt's input masks).
//
// Mask elements: "A" letter, "#" digit, "*" letter or digit, "L" letter made
// upper case, "l" letter made lower case, "." any character, "^X" (X one of
// A # * L l) the negation of X's class, "\c" the character c in any letter
// case, any other character itself. Letters are the 52 ASCII letters only.
// A class element also fits its own character ("#" fits "#"). A text fits a
// mask when each character fits the element at its position; it may be
// shorter than the mask, never longer.
//
// Text put in at once (a paste, a drop) is taken as its characters typed
// one by one at the cursor: a character no mask takes there is refused as
// its key is, and the text after the cursor stays (ui/TypedInput).
#pragma once

#include "TypedInput.h"

#include <QLineEdit>
#include <QStringList>

#include <functional>

class MaskedField : public QLineEdit {
  Q_OBJECT
 public:
  explicit MaskedField(QWidget* parent = nullptr);

  // Appends an alternative mask; the first fitting mask converts a typed key.
  void setMask(const QString& mask);
  void clearMasks();
  const QStringList& masks() const { return myMask; }

  void setMessage(const QString& message) { myMessage = message; }
  void clearMessage() { myMessage.clear(); }
  const QString& message() const { return myMessage; }

  // True when `text` fits `mask`; the text is then replaced by its converted
  // form ("L" upper case, "l" lower case). Unchanged when false.
  static bool matches(QString& text, const QString& mask);

  // Whether the text occurs in the ASCII letter, letter-or-digit or digit
  // alphabet (ignoring case); for one character its class.
  static bool isAlpha(const QString& text);
  static bool isAlphaNum(const QString& text);
  static bool isDigit(const QString& text);
  static bool isNotAlpha(const QString& text) { return !isAlpha(text); }
  static bool isNotAlphaNum(const QString& text) { return !isAlphaNum(text); }
  static bool isNotDigit(const QString& text) { return !isDigit(text); }
  // True when the first character's code is below 128.
  static bool isAscii(const QString& text);

  // Handles one typed key (a one-character text) as the field does for a
  // key press: returns true when the key was consumed. Tests call it too.
  bool HandleKey(const QString& key);

  // What a printable key typed into `before` under `masks` makes of the
  // field: the key at the cursor (over the selection), the text converted
  // by the first mask it then fits, the cursor after the key. A key no mask
  // takes there is refused (`refused` set): the text stays, and the cursor
  // (the selection, keeping its length) moves one character to the right.
  static ui::TypedInput::Field typeKey(const ui::TypedInput::Field& before, const QString& key,
                                       const QStringList& masks, bool& refused);

  // Events to the holding window. KeyDown's answer counts only for control
  // keys and for a field without masks (true swallows the key).
  std::function<bool(const QString& key)> OnKeyDown;
  std::function<void(const QString& key)> OnRejected;
  std::function<void()> OnTextChange;
  std::function<void()> OnLostFocus;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void handleTextChange();
  bool raiseKeyDown(const QString& key);

  QStringList myMask;
  QString myMessage;
};
