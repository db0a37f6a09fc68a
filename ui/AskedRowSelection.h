// The selection of a list beside a form whose marked row is the record the
// form shows. Every way the mark moves ends in the list's selection model:
// the arrow keys, Page Up/Down, Home/End, a typed letter, a click, a drag,
// a row taken by the first key (ListKeys) and the program's own calls. This
// model asks before any change that would mark another first row, or none,
// in place of the present one; refused, nothing changes, neither the mark
// nor the current row, and so nothing is loaded.
#pragma once

#include <QItemSelectionModel>

#include <functional>
#include <optional>

class QAbstractItemView;

namespace ui {

class AskedRowSelection : public QItemSelectionModel {
 public:
  // Gives `view` a selection model of this kind in place of the one it has
  // (which goes); the view must show its model already.
  static AskedRowSelection* install(QAbstractItemView* view);

  // Asked before a change makes `row` the first marked row in place of the
  // present one (-1: none is marked then). False: the change is not made.
  // Unset: every change is made.
  std::function<bool(int row)> mayMarkRow;

  // The first row that has a marked cell, -1 when none.
  int firstMarkedRow() const;
  // The first marked row once `change` is applied by `command`.
  int firstMarkedRowAfter(const QItemSelection& change, SelectionFlags command) const;

  void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override;
  void select(const QModelIndex& index, SelectionFlags command) override;
  void select(const QItemSelection& selection, SelectionFlags command) override;

 private:
  AskedRowSelection(QAbstractItemModel* model, QObject* parent);
  // True when the change leaves the first marked row or is allowed.
  bool mayApply(const QItemSelection& change, SelectionFlags command);

  bool mApplying = false;          // a change under way was allowed already
  std::optional<int> mRefusedRow;  // the row a refused current row would have marked
};

}  // namespace ui
