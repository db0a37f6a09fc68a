// Worked sales at the register window on a copy of the template: keys typed
// into the window and on-screen keys, the item list, the receipt and its
// positions in the database, the stock, the roll and the customer display.
#include "CashierCustomerDisplay.h"
#include "CashierReturns.h"
#include "MaskedField.h"
#include "db/PrefDoc.h"
#include "pos_support.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLabel>

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <ostream>
#include <string>

namespace {

// Article number 11101. Most amounts worked out below come from this price, for example 3 x 34,99
// = 104,97.
const QString kBall = QStringLiteral("2144711111018");  // product 1, 34,99, 19 %

using RegisterSale = RegisterTest;

TEST_F(RegisterSale, OpensInTheEANStateWithItsCompanions) {
  auto c = open();
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(c->windowTitle(), "Kasse");
  EXPECT_TRUE(Vazizodu::isCashierWindowOpen);
  ASSERT_NE(c->customerDisplay(), nullptr);
  EXPECT_EQ(c->customerDisplay()->StaticLine1->text(), "---");
  EXPECT_EQ(c->customerDisplay()->StaticSign->text(), QStringLiteral(" \u20AC"));
  ASSERT_NE(c->printer(), nullptr);
  const QStringList roll = rollTexts(*c);
  ASSERT_GE(roll.size(), 6);
  // The header is already on the roll before any item is entered, from the dashed line down to the
  // closing underscores. The cash sale below expects the same last line again after payment.
  EXPECT_TRUE(roll[0].startsWith("- - - - -"));
  EXPECT_EQ(roll[1], "FreiRaum Sport & Freizeit GmbH");
  EXPECT_TRUE(roll.contains("Musterstadt"));
  EXPECT_EQ(roll.back(), "____________________");
  // The initial texts of the product fields never show.
  EXPECT_EQ(c->EditEAN->text(), "");
  EXPECT_EQ(c->EditUnitID->text(), "");
  EXPECT_EQ(c->PushButtonDecimalSeperator->text(), ",");
  EXPECT_FALSE(c->PushButtonSubtotal->isEnabled());
  EXPECT_FALSE(c->PushButtonCancellation->isEnabled());
  // Page 3 holds the discounts. It stays disabled until an article is chosen; the last test of the
  // file switches to it by force.
  EXPECT_FALSE(c->TabPanel1->isTabEnabled(3));
  // The open flag is static and so outlives the window. It has to fall back on close, or a later
  // check would see a register that is gone.
  c->close();
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
}

TEST_F(RegisterSale, CompanionsOnlyWhileTheirSwitchesAreOn) {
  // The two switches get different words on purpose: "TRUE" counts as on, while "ja" does not, so
  // the display exists and the printer pointer stays null.
  config["config.checkcustomerdisplayon"] = "TRUE";
  config["config.checkreceiptprinteron"] = "ja";
  auto c = open();
  EXPECT_TRUE(c->customerDisplayOn());
  EXPECT_FALSE(c->printerOn());
  EXPECT_EQ(c->printer(), nullptr);
  // The tax rates are loaded all the same.
  EXPECT_EQ(c->taxRates()[2], 19.0);
}

// Takes one sale through the whole chain: EAN, quantity, subtotal, cash, then the stored rows, the
// stock and the roll. The window checks come first because the stored number is needed for the
// later queries.
TEST_F(RegisterSale, CashSaleByScannedEAN) {
  // Stock and receipt count are read before the sale and compared as differences, so the test does
  // not depend on what the template already holds.
  const double before = stock(1);
  const qint64 receipts = count("select count(*) from cashsales");
  auto c = open();
  // The typed code alone moves the cursor on to the quantity, with no Return after it. The
  // quantity below does need one.
  type(*c, kBall);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
  EXPECT_EQ(c->EditNumber->text(), "11101");
  EXPECT_EQ(c->customerDisplay()->StaticLine1->text(), QStringLiteral("---"));  // EAN lookups leave it
  type(*c, "3");
  key(*c, Qt::Key_Return);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->ListBoxItems->item(0, 1)->text(), "3");
  EXPECT_EQ(c->ListBoxItems->item(0, 7)->text(), "34,99");
  EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), "104,97");
  // The window may not be closed while a position is open. The same button is enabled again once
  // the payment has gone through.
  EXPECT_FALSE(c->PushButtonClose->isEnabled());

  // The plus key forms the subtotal: it fills the total, moves the cursor to the cash field and
  // switches the customer display to the sum.
  type(*c, "+");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorCash);
  EXPECT_EQ(c->TextFieldTotal->text(), "104,97");
  EXPECT_EQ(c->customerDisplay()->StaticLine1->text(), "SUMME");
  // 200,00 - 104,97 = 95,03 change. Return then completes the sale, empties the list and brings
  // the cursor back to the EAN field for the next customer.
  type(*c, "200");
  key(*c, Qt::Key_Return);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(c->TextFieldCash->text(), "200,00");
  EXPECT_EQ(c->TextFieldChange->text(), "95,03");
  EXPECT_EQ(c->customerDisplay()->StaticLine1->text(), QStringLiteral("Gegeben: 200,00 \u20AC"));
  EXPECT_EQ(c->customerDisplay()->StaticLine2->text(), QStringLiteral("R\u00FCck: 95,03"));
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
  EXPECT_TRUE(c->PushButtonClose->isEnabled());

  // Stored: one receipt with its number from the range, one position, the stock.
  EXPECT_EQ(count("select count(*) from cashsales"), receipts + 1);
  // The newest row is found by _rowid and not by the highest number, because numbers can start
  // again at the lower end of the range.
  const qint64 number = value("select number from cashsales order by _rowid desc limit 1").toLongLong();
  // The last used number has to reach both the value PrefDoc hands out and the stored setting. If
  // one lagged behind, the next number search would start from an old position.
  EXPECT_EQ(PrefDoc::get("pref.EditSalesSlipActual"), QString::number(number));
  EXPECT_EQ(ls.storedPref("pref.editsalesslipactual"), QString::number(number));
  EXPECT_EQ(count(QStringLiteral("select count(*) from cashsales where number = %1").arg(number)), 1);
  const QString sale = QStringLiteral("(select _rowid from cashsales where number = %1)").arg(number);
  EXPECT_EQ(count("select count(*) from cashsaleitems where cashsaleID = " + sale), 1);
  EXPECT_EQ(count("select quantity from cashsaleitems where cashsaleID = " + sale), 3);
  // itemprice holds the amount of the whole position, not the price of one piece: 3 x 34,99 =
  // 104,97.
  EXPECT_DOUBLE_EQ(value("select itemprice from cashsaleitems where cashsaleID = " + sale).toDouble(),
                   104.97);
  EXPECT_DOUBLE_EQ(
      value("select totalamount from cashsales where number = " + QString::number(number)).toDouble(),
      104.97);
  EXPECT_EQ(count("select cashYES from cashsales where number = " + QString::number(number)), 1);
  // The price includes the tax, so the tax is taken out of the total: 104,97 - 104,97 / 1,19 =
  // 16,76. The tolerance allows for a stored value that is not rounded to cents.
  EXPECT_NEAR(value("select taxamount3 from cashsales where number = " + QString::number(number)).toDouble(),
              16.76, 0.005);
  EXPECT_DOUBLE_EQ(stock(1), before - 3);

  // The roll: item line with its tax class, payment, VAT, cashier, number.
  const QStringList roll = rollTexts(*c);
  // The item line is located by its amount, and its other parts by their distance from it:
  // quantity three texts before, "x" two before, tax class two after. A new text printed within
  // that line shifts these offsets.
  const int item = static_cast<int>(roll.indexOf("104,97"));
  // indexOf gives -1 when the amount is missing. Stopping here keeps the index arithmetic below
  // from reaching outside the list.
  ASSERT_GT(item, 0);
  EXPECT_EQ(roll[item - 3], "3");
  EXPECT_EQ(roll[item - 2], "x");
  EXPECT_EQ(roll[item + 2], "2");  // 19 % is the third rate: class 2
  EXPECT_TRUE(roll.contains("Bar"));
  EXPECT_TRUE(roll.contains(QStringLiteral("R\u00FCckgeld")));
  EXPECT_TRUE(roll.contains("MwSt 2 19% "));
  EXPECT_TRUE(roll.contains("Kassierer(in): Anna Berger"));
  EXPECT_TRUE(roll.contains("Bon-Nr. " + QString::number(number)));
  EXPECT_TRUE(roll.contains(QStringLiteral("Vielen Dank f\u00FCr Ihren Einkauf!")));
  EXPECT_FALSE(roll.contains("girocard"));
  // The next receipt's header follows at once.
  EXPECT_EQ(roll.back(), "____________________");
}

