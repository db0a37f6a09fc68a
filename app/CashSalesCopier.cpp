// Copying one day's cash sales in one transaction.
#include "CashSalesCopier.h"

#include "CashSalesDayCopy.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/Transaction.h"

CashSalesCopier::CashSalesCopier(ConnectionFn connection) : connection_(std::move(connection)) {}

CashSalesCopy::Outcome CashSalesCopier::copyDay(const CashSalesCopy::Request& request) {
  CashSalesCopy::Outcome outcome;
  // Only an empty connection_ falls back to the main database. A function that is set but returns
  // null ends in the error below.
  const std::shared_ptr<SQLiteDatabase> db = connection_ ? connection_() : Datenbank::db();
  if (!db || !db->Connect()) {
    outcome.error = QStringLiteral("Es ist keine Lernsituation ge\u00F6ffnet.");
    return outcome;
  }
  try {
    // Declared inside the try block, so when something throws, the transaction is already
    // destroyed and rolled back before the handler stores the message.
    Transaction transaction(*db);
    CashSalesDayCopy day(*db, request.sourceDate, request.targetDate, request.factor,
                         CashSalesDayCopy::kMaintenance);
    bool ok = day.prepare(outcome.error);
    while (ok && !day.finished()) ok = day.copyNext(false, false, outcome.error);
    if (!ok) return outcome;  // the transaction rolls back
    transaction.commit();
    // Set only after commit() has returned: a commit that throws goes to the handler and is not
    // reported as a success.
    outcome.ok = true;
    outcome.receiptsCopied = day.handled();
  } catch (const DatabaseException& e) {
    outcome.error = e.message();
  }
  return outcome;
}
