// The cash-sales day copy: input check, rounding and the column rules that
// the database side applies.
#include "CashSalesCopy.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using namespace CashSalesCopy;

TEST(CashSalesCopyParse, AcceptsSqlDatesAndAPositiveFactor) {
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
      {"2024-03-05", "0", "2024-03-06", false, 0, "Der Faktor"},
      {"2024-03-05", "-2", "2024-03-06", false, 0, "Der Faktor"},
      {"2024-03-05", "inf", "2024-03-06", false, 0, "Der Faktor"},
      {"2024-03-05", "1.1x", "2024-03-06", false, 0, "Der Faktor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " / " + c.factor + " / " + c.target);
    const ParseResult r = parse(c.source, c.factor, c.target);
    EXPECT_EQ(r.ok, c.ok);
    if (c.ok) {
      EXPECT_DOUBLE_EQ(r.request.factor, c.factorValue);
      EXPECT_EQ(r.request.sourceDate, QString(c.source).trimmed());
    } else {
      EXPECT_TRUE(r.message.startsWith(c.messageStart)) << r.message.toStdString();
    }
  }
}

TEST(CashSalesCopyRules, RoundHalfAwayFromZero) {
  EXPECT_DOUBLE_EQ(roundHalfAway(1.5, 0), 2);
  EXPECT_DOUBLE_EQ(roundHalfAway(-1.5, 0), -2);
  EXPECT_DOUBLE_EQ(roundHalfAway(1.005, 2), 1.01);
  EXPECT_DOUBLE_EQ(roundHalfAway(2.344, 2), 2.34);
  EXPECT_DOUBLE_EQ(apply(Rule::Scale2, 10.0, 1.1), 11.0);
  EXPECT_DOUBLE_EQ(apply(Rule::Scale2, 3, 0.5), 1.5);
  EXPECT_DOUBLE_EQ(apply(Rule::Scale0, 3, 0.5), 2);  // item count 3 x 0.5
  EXPECT_DOUBLE_EQ(apply(Rule::Copy, 7.77, 3), 7.77);
}

TEST(CashSalesCopyRules, EveryTaxAmountScalesLikeTheOtherAmounts) {
  QSet<QString> seen;
  for (const ColumnRule& c : receiptColumns()) {
    const QString name = QString::fromLatin1(c.column);
    EXPECT_FALSE(seen.contains(name)) << c.column;
    seen.insert(name);
    if (name.startsWith("taxamount") || name.endsWith("amount")) {
      EXPECT_EQ(c.rule, Rule::Scale2) << c.column;
    }
  }
  for (const char* n :
       {"taxamount1", "taxamount2", "taxamount3", "taxamount4", "itemcount", "number", "timest"}) {
    EXPECT_TRUE(seen.contains(n)) << n;
  }
  for (const char* n : {"datest", "datetime", "_rowid"}) EXPECT_FALSE(seen.contains(n)) << n;
  QSet<QString> items;
  for (const ColumnRule& c : itemColumns()) items.insert(QString::fromLatin1(c.column));
  for (const char* n : {"datest", "cashsaleID", "discountItemPercent", "discountItemPrice"}) {
    EXPECT_FALSE(items.contains(n)) << n;
  }
  EXPECT_EQ(items.size(), 12);
}

}  // namespace