// Enters the article by number instead of EAN and pays by card. 2 x 16,99 = 33,98; 15 % of that is
// 5,10 rounded, which leaves 28,88.
TEST_F(RegisterSale, CardSaleByArticleNumberWithPercentDiscount) {
  auto c = open();
  // The window starts in the EAN field, so the digits would land there if the focus were not moved
  // to the article number first.
  focusInto(c->EditNumber);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorNumber);
  // The keys in order: article 11102, ENTER, quantity 2, then % to go from the quantity straight
  // to the percent discount, 15, and ENTER to book the position.
  for (const char* k : {"1", "1", "1", "0", "2", "ENTER", "2", "%", "1", "5", "ENTER"}) press(*c, k);
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), "28,88");
  // Column 17 shows the percent discount and column 16 the discount as an amount. The one not used
  // reads 0,00.
  EXPECT_EQ(c->ListBoxItems->item(0, 17)->text(), "15,00");
  EXPECT_EQ(c->ListBoxItems->item(0, 16)->text(), "0,00");
  // Booking the position also leaves the discount page, so the next article starts on page 0.
  EXPECT_EQ(c->TabPanel1->currentIndex(), 0);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  press(*c, "TM");
  // A card payment needs no amount: CH1 settles the whole total at once and the cursor is back at
  // the EAN field.
  press(*c, "CH1");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(c->customerDisplay()->StaticLine1->text(), "Girocard :28,88");
  EXPECT_EQ(c->customerDisplay()->StaticLine2->text(), "");
  // This subquery stands for the receipt just stored and is set into the queries below as the
  // receipt's _rowid.
  const QString last = "(select max(_rowid) from cashsales)";
  EXPECT_EQ(count("select electroniccashYES from cashsales where _rowid = " + last), 1);
  EXPECT_EQ(count("select cashYES from cashsales where _rowid = " + last), 0);
  EXPECT_DOUBLE_EQ(value("select electroniccashamount from cashsales where _rowid = " + last).toDouble(),
                   28.88);
  EXPECT_DOUBLE_EQ(
      value("select DiscountItemPercent from cashsaleitems where cashsaleID = " + last).toDouble(), 15);
  const QStringList roll = rollTexts(*c);
  EXPECT_TRUE(roll.contains("girocard"));
  EXPECT_TRUE(roll.contains(QStringLiteral("Preisnachlass 15,00 %")));
  // The roll prints the discount as a negative amount, 33,98 - 28,88 = 5,10, next to the line that
  // names the percentage.
  EXPECT_TRUE(roll.contains("-5,10"));
  // Only the beginnings of the two card lines are compared; what follows them is not fixed by this
  // test.
  bool iban = false, tc = false;
  for (const QString& t : roll) {
    iban = iban || t.startsWith("IBAN: DE");
    tc = tc || t.startsWith("TC: ");
  }
  EXPECT_TRUE(iban);
  EXPECT_TRUE(tc);
  EXPECT_FALSE(roll.contains("Bar"));
}

