// Copying the cash sales of one day to another date, scaled by a factor:
// the input check of the maintenance fields and the interface of the
// database side (which runs the one day copy, `CashSalesDayCopy`).
#pragma once

#include "global/Decimal.h"

#include <QString>

namespace CashSalesCopy {

// The program's one rounding (to `decimals` places on the decimal value,
// halves away from zero).
using Decimal::roundHalfAway;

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
