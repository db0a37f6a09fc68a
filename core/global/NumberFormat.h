// The program's own number patterns and number reading, always in German
// notation ("." groups thousands, "," separates decimals), whatever the
// machine's locale.
//
// Pattern notation: "#" an optional digit, "0" a digit that is always
// written, "," a grouping separator every three integer digits, "." the
// decimal separator. A "-" outside the digits marks where the minus sign of
// a negative number goes (nothing for others), a "+" writes "+" or "-".
// "%" multiplies by 100 and is written. Every other character is written as
// it stands; "\" writes the next character literally and text in double
// quotes is written without the quotes. Up to three sections separated by
// ";" give the forms of positive, negative and zero numbers; the negative
// section writes the absolute value. With one section a negative number
// always gets its minus sign, before the first digit when the pattern marks
// no place. Rounding is half away from zero on the decimal digits.
//
// Examples: 1234.5 under "###,###,###,##0.00" gives "1.234,50";
// -0.5 under "-#####,##0.00" gives "-0,50"; 12.5 under "###,##0.00 €" gives
// "12,50 €"; 0.5 under "#.00" gives ",50".
#pragma once

#include "global/Decimal.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace NumberFormat {

// The pattern of German amounts with two decimals and grouping.
inline constexpr const char* kAmountPattern = "###,###,###,##0.00";

// Formats `value` with `pattern`. An empty pattern writes the number's own
// shortest digits with a decimal comma and no grouping. NaN and infinities
// are written as "NaN", "∞" and "-∞".
QString format(double value, const QString& pattern);

// Formats exact decimal digits (for the money type) with `pattern`.
QString format(const Decimal::Parts& value, const QString& pattern);

// A whole number with grouping points: 1234567 gives "1.234.567".
QString formatInteger(std::int64_t value);

// What the text of a number may carry beside it: an amount the currency
// sign, a number of another unit (a percentage, days) nothing, so that
// "10 €" is no percentage, as "10 %" is none.
enum class Unit { Currency, Other };

// Reads a German number: optional sign, digits with grouping points and a
// decimal comma ("1.234,50", "-1.234", "0,5", ",5"). Without a comma, points
// that group by three after a first group without a leading "0" are
// grouping points ("1.234" is 1234); a single point that does not group
// ("12.5", "0.125", "0.500") is read as a decimal point; several points that
// do not group ("7.5.0") make no number. Blanks, no-break spaces and, for
// `Unit::Currency`, a "€" at either end are ignored. Anything else gives
// nullopt.
std::optional<Decimal::Parts> parse(const QString& text, Unit unit = Unit::Currency);

// parse() as a double; `ok` (optional) tells whether the text was a number.
// A text that is no number gives 0.
double parseDouble(const QString& text, bool* ok = nullptr, Unit unit = Unit::Currency);

// parse() as a whole number: the fraction must be zero ("1.234" and
// "1.234,00" give 1234; "12,5" is refused) and the value within 64 bits.
std::int64_t parseInteger(const QString& text, bool* ok = nullptr, Unit unit = Unit::Currency);

}  // namespace NumberFormat
