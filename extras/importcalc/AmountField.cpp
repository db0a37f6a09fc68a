// The calculator's amount field with its display format.
#include "AmountField.h"

#include "ImportCalc.h"

#include <QSignalBlocker>

AmountField::AmountField(QWidget* parent) : QLineEdit(parent) {}

QString AmountField::rawText() const { return formatted_ ? raw_ : text(); }

void AmountField::setRawText(const QString& text) {
  raw_ = text;
  formatted_ = false;
  setText(text);
  if (!hasFocus()) showFormatted();
}

void AmountField::focusInEvent(QFocusEvent* event) {
  showRaw();
  QLineEdit::focusInEvent(event);
}

void AmountField::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  showFormatted();
}

void AmountField::showFormatted() {
  if (formatted_) return;
  raw_ = text();
  // An empty field stays empty; the shown text is not a change of the
  // value, so no textChanged reaches the calculation.
  if (raw_.trimmed().isEmpty()) return;
  const QSignalBlocker quiet(this);
  setText(ImportCalc::writeAmount(ImportCalc::readAmount(raw_)));
  setCursorPosition(0);
  formatted_ = true;
}

void AmountField::showRaw() {
  if (!formatted_) return;
  const QSignalBlocker quiet(this);
  setText(raw_);
  formatted_ = false;
}
