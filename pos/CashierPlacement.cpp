// The first placement of the register and its companions.
#include "CashierPlacement.h"

#include "WindowPlacement.h"

#include <algorithm>

namespace CashierPlacement {

Frames place(const QRect& parent, const QSize& cashier, const QSize& display, const QSize& printer,
             const QRect& available) {
  using ui::WindowPlacement::centred;
  using ui::WindowPlacement::onScreen;
  Frames f;
  // No higher than the screen (the register then scrolls).
  const QSize size = available.isValid() ? QSize(cashier.width(), std::min(cashier.height(), available.height()))
                                         : cashier;
  f.cashier = centred(size, parent.isValid() ? parent : available, available);
  // The companions' widest frame decides how far the group reaches.
  int companions = 0;
  if (!display.isEmpty()) companions = std::max(companions, display.width());
  if (!printer.isEmpty()) companions = std::max(companions, printer.width());
  if (companions > 0 && available.isValid()) {
    const int reach = f.cashier.right() + kGap + companions;
    const int over = reach - available.right();
    if (over > 0) f.cashier.moveLeft(std::max(available.left(), f.cashier.left() - over));
    // Still too wide at the left edge: the register is narrowed to the room
    // the companions leave (it then scrolls), down to half its width;
    // below that the companions come onto the screen over it.
    const int room = available.right() - kGap - companions - f.cashier.left() + 1;
    if (room < f.cashier.width() && room >= cashier.width() / 2) f.cashier.setWidth(room);
  }
  const int left = f.cashier.right() + 1 + kGap;
  if (!display.isEmpty()) f.display = onScreen(QRect(QPoint(left, f.cashier.top()), display), available);
  if (!printer.isEmpty())
    f.printer = onScreen(QRect(QPoint(left, f.cashier.bottom() + 1 - printer.height()), printer), available);
  return f;
}

}  // namespace CashierPlacement