// Two sales run in one window. The roll keeps growing across receipts, so it is read again after
// the second payment, and the text checked there is one that belongs to the customer card.
TEST_F(RegisterSale, DirectDebitAndCustomerCardReceipts) {
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  press(*c, "CH2");
  QStringList roll = rollTexts(*c);
  EXPECT_TRUE(roll.contains("Lastschrift"));
  EXPECT_TRUE(roll.contains("Hiermit erkenne ich die umseitig abgedruckten"));
  EXPECT_TRUE(roll.contains("Unterschrift"));
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  press(*c, "CH3");
  roll = rollTexts(*c);
  EXPECT_TRUE(roll.contains("Kundenkarte"));
  EXPECT_TRUE(std::any_of(roll.begin(), roll.end(), [](const QString& t) { return t.startsWith("KdNr: "); }));
  // The condition on the newest _rowid limits the count to the last receipt, so 1 means that this
  // very receipt carries the flag.
  EXPECT_EQ(count("select count(*) from cashsales where customercardYES = 1 and _rowid = (select max(_rowid) "
                  "from cashsales)"),
            1);
}

// The discount as an amount is limited by the position: 35 is one cent more than 34,99 and is
// refused, while 4,99 leaves 30,00.
TEST_F(RegisterSale, PriceDiscountAndItsLimit) {
  auto c = open();
  focusInto(c->EditNumber);
  // Article 11101, quantity 1, then $ to go to the price discount, 35 and ENTER.
  for (const char* k : {"1", "1", "1", "0", "1", "ENTER", "1", "$", "3", "5", "ENTER"}) press(*c, k);
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Eine Rabattierung \u00FCber den Positionspreis hinaus ist nicht zul\u00E4ssig."));
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorDiscountItemPrice);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
  // The refused entry stays in the field with the cursor behind it, so its two digits have to be
  // deleted before the new amount is keyed.
  press(*c, "BACKSP");
  press(*c, "BACKSP");
  // The on-screen decimal key is pressed by the name "." although its label is a comma; the list
  // shows the result as 4,99.
  for (const char* k : {"4", ".", "9", "9", "ENTER"}) press(*c, k);
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), "30,00");
  EXPECT_EQ(c->ListBoxItems->item(0, 16)->text(), "4,99");
}

// 34,98 is one cent short of 34,99. The sale has to survive the refusal with the entry still in
// the field, so that it can be corrected.
TEST_F(RegisterSale, TooLittleCashKeepsThePaymentOpen) {
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  type(*c, "+");
  type(*c, "34,98");
  key(*c, Qt::Key_Return);
  EXPECT_EQ(lastMessage(), "Der gegebene Betrag ist zu niedrig.");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorCash);
  EXPECT_EQ(c->TextFieldChange->text(), "");
  // Deletes the 8 of 34,98; the 9 typed next makes it 34,99, the exact amount, and the change is
  // 0,00.
  key(*c, Qt::Key_Backspace);
  type(*c, "9");
  key(*c, Qt::Key_Return);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(c->TextFieldChange->text(), "0,00");
}

// A given amount that reads as no number is told as such, not as too
// little, and stays to be corrected; nothing is stored meanwhile.
TEST_F(RegisterSale, UnreadableCashIsToldAsNoNumber) {
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  type(*c, "+");
  // Counted after the subtotal, so the comparison below covers the refused payments alone.
  const int sales = count("select count(*) from cashsales");
  // One amount with a foreign thousands sign and decimal point, one with a word after the digits.
  // Neither may be read in part, such as 12 from "12 Euro", which would bring up the message for
  // too little cash.
  for (const char* given : {"1'250.00", "12 Euro"}) {
    SCOPED_TRACE(given);
    // The text is set straight into the field, so the check at Return is tested without the
    // handling of single keys before it.
    c->TextFieldCash->setText(QString::fromLatin1(given));
    key(*c, Qt::Key_Return);
    EXPECT_EQ(lastMessage(), QStringLiteral("Der gegebene Betrag \u201E") + QString::fromLatin1(given) +
                                 QStringLiteral("\u201C ist keine g\u00FCltige Zahl."));
    EXPECT_EQ(c->TextFieldCash->text(), QString::fromLatin1(given));
    EXPECT_EQ(c->TextFieldChange->text(), "");
    EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorCash);
  }
  EXPECT_EQ(count("select count(*) from cashsales"), sales);
  // The same kind of amount in German notation is accepted: the dot groups thousands and the comma
  // starts the decimals, so 1250,00 covers the 34,99.
  c->TextFieldCash->setText(QStringLiteral("1.250,00"));
  key(*c, Qt::Key_Return);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(count("select count(*) from cashsales"), sales + 1);
}

