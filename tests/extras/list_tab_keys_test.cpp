// Tab and Shift+Tab leave the list of "Newsletter Verwaltung": the list,
// "Schließen", "Löschen", "Neu", "Drucken", "Versenden"; Tab goes on to
// "Schließen", Shift+Tab back to the last button the chosen newsletter
// leaves enabled. The arrow keys move within the list. The newsletter
// editor's customer list takes its first row at the first key.
#include "AlternateList.h"
#include "ListFocus.h"
#include "newsletter_support.h"

#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using extest::child;

namespace {

struct ListTabCase {
  const char* newsletter;  // the subject of the row chosen
  const char* next;        // the control Tab goes to from the list
  const char* previous;    // the control Shift+Tab goes back to
};

}  // namespace

TEST(NewsletterListTabKeys, TabAndShiftTabLeaveTheListInTheWindowsOrder) {
  const ListTabCase cases[] = {
      // Not sent yet: "Versenden" is the last of the chain.
      {"Geschenkideen für den Winter", "CloseButton", "SendButton"},
      // Sent: "Versenden" is off, "Drucken" comes before the list.
      {"Herbstaktion: 15 % auf Laufschuhe", "CloseButton", "PrintButton"},
  };
  for (const ListTabCase& c : cases) {
    SCOPED_TRACE(c.newsletter);
    nltest::Fixture f;
    NewsletterManagement w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* list = child<AlternateList>(&w, QStringLiteral("NewsletterList"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->rowCount(), 1);
    // The row is chosen with the arrow keys: the focus stays in the list.
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    for (int r = 0; r < list->rowCount() && list->item(r, 1)->text() != QString::fromUtf8(c.newsletter); ++r)
      QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list);
    ASSERT_EQ(list->currentRow() >= 0 ? list->item(list->currentRow(), 1)->text() : QString(),
              QString::fromUtf8(c.newsletter));

    testsupport::expectTabLeaves(list, c.next, c.previous);
  }
}

// The newsletter editor's customer list entered by Tab from the last
// attribute box it follows, no row chosen: the first Down, Up, Home or
// Page Up takes the first customer (Down took the second one, the others
// none).
TEST(NewsletterListTabKeys, TheFirstKeyInTheCustomerListTakesTheFirstCustomer) {
  for (const Qt::Key key : testsupport::firstRowKeys()) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    nltest::Fixture f;
    NewsletterEdit w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* list = child<QTableWidget>(&w, QStringLiteral("CustomerList"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->rowCount(), 1);
    // The list follows the last attribute box that takes the focus.
    QWidget* before = list->previousInFocusChain();
    while (before != list &&
           !(before->isEnabled() && before->isVisible() && (before->focusPolicy() & Qt::TabFocus)))
      before = before->previousInFocusChain();
    ASSERT_EQ(before->objectName(), QStringLiteral("AttributesCheck"));

    testsupport::expectTabThenKeyTakesFirstRow(before, list, key);
  }
}
