// Cash deposits and removals: the dialog's items, their amounts and types,
// the record with its items stored together, and the dialog from the
// register's keys.
#include "AppFont.h"
#include "CashRemovalInputDialog.h"
#include "CashierReturns.h"
#include "pos_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using CashRemoval = RegisterTest;

// Fills the three entry controls and takes the item through the dialog's own enter action. The
// type is an index into the popup, and -1 chooses none. Each call sets all three controls again,
// because the dialog empties its entry after an item.
void addItem(CashRemovalInputDialog& d, const QString& amount, int type, const QString& notice) {
  d.TextFieldAmount->setText(amount);
  d.PopupMenuType->setCurrentIndex(type);
  d.TextFieldNotice->setPlainText(notice);
  d.PushButtonEnter_Action();
}

// The signs are the rule under test: a removal's rows are negative on screen and in the item
// table, while cashamount() and the stored record carry the same sum as a positive number.
TEST_F(CashRemoval, RemovalStoresNegativeItemsAndAPositiveTotal) {
  CashRemovalInputDialog d("Anna Berger", 1, "1. Sport und Fitness", 1, false);
  EXPECT_EQ(d.windowTitle(), "Entnahme");
  ASSERT_EQ(d.PopupMenuType->count(), 5);
  EXPECT_EQ(d.PopupMenuType->currentIndex(), -1);
  // The note mixes single and double quotes, so the later read of Notice shows that the text
  // survives the SQL statement unchanged.
  addItem(d, "12,5", 1, "Bank 'Nord' \"Filiale\"");
  // A third decimal is rounded on entry, 2,505 to 2,51. The total adds the rounded amounts, 12.50
  // + 2.51 = 15.01, and not 15.005.
  addItem(d, "2,505", 0, "");
  ASSERT_EQ(d.ListBoxItems->rowCount(), 2);
  EXPECT_EQ(d.ListBoxItems->item(0, 5)->text(), "-12,50");
  EXPECT_EQ(d.ListBoxItems->item(1, 5)->text(), "-2,51");
  EXPECT_EQ(d.ListBoxItems->item(0, 3)->text(), "Bankeinzahlung");
  EXPECT_DOUBLE_EQ(d.cashamount(), 15.01);
  EXPECT_TRUE(d.TextFieldAmount->text().isEmpty());
  EXPECT_EQ(d.PopupMenuType->currentIndex(), -1);
  d.PushButtonOk_Action();
  const qint64 id = d.savedId();
  // The queries below select by this id, so the test ends here if the save gave none.
  ASSERT_GT(id, 0);
  EXPECT_DOUBLE_EQ(
      value(QString("select cashamount from cashremovalinputs where _rowid = %1").arg(id)).toDouble(), 15.01);
  EXPECT_EQ(value(QString("select username from cashremovalinputs where _rowid = %1").arg(id)).toString(),
            "Anna Berger");
  EXPECT_EQ(
      count(QString("select count(*) from cashremovalinputitems where cashremovalinputID = %1").arg(id)), 2);
  EXPECT_DOUBLE_EQ(
      value(QString("select sum(Amount) from cashremovalinputitems where cashremovalinputID = %1").arg(id))
          .toDouble(),
      -15.01);
  // Index 1 of the popup is stored as TypeID 2, so the query finds the first item by its type.
  EXPECT_EQ(
      value(QString("select Notice from cashremovalinputitems where cashremovalinputID = %1 and TypeID = 2")
                .arg(id))
          .toString(),
      "Bank 'Nord' \"Filiale\"");
}

