// Decimal-comma alignment of number columns.
#include "NumberColumns.h"

#include "UniversalGraphics.h"
#include "global/VazizoduFormat.h"

#include <QFontMetricsF>
#include <QPainter>

namespace CashierReport {

namespace {

QString headOf(const QString& text) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  return comma < 0 ? text : text.left(comma);
}

}  // namespace

void DrawDoubleString(QPainter& g, const QString& text, double xLeft, double xRight, double y) {
  const double mid = xLeft + (xRight - xLeft) / 2;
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

QString AmountText(double amount) { return Vazizodu::CurrencyFormat(amount); }

double AmountValue(const QString& text) { return Vazizodu::ToCurrency(text.trimmed()).toDouble(); }

}  // namespace CashierReport
