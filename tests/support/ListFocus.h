// Where Tab and Shift+Tab take the focus from a list, as a user presses
// them. Used by the window tests of every layer that has lists.
#pragma once

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace testsupport {

// The object name of the control that has the focus.
inline QString focusedName() {
  QWidget* f = QApplication::focusWidget();
  return f ? f->objectName() : QStringLiteral("(keine)");
}

// Tab from `list` reaches the control named `next`, Shift+Tab the one named
// `previous`, and the arrow keys keep the focus in the list. The list's
// window is shown and active.
inline void expectTabLeaves(QAbstractItemView* list, const char* next, const char* previous) {
  list->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), list);
  QTest::keyClick(list, Qt::Key_Tab);
  EXPECT_EQ(focusedName(), QString::fromLatin1(next));

  list->setFocus(Qt::BacktabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), list);
  QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focusedName(), QString::fromLatin1(previous));

  list->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), list);
}

// The keys that take the first row of a list entered by Tab with no row
// chosen (End and Page Down go on from it as usual).
inline const std::vector<Qt::Key>& firstRowKeys() {
  static const std::vector<Qt::Key> keys = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_PageUp};
  return keys;
}

// The first row of `list` is selected alone, current and in view, and the
// focus is still in the list.
inline void expectFirstRowAlone(QTableView* list) {
  const QModelIndexList rows = list->selectionModel()->selectedRows();
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows.first().row(), 0);
  EXPECT_EQ(list->currentIndex().row(), 0);
  EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
  EXPECT_EQ(QApplication::focusWidget(), list);
}

// `list`, with no row selected, entered by Tab: `key` selects the first row
// alone, which is in view. The list's window is shown and active.
inline void expectKeyTakesFirstRow(QTableView* list, Qt::Key key) {
  ASSERT_FALSE(list->selectionModel()->hasSelection());
  list->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), list);
  // What the toolkit does when a list first takes the focus: its first row
  // becomes current, neither selected nor marked (a list whose rows were
  // read again keeps no current row).
  if (!list->currentIndex().isValid()) {
    int column = 0;
    while (column < list->model()->columnCount() && list->isColumnHidden(column)) ++column;
    list->selectionModel()->setCurrentIndex(list->model()->index(0, column), QItemSelectionModel::NoUpdate);
  }
  ASSERT_EQ(list->currentIndex().row(), 0);
  QTest::keyClick(list, key);
  expectFirstRowAlone(list);
}

// Tab pressed in `from` (Shift+Tab where `backwards`) enters `list`, which
// has no row selected: `key` selects the first row alone, which is in
// view. The list's window is shown and active.
inline void expectTabThenKeyTakesFirstRow(QWidget* from, QTableView* list, Qt::Key key,
                                          bool backwards = false) {
  ASSERT_FALSE(list->selectionModel()->hasSelection());
  from->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), from) << focusedName().toStdString();
  if (backwards)
    QTest::keyClick(from, Qt::Key_Backtab, Qt::ShiftModifier);
  else
    QTest::keyClick(from, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), list) << focusedName().toStdString();
  QTest::keyClick(list, key);
  expectFirstRowAlone(list);
}

}  // namespace testsupport
