// The item delegate of smartSQLListbox: every cell is painted by the list
// itself from its raw value (formatted by the column's type code at paint
// time), and a cell whose text does not fit shows it as a tooltip.
#pragma once

#include <QStyledItemDelegate>

class smartSQLListbox;

namespace smartSQLKit {

class ListboxDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit ListboxDelegate(smartSQLListbox* list);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // The base painting (selection background and check box) for "B" cells.
  void PaintDefault(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

 private:
  smartSQLListbox* mList;
};

}  // namespace smartSQLKit
