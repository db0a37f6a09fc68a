// Where Tab and Shift+Tab take the focus from a list, as a user presses
// them. Used by the window tests of every layer that has lists.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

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

}  // namespace testsupport
