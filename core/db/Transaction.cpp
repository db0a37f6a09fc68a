// RAII transaction over SQLiteDatabase.
#include "db/Transaction.h"

#include <sqlite3.h>

Transaction::Transaction(SQLiteDatabase& db) : db_(db) {
  if (!db_.BeginTransaction()) throw DatabaseException(db_.ErrorCode(), db_.ErrorMessage());
  open_ = true;
}

Transaction::~Transaction() { rollback(); }

void Transaction::commit(FailedStatements failed) {
  if (!open_) throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Die Transaktion ist bereits beendet."));
  if (failed == FailedStatements::RollBack && db_.TransactionFailed()) {
    const DatabaseException e(db_.TransactionErrorCode(), db_.TransactionErrorMessage());
    rollback();
    throw e;
  }
  if (!db_.InTransaction()) {
    // SQLite already ended it because of an error (full disk, I/O error).
    open_ = false;
    throw DatabaseException(db_.TransactionFailed() ? db_.TransactionErrorCode() : SQLITE_ABORT,
                            db_.TransactionFailed() ? db_.TransactionErrorMessage()
                                                    : QStringLiteral("Die Transaktion wurde abgebrochen."));
  }
  if (!db_.CommitTransaction()) {
    const DatabaseException e(db_.ErrorCode(), db_.ErrorMessage());
    rollback();
    throw e;
  }
  open_ = false;
}

void Transaction::rollback() noexcept {
  if (!open_) return;
  open_ = false;
  try {
    if (db_.InTransaction()) db_.RollbackTransaction();
  } catch (...) {
  }
}
