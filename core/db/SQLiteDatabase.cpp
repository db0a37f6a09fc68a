// SQLite connection over the C API: connect with probe, the two statement
// forms, binding, materialised row sets and transaction-error tracking.
#include "db/SQLiteDatabase.h"

#include "system/ErrorText.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTime>

#include <sqlite3.h>

#include <atomic>
#include <limits>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

const QString kNotConnected = QStringLiteral("Keine Verbindung zur Datenbank.");

// Binds one value; returns an SQLite result code, and a message of our own
// for a value that has no SQL form.
int bindValue(sqlite3_stmt* st, int idx, const QVariant& v, QString& message) {
  if (v.isNull()) return sqlite3_bind_null(st, idx);
  auto bindText = [&](const QString& s) {
    const QByteArray u = s.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes; the buffer is gone when the lambda returns,
    // before the statement is stepped.
    return sqlite3_bind_text(st, idx, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
  };
  switch (v.typeId()) {
    case QMetaType::Bool:
      // Booleans are stored as the words "true" and "false", not as 1 and 0, so SQL that compares
      // such a column with 1 does not find them.
      return bindText(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return sqlite3_bind_int64(st, idx, v.toLongLong());
    case QMetaType::ULongLong: {
      const qulonglong u = v.toULongLong();
      // SQLite integers are signed 64-bit. 9223372036854775808 and above would turn negative, so
      // they are bound as their digits in text.
      if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
        return bindText(QString::number(u));
      return sqlite3_bind_int64(st, idx, static_cast<qint64>(u));
    }
    case QMetaType::Double:
    case QMetaType::Float:
      return sqlite3_bind_double(st, idx, v.toDouble());
    case QMetaType::QByteArray: {
      const QByteArray b = v.toByteArray();
      return sqlite3_bind_blob(st, idx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime:
      // Milliseconds and the time zone are dropped; the text has the form
      // DatabaseColumn::DateTimeValue reads back.
      return bindText(v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    case QMetaType::QDate:
      return bindText(v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QTime:
      return bindText(v.toTime().toString(QStringLiteral("HH:mm:ss")));
    default:
      QString text;
      // Other types go in as text when Qt can convert them. The rest are refused with a message
      // set here, because SQLite knows nothing of this failure and its own error text would not
      // fit.
      if (QMetaType::convert(v.metaType(), v.constData(), QMetaType::fromType<QString>(), &text))
        return bindText(text);
      message = QStringLiteral("Der Wert Nummer %1 hat keine SQL-Form (Typ %2).")
                    .arg(idx)
                    .arg(QString::fromLatin1(v.typeName()));
      return SQLITE_MISMATCH;
  }
}

QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return QVariant(static_cast<qint64>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return QVariant(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
      // The text is fetched before its byte count, since the count refers to the form fetched
      // last. Passing the length keeps text after an embedded zero character.
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(st, i)));
    }
    case SQLITE_BLOB: {
      const auto* b = static_cast<const char*>(sqlite3_column_blob(st, i));
      return QVariant(QByteArray(b, sqlite3_column_bytes(st, i)));
    }
    default:
      return QVariant();
  }
}

// True when only blanks and semicolons remain.
bool onlySeparators(const char* p, const char* end) {
  // A comment after the semicolon counts as more text, so a statement with bound values must not
  // be followed by one.
  for (; p < end; ++p) {
    if (*p != ';' && *p != ' ' && *p != '\t' && *p != '\n' && *p != '\r') return false;
  }
  return true;
}

}  // namespace

SQLiteDatabase::~SQLiteDatabase() {
  if (db_) sqlite3_close_v2(db_);
}

// ---- file and connection ----

void SQLiteDatabase::setDatabaseFile(const QString& path) {
  Lock lock(mutex_);
  // Takes effect at the next open; a connection already open stays on its old file.
  file_ = path;
}

QString SQLiteDatabase::DatabaseFile() const {
  Lock lock(mutex_);
  return file_;
}

QString SQLiteDatabase::DatabaseName() const {
  Lock lock(mutex_);
  return QFileInfo(file_).fileName();
}

bool SQLiteDatabase::Connect() { return open(false); }

bool SQLiteDatabase::CreateOrConnect() { return open(true); }

bool SQLiteDatabase::open(bool create) {
  Lock lock(mutex_);
  // Opening twice keeps the existing connection and its transaction, even if another file has been
  // set meanwhile.
  if (db_) {
    clearError();
    return true;
  }
  if (file_.isEmpty()) {
    setError(SQLITE_MISUSE, QStringLiteral("Keine Datenbankdatei angegeben."));
    return false;
  }
  const QFileInfo info(file_);
  // Connect needs an existing file. CreateOrConnect also accepts a missing or empty one, but
  // neither accepts a directory.
  if (!create || info.exists()) {
    if (!info.exists() || !info.isFile()) {
      setError(SQLITE_CANTOPEN, ErrorText::sqlite(SQLITE_CANTOPEN, QStringLiteral("unable to open database file")));
      return false;
    }
    // SQLite would take an empty file for a new database and write to it.
    if (!create && info.size() == 0) {
      setError(SQLITE_NOTADB, ErrorText::sqlite(SQLITE_NOTADB, QStringLiteral("file is not a database")));
      return false;
    }
  }

  sqlite3* h = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(QFile::encodeName(file_).constData(), &h, flags, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails; it carries the message and must
    // still be closed. It is null when memory ran out, hence the fallback text; closing null does
    // nothing.
    const QString msg =
        ErrorText::sqlite(rc, h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc)));
    sqlite3_close_v2(h);
    setError(rc, msg);
    return false;
  }
  // Keeps result codes to the primary ones, so callers see SQLITE_CONSTRAINT and not its finer
  // variants.
  sqlite3_extended_result_codes(h, 0);
  // A lock held by another connection is waited for up to 5 seconds before a statement fails with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(h, 5000);

  // Probe: read the schema and check the pages, so a file that is no
  // database or is damaged fails here instead of at its first use.
  db_ = h;
  QString msg;
  RowSet rs;
  // sqlite3_open_v2 does not read the file's content yet; this query is the first to do so. The
  // probe calls runStatements and not run, so the last-error and transaction state stay untouched
  // until the outcome is known.
  rc = runStatements(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, nullptr, msg);
  if (rc == SQLITE_OK) rc = runStatements(QStringLiteral("PRAGMA quick_check(1)"), {}, &rs, msg);
  // quick_check reports damage as a result row while the statement itself succeeds, so the text
  // has to be compared: "ok" means no damage found, anything else is the first problem.
  if (rc == SQLITE_OK && (rs.RowCount() != 1 || rs.Value(0, 0).toString() != QLatin1String("ok"))) {
    rc = SQLITE_CORRUPT;
    msg = ErrorText::sqlite(rc, QStringLiteral("database disk image is malformed: ") + rs.Value(0, 0).toString());
  }
  if (rc != SQLITE_OK) {
    // The handle must not stay in db_ after a failed probe, or the next open would take the store
    // for connected.
    sqlite3_close_v2(db_);
    db_ = nullptr;
    setError(rc, msg);
    return false;
  }
  // Counted across all objects in the process from 1 up, so each successful opening has its own
  // number and 0 is left to mean "not open". Someone who remembers a number can tell a reopened
  // connection from the one seen before.
  static std::atomic<std::uint64_t> openings{0};
  opening_ = ++openings;
  txFailed_ = false;
  txAborted_ = false;
  clearError();
  return true;
}

