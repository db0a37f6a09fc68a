// The one reading of a receipt line's discount columns.
#include "global/CashLine.h"

#include <gtest/gtest.h>

namespace {

// Percent is worked back from euros where euros were given: 5 off 2 x 10 is 5 / 20, so 25. With a
// list amount of 0 it is 0 and nothing is divided.
TEST(CashLine, ChargedDiscountAndPercentOfAPosition) {
  struct Case {
    const char* name;
    CashLine::Position line;  // quantity, unit price, euros off, percent off
    double charged, cents, off, percent;
  };
  const Case cases[] = {
      {"no discount", {3, 2.50, 0, 0}, 7.50, 7.50, 0, 0},
      {"79,00 off a racket of 89,00", {1, 89, 79, 0}, 10, 10, 79, 79.0 / 89 * 100},
      {"euros off the whole line, not each piece", {2, 10, 5, 0}, 15, 15, 5, 25},
      {"0,50 off 4,99", {1, 4.99, 0.50, 0}, 4.49, 4.49, 0.50, 0.50 / 4.99 * 100},
      {"15 % of two pieces", {2, 10, 0, 15}, 17, 17, 3, 15},
      // 0,85 x 14,97 is 12,72449… in binary: 12,72, and 2,25 off.
      {"a percentage to the cent", {3, 4.99, 0, 15}, 12.7245, 12.72, 2.25, 15},
      {"both kept: the percentage counts", {2, 10, 5, 10}, 18, 18, 2, 10},
      {"a return line", {-2, 12.50, 0, 0}, -25, -25, 0, 0},
      {"euros off without a list amount", {2, 0, 8, 0}, -8, -8, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unrounded charge and the one rounded to cents are checked apart. The discount follows
    // the rounded one: 14.97 - 12.72 = 2.25, where the unrounded charge of 12.7245 would give
    // 2.2455.
    EXPECT_NEAR(CashLine::charged(c.line), c.charged, 1e-9);
    EXPECT_DOUBLE_EQ(CashLine::chargedCents(c.line), c.cents);
    EXPECT_DOUBLE_EQ(CashLine::discountAmount(c.line), c.off);
    EXPECT_DOUBLE_EQ(CashLine::percentOff(c.line), c.percent);
  }
}

}  // namespace
