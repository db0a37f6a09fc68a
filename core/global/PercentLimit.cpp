// Percentages the calculations can carry.
#include "global/PercentLimit.h"

#include <cmath>

namespace PercentLimit {

namespace {

QString beyondLimit() {
  return QStringLiteral(
      "Der Prozentsatz ist zu groß.\n\nDer Preis läge über 999.999.999,99 € oder unter -999.999.999,99 €, so "
      "weit kann das Programm nicht rechnen. Bitte geben Sie einen kleineren Prozentsatz ein.");
}

}  // namespace

QString reductionRefusal(double percent, std::optional<Currency> price) {
  // Above 100 % the price becomes negative, as calculated: only the amount
  // limit stops a percentage.
  if (!std::isfinite(percent)) return beyondLimit();
  if (price) {
    const double reduced = price->toDouble() * (100.0 - percent) / 100.0;
    if (!Currency::inputRefusal(reduced).isEmpty()) return beyondLimit();
  }
  if (!Currency::inputRefusal(0.01 * (100.0 - percent) / 100.0).isEmpty()) return beyondLimit();
  return QString();
}

QString surchargeRefusal(double percent) {
  if (!std::isfinite(percent)) return beyondLimit();
  if (!Currency::inputRefusal(0.01 * (100.0 + percent) / 100.0).isEmpty()) return beyondLimit();
  return QString();
}

}  // namespace PercentLimit
