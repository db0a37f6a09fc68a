// The purchase, sales, backward and difference calculations of the product
// editor, on the money type; see ProductCalculation.h for the rules.
#include "ProductCalculation.h"

#include "global/NumberFormat.h"

#include <cmath>

namespace ProductCalculation {

// Computes trade prices as free functions that share no state: each takes its inputs and returns a
// new result. purchase and sales go step by step, applying each percentage to the amount the step
// before left. backward undoes the steps of sales in reverse order, and difference works from both
// ends to find the profit between them. share serves the forward steps, containedShare takes a
// percentage back out of an amount that includes it.
Currency share(Currency amount, double percent) {
  return Currency::fromDouble(amount.toDouble() * percent / 100.0);
}

// For 119 at 19 percent this gives 119 / 119 x 19 = 19, where share would give 22.61.
Currency containedShare(Currency amount, double percent) {
  const double divisor = 100.0 + percent;
  if (divisor == 0.0) return Currency();
  return Currency::fromDouble(amount.toDouble() / divisor * percent);
}

std::optional<Currency> quotient(Currency a, Currency b) {
  if (b.raw() == 0) return std::nullopt;
  // Both raw values have the same scale, so it cancels out. The result is rounded on return: 1 / 3
  // becomes 0.3333.
  const long double q = static_cast<long double>(a.raw()) / static_cast<long double>(b.raw());
  return Currency::fromDouble(static_cast<double>(q));
}

namespace {

// A quotient of amounts taken as a double, or nothing for a zero divisor.
std::optional<double> ratio(Currency a, Currency b) {
  const auto q = quotient(a, b);
  if (!q) return std::nullopt;
  return q->toDouble();
}

QString figure(const std::optional<double>& value, const char* pattern, const char* suffix) {
  // An infinite or NaN figure is shown as empty text, like a missing one.
  if (!value || !std::isfinite(*value)) return QString();
  return NumberFormat::format(*value, QString::fromLatin1(pattern)) + QString::fromLatin1(suffix);
}

}  // namespace

std::optional<PurchaseResult> purchase(const PurchaseInput& in) {
  if (!in.listPrice) return std::nullopt;
  PurchaseResult r;
  const Currency list = *in.listPrice;
  // List price 100, rebate 10 and cash discount 2 give 90, then 1.80 off 90, so 88.20; costs of 5
  // make it 93.20.
  r.rebateAmount = share(list, in.rebate);
  r.targetPrice = list - r.rebateAmount;
  r.cashDiscountAmount = share(r.targetPrice, in.cashDiscount);
  r.cashPrice = r.targetPrice - r.cashDiscountAmount;
  r.landedCost = in.purchasingCosts + r.cashPrice;
  return r;
}

SalesResult sales(const SalesInput& in) {
  SalesResult r;
  const Currency L = in.landedCost;
  // Landed cost 100 with overhead 20, profit 10 and VAT 19 gives 120, 132 and 157.08.
  r.overheadAmount = share(L, in.overhead);
  r.costPrice = L + r.overheadAmount;
  r.profitAmount = share(r.costPrice, in.profit);
  r.netPrice = r.costPrice + r.profitAmount;
  r.vat = share(r.netPrice, in.vatRate);
  r.grossPrice = r.netPrice + r.vat;
  const Currency N = r.netPrice;
  const Currency G = r.grossPrice;

  // Gross profit: the marked price's net amount less the landed cost price.
  const double vatDivisor = 100.0 + in.vatRate;
  const double markedNet =
      vatDivisor == 0.0 ? 0.0 : (in.markedPrice * std::int64_t{100}).toDouble() / vatDivisor;
  r.grossProfit = Currency::fromDouble(markedNet - L.toDouble());

  // Calculation surcharge and factor; a zero landed cost price leaves both
  // empty instead of dividing by it.
  std::optional<double> surcharge;
  std::optional<double> factor;
  if (in.wholesale) {
    surcharge = ratio((N - L) * std::int64_t{100}, L);
    factor = ratio(N, L);
  } else {
    // Multiplying by 100 before the division keeps four decimals in the percentage. In the example
    // 57.08 percent leads to the factor 1.5708.
    surcharge = ratio((G - L) * std::int64_t{100}, L);
    if (surcharge) factor = (100.0 + *surcharge) / 100.0;
  }

  if (N.toDouble() > 0.0) {
    // Here the quotient is rounded before it is multiplied: 32 / 132 becomes 0.2424, so the margin
    // is 24.24.
    if (const auto m = ratio(N - L, N)) r.tradeMargin = *m * 100.0;
    if (const auto d = quotient(G - L, G)) r.markdown = (*d * std::int64_t{100}).toDouble();
    r.surcharge = surcharge;
    r.factor = factor;
  }

  if (in.markedPrice > Currency()) {
    const double n = vatDivisor == 0.0 ? 0.0 : in.markedPrice.toDouble() / vatDivisor * 100.0;
    if (n != 0.0) r.markedMargin = (n - L.toDouble()) / n * 100.0;
    r.backwardGross = G;
  }
  return r;
}

BackwardResult backward(const BackwardInput& in) {
  BackwardResult r;
  // The order matters, as each percentage is contained in what the step before left: 157.08 less
  // 25.08 is 132, less 12 is 120, less 20 is 100.
  r.vat = containedShare(in.grossPrice, in.vatRate);
  r.netPrice = in.grossPrice - r.vat;
  r.profitAmount = containedShare(r.netPrice, in.profit);
  r.costPrice = r.netPrice - r.profitAmount;
  r.overheadAmount = containedShare(r.costPrice, in.overhead);
  r.landedCost = r.costPrice - r.overheadAmount;
  return r;
}

std::optional<DifferenceResult> difference(const DifferenceInput& in) {
  const Currency L = in.landedCost;
  const Currency B = in.grossPrice;
  // This makes L a valid divisor below; the cost and net prices can still be 0, which ratio turns
  // into an empty figure.
  if (L.raw() == 0 || B.raw() == 0) return std::nullopt;
  DifferenceResult r;
  // L x 100 / 10000 kept at four decimals, then the percentage.
  const Currency hundredth = L / 100.0;
  r.overheadAmount = Currency::fromDouble(hundredth.toDouble() * in.overhead);
  r.costPrice = L + r.overheadAmount;
  r.vat = containedShare(B, in.vatRate);
  r.netPrice = B - r.vat;
  r.profit = r.netPrice - r.costPrice;
  r.profitSurcharge = ratio(r.profit * std::int64_t{100}, r.costPrice);
  // Multiplied before dividing, unlike in sales: net 132 and L 100 give 24.2424 here.
  r.tradeMargin = ratio((r.netPrice - L) * std::int64_t{100}, r.netPrice);
  r.calcSurcharge = ratio((B - L) * std::int64_t{100}, L);
  return r;
}

QString percentText(const std::optional<double>& value) { return figure(value, "##0.00", " %"); }
QString marginText(const std::optional<double>& value) { return figure(value, "###0.00", " %"); }
QString factorText(const std::optional<double>& value) { return figure(value, "###.0000", ""); }

}  // namespace ProductCalculation
