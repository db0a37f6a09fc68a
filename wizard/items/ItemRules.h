// The arithmetic and numbering rules of the wizard's item rows, without any
// window: the amounts of one item line, the derived net selling price, the
// free position number for a new line and the renumbering of the rows.
//
// The item net is rounded to cents once, from the unrounded net and rebate,
// so the parts a page shows are the parts that every later sum adds up.
#pragma once

#include "global/Currency.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace ItemRules {

// The amounts of one item line.
struct LineAmounts {
  Currency gross;   // quantity x unit gross price
  Currency net;     // gross without tax, before the item rebate
  Currency rebate;  // the item rebate on the net
  Currency netAfterRebate;
};

// unit gross price (tax included), quantity, tax rate and item rebate in
// percent. gross = unitGross x quantity (in cents); net = gross / (100 +
// rate) x 100 and rebate = rebatePercent x 0.01 x net, computed as doubles
// and kept to four decimals; netAfterRebate = net - rebate of those
// doubles, rounded to cents once. A rate of -100 or below counts as 0.
LineAmounts lineAmounts(Currency unitGross, qint64 quantity, double ratePercent, double rebatePercent);

// The net selling price of one unit: unitGross / (1 + rate / 100), in cents.
Currency netSellingPrice(Currency unitGross, double ratePercent);

// The smallest number not below `start` that no entry of `positions`
// carries (texts read as plain numbers; empty texts carry none).
int freePosition(int start, const QStringList& positions);

// Renumbers the position texts in place: every entry above 0 gets the next
// number 1, 2, 3 ... in order; empty, zero and negative entries stay. The
// next position number (the count + 1) is returned.
int renumber(QStringList& positions);

// A German decimal text ("1.234,50", "19", "19,00"); 0 for no number.
double readNumber(const QString& text);
// The amount text of the lists: "1.234,50".
QString amountText(Currency amount);

}  // namespace ItemRules