TEST_F(RegisterSale, ReturnRaisesTheStock) {
  const double before = stock(1);
  // The runner takes the place of the user in the return dialog and fills in the object the
  // register passes to it. It has to be set before RETOURE is pressed.
  Cashier::setReturnsRunner([](CashierReturns& d) {
    d.EditNumber->setText("11101");
    // A failed ASSERT leaves the runner and not the test. The dialog would then come back without
    // having been saved, and the checks after RETOURE would fail.
    ASSERT_TRUE(d.lookupNumber());
    EXPECT_EQ(d.EditName1->text(), QStringLiteral("Fu\u00DFball \u201EMatch Pro\u201C"));
    // The dialog takes the quantity as a positive number; the register turns it into -2 in the
    // list.
    d.EditQuantity->setText("2");
    // The refund price is free to differ from the sales price: 12,50 replaces 34,99, so the
    // position is -2 x 12,50 = -25,00.
    d.EditGrossPrice->setText("12,50");
    d.PushSave_Action();
  });
  auto c = open();
  press(*c, "RETOURE");
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->ListBoxItems->item(0, 1)->text(), "-2");
  EXPECT_EQ(c->ListBoxItems->item(0, 7)->text(), "12,50");
  EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), "-25,00");
  EXPECT_EQ(c->items().rows()[0].mark, "retoure");
  EXPECT_TRUE(c->ListBoxItems->item(0, 1)->font().underline());
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  // A return is completed like a sale. The total is negative, no given amount is typed, and the
  // 25,00 to pay out appears as change.
  type(*c, "+");
  EXPECT_EQ(c->TextFieldTotal->text(), "-25,00");
  key(*c, Qt::Key_Return);
  EXPECT_EQ(c->TextFieldChange->text(), "25,00");
  // Booking takes the quantity off the stock, so the -2 of a return adds two pieces.
  EXPECT_DOUBLE_EQ(stock(1), before + 2);
  const QString last = "(select max(_rowid) from cashsales)";
  EXPECT_EQ(count("select quantity from cashsaleitems where cashsaleID = " + last), -2);
  EXPECT_DOUBLE_EQ(value("select itemprice from cashsaleitems where cashsaleID = " + last).toDouble(), -25);
  // itemcount on the receipt counts the returned pieces as positive 2, while quantity in the
  // position keeps its minus sign.
  EXPECT_DOUBLE_EQ(value("select itemcount from cashsales where _rowid = " + last).toDouble(), 2);
}

// A return whose amount leaves what the program carries is refused with the
// reason; nothing is booked.
TEST_F(RegisterSale, AReturnBeyondTheAmountLimitIsRefused) {
  Cashier::setReturnsRunner([](CashierReturns& d) {
    d.EditNumber->setText("11101");
    ASSERT_TRUE(d.lookupNumber());
    // Nearly a hundred million pieces: at 34,99 each the position would come to about 3,5 billion.
    d.EditQuantity->setText("99999999");
    d.PushSave_Action();
  });
  auto c = open();
  press(*c, "RETOURE");
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
  // Checked with ASSERT because lastMessage is read next and there has to be a message to read.
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Der Betrag der Position ist zu gro\u00DF.")))
      << lastMessage().toStdString();
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
}

// "Speichern" in the return dialog always confirms; a number the register
// cannot find is reported there, and nothing is booked.
TEST_F(RegisterSale, ReturnDialogConfirmsAnUnknownNumberAndTheRegisterReportsIt) {
  // One number that belongs to no article and one empty field; both have to end in the same
  // message.
  for (const char* number : {"99999", ""}) {
    SCOPED_TRACE(number);
    // Clears what the previous pass reported, so that a message found below comes from this pass.
    messages.clear();
    Cashier::setReturnsRunner([number](CashierReturns& d) {
      d.EditNumber->setText(QString::fromLatin1(number));
      d.EditNumber->setFocus();
      d.EditQuantity->setText("1");
      d.PushSave_Action();
      // Saving has to count as a confirmation even for a bad number. Otherwise the register would
      // take it as a cancelled dialog and never report the number.
      EXPECT_FALSE(d.aborted);
    });
    auto c = open();
    press(*c, "RETOURE");
    EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
    // value() gives an empty string for an index outside the list, so a missing message fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(messages.value(messages.size() - 1),
              QStringLiteral("Vorausgew\u00E4hlte Art.-Nr. nicht gefunden."))
        << messages.join('|').toStdString();
    c->close();
  }
}

