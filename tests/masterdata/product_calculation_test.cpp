// The product editor's price calculations against tables of cases: the
// worked examples, the rounding of every percentage step to the fourth
// decimal, and the guarded divisions.
#include "ProductCalculation.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ProductCalculation;

namespace {

// Runs the four price calculations against tables of cases, without a window or a database.
// Amounts are written as German decimal text, which this helper parses into currency values, and
// results are compared as text with four decimals, so a wrong rounding in the last place shows up.
// Each table has a struct for its rows and one test that loops over them, naming the failing row
// in the trace. The parse result is dereferenced unchecked, so a case must hold a readable amount.
Currency C(const char* text) { return *Currency::parse(QString::fromUtf8(text)); }
QString S(const Currency& c) { return c.toString(); }

// One row of the purchase table: the inputs first, then the expected results in the order in which
// the calculation produces them.
struct PurchaseCase {
  const char* what;
  const char* list;
  double rebate, discount;
  const char* costs;
  const char *rebateAmount, *target, *discountAmount, *cash, *landed;
};

// Worked example 1 in steps: 10 % of 200 is 20, leaving 180; 2 % of 180 is 3,60, leaving 176,40;
// the costs of 5 make it 181,40. The cash discount is taken from the already reduced price, not
// from the list price.
const PurchaseCase kPurchase[] = {
    {"worked example 1", "200", 10, 2, "5", "20,0000", "180,0000", "3,6000", "176,4000", "181,4000"},
    // 0,5997 and 0,387806 -> 0,3878 are the two roundings of the pass.
    {"worked example 2", "19,99", 3, 2, "0", "0,5997", "19,3903", "0,3878", "19,0025", "19,0025"},
    {"empty percentages", "100", 0, 0, "0", "0,0000", "100,0000", "0,0000", "100,0000", "100,0000"},
    {"rebate 100 %", "100", 100, 2, "7,5", "100,0000", "0,0000", "0,0000", "0,0000", "7,5000"},
    {"rebate 110 %", "100", 110, 0, "3", "110,0000", "-10,0000", "0,0000", "-10,0000", "-7,0000"},
    {"zero list price", "0", 10, 2, "4", "0,0000", "0,0000", "0,0000", "0,0000", "4,0000"},
    // 12,34567 rounds half away from zero at the fourth decimal.
    {"rounding half away", "123,4567", 10, 0, "0", "12,3457", "111,1110", "0,0000", "111,1110", "111,1110"},
};

TEST(ProductCalculationTest, PurchaseTable) {
  for (const auto& c : kPurchase) {
    SCOPED_TRACE(c.what);
    const auto r = purchase({C(c.list), c.rebate, c.discount, C(c.costs)});
    // Fatal, since the lines below dereference the result. A list price of zero still gives a
    // result; a missing one does not, as the next test shows.
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(S(r->rebateAmount), c.rebateAmount);
    EXPECT_EQ(S(r->targetPrice), c.target);
    EXPECT_EQ(S(r->cashDiscountAmount), c.discountAmount);
    EXPECT_EQ(S(r->cashPrice), c.cash);
    EXPECT_EQ(S(r->landedCost), c.landed);
  }
}

TEST(ProductCalculationTest, PurchaseWithoutListPriceChangesNothing) {
  EXPECT_FALSE(purchase({std::nullopt, 10, 2, C("5")}).has_value());
}

// One row of the sales table. The short names hold the expected amounts in calculation order, and
// SalesTable shows which result each is compared with. An empty string stands for a figure that is
// left blank because its division is not carried out.
struct SalesCase {
  const char* what;
  const char* landed;
  double overhead, profit, vat;
  const char* marked;
  bool wholesale;
  const char *O, *Cp, *P, *N, *V, *G, *profitText;
  const char *margin, *markdown, *surcharge, *factor, *markedMargin;
  bool backward;
};

// Retail example: 25 % on 100 gives 125, 20 % on that gives 150, and 7 % tax gives 160,50. The
// surcharge is 60,50 % because it relates to the gross price; the wholesale row relates it to the
// net price and gets 50,00 %. The marked price of 160,50 contains 150 net, hence a gross profit of
// 50.
const SalesCase kSales[] = {
    {"worked example retail",
     "100",
     25,
     20,
     7,
     "160,50",
     false,
     "25,0000",
     "125,0000",
     "25,0000",
     "150,0000",
     "10,5000",
     "160,5000",
     "50,0000",
     "33,33 %",
     "37,69 %",
     "60,50 %",
     "1,6050",
     "33,33 %",
     true},
    {"worked example wholesale",
     "100",
     25,
     20,
     7,
     "160,50",
     true,
     "25,0000",
     "125,0000",
     "25,0000",
     "150,0000",
     "10,5000",
     "160,5000",
     "50,0000",
     "33,33 %",
     "37,69 %",
     "50,00 %",
     "1,5000",
     "33,33 %",
     true},
    // Empty marked price: the gross profit is the negative landed cost price.
    {"no marked price", "100",      25,        20,         7,         "0",        false,
     "25,0000",         "125,0000", "25,0000", "150,0000", "10,5000", "160,5000", "-100,0000",
     "33,33 %",         "37,69 %",  "60,50 %", "1,6050",   "",        false},
    {"no tax rate", "80",      0,        0,         0,        "0",       false,
     "0,0000",      "80,0000", "0,0000", "80,0000", "0,0000", "80,0000", "-80,0000",
     "0,00 %",      "0,00 %",  "0,00 %", "1,0000",  "",       false},
    // A factor below 1 has no leading zero.
    {"factor below one", "100",      0,          -20,       0,        "0",       false,
     "0,0000",           "100,0000", "-20,0000", "80,0000", "0,0000", "80,0000", "-100,0000",
     "-25,00 %",         "-25,00 %", "-20,00 %", ",8000",   "",       false},
    // Zero landed cost price (after "Neu"): no division by it, the rest runs.
    {"zero landed cost", "0",      25,       20,        19, "11,90", false, "0,0000", "0,0000",   "0,0000",
     "0,0000",           "0,0000", "0,0000", "10,0000", "", "",      "",    "",       "100,00 %", true},
    {"zero landed cost wholesale",
     "0",
     25,
     20,
     19,
     "0",
     true,
     "0,0000",
     "0,0000",
     "0,0000",
     "0,0000",
     "0,0000",
     "0,0000",
     "0,0000",
     "",
     "",
     "",
     "",
     "",
     false},
    // A negative landed cost price: net price below zero empties the figures.
    {"negative net price", "-10",     0,          0,         19, "0", false, "0,0000", "-10,0000", "0,0000",
     "-10,0000",           "-1,9000", "-11,9000", "10,0000", "", "",  "",    "",       "",         false},
    // Rounding of each step: 33,3333 x 19 % = 6,333327 -> 6,3333.
    {"rounding of each step",
     "33,3333",
     0,
     0,
     19,
     "0",
     false,
     "0,0000",
     "33,3333",
     "0,0000",
     "33,3333",
     "6,3333",
     "39,6666",
     "-33,3333",
     "0,00 %",
     "15,97 %",
     "19,00 %",
     "1,1900",
     "",
     false},
};

TEST(ProductCalculationTest, SalesTable) {
  for (const auto& c : kSales) {
    SCOPED_TRACE(c.what);
    const auto r = sales({C(c.landed), c.overhead, c.profit, c.vat, C(c.marked), c.wholesale});
    EXPECT_EQ(S(r.overheadAmount), c.O);
    EXPECT_EQ(S(r.costPrice), c.Cp);
    EXPECT_EQ(S(r.profitAmount), c.P);
    EXPECT_EQ(S(r.netPrice), c.N);
    EXPECT_EQ(S(r.vat), c.V);
    EXPECT_EQ(S(r.grossPrice), c.G);
    EXPECT_EQ(S(r.grossProfit), c.profitText);
    EXPECT_EQ(percentText(r.tradeMargin), c.margin);
    EXPECT_EQ(percentText(r.markdown), c.markdown);
    EXPECT_EQ(percentText(r.surcharge), c.surcharge);
    EXPECT_EQ(factorText(r.factor), c.factor);
    EXPECT_EQ(marginText(r.markedMargin), c.markedMargin);
    // In these cases a gross price is handed to the backward calculation exactly when a marked
    // price other than zero was given.
    EXPECT_EQ(r.backwardGross.has_value(), c.backward);
    if (r.backwardGross) {
      // What is handed over is the calculated gross price, not the marked one: with a landed cost
      // of zero and 11,90 marked, it is 0.
      EXPECT_EQ(*r.backwardGross, r.grossPrice);
    }
  }
}

// One row of the backward table, which starts from the gross price and peels off tax, profit and
// overhead until the landed cost price is left.
struct BackwardCase {
  const char* what;
  const char* gross;
  double vat, profit, overhead;
  const char *V, *N, *P, *Cp, *O, *L;
};

// Each share is contained in its price, so it is rate / (100 + rate). For 119 at 19/10/20, the tax
// is 119 x 19 / 119 = 19, the profit 100 x 10 / 110 = 9,0909 and the overhead 90,9091 x 20 / 120 =
// 15,1515, which leaves 75,7576.
const BackwardCase kBackward[] = {
    {"119 at 19/10/20", "119", 19, 10, 20, "19,0000", "100,0000", "9,0909", "90,9091", "15,1515", "75,7576"},
    {"49,99 at 7/25/30", "49,99", 7, 25, 30, "3,2704", "46,7196", "9,3439", "37,3757", "8,6252", "28,7505"},
    {"no gross price", "0", 19, 10, 20, "0,0000", "0,0000", "0,0000", "0,0000", "0,0000", "0,0000"},
    {"no tax rate", "50", 0, 0, 0, "0,0000", "50,0000", "0,0000", "50,0000", "0,0000", "50,0000"},
    // A rate of -100 % would divide by zero: its share stays 0.
    {"divisor zero", "50", -100, -100, -100, "0,0000", "50,0000", "0,0000", "50,0000", "0,0000", "50,0000"},
};

TEST(ProductCalculationTest, BackwardTable) {
  for (const auto& c : kBackward) {
    SCOPED_TRACE(c.what);
    const auto r = backward({C(c.gross), c.vat, c.profit, c.overhead});
    EXPECT_EQ(S(r.vat), c.V);
    EXPECT_EQ(S(r.netPrice), c.N);
    EXPECT_EQ(S(r.profitAmount), c.P);
    EXPECT_EQ(S(r.costPrice), c.Cp);
    EXPECT_EQ(S(r.overheadAmount), c.O);
    EXPECT_EQ(S(r.landedCost), c.L);
  }
}

// One row of the difference table: landed cost and gross price are given, and the profit is what
// remains between them. Where runs is false, the expected texts are empty because they are not
// compared.
struct DifferenceCase {
  const char* what;
  const char* landed;
  const char* gross;
  double overhead, vat;
  bool runs;
  const char *O, *Cp, *V, *N, *P, *surcharge, *margin, *calc;
};

// Worked example: 20 % on 50 gives a cost price of 60, and 119 contains 100 net, so the profit is
// 40. The surcharge is 40 / 60 = 66,67 %, the margin (100 - 50) / 100 = 50 % and the last figure
// (119 - 50) / 50 = 138 %.
const DifferenceCase kDifference[] = {
    {"worked example", "50", "119", 20, 19, true, "10,0000", "60,0000", "19,0000", "100,0000", "40,0000",
     "66,67 %", "50,00 %", "138,00 %"},
    {"price too low", "50", "59,50", 20, 19, true, "10,0000", "60,0000", "9,5000", "50,0000", "-10,0000",
     "-16,67 %", "0,00 %", "19,00 %"},
    {"below landed cost", "50", "47,60", 0, 19, true, "0,0000", "50,0000", "7,6000", "40,0000", "-10,0000",
     "-20,00 %", "-25,00 %", "-4,80 %"},
    {"zero landed cost", "0", "119", 20, 19, false, "", "", "", "", "", "", "", ""},
    {"zero gross price", "50", "0", 20, 19, false, "", "", "", "", "", "", "", ""},
    // A cost price of 0 (overhead -100 %) leaves the profit surcharge empty.
    {"zero cost price", "50", "119", -100, 19, true, "-50,0000", "0,0000", "19,0000", "100,0000", "100,0000",
     "", "50,00 %", "138,00 %"},
};

TEST(ProductCalculationTest, DifferenceTable) {
  for (const auto& c : kDifference) {
    SCOPED_TRACE(c.what);
    const auto r = difference({C(c.landed), C(c.gross), c.overhead, c.vat});
    ASSERT_EQ(r.has_value(), c.runs);
    // A case without a result has nothing further to compare, and dereferencing the empty optional
    // would be undefined.
    if (!r) continue;
    EXPECT_EQ(S(r->overheadAmount), c.O);
    EXPECT_EQ(S(r->costPrice), c.Cp);
    EXPECT_EQ(S(r->vat), c.V);
    EXPECT_EQ(S(r->netPrice), c.N);
    EXPECT_EQ(S(r->profit), c.P);
    EXPECT_EQ(percentText(r->profitSurcharge), c.surcharge);
    EXPECT_EQ(percentText(r->tradeMargin), c.margin);
    EXPECT_EQ(percentText(r->calcSurcharge), c.calc);
  }
}

TEST(ProductCalculationTest, QuotientRoundsToFourDecimals) {
  EXPECT_EQ(S(*quotient(C("1"), C("3"))), "0,3333");
  // 0,66666... has to go up to 0,6667 where cutting off would give 0,6666. The negative quotient
  // mirrors it, and a zero divisor gives no value instead of a number.
  EXPECT_EQ(S(*quotient(C("2"), C("3"))), "0,6667");
  EXPECT_EQ(S(*quotient(C("-2"), C("3"))), "-0,6667");
  EXPECT_FALSE(quotient(C("2"), C("0")).has_value());
}

}  // namespace
