// The address sticker: a shipping label of 421 x 298 points for the
// business document in the document buffer, with the own company as sender.
#pragma once

#include <QStringList>

class UniversalGraphics;

namespace CashierReport {

// The label's width in points.
inline constexpr double kStickerWidth = 421;

// The recipient lines of the document in the document buffer (main
// address; the name lines are always read).
QStringList StickerAddressLines();

// Draws the sticker. Every text stays inside the label's width: a
// recipient line too long for it is set in smaller type (down to 9 points)
// and only then shortened with "…", a sender line shortened. A recipient
// line that does not fit below goes to a new page; after the last line no
// page is started.
void PrintAdressSticker(UniversalGraphics& g, double scaleX, double scaleY);

}  // namespace CashierReport
