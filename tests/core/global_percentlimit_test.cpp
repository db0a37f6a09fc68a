// Percentages the calculations can carry: any whose price stays inside the
// amount limit, a negative price included (a rebate of 110 % gives one).
#include "global/PercentLimit.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(PercentLimit, Reductions) {
  // With a price, the reduced price decides: 110 % off 100 leaves -10 and passes, while -50 %
  // raises 999999999.99 to about 1.5 thousand million and is refused, though the same rate on 100
  // gives just 150. Percentages above 100 are no reason for refusal by themselves.
  const struct {
    double percent;
    std::optional<double> price;
    bool refused;
  } cases[] = {
      {0, std::nullopt, false},        {100, std::nullopt, false},     {100.01, std::nullopt, false},
      {110, 100, false},               {120, std::nullopt, false},     {999999999999999.0, 100, true},
      {12.5, 999999999.99, false},     {-50, 999999999.99, true},      {-50, 100, false},
      {std::numeric_limits<double>::quiet_NaN(), 1, true},
  };
  for (const auto& c : cases) {
    const std::optional<Currency> price =
        c.price ? std::optional<Currency>(Currency::fromDouble(*c.price)) : std::nullopt;
    // An empty text means no refusal, hence the negation.
    EXPECT_EQ(!PercentLimit::reductionRefusal(c.percent, price).isEmpty(), c.refused) << c.percent;
  }
  EXPECT_TRUE(PercentLimit::reductionRefusal(1e18).startsWith(QStringLiteral("Der Prozentsatz ist zu groß.")));
}

TEST(PercentLimit, Surcharges) {
  // No price is given here, so the percentage alone decides. Its size counts in both directions,
  // and even values below -100 pass.
  const struct {
    double percent;
    bool refused;
  } cases[] = {{0, false},     {-100, false},          {-100.5, false}, {12.5, false},
               {999999999, false}, {9999999999999.0, true}, {-99999999999999.0, true}, {999999999999999.0, true},
               {std::numeric_limits<double>::infinity(), true}};
  for (const auto& c : cases) EXPECT_EQ(!PercentLimit::surchargeRefusal(c.percent).isEmpty(), c.refused) << c.percent;
}

}  // namespace
