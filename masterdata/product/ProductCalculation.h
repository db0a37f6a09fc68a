// The trade price calculations of the product editor, without any widget:
// the purchase calculation (list price down to the landed cost price), the
// sales calculation (landed cost price up to the gross selling price, with
// trade margin, calculation surcharge, factor and markdown), the backward
// calculation (gross selling price down to the landed cost price it allows)
// and the difference calculation (the profit left between a landed cost
// price and a gross selling price).
//
// Amounts are Currency values (four decimals); percentages are doubles
// (3 means 3 %). A percentage step converts its amount to a double, takes
// the share there and converts back with Currency::fromDouble (rounded to
// the fourth decimal, half away from zero); sums and differences are exact.
// A quotient of two amounts is itself rounded to four decimals before it is
// used as a figure. Nothing is rounded to cents: only the display shows two
// decimals.
//
// Every division is guarded: a zero divisor leaves the figure that needs it
// empty (nullopt) or the amount at 0, and the rest of the pass still runs.
#pragma once

#include "global/Currency.h"

#include <QString>

#include <optional>

namespace ProductCalculation {

// ---- purchase ----------------------------------------------------------------

struct PurchaseInput {
  std::optional<Currency> listPrice;  // no value: the calculation does not run
  double rebate = 0.0;                // percent of the list price
  double cashDiscount = 0.0;          // percent of the target purchase price
  Currency purchasingCosts;
};

struct PurchaseResult {
  Currency rebateAmount;        // list price x rebate
  Currency targetPrice;         // "Zieleinkaufspreis"
  Currency cashDiscountAmount;  // target price x cash discount
  Currency cashPrice;           // "Bareinkaufspreis"
  Currency landedCost;          // "Bezugspreis" (stored as netprice)
};

// nullopt when the input has no list price (the shown results then stay).
std::optional<PurchaseResult> purchase(const PurchaseInput& in);

// ---- sales -------------------------------------------------------------------

struct SalesInput {
  Currency landedCost;   // L
  double overhead = 0;   // o, percent
  double profit = 0;     // p, percent
  double vatRate = 0;    // r, percent
  Currency markedPrice;  // M, the stored gross price
  bool wholesale = false;
};

struct SalesResult {
  Currency overheadAmount;  // O = L x o
  Currency costPrice;       // C = L + O
  Currency profitAmount;    // P = C x p
  Currency netPrice;        // N = C + P
  Currency vat;             // V = N x r
  Currency grossPrice;      // G = N + V
  Currency grossProfit;     // net of M less L
  // Figures of the calculated price; all empty unless N > 0. The surcharge
  // and the factor also stay empty while L is 0, the markdown while G is 0.
  std::optional<double> tradeMargin;  // (N - L) / N x 100
  std::optional<double> markdown;     // (G - L) / G x 100 (retail only shown)
  std::optional<double> surcharge;    // retail: (G - L) / L x 100; wholesale: (N - L) / L x 100
  std::optional<double> factor;       // retail: (100 + S) / 100; wholesale: N / L
  // Trade margin of the marked price; empty unless M > 0 (and its net > 0).
  std::optional<double> markedMargin;
  // The gross price handed to the backward calculation: G while M > 0,
  // else empty.
  std::optional<Currency> backwardGross;
};

SalesResult sales(const SalesInput& in);

// ---- backward and difference -------------------------------------------------

struct BackwardInput {
  Currency grossPrice;  // G
  double vatRate = 0;   // r
  double profit = 0;    // p
  double overhead = 0;  // o
};

struct BackwardResult {
  Currency vat;             // G / (100 + r) x r
  Currency netPrice;        // G - VAT
  Currency profitAmount;    // net / (100 + p) x p
  Currency costPrice;       // net - profit
  Currency overheadAmount;  // cost / (100 + o) x o
  Currency landedCost;      // cost - overhead
};

BackwardResult backward(const BackwardInput& in);

struct DifferenceInput {
  Currency landedCost;  // L
  Currency grossPrice;  // B
  double overhead = 0;  // u
  double vatRate = 0;   // s
};

struct DifferenceResult {
  Currency overheadAmount;                // L / 100 x u
  Currency costPrice;                     // L + overhead
  Currency vat;                           // B / (100 + s) x s
  Currency netPrice;                      // B - VAT
  Currency profit;                        // net - cost
  std::optional<double> profitSurcharge;  // profit x 100 / cost (empty for cost 0)
  std::optional<double> tradeMargin;      // (net - L) x 100 / net (empty for net 0)
  std::optional<double> calcSurcharge;    // (B - L) x 100 / L
};

// nullopt when L or B is 0: the difference column is then emptied.
std::optional<DifferenceResult> difference(const DifferenceInput& in);

// ---- helpers -----------------------------------------------------------------

// A percentage share: to currency(amount as double x percent / 100).
Currency share(Currency amount, double percent);
// The share contained in an amount: to currency(amount / (100 + percent) x
// percent); 0 when 100 + percent is 0.
Currency containedShare(Currency amount, double percent);
// The quotient a / b rounded to four decimals; nullopt for b = 0.
std::optional<Currency> quotient(Currency a, Currency b);

// Figure texts in German notation: "33,33 %" ("##0.00" + " %"), the factor
// "1,6050" ("###.0000", so 0.8 gives ",8000"); an empty figure gives "".
QString percentText(const std::optional<double>& value);
QString marginText(const std::optional<double>& value);  // "###0.00" + " %"
QString factorText(const std::optional<double>& value);

}  // namespace ProductCalculation
