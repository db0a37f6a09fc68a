// Exact decimal digits of numbers and rounding on them. The number
// formatter and the money type both round here, so 1.005 rounds to 1.01
// the way a reader of the printed number expects, not to 1.00 as the
// binary value 1.00499999… would.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Decimal {

// A decimal number as digit texts: sign, integer digits (at least "0", no
// leading zeros otherwise) and fraction digits (possibly empty).
struct Parts {
  bool negative = false;
  std::string intDigits = "0";
  std::string fracDigits;

  bool isZero() const;
  // "[-]int[.frac]" with '.' as the decimal point.
  std::string plain() const;
};

// The shortest decimal digits that read back as `value`. NaN and infinities
// give nullopt.
std::optional<Parts> fromDouble(double value);

// Reads "[-|+]digits[.digits]" (no grouping, '.' as decimal point).
std::optional<Parts> fromPlain(std::string_view text);

// Rounds to `decimals` fraction digits, halves away from zero; the result
// has exactly `decimals` fraction digits. A result of zero loses its sign.
Parts rounded(const Parts& parts, int decimals);

// Rounds a double to `decimals` fraction digits on its decimal digits,
// halves away from zero. NaN and infinities come back unchanged.
double roundHalfAway(double value, int decimals);

}  // namespace Decimal
