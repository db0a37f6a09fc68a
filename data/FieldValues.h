// Conversions of the record engine between stored values, list cells,
// control texts and the values it binds, by a field's type code. Numbers
// and dates are German (de-DE) whatever the machine's locale; number texts
// are read with their grouping points, so "1.234" is 1234 on every road
// (list, field, pre-save buffer, database).
//
// Type codes (compared ignoring case): "S" text, "I" whole number, "D"
// decimal, "C" amount, "DS" date, "TS" time, "DTS" date and time, "B"
// yes/no (stored "true"/"false"), "P" picture (Base64 PNG text), "-" not
// stored.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QTableWidgetItem;

namespace FieldValues {

// An engine list keeps each cell's stored value (NULL included) beside its
// display text; storedOf answers nullopt for a cell without one (a null
// item, a list the engine did not fill).
void setStored(QTableWidgetItem* item, const QVariant& stored);
std::optional<QVariant> storedOf(const QTableWidgetItem* item);

// True when `code` equals `wanted`, letter case ignored.
bool is(const QString& code, const char* wanted);

// An amount with the pattern "-#####,##0.00": 1234.5 -> "1.234,50",
// -0.5 -> "-0,50", 0 -> "0,00".
QString amountText(double value);

// A decimal typed the German way ("12,5", "1.234,50", "1.234", " 7 "); a
// text that is no number gives 0 (`ok` false).
double readDouble(const QString& text, bool* ok = nullptr);
// A whole number typed the German way, grouping points allowed ("1.234"
// -> 1234), a fraction cut toward zero ("12,9" -> 12); otherwise the
// optional sign and leading digits ("12abc" -> 12); otherwise 0.
qint64 readInteger(const QString& text);
// The same, but a fraction rounds half away from zero ("2,6" -> 3).
qint64 readIntegerRounded(const QString& text);
// The number at the start of a text as a plain (C notation) reading does
// it, "." as decimal point, cut toward zero: "1005.7" -> 1005, "abc" -> 0.
qint64 leadingNumber(const QString& text);

// The plain decimal text of a double (point, no grouping, shortest digits
// that read back as the same double).
QString plainDecimal(double value);

// The display text of a stored value in a list cell or the pre-save
// buffer: "S"/"P" the text (UTF-8), "D"/"C" amountText (NULL: "0,00"),
// "I" grouped ("1.234"; NULL: "0"), "B" "Ja"/"Nein" (yes-texts of the
// program: "true", "1", 1, "Ja", "✔"), "DS" "dd.MM.yyyy", "TS" "HH:mm:ss",
// "DTS" "dd.MM.yyyy HH:mm:ss" (no date: empty). nullopt for "-" and for
// codes without a rule.
std::optional<QString> displayText(const QVariant& stored, const QString& code);

// The value to bind for a control text: "S"/"P" the text, "D" a double,
// "C" a double rounded to four decimals, "I" a 64-bit integer (empty text:
// 0), "B" "true" for a yes-text else "false", "DS"/"TS"/"DTS" the SQL text
// ("yyyy-MM-dd", "HH:mm:ss", "yyyy-MM-dd HH:mm:ss"; empty text: NULL).
// A text that is no value of its code (a date that does not read, "19 %" or
// "7.5.0" for a number, "12,5" for a whole number) is never reinterpreted:
// nullopt with `ok` false. nullopt (ok true) for "-" and codes without a
// rule.
std::optional<QVariant> bindValue(const QString& text, const QString& code, bool* ok = nullptr);

// The German message that refuses a save because `text` in the field that
// the user knows as `fieldName` (its caption, FieldCaption::of) is no value
// of `code` (bindValue's `ok` false).
QString refusalText(const QString& text, const QString& code, const QString& fieldName);

// True for a code that bindValue knows ("-" excluded).
bool hasStoreRule(const QString& code);

}  // namespace FieldValues
