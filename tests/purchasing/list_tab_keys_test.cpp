// Tab and Shift+Tab leave the list of "Offene Bestellungen": with an order
// chosen, by a click or by the arrow keys, Tab goes on to "Erinnerung" and
// Shift+Tab back to "Drucken"; from there the chain runs on through the
// buttons ("Schließen", "Neu", "Wareneingang", "Löschen", "Drucken").
#include "ListFocus.h"
#include "OpenOrders.h"
#include "purchasing_support.h"
#include "smartSQLListbox.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

struct ListTabCase {
  const char* how;  // how the order was chosen
  std::function<void(OpenOrders&)> choose;
  const char* next;      // the control Tab goes to from the list
  const char* previous;  // the control Shift+Tab goes back to
};

}  // namespace

TEST(OpenOrdersListTabKeys, TabAndShiftTabLeaveTheListInTheWindowsOrder) {
  const std::vector<ListTabCase> cases = {
      {"row clicked",
       [](OpenOrders& w) {
         QTableWidget* list = w.OpenOrdersListbox;
         QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(0, 0)).center());
       },
       "PushEmail", "PushPrint"},
      {"arrow key",
       [](OpenOrders& w) {
         w.OpenOrdersListbox->setFocus(Qt::TabFocusReason);
         QTest::keyClick(w.OpenOrdersListbox, Qt::Key_Down);
       },
       "PushEmail", "PushPrint"},
  };
  for (const ListTabCase& c : cases) {
    SCOPED_TRACE(c.how);
    ptest::Recorder rec;
    ptest::LearningSituation ls;
    OpenOrders w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_GT(w.OpenOrdersListbox->rowCount(), 0);
    c.choose(w);
    ASSERT_GE(w.OpenOrdersListbox->ListIndex(), 0);
    // The order's buttons are open: "Wareneingang" among them.
    ASSERT_TRUE(w.PushStockMovement->isEnabled());

    testsupport::expectTabLeaves(w.OpenOrdersListbox, c.next, c.previous);
    // Back from the list past "Drucken" and "Löschen" to "Wareneingang".
    w.OpenOrdersListbox->setFocus(Qt::BacktabFocusReason);
    for (int i = 0; i < 3; ++i)
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(testsupport::focusedName(), QStringLiteral("PushStockMovement"));
  }
}

// The list entered by Tab with no order chosen: the first Down, Up, Home or
// Page Up takes the first order and opens its buttons as a click does.
TEST(OpenOrdersListTabKeys, TheFirstKeyTakesTheFirstOrder) {
  for (const Qt::Key key : testsupport::firstRowKeys()) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    ptest::Recorder rec;
    ptest::LearningSituation ls;
    OpenOrders w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_GT(w.OpenOrdersListbox->rowCount(), 1);
    ASSERT_FALSE(w.PushStockMovement->isEnabled());

    testsupport::expectKeyTakesFirstRow(w.OpenOrdersListbox, key);
    EXPECT_EQ(w.OpenOrdersListbox->ListIndex(), 0);
    EXPECT_TRUE(w.PushStockMovement->isEnabled());
  }
}
