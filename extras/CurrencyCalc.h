// The arithmetic of the currency converter, without any window: the amount
// masks, reading a typed amount, looking up a currency's factor and writing
// the result.
#pragma once

#include "global/Currency.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace CurrencyCalc {

// The input masks of the amount field, in order: fifteen digits, then one
// to eleven digits followed by a comma and four decimal places.
QStringList amountMasks();

// Reads a typed amount: digits with an optional decimal comma and up to
// four decimals. An empty text reads as 0, "12," as 12. nullopt when the
// text is no such amount or does not fit the fixed-point range.
std::optional<Currency> readAmount(const QString& text);

// The typed amount as a double: readAmount's value, or for a whole number
// beyond the fixed-point range (the masks admit fifteen digits) that
// number itself. nullopt for a text that is no amount.
std::optional<double> readAmountValue(const QString& text);

// The factor of the `currencies` row with that row id: 0 when the id is
// empty, no main database is open, the row is missing or its factor NULL.
double factorOf(const QString& rowId);

// amount × source ÷ target, or nullopt when the target factor is 0 or no
// number (the result field then keeps its text).
std::optional<double> convert(Currency amount, double sourceFactor, double targetFactor);
std::optional<double> convert(double amount, double sourceFactor, double targetFactor);

// The result as the user sees it: at most two decimals with a decimal
// point, trailing zeros dropped, no grouping ("10.5", "1.75", "0").
QString formatResult(double value);

}  // namespace CurrencyCalc
