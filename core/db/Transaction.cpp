// RAII transaction over SQLiteDatabase.
#include "db/Transaction.h"

#include <sqlite3.h>

// Two scope guards over one connection: work that commit() or release() did not keep is undone by
// the destructor. By default both judge success by the connection's sticky failure flag as well as
// by their own final statement, so an earlier failed statement still undoes everything. open_
// makes a second rollback do nothing.
Transaction::Transaction(SQLiteDatabase& db) : db_(db) {
  if (!db_.BeginTransaction()) throw DatabaseException(db_.ErrorCode(), db_.ErrorMessage());
  open_ = true;
}

Transaction::~Transaction() { rollback(); }

void Transaction::commit(FailedStatements failed) {
  if (!open_) throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Die Transaktion ist bereits beendet."));
  if (failed == FailedStatements::RollBack && db_.TransactionFailed()) {
    // Copied before rollback(), because ending the transaction clears the sticky flag with its
    // code and message.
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
  // With Accept, a transaction that SQLite aborted also gets here: it still counts as open, and
  // its COMMIT fails.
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

namespace {
int gSavepoints = 0;  // names savepoints uniquely on every connection
}

Savepoint::Savepoint(SQLiteDatabase& db)
    : db_(db), name_(QStringLiteral("vx_work_") + QString::number(++gSavepoints)) {
  // Must be read before SAVEPOINT runs: outside a transaction that statement begins one itself.
  outermost_ = !db_.InTransaction();
  if (!db_.ExecuteSQL(QStringLiteral("SAVEPOINT ") + name_))
    throw DatabaseException(db_.ErrorCode(), db_.ErrorMessage());
  before_ = db_.transactionFailure();
  open_ = true;
}

Savepoint::~Savepoint() { rollback(); }

void Savepoint::release(Transaction::FailedStatements failed) {
  if (!open_)
    throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Der Sicherungspunkt ist bereits beendet."));
  const SQLiteDatabase::TransactionFailure now = db_.transactionFailure();
  // A failure already on record when the savepoint was set belongs to the enclosing work and does
  // not count as one from inside.
  const bool failedInside = now.failed && !before_.failed;
  if (db_.TransactionAborted() || (failedInside && failed == Transaction::FailedStatements::RollBack)) {
    const DatabaseException e(
        now.failed ? now.code : SQLITE_ABORT,
        now.failed ? now.message : QStringLiteral("Die Transaktion wurde abgebrochen."));
    rollback();
    throw e;
  }
  if (!db_.ExecuteSQL(QStringLiteral("RELEASE ") + name_)) {
    const DatabaseException e(db_.ErrorCode(), db_.ErrorMessage());
    rollback();
    throw e;
  }
  open_ = false;
  // The outermost RELEASE has committed and ended the transaction, so there is no enclosing record
  // to put back.
  if (!outermost_) db_.restoreTransactionFailure(before_);  // failures accepted
}

void Savepoint::rollback() noexcept {
  if (!open_) return;
  open_ = false;
  try {
    if (db_.TransactionAborted()) {
      // SQLite has undone everything already; the outermost owner ends it.
      if (outermost_) db_.RollbackTransaction();
      // before_ is not restored here, so the enclosing transaction still sees the failure that
      // aborted it.
      return;
    }
    // ROLLBACK TO undoes the work but leaves the savepoint set; the RELEASE after it removes it
    // and, for the outermost, ends the transaction.
    db_.ExecuteSQL(QStringLiteral("ROLLBACK TO ") + name_);
    db_.ExecuteSQL(QStringLiteral("RELEASE ") + name_);
    db_.restoreTransactionFailure(before_);
  } catch (...) {
  }
}
