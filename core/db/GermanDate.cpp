// German and SQL date parsing, independent of the machine's locale.
#include "db/GermanDate.h"

#include "db/DatabaseException.h"
#include "global/VazizoduFormat.h"

#include <QRegularExpression>

namespace GermanDate {

// Turns German date text into local date-times in two stages: one regular expression splits the
// text into parts, then Qt's date and time classes decide whether those parts exist. Month words
// pass through a lookup table and short years through a century rule. The parsers answer failure
// with an empty optional and leave raising the exception to their caller.
DateParseException::DateParseException(const QString& text)
    : UnreadableValueException(QStringLiteral("Das Datum \"") + shownValue(text) +
                               QStringLiteral("\" konnte nicht gelesen werden.")) {}

DateParseException::DateParseException(const QString& text, const QString& table, const QString& column,
                                       qint64 row)
    : UnreadableValueException(QStringLiteral("Das Datum"), text, table, column, row,
                               QStringLiteral("konnte nicht gelesen werden.")) {}

namespace {

struct MonthName {
  const char16_t* name;
  int month;
};

// Full names, common abbreviations and the Austrian and ASCII spellings;
// "Oct" as older releases wrote it into order dates ("5 Oct 2019, 10:15").
constexpr MonthName kMonths[] = {
    {u"januar", 1},   {u"jänner", 1}, {u"jaenner", 1}, {u"jan", 1},       {u"jän", 1},  {u"februar", 2},
    {u"feber", 2},    {u"feb", 2},    {u"märz", 3},    {u"maerz", 3},     {u"mär", 3},  {u"mrz", 3},
    {u"april", 4},    {u"apr", 4},    {u"mai", 5},     {u"juni", 6},      {u"jun", 6},  {u"juli", 7},
    {u"jul", 7},      {u"august", 8}, {u"aug", 8},     {u"september", 9}, {u"sept", 9}, {u"sep", 9},
    {u"oktober", 10}, {u"okt", 10},   {u"oct", 10},    {u"november", 11}, {u"nov", 11}, {u"dezember", 12},
    {u"dez", 12},
};

// The length of the text decides, not its value: "19" becomes 2019 and "70" becomes 1970, while
// "0019" stays the year 19.
int yearOf(const QString& digits) {
  const int y = digits.toInt();
  if (digits.size() == 2) return y < 70 ? 2000 + y : 1900 + y;
  return y;
}

// Does the range checks the pattern in parse leaves out: "31.2.2019" and "1.2.2019 25:00" both
// match there and come back empty from here.
std::optional<QDateTime> combine(const QDate& date, int h, int m, int s, int ms = 0) {
  if (!date.isValid()) return std::nullopt;
  const QTime time(h, m, s, ms);
  if (!time.isValid()) return std::nullopt;
  QDateTime dt(date, time);
  if (!dt.isValid()) return std::nullopt;
  return dt;
}

}  // namespace

// Compares whole names, never prefixes, so "Janu" gives 0. Only one closing "." is taken off.
int monthFromName(const QString& name) {
  QString n = name.trimmed().toLower();
  if (n.endsWith(QLatin1Char('.'))) n.chop(1);
  for (const auto& m : kMonths) {
    if (n == QString::fromUtf16(m.name)) return m.month;
  }
  return 0;
}

std::optional<QDateTime> parse(const QString& text) {
  // weekday?, day, month (number or name), year, time? A month name may
  // follow the day after a blank alone, as in the order dates older
  // releases wrote ("5 Mrz 2019, 10:15").
  static const QRegularExpression re(
      QStringLiteral(
          R"(^(?:\p{L}+\.?,?\s+)?(\d{1,2})(?:\.\s*(\d{1,2})\.|(?:\.\s*|\s+)(\p{L}+)\.?)\s*(\d{4}|\d{2}))"
          R"((?:,?\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*Uhr)?)?$)"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const int day = m.captured(1).toInt();
  // Exactly one of groups 2 and 3 is filled. "5 Mrz 2019, 10:15" leaves group 2 empty, so "Mrz"
  // gives 3; an unknown word gives 0 and fails the range test below.
  const int month = m.captured(2).isEmpty() ? monthFromName(m.captured(3)) : m.captured(2).toInt();
  if (month < 1 || month > 12) return std::nullopt;
  const int year = yearOf(m.captured(4));
  // A part of the time that is absent counts as 0, so a date alone means midnight.
  const int h = m.captured(5).isEmpty() ? 0 : m.captured(5).toInt();
  const int mi = m.captured(6).isEmpty() ? 0 : m.captured(6).toInt();
  const int s = m.captured(7).isEmpty() ? 0 : m.captured(7).toInt();
  return combine(QDate(year, month, day), h, mi, s);
}

std::optional<QDateTime> parseSql(const QString& text) { return Vazizodu::parseSqlDateTime(text); }

// Milliseconds and the time zone are dropped.
QString toSqlDateTime(const QDateTime& dt) { return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace GermanDate
