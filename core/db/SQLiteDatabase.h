// The program's connection to an SQLite database file (main database,
// preference and configuration stores), over the SQLite C API.
//
// Two statement forms:
//  - non-raising: ExecuteSQL / SelectSQL record the outcome in the
//    connection's last-error state (Error, ErrorCode, ErrorMessage) and
//    report failure by false or an empty optional;
//  - raising: ExecuteSQLOrThrow / SelectSQLOrThrow throw DatabaseException
//    (and record the same last-error state).
// Values are bound as QVariant: a null QVariant is NULL, bool the text
// "true"/"false", integers INTEGER, double/float REAL, QByteArray BLOB,
// QDateTime "yyyy-MM-dd HH:mm:ss", QDate "yyyy-MM-dd", QTime "HH:mm:ss",
// everything else its text.
//
// Transaction tracking: from a successful BEGIN on, the connection keeps a
// sticky flag that is set by the first statement that fails inside the
// transaction (whatever later statements do) and cleared by the next BEGIN
// or by the end of the transaction. Datenbank::CommitOrRollBack and the
// Transaction class read it.
//
// When SQLite itself ends a transaction because a statement failed (full
// disk, I/O error, a trigger's RAISE(ROLLBACK)), the transaction counts as
// open and aborted until the program ends it: every further statement is
// refused (SQLITE_ABORT) so that none of it runs on its own outside the
// transaction; "ROLLBACK" then succeeds and "COMMIT" fails, and either ends
// the aborted state. Nothing of a failed transaction survives.
//
// Thread safety: every member takes the connection's lock, so threads that
// share one connection are serialised; the last-error state is shared by
// them. Copying is not allowed; share the object through a shared_ptr.
#pragma once

#include "db/DatabaseException.h"
#include "db/RowSet.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

class SQLiteDatabase {
 public:
  SQLiteDatabase() = default;
  explicit SQLiteDatabase(const QString& databaseFile) : file_(databaseFile) {}
  ~SQLiteDatabase();
  SQLiteDatabase(const SQLiteDatabase&) = delete;
  SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

  // ---- file and connection ----

  // The database file's native path. Changing it does not affect an open
  // connection; it is used by the next Connect.
  void setDatabaseFile(const QString& path);
  QString DatabaseFile() const;
  // The database's name as messages show it: the file name without folder.
  QString DatabaseName() const;

  // Opens the EXISTING database file for reading and writing and probes it
  // (schema read and quick integrity check), because SQLite itself opens
  // lazily. A missing, empty, non-SQLite or damaged file fails, leaves the
  // file untouched and records the error. Connecting a connection that is
  // already open succeeds and leaves it open. True when connected.
  bool Connect();
  // Like Connect, but a missing file is created as an empty database.
  bool CreateOrConnect();
  bool IsConnected() const;
  // Closes the connection (an open transaction is rolled back by SQLite).
  // The file setting and the last-error state are kept.
  void Close();

  // ---- last-error state of the most recent connect or statement ----
  bool Error() const;
  int ErrorCode() const;
  QString ErrorMessage() const;

  // ---- non-raising form ----

  // Runs one or more statements (separated by ";") without values.
  // True on success; on failure the first failing statement ends the run.
  bool ExecuteSQL(const QString& sql);
  // Runs exactly one statement with its "?" placeholders bound to `values`
  // in order; the number of values must match the placeholders.
  bool ExecuteSQL(const QString& sql, const QVariantList& values);
  // Runs a query and returns all its rows; empty on an error.
  std::optional<RowSet> SelectSQL(const QString& sql, const QVariantList& values = {});

  // ---- raising form ----
  void ExecuteSQLOrThrow(const QString& sql, const QVariantList& values = {});
  RowSet SelectSQLOrThrow(const QString& sql, const QVariantList& values = {});

  // ---- facts of the connection ----

  // Row id of the most recent successful INSERT on this connection.
  qint64 LastRowID() const;
  // Rows changed by the most recent INSERT, UPDATE or DELETE.
  qint64 ChangedRows() const;
  // One row per column of `table`: "ColumnName" (text), "FieldType" (the
  // declared type text, "" when none), "IsPrimary", "NotNull" (yes/no as
  // integers 1/0), "DefaultValue" (text or NULL). Non-raising: empty, with
  // the error recorded, when the table does not exist or on an error.
  std::optional<RowSet> FieldSchema(const QString& table);
  // True when a table or view of that name exists (letter case ignored).
  bool TableExists(const QString& table);
  // The header field "pragma user_version"; raising.
  int userVersion();
  void setUserVersion(int version);

  // ---- transactions ----

  // "BEGIN TRANSACTION" / "COMMIT" / "ROLLBACK" in the non-raising form.
  bool BeginTransaction();
  bool CommitTransaction();
  bool RollbackTransaction();
  // True while a transaction is open on the connection, or aborted by
  // SQLite and not yet rolled back.
  bool InTransaction() const;
  // True while a transaction that SQLite ended after a failure waits for
  // its rollback.
  bool TransactionAborted() const;
  // The sticky flag: a statement failed since the transaction began; with
  // the code and message of the first such failure.
  bool TransactionFailed() const;
  int TransactionErrorCode() const;
  QString TransactionErrorMessage() const;
  // The sticky flag with its code and message, to be put back when the
  // work that failed was undone on its own (a savepoint rolled back) or its
  // failures were accepted.
  struct TransactionFailure {
    bool failed = false;
    int code = 0;
    QString message;
  };
  TransactionFailure transactionFailure() const;
  void restoreTransactionFailure(const TransactionFailure& state);

  // A number of its own for every opening of a connection in this process
  // (0 while closed): what was read on one opening is told apart from what
  // another one reads, also after this object was closed and opened again.
  std::uint64_t openingNumber() const;

  // The raw handle for what this class does not offer (null when closed).
  // Use only under the caller's own care; bypasses the error tracking.
  sqlite3* handle() const;

 private:
  bool open(bool create);
  int run(const QString& sql, const QVariantList& values, RowSet* out, QString& message);
  int runStatements(const QString& sql, const QVariantList& values, RowSet* out, QString& message);
  void noteOutcome(bool wasAutocommit, int rc, const QString& message);
  int endAborted(const QString& sql, QString& message);
  void setError(int code, const QString& message);
  void clearError();

  mutable std::recursive_mutex mutex_;
  QString file_;
  sqlite3* db_ = nullptr;
  std::uint64_t opening_ = 0;
  bool error_ = false;
  int errorCode_ = 0;
  QString errorMessage_;
  bool txFailed_ = false;
  int txErrorCode_ = 0;
  QString txErrorMessage_;
  bool txAborted_ = false;
};