bool SQLiteDatabase::IsConnected() const {
  Lock lock(mutex_);
  return db_ != nullptr;
}

void SQLiteDatabase::Close() {
  Lock lock(mutex_);
  if (!db_) return;
  // SQLite rolls back a transaction still open here. The last error stays readable, as does the
  // file path for a later open.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  txFailed_ = false;
  txAborted_ = false;
}

// ---- last-error state ----

bool SQLiteDatabase::Error() const {
  Lock lock(mutex_);
  return error_;
}

int SQLiteDatabase::ErrorCode() const {
  Lock lock(mutex_);
  return errorCode_;
}

QString SQLiteDatabase::ErrorMessage() const {
  Lock lock(mutex_);
  return errorMessage_;
}

// Neither this nor clearError takes the lock; callers hold it already, so that the three fields
// change together.
void SQLiteDatabase::setError(int code, const QString& message) {
  error_ = true;
  errorCode_ = code;
  errorMessage_ = message;
}

void SQLiteDatabase::clearError() {
  error_ = false;
  errorCode_ = 0;
  errorMessage_.clear();
}

// ---- running statements ----

int SQLiteDatabase::runStatements(const QString& sql, const QVariantList& values, RowSet* out,
                                  QString& message) {
  // Runs the statements of the text one after another and stops at the first failure; outside a
  // transaction the earlier ones keep their effect. The caller holds the lock and has made sure
  // that db_ is set. Lengths are counted in UTF-8 bytes, as SQLite expects.
  const QByteArray utf8 = sql.toUtf8();
  const char* tail = utf8.constData();
  const char* const end = tail + utf8.size();
  bool any = false;
  while (tail < end) {
    sqlite3_stmt* st = nullptr;
    const char* next = nullptr;
    int rc = sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &st, &next);
    if (rc != SQLITE_OK) {
      message = ErrorText::sqlite(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
      sqlite3_finalize(st);
      return rc;
    }
    // Moves on before the checks below, because they look at what follows the current statement.
    tail = next;
    if (!st) continue;  // only blanks or a comment
    any = true;

    // Values belong to exactly one statement.
    if (!values.isEmpty() && !onlySeparators(tail, end)) {
      sqlite3_finalize(st);
      message = QStringLiteral("Gebundene Werte sind nur für eine einzelne Anweisung erlaubt.");
      return SQLITE_MISUSE;
    }
    const int expected = sqlite3_bind_parameter_count(st);
    // SQLite would silently read an unbound parameter as NULL, so the counts must match exactly. A
    // script run without values may therefore contain no "?" parameter. The count is the highest
    // parameter number: "?1" used twice expects one value.
    if (expected != values.size()) {
      sqlite3_finalize(st);
      message = QStringLiteral("Die Anweisung erwartet %1 Werte, übergeben wurden %2.")
                    .arg(expected)
                    .arg(values.size());
      return SQLITE_RANGE;
    }
    for (int i = 0; i < values.size(); ++i) {
      QString bindMessage;
      // SQLite numbers its parameters from 1, the list from 0.
      rc = bindValue(st, i + 1, values[i], bindMessage);
      if (rc != SQLITE_OK) {
        message = bindMessage.isEmpty() ? ErrorText::sqlite(rc, QString::fromUtf8(sqlite3_errmsg(db_))) : bindMessage;
        sqlite3_finalize(st);
        return rc;
      }
    }

    // Step through the rows, keeping them when asked to.
    const int columns = sqlite3_column_count(st);
    QStringList names, types;
    std::vector<QVariantList> rows;
    for (int c = 0; c < columns; ++c) {
      names << QString::fromUtf8(sqlite3_column_name(st, c));
      const char* decl = sqlite3_column_decltype(st, c);
      types << (decl ? QString::fromUtf8(decl) : QString());
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      // Rows nobody asked for are still stepped through, since the statement is finished only at
      // SQLITE_DONE.
      if (!out) continue;
      QVariantList row;
      row.reserve(columns);
      for (int c = 0; c < columns; ++c) row << columnValue(st, c);
      rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
      // The message is read before finalizing, while it still belongs to this failure.
      message = ErrorText::sqlite(rc, QString::fromUtf8(sqlite3_errmsg(db_)));
      sqlite3_finalize(st);
      return rc;
    }
    sqlite3_finalize(st);
    // The last statement with columns wins: "SELECT 1; SELECT 2" gives 2, and an INSERT after a
    // SELECT leaves its rows in place. A query without hits still delivers its column names.
    if (out && columns > 0) *out = RowSet(names, types, std::move(rows));
  }
  // Text made only of blanks, comments or semicolons counts as an error, not as success.
  if (!any) {
    message = QStringLiteral("Die Anweisung ist leer.");
    return SQLITE_MISUSE;
  }
  return SQLITE_OK;
}

