// Conversions of the global module: dates from text, amounts, display texts
// by type code, column type codes and yes/no texts.
#include "global/Vazizodu.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

struct DateCase {
  const char* text;
  int year, month, day, hour, minute, second;  // year 0: none
};

TEST(GlobalToDate, OwnDayMonthYearReading) {
  const DateCase cases[] = {
      {"15 Mar 24", 2024, 3, 15, 0, 0, 0},
      {"3 okt 2023", 2023, 10, 3, 0, 0, 0},
      {"15 3 99", 2099, 3, 15, 0, 0, 0},
      {"15 3 1999", 0, 0, 0, 0, 0, 0},
      {"0 3 2024", 0, 0, 0, 0, 0, 0},
      {"32 3 2024", 0, 0, 0, 0, 0, 0},
      {"15.03.", 2000, 3, 15, 0, 0, 0},
      {"15.03.2024 10:30", 2024, 3, 15, 0, 0, 0},
      {"15 März 2024", 0, 0, 0, 0, 0, 0},
      {"5 12 2024", 2024, 12, 5, 0, 0, 0},
      {"1 DEZ 2030", 2030, 12, 1, 0, 0, 0},
      {"31 4 2024", 0, 0, 0, 0, 0, 0},
      {"", 0, 0, 0, 0, 0, 0},
      {"Hallo", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const QDateTime d = Vazizodu::parseDayMonthYear(QString::fromUtf8(c.text));
    if (c.year == 0) {
      EXPECT_FALSE(d.isValid()) << c.text;
      continue;
    }
    ASSERT_TRUE(d.isValid()) << c.text;
    EXPECT_EQ(d.date(), QDate(c.year, c.month, c.day)) << c.text;
    EXPECT_EQ(d.time(), QTime(c.hour, c.minute, c.second)) << c.text;
  }
}

TEST(GlobalToDate, AllAttempts) {
  const DateCase cases[] = {
      {"15.03.2024", 2024, 3, 15, 0, 0, 0},
      {"1.3.2024", 2024, 3, 1, 0, 0, 0},
      {"15.03.2024 14:30", 2024, 3, 15, 14, 30, 0},
      {"15.03.2024 14:30:15", 2024, 3, 15, 14, 30, 15},
      {"2024-03-15", 2024, 3, 15, 0, 0, 0},
      {"2024-03-15 14:30:00", 2024, 3, 15, 14, 30, 0},
      {"15.03.24", 2024, 3, 15, 0, 0, 0},
      {"15 Mar 24", 2024, 3, 15, 0, 0, 0},
      {"31.02.2024", 0, 0, 0, 0, 0, 0},
      {"", 0, 0, 0, 0, 0, 0},
      {"Montag", 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const QDateTime d = Vazizodu::toDate(QString::fromUtf8(c.text));
    if (c.year == 0) {
      EXPECT_FALSE(d.isValid()) << c.text;
      continue;
    }
    ASSERT_TRUE(d.isValid()) << c.text;
    EXPECT_EQ(d.date(), QDate(c.year, c.month, c.day)) << c.text;
    EXPECT_EQ(d.time(), QTime(c.hour, c.minute, c.second)) << c.text;
  }
}

TEST(GlobalToDate, SqlFormsHaveOneReader) {
  const QDateTime withMs = Vazizodu::parseSqlDateTime(" 2024-03-15 14:30:00.25 ").value_or(QDateTime());
  EXPECT_EQ(withMs, QDateTime(QDate(2024, 3, 15), QTime(14, 30, 0, 250)));
  EXPECT_EQ(Vazizodu::parseSqlDateTime("2024-03-15T08:05").value_or(QDateTime()),
            QDateTime(QDate(2024, 3, 15), QTime(8, 5)));
  for (const char* bad : {"2024-02-30", "2024-03-15 25:00", "15.03.2024", "2024-3-15", ""})
    EXPECT_FALSE(Vazizodu::parseSqlDateTime(bad).has_value()) << bad;
  // toDate reads the same forms and keeps whole seconds.
  EXPECT_EQ(Vazizodu::toDate(QStringLiteral("2024-03-15 14:30:00.25")).time(), QTime(14, 30, 0));
}

TEST(GlobalToDate, ConversionsBetweenDateKinds) {
  const QDateTime zoned(QDate(2024, 3, 15), QTime(14, 30, 15, 500), Qt::OffsetFromUTC, 7200);
  const QDateTime mutableDate = Vazizodu::toDate(zoned);
  EXPECT_EQ(mutableDate.date(), QDate(2024, 3, 15));
  EXPECT_EQ(mutableDate.time(), QTime(14, 30, 15));
  EXPECT_EQ(mutableDate.offsetFromUtc(), 7200);

  const QDateTime utc(QDate(2024, 3, 15), QTime(8, 0, 0), Qt::OffsetFromUTC, 0);
  const QDateTime core = Vazizodu::toCoreDate(utc);
  EXPECT_EQ(core.date(), QDate(2024, 3, 15));
  EXPECT_EQ(core.time(), QTime(8, 0, 0));
  EXPECT_EQ(core.timeSpec(), Qt::LocalTime);

  EXPECT_FALSE(Vazizodu::toDate(QDateTime()).isValid());
  EXPECT_FALSE(Vazizodu::toCoreDate(QDateTime()).isValid());
}

TEST(GlobalAmounts, ToCurrencyAndCurrencyFormat) {
  EXPECT_EQ(Vazizodu::ToCurrency("1.234,56"), Currency::fromCents(123456));
  EXPECT_EQ(Vazizodu::ToCurrency("abc"), Currency());
  EXPECT_EQ(Vazizodu::ToCurrency(""), Currency());

  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1234.5, "1.234,50"}, {-0.5, "-0,50"}, {0, "0,00"}, {1234567.891, "1.234.567,89"}, {2.675, "2,68"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Vazizodu::CurrencyFormat(c.value), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(Vazizodu::CurrencyFormat(Currency::fromDouble(c.value)), QString::fromUtf8(c.text)) << c.value;
  }
}

struct FormattedCase {
  QVariant value;
  const char* code;
  const char* format;
  const char* expected;
};

TEST(GlobalFormattedString, ByTypeCode) {
  const QDateTime when(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::LocalTime);
  const FormattedCase cases[] = {
      {QVariant(), "S", "", ""},
      {QVariant(), "B", "", ""},
      {QVariant(true), "B", "", "✔"},
      {QVariant(false), "b", "", "✘"},
      {QVariant("Ja"), "B", "", "✔"},
      {QVariant(12.5), "C", "", "12,50 €"},
      {QVariant(-1234.5), "C", "", "-1.234,50 €"},
      {QVariant(12.5), "FC", "", "12,5000 €"},
      {QVariant::fromValue(Currency::fromRaw(123456789)), "FC", "", "12.345,6789 €"},
      {QVariant(0.5), "D", "#.00", "0,50"},
      {QVariant(-0.5), "D", "-#.00", "-0,50"},
      {QVariant(1234.5), "D", "", "1.234,50"},
      {QVariant("1.234,5"), "D", "", "1.234,50"},
      {QVariant(qlonglong(1234567)), "I", "", "1.234.567"},
      {QVariant("1.234"), "I", "", "1.234"},
      {QVariant(when), "DS", "", "05.03.2024"},
      {QVariant(when), "DTS", "", "05.03.2024 09:07:03"},
      {QVariant(when), "TS", "", "09:07:03"},
      {QVariant("2024-03-05 09:07:03"), "DTS", "", "05.03.2024 09:07:03"},
      {QVariant("05.03.2024"), "DS", "", "05.03.2024"},
      {QVariant(QDate(2024, 3, 5)), "DS", "", "05.03.2024"},
      {QVariant("Text"), "S", "", "Text"},
      {QVariant(12.5), "S", "", "12,5"},
      {QVariant("x"), "NULL", "", "x"},
      {QVariant("x"), "BIN", "", ""},
      {QVariant("x"), "U", "", ""},
      {QVariant("x"), "", "", ""},
      {QVariant(""), "D", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Vazizodu::FormattedString(c.value, QString::fromUtf8(c.code), QString::fromUtf8(c.format)),
              QString::fromUtf8(c.expected))
        << c.code << " " << c.value.toString().toStdString();
  }
}

TEST(GlobalFormattedString, ConversionErrorsBecomeText) {
  EXPECT_TRUE(Vazizodu::FormattedString(QVariant("abc"), "I").startsWith("Exception "));
  EXPECT_TRUE(Vazizodu::FormattedString(QVariant("abc"), "D").startsWith("Exception "));
  EXPECT_TRUE(Vazizodu::FormattedString(QVariant("kein Datum"), "DS").startsWith("Exception "));
}

TEST(GlobalFormattedString, DateStyles) {
  const QDateTime when(QDate(2024, 3, 15), QTime(14, 30, 0), Qt::LocalTime);
  using Vazizodu::DateStyle;
  EXPECT_EQ(Vazizodu::FormattedString(when, "DS", "", DateStyle::Short), "15.03.24");
  EXPECT_EQ(Vazizodu::FormattedString(when, "DS", "", DateStyle::Long), "15. März 2024");
  EXPECT_EQ(Vazizodu::FormattedString(when, "DS", "", DateStyle::Full), "Freitag, 15. März 2024");
  EXPECT_EQ(Vazizodu::FormattedString(when, "DTS", "", DateStyle::Medium, DateStyle::Short),
            "15.03.2024 14:30");
  EXPECT_EQ(Vazizodu::FormattedString(when, "DTS", "", DateStyle::None, DateStyle::Medium), "14:30:00");
}

TEST(GlobalColumnTypes, CodesByKind) {
  const struct {
    int kind;
    const char* code;
  } cases[] = {{0, "NULL"}, {1, "I"},  {3, "I"},    {4, "S"},  {5, "S"},   {6, "D"},  {7, "D"},
               {8, "DS"},   {9, "TS"}, {10, "DTS"}, {11, "C"}, {12, "B"},  {13, "D"}, {14, "BIN"},
               {17, "BIN"}, {18, "S"}, {19, "I"},   {20, ""},  {255, "U"}, {-1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(Vazizodu::DatabaseColumnTypetoStringEncoding(c.kind), QString::fromUtf8(c.code)) << c.kind;
}

TEST(GlobalBooleans, CheckBoolean) {
  const struct {
    const char* text;
    bool yes;
  } cases[] = {{"true", true}, {"TRUE", true},  {"1", true},      {"✔", true},  {"Ja", true},
               {"JA", true},   {"Nein", false}, {"false", false}, {"0", false}, {"", false},
               {"yes", false}, {" Ja", false},  {"true ", false}};
  for (const auto& c : cases) EXPECT_EQ(Vazizodu::CheckBoolean(QString::fromUtf8(c.text)), c.yes) << c.text;

  EXPECT_TRUE(Vazizodu::CheckBooleanValue(QVariant(1)));
  EXPECT_TRUE(Vazizodu::CheckBooleanValue(QVariant(true)));
  EXPECT_FALSE(Vazizodu::CheckBooleanValue(QVariant(0)));
  EXPECT_FALSE(Vazizodu::CheckBooleanValue(QVariant(2)));
  EXPECT_TRUE(Vazizodu::CheckBooleanValue(QVariant("ja")));
  EXPECT_FALSE(Vazizodu::CheckBooleanValue(QVariant()));
}

TEST(GlobalUtf8, ColumnTextIsUtf8) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT 'Größe €', NULL", -1, &st, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(Vazizodu::UTF8StringValue(st, 0), QString::fromUtf8("Größe €"));
  EXPECT_EQ(Vazizodu::UTF8StringValue(st, 1), QString());
  sqlite3_finalize(st);
  sqlite3_close(db);
  EXPECT_THROW(Vazizodu::UTF8StringValue(nullptr, 0), std::invalid_argument);
  EXPECT_EQ(Vazizodu::UTF8StringValue(QByteArray("Stra\xc3\x9f"
                                                 "e")),
            QString::fromUtf8("Straße"));
}

TEST(GlobalDates, GermanForms) {
  EXPECT_EQ(Vazizodu::FormatDate(QDate(2024, 1, 2)), "02.01.2024");
  EXPECT_EQ(Vazizodu::FormatTime(QTime(3, 4, 5)), "03:04:05");
  EXPECT_EQ(Vazizodu::FormatDateTime(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), "02.01.2024 03:04:05");
  EXPECT_EQ(Vazizodu::FormatDate(QDate()), "");
  EXPECT_EQ(Vazizodu::CurrencyText(-1234.5), "-1.234,50 €");
}

}  // namespace
