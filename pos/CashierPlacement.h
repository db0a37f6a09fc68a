// Where the register and its two companions open. The register stands
// centred over the main window; the customer display stands 10 points to
// its right, level with its top edge, and the receipt printer 10 points to
// its right, level with its bottom edge. All three stay wholly on the
// screen: when the companions would reach past its right edge, the three
// move left together (the register no further than the screen's left edge).
// On a screen too small for all three, the register's frame is made no
// higher than the screen and, down to half its width, so narrow that the
// companions fit beside it (its controls then scroll inside it, see
// ui::WindowPlacement::fitInto); a companion that still does not fit is
// moved onto the screen by itself.
//
// Every rectangle is a frame, the window as the user sees it, title bar
// included, in screen coordinates.
#pragma once

#include <QRect>
#include <QSize>

namespace CashierPlacement {

inline constexpr int kGap = 10;

struct Frames {
  QRect cashier;
  QRect display;  // empty without a customer display
  QRect printer;  // empty without a receipt printer
};

// `parent`: the main window's frame (an empty rectangle: the register is
// centred on `available`); `display` and `printer` are the frame sizes of
// the companions, empty for a companion that is off.
Frames place(const QRect& parent, const QSize& cashier, const QSize& display, const QSize& printer,
             const QRect& available);

}  // namespace CashierPlacement
