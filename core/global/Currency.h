// The money type: a fixed-point amount with four decimals, held as a 64-bit
// count of ten-thousandths (1 € = 10000). Construction from other kinds is
// always explicit, and rounding to cents lives here and nowhere else:
// roundedToCents() for amounts and roundToCents() for the doubles that the
// cash register and the reports compute with. Rounding is half away from
// zero. Arithmetic that leaves the 64-bit range saturates at its ends.
#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>

#include <QMetaType>

class Currency {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Currency() noexcept = default;

  // From a count of ten-thousandths.
  static constexpr Currency fromRaw(std::int64_t tenThousandths) noexcept { return Currency(tenThousandths); }
  // From whole cents.
  static Currency fromCents(std::int64_t cents) noexcept;
  // From a double, rounded to four decimals on its decimal digits (1.00005
  // gives 1.0001). NaN gives 0; values beyond the range saturate.
  static Currency fromDouble(double value) noexcept;
  // Reads a German amount ("1.234,56", "-0,5", "12,50 €", "1.234"); more
  // than four decimals round. nullopt when the text is no amount or does
  // not fit.
  static std::optional<Currency> parse(const QString& text);

  constexpr std::int64_t raw() const noexcept { return value_; }
  double toDouble() const noexcept;

  // The amount rounded to whole cents (half away from zero).
  Currency roundedToCents() const noexcept;
  // The amount in whole cents, rounded as roundedToCents().
  std::int64_t cents() const noexcept;

  // Rounds a double amount to cents on its decimal digits, half away from
  // zero: 2.675 gives 2.68, -0.125 gives -0.13.
  static double roundToCents(double value) noexcept;

  // The largest amount (either sign) a user may type into a money field:
  // the calculations multiply amounts by quantities, rates and hundreds, and
  // every result must stay inside the type's range, so 999.999.999,9999 €.
  static constexpr std::int64_t kInputLimit = 1'000'000'000 * kScale - 1;
  // Checks a typed amount (a double as the fields read it): the empty text
  // when the calculations can carry it, else the German message that
  // refuses it. NaN and infinities are refused too.
  static QString inputRefusal(double value);

  // The amount with four decimals and a decimal comma ("-1234,5000"), as a
  // field or a stored text shows the exact value.
  QString toString() const;
  // The amount written with a number pattern (NumberFormat).
  QString format(const QString& pattern) const;
  // Plain decimal text for SQL: "." as decimal point, no grouping, trailing
  // zeros dropped (12.5000 gives "12.5", 3 gives "3", -0.0001 "-0.0001").
  // A QVariant holding a Currency converts to this text (QVariant::toString)
  // and to toDouble() (QVariant::toDouble).
  QString toSqlText() const;

  Currency operator-() const noexcept;
  Currency operator+(Currency other) const noexcept;
  Currency operator-(Currency other) const noexcept;
  Currency& operator+=(Currency other) noexcept { return *this = *this + other; }
  Currency& operator-=(Currency other) noexcept { return *this = *this - other; }
  // Times a whole count (quantities).
  Currency operator*(std::int64_t factor) const noexcept;
  // Times or divided by a rate such as 1.19; the result rounds to four
  // decimals. Division by zero gives 0.
  Currency operator*(double factor) const noexcept;
  Currency operator/(double divisor) const noexcept;

  constexpr auto operator<=>(const Currency&) const noexcept = default;
  constexpr bool operator==(const Currency&) const noexcept = default;

 private:
  constexpr explicit Currency(std::int64_t raw) noexcept : value_(raw) {}
  std::int64_t value_ = 0;
};

Q_DECLARE_METATYPE(Currency)
