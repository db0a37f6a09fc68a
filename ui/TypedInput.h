// What the user puts into a single-line text field at once (a paste by
// Ctrl+V, Shift+Insert or a menu, the middle button's selection, a drop, an
// input method's text) is held to what keys can type there: the inserted
// text is taken as keys would type it, each character the field's key
// filter refuses left out (as typing skips a refused key), and up to its
// first control character (a line break, a tab, ...), which no key types
// into a single-line field. When nothing of it is left, the field keeps the
// text it had.
//
// The text a program sets (setText) and an undo or redo step are taken as
// they are: a stored value is shown as stored. Every QLineEdit of the
// program gets the plain rule (no control characters) when it is first
// polished, unless it has a validator of its own; a field with a key filter
// installs the rule with its filter itself.
#pragma once

#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace ui {

class TypedInput : public QValidator {
 public:
  // `typable`: whether a key could type the character into the field; empty
  // for every character but control characters. `onCut` runs when part of
  // an insertion was not taken (a field that beeps at a refused key beeps).
  explicit TypedInput(QLineEdit* field, std::function<bool(QChar)> typable = {},
                      std::function<void()> onCut = {});

  State validate(QString& input, int& pos) const override;

  // A character no key types into a single-line field: control characters
  // (line feed, carriage return, tab, ...) and the line and paragraph
  // separators.
  static bool isControl(QChar c);

  // The field's insertion with the rule applied: `before` is the text before
  // the change, `input` and `pos` the text and cursor after it (the inserted
  // piece ends at the cursor). Whole: all of it is taken; Start: `input` and
  // `pos` now hold the piece without the characters refused, up to its
  // first control character; Nothing: no character of it is taken.
  enum class Held { Whole, Start, Nothing };
  static Held hold(const QString& before, QString& input, int& pos, const std::function<bool(QChar)>& typable);

 private:
  QLineEdit* field_;
  std::function<bool(QChar)> typable_;
  std::function<void()> onCut_;
  mutable QString last_;  // the text the field had after the last change
};

}  // namespace ui
