// The database side of the cash-sales day copy: copies every receipt of the
// source day (with its item rows) to the target date, amounts scaled by the
// factor, in one transaction on the main database.
#pragma once

#include "CashSalesCopy.h"

#include "db/SQLiteDatabase.h"

#include <functional>
#include <memory>

class CashSalesCopier : public CashSalesCopy::Copier {
 public:
  // The connection to work on; the default is the open main database.
  using ConnectionFn = std::function<std::shared_ptr<SQLiteDatabase>()>;
  explicit CashSalesCopier(ConnectionFn connection = {});

  // Takes a snapshot of the source day's receipts and items first, then
  // inserts one new receipt per source receipt with its date, time stamp
  // and amounts set directly, and its items linked to the new receipt.
  // Everything or nothing: a failure rolls back and reports the message.
  CashSalesCopy::Outcome copyDay(const CashSalesCopy::Request& request) override;

 private:
  ConnectionFn connection_;
};
