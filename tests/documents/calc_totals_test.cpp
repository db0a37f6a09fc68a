// The document totals: table cases of the calculation rules, cent rounding
// per tax class, the rows outside the four classes, and the template's deal
// recomputed from its stored items.
#include "CalculateInvoice.h"

#include "TemplateSituation.h"

#include <gtest/gtest.h>

namespace {

// Checks CalculateInvoice::compute on hand-made items first and on stored documents last. Amounts
// are written as texts with a decimal comma and turned into Currency by C, which dereferences the
// parse result, so each text given to it must be a valid amount. The table in cases pairs items
// and inputs with every expected figure, and one loop compares them all. The later tests cover
// rows outside classes 1 to 4, the reading of field values, and stored items recomputed against
// stored totals.
Currency C(const char* text) { return *Currency::parse(QString::fromUtf8(text)); }

// Net, gross and rate are set independently and nothing here derives one from another, so a new
// case must keep them consistent: 10,00 at 19 % needs a gross of 11,90.
InvoiceItem item(qint64 taxClass, const char* net, const char* gross, double rate) {
  InvoiceItem i;
  i.taxClass = taxClass;
  i.net = C(net);
  i.gross = C(gross);
  i.rate = rate;
  return i;
}

// Expected figures of one tax class after the rebate. The tax keeps four decimals, as in 1,843; it
// is rounded to cents only where it enters the total.
struct ClassExpect {
  const char* rate;  // nullptr: empty class
  const char* base;
  const char* tax;
};

// One row of the table. The array classes is indexed from 0, so tax class 1 stands at index 0. The
// total is in cents, while rebateAmount, cashDiscount and discounted may carry four decimals.
struct Case {
  const char* what;
  std::vector<InvoiceItem> items;
  InvoiceInputs inputs;
  const char* netPre;
  const char* rebateAmount;
  const char* netPost;
  std::array<ClassExpect, 4> classes;
  const char* total;
  const char* cashDiscount;
  const char* discounted;
};

// Rebate and cash discount are percentages, so 3 means 3 %; shipping is an amount given as text.
InvoiceInputs in(double rebate, const char* shipping, double cash) {
  InvoiceInputs i;
  i.rebate = rebate;
  i.shippingCosts = C(shipping);
  i.cashDiscount = cash;
  return i;
}

constexpr ClassExpect kEmpty{nullptr, nullptr, nullptr};

// In the worked example 10,00 less 3 % leaves 9,70, and the tax of 1,90 shrinks to 1,843. The
// total is 9,70 + 1,84 + 4,90 = 16,44: shipping is added without tax and without rebate. Cash
// discount is 2 % of that total, shipping included, so 0,3288. With a rebate of 3,333 % the net is
// rounded to 9,67, but the tax of 1,8367 comes from 1,90 less the rebate; 19 % of 9,67 would give
// 1,8373.
std::vector<Case> cases() {
  return {
      {"no items: total is the shipping costs",
       {},
       in(3, "4,90", 2),
       "0",
       "0",
       "0",
       {kEmpty, kEmpty, kEmpty, kEmpty},
       "4,90",
       "0,098",
       "4,802"},
      {"worked example: one item, rebate 3 %, shipping 4,90, cash discount 2 %",
       {item(1, "10,00", "11,90", 19)},
       in(3, "4,90", 2),
       "10,00",
       "0,30",
       "9,70",
       {ClassExpect{"19", "9,70", "1,843"}, kEmpty, kEmpty, kEmpty},
       "16,44",
       "0,3288",
       "16,1112"},
      {"two classes without rebate",
       {item(1, "100,00", "119,00", 19), item(2, "50,00", "53,50", 7)},
       in(0, "0", 0),
       "150,00",
       "0",
       "150,00",
       {ClassExpect{"19", "100,00", "19,00"}, ClassExpect{"7", "50,00", "3,50"}, kEmpty, kEmpty},
       "172,50",
       "0",
       "172,50"},
      {"two rates in one class: last rate shown, taxes summed",
       {item(3, "10,00", "11,90", 19), item(3, "10,00", "10,70", 7)},
       in(0, "0", 0),
       "20,00",
       "0",
       "20,00",
       {kEmpty, kEmpty, ClassExpect{"7", "20,00", "2,60"}, kEmpty},
       "22,60",
       "0",
       "22,60"},
      {"class whose last row has rate 0 is empty but counts in the net",
       {item(4, "10,00", "10,00", 0)},
       in(0, "0", 0),
       "10,00",
       "0",
       "10,00",
       {kEmpty, kEmpty, kEmpty, kEmpty},
       "10,00",
       "0",
       "10,00"},
      {"rebate 100 %",
       {item(1, "10,00", "11,90", 19)},
       in(100, "0", 0),
       "10,00",
       "10,00",
       "0",
       {ClassExpect{"19", "0", "0"}, kEmpty, kEmpty, kEmpty},
       "0",
       "0",
       "0"},
      {"rebate amount with four decimals, net after rebate in cents",
       {item(1, "10,00", "11,90", 19)},
       in(3.333, "0", 0),
       "10,00",
       "0,3333",
       "9,67",
       {ClassExpect{"19", "9,67", "1,8367"}, kEmpty, kEmpty, kEmpty},
       "11,51",
       "0",
       "11,51"},
      // Cent rounding per class: 3 x 0,005 of tax would be 0,015 summed, but
      // each class is rounded on its own (0,0050 -> 0,01 three times).
      {"cent rounding per class, half away from zero",
       {item(1, "1,00", "1,005", 0.5), item(2, "1,00", "1,005", 0.5), item(4, "1,00", "1,005", 0.5)},
       in(0, "0", 0),
       "3,00",
       "0",
       "3,00",
       {ClassExpect{"0,5", "1,00", "0,005"}, ClassExpect{"0,5", "1,00", "0,005"}, kEmpty,
        ClassExpect{"0,5", "1,00", "0,005"}},
       "3,03",
       "0",
       "3,03"},
      {"class tax 0,0049 rounds down",
       {item(2, "1,00", "1,0049", 0.49)},
       in(0, "0", 0),
       "1,00",
       "0",
       "1,00",
       {kEmpty, ClassExpect{"0,49", "1,00", "0,0049"}, kEmpty, kEmpty},
       "1,00",
       "0",
       "1,00"},
  };
}

TEST(CalcTotals, TableOfCases) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const InvoiceTotals t = CalculateInvoice::compute(c.items, c.inputs);
    EXPECT_EQ(t.netPreRebate, C(c.netPre));
    EXPECT_EQ(t.rebateAmount, C(c.rebateAmount));
    EXPECT_EQ(t.netPostRebate, C(c.netPost));
    for (std::size_t k = 0; k < 4; ++k) {
      SCOPED_TRACE(k + 1);
      const ClassExpect& e = c.classes[k];
      EXPECT_EQ(t.classes[k].empty, e.rate == nullptr);
      // An empty class has null texts for base and tax as well, which must not reach C.
      if (!e.rate) continue;
      EXPECT_EQ(t.classes[k].rate, C(e.rate));
      EXPECT_EQ(t.classes[k].base, C(e.base));
      EXPECT_EQ(t.classes[k].tax, C(e.tax));
    }
    EXPECT_EQ(t.total, C(c.total));
    EXPECT_EQ(t.cashDiscountAmount, C(c.cashDiscount));
    EXPECT_EQ(t.totalDiscounted, C(c.discounted));
    // Every item in the table lies in classes 1 to 4, so none may be reported, not even the rate 0
    // row whose class counts as empty.
    EXPECT_EQ(t.unclassifiedCount, 0);
    EXPECT_TRUE(t.unclassifiedWarning().isEmpty());
  }
}

