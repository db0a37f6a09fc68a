// Conversions and formatting of the global module: dates from text, money
// amounts, display texts of typed values, type codes of database columns,
// UTF-8 text columns and yes/no texts. Numbers and dates are always German
// (de-DE) whatever the machine's locale: amounts "1.234,50", dates
// "dd.MM.yyyy", times "HH:mm:ss".
//
// Date objects are QDateTime; an invalid QDateTime stands for "none". The
// "mutable" dates of toDate() carry a fixed offset from UTC (Qt::OffsetFromUTC),
// the "core" dates of toCoreDate() the system's local time zone.
#pragma once

#include "global/Currency.h"
#include "zip/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

#include <cstdint>
#include <optional>

struct sqlite3_stmt;

namespace Vazizodu {

enum class DateStyle { None, Short, Medium, Long, Full };

// Reads a date: German forms ("15.03.2024", "15.03.2024 14:30[:00]",
// "1.3.2024"), then the SQL forms ("2024-03-15", "2024-03-15 14:30:00"),
// then parseDayMonthYear(). Invalid when none of them yields a date.
QDateTime toDate(const QString& text);
// The same fields (seconds precision) with the offset of `date`'s zone kept
// as a fixed offset. Invalid for an invalid date.
QDateTime toDate(const QDateTime& date);
// The same year-to-second fields in the system's local time zone (the
// instant moves when the zones differ). Invalid for an invalid date.
QDateTime toCoreDate(const QDateTime& date);

// Reads the SQL forms "yyyy-MM-dd" and "yyyy-MM-dd HH:mm[:ss[.fff]]" (also
// with "T" between date and time) in local time; blanks around the text are
// ignored. The program's one reader of these forms (toDate's SQL attempt and
// GermanDate::parseSql use it). Empty for anything else or a date or time
// that does not exist.
std::optional<QDateTime> parseSqlDateTime(const QString& text);

// The program's own day-month-year reading: "." count as blanks; day,
// month (number 1-12 or the first three letters of a German or English
// month name) and year (below 100: + 2000) as the first three parts; the
// date at 00:00:00 local time. Invalid when a part is missing, the year is
// below 2000, the day outside 1-31 or the month unknown; a day past the
// month's end (31.04.) is refused as well.
QDateTime parseDayMonthYear(const QString& text);

// The error of a stored value that is no date, for its text: number 2,
// "Kein Datum: " and the text (FormattedString shows it for the date codes).
RuntimeException NotADateError(const QString& text);

// Reads a German amount ("1.234,56", "12,5 €", "1.234"); 0 for any text
// that is no amount.
Currency ToCurrency(const QString& text);

// The amount rounded to cents with the pattern "-#####,##0.00":
// 1234.5 -> "1.234,50", -0.5 -> "-0,50". No currency sign.
QString CurrencyFormat(double amount);
QString CurrencyFormat(const Currency& amount);

// The display text of a value by its type code, for lists, fields and CSV:
//   "C"  amount with sign: "1.234,50 €"       "FC" four decimals: "12,5000 €"
//   "D"  `numberFormat` (empty: "###,###,###,##0.00"); a leading "," gets a "0"
//   "I"  whole number with grouping: "1.234"  "B" "✔" / "✘"
//   "DS" date (dateStyle)  "DTS" date and time  "TS" time (timeStyle)
//   "S", "NULL" the value's text; any other code the empty text.
// A null value gives the empty text. A value that cannot be converted gives
// "Exception <number>: <message>"; nothing is thrown.
QString FormattedString(const QVariant& value, const QString& typeCode,
                        const QString& numberFormat = QString(), DateStyle dateStyle = DateStyle::Medium,
                        DateStyle timeStyle = DateStyle::Medium);

// The type code of a column kind number (0 "NULL", 1-3 "I", 4-5 "S",
// 6-7 "D", 8 "DS", 9 "TS", 10 "DTS", 11 "C", 12 "B", 13 "D", 14-17 "BIN",
// 18 "S", 19 "I", 255 "U"); the empty text for other numbers.
QString DatabaseColumnTypetoStringEncoding(int columnKind);

// A text column read as UTF-8 whatever the database reported.
QString UTF8StringValue(const QByteArray& bytes);
// Column `column` of the statement's current row as UTF-8 text (NULL gives
// the empty text). Throws std::invalid_argument for a null statement.
QString UTF8StringValue(sqlite3_stmt* statement, int column);

// The program's one yes/no rule (mSmartSQL::IsTrue, DatabaseColumn::
// BooleanValue, the lists, reports, the web shop and the tools come here):
// yes exactly for the texts "true", "1", "Ja" and "✔", letter case
// ignored, the text as stored (blanks around it, or anything after the
// check mark, make it no); every other text is no.
bool CheckBoolean(const QString& text);
// The same for a stored value of any kind: a boolean as it is, a number
// yes when it is 1, Nil (invalid, null) no, anything else through its
// text (bytes as UTF-8).
bool CheckBooleanValue(const QVariant& value);
// The same rule as an SQLite expression on `column` (a column name or any
// expression of the program's own, never user text): 1 for yes, 0 for no
// (NULL included), for every stored value CheckBooleanValue agrees with.
QString YesSql(const QString& column);

// German date "dd.MM.yyyy", time "HH:mm:ss" and "dd.MM.yyyy HH:mm:ss";
// empty for invalid values.
QString FormatDate(const QDate& date);
QString FormatTime(const QTime& time);
QString FormatDateTime(const QDateTime& dateTime);
// A date or time in a named style (German forms: short "15.03.24", medium
// "15.03.2024", long "15. März 2024", full "Freitag, 15. März 2024"; time
// short "14:30", medium/long/full "14:30:00").
QString FormatDate(const QDate& date, DateStyle style);
QString FormatTime(const QTime& time, DateStyle style);

// An amount as the currency text of the lists: "-1.234,50 €".
QString CurrencyText(double amount);
QString CurrencyText(const Currency& amount);

}  // namespace Vazizodu
