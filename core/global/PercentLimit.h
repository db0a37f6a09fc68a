// What a percentage typed into a calculation may be: one that would carry a
// price beyond the amounts the program can hold (Currency::inputRefusal) is
// refused with the German reason. A price that becomes negative is a result
// like any other.
#pragma once

#include "global/Currency.h"

#include <QString>

#include <optional>

namespace PercentLimit {

// A reduction (a rebate, a cash discount) of `percent` on `price`: refused
// where the reduced price (or, with no price, that of one cent) leaves the
// amount limit. Empty when it may stand.
QString reductionRefusal(double percent, std::optional<Currency> price = std::nullopt);

// A surcharge (a profit margin) of `percent` on prices not known yet:
// refused where even a price of one cent would leave the amount limit.
// Empty when it may stand.
QString surchargeRefusal(double percent);

}  // namespace PercentLimit
