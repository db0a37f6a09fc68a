// The first row of a list by keys.
#include "ListKeys.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>

namespace ui {

bool takeFirstRow(QTableView* list, const QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Down && key != Qt::Key_Up && key != Qt::Key_Home && key != Qt::Key_PageUp) return false;
  if (event->modifiers() & ~Qt::KeypadModifier) return false;
  QItemSelectionModel* selection = list->selectionModel();
  const QAbstractItemModel* model = list->model();
  if (!selection || !model || selection->hasSelection()) return false;
  int row = 0;
  while (row < model->rowCount() && list->isRowHidden(row)) ++row;
  int column = 0;
  while (column < model->columnCount() && (list->isColumnHidden(column) || list->columnWidth(column) <= 0))
    ++column;
  if (row >= model->rowCount() || column >= model->columnCount()) return false;
  const QModelIndex first = model->index(row, column);
  // The selection a click makes: this row alone, and current.
  selection->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list->scrollTo(first);
  return true;
}

}  // namespace ui
