// The arithmetic and numbering rules of the wizard's item rows.
#include "ItemRules.h"

#include "FieldValues.h"

#include <QSet>

namespace ItemRules {

namespace {

Currency cents(double value) { return Currency::fromDouble(Currency::roundToCents(value)); }

double effectiveRate(double ratePercent) { return ratePercent <= -100.0 ? 0.0 : ratePercent; }

}  // namespace

LineAmounts lineAmounts(Currency unitGross, qint64 quantity, double ratePercent, double rebatePercent) {
  LineAmounts a;
  a.gross = (unitGross * static_cast<std::int64_t>(quantity)).roundedToCents();
  a.net = cents(a.gross.toDouble() * 100.0 / (100.0 + effectiveRate(ratePercent)));
  a.rebate = cents(a.net.toDouble() * rebatePercent / 100.0);
  a.netAfterRebate = a.net - a.rebate;
  return a;
}

Currency netSellingPrice(Currency unitGross, double ratePercent) {
  return cents(unitGross.toDouble() / (effectiveRate(ratePercent) / 100.0 + 1.0));
}

int freePosition(int start, const QStringList& positions) {
  QSet<qint64> taken;
  for (const QString& p : positions)
    if (!p.trimmed().isEmpty()) taken.insert(FieldValues::leadingNumber(p));
  int candidate = start;
  while (taken.contains(candidate)) ++candidate;
  return candidate;
}

int renumber(QStringList& positions) {
  int counter = 0;
  for (QString& p : positions) {
    if (FieldValues::leadingNumber(p) > 0) p = QString::number(++counter);
  }
  return counter + 1;
}

double readNumber(const QString& text) { return FieldValues::readDouble(text); }

QString amountText(Currency amount) { return FieldValues::amountText(amount.roundedToCents().toDouble()); }

}  // namespace ItemRules
