// The maintenance controls' day copy on the open main database: the
// program's one day copy (`CashSalesDayCopy`) by the factor, amounts kept
// to cents, all receipts of the day in one transaction.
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

  // Copies every receipt of the source day once (from a snapshot taken
  // before the first insert) with its items to the target date, amounts
  // scaled by the factor. Everything or nothing: a failure rolls back and
  // reports the message.
  CashSalesCopy::Outcome copyDay(const CashSalesCopy::Request& request) override;

 private:
  ConnectionFn connection_;
};
