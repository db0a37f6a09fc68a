// The totals of the wizard's closing page.
#include "NoteTotals.h"

#include "Note.h"
#include "items/ItemRules.h"

#include <algorithm>
#include <cmath>

namespace NoteTotals {

namespace {

// Works out the closing page's amounts in two stages. sumItems reads the item rows once and groups
// their nets by tax rate; compute then applies rebate, tax, shipping and cash discount and can be
// repeated with new inputs without reading the rows again.
constexpr int kRebateField = 8;
constexpr int kPositionField = 1;
constexpr int kGrossField = 11;
constexpr int kRateField = 12;

Currency cents(double value) { return Currency::fromDouble(Currency::roundToCents(value)); }

// Rates come from text and from the database, so they are compared with a tolerance: 19 and
// 19.00004 match, 19 and 19.0001 do not.
bool sameRate(double a, double b) { return std::abs(a - b) < 0.00005; }

}  // namespace

ItemSums sumItems(const Note& note, const std::vector<double>& rates) {
  ItemSums s;
  s.classCount = static_cast<int>(std::min<size_t>(rates.size(), kClasses));
  for (int k = 0; k < s.classCount; ++k) s.rate[k] = rates[static_cast<size_t>(k)];

  for (int i = 0; i < note.Itemcount(); ++i) {
    const QString grossText = note.Item(i, kGrossField).trimmed();
    const QString rateText = note.Item(i, kRateField).trimmed();
    const Currency gross = Currency::fromDouble(ItemRules::readNumber(grossText)).roundedToCents();
    // Both conditions are needed: a free item with a rate still goes through the class search.
    if (rateText.isEmpty() && gross.raw() == 0) continue;  // a text line
    const double rate = ItemRules::readNumber(rateText);
    // The line net from the gross line amount the item page stored.
    const ItemRules::LineAmounts a =
        ItemRules::lineAmounts(gross, 1, rate, ItemRules::readNumber(note.Item(i, kRebateField)));
    int found = -1;
    for (int k = 0; k < s.classCount && found < 0; ++k)
      if (sameRate(s.rate[k], rate)) found = k;
    if (found < 0) {
      const QString pos = note.Item(i, kPositionField).trimmed();
      s.refused << QStringLiteral("Position %1 (Zeile %2): Steuersatz %3 %")
                       .arg(pos.isEmpty() ? QStringLiteral("-") : pos)
                       .arg(i + 1)
                       .arg(ItemRules::amountText(Currency::fromDouble(rate)));
      continue;
    }
    s.classNet[found] += a.netAfterRebate;
    s.net += a.netAfterRebate;
  }
  return s;
}

// With 100.00 net at 19 %, 10 % rebate, 5.00 shipping and 2 % cash discount: rebate 10.00, post
// 90.00, tax 17.10, total 112.10, cash discount 2.24. The cash discount is not taken off the
// total.
Totals compute(const ItemSums& sums, double rebatePercent, Currency shipping, double cashDiscountPercent) {
  Totals t;
  t.pre = sums.net;
  t.rebateAmount = cents(t.pre.toDouble() * rebatePercent / 100.0);
  t.post = t.pre - t.rebateAmount;
  const double factor = 1.0 - rebatePercent / 100.0;
  Currency taxes;
  for (int k = 0; k < kClasses; ++k) {
    t.rate[k] = sums.rate[k];
    t.taxNet[k] = cents(sums.classNet[k].toDouble() * factor);
    t.tax[k] = cents(t.taxNet[k].toDouble() * sums.rate[k] / 100.0);
    taxes += t.tax[k];
  }
  t.shipping = shipping.roundedToCents();
  t.total = t.post + taxes + t.shipping;
  t.cashDiscountAmount = cents(t.total.toDouble() * cashDiscountPercent / 100.0);
  return t;
}

}  // namespace NoteTotals
