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

// An amount drawn like DrawDoubleString, but kept between `left` and
// `right` (page x): at its comma-aligned place where it fits there, else
// moved inside, and where even then it is too wide, drawn smaller (whole
// font sizes, from `size`, the surface's current one). Answers where it
// ends. Measuring only (draw = false) answers the same without drawing.
struct AmountSpan {
  double start = 0, end = 0;
};
AmountSpan DrawAmountWithin(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                            const QString& suffix, double left, double right, double size, bool draw = true);

// The amount pattern "-#####,##0.00": two decimals, "." grouping, ","
// before the decimals, "-" for negative amounts ("1.234,50").
QString AmountText(double amount);
// A text read as a German amount ("1.234,50", "12,5"); 0 for a text that
// holds no number.
double AmountValue(const QString& text);

}  // namespace CashierReport
