// The first row of a list by keys, for every list of the program.
#include "ListKeys.h"

#include "ApplicationRule.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace ui {

namespace {

// The first cell the list shows: its first row that is not hidden, in its
// first column that is neither hidden nor of width 0.
QModelIndex firstShownCell(const QAbstractItemView* list) {
  const QAbstractItemModel* model = list->model();
  const QModelIndex root = list->rootIndex();
  const int rows = model->rowCount(root);
  const int columns = model->columnCount(root);
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column) {
      const QModelIndex cell = model->index(row, column, root);
      if (!list->visualRect(cell).isEmpty()) return cell;
    }
  return QModelIndex();
}

QItemSelectionModel::SelectionFlags asAClickSelects(const QAbstractItemView* list) {
  QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
  if (list->selectionBehavior() == QAbstractItemView::SelectRows) flags |= QItemSelectionModel::Rows;
  if (list->selectionBehavior() == QAbstractItemView::SelectColumns) flags |= QItemSelectionModel::Columns;
  return flags;
}

// Watches the keys every list of the application is given.
class FirstRowRule : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Every object passes here (the web view's inner ones too, whose
    // classes carry no type information): only widgets are looked at.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    if (!list || !takeFirstRow(list, static_cast<QKeyEvent*>(event))) return false;
    event->accept();
    return true;
  }
};

}  // namespace

bool takeFirstRow(QAbstractItemView* list, const QKeyEvent* event) {
  const int key = event->key();
  if (key != Qt::Key_Down && key != Qt::Key_Up && key != Qt::Key_Home && key != Qt::Key_PageUp) return false;
  if (event->modifiers() & ~Qt::KeypadModifier) return false;
  if (list->selectionMode() == QAbstractItemView::NoSelection) return false;
  if (list->window()->windowType() == Qt::Popup) return false;
  QItemSelectionModel* selection = list->selectionModel();
  if (!selection || !list->model() || selection->hasSelection()) return false;
  const QModelIndex first = firstShownCell(list);
  if (!first.isValid()) return false;
  // The selection a click makes: this row alone, and current.
  selection->setCurrentIndex(first, asAClickSelects(list));
  list->scrollTo(first);
  return true;
}

}  // namespace ui

extern "C" void ventorixInstallFirstRowRule() { ui::installOnApplication<ui::FirstRowRule>(); }

static void installFirstRowRule() { ventorixInstallFirstRowRule(); }
Q_COREAPP_STARTUP_FUNCTION(installFirstRowRule)
