// Reading dates written in German notation (locale "de-DE") and in the SQL
// date forms, independent of the machine's locale. Used by the schema
// upgrade's date conversion and by the row set's date reading.
#pragma once

#include "db/DatabaseException.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace GermanDate {

// Raised by the upgrade's date conversion for a text that is no date; the
// text shown as every refused value is (DatabaseException.h).
class DateParseException : public UnreadableValueException {
 public:
  explicit DateParseException(const QString& text);
  // The same, naming where the text is stored: "Das Datum "…" in der
  // Tabelle ORDERS, Spalte orderDate, Zeile 3 konnte nicht gelesen werden."
  // (the row by its row id).
  DateParseException(const QString& text, const QString& table, const QString& column, qint64 row);
};

// Month number 1-12 for a German month name or its abbreviation
// ("Januar", "Jan", "Jänner", "März", "Mär", "Maerz", "Mrz", "Sept", "Dez",
// with or without a closing "."; also "Oct", which older releases wrote in
// order dates); letter case is ignored. 0 when unknown.
int monthFromName(const QString& name);

// Parses a German date text in local time. Accepted:
//   "24.12.2019", "1.2.2019", "24.12.19" (two-digit years: 00-69 -> 20xx,
//   70-99 -> 19xx), "24. Dezember 2019", "24. Dez. 2019", a month name after
//   the day and a blank alone ("5 Mrz 2019, 10:15", the order dates of older
//   releases), an optional
//   leading weekday ("Dienstag, 24. Dezember 2019") and an optional time
//   after a blank or ", " ("24.12.2019 10:15", "... 10:15:30", "... 10:15 Uhr").
// Blanks around the text are ignored. Empty when the text is no valid date.
std::optional<QDateTime> parse(const QString& text);

// Parses the SQL forms "YYYY-MM-DD" and "YYYY-MM-DD HH:MM[:SS[.fff]]" (also
// with "T" between date and time) in local time. Empty for anything else.
// Forwards to Vazizodu::parseSqlDateTime, the program's one reader of them.
std::optional<QDateTime> parseSql(const QString& text);

// "YYYY-MM-DD HH:MM:SS", the form the program stores date-times in.
QString toSqlDateTime(const QDateTime& dt);

}  // namespace GermanDate