// Follows transactions by comparing SQLite's autocommit flag before and after the run, so BEGIN
// and COMMIT are noticed even inside a longer script. Autocommit is off exactly while a
// transaction is open.
void SQLiteDatabase::noteOutcome(bool wasAutocommit, int rc, const QString& message) {
  const bool nowAutocommit = db_ ? sqlite3_get_autocommit(db_) != 0 : true;
  // SQLite itself ended the transaction because of the failure (full disk,
  // I/O error, a RAISE(ROLLBACK)): the program's transaction is not over
  // until it rolls back, and nothing may run outside it meanwhile.
  if (!wasAutocommit && nowAutocommit && rc != SQLITE_OK) txAborted_ = true;
  if (wasAutocommit && !nowAutocommit && rc == SQLITE_OK) {
    // A transaction began: start with a clean record.
    txFailed_ = false;
    txErrorCode_ = 0;
    txErrorMessage_.clear();
  } else if (rc != SQLITE_OK && (!wasAutocommit || !nowAutocommit)) {
    // Failed inside a transaction (or SQLite ended it because of the failure).
    if (!txFailed_) {
      // Only the first failure is recorded, so later ones do not cover up the cause. A script
      // "BEGIN; ..." that fails after its BEGIN also lands here, as the transaction is left open.
      txFailed_ = true;
      txErrorCode_ = rc;
      txErrorMessage_ = message;
    }
  } else if (!wasAutocommit && nowAutocommit && rc == SQLITE_OK) {
    // Only the flag is reset; code and message keep their old values until the next transaction
    // begins.
    txFailed_ = false;  // committed or rolled back
  }
}

