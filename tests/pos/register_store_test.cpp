// Storing a sale: the stock moves relative to what is stored, a receipt
// whose positions cannot be stored leaves nothing behind, the date and time
// of each position; the entry fields' own rules
// (EAN length, article number length, Return in the fields); the customer
// display's long lines and the roll's long texts.
#include "CashierCustomerDisplay.h"
#include "MaskedField.h"
#include "pos_support.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace {

const QString kBall = QStringLiteral("2144711111018");

using RegisterStore = RegisterTest;

TEST_F(RegisterStore, StockMovesRelativeToWhatIsStored) {
  auto c = open();
  ringUpByEAN(*c, kBall, "3");
  // A goods receipt elsewhere while the sale is open.
  ASSERT_TRUE(ls.db().ExecuteSQL("update products set actualstock = 100 where _rowid = 1"));
  press(*c, "TM");
  press(*c, "CH1");
  EXPECT_DOUBLE_EQ(stock(1), 97);
}

// A product without a stock so far counts as 0: the sale leaves -2, not NULL.
TEST_F(RegisterStore, ASaleOfAProductWithoutStockCountsFromZero) {
  ASSERT_TRUE(ls.db().ExecuteSQL("update products set actualstock = NULL where _rowid = 1"));
  auto c = open();
  ringUpByEAN(*c, kBall, "2");
  press(*c, "TM");
  press(*c, "CH1");
  EXPECT_EQ(value("select actualstock is null from products where _rowid = 1").toLongLong(), 0);
  EXPECT_DOUBLE_EQ(stock(1), -2);
}

// A product that is gone when the receipt is stored books no stock and is
// no error: the sale is stored with all its positions, and the other
// products' stock moves.
TEST_F(RegisterStore, AProductThatIsGoneBooksNoStockAndTheSaleIsStored) {
  const qint64 receipts = count("select count(*) from cashsales");
  const qint64 items = count("select count(*) from cashsaleitems");
  const QString training = value("select ean from products where _rowid = 2").toString();
  const double trainingBefore = stock(2);
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  ringUpByEAN(*c, training, "2");
  press(*c, "TM");
  ASSERT_TRUE(ls.db().ExecuteSQL("update products set _rowid = 9999 where _rowid = 1"));
  const double movedBefore = stock(9999);
  const qsizetype shown = messages.size();
  press(*c, "CH1");
  EXPECT_EQ(messages.size(), shown) << messages.join('|').toStdString();
  EXPECT_EQ(count("select count(*) from cashsales"), receipts + 1);
  EXPECT_EQ(count("select count(*) from cashsaleitems"), items + 2);
  EXPECT_EQ(count("select count(*) from cashsaleitems where productID = 1 and cashsaleID = "
                  "(select max(_rowid) from cashsales)"),
            1);
  EXPECT_DOUBLE_EQ(stock(9999), movedBefore);
  EXPECT_DOUBLE_EQ(stock(2), trainingBefore - 2);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
}

TEST_F(RegisterStore, AReceiptWhosePositionsFailLeavesNothing) {
  const double before = stock(1);
  const qint64 receipts = count("select count(*) from cashsales");
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  ASSERT_TRUE(ls.db().ExecuteSQL("alter table cashsaleitems rename to cashsaleitems_away"));
  press(*c, "CH1");
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const QString& m) {
    return m.startsWith("Im System trat ein Datenbankfehler auf : ");
  }));
  EXPECT_EQ(lastMessage(), "Fehler: Der Bon konnte nicht gespeichert werden!");
  EXPECT_EQ(count("select count(*) from cashsales"), receipts);
  EXPECT_DOUBLE_EQ(stock(1), before);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorCash);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 1);
  // Once the table is back the same sale is stored.
  ASSERT_TRUE(ls.db().ExecuteSQL("alter table cashsaleitems_away rename to cashsaleitems"));
  press(*c, "CH1");
  EXPECT_EQ(count("select count(*) from cashsales"), receipts + 1);
  EXPECT_DOUBLE_EQ(stock(1), before - 1);
}

TEST_F(RegisterStore, EachPositionKeepsTheDateAndTimeItWasTaken) {
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  const QString time = c->items().rows()[0].cells[CashierItems::TimeSt];
  const QString date = c->items().rows()[0].cells[CashierItems::DateSt];
  press(*c, "TM");
  press(*c, "CH1");
  const QString last = "(select max(_rowid) from cashsales)";
  EXPECT_EQ(time.size(), 8);  // HH:mm:ss
  EXPECT_EQ(value("select TimeSt from cashsaleitems where cashsaleID = " + last).toString(), time);
  EXPECT_EQ(value("select datest from cashsaleitems where cashsaleID = " + last).toString(), date);
  EXPECT_EQ(date.size(), 10);
}

TEST_F(RegisterStore, EANConfirmsFromItsThirteenthCharacter) {
  auto c = open();
  c->EditEAN->setText("214471111101");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(c->EditNumber->text(), "");
  c->EditEAN->setText(" 214471111101 ");  // blanks do not count
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  c->EditEAN->setText(kBall);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
  EXPECT_EQ(c->EditNumber->text(), "11101");
  EXPECT_EQ(c->EditGrossPrice->text(), "34,99");
  EXPECT_EQ(beeps, 0);
}

