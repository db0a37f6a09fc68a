// Percentages the calculations can carry.
#include "global/PercentLimit.h"

#include <cmath>

namespace PercentLimit {

namespace {

QString negative() {
  return QStringLiteral(
      "Der Prozentsatz ist zu groß.\n\nEr würde den Preis negativ machen. Bitte geben Sie einen kleineren "
      "Prozentsatz ein.");
}

QString beyondLimit() {
  return QStringLiteral(
      "Der Prozentsatz ist zu groß.\n\nDer Preis würde über 999.999.999,99 € steigen, mehr kann das Programm "
      "nicht berechnen. Bitte geben Sie einen kleineren Prozentsatz ein.");
}

}  // namespace

QString reductionRefusal(double percent, std::optional<Currency> price) {
  if (!std::isfinite(percent) || percent > 100.0) return negative();
  if (price) {
    const double reduced = price->toDouble() * (100.0 - percent) / 100.0;
    if (reduced < 0.0 && price->toDouble() > 0.0) return negative();
    if (!Currency::inputRefusal(reduced).isEmpty()) return beyondLimit();
  }
  if (!Currency::inputRefusal(0.01 * (100.0 - percent) / 100.0).isEmpty()) return beyondLimit();
  return QString();
}

QString surchargeRefusal(double percent) {
  if (!std::isfinite(percent)) return beyondLimit();
  if (percent < -100.0) return negative();
  if (!Currency::inputRefusal(0.01 * (100.0 + percent) / 100.0).isEmpty()) return beyondLimit();
  return QString();
}

}  // namespace PercentLimit