// Cancels a position after the subtotal and follows the sum: 34,99 + 2 x 16,99 = 68,97 before,
// 33,98 after. The subtotal has to be formed again before payment is possible.
TEST_F(RegisterSale, CancellationAfterTheSubtotalReturnsToEntry) {
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  ringUpByEAN(*c, "2144711111025", "2");  // 2 x 16,99
  type(*c, "+");
  EXPECT_EQ(c->TextFieldTotal->text(), "68,97");
  // STORNO works on the selected row, so the selection decides which position is cancelled.
  c->ListBoxItems->selectRow(0);
  ASSERT_TRUE(c->PushButtonCancellation->isEnabled());
  press(*c, "STORNO");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(c->TextFieldTotal->text(), "");
  EXPECT_FALSE(c->TextFieldCash->isEnabled());
  // Nothing is removed from the list: the cancellation is added as a third row with reversed
  // signs, and the cancelled row is set in italics.
  ASSERT_EQ(c->ListBoxItems->rowCount(), 3);
  EXPECT_EQ(c->ListBoxItems->item(2, 1)->text(), "-1,00");
  EXPECT_EQ(c->ListBoxItems->item(2, 8)->text(), "-19,00");
  EXPECT_EQ(c->ListBoxItems->item(2, 9)->text(), "-34,99");
  EXPECT_TRUE(c->ListBoxItems->item(0, 4)->font().italic());
  // The stale sum cannot be paid: the payment key only beeps now.
  const int beepsBefore = beeps;
  press(*c, "CH1");
  EXPECT_EQ(beeps, beepsBefore + 1);
  // Row 0 is still the target here, and a position can be cancelled once only. Row 2, selected
  // next, is itself a cancellation and is refused with its own message.
  press(*c, "STORNO");
  EXPECT_EQ(lastMessage(), "Diese Position wurde bereits storniert.");
  c->ListBoxItems->selectRow(2);
  press(*c, "STORNO");
  EXPECT_EQ(lastMessage(), "Eine Stornobuchung kann nicht storniert werden.");
  press(*c, "TM");
  EXPECT_EQ(c->TextFieldTotal->text(), "33,98");
  press(*c, "CH1");
  const QString last = "(select max(_rowid) from cashsales)";
  // Of the three rows in the list just the uncancelled position is stored; the cancelled one and
  // its counter entry leave no rows. The roll still shows the cancellation.
  EXPECT_EQ(count("select count(*) from cashsaleitems where cashsaleID = " + last), 1);
  // The tax of the second subtotal alone: 33,98 - 33,98 / 1,19.
  EXPECT_NEAR(value("select taxamount3 from cashsales where _rowid = " + last).toDouble(), 5.4254, 0.0001);
  EXPECT_NEAR(value("select totalamount from cashsales where _rowid = " + last).toDouble(), 33.98, 1e-9);
  EXPECT_TRUE(rollTexts(*c).contains("-1,00"));
}

TEST_F(RegisterSale, DuplicateReceiptNumberTakesTheNextFreeOne) {
  const double before = stock(1);
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  // The subtotal already assigns the receipt number, but the receipt is stored at payment. In
  // between another register can take the same number.
  const qint64 number = c->currentSale()->number;
  // Another register stores a receipt under this number meanwhile.
  ASSERT_TRUE(ls.db().ExecuteSQL("insert into cashsales (number, totalamount) values (?, 1)", {number}));
  // Counted after the foreign receipt was inserted, so the +1 below is this register's own
  // receipt.
  const qint64 receipts = count("select count(*) from cashsales");
  const qint64 lines = count("select count(*) from cashsaleitems");
  press(*c, "CH3");
  // The receipt is stored once, under the next free number, and booked.
  EXPECT_FALSE(messages.contains("Diese Bon-Nummer existiert bereits im System"));
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
  EXPECT_EQ(count("select count(*) from cashsales"), receipts + 1);
  EXPECT_EQ(count("select count(*) from cashsaleitems"), lines + 1);
  // The one receipt under the old number is the foreign one; the sale must not be stored beside it
  // or over it.
  EXPECT_EQ(count("select count(*) from cashsales where number = " + QString::number(number)), 1);
  const qint64 stored = value("select number from cashsales order by _rowid desc limit 1").toLongLong();
  EXPECT_NE(stored, number);
  // The setting and the printed receipt have to follow the number really stored, not the one
  // assigned at the subtotal.
  EXPECT_EQ(PrefDoc::get("pref.EditSalesSlipActual"), QString::number(stored));
  EXPECT_TRUE(rollTexts(*c).contains("Bon-Nr. " + QString::number(stored)));
  // The stock falls by one, so the change of number must not book the position a second time.
  EXPECT_DOUBLE_EQ(stock(1), before - 1);
}

// "Abschluss" on a used-up receipt range numbers as the search finds: a
// last-used number above the range gives the maximum + 1, an empty one 0;
// one inside the range finds nothing free and refuses the subtotal.
TEST_F(RegisterSale, AUsedUpRangeNumbersFromTheLastNumber) {
  PrefDoc::set("pref.EditSalesSlipMin", "1");
  PrefDoc::set("pref.EditSalesSlipMax", "10");
  // 11 is cleared along with the range 1 to 10 because the first case expects exactly that number,
  // the maximum + 1.
  ASSERT_TRUE(ls.db().ExecuteSQL("delete from cashsales where number <= 11"));
  for (int n = 1; n <= 10; ++n) ASSERT_TRUE(ls.db().ExecuteSQL("insert into cashsales (number) values (?)", {n}));
  const qint64 receipts = count("select count(*) from cashsales");
  // With 1 to 10 all taken, the last used number alone decides: 15 gives 11, an empty setting
  // gives 0, and 10 and 3 are refused.
  const struct {
    const char* last;
    int number;  // -1: refused
  } cases[] = {{"15", 11}, {"", 0}, {"10", -1}, {"3", -1}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.last);
    PrefDoc::set("pref.EditSalesSlipActual", QString::fromLatin1(k.last));
    // Each case gets a window of its own, which goes at the end of the pass with its sale unpaid.
    // That is why the receipt count after the loop is unchanged.
    auto c = open();
    messages.clear();
    ringUpByEAN(*c, kBall, "1");
    press(*c, "TM");
    if (k.number >= 0) {
      ASSERT_NE(c->currentSale(), nullptr);
      EXPECT_EQ(c->currentSale()->number, k.number);
      EXPECT_TRUE(c->TextFieldCash->isEnabled());
      continue;
    }
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8("Es steht keine freie Bon-Nummer zur Verfügung")));
    EXPECT_EQ(c->currentSale(), nullptr);
    EXPECT_FALSE(c->TextFieldCash->isEnabled());
    // A refusal must leave the last used number as it was, so that a later search starts from the
    // same place.
    EXPECT_EQ(PrefDoc::get("pref.EditSalesSlipActual"), QString::fromLatin1(k.last));
  }
  EXPECT_EQ(count("select count(*) from cashsales"), receipts);
  // One number freed: the next "Abschluss" takes it.
  ASSERT_TRUE(ls.db().ExecuteSQL("delete from cashsales where number = 7"));
  // The search goes upward from the last used number: after 3 the numbers 4, 5 and 6 are taken,
  // and 7 is the first free one.
  PrefDoc::set("pref.EditSalesSlipActual", "3");
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  ASSERT_NE(c->currentSale(), nullptr);
  EXPECT_EQ(c->currentSale()->number, 7);
}

