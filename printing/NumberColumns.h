// Number columns of forms and reports: an amount drawn so that its decimal
// comma stands on the middle of a value column.
#pragma once

#include <QString>

class QPainter;
class UniversalGraphics;

namespace CashierReport {

// Draws `text` (an amount formatted beforehand, e.g. "1.234,50") so that its
// first "," starts at the middle of xLeft..xRight; a text without a comma
// ends there. Only the part before the comma is measured, in the current
// font. With a suffix the text is followed by one blank and the suffix.
void DrawDoubleString(QPainter& g, const QString& text, double xLeft, double xRight, double y);
void DrawDoubleString(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y);
void DrawDoubleString(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                      const QString& suffix);

// The amount pattern "-#####,##0.00": two decimals, "." grouping, ","
// before the decimals, "-" for negative amounts ("1.234,50").
QString AmountText(double amount);
// A text read as a German amount ("1.234,50", "12,5"); 0 for a text that
// holds no number.
double AmountValue(const QString& text);

}  // namespace CashierReport