// The end of the transaction a failure made SQLite roll back: "ROLLBACK"
// ends it as asked, "COMMIT"/"END" end it as failed; any other statement is
// refused so that nothing of that transaction takes effect on its own.
// Returns the statement's result code.
int SQLiteDatabase::endAborted(const QString& sql, QString& message) {
  // The whole text must be the ending: "rollback;" and "End Transaction" match, while "ROLLBACK TO
  // x" or "COMMIT; SELECT 1" do not and are refused.
  static const QRegularExpression ending(
      QStringLiteral("^\\s*(ROLLBACK|COMMIT|END)(\\s+TRANSACTION)?\\s*;?\\s*$"),
      QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = ending.match(sql);
  if (!m.hasMatch()) {
    message = QStringLiteral("Die Transaktion wurde nach einem Fehler von der Datenbank beendet (") +
              txErrorMessage_ +
              QStringLiteral("); bis zum Zurücksetzen der Transaktion wird keine Anweisung ausgeführt.");
    return SQLITE_ABORT;
  }
  // Both endings clear the state, so after a COMMIT reported as failed the next statement runs
  // normally again. Neither reaches SQLite, which has no transaction left and would answer with an
  // error.
  txAborted_ = false;
  txFailed_ = false;
  if (m.captured(1).compare(QLatin1String("ROLLBACK"), Qt::CaseInsensitive) == 0) return SQLITE_OK;
  message = QStringLiteral("Die Transaktion wurde nach einem Fehler von der Datenbank zurückgesetzt: ") +
            txErrorMessage_;
  return SQLITE_ABORT;
}

// The public statement methods all pass through here with the lock held; it settles the last-error
// state for success and failure alike.
int SQLiteDatabase::run(const QString& sql, const QVariantList& values, RowSet* out, QString& message) {
  if (!db_) {
    message = kNotConnected;
    setError(SQLITE_MISUSE, message);
    return SQLITE_MISUSE;
  }
  // Checked before anything runs, so reads are refused too until the transaction is ended.
  if (txAborted_) {
    const int rc = endAborted(sql, message);
    if (rc == SQLITE_OK)
      clearError();
    else
      setError(rc, message);
    return rc;
  }
  // Must be read before the statements run; afterwards it could no longer be told whether a
  // transaction had been open.
  const bool wasAutocommit = sqlite3_get_autocommit(db_) != 0;
  const int rc = runStatements(sql, values, out, message);
  noteOutcome(wasAutocommit, rc, message);
  if (rc == SQLITE_OK)
    clearError();
  else
    setError(rc, message);
  return rc;
}

bool SQLiteDatabase::ExecuteSQL(const QString& sql) {
  Lock lock(mutex_);
  QString msg;
  return run(sql, {}, nullptr, msg) == SQLITE_OK;
}

bool SQLiteDatabase::ExecuteSQL(const QString& sql, const QVariantList& values) {
  Lock lock(mutex_);
  QString msg;
  return run(sql, values, nullptr, msg) == SQLITE_OK;
}

std::optional<RowSet> SQLiteDatabase::SelectSQL(const QString& sql, const QVariantList& values) {
  Lock lock(mutex_);
  QString msg;
  RowSet rs;
  // Nothing is returned only on failure. A statement without columns succeeds with an empty row
  // set.
  if (run(sql, values, &rs, msg) != SQLITE_OK) return std::nullopt;
  return rs;
}

void SQLiteDatabase::ExecuteSQLOrThrow(const QString& sql, const QVariantList& values) {
  Lock lock(mutex_);
  QString msg;
  const int rc = run(sql, values, nullptr, msg);
  // The last-error state is set as well, so Error and ErrorMessage agree with the exception.
  if (rc != SQLITE_OK) throw DatabaseException(rc, msg, sql);
}

RowSet SQLiteDatabase::SelectSQLOrThrow(const QString& sql, const QVariantList& values) {
  Lock lock(mutex_);
  QString msg;
  RowSet rs;
  const int rc = run(sql, values, &rs, msg);
  if (rc != SQLITE_OK) throw DatabaseException(rc, msg, sql);
  return rs;
}

// ---- facts ----

qint64 SQLiteDatabase::LastRowID() const {
  Lock lock(mutex_);
  // Belongs to the connection, not to the calling thread: an insert by another thread in between
  // changes the answer.
  return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

qint64 SQLiteDatabase::ChangedRows() const {
  Lock lock(mutex_);
  return db_ ? sqlite3_changes64(db_) : 0;
}

std::optional<RowSet> SQLiteDatabase::FieldSchema(const QString& table) {
  Lock lock(mutex_);
  std::optional<RowSet> rs = SelectSQL(
      QStringLiteral(
          "SELECT name AS ColumnName, type AS FieldType, (pk > 0) AS IsPrimary, \"notnull\" AS \"NotNull\", "
          "dflt_value AS DefaultValue FROM pragma_table_info(?) ORDER BY cid"),
      {table});
  if (rs && rs->RowCount() == 0) {
    setError(SQLITE_ERROR, ErrorText::sqlite(SQLITE_ERROR, QStringLiteral("no such table: ") + table));
    return std::nullopt;
  }
  return rs;
}

bool SQLiteDatabase::TableExists(const QString& table) {
  Lock lock(mutex_);
  // NOCASE matches table names as SQLite does, ignoring the case of ASCII letters. A failed query
  // also gives false; Error tells the two apart.
  const std::optional<RowSet> rs = SelectSQL(
      QStringLiteral(
          "SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE"),
      {table});
  return rs && rs->RowCount() > 0;
}

int SQLiteDatabase::userVersion() {
  RowSet rs = SelectSQLOrThrow(QStringLiteral("pragma user_version"));
  return static_cast<int>(rs.ColumnAt(0).IntegerValue());
}

void SQLiteDatabase::setUserVersion(int version) {
  ExecuteSQLOrThrow(QStringLiteral("pragma user_version = ") + QString::number(version));
}

// ---- transactions ----

bool SQLiteDatabase::BeginTransaction() { return ExecuteSQL(QStringLiteral("BEGIN TRANSACTION")); }

// After SQLite has ended the transaction by itself this returns false, yet the transaction is over
// and needs no further rollback.
bool SQLiteDatabase::CommitTransaction() { return ExecuteSQL(QStringLiteral("COMMIT")); }

bool SQLiteDatabase::RollbackTransaction() { return ExecuteSQL(QStringLiteral("ROLLBACK")); }

bool SQLiteDatabase::InTransaction() const {
  Lock lock(mutex_);
  // An aborted transaction still counts as open although SQLite is already back in autocommit; the
  // program has yet to end it.
  return db_ && (txAborted_ || sqlite3_get_autocommit(db_) == 0);
}

bool SQLiteDatabase::TransactionAborted() const {
  Lock lock(mutex_);
  return txAborted_;
}

bool SQLiteDatabase::TransactionFailed() const {
  Lock lock(mutex_);
  return txFailed_;
}

int SQLiteDatabase::TransactionErrorCode() const {
  Lock lock(mutex_);
  return txErrorCode_;
}

QString SQLiteDatabase::TransactionErrorMessage() const {
  Lock lock(mutex_);
  return txErrorMessage_;
}

SQLiteDatabase::TransactionFailure SQLiteDatabase::transactionFailure() const {
  Lock lock(mutex_);
  // Taken under one lock so that the three values belong to the same failure. Handed to
  // restoreTransactionFailure later, they undo what statements in between recorded.
  return {txFailed_, txErrorCode_, txErrorMessage_};
}

void SQLiteDatabase::restoreTransactionFailure(const TransactionFailure& state) {
  Lock lock(mutex_);
  if (txAborted_) return;  // only the rollback ends an aborted transaction
  txFailed_ = state.failed;
  txErrorCode_ = state.code;
  txErrorMessage_ = state.message;
}

std::uint64_t SQLiteDatabase::openingNumber() const {
  Lock lock(mutex_);
  // 0 while closed, although opening_ keeps its last number.
  return db_ ? opening_ : 0;
}

sqlite3* SQLiteDatabase::handle() const {
  Lock lock(mutex_);
  // The lock covers only reading the pointer, not what the caller does with it; the handle is
  // valid until Close or destruction.
  return db_;
}
