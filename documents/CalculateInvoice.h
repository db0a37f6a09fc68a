// The totals of a business document, computed from its stored item rows and
// the three inputs of the calculation tab (rebate percentage, shipping
// costs, cash-discount percentage): the net before and after the document
// rebate, the value-added tax of the four tax classes with their rates and
// bases, the invoice total, the cash-discount amount and the total after
// cash discount. Plain rules without widgets; the editor's calculation tab
// shows the result.
//
// Arithmetic: amounts are Currency (four decimals). A rebated line amount is
// a - a * r / 100 computed in doubles and converted back to Currency. Cent
// rounding is Currency::roundedToCents() (half away from zero). The net after
// rebate subtracts the cent-rounded rebate amount from the net before
// rebate, and the total adds the cent-rounded class taxes, so the total is in
// whole cents whenever the shipping costs are.
//
// Rows whose tax class is outside 1..4 but carry an amount are not dropped:
// their rebated net counts in the nets and their tax in the total, and the
// result names them (unclassified*) so that the tab can warn about them.
// Rows without any amount (text lines) count nowhere.
#pragma once

#include "db/SQLiteDatabase.h"
#include "global/Currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

// One stored item row as the calculation reads it.
struct InvoiceItem {
  qint64 taxClass = 0;  // noteitems.taxid; the classes are 1 to 4
  Currency net;         // noteitems.itemnetprice: the line's net amount
  Currency gross;       // noteitems.itemgrossprice: the line's gross amount
  double rate = 0.0;    // noteitems.producttaxamount: the line's rate in percent
  QString name;         // noteitems.productname1 (for the warning only)
};

// The three inputs of the tab; empty fields count as 0.
struct InvoiceInputs {
  double rebate = 0.0;        // percent
  Currency shippingCosts;     // amount
  double cashDiscount = 0.0;  // percent
};

// One tax class of the result. A class is empty when its rate is 0 (no row
// of the class, or its last row has rate 0).
struct TaxClassTotal {
  bool empty = true;
  Currency rate;  // rate of the class's last row, percent
  Currency base;  // cent-rounded sum of the class's rebated nets
  Currency tax;   // sum of the class's line taxes, not rounded
};

struct InvoiceTotals {
  Currency netPreRebate;                 // N0: sum of the line nets
  Currency rebateAmount;                 // B = N0 - N1, not rounded
  Currency netPostRebate;                // C(N0 - C(B))
  std::array<TaxClassTotal, 4> classes;  // classes 1..4 at 0..3
  Currency total;               // C(N0 - C(B)) + the cent-rounded class taxes (+ unclassified) + shipping
  Currency cashDiscountAmount;  // total * d / 100, not rounded
  Currency totalDiscounted;     // total - cash discount amount

  // Rows with an amount whose tax class is not 1..4.
  int unclassifiedCount = 0;
  Currency unclassifiedNet;  // their rebated nets (part of the nets above)
  Currency unclassifiedTax;  // their taxes, not rounded (cent-rounded in the total)
  QStringList unclassifiedNames;
  // German warning about the unclassified rows; empty when there are none.
  QString unclassifiedWarning() const;
};

class CalculateInvoice {
 public:
  // The totals of `items` (in the order given: a class shows the rate of its
  // last row) with `inputs`. Never fails.
  static InvoiceTotals compute(const std::vector<InvoiceItem>& items, const InvoiceInputs& inputs);

  // The stored item rows of document `noteId` (the value is bound as it
  // is, so the placeholder -1 of an unsaved document works too). Throws
  // DatabaseException when the query fails.
  static std::vector<InvoiceItem> loadItems(SQLiteDatabase& db, const QVariant& noteId);

  // The rate of tax row 2 ("USt vermindert"), shown by an empty class 2;
  // nullopt when the table has no such row. Throws DatabaseException when
  // the query fails.
  static std::optional<Currency> defaultRateOfClass2(SQLiteDatabase& db);

  // A percentage or amount as the tab's fields hold it: a number, a German
  // text ("3,5", "1.234,50", "5,00 %") or empty (0). Unreadable text gives 0.
  static double percentOf(const QVariant& value);
  static Currency amountOf(const QVariant& value);
};
