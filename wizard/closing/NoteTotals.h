// The totals of the wizard's closing page, without any window: the net
// amount of the item rows by tax class (up to four classes, the first four
// rows of the tax-rate table in ascending order), the document rebate, the
// tax of each class, shipping costs, the invoice total and the cash
// discount.
//
// Rules:
//  - an item's net is its line net after its own item rebate (the amounts
//    the item page shows), derived from its gross amount, tax rate and
//    rebate percent;
//  - an item counts in the first class whose rate equals its own, and in no
//    other; an item whose rate is none of the classes' rates is refused
//    (listed in `refused`), never taxed at zero;
//  - every part is rounded to cents, and the total is the sum of the parts
//    shown: net after rebate + the class taxes + shipping.
#pragma once

#include "global/Currency.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class Note;

namespace NoteTotals {

inline constexpr int kClasses = 4;

struct ItemSums {
  Currency net;                         // all items
  int classCount = 0;                   // classes that exist (tax rows, at most 4)
  std::array<double, kClasses> rate{};  // 0 for a class without a tax row
  std::array<Currency, kClasses> classNet{};
  QStringList refused;  // one German line per refused item
};

// Sums items 0..Itemcount()-1 of `note` into the classes of `rates` (the
// tax rows' rates in ascending order; only the first four make classes).
// Text lines (no gross amount and no rate) count nowhere.
ItemSums sumItems(const Note& note, const std::vector<double>& rates);

struct Totals {
  Currency pre;           // net amount of all items
  Currency rebateAmount;  // document rebate
  Currency post;          // pre - rebateAmount
  std::array<double, kClasses> rate{};
  std::array<Currency, kClasses> taxNet{};  // class net after the document rebate
  std::array<Currency, kClasses> tax{};
  Currency shipping;
  Currency total;  // post + taxes + shipping
  Currency cashDiscountAmount;
};

// The totals from the item sums and the three inputs of the page.
Totals compute(const ItemSums& sums, double rebatePercent, Currency shipping, double cashDiscountPercent);

}  // namespace NoteTotals