// Shows the search wrapping round. The last number is 105 and 105 to 110 are taken, so it goes on
// at the minimum and finds 100.
TEST_F(RegisterSale, NumbersFromTheRangeAndAnExhaustedRange) {
  PrefDoc::set("pref.EditSalesSlipMin", "100");
  PrefDoc::set("pref.EditSalesSlipActual", "105");
  PrefDoc::set("pref.EditSalesSlipMax", "110");
  ASSERT_TRUE(ls.db().ExecuteSQL("delete from cashsales where number between 100 and 110"));
  for (int n = 105; n <= 110; ++n)
    ASSERT_TRUE(ls.db().ExecuteSQL("insert into cashsales (number) values (?)", {n}));
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  EXPECT_EQ(c->currentSale()->number, 100);
  press(*c, "CH1");
  // The setting follows the wrap and drops from 105 to 100 once the receipt is stored.
  EXPECT_EQ(PrefDoc::get("pref.EditSalesSlipActual"), "100");
  // Together with the 100 just stored and 105 to 110, these four fill the range, and the next
  // subtotal has nothing left.
  for (int n = 101; n <= 104; ++n)
    ASSERT_TRUE(ls.db().ExecuteSQL("insert into cashsales (number) values (?)", {n}));
  ringUpByEAN(*c, kBall, "1");
  // Remembers how many messages there were, to show that the refusal adds a single one.
  const qsizetype shown = messages.size();
  press(*c, "TM");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  ASSERT_EQ(messages.size(), shown + 1) << messages.join('|').toStdString();
  EXPECT_TRUE(lastMessage().startsWith("Es steht keine freie Bon-Nummer")) << lastMessage().toStdString();
  EXPECT_FALSE(c->TextFieldCash->isEnabled());
}

// A receipt number the search cannot give refuses the subtotal and the save
// with one box and its own cause: a failed query with the search's database
// error alone, a range without a free number (used up, or its minimum above
// its maximum) and a database out of reach with the register's refusal. The
// sale stays open and nothing is stored.
enum class NoNumber { FailingQuery, UsedUpRange, MinimumAboveMaximum, Unreachable };

// One row of the table at the end: what goes wrong, at which moment, and the message expected. The
// name becomes part of the test's name.
struct RefusalCase {
  const char* name;
  NoNumber cause;
  bool atSave;       // false: at the subtotal
  const char* text;  // the one box; of a failed query, its beginning
};

// GoogleTest finds this function through the namespace of RefusalCase and uses it to print the
// parameter. Without it, a failure would show the raw bytes of the struct.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

// Fixture for the table tests. bringAbout creates the cause in the middle of a sale, and putBack
// undoes it so that the database can be queried again.
class RegisterWithoutANumber : public RegisterTest, public ::testing::WithParamInterface<RefusalCase> {
 protected:
  // A path next to the database file; moving the file there makes it unreachable without losing
  // its contents.
  QString movedAway() const { return ls.vevo + QStringLiteral(".weg"); }
  void setRange(const char* minimum, const char* current, const char* maximum) {
    PrefDoc::set("pref.EditSalesSlipMin", QString::fromLatin1(minimum));
    PrefDoc::set("pref.EditSalesSlipActual", QString::fromLatin1(current));
    PrefDoc::set("pref.EditSalesSlipMax", QString::fromLatin1(maximum));
  }
  // A failed ASSERT in here returns from this helper and not from the test that calls it.
  void bringAbout(NoNumber cause) {
    switch (cause) {
      case NoNumber::FailingQuery:
        // With the column renamed, a query that asks for number fails although the table, its rows
        // and the connection are intact.
        ASSERT_TRUE(ls.db().ExecuteSQL("alter table cashsales rename column number to nummer"));
        break;
      case NoNumber::UsedUpRange:
        setRange("1", "4", "10");
        ASSERT_TRUE(ls.db().ExecuteSQL("delete from cashsales where number between 1 and 10"));
        for (int n = 1; n <= 10; ++n) {
          ASSERT_TRUE(ls.db().ExecuteSQL("insert into cashsales (number) values (?)", {n}));
        }
        break;
      case NoNumber::MinimumAboveMaximum:
        // Every number from 5 to 10 is free; the search tries none of them.
        setRange("10", "7", "5");
        ASSERT_TRUE(ls.db().ExecuteSQL("delete from cashsales where number between 5 and 10"));
        break;
      case NoNumber::Unreachable:
        // The connection is closed before the file is moved, because an open one could go on
        // working with the renamed file or block the renaming.
        ls.db().Close();
        ASSERT_TRUE(QFile::rename(ls.vevo, movedAway()));
        break;
    }
  }
  // Two causes have to be undone because they stand in the way of later queries. The changed
  // ranges can stay, since counting positions and reading the stock do not depend on them.
  void putBack(NoNumber cause) {
    if (cause == NoNumber::FailingQuery) {
      ASSERT_TRUE(ls.db().ExecuteSQL("alter table cashsales rename column nummer to number"));
    }
    if (cause == NoNumber::Unreachable) {
      ASSERT_TRUE(QFile::rename(movedAway(), ls.vevo));
      // Moving the file back is not enough: bringAbout closed the connection, so it has to be
      // opened again.
      ASSERT_TRUE(ls.db().Connect());
    }
  }
};

