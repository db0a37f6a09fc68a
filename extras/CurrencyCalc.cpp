// Currency converter arithmetic.
#include "CurrencyCalc.h"

#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"
#include "global/Decimal.h"

#include <cmath>
#include <limits>

namespace CurrencyCalc {

// Turns typed text into an amount, scales it by two factors read from the database and formats the
// quotient for display. CurrencyConverter::Calc runs the steps in order: readAmountValue, factorOf
// for each list, convert, formatResult. No state is kept between calls; a step that fails hands on
// nullopt, a factor of 0 or an empty string.
QStringList amountMasks() {
  QStringList masks{QString(15, QLatin1Char('#'))};
  for (int n = 1; n <= 11; ++n) masks << QString(n, QLatin1Char('#')) + QStringLiteral(",####");
  return masks;
}

std::optional<Currency> readAmount(const QString& text) {
  const qsizetype comma = text.indexOf(QLatin1Char(','));
  const QString whole = comma < 0 ? text : text.left(comma);
  const QString decimals = comma < 0 ? QString() : text.mid(comma + 1);
  if (decimals.size() > 4) return std::nullopt;
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t units = 0;
  for (const QChar c : whole) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    const int digit = c.unicode() - '0';
    // Keeps units * 10 + digit at or below kMax / kScale, so the later multiplication by kScale
    // cannot overflow.
    if (units > (kMax / Currency::kScale - digit) / 10) return std::nullopt;
    units = units * 10 + digit;
  }
  std::int64_t fraction = 0;
  // Runs four times whatever was typed, padding with zeros: "12,5" gives 5, 50, 500, 5000.
  for (int i = 0; i < 4; ++i) {
    fraction *= 10;
    if (i < decimals.size()) {
      const QChar c = decimals.at(i);
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
      fraction += c.unicode() - '0';
    }
  }
  const std::int64_t scaled = units * Currency::kScale;
  if (scaled > kMax - fraction) return std::nullopt;
  return Currency::fromRaw(scaled + fraction);
}

std::optional<double> readAmountValue(const QString& text) {
  if (const auto amount = readAmount(text)) return amount->toDouble();
  if (text.isEmpty() || text.size() > 15) return std::nullopt;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return text.toDouble();
}

double factorOf(const QString& rowId) {
  if (rowId.isEmpty() || !Datenbank::initialised()) return 0.0;
  const auto conn = Datenbank::db();
  if (!conn) return 0.0;
  const auto rows =
      conn->SelectSQL(QStringLiteral("select factor from currencies where _rowid = ?"), {rowId});
  if (!rows || rows->AfterLastRow()) return 0.0;
  return rows->ColumnAt(0).DoubleValue();
}

// A source factor of 0, as factorOf gives for no chosen row, still converts and yields 0; only the
// target factor can prevent a result.
std::optional<double> convert(Currency amount, double sourceFactor, double targetFactor) {
  return convert(amount.toDouble(), sourceFactor, targetFactor);
}

std::optional<double> convert(double amount, double sourceFactor, double targetFactor) {
  if (targetFactor == 0.0 || std::isnan(targetFactor)) return std::nullopt;
  return amount * sourceFactor / targetFactor;
}

QString formatResult(double value) {
  // Rounded to cents by the program's one rounding, on the decimal value.
  const std::optional<Decimal::Parts> parts = Decimal::fromDouble(value);
  if (!parts) return QString();
  QString text = QString::fromStdString(Decimal::rounded(*parts, 2).plain());
  // Without this test "100" would lose its own zeros; "10.50" becomes "10.5" and "3.00" becomes
  // "3".
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  // A tiny negative value may round to "-0.00", which the trimming leaves as "-0".
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

}  // namespace CurrencyCalc
