// Fixed-point money amounts.
#include "global/Currency.h"

#include "global/Decimal.h"
#include "global/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Arithmetic runs in 128 bits and ends here, so a result beyond the 64-bit range sticks at the
// nearest limit instead of wrapping round.
std::int64_t saturate(__int128 v) {
  if (v > kMax) return kMax;
  if (v < kMin) return kMin;
  return static_cast<std::int64_t>(v);
}

// Ten-thousandths of decimal digits already rounded to four places.
std::optional<std::int64_t> rawOf(const Decimal::Parts& fourPlaces) {
  // Joining the digits gives the count directly, but only with exactly four fraction digits: "12"
  // and "5000" make 125000, which is 12.5.
  const std::string digits = fourPlaces.intDigits + fourPlaces.fracDigits;
  // Bounds the length so the loop cannot overflow 128 bits; the exact 64-bit range is tested
  // afterwards.
  if (digits.size() > 20) return std::nullopt;
  __int128 v = 0;
  for (char c : digits) v = v * 10 + (c - '0');
  if (fourPlaces.negative) v = -v;
  if (v > kMax || v < kMin) return std::nullopt;
  return static_cast<std::int64_t>(v);
}

// Divides by a power of ten, rounding half away from zero.
__int128 divRound(__int128 v, __int128 d) {
  // Division truncates towards zero and the remainder takes the sign of `v`, hence the test on its
  // magnitude: -250 by 100 gives -2 remainder -50, which rounds to -3. `d` must be positive.
  const __int128 q = v / d, r = v % d;
  if (2 * (r < 0 ? -r : r) >= d) return v < 0 ? q - 1 : q + 1;
  return q;
}

// "[-]int.frac" of a count of ten-thousandths.
std::string decimalText(std::int64_t raw) {
  // Widened first, because the smallest 64-bit number has no positive counterpart in 64 bits.
  const __int128 v = raw;
  const bool negative = v < 0;
  const __int128 magnitude = negative ? -v : v;
  const std::string intDigits = std::to_string(static_cast<unsigned long long>(magnitude / Currency::kScale));
  const std::string frac = std::to_string(static_cast<unsigned long long>(magnitude % Currency::kScale));
  // The fraction needs its leading zeros back: 700 splits into 0 and "700" and must read "0.0700".
  // The sign is written separately, since a whole part of 0 could not carry it.
  return (negative ? "-" : "") + intDigits + "." + std::string(4 - frac.size(), '0') + frac;
}

// A factor as an exact fraction numerator / 10^k from its decimal digits
// (1.19 gives 119 / 100); nullopt when it has too many digits.
std::optional<std::pair<__int128, __int128>> exactFactor(double factor) {
  const auto parts = Decimal::fromDouble(factor);
  if (!parts) return std::nullopt;
  const std::string digits = parts->intDigits + parts->fracDigits;
  // With at most 18 digits the numerator stays below 10^18, so its product with any 64-bit amount
  // is under 10^37 and fits 128 bits. The denominator is at most 10^17, which keeps division
  // within range too.
  if (digits.size() > 18 || parts->fracDigits.size() > 17) return std::nullopt;
  __int128 numerator = 0;
  for (char c : digits) numerator = numerator * 10 + (c - '0');
  __int128 denominator = 1;
  for (std::size_t i = 0; i < parts->fracDigits.size(); ++i) denominator *= 10;
  if (parts->negative) numerator = -numerator;
  return std::make_pair(numerator, denominator);
}

// Lets QVariant::toDouble() and QVariant::toString() read a Currency.
void registerCurrencyConverters() {
  QMetaType::registerConverter<Currency, double>([](const Currency& c) { return c.toDouble(); });
  QMetaType::registerConverter<Currency, QString>([](const Currency& c) { return c.toSqlText(); });
}
// Runs during static initialisation, so the conversions are registered without an explicit call.
Q_CONSTRUCTOR_FUNCTION(registerCurrencyConverters)

}  // namespace

Currency Currency::fromCents(std::int64_t cents) noexcept {
  return Currency(saturate(__int128(cents) * 100));
}

