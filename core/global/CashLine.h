// One position of a receipt, as the cash register rings it up and stores it
// in `cashsaleitems`: `quantity` pieces at the gross unit price
// `grossPrice`, with at most one discount. `discountItemPercent` is a
// percentage of the position's list amount (quantity times unit price);
// `discountItemPrice` is the amount in euros taken off the whole position,
// never a reduced unit price. When both hold a value the percentage counts.
// An empty or NULL column reads as 0.
//
// This is the one reading of the two discount columns: the register, the
// receipt roll, the reports and the day copy all go through here.
#pragma once

namespace CashLine {

struct Position {
  double quantity = 0;
  double grossPrice = 0;
  double discountPrice = 0;    // `discountItemPrice`: euros off the position
  double discountPercent = 0;  // `discountItemPercent`: percent off the position
};

// Quantity times unit price, before any discount.
double listAmount(const Position& p);

// What the position was sold for, as the register computes it, not rounded:
// ((100 - percent) / 100) x (quantity x unit price) with a percentage, else
// quantity x unit price - euros off.
double charged(const Position& p);

// The same to the cent (half away from zero on its decimal digits): the
// amount the register shows and stores in `itemprice`.
double chargedCents(const Position& p);

// The amount taken off, to the cent: list amount minus the charged amount.
double discountAmount(const Position& p);

// The discount as a percentage of the list amount: the stored percentage,
// else the euros off divided by the list amount (0 without a list amount).
double percentOff(const Position& p);

}  // namespace CashLine
