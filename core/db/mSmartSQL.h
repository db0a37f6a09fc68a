// Module mSmartSQL: the enumerations that the statement builder cSmartSQL
// takes, its error class cInvalidValueException, the money type it
// understands (the global Currency), and the conversions between database
// column types, type codes and the values that bound controls show and store.
// The row-set conversions (toDictionary, toEmptyDictionary) are declared in
// db/smartSQLRowset.h. Qt Core only.
#pragma once

#include "global/Currency.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace mSmartSQL {

// Kind of statement that cSmartSQL::SQL() builds. The numbers are fixed; a
// number outside this table gives an empty statement.
enum class eStatementType : qint64 {
  SelectStatement = 0,
  InsertStatement = 1,
  UpdateStatement = 2,
  DeleteStatement = 3,
};

// Operator of a condition or of a join's ON clause ("=", "LIKE", ">", ">=",
// "<", "<=", "<>", "LIKE", "LIKE"). Any other number gives empty text.
enum class eClauseOp : qint64 {
  Equal = 0,
  Like = 1,
  Greater = 2,
  GreaterOrEqual = 3,
  Less = 4,
  LessOrEqual = 5,
  NotEqual = 6,
  BeginsWith = 7,
  EndsWith = 8,
};

// Kind of a join ("INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "FULL JOIN").
enum class eJoinType : qint64 {
  InnerJoin = 0,
  LeftJoin = 1,
  RightJoin = 2,
  FullJoin = 3,
};

// How a condition joins the conditions before it ("AND", "OR").
enum class eWhereClauseLogic : qint64 {
  LogicAnd = 0,
  LogicOr = 1,
};

// The currency value the statement builder understands is the program's one
// money type (global/Currency.h): the builder writes it as its plain decimal
// text (Currency::toSqlText: "12.5", "-0.0001"), and QVariant::toDouble() and
// QVariant::toString() work on a QVariant holding one. Row sets carry currency
// columns as the database delivers them (double).
using Currency = ::Currency;

// The error the statement builder raises for a value it cannot use: a
// condition with a Nil value, or a value without a text form. ErrorNumber()
// is always 0; what() and Message() give the fixed English message.
class cInvalidValueException : public std::runtime_error {
 public:
  cInvalidValueException();
  QString Message() const { return QString::fromUtf8(what()); }
  qint64 ErrorNumber() const { return 0; }
};

// True when the value is Nil: an invalid QVariant or one holding a null
// pointer. A QVariant holding a (null or empty) QString is text, not Nil.
bool IsNil(const QVariant& value);

// --- Column types and type codes -------------------------------------------

// The column-type number of a declared SQLite column type, in the numbering
// the global module maps to type codes: 0 null, 1 byte, 2 small integer,
// 3 integer, 19 64-bit integer, 5 text, 6 float, 7 double, 13 decimal, 8 date,
// 9 time, 10 timestamp, 11 currency, 12 boolean, 15 binary, 255 unknown.
// Recognised names (any case, a size such as "(20)" ignored): BOOLEAN/BOOL,
// DATE, TIME, TIMESTAMP/DATETIME, CURRENCY/MONEY, DECIMAL/NUMERIC, FLOAT,
// REAL/DOUBLE, TINYINT/BYTE, SMALLINT, BIGINT/INT64, NULL; otherwise SQLite's
// affinity rules (…INT… integer, …CHAR…/…CLOB…/…TEXT… text, …BLOB… binary,
// …REAL…/…FLOA…/…DOUB… double). An empty or other name is unknown (255).
int ColumnTypeNumber(const QString& declaredType);

// The type code of a column-type number, from the program's one table
// (Vazizodu::DatabaseColumnTypetoStringEncoding): 0 "NULL"; 1, 2, 3, 19 "I";
// 4, 5, 18 "S"; 6, 7, 13 "D"; 8 "DS"; 9 "TS"; 10 "DTS"; 11 "C"; 12 "B";
// 14-17 "BIN"; 255 "U"; any other number the empty text.
QString TypeCodeForColumnType(int columnType);

// TypeCodeForColumnType(ColumnTypeNumber(declaredType)).
QString TypeCodeForDeclaredType(const QString& declaredType);

// --- Values by type code ----------------------------------------------------

// Yes/no reading shared by every reader (forwards to
// Vazizodu::CheckBooleanValue): true for the Boolean true, the number 1 and
// the texts "true", "1", "Ja", "✔" (the whole text, any case); false for
// everything else, Nil included.
bool IsTrue(const QVariant& value);

// An integer typed the German way (forwards to NumberFormat::parseInteger):
// optional sign, digits, optionally grouped with "." in threes ("1.234" ->
// 1234); a decimal comma is accepted only with zeros or nothing after it
// ("1.234,00", "12,"). Surrounding blanks and a "€" at either end are
// ignored. Returns false and leaves *result alone for anything else, an
// empty text or an overflow.
bool ParseInteger(const QString& text, qint64* result);

// A decimal number typed the German way (forwards to
// NumberFormat::parseDouble): "1.234,50" -> 1234.5, "1.234" -> 1234, "-0,5"
// -> -0.5, ",5" -> 0.5, "12," -> 12. Without a comma, dots in correct groups
// of three are grouping points; a single dot that does not group is a
// decimal point, so stored texts such as "12.75" read as 12.75. Returns
// false and leaves *result alone for anything else or an empty text.
bool ParseDouble(const QString& text, double* result);

// The text a bound control shows for a value of a column with the given type
// code (de-DE, whatever the machine's locale):
//   "S", "U", "" and "-": the value's text; "I": the whole number, no grouping;
//   "D": de-DE with grouping and as many decimals as needed ("1.234,5");
//   "C": de-DE with grouping and two decimals ("1.234,50");
//   "DS" "dd.MM.yyyy", "TS" "HH:mm:ss", "DTS" "dd.MM.yyyy HH:mm:ss" from a
//   date/time value or from the stored SQL text ("2024-03-05 14:30:00");
//   "B": "Ja" or "Nein" (IsTrue); "BIN": the bytes as Base64; "P": the stored
//   Base64 PNG text; "NULL": empty. Nil is shown as empty text (as "Nein" for
//   "B"); a stored text that does not fit its type is shown unchanged.
QString DisplayText(const QVariant& value, const QString& typeCode);

// The value to store for a text typed into a control of a column with the
// given type code; the reverse of DisplayText:
//   "S", "U", "": the text unchanged; "I": qint64 (ParseInteger); "D": double
//   (ParseDouble); "C": double rounded to four decimals; "DS", "TS", "DTS":
//   the SQL text "yyyy-MM-dd", "HH:mm:ss", "yyyy-MM-dd HH:mm:ss" (German or
//   SQL form accepted, a missing time is 00:00:00); "B": "true" or "false";
//   "BIN": the bytes decoded from Base64; "P": the Base64 text on one line;
//   "NULL" and "-" (not stored): Nil.
// An empty (blank) text gives Nil for "I", "D", "C", "DS", "TS", "DTS", "BIN"
// and "P". A text that does not fit the type gives Nil and sets *ok to false;
// otherwise *ok is set to true (when ok is given).
QVariant StoreValue(const QString& text, const QString& typeCode, bool* ok = nullptr);

}  // namespace mSmartSQL
