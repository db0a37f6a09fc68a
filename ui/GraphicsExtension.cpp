// Text-drawing helpers of printouts.
#include "GraphicsExtension.h"

#include <QFontMetricsF>
#include <QPainter>

namespace GraphicsExtension {

namespace {
// Measures text with the painter's current font, and the running helpers move y to a baseline,
// draw there and leave x at the text's right end. The caller has to set the font first, since the
// measurements depend on it. The wrapped height affects only y: text drawn at a point is not
// wrapped.
double ascent(const QPainter& g) { return QFontMetricsF(g.font(), g.device()).ascent(); }
double surfaceWidth(const QPainter& g) { return g.window().width(); }
}  // namespace

double TextWidth(const QPainter& g, const QString& text) {
  return QFontMetricsF(g.font(), g.device()).horizontalAdvance(text);
}

double TextHeight(const QPainter& g, const QString& text, double wrapWidth) {
  const QFontMetricsF fm(g.font(), g.device());
  if (text.isEmpty()) return fm.height();
  // A wrap width of zero or less measures the text on one line.
  const double w = wrapWidth > 0 ? wrapWidth : 1e9;
  return fm.boundingRect(QRectF(0, 0, w, 1e9), Qt::TextWordWrap, text).height();
}

void DrawTextAndIncrementSizes(QPainter& g, const QString& text, double& x, double& y) {
  const double w = TextWidth(g, text);
  const double h = TextHeight(g, text, surfaceWidth(g) - x);
  // A height of 24 and an ascent of 9 move y from 100 to 115.
  y = y + h - ascent(g);
  g.drawText(QPointF(x, y), text);
  x = x + w;
}

void DrawTextAndIncrementSizesCentered(QPainter& g, const QString& text, double left, double& y, double& x) {
  const double w = TextWidth(g, text);
  const double half = (x - left) / 2.0;
  const double h = TextHeight(g, text, half);
  y = y + h - ascent(g);
  // With left 100, x 300 and a text 40 wide, half is 100, the text starts at 180 and x becomes
  // 220.
  const double start = left + half - w / 2.0;
  g.drawText(QPointF(start, y), text);
  x = start + w;
}

void DrawTextAndIncrementSizesRightAligned(QPainter& g, const QString& text, double& x, double& y) {
  const double w = TextWidth(g, text);
  const double h = TextHeight(g, text, w);
  // Steps back to the text's left edge for drawing; the addition below restores the right edge.
  x = x - w;
  y = y + h - ascent(g);
  g.drawText(QPointF(x, y), text);
  x = x + w;
}

void DrawTextRightAligned(QPainter& g, const QString& text, double right, double y) {
  g.drawText(QPointF(right - TextWidth(g, text), y), text);
}

}  // namespace GraphicsExtension