TEST_F(RegisterStore, ArticleNumberOfEightCharactersConfirms) {
  ASSERT_TRUE(ls.db().ExecuteSQL("update products set number = '12345678' where _rowid = 2"));
  auto c = open();
  focusInto(c->EditNumber);
  c->EditNumber->setText("1234567");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorNumber);
  c->EditNumber->setText("12345678");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
  EXPECT_EQ(c->EditName1->text(), QStringLiteral("Fu\u00DFball \u201ETraining\u201C"));
  EXPECT_EQ(c->customerDisplay()->line1(), QStringLiteral("Fu\u00DFball \u201ETraining\u201C"));
  EXPECT_EQ(c->customerDisplay()->line2(), "16,99");
  // The product's EAN copied in confirms nothing more: no beep.
  EXPECT_EQ(c->EditEAN->text(), "2144711111025");
  EXPECT_EQ(beeps, 0);
}

// A scanned EAN whose product has an article number of 8 characters: the
// number copied in confirms itself, so name and price reach the customer
// display as after a lookup by number.
TEST_F(RegisterStore, AScannedArticleWithAnEightCharacterNumberReachesTheCustomerDisplay) {
  ASSERT_TRUE(ls.db().ExecuteSQL("update products set number = '12345678' where _rowid = 2"));
  auto c = open();
  ASSERT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  c->EditEAN->setText(QStringLiteral("2144711111025"));
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
  EXPECT_EQ(c->EditNumber->text(), "12345678");
  EXPECT_EQ(c->customerDisplay()->line1(), QStringLiteral("Fu\u00DFball \u201ETraining\u201C"));
  EXPECT_EQ(c->customerDisplay()->line2(), "16,99");
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  // The quantity books the position as after any scan.
  type(*c, "2");
  key(*c, Qt::Key_Return);
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), "33,98");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
}

TEST_F(RegisterStore, ReturnInTheQuantityFieldBooksThePosition) {
  auto c = open();
  c->EditEAN->setText(kBall);
  c->EditItemQuantity->setText("2");
  QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(c->EditItemQuantity, &ret);
  // The field hands the focus on; leaving it by hand confirms the quantity.
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(c->EditItemQuantity, &out);
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), "69,98");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
}

TEST_F(RegisterStore, KeypadFocusMovesDoNotBookTheQuantity) {
  auto c = open();
  c->EditEAN->setText(kBall);
  type(*c, "2");
  type(*c, "%");
  // The percent field takes the focus from the quantity: no position yet.
  QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
  QApplication::sendEvent(c->EditItemQuantity, &out);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorDiscountItemPercent);
}

// The display's lines are multi-line labels in 22-point bold Courier: a long
// name is shown as written, neither set smaller nor shortened.
TEST_F(RegisterStore, TheCustomerDisplayShowsLongNamesWholeInItsOwnFont) {
  CashierCustomerDisplay display;
  const QString longName = QStringLiteral("Wanderf\u00FChrer \u201ERund um Musterstadt\u201C");
  display.setDisplay(longName, "12,99");
  for (QLabel* line : {display.StaticLine1, display.StaticLine2, display.StaticSign}) {
    EXPECT_EQ(line->font().pixelSize(), 22) << line->objectName().toStdString();
    EXPECT_TRUE(line->font().bold());
    EXPECT_EQ(line->font().families().value(0), QStringLiteral("Courier"));
  }
  EXPECT_TRUE(display.StaticLine1->wordWrap());
  EXPECT_TRUE(display.StaticLine2->wordWrap());
  EXPECT_EQ(display.StaticLine1->text(), longName);
  EXPECT_EQ(display.StaticLine2->text(), "12,99");
  EXPECT_EQ(display.line1(), longName);
  display.setDisplay("", "");
  EXPECT_EQ(display.StaticLine1->text(), "");
  EXPECT_EQ(display.StaticLine2->text(), "");
  EXPECT_EQ(display.StaticSign->text(), QStringLiteral("\u20AC"));
  display.resize(800, 140);
  EXPECT_EQ(display.StaticSign->x() - display.StaticLine2->x(), 265);
}

TEST_F(RegisterStore, LongReceiptTextsStayOnThePaper) {
  const QString text =
      QStringLiteral("Umtausch innerhalb von 14 Tagen nur mit Kassenbon und Originalverpackung.");
  const QStringList lines = ReceiptRoll::wrap(text, ReceiptRoll::kPaperWidth);
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines.join(' '), text);
  const QFontMetrics metrics(ReceiptRoll::font());
  for (const QString& l : lines) EXPECT_LE(metrics.horizontalAdvance(l), ReceiptRoll::kPaperWidth);
  EXPECT_EQ(ReceiptRoll::wrap("", 100), QStringList(""));
  // The closing lines of a real receipt.
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  press(*c, "CH1");
  const int paper = c->printer()->Canvas1->width();
  for (const ReceiptRoll::Command& cmd : c->printer()->roll().commands()) {
    if (cmd.kind != ReceiptRoll::Kind::Text) continue;
    EXPECT_LE(cmd.x + metrics.horizontalAdvance(cmd.text), paper) << cmd.text.toStdString();
  }
}

}  // namespace
