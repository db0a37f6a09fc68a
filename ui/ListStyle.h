// Row colours of the program's lists: alternating backgrounds and the
// selection colour from the system colours, so lists follow light and dark
// mode. Called from the lists' cell painting.
#pragma once

#include <QColor>
#include <QRect>

class QAbstractItemView;
class QPainter;

namespace Vazizodu {

// The list's selected row: the first selected row, or -1 when none.
int SelectedRow(const QAbstractItemView* list);

// Background colour of a row: the selection colour for the selected row,
// else alternating colour 0 for even and 1 for odd row numbers.
QColor ListBackgroundColor(const QAbstractItemView* list, int row);

// Fills the cell rectangle with the row's background colour.
void ListBackground(const QAbstractItemView* list, QPainter& g, const QRect& cell, int row);

// Text colour of a row: the selected-text colour for the selected row,
// else the text colour.
QColor ListForegroundColor(const QAbstractItemView* list, int row);

// Sets the painter's pen to the row's text colour; draws nothing.
void ListForeground(const QAbstractItemView* list, QPainter& g, int row);

}  // namespace Vazizodu
