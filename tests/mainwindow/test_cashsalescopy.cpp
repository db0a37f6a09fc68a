// The maintenance controls' day copy: input check and rounding (the copy
// itself is tested on a database in tests/app and tests/extras).
#include "CashSalesCopy.h"

#include <gtest/gtest.h>

namespace {

using namespace CashSalesCopy;

TEST(CashSalesCopyParse, AcceptsSqlDatesAndAnyNumberAsFactor) {
  // A row uses one of its last two fields: factorValue is compared when ok is true, messageStart
  // when it is false. The 0 in the refused rows is therefore just a filler, while in the row with
  // the factor "0" it is the expected result.
  struct Case {
    const char *source, *factor, *target;
    bool ok;
    double factorValue;
    const char* messageStart;
  } cases[] = {
      {"2024-03-05", "1.1", "2024-03-06", true, 1.1, ""},
      {" 2024-03-05 ", "0,5", "2024-03-05", true, 0.5, ""},  // same day allowed
      {"05.03.2024", "1", "2024-03-06", false, 0, "Das Quelldatum"},
      {"2024-02-30", "1", "2024-03-06", false, 0, "Das Quelldatum"},
      {"2024-03-05", "1", "", false, 0, "Das Zieldatum"},
      {"2024-03-05", "", "2024-03-06", false, 0, "Der Faktor"},
      {"2024-03-05", "0", "2024-03-06", true, 0, ""},
      {"2024-03-05", "-2", "2024-03-06", true, -2, ""},
      {"2024-03-05", "inf", "2024-03-06", false, 0, "Der Faktor"},
      {"2024-03-05", "1.1x", "2024-03-06", false, 0, "Der Faktor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " / " + c.factor + " / " + c.target);
    const ParseResult r = parse(c.source, c.factor, c.target);
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(r.request.factor, c.factorValue);
      // The date comes back without the blanks around it: " 2024-03-05 " must give "2024-03-05".
      EXPECT_EQ(r.request.sourceDate, QString(c.source).trimmed());
    } else {
      EXPECT_TRUE(r.message.startsWith(c.messageStart)) << r.message.toStdString();
    }
  }
}

TEST(CashSalesCopyRules, RoundHalfAwayFromZero) {
  EXPECT_DOUBLE_EQ(roundHalfAway(1.5, 0), 2);
  // The negative half tells this rule from rounding half up, which would give -1.
  EXPECT_DOUBLE_EQ(roundHalfAway(-1.5, 0), -2);
  // As a double, 1.005 lies slightly below its decimal value, so multiplying by 100 and rounding
  // plainly gives 1.00. The expected 1.01 needs a rounding that makes up for this error.
  EXPECT_DOUBLE_EQ(roundHalfAway(1.005, 2), 1.01);
  EXPECT_DOUBLE_EQ(roundHalfAway(2.344, 2), 2.34);
}

}  // namespace
