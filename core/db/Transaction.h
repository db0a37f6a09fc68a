// An explicit transaction on an SQLiteDatabase as an object: BEGIN in the
// constructor, commit() to keep the work, and ROLLBACK in the destructor
// when commit() was not reached (an exception, an early return).
//
//   Transaction t(*Datenbank::db());
//   db.ExecuteSQLOrThrow(...);   // any number of statements
//   t.commit();                  // throws, after rolling back, on failure
#pragma once

#include "db/SQLiteDatabase.h"

class Transaction {
 public:
  // What commit() does about statements that failed since BEGIN.
  enum class FailedStatements {
    RollBack,  // any failure since BEGIN rolls back (the normal case)
    Accept,    // failures already reported to the user do not stop the commit
  };

  // Begins a transaction; throws DatabaseException when BEGIN fails (for
  // instance because a transaction is already open on the connection).
  explicit Transaction(SQLiteDatabase& db);
  // Rolls back unless committed; never throws.
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Commits. With FailedStatements::RollBack, a statement that failed since
  // BEGIN (the connection's sticky flag) rolls back and throws
  // DatabaseException with that statement's code and message. A failing
  // COMMIT also rolls back and throws. Either way the transaction is over.
  void commit(FailedStatements failed = FailedStatements::RollBack);
  // Rolls back now; no effect after commit() or an earlier rollback().
  void rollback() noexcept;

 private:
  SQLiteDatabase& db_;
  bool open_ = false;
};

// A piece of work that can be undone on its own: an SQLite SAVEPOINT,
// nested inside the transaction open on the connection or, outside one,
// beginning a transaction of its own. release() keeps the work (and, for
// the outermost, commits it); rollback() and the destructor undo it.
// Statements that failed inside it and were undone with it (or accepted by
// release) no longer count against the enclosing transaction.
//
//   Transaction whole(db);          // step and version: one unit
//   { Savepoint step(db); ...; step.release(); }   // may be undone alone
//   whole.commit();
class Savepoint {
 public:
  // Throws DatabaseException when the savepoint cannot be set (no
  // connection, a transaction SQLite aborted).
  explicit Savepoint(SQLiteDatabase& db);
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;

  // Keeps the work. With FailedStatements::RollBack a statement that failed
  // since the savepoint undoes the work and throws DatabaseException with
  // that failure; with Accept such failures are kept out of the enclosing
  // transaction's record. A failing RELEASE undoes the work and throws.
  void release(Transaction::FailedStatements failed = Transaction::FailedStatements::RollBack);
  // Undoes the work now; no effect after release() or an earlier rollback().
  void rollback() noexcept;

 private:
  SQLiteDatabase& db_;
  QString name_;
  bool outermost_ = false;
  bool open_ = false;
  SQLiteDatabase::TransactionFailure before_;
};
