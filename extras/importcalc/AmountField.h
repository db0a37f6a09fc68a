// An amount field of the import price calculator: while it is not being
// edited it shows its value in the display format "-#####,##0.00"; while it
// has the focus it shows the text as typed. Reading the field's value
// (`rawText`) always gives the typed or last written text, never the
// formatted display: the display format never feeds into a calculation.
#pragma once

#include <QLineEdit>

class AmountField : public QLineEdit {
  Q_OBJECT
 public:
  explicit AmountField(QWidget* parent = nullptr);

  // The text as typed or as last written by setRawText.
  QString rawText() const;
  // Writes the value's text; it is shown formatted unless the field is
  // being edited.
  void setRawText(const QString& text);
  // Whether the field shows its display format now.
  bool showsDisplayFormat() const { return formatted_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void showFormatted();
  void showRaw();

  QString raw_;
  bool formatted_ = false;
};