Currency Currency::fromDouble(double value) noexcept {
  if (std::isnan(value)) return Currency();
  // Infinities end at the limits here as well. The threshold lies a little under the largest
  // amount, about 9.22e14, so the digits converted below fit the 64-bit count.
  if (value >= 9.2e14) return Currency(kMax);
  if (value <= -9.2e14) return Currency(kMin);
  const auto parts = Decimal::fromDouble(value);
  if (!parts) return Currency();
  return Currency(rawOf(Decimal::rounded(*parts, 4)).value_or(0));
}

std::optional<Currency> Currency::parse(const QString& text) {
  const auto parts = NumberFormat::parse(text);
  if (!parts) return std::nullopt;
  const auto raw = rawOf(Decimal::rounded(*parts, 4));
  // Unlike fromDouble, an amount that is too large is reported as unreadable, not capped.
  if (!raw) return std::nullopt;
  return Currency(*raw);
}

double Currency::toDouble() const noexcept {
  // Through the decimal text, so 0.07 € reads back as the double 0.07.
  const std::string plain = decimalText(value_);
  double out = 0;
  std::from_chars(plain.data(), plain.data() + plain.size(), out);
  return out;
}

// 1.2350 is 12350, which rounds to 124 cents and goes back to 12400. Rounding up next to the limit
// can leave the 64-bit range, hence saturate(); cents() only divides and always fits.
Currency Currency::roundedToCents() const noexcept { return Currency(saturate(divRound(value_, 100) * 100)); }

std::int64_t Currency::cents() const noexcept { return static_cast<std::int64_t>(divRound(value_, 100)); }

double Currency::roundToCents(double value) noexcept { return Decimal::roundHalfAway(value, 2); }

QString Currency::inputRefusal(double value) {
  // Must come before the conversion: fromDouble turns NaN into 0 and caps huge values, so NaN
  // would pass as a valid amount.
  if (std::isfinite(value) && std::fabs(value) < 9.2e14) {
    const std::int64_t raw = fromDouble(value).raw();
    if (raw <= kInputLimit && raw >= -kInputLimit) return QString();
  }
  return QStringLiteral(
      "Der Betrag ist zu groß.\n\nBeträge können nur bis 999.999.999,99 € (und bis -999.999.999,99 €) "
      "berechnet werden. Bitte geben Sie einen kleineren Betrag ein.");
}

QString Currency::toString() const { return format(QStringLiteral("0.0000")); }

QString Currency::format(const QString& pattern) const {
  return NumberFormat::format(*Decimal::fromPlain(decimalText(value_)), pattern);
}

QString Currency::toSqlText() const {
  QString text = QString::fromStdString(decimalText(value_));
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  // The point ends the removal of zeros, so those of the whole part survive: "100.0000" becomes
  // "100." and then "100".
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

Currency Currency::operator-() const noexcept { return Currency(saturate(-__int128(value_))); }

Currency Currency::operator+(Currency other) const noexcept {
  return Currency(saturate(__int128(value_) + other.value_));
}

Currency Currency::operator-(Currency other) const noexcept {
  return Currency(saturate(__int128(value_) - other.value_));
}

Currency Currency::operator*(std::int64_t factor) const noexcept {
  return Currency(saturate(__int128(value_) * factor));
}

Currency Currency::operator*(double factor) const noexcept {
  // The factor is taken as a decimal fraction to avoid binary rounding: 10.00 times 1.19 is 100000
  // * 119 / 100 = 119000, exactly 11.90. Factors with too many digits go through double instead.
  const auto f = exactFactor(factor);
  if (!f) return std::isnan(factor) ? Currency() : fromDouble(toDouble() * factor);
  const __int128 product = __int128(value_) * f->first;
  return Currency(saturate(divRound(product, f->second)));
}

Currency Currency::operator/(double divisor) const noexcept {
  // Dividing by zero yields a zero amount, not an error, so callers that must notice it have to
  // test the divisor themselves.
  if (divisor == 0 || std::isnan(divisor)) return Currency();
  const auto f = exactFactor(divisor);
  if (!f) return fromDouble(toDouble() / divisor);
  // Dividing by a fraction multiplies by its inverse: 11.90 by 1.19 is 119000 * 100 / 119 =
  // 100000, which is 10.00.
  __int128 numerator = __int128(value_) * f->second;
  __int128 denominator = f->first;
  // divRound needs a positive divisor; with a negative one its rounding test would always hold and
  // shift even exact quotients by one.
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  return Currency(saturate(divRound(numerator, denominator)));
}