TEST_P(RegisterWithoutANumber, RefusesWithOneBox) {
  const RefusalCase& k = GetParam();
  const double before = stock(1);
  const qint64 positions = count("select count(*) from cashsaleitems");
  auto c = open();
  ringUpByEAN(*c, kBall, "1");
  // For the payment cases the subtotal has to succeed first, so the cause is brought about after
  // it. The sale already has a number then, and saving must still be refused.
  if (k.atSave) {
    press(*c, "TM");
    ASSERT_NE(c->currentSale(), nullptr);
  }
  bringAbout(k.cause);
  // Read after bringAbout because the two range causes set this value themselves; read earlier, it
  // would differ without any fault of the register.
  const QString actual = PrefDoc::get("pref.EditSalesSlipActual");
  messages.clear();
  const int beepsBefore = beeps;
  press(*c, k.atSave ? "CH1" : "TM");

  ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
  // The rest of this message is the database's own wording, so the test compares its beginning and
  // looks for the name of the column that could not be found.
  if (k.cause == NoNumber::FailingQuery) {
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(k.text))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("number")) << messages[0].toStdString();
  } else {
    EXPECT_EQ(messages[0], QString::fromUtf8(k.text));
  }
  // Refused as before: the subtotal with a beep and not formed; the
  // payment with its fields cleared and the sale kept open.
  EXPECT_EQ(beeps - beepsBefore, k.atSave ? 0 : 1);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 1);
  if (k.atSave) {
    // The sale object and its position are kept after a refused payment, so the cashier can try
    // again. The close button stays locked for the same reason.
    ASSERT_NE(c->currentSale(), nullptr);
    EXPECT_EQ(c->EditElectronicCash->text(), "");
    EXPECT_TRUE(c->TextFieldTotal->isEnabled());
    EXPECT_FALSE(c->PushButtonClose->isEnabled());
  } else {
    EXPECT_EQ(c->currentSale(), nullptr);
    EXPECT_FALSE(c->TextFieldCash->isEnabled());
  }
  EXPECT_EQ(PrefDoc::get("pref.EditSalesSlipActual"), actual);
  // Has to come before the queries below: with the file moved away they could not be answered.
  putBack(k.cause);
  EXPECT_EQ(count("select count(*) from cashsaleitems"), positions);
  EXPECT_DOUBLE_EQ(stock(1), before);
}

// Four causes at two moments make eight rows. The two range causes share their text at each
// moment. Row names have to be unique and made of letters and digits, because GoogleTest builds
// the test names from them.
INSTANTIATE_TEST_SUITE_P(
    Table, RegisterWithoutANumber,
    ::testing::Values(
        RefusalCase{"SubtotalFailingQuery", NoNumber::FailingQuery, false,
                    "Im System trat ein Datenbankfehler auf : "},
        RefusalCase{"SubtotalUsedUpRange", NoNumber::UsedUpRange, false,
                    "Es steht keine freie Bon-Nummer zur Verfügung (alle Nummern des Nummernkreises "
                    "vergeben oder Minimum über Maximum). Die Zwischensumme wurde nicht gebildet."},
        RefusalCase{"SubtotalMinimumAboveMaximum", NoNumber::MinimumAboveMaximum, false,
                    "Es steht keine freie Bon-Nummer zur Verfügung (alle Nummern des Nummernkreises "
                    "vergeben oder Minimum über Maximum). Die Zwischensumme wurde nicht gebildet."},
        RefusalCase{"SubtotalUnreachable", NoNumber::Unreachable, false,
                    "Es steht keine freie Bon-Nummer zur Verfügung (Datenbank nicht erreichbar). Die "
                    "Zwischensumme wurde nicht gebildet."},
        RefusalCase{"SaveFailingQuery", NoNumber::FailingQuery, true,
                    "Im System trat ein Datenbankfehler auf : "},
        RefusalCase{"SaveUsedUpRange", NoNumber::UsedUpRange, true,
                    "Es steht keine freie Bon-Nummer zur Verfügung (alle Nummern des Nummernkreises "
                    "vergeben oder Minimum über Maximum). Der Bon wurde nicht gespeichert."},
        RefusalCase{"SaveMinimumAboveMaximum", NoNumber::MinimumAboveMaximum, true,
                    "Es steht keine freie Bon-Nummer zur Verfügung (alle Nummern des Nummernkreises "
                    "vergeben oder Minimum über Maximum). Der Bon wurde nicht gespeichert."},
        RefusalCase{"SaveUnreachable", NoNumber::Unreachable, true,
                    "Es steht keine freie Bon-Nummer zur Verfügung (Datenbank nicht erreichbar). Der Bon "
                    "wurde nicht gespeichert."}),
    [](const ::testing::TestParamInfo<RefusalCase>& row) { return std::string(row.param.name); });

TEST_F(RegisterSale, ReceiptKeyReplaysTheLastReceipt) {
  auto c = open();
  press(*c, "RCPT");  // state 3: only a beep
  EXPECT_EQ(beeps, 1);
  ringUpByEAN(*c, kBall, "1");
  press(*c, "TM");
  press(*c, "CH1");
  // The replay is recognised by the roll growing beyond this size, measured after the receipt was
  // paid and printed.
  const int size = static_cast<int>(c->printer()->roll().commands().size());
  // In the EAN field the key would only beep, as above. With the cursor in the article number
  // field it prints.
  focusInto(c->EditNumber);
  press(*c, "RCPT");
  EXPECT_GT(static_cast<int>(c->printer()->roll().commands().size()), size);
  // The cashier line appears once per receipt, so two of them mean that the receipt was printed a
  // second time onto the same roll.
  EXPECT_EQ(rollTexts(*c).count("Kassierer(in): Anna Berger"), 2);
}

