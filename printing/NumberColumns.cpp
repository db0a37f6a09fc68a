// Decimal-comma alignment of number columns.
#include "NumberColumns.h"

#include "UniversalGraphics.h"
#include "global/VazizoduFormat.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace CashierReport {

namespace {

// For "1.234,50" this gives "1.234": grouping dots stay in, so their width counts. Without a comma
// the whole text is the head.
QString headOf(const QString& text) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  return comma < 0 ? text : text.left(comma);
}

}  // namespace

void DrawDoubleString(QPainter& g, const QString& text, double xLeft, double xRight, double y) {
  const double mid = xLeft + (xRight - xLeft) / 2;
  // Metrics are taken for the painter's own device, since the same font can measure differently on
  // a printer than on screen.
  const double w = QFontMetricsF(g.font(), g.device()).horizontalAdvance(headOf(text));
  g.drawText(QPointF(mid - w, y), text);
}

void DrawDoubleString(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y) {
  const double mid = xLeft + (xRight - xLeft) / 2;
  const double w = g.StringWidth(headOf(text));
  g.DrawString(text, mid - w, y, 0, false);
}

void DrawDoubleString(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                      const QString& suffix) {
  const double mid = xLeft + (xRight - xLeft) / 2;
  const double w = g.StringWidth(headOf(text));
  g.DrawString(text + QLatin1Char(' ') + suffix, mid - w, y, 0, false);
}

AmountSpan DrawAmountWithin(UniversalGraphics& g, const QString& text, double xLeft, double xRight, double y,
                            const QString& suffix, double left, double right, double size, bool draw) {
  // An empty suffix adds no blank, so the measured width ends with the amount itself.
  const QString shown = suffix.isEmpty() ? text : text + QLatin1Char(' ') + suffix;
  const double mid = xLeft + (xRight - xLeft) / 2;
  double x = mid - g.StringWidth(headOf(text));
  double width = g.StringWidth(shown);
  double drawnSize = size;
  if (x + width > right) x = right - width;
  // Checked after the right edge so that `left` wins: a text wider than the space starts at `left`
  // and runs over on the right, which the next test detects.
  if (x < left) x = left;
  if (x + width > right && width > 0) {
    // Too wide for the space even when moved: smaller, in whole sizes
    // (a PDF rounds sizes to whole points), never below half the size.
    drawnSize = std::max(std::floor(size * (right - left) / width), std::ceil(size / 2));
    g.TextSize(drawnSize);
    width = g.StringWidth(shown);
    // Measuring restores the size at once; drawing needs the smaller one until the text is out.
    if (!draw) g.TextSize(size);
  }
  if (draw) {
    g.DrawString(shown, x, y, 0, false);
    if (drawnSize != size) g.TextSize(size);
  }
  // The end can still lie beyond `right` when half the size was not small enough.
  return {x, x + width};
}

QString AmountText(double amount) { return Vazizodu::CurrencyFormat(amount); }

double AmountValue(const QString& text) { return Vazizodu::ToCurrency(text.trimmed()).toDouble(); }

}  // namespace CashierReport
