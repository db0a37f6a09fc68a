// Prepares a list control for a field table before the record engine fills
// it: one column per field with the table's headings and widths, row
// height 18. Decimal ("D") columns are aligned right; in the program's
// alternating lists they line their numbers up on the decimal separator
// 20 pixels left of the right edge, and other columns indent their text 10
// pixels. Widths are the table's
// width texts: "15%" of the list's width, "*" the width the others leave,
// "0%" or "0" a column that exists but is hidden; they follow the list's
// width when it is resized.
#pragma once

#include "global/FieldTable.h"

class QTableWidget;

namespace Vazizodu {

// Call once when the list opens; no effect for a null list. Field counts
// above the table's count as the table's.
void ListStyle(QTableWidget* list, int fieldCount, const FieldTable& fields);

}  // namespace Vazizodu
