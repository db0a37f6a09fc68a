// The purchase-order form: the letter with which the model company orders
// one product from a supplier, drawn from the order buffer (the pre-save
// row of the order field table, filled by Printing::loadOrderForPrint).
#pragma once

#include <QString>

class UniversalGraphics;

namespace CashierReport {

// Draws the order form. Remark lines that would reach the signature go on
// to a new page; the signature and the footer stand on the last page.
void PrintOrderForm(UniversalGraphics& g, double scaleX, double scaleY);

// A quantity text ("1.234", "12") read as a German whole number and
// written back the same way; a text that is no number gives "0".
QString WholeNumberText(const QString& text);

}  // namespace CashierReport
