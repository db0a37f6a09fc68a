// One small adapter over the Qt widgets that show a record's fields, so the
// record engine reads, writes, clears and enables a control without knowing
// its class: single-line text fields (QLineEdit, MaskedField), text areas
// (QTextEdit, QPlainTextEdit), check boxes, picture canvases (ImageCanvas,
// pictures as one line of Base64 PNG text), date controls (QDateEdit,
// "dd.MM.yyyy"), popup menus and combo boxes (QComboBox), labels and list
// boxes (QTableWidget, AlternateList).
//
// The engine's field walk takes part with text fields, text areas, date
// controls, check boxes and picture canvases only; popups, labels and lists
// are passed over by it (their windows fill them themselves), but the
// adapter serves them for callers that bind them by hand.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class ImageCanvas;

class FieldControl {
 public:
  enum class Kind { None, Text, CheckBox, Picture, Date, Popup, Label, List };

  FieldControl() = default;
  explicit FieldControl(QWidget* widget);

  // The kind of a widget; None for a null widget or any other class.
  static Kind kindOf(const QWidget* widget);

  QWidget* widget() const { return widget_; }
  Kind kind() const { return kind_; }
  bool isNull() const { return widget_ == nullptr; }
  // Text fields, text areas and date controls: the controls that hold text.
  bool isTextControl() const { return kind_ == Kind::Text || kind_ == Kind::Date; }
  // True for the kinds the engine's field walk acts on.
  bool takesPart() const;

  // The control's value as text: the text of a text control or label; a
  // date control's date as "dd.MM.yyyy" (empty at its minimum date, which
  // stands for "no date"); "true"/"false" for a check box; the Base64 PNG
  // text of a picture (empty without picture); a popup's current text; a
  // list's cell in its current row, column 0 (empty without selection).
  QString text() const;
  // Writes a value given as text: text controls and labels take it
  // unchanged; a date control reads a German or SQL date (other text: no
  // date); a check box is ticked for yes-texts (Vazizodu::CheckBoolean); a
  // picture decodes Base64 PNG (empty or undecodable: no picture, false); a
  // popup selects the row with that text (editable combo box: sets it as
  // its text). Returns false when the value did not fit the control.
  bool setText(const QString& value);

  // Check box state; false for other kinds.
  bool checked() const;
  void setChecked(bool on);

  // Empties the control: no text, unticked, no picture, no date, no popup
  // row selected; a list loses its selection.
  void clear();
  void setEnabled(bool on);

  // ---- the stored value behind a loaded control ----
  // A load remembers the stored value beside the text it put into the
  // control. While the control still shows that text (a picture canvas:
  // that very picture), unchangedStored() answers the stored value, so a
  // save writes it back unchanged and a display form (two decimals,
  // grouping points, German dates) never feeds back into storage. Any
  // other text is the user's and is read as typed.
  void rememberLoaded(const QVariant& stored);
  void forgetLoaded();
  std::optional<QVariant> unchangedStored() const;

  // Shows the text in red while a save refuses it (true); false restores
  // the colour the control had before.
  void markInvalid(bool on);

  // Picture helpers (D2 storage form): the picture as PNG in one line of
  // Base64 text, empty for a null image; and back (null image for empty or
  // undecodable text).
  static QString pictureToBase64(const QImage& picture);
  static QImage pictureFromBase64(const QString& text, bool* ok = nullptr);

  // Every control of `window` (all descendants, hidden and disabled ones
  // and those on tab pages included) in creation order.
  static std::vector<QWidget*> controlsOf(const QWidget* window);
  // The controls among `controls` whose objectName equals `name`, letter
  // case ignored, in the given order; an empty name matches nothing.
  static std::vector<QWidget*> named(const std::vector<QWidget*>& controls, const QString& name);

 private:
  QWidget* widget_ = nullptr;
  Kind kind_ = Kind::None;
};
