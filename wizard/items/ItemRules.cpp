// The arithmetic and numbering rules of the wizard's item rows.
#include "ItemRules.h"

#include "FieldValues.h"

#include <QSet>

namespace ItemRules {

namespace {

Currency cents(double value) { return Currency::fromDouble(Currency::roundToCents(value)); }

// A rate of -100 would make the divisors below zero and a lower one negative, so both count as 0.
double effectiveRate(double ratePercent) { return ratePercent <= -100.0 ? 0.0 : ratePercent; }

}  // namespace

// Two units at 11.90 with 19 % tax and 10 % rebate give gross 23.80, net 20.00, rebate 2.00 and
// 18.00 after rebate.
LineAmounts lineAmounts(Currency unitGross, qint64 quantity, double ratePercent, double rebatePercent) {
  LineAmounts a;
  a.gross = (unitGross * static_cast<std::int64_t>(quantity)).roundedToCents();
  // Net and rebate stay doubles; the item net is rounded once, to cents.
  const double net = a.gross.toDouble() / (100.0 + effectiveRate(ratePercent)) * 100.0;
  const double rebate = rebatePercent * 0.01 * net;
  a.net = Currency::fromDouble(net);
  a.rebate = Currency::fromDouble(rebate);
  a.netAfterRebate = cents(net - rebate);
  return a;
}

Currency netSellingPrice(Currency unitGross, double ratePercent) {
  return cents(unitGross.toDouble() / (effectiveRate(ratePercent) / 100.0 + 1.0));
}

// Start 1 with "1", "2", "4" gives 3. Blank positions take no number.
int freePosition(int start, const QStringList& positions) {
  QSet<qint64> taken;
  for (const QString& p : positions)
    if (!p.trimmed().isEmpty()) taken.insert(FieldValues::leadingNumber(p));
  int candidate = start;
  while (taken.contains(candidate)) ++candidate;
  return candidate;
}

// Only rows with a positive number are counted; others keep their text. "5", "0", "9" become "1",
// "0", "2", and the result 3 is the next free position.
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