TEST(CalcTotals, RowOutsideTheFourClassesIsCountedAndNamed) {
  InvoiceInputs none;
  // The values just below and just above the valid range 1 to 4, and a negative one.
  for (const qint64 k : {qint64(0), qint64(5), qint64(-1)}) {
    SCOPED_TRACE(k);
    InvoiceItem odd = item(k, "10,00", "11,90", 19);
    odd.name = QStringLiteral("Fußball");
    const InvoiceTotals t = CalculateInvoice::compute({item(1, "100,00", "119,00", 19), odd}, none);
    EXPECT_EQ(t.netPreRebate, C("110,00"));
    // The odd row is reported but not dropped: net 100,00 + 10,00 and tax 19,00 + 1,90 give
    // 130,90.
    EXPECT_EQ(t.total, C("130,90"));
    EXPECT_EQ(t.unclassifiedCount, 1);
    EXPECT_EQ(t.unclassifiedNet, C("10,00"));
    EXPECT_EQ(t.unclassifiedTax, C("1,90"));
    EXPECT_TRUE(t.unclassifiedWarning().contains(QStringLiteral("Fußball")));
    EXPECT_TRUE(t.unclassifiedWarning().startsWith(QStringLiteral("Achtung: 1 Position ohne Steuerklasse")));
  }
}

