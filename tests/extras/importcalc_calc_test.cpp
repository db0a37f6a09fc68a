// The import price calculator's arithmetic and number reading.
#include "importcalc/ImportCalc.h"

#include <gtest/gtest.h>

using namespace ImportCalc;

// Points are grouping and the comma is the decimal sign, so "1.000" is one thousand. Reading stops
// at the first character that does not fit, as in "12abc", and a text without a number gives 0.
TEST(ImportCalcRead, GermanNotationAndLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  };
  const Case cases[] = {
      {"", 0},      {"abc", 0},   {"12,50", 12.5}, {"1.000", 1000},       {"1.234,56", 1234.56},
      {"-20", -20}, {"12", 12},   {"12,", 12},     {"12,5 \u20AC", 12.5}, {"12abc", 12},
      {"-", 0},     {"  7  ", 7}, {",5", 0.5},     {"0,05", 0.05},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(readAmount(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ImportCalcWrite, TwoDecimalsWithGrouping) {
  EXPECT_EQ(writeAmount(9310), QStringLiteral("9.310,00"));
  EXPECT_EQ(writeAmount(-3), QStringLiteral("-3,00"));
  EXPECT_EQ(writeAmount(0), QStringLiteral("0,00"));
  EXPECT_EQ(writeAmount(12.5), QStringLiteral("12,50"));
}

// 10000 - 500 - 190 = 9310; + 250 + 120 + 80 = 9760; + 300 = 10060; + 400 + 45 = 10505; + 150 =
// 10655; + 900 = 11555.
TEST(ImportCalcLand, WorkedExample) {
  const LandResults r = land({10000, 500, 190, 250, 120, 80, 300, 400, 45, 150, 900});
  const LandResults want{9310, 9760, 10060, 10505, 10655, 11555};
  for (size_t i = 0; i < r.size(); ++i) EXPECT_DOUBLE_EQ(r[i], want[i]) << i;
}

// The first three stages match the land example; then 10060 + 1200 = 11260, + 45 = 11305, + 150 +
// 400 = 11855, + 900 = 12755.
TEST(ImportCalcSea, WorkedExample) {
  const SeaResults r = sea({10000, 500, 190, 250, 120, 80, 300, 1200, 45, 150, 400, 900});
  const SeaResults want{9310, 9760, 10060, 11260, 11305, 11855, 12755};
  for (size_t i = 0; i < r.size(); ++i) EXPECT_DOUBLE_EQ(r[i], want[i]) << i;
}

// Every input moves the results from its own stage on, by its own amount
// (subtracted for the two discounts, added otherwise), never as a percentage.
TEST(ImportCalcLand, EachInputActsFromItsStageOn) {
  // Indexed by input, giving the first result it touches: inputs 7 and 8 start at result 3. A new
  // input needs its entry here.
  const int firstResult[kLandInputs] = {0, 0, 0, 1, 1, 1, 2, 3, 3, 4, 5};
  for (int i = 0; i < kLandInputs; ++i) {
    std::array<double, kLandInputs> in{};
    // A price of 1000 exposes percentages: a discount of 3 taken as a percentage would move the
    // results by 30.
    in[LP] = 1000;
    const LandResults base = land(in);
    in[i] += 3;
    const LandResults r = land(in);
    const double sign = (i == LD || i == LC) ? -1 : 1;
    for (int k = 0; k < 6; ++k)
      EXPECT_DOUBLE_EQ(r[k] - base[k], k >= firstResult[i] ? sign * 3 : 0)
          << "input " << i << " result " << k;
  }
}

TEST(ImportCalcSea, EachInputActsFromItsStageOn) {
  const int firstResult[kSeaInputs] = {0, 0, 0, 1, 1, 1, 2, 3, 4, 5, 5, 6};
  for (int i = 0; i < kSeaInputs; ++i) {
    std::array<double, kSeaInputs> in{};
    in[SP] = 1000;
    const SeaResults base = sea(in);
    // Lowers the input, so the others become -20 and negative entries are covered as well; a
    // discount of -20 raises the results by 20.
    in[i] -= 20;
    const SeaResults r = sea(in);
    const double sign = (i == SD || i == SC) ? -1 : 1;
    for (int k = 0; k < 7; ++k)
      EXPECT_DOUBLE_EQ(r[k] - base[k], k >= firstResult[i] ? sign * -20 : 0)
          << "input " << i << " result " << k;
  }
}

// 100 - 150 = -50, and the tax of 10 brings the last result to -40. Nothing is clamped at zero.
TEST(ImportCalcLand, DiscountAboveThePriceGoesNegative) {
  std::array<double, kLandInputs> in{};
  in[LP] = 100;
  in[LD] = 150;
  in[LT] = 10;
  const LandResults r = land(in);
  EXPECT_DOUBLE_EQ(r[0], -50);
  EXPECT_DOUBLE_EQ(r[5], -40);
}