TEST_F(RegisterSale, LockedWithoutProducts) {
  // The products go before the window opens, because the lock and its message are already there
  // right after opening.
  ASSERT_TRUE(ls.db().ExecuteSQL("delete from products"));
  auto c = open();
  EXPECT_TRUE(c->locked());
  EXPECT_TRUE(messages.front().startsWith("Es wurden noch keine Artikel angelegt"));
  EXPECT_FALSE(c->EditEAN->isEnabled());
  // Drops the message from opening, so that the list below holds just the answers to the two keys.
  messages.clear();
  press(*c, "7");
  type(*c, "+");
  // One on-screen key and one typed key each bring the lock message, so neither way of input gets
  // past the lock.
  EXPECT_EQ(messages, QStringList(2, CashierKeypad::lockedText()));
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
}

TEST_F(RegisterSale, ARegisterGoneDuringASaleStoresNothing) {
  // All three values are taken before the sale begins, since a position entered but not paid must
  // not change any of them.
  const double before = stock(1);
  const qint64 receipts = count("select count(*) from cashsales");
  const qint64 positions = count("select count(*) from cashsaleitems");
  auto c = open();
  ringUpByEAN(*c, kBall, "2");
  // The register refuses to close during a sale; when the program ends, it
  // goes with the main window and stores nothing.
  c.reset();
  EXPECT_EQ(count("select count(*) from cashsales"), receipts);
  EXPECT_EQ(count("select count(*) from cashsaleitems"), positions);
  EXPECT_DOUBLE_EQ(stock(1), before);
  // The flag has to be cleared even though close() was never called.
  EXPECT_FALSE(Vazizodu::isCashierWindowOpen);
}

// Every text on a line of the roll ends before the amount on that line
// begins (amounts are drawn with their comma at the middle of their column).
void expectNoTextRunsIntoAnAmount(const ReceiptRoll& roll) {
  // Measured with the roll's own font, so the widths here match those on the paper.
  const QFontMetricsF metrics(ReceiptRoll::font());
  for (const ReceiptRoll::Command& number : roll.commands()) {
    if (number.kind != ReceiptRoll::Kind::Number) continue;
    // Just the part before the comma lies left of the column's middle: of "104,97" the width of
    // "104" counts. A number without a comma is measured whole.
    const qsizetype comma = number.text.indexOf(QLatin1Char(','));
    const double left = ReceiptRoll::numberX(
        number.x, number.nextStop, metrics.horizontalAdvance(comma < 0 ? number.text : number.text.left(comma)));
    // Each amount is compared with the texts at the same height that start to its left. Text that
    // merely touches the amount fails too, because the comparison is strict.
    for (const ReceiptRoll::Command& text : roll.commands())
      if (text.kind == ReceiptRoll::Kind::Text && text.y == number.y && text.x < number.x) {
        EXPECT_LT(text.x + metrics.horizontalAdvance(text.text), left)
            << text.text.toStdString() << " / " << number.text.toStdString();
      }
  }
}

TEST_F(RegisterSale, LongNamesKeepClearOfTheAmounts) {
  // Long enough to need more than one piece in its column, with letters from several alphabets and
  // quotation marks that must survive the splitting.
  const QString name = QStringLiteral("Trainingsanzug „Şampiyon“ für Kinder und Jugendliche, Größe 164, Łódź-Edition");
  ASSERT_TRUE(ls.db().ExecuteSQL("update products set name1 = ? where _rowid = 1", {name}));
  auto c = open();
  // Twelve pieces make 419,88, an amount that reaches further left than that of a single piece.
  ringUpByEAN(*c, kBall, "12");
  // Cancelled as well: the cancellation line prints the name too.
  c->ListBoxItems->selectRow(0);
  press(*c, "STORNO");
  ASSERT_EQ(c->ListBoxItems->rowCount(), 2);
  const ReceiptRoll& roll = c->printer()->roll();
  expectNoTextRunsIntoAnAmount(roll);
  // The whole name is on the paper, twice, in its column at 57.
  QString printed;
  // The pieces are joined in the order they were put on the roll. A lost, doubled or swapped piece
  // would show in the comparison.
  for (const ReceiptRoll::Command& cmd : roll.commands())
    if (cmd.kind == ReceiptRoll::Kind::Text && cmd.x == 57) printed += cmd.text;
  QString whole = name + name;
  // Spaces are left out on both sides because splitting a name may drop or add them at the breaks.
  // The other characters have to match in number and order.
  EXPECT_EQ(printed.remove(QLatin1Char(' ')), whole.remove(QLatin1Char(' ')));
}

TEST_F(RegisterSale, DiscountPageRefusedWhileDisabled) {
  auto c = open();
  // Switches the page from code, which works even though the tab is disabled for the user. The
  // register has to go back to page 0 by itself and say what is needed first.
  c->TabPanel1->setCurrentIndex(3);
  EXPECT_EQ(c->TabPanel1->currentIndex(), 0);
  EXPECT_EQ(lastMessage(),
            QStringLiteral("Rabatt deaktiviert\n\nBitte w\u00E4hlen Sie zun\u00E4chst einen Artikel "
                           "und geben Sie die Menge ein."));
}

}  // namespace