// Class 0 alone does not trigger the warning; the same class with an amount does, as the test
// before shows. This lets documents hold pure text rows.
TEST(CalcTotals, TextRowWithoutAmountCountsNowhere) {
  const InvoiceTotals t =
      CalculateInvoice::compute({item(0, "0", "0", 0), item(1, "10,00", "11,90", 19)}, {});
  EXPECT_EQ(t.unclassifiedCount, 0);
  EXPECT_EQ(t.total, C("11,90"));
}

// Both readers get the same value. A missing, empty or unreadable one yields 0 instead of an
// error, a percent sign is ignored, and the dot groups thousands, so 1.234,50 becomes 1234,5.
// Numeric variants work as well as texts.
TEST(CalcTotals, InputsFromFieldTexts) {
  struct Row {
    QVariant value;
    double percent;
    const char* amount;
  };
  const Row rows[] = {
      {QVariant(), 0, "0"},
      {QStringLiteral(""), 0, "0"},
      {QStringLiteral("3,5"), 3.5, "3,5"},
      {QStringLiteral("5,00 %"), 5, "5"},
      {QStringLiteral("1.234,50"), 1234.5, "1234,5"},
      {QVariant(2.0), 2, "2"},
      {QVariant(qint64(7)), 7, "7"},
      {QStringLiteral("abc"), 0, "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value.toString().toStdString());
    EXPECT_DOUBLE_EQ(CalculateInvoice::percentOf(r.value), r.percent);
    EXPECT_EQ(CalculateInvoice::amountOf(r.value), C(r.amount));
  }
}

// The template's deal (offer to invoice) was written with rebate 5 % and cash
// discount 2 %; recomputing it from the stored items gives the stored totals.
TEST(CalcTotals, TemplateDealRecomputesToItsStoredTotals) {
  testsupport::LearningSituation ls;
  const auto items = CalculateInvoice::loadItems(ls.db(), qint64(4));
  // Stops here if the item count differs, as the comparisons below would then only repeat that
  // failure.
  ASSERT_EQ(items.size(), 4u);
  const InvoiceTotals t = CalculateInvoice::compute(items, in(5, "0", 2));
  // Puts the column name into the statement text, since SQL cannot bind identifiers, and converts
  // the result with amountOf so that both sides are compared as Currency.
  const auto stored = [&](const char* column) {
    return CalculateInvoice::amountOf(
        ls.value(QStringLiteral("select %1 from notes where _rowid = 4").arg(QLatin1String(column))));
  };
  EXPECT_EQ(t.netPreRebate, stored("NetAmountPreRebate"));
  EXPECT_EQ(t.rebateAmount, stored("rebateamount"));
  EXPECT_EQ(t.netPostRebate, stored("NetAmountPostRebate"));
  EXPECT_EQ(t.classes[0].base, stored("taxnet1"));
  EXPECT_EQ(t.classes[0].tax, stored("taxamount1"));
  EXPECT_EQ(t.classes[1].base, stored("taxnet2"));
  EXPECT_EQ(t.classes[1].tax, stored("taxamount2"));
  EXPECT_EQ(t.total, stored("totalamount"));
  EXPECT_EQ(t.cashDiscountAmount, stored("cashdiscountamount"));
  // Pins the figure itself, so the test also fails if stored and computed totals shift together.
  EXPECT_EQ(t.total, C("858,80"));
  // Document 1 also holds a text row without amount or class: no warning.
  const InvoiceTotals t1 =
      CalculateInvoice::compute(CalculateInvoice::loadItems(ls.db(), qint64(1)), in(5, "0", 2));
  EXPECT_EQ(t1.unclassifiedCount, 0);
  EXPECT_EQ(t1.total, C("858,80"));
  // Dereferencing an empty optional is undefined, so the test ends here when no default rate is
  // found.
  ASSERT_TRUE(CalculateInvoice::defaultRateOfClass2(ls.db()).has_value());
  EXPECT_EQ(*CalculateInvoice::defaultRateOfClass2(ls.db()), C("7"));
}

}  // namespace