// Deposit and removal refuse an amount the calculations cannot carry with
// the reason and take the largest that fits.
TEST_F(CashRemoval, AnAmountBeyondTheLimitIsRefusedWithTheReason) {
  for (const bool deposit : {true, false}) {
    SCOPED_TRACE(deposit ? "Einlage" : "Entnahme");
    // The list of messages outlives one pass, and the counts below expect this pass alone.
    messages.clear();
    CashRemovalInputDialog d("Anna Berger", 1, "1. Sport und Fitness", 1, deposit);
    d.show();
    // The keyboard focus set below takes effect only in an active window, so the test waits for
    // the activation first.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.PopupMenuType->setCurrentIndex(0);
    d.TextFieldAmount->setFocus();
    // This is one cent more than the largest amount, 999999999,99, so the two entries mark the
    // limit from both sides.
    QTest::keyClicks(d.TextFieldAmount, QStringLiteral("1000000000"));
    QTest::mouseClick(d.PushButtonEnter, Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Der Betrag ist zu gro\u00DF.")))
        << lastMessage().toStdString();
    EXPECT_EQ(d.ListBoxItems->rowCount(), 0);
    // The refused amount is emptied. The second amount is typed key by key and would otherwise be
    // appended to the first.
    EXPECT_TRUE(d.TextFieldAmount->text().isEmpty());

    QTest::keyClicks(d.TextFieldAmount, QStringLiteral("999999999,99"));
    QTest::mouseClick(d.PushButtonEnter, Qt::LeftButton);
    // The count is still one, so the accepted amount brought no message of its own.
    EXPECT_EQ(messages.size(), 1);
    ASSERT_EQ(d.ListBoxItems->rowCount(), 1);
    EXPECT_EQ(d.ListBoxItems->item(0, 5)->text(), deposit ? "999.999.999,99" : "-999.999.999,99");
  }
}

// The deposit and removal dialog and the return dialog set their controls in
// the system font at 11 points (one point is one pixel); the return
// dialog's "?" keeps the system font's own size. The type popup is 148 wide.
TEST_F(CashRemoval, TheDialogsUseTheSystemFontAtElevenPoints) {
  CashRemovalInputDialog deposit("Anna Berger", 1, "1. Sport und Fitness", 1, true);
  CashierReturns returns;
  for (QWidget* dialog : std::initializer_list<QWidget*>{&deposit, &returns}) {
    int controls = 0;
    // The search goes through all levels of children, so it also meets the inner widgets that Qt
    // builds into a control. The filter keeps six control classes.
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
      if (!qobject_cast<QLabel*>(w) && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QPushButton*>(w) &&
          !qobject_cast<QComboBox*>(w) && !qobject_cast<QPlainTextEdit*>(w) &&
          !qobject_cast<QTableWidget*>(w))
        continue;
      if (w->objectName().isEmpty()) continue;  // the parts of a control
      ++controls;
      // The one exception is found by comparing pointers, so it can match only in the return
      // dialog.
      const int expected = w == returns.PushButton2 ? ui::kAppFontPixelSize : 11;
      EXPECT_EQ(w->font().pixelSize(), expected)
          << dialog->objectName().toStdString() << " " << w->objectName().toStdString();
      EXPECT_EQ(w->font().family(), QString::fromLatin1(ui::kAppFontFamily)) << w->objectName().toStdString();
    }
    // Without a lower bound the loop would also pass if the filter matched no control at all.
    EXPECT_GE(controls, 10) << dialog->objectName().toStdString();
  }
  EXPECT_EQ(deposit.PopupMenuType->geometry(), QRect(132, 44, 148, 20));
  EXPECT_EQ(deposit.StaticTextNotice->geometry(), QRect(292, 14, 58, 20));
}

// Deposits have their own list of four types where removals have five, and their amounts keep the
// positive sign on screen and in the table.
TEST_F(CashRemoval, DepositOffersTheDepositTypes) {
  CashRemovalInputDialog d("Anna Berger", 1, "1. Sport und Fitness", 1, true);
  EXPECT_EQ(d.windowTitle(), "Einlage");
  ASSERT_EQ(d.PopupMenuType->count(), 4);
  addItem(d, "50", 0, "Wechselgeld");
  EXPECT_EQ(d.ListBoxItems->item(0, 5)->text(), "50,00");
  d.PushButtonOk_Action();
  EXPECT_DOUBLE_EQ(
      value(
          QString("select Amount from cashremovalinputitems where cashremovalinputID = %1").arg(d.savedId()))
          .toDouble(),
      50);
}

