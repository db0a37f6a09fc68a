// What a percentage typed into a calculation may be: one that would make a
// price negative, or carry it beyond the amounts the program can hold
// (Currency::inputRefusal), is refused with the German reason.
#pragma once

#include "global/Currency.h"

#include <QString>

#include <optional>

namespace PercentLimit {

// A reduction (a rebate, a cash discount) of `percent` on `price`: refused
// above 100 % (any price would become negative), and where the reduced price
// leaves the amount limit. Empty when it may stand.
QString reductionRefusal(double percent, std::optional<Currency> price = std::nullopt);

// A surcharge (a profit margin) of `percent` on prices not known yet:
// refused below -100 % (the price would become negative) and where even a
// price of one cent would leave the amount limit. Empty when it may stand.
QString surchargeRefusal(double percent);

}  // namespace PercentLimit
