// Cell painting and tooltips of smartSQLListbox.
#include "ListboxDelegate.h"

#include "smartSQLListbox.h"

#include <QHelpEvent>
#include <QToolTip>

namespace smartSQLKit {

// Hands the painting and the tooltip text of cells to the list, which is also the delegate's
// parent and so deletes it; painting can come back through PaintDefault for the standard look.
ListboxDelegate::ListboxDelegate(smartSQLListbox* list) : QStyledItemDelegate(list), mList(list) {}

void ListboxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  mList->PaintCell(painter, option, index);
}

void ListboxDelegate::PaintDefault(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
  // The qualified call matters: a virtual paint() would go back to PaintCell, and a cell drawn
  // from there would recurse.
  QStyledItemDelegate::paint(painter, option, index);
}

bool ListboxDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event && event->type() == QEvent::ToolTip && index.isValid()) {
    const QString tip = mList->CellToolTip(index.row(), index.column());
    if (tip.isEmpty()) {
      // An empty tip also hides one still showing from another cell.
      QToolTip::hideText();
    } else {
      QToolTip::showText(event->globalPos(), tip, view);
    }
    return true;
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

}  // namespace smartSQLKit
