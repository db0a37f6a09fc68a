// German and SQL date parsing.
#include "db/GermanDate.h"

#include <gtest/gtest.h>

namespace {

// The default time is midnight, so at(2019, 12, 24) is 2019-12-24 00:00:00. Text without a time is
// therefore expected to parse to the start of that day, in local time.
QDateTime at(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}

TEST(GermanDate, ParsesGermanNotations) {
  struct Case {
    const char* text;
    QDateTime expected;
  };
  // A two-digit year takes its century from its value: 19 becomes 2019 while 85 becomes 1985, so
  // the switch lies somewhere between the two.
  const Case cases[] = {
      {"24.12.2019", at(2019, 12, 24)},
      {" 1.2.2019 ", at(2019, 2, 1)},
      {"24.12.19", at(2019, 12, 24)},
      {"01.01.85", at(1985, 1, 1)},
      {"24. Dezember 2019", at(2019, 12, 24)},
      {"24. dez. 2019", at(2019, 12, 24)},
      {"3. März 2020", at(2020, 3, 3)},
      {"3. Maerz 2020", at(2020, 3, 3)},
      {"Dienstag, 24. Dezember 2019", at(2019, 12, 24)},
      {"24.12.2019 10:15", at(2019, 12, 24, 10, 15)},
      {"24.12.2019 10:15:30", at(2019, 12, 24, 10, 15, 30)},
      {"24.12.2019, 10:15 Uhr", at(2019, 12, 24, 10, 15)},
      {"29.02.2020", at(2020, 2, 29)},
      // The order dates older releases wrote.
      {"5 Mrz 2019, 10:15", at(2019, 3, 5, 10, 15)},
      {"31 Dez 2019, 23:59", at(2019, 12, 31, 23, 59)},
      {"1 Oct 2019, 10:00", at(2019, 10, 1, 10, 0)},
      {"7 Okt 2019, 08:30", at(2019, 10, 7, 8, 30)},
      {"5 Mrz 2019", at(2019, 3, 5)},
  };
  for (const Case& c : cases) {
    const auto dt = GermanDate::parse(QString::fromUtf8(c.text));
    // The fatal check leaves the test before an empty result would be dereferenced below.
    ASSERT_TRUE(dt) << c.text;
    EXPECT_EQ(*dt, c.expected) << c.text;
  }
}

TEST(GermanDate, RefusesWhatIsNoDate) {
  // Impossible days such as 31.02. are refused, not rolled over into March. "5Mrz" lacks the
  // blank, and "5 12 2019" has no month name where the blank-separated form needs one. The ISO
  // date fails here but is accepted by parseSql.
  for (const char* text : {"", "Weihnachten", "31.02.2019", "24.13.2019", "24.12.", "2019-12-24",
                           "24/12/2019", "24. Foo 2019", "24.12.2019 25:00", "12345", "5 Xyz 2019, 10:15",
                           "5Mrz 2019, 10:15", "31 Feb 2019, 10:15", "5 12 2019"}) {
    EXPECT_FALSE(GermanDate::parse(QString::fromUtf8(text))) << text;
  }
}

TEST(GermanDate, MonthNames) {
  EXPECT_EQ(GermanDate::monthFromName(QStringLiteral("Januar")), 1);
  EXPECT_EQ(GermanDate::monthFromName(QStringLiteral("JÄNNER")), 1);
  EXPECT_EQ(GermanDate::monthFromName(QStringLiteral("Mrz.")), 3);
  EXPECT_EQ(GermanDate::monthFromName(QStringLiteral("sept")), 9);
  EXPECT_EQ(GermanDate::monthFromName(QStringLiteral("Dez")), 12);
  EXPECT_EQ(GermanDate::monthFromName(QStringLiteral("Oct")), 10);
  // 0 stands for "no such month". The English short form "Oct" is known, the full English name
  // "December" is not.
  EXPECT_EQ(GermanDate::monthFromName(QStringLiteral("December")), 0);
}

TEST(GermanDate, SqlForms) {
  EXPECT_EQ(GermanDate::parseSql(QStringLiteral("2019-12-24")), at(2019, 12, 24));
  // Seconds may be left out when reading, as the next case shows, but toSqlDateTime writes all
  // three time parts even at midnight.
  EXPECT_EQ(GermanDate::parseSql(QStringLiteral("2019-12-24 10:15:00")), at(2019, 12, 24, 10, 15));
  EXPECT_EQ(GermanDate::parseSql(QStringLiteral("2019-12-24T10:15")), at(2019, 12, 24, 10, 15));
  EXPECT_FALSE(GermanDate::parseSql(QStringLiteral("2019-02-30")));
  EXPECT_FALSE(GermanDate::parseSql(QStringLiteral("24.12.2019")));
  EXPECT_EQ(GermanDate::toSqlDateTime(at(2019, 12, 24)), QStringLiteral("2019-12-24 00:00:00"));
}

}  // namespace
