// The item arithmetic, position numbering, totals and number-range rules of
// the wizard, without windows.
#include "Note.h"
#include "closing/NoteTotals.h"
#include "closing/WizardSave.h"
#include "header/NoteEdit.h"
#include "items/ItemRules.h"

#include <gtest/gtest.h>

namespace {

// Checks the wizard's calculations against worked numbers, mostly as the comma text that
// amountText gives. For the totals, addItem fills a Note with text cells, sumItems gathers the
// nets per tax rate, and compute turns them, with document rebate, shipping and cash discount,
// into the final amounts. Each test builds its own data, so their order does not matter.
Currency money(double v) { return Currency::fromDouble(v); }

struct LineCase {
  double unitGross;
  qint64 quantity;
  double rate;
  double rebate;
  const char* gross;
  const char* net;
  const char* rebateAmount;
  const char* netAfterRebate;
};

TEST(WizardItemRules, LineAmounts) {
  // Tax comes out of the gross, and the rebate is a percentage of the net: 11,90 x 3 = 35,70, /
  // 1,19 = 30,00, less 10 % = 27,00. The last row catches early rounding, since 0,93 less 0,47
  // would give 0,46.
  const LineCase cases[] = {
      {11.90, 3, 19, 10, "35,70", "30,00", "3,00", "27,00"},   // the item page's example
      {10.70, 2, 7, 0, "21,40", "20,00", "0,00", "20,00"},     // rate 7, no rebate
      {11.90, 0, 19, 10, "0,00", "0,00", "0,00", "0,00"},      // no quantity
      {11.90, 3, 19, 100, "35,70", "30,00", "30,00", "0,00"},  // rebate 100
      {9.99, 1, 0, 0, "9,99", "9,99", "0,00", "9,99"},         // tax free
      {0.10, 7, 19, 33.3, "0,70", "0,59", "0,20", "0,39"},
      // Net and rebate unrounded, the item net rounded once: 0,4673.
      {1.00, 1, 7, 50, "1,00", "0,93", "0,47", "0,47"},
  };
  for (const LineCase& c : cases) {
    const ItemRules::LineAmounts a = ItemRules::lineAmounts(money(c.unitGross), c.quantity, c.rate, c.rebate);
    SCOPED_TRACE(testing::Message() << c.unitGross << " x " << c.quantity);
    EXPECT_EQ(ItemRules::amountText(a.gross), QString::fromLatin1(c.gross));
    EXPECT_EQ(ItemRules::amountText(a.net), QString::fromLatin1(c.net));
    EXPECT_EQ(ItemRules::amountText(a.rebate), QString::fromLatin1(c.rebateAmount));
    EXPECT_EQ(ItemRules::amountText(a.netAfterRebate), QString::fromLatin1(c.netAfterRebate));
    // Equal texts could hide fractions of a cent, so the value itself must be in whole cents.
    EXPECT_EQ(a.netAfterRebate, a.netAfterRebate.roundedToCents());
  }
}

TEST(WizardItemRules, NetSellingPriceIsDerivedInCents) {
  EXPECT_EQ(ItemRules::amountText(ItemRules::netSellingPrice(money(119), 19)), QStringLiteral("100,00"));
  EXPECT_EQ(ItemRules::amountText(ItemRules::netSellingPrice(money(34.99), 19)), QStringLiteral("29,40"));
  EXPECT_EQ(ItemRules::amountText(ItemRules::netSellingPrice(money(10.70), 7)), QStringLiteral("10,00"));
}

// The search counts up from the first argument past the numbers taken: from 2, with 3 and 2 taken,
// it reaches 4. Blank entries take no number.
TEST(WizardItemRules, FreePosition) {
  EXPECT_EQ(ItemRules::freePosition(1, {"1", "2", "4"}), 3);
  EXPECT_EQ(ItemRules::freePosition(2, {"3", "2"}), 4);
  EXPECT_EQ(ItemRules::freePosition(1, {"", "", ""}), 1);
  EXPECT_EQ(ItemRules::freePosition(5, {}), 5);
}

// Positive numbers are given out again from 1 in row order, whatever their old values, so 4
// becomes 2 and 2 becomes 3. Blank and -1 entries stay and use up no number. The result is the
// next free number.
TEST(WizardItemRules, Renumber) {
  QStringList positions{"1", "", "4", "-1", "2"};
  EXPECT_EQ(ItemRules::renumber(positions), 4);
  EXPECT_EQ(positions, (QStringList{"1", "", "2", "-1", "3"}));
  QStringList none;
  EXPECT_EQ(ItemRules::renumber(none), 1);
}

// An item row with gross amount, tax rate and item rebate (cells 11, 12, 8).
void addItem(Note& n, const QString& position, const QString& gross, const QString& rate,
             const QString& rebate = QStringLiteral("0,00")) {
  const int r = n.AppendItem();
  n.setItem(r, 1, position);
  n.setItem(r, 8, rebate);
  n.setItem(r, 11, gross);
  n.setItem(r, 12, rate);
}

QString text(Currency c) { return ItemRules::amountText(c); }

TEST(WizardTotals, ClosingPageExample) {
  Note n;
  addItem(n, "1", "119,00", "19,00");
  addItem(n, "2", "10,70", "7,00");
  const NoteTotals::ItemSums s = NoteTotals::sumItems(n, {7, 19});
  ASSERT_TRUE(s.refused.isEmpty());
  // The 10 % rebate lowers the class nets 100,00 and 10,00 to 90,00 and 9,00, each taxed at its
  // own rate. Shipping is added untaxed: 99,00 + 0,63 + 17,10 + 5,00 = 121,73, and 2 % of that is
  // 2,43.
  const NoteTotals::Totals t = NoteTotals::compute(s, 10, money(5), 2);
  EXPECT_EQ(text(t.pre), "110,00");
  EXPECT_EQ(text(t.rebateAmount), "11,00");
  EXPECT_EQ(text(t.post), "99,00");
  // The index follows the rate list {7, 19}, not the order of the items.
  EXPECT_EQ(text(t.taxNet[0]), "9,00");
  EXPECT_EQ(text(t.tax[0]), "0,63");
  EXPECT_EQ(text(t.taxNet[1]), "90,00");
  EXPECT_EQ(text(t.tax[1]), "17,10");
  EXPECT_EQ(text(t.taxNet[2]), "0,00");
  EXPECT_EQ(text(t.tax[3]), "0,00");
  EXPECT_EQ(text(t.shipping), "5,00");
  EXPECT_EQ(text(t.total), "121,73");
  EXPECT_EQ(text(t.cashDiscountAmount), "2,43");
}

TEST(WizardTotals, AnItemCountsInTheFirstClassOfItsRateOnly) {
  Note n;
  addItem(n, "1", "119,00", "19");
  // Slots 1 and 2 both hold 19; counting the item in both would tax it twice.
  const NoteTotals::ItemSums s = NoteTotals::sumItems(n, {7, 19, 19});
  const NoteTotals::Totals t = NoteTotals::compute(s, 0, Currency(), 0);
  EXPECT_EQ(text(t.taxNet[1]), "100,00");
  EXPECT_EQ(text(t.taxNet[2]), "0,00");
  EXPECT_EQ(text(t.total), "119,00");
}

TEST(WizardTotals, ARateOutsideTheTaxRowsIsRefused) {
  Note n;
  addItem(n, "1", "116,00", "16,00");
  addItem(n, "", "", "");           // a text line counts nowhere and is not refused
  addItem(n, "2", "0,00", "0,00");  // rate 0 without a tax row of 0
  const NoteTotals::ItemSums s = NoteTotals::sumItems(n, {7, 19});
  ASSERT_EQ(s.refused.size(), 2);
  EXPECT_TRUE(s.refused[0].startsWith(QStringLiteral("Position 1 (Zeile 1): Steuersatz 16,00 %")));
  // Refused items stay out of the net sum.
  EXPECT_EQ(text(s.net), "0,00");
}

TEST(WizardTotals, ItemRebatesCount) {
  Note n;
  addItem(n, "1", "119,00", "19", "10,00");
  // The item rebate is already off in pre, so the tax is taken on 90,00, not 100,00.
  const NoteTotals::Totals t = NoteTotals::compute(NoteTotals::sumItems(n, {7, 19}), 0, Currency(), 0);
  EXPECT_EQ(text(t.pre), "90,00");
  EXPECT_EQ(text(t.tax[1]), "17,10");
  EXPECT_EQ(text(t.total), "107,10");
}

TEST(WizardTotals, TheTotalIsTheSumOfTheRoundedParts) {
  // Class nets 0,05 and 0,05: each tax rounds on its own (0,01 each).
  Note n;
  addItem(n, "1", "0,06", "19");  // net 0,05, tax 0,0095 -> 0,01
  addItem(n, "2", "0,05", "7");   // net 0,05, tax 0,0035 -> 0,00
  const NoteTotals::Totals t = NoteTotals::compute(NoteTotals::sumItems(n, {7, 19}), 0, Currency(), 0);
  EXPECT_EQ(t.total, t.post + t.tax[0] + t.tax[1] + t.tax[2] + t.tax[3] + t.shipping);
  EXPECT_EQ(text(t.total), "0,11");
}

TEST(WizardTotals, NoItemsTotalIsTheShipping) {
  Note n;
  // The cash discount still applies when only shipping is left: 2 % of 5,00 is 0,10.
  const NoteTotals::Totals t = NoteTotals::compute(NoteTotals::sumItems(n, {7, 19}), 100, money(5), 2);
  EXPECT_EQ(text(t.total), "5,00");
  EXPECT_EQ(text(t.cashDiscountAmount), "0,10");
}

TEST(WizardNumberRange, NextActualWrapsAtTheMaximum) {
  const WizardSave::Range r{57, 1, 65000};
  // Starts as true so that the first call has to write false itself.
  bool wrapped = true;
  EXPECT_EQ(WizardSave::nextActual(57, r, &wrapped), 58);
  EXPECT_FALSE(wrapped);
  EXPECT_EQ(WizardSave::nextActual(65000, r, &wrapped), 1);
  EXPECT_TRUE(wrapped);
  // A number already past the maximum also starts again at 1.
  EXPECT_EQ(WizardSave::nextActual(70000, r, &wrapped), 1);
  EXPECT_TRUE(wrapped);
}

TEST(WizardNumberRange, TypeWords) {
  EXPECT_EQ(WizardSave::typeWord(4), QStringLiteral("DeliveryNote"));
  EXPECT_EQ(WizardSave::typeWord(7), QStringLiteral("Reminder"));
  EXPECT_EQ(WizardSave::typeWord(11), QString());
  // Several type numbers share one word, so the way back gives a list.
  EXPECT_EQ(WizardSave::typesOfWord(QStringLiteral("Reminder")), (QList<qint64>{6, 7, 8}));
}

TEST(WizardHeaderRules, DeliveryDateComparesWholeDates) {
  const QDate note(2026, 6, 10);
  // Dates earlier than three days after the note, here 13 June, move to that day; later ones stay.
  // 1 July 2026 has a smaller day number than 13 and would move if days alone were compared.
  struct {
    QDate delivery;
    QDate expected;
  } cases[] = {
      {QDate(2026, 6, 12), QDate(2026, 6, 13)}, {QDate(2026, 6, 13), QDate(2026, 6, 13)},
      {QDate(2026, 6, 10), QDate(2026, 6, 13)}, {QDate(2026, 6, 5), QDate(2026, 6, 13)},
      {QDate(2026, 4, 10), QDate(2026, 6, 13)},  // two months before: moved as well
      {QDate(2027, 6, 11), QDate(2027, 6, 11)},  // next year: far enough
      {QDate(2026, 7, 1), QDate(2026, 7, 1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(NoteEdit::deliveryDateFor(note, c.delivery), c.expected) << c.delivery.toString().toStdString();
}

}  // namespace
