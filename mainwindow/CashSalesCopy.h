// Copying the cash sales of one day to another date, scaled by a factor:
// the input check of the maintenance fields, the column rules of the copied
// receipt and item rows, and the interface of the database side.
#pragma once

#include "global/Decimal.h"

#include <QString>

#include <vector>

namespace CashSalesCopy {

// How a copied column gets its value from the source row.
enum class Rule {
  Copy,    // the same value
  Scale2,  // round(value * factor, 2)
  Scale0,  // round(value * factor, 0)
};

struct ColumnRule {
  const char* column;
  Rule rule;
};

// The columns of a copied `cashsales` row. Every tax amount scales like
// every other amount. `datest`, `datetime` and the receipt link are not in
// this list: the copy sets them directly on the new rows.
const std::vector<ColumnRule>& receiptColumns();

// The columns of a copied `cashsaleitems` row (`discountItemPercent` and
// `discountItemPrice` keep their defaults; `datest` and `cashsaleID` are set
// directly).
const std::vector<ColumnRule>& itemColumns();

// The program's one rounding (to `decimals` places on the decimal value,
// halves away from zero).
using Decimal::roundHalfAway;

// Applies a rule to one source value.
double apply(Rule rule, double value, double factor);

// A checked request of the maintenance fields.
struct Request {
  QString sourceDate;  // "yyyy-MM-dd", as the register writes `datest`
  QString targetDate;  // same form
  double factor = 1.0;
};

struct ParseResult {
  bool ok = false;
  Request request;
  QString message;  // German message for the user when !ok
};

// Checks the three fields: both dates valid in the form year-month-day, the
// factor a finite number above 0 written with a point (a comma is accepted
// too). Surrounding blanks are ignored.
ParseResult parse(const QString& sourceDate, const QString& factor, const QString& targetDate);

struct Outcome {
  bool ok = false;
  int receiptsCopied = 0;
  QString error;  // the database's message when !ok
};

// The database side. An implementation copies, in one transaction, each
// receipt of the source day exactly once (from a snapshot of the source
// day's rows taken before the first insert), inserting the new receipt and
// item rows with their date, time stamp and receipt link set directly; on
// any failure it rolls everything back and reports the message.
class Copier {
 public:
  virtual ~Copier() = default;
  virtual Outcome copyDay(const Request& request) = 0;
};

}  // namespace CashSalesCopy
