// What the user puts into a single-line text field at once (a paste by
// Ctrl+V, Shift+Insert or a menu, the middle button's selection, a drop, an
// input method's text) is held to what keys can type there: the inserted
// text is taken as keys would type it, each character the field's key
// filter refuses left out (as typing skips a refused key), and up to its
// first control character (a line break, a tab, ...), which no key types
// into a single-line field. When nothing of it is left, the field keeps the
// text it had.
//
// A paste, the middle button's selection and a drop from elsewhere go in as
// one undo step, as an unshortened paste does: Ctrl+Z takes the field back
// to its text before the insertion, and the typing before it stays undoable.
// A field with a rule of its own for typed keys (a mask) holds the insertion
// to that rule: a masked field takes it as its keys, one by one, at the
// cursor, and the text after the cursor stays.
//
// The text a program sets (setText) and an undo or redo step are taken as
// they are: a stored value is shown as stored. Every QLineEdit of the
// program gets the plain rule (no control characters) when it is first
// polished, unless it has a validator of its own; a field with a key filter
// or masks installs the rule with its filter or its typing itself
// (smartSQLTextField, MaskedField). A field whose validator is its
// own (a spin box's, a date control's, a field for digits only) gets an
// insertion as typed keys, sent one by one to the control keys go to, up to
// the first control character: what typing would take, it takes.
#pragma once

#include <QClipboard>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

namespace ui {

class TypedInput : public QValidator {
 public:
  // A field's text and selection (`length` 0: the cursor at `start`; else
  // the cursor at the selection's end).
  struct Field {
    QString text;
    int start = 0;
    int length = 0;
  };
  // What typing `piece` (no control character in it) into `before` makes
  // of the field; `cut` set when a key of it was refused.
  using Typer = std::function<Field(const Field& before, const QString& piece, bool& cut)>;

  // `typable`: whether a key could type the character into the field; empty
  // for every character but control characters. `onCut` runs when part of
  // an insertion was not taken (a field that beeps at a refused key beeps).
  explicit TypedInput(QLineEdit* field, std::function<bool(QChar)> typable = {},
                      std::function<void()> onCut = {});
  // A field whose keys follow a rule of their own: `typer` types a piece.
  TypedInput(QLineEdit* field, Typer typer, std::function<void()> onCut = {});

  State validate(QString& input, int& pos) const override;

  // `piece` typed into `before` by keys that each type their character.
  static Field plainTyping(const Field& before, const QString& piece);

  // A character no key types into a single-line field: control characters
  // (line feed, carriage return, tab, ...) and the line and paragraph
  // separators.
  static bool isControl(QChar c);

  // Puts `text` into `field` at its cursor (over its selection) as the
  // user's insertion (see above). Nothing for a read-only field.
  static void insert(QLineEdit* field, const QString& text);
  // The clipboard's text (`mode`) into `field` as insert() puts it.
  static void paste(QLineEdit* field, QClipboard::Mode mode = QClipboard::Clipboard);

 private:
  // `field` as the user's insertion of `text` leaves it.
  void take(const QString& text) const;
  // The inserted piece up to its first control character typed into
  // `before`; `cut` set when any of it was not taken.
  Field typed(const Field& before, const QString& piece, bool& cut) const;

  QLineEdit* field_;
  Typer typer_;
  std::function<void()> onCut_;
  mutable QString last_;         // the text the field had after the last change
  mutable bool taking_ = false;  // take() is changing the field
};

}  // namespace ui
