// The German number patterns and number reading, and the money type.
#include "db/mSmartSQL.h"
#include "global/Currency.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// One row of the pattern table. Pattern and expected text are UTF-8, because some carry the euro
// sign.
struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(GlobalNumberFormat, Patterns) {
  // Patterns are written with "," for groups and "." for decimals, while the output swaps them:
  // 1234.5 with "#,##0.00" style patterns gives "1.234,50". "0" forces a digit and "#" drops an
  // empty one, so 0 with "#" is an empty text. "%" multiplies by 100, a backslash makes the next
  // character literal, and ";" separates the sections for positive, negative and zero values. An
  // empty pattern gives the plain number with a decimal comma and no groups.
  const FormatCase cases[] = {
      {1234.5, "###,###,###,##0.00", "1.234,50"},
      {1234567.891, "-#####,##0.00", "1.234.567,89"},
      {-0.5, "-#####,##0.00", "-0,50"},
      {0, "-#####,##0.00", "0,00"},
      {-1234.5, "###,###,###,##0.00", "-1.234,50"},
      {12.5, "###,##0.00 €", "12,50 €"},
      {-12.5, "###,##0.00 €", "-12,50 €"},
      {0.5, "#.00", ",50"},
      {0, "#", ""},
      {7, "000", "007"},
      {1.005, "0.00", "1,01"},
      {2.675, "0.00", "2,68"},
      {-2.675, "0.00", "-2,68"},
      {0.125, "0.00", "0,13"},
      {-0.004, "-0.00", "0,00"},
      {999.995, "#,##0.00", "1.000,00"},
      {12.5, "##,###,###,##0.0000", "12,5000"},
      {1.5, "0.##", "1,5"},
      {1, "0.##", "1"},
      {1234, "#,##0", "1.234"},
      {1234.5, "#,##0", "1.235"},
      {1e15, "#,##0", "1.000.000.000.000.000"},
      {0.19, "0%", "19%"},
      {5, "+0", "+5"},
      {-5, "+0", "-5"},
      {-5, "0;(0)", "(5)"},
      {0, "0.00;(0.00);\"null\"", "null"},
      {3, "\\#0", "#3"},
      {-3, "€ 0.00", "€ -3,00"},
      {1234.5, "", "1234,5"},
      {-0.25, "", "-0,25"},
  };
  for (const auto& c : cases) {
    // Rounding works on the decimal value as written, half away from zero: 1.005 becomes "1,01"
    // although its binary value lies slightly below the half. A negative value that rounds to zero
    // loses its sign, so -0.004 gives "0,00" even with a "-" in the pattern.
    EXPECT_EQ(NumberFormat::format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
        << c.value << " with " << c.pattern;
  }
  // Not-a-number bypasses the pattern altogether.
  EXPECT_EQ(NumberFormat::format(std::nan(""), "0.00"), "NaN");
}

TEST(GlobalNumberFormat, Integers) {
  EXPECT_EQ(NumberFormat::formatInteger(0), "0");
  EXPECT_EQ(NumberFormat::formatInteger(999), "999");
  EXPECT_EQ(NumberFormat::formatInteger(1234), "1.234");
  EXPECT_EQ(NumberFormat::formatInteger(-1234567), "-1.234.567");
  // The smallest 64-bit value has no positive counterpart, so a formatter that simply negated it
  // would overflow here.
  EXPECT_EQ(NumberFormat::formatInteger(INT64_MIN), "-9.223.372.036.854.775.808");
}

// One row of the reading table. A refused text must also yield the value 0, which is why failing
// rows carry one.
struct ParseCase {
  const char* text;
  bool ok;
  double value;
};

TEST(GlobalNumberFormat, Parsing) {
  // A single point is ambiguous and is settled by the digits around it: "1.234" has a full group
  // of three and means 1234, whereas "12.5" has not and means 12.5. Once a comma follows, points
  // can only be groups, so "12.34,5" is refused. Blanks at the ends and a euro sign are accepted,
  // exponents and blanks between digits are not.
  const ParseCase cases[] = {
      {"1.234,50", true, 1234.5},
      {"1.234", true, 1234},
      {"-1.234", true, -1234},
      {"1234,5", true, 1234.5},
      {"0,5", true, 0.5},
      {",5", true, 0.5},
      {"12,", true, 12},
      {"  7 ", true, 7},
      {"12,50 €", true, 12.5},
      {"+3", true, 3},
      {"1.234.567,89", true, 1234567.89},
      {"12.5", true, 12.5},
      {"1.000.000", true, 1000000},
      {"", false, 0},
      {"abc", false, 0},
      {"1,2,3", false, 0},
      {"12.34,5", false, 0},
      {"1.2.3", false, 0},
      {"1,234.5", false, 0},
      {"-", false, 0},
      {"1e5", false, 0},
      {"12 34", false, 0},
      // A leading "0" group is no grouping group: these are decimals.
      {"0.125", true, 0.125},
      {"0.500", true, 0.5},
      {"-0.125", true, -0.125},
      {"1,5", true, 1.5},
      {"7.5.0", false, 0},
      {"0.125.000", false, 0},
      {"0.125,5", false, 0},
      {"19 %", false, 0},
  };
  for (const auto& c : cases) {
    // The flag starts as the opposite of the expected result, so a call that never sets it fails
    // the test.
    bool ok = !c.ok;
    const double v = NumberFormat::parseDouble(QString::fromUtf8(c.text), &ok);
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

// A number of another unit than money (a percentage) takes no currency
// sign, as an amount takes no "%".
TEST(GlobalNumberFormat, OnlyAnAmountTakesTheCurrencySign) {
  // A bare number suits either unit, the euro sign before or after it only an amount. "10 %" is
  // refused for both, so the percent sign is not read even for the other unit.
  const struct {
    const char* text;
    bool amount;
    bool other;
  } cases[] = {
      {"10", true, true},     {"10 €", true, false}, {"€10", true, false},
      {"10 %", false, false}, {"12,5", true, true},
  };
  for (const auto& c : cases) {
    bool ok = false;
    NumberFormat::parseDouble(QString::fromUtf8(c.text), &ok, NumberFormat::Unit::Currency);
    EXPECT_EQ(ok, c.amount) << c.text;
    NumberFormat::parseDouble(QString::fromUtf8(c.text), &ok, NumberFormat::Unit::Other);
    EXPECT_EQ(ok, c.other) << c.text;
    NumberFormat::parseInteger(QString::fromUtf8(c.text), &ok, NumberFormat::Unit::Other);
    // Whole-number reading adds its own condition: "12,5" fits the unit but is refused for its
    // fraction.
    EXPECT_EQ(ok, c.other && !QByteArray(c.text).contains(',')) << c.text;
  }
}

TEST(GlobalNumberFormat, IntegerParsing) {
  bool ok = false;
  EXPECT_EQ(NumberFormat::parseInteger("1.234", &ok), 1234);
  EXPECT_TRUE(ok);
  // A fraction made of zeros loses nothing and is accepted; "12,5" below is not rounded but
  // refused.
  EXPECT_EQ(NumberFormat::parseInteger("1.234,00", &ok), 1234);
  EXPECT_TRUE(ok);
  EXPECT_EQ(NumberFormat::parseInteger("12,5", &ok), 0);
  EXPECT_FALSE(ok);
  // A number beyond 64 bits is reported as a failure with 0, not cut to the largest value.
  EXPECT_EQ(NumberFormat::parseInteger("99.999.999.999.999.999.999", &ok), 0);
  EXPECT_FALSE(ok);
}

TEST(GlobalNumberFormat, RoundTripsKeepEveryDigit) {
  // The values sit around the group boundary: 1000 is written as "1.000" and must come back as a
  // thousand, not as 1.
  const std::int64_t integers[] = {0, 7, 999, 1000, 1234, -1234, 1000000, 987654321, -12345678901LL};
  for (auto n : integers) {
    bool ok = false;
    EXPECT_EQ(NumberFormat::parseInteger(NumberFormat::formatInteger(n), &ok), n);
    EXPECT_TRUE(ok);
  }
  // None of the amounts has more than two decimals, so formatting to cents drops nothing that
  // reading would miss.
  const double amounts[] = {0, 0.01, 1.5, 12.34, 999.99, 1000, 1234.5, -1234.56, 1234567.89};
  for (double d : amounts) {
    bool ok = false;
    EXPECT_DOUBLE_EQ(NumberFormat::parseDouble(NumberFormat::format(d, NumberFormat::kAmountPattern), &ok),
                     d);
    EXPECT_TRUE(ok);
  }
}

TEST(GlobalCurrency, ConstructionAndRounding) {
  // The raw value counts ten-thousandths: 1.00005 is 10000.5 of them and rounds away from zero to
  // 10001, the negative amount likewise to -10001.
  EXPECT_EQ(Currency::fromDouble(1.00005).raw(), 10001);
  EXPECT_EQ(Currency::fromDouble(-1.00005).raw(), -10001);
  EXPECT_EQ(Currency::fromDouble(0.07).raw(), 700);
  EXPECT_EQ(Currency::fromCents(-250).raw(), -25000);
  EXPECT_DOUBLE_EQ(Currency::fromRaw(700).toDouble(), 0.07);

  struct Case {
    std::int64_t raw;
    std::int64_t cents;
  };
  // One cent is 100 raw units, so the half lies at 50: 12350 is 123.5 cents and gives 124, while
  // 12349 stays at 123.
  const Case cases[] = {{12345, 123},   {12350, 124}, {12349, 123}, {-12350, -124},
                        {-12349, -123}, {0, 0},       {49, 0},      {50, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(Currency::fromRaw(c.raw).cents(), c.cents) << c.raw;
    // The rounded amount keeps the raw scale: 12350 becomes 12400, not 124.
    EXPECT_EQ(Currency::fromRaw(c.raw).roundedToCents().raw(), c.cents * 100) << c.raw;
  }

  const double doubles[][2] = {{2.675, 2.68}, {-0.125, -0.13}, {1.005, 1.01}, {0.004, 0}, {1234.5, 1234.5}};
  for (const auto& d : doubles) EXPECT_DOUBLE_EQ(Currency::roundToCents(d[0]), d[1]) << d[0];
}

// The program's one rounding of amounts to cents and its one amount text:
// half away from zero on the decimal value the number is written with, the
// same in the money type, the amount formatter and a list's "C" column.
TEST(GlobalCurrency, OneRoundingToCentsForEveryAmountText) {
  // One value with its rounded amount and its text, so that number and display are held to the
  // same result.
  struct Case {
    double value;
    double cents;
    const char* text;
  };
  const Case cases[] = {
      {1.005, 1.01, "1,01"},
      {-1.005, -1.01, "-1,01"},
      {2.675, 2.68, "2,68"},
      {-2.675, -2.68, "-2,68"},
      {0.125, 0.13, "0,13"},
      {-0.125, -0.13, "-0,13"},
      {0.004, 0, "0,00"},
      {-0.004, 0, "0,00"},
      {-0.005, -0.01, "-0,01"},
      {349.127, 349.13, "349,13"},
      {1047.381, 1047.38, "1.047,38"},
      {1234.5, 1234.5, "1.234,50"},
      {-1234.565, -1234.57, "-1.234,57"},
      {8.345, 8.35, "8,35"},
      {0.0, 0, "0,00"},
  };
  // Each value takes all four routes, which must agree. The zero cases differ only at the half:
  // -0.004 becomes "0,00" without a sign, -0.005 becomes "-0,01".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_DOUBLE_EQ(Currency::roundToCents(c.value), c.cents);
    EXPECT_EQ(Vazizodu::CurrencyFormat(c.value), QString::fromUtf8(c.text));
    EXPECT_EQ(Vazizodu::CurrencyFormat(Currency::fromDouble(c.value)), QString::fromUtf8(c.text));
    EXPECT_EQ(mSmartSQL::DisplayText(QVariant(c.value), QStringLiteral("C")), QString::fromUtf8(c.text));
  }
}

// What a money field accepts: amounts the calculations can carry.
TEST(GlobalCurrency, TypedAmountsBeyondWhatTheCalculationsCarryAreRefused) {
  struct Case {
    double value;
    bool accepted;
  };
  // The limit applies to both signs and lies just below one thousand million: 999999999.9999, the
  // last value with four decimals, passes and 1000000000 does not. 9.3e14 would not even fit the
  // raw type, as 9.3e18 ten-thousandths exceed the 64-bit maximum of about 9.22e18. Not-a-number
  // needs its own row because every ordered comparison with it is false, so a plain "greater than
  // the limit" would let it pass.
  const Case cases[] = {{0, true},
                        {349.13, true},
                        {999999999.99, true},
                        {-999999999.99, true},
                        {999999999.9999, true},
                        {1000000000, false},
                        {-1000000000, false},
                        {999999999999999, false},
                        {9.3e14, false},
                        {1e300, false},
                        {std::numeric_limits<double>::infinity(), false},
                        {std::nan(""), false}};
  for (const Case& c : cases) {
    // An empty refusal means the amount is accepted.
    const QString refusal = Currency::inputRefusal(c.value);
    EXPECT_EQ(refusal.isEmpty(), c.accepted) << c.value;
    if (!c.accepted) {
      EXPECT_TRUE(refusal.startsWith(QStringLiteral("Der Betrag ist zu groß."))) << c.value;
    }
  }
}

TEST(GlobalCurrency, ParsingAndText) {
  EXPECT_EQ(Currency::parse("1.234,56")->raw(), 12345600);
  EXPECT_EQ(Currency::parse("-0,5 €")->raw(), -5000);
  // The fifth decimal is rounded, not cut: 12345.6 ten-thousandths become 12346.
  EXPECT_EQ(Currency::parse("1,23456")->raw(), 12346);
  EXPECT_FALSE(Currency::parse("abc").has_value());
  // A well-formed number can still fail, when its amount does not fit the raw type.
  EXPECT_FALSE(Currency::parse("99.999.999.999.999.999,00").has_value());
  // The plain text shows all four stored decimals and no groups, unlike a pattern for display.
  EXPECT_EQ(Currency::fromDouble(-1234.5).toString(), "-1234,5000");
  EXPECT_EQ(Currency::fromDouble(1234.5).format("#,##0.00 €"), "1.234,50 €");
}

TEST(GlobalCurrency, Arithmetic) {
  // 1000 cents are 10.00, or 100000 raw units; the expected values below build on that.
  const Currency price = Currency::fromCents(1000);
  EXPECT_EQ((price * 1.19).raw(), 119000);
  EXPECT_EQ((price / 1.19).raw(), 84034);  // 8.40336... -> 8.4034
  // A quotient keeps its four decimals until it is rounded explicitly: 84034 is 840.34 cents,
  // hence 84000.
  EXPECT_EQ((price / 1.19).roundedToCents().raw(), 84000);
  EXPECT_EQ((price * std::int64_t{3}).raw(), 300000);
  EXPECT_EQ((price + Currency::fromCents(5) - Currency::fromCents(10)).cents(), 995);
  EXPECT_EQ((-price).cents(), -1000);
  // Division by zero gives a zero amount instead of an undefined conversion to an integer.
  EXPECT_EQ((price / 0.0).raw(), 0);
  EXPECT_LT(Currency::fromCents(1), Currency::fromCents(2));
  // Addition stops at the largest value; wrapping round would turn a huge sum negative.
  EXPECT_EQ(Currency::fromRaw(INT64_MAX) + Currency::fromRaw(1), Currency::fromRaw(INT64_MAX));
  // Whole ten-thousandths multiply exactly, whereas 0.1 * 3 in doubles gives slightly more than
  // 0.3.
  EXPECT_EQ((Currency::fromDouble(0.1) * std::int64_t{3}).raw(), 3000);
}

}  // namespace
