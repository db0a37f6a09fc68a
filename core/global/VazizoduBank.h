// Sample bank data for the receipts of card and direct-debit payments:
// random texts shaped like a German IBAN and a BIC. Printed only, never
// stored; no check digits.
#pragma once

#include <QString>

namespace Vazizodu {

// "DE", two digits (10-99), a blank, eight digits, a blank, ten digits
// (zero-padded): 24 characters, e.g. "DE47 12345678 0012345678".
QString CreateIBAN();

// Four capital letters, "DE", five capital letters: 11 characters.
QString CreateBIC();

}  // namespace Vazizodu
