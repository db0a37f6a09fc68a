/*
 * Works out what a receipt position costs, starting from listAmount(), with a percentage taking
 * precedence over euros off.
 */
#include "CashLine.h"

#include "Currency.h"

namespace CashLine {

double listAmount(const Position& p) { return p.quantity * p.grossPrice; }

double charged(const Position& p) {
  if (p.discountPercent != 0) return ((100 - p.discountPercent) / 100) * listAmount(p);
  if (p.discountPrice != 0) return listAmount(p) - p.discountPrice;
  return listAmount(p);
}

double chargedCents(const Position& p) { return Currency::roundToCents(charged(p)); }

double discountAmount(const Position& p) {
  // Subtracting rounded amounts keeps the parts adding up: 0.05 at 50 percent charges 0.03 and
  // takes off 0.02, not 0.03.
  return Currency::roundToCents(Currency::roundToCents(listAmount(p)) - chargedCents(p));
}

double percentOff(const Position& p) {
  if (p.discountPercent != 0) return p.discountPercent;
  const double list = listAmount(p);
  if (p.discountPrice == 0 || list == 0) return 0;
  return p.discountPrice / list * 100;
}

}  // namespace CashLine