TEST_F(CashRemoval, RefusedItemsAndAnEmptySave) {
  // The number of records is compared with its own earlier value, so the test doesn't depend on
  // what the store already holds.
  const qint64 before = count("select count(*) from cashremovalinputs");
  CashRemovalInputDialog d("Anna Berger", 1, "1. Sport und Fitness", 1, true);
  // Zero, a negative number and text that is no number are each refused with a beep and no
  // message. The note is emptied although no item was added.
  for (const char* amount : {"0", "-5", "abc"}) addItem(d, amount, 0, "x");
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(d.ListBoxItems->rowCount(), 0);
  EXPECT_TRUE(d.TextFieldNotice->toPlainText().isEmpty());
  d.PushButtonOk_Action();
  // The fourth beep is the save itself: without items it writes no record.
  EXPECT_EQ(beeps, 4);
  EXPECT_EQ(count("select count(*) from cashremovalinputs"), before);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// No check runs on the type or the note: an item without a chosen type and
// with an empty note is added and stored.
TEST_F(CashRemoval, AnItemWithoutTypeOrNoteIsTakenAsItIs) {
  const qint64 before = count("select count(*) from cashremovalinputitems");
  CashRemovalInputDialog d("Anna Berger", 1, "1. Sport und Fitness", 1, true);
  // The index -1 leaves the popup without a choice, which is stored as TypeID 0.
  addItem(d, "10", -1, "");
  ASSERT_EQ(d.ListBoxItems->rowCount(), 1);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  d.PushButtonOk_Action();
  EXPECT_EQ(count("select count(*) from cashremovalinputitems"), before + 1);
  // In SQL a NULL operand makes the whole concatenation NULL. The expected text therefore also
  // shows that Type and Notice are stored as empty strings, and 10.0 shows that the amount is kept
  // as a real number.
  EXPECT_EQ(ls.db()
                .SelectSQL("select TypeID || '|' || Type || '|' || Notice || '|' || Amount from "
                           "cashremovalinputitems order by _rowid desc limit 1")
                ->Value(0, 0)
                .toString(),
            QStringLiteral("0|||10.0"));
}

TEST_F(CashRemoval, AFailedItemLeavesNothingBehind) {
  const qint64 before = count("select count(*) from cashremovalinputs");
  CashRemovalInputDialog d("Anna Berger", 1, "1. Sport und Fitness", 1, true);
  addItem(d, "10", 0, "a");
  // Without its table the item can't be stored, while the table of the records stays and can still
  // be counted. An unchanged count means that the record isn't kept without its items.
  ASSERT_TRUE(ls.db().ExecuteSQL("drop table cashremovalinputitems"));
  d.PushButtonOk_Action();
  EXPECT_TRUE(lastMessage().startsWith("Im System trat ein Datenbankfehler auf : "));
  EXPECT_EQ(count("select count(*) from cashremovalinputs"), before);
  EXPECT_TRUE(d.hasEntry());  // the dialog stays open with its items
}

TEST_F(CashRemoval, RegisterKeysOpenTheDialog) {
  QStringList titles;
  // The register hands the dialog it built to this runner, which enters and saves one item in
  // place of a cashier. The titles show which dialog each key opened, and in which order.
  Cashier::setCashDialogRunner([&titles](CashRemovalInputDialog& d) {
    titles << d.windowTitle();
    addItem(d, "20", 0, "");
    d.PushButtonOk_Action();
  });
  auto c = open();
  press(*c, "DIS");
  press(*c, "RMV");
  EXPECT_EQ(titles, (QStringList{"Einlage", "Entnahme"}));
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  // The removal was saved last, so the highest _rowid is its record, and its item is -20.
  EXPECT_EQ(count("select count(*) from cashremovalinputitems where Amount = -20 and cashremovalinputID = "
                  "(select max(_rowid) from cashremovalinputs)"),
            1);
  // Here count() reads a number from a column: the expected 1 is the cashierID of the record and
  // not a number of rows.
  EXPECT_EQ(count("select cashierID from cashremovalinputs where _rowid = (select max(_rowid) from "
                  "cashremovalinputs)"),
            1);
}

}  // namespace
