// Row colours of lists.
#include "ListStyle.h"

#include "NSColorAddition.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPainter>

namespace Vazizodu {

// Picks the background and text colour of a list row for cell painting. Both colour functions
// compare the row with SelectedRow, which reads the selection anew on each call, and take the
// colour from NSColorAddition; the fill and pen functions hand the result to the painter.
int SelectedRow(const QAbstractItemView* list) {
  if (!list || !list->selectionModel()) return -1;
  int best = -1;
  const QModelIndexList sel = list->selectionModel()->selectedIndexes();
  for (const QModelIndex& i : sel) {
    // The selection lists cells in no set order, so the smallest row is kept: rows 5, 2, 2 give 2.
    if (best < 0 || i.row() < best) best = i.row();
  }
  return best;
}

QColor ListBackgroundColor(const QAbstractItemView* list, int row) {
  if (row >= 0 && row == SelectedRow(list)) return NSColorAddition::SelectedContentBackground_Color();
  return row % 2 == 0 ? NSColorAddition::AlternatingContentBackground_Color0()
                      : NSColorAddition::AlternatingContentBackground_Color1();
}

void ListBackground(const QAbstractItemView* list, QPainter& g, const QRect& cell, int row) {
  g.fillRect(cell, ListBackgroundColor(list, row));
}

QColor ListForegroundColor(const QAbstractItemView* list, int row) {
  if (row >= 0 && row == SelectedRow(list)) return NSColorAddition::SelectedText_Color();
  return NSColorAddition::Text_Color();
}

void ListForeground(const QAbstractItemView* list, QPainter& g, int row) {
  g.setPen(ListForegroundColor(list, row));
}

}  // namespace Vazizodu
