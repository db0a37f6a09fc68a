// Text-drawing helpers of printouts: draw one text at a running position
// and move the position on. Positions are in the painter's logical units; a
// y given to the draw is the text's baseline. The surface width is the
// width of the painter's window (logical coordinate system).
#pragma once

#include <QString>

class QPainter;

namespace GraphicsExtension {

// Draws left-aligned at x: y += height of the text wrapped at (surface width
// - x) minus the font ascent; afterwards x is the text's right end.
void DrawTextAndIncrementSizes(QPainter& g, const QString& text, double& x, double& y);

// Centres the text between `left` and x (x holds the right edge on entry):
// y += height wrapped at half the span minus the ascent; afterwards x is
// the right end of the drawn text.
void DrawTextAndIncrementSizesCentered(QPainter& g, const QString& text, double left, double& y, double& x);

// Right-aligned at x (the right edge, unchanged afterwards): y += height
// wrapped at the text's width minus the ascent.
void DrawTextAndIncrementSizesRightAligned(QPainter& g, const QString& text, double& x, double& y);

// Draws the text ending at `right` with baseline y; changes nothing else.
void DrawTextRightAligned(QPainter& g, const QString& text, double right, double y);

// The measurements the helpers use, in the painter's font.
double TextWidth(const QPainter& g, const QString& text);
double TextHeight(const QPainter& g, const QString& text, double wrapWidth);

}  // namespace GraphicsExtension
