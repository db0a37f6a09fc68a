// Connection check, statement check and transaction scope of the record
// engine.
#include "EngineSupport.h"

#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <sqlite3.h>

namespace EngineSupport {

// Ends in its own separator, so callers append the error text directly.
QString dbErrorPrefix() { return QStringLiteral("Im System trat ein Datenbankfehler auf : "); }

QString recordGoneText() {
  return QStringLiteral("Der Datensatz ist nicht mehr vorhanden; er wurde inzwischen gelöscht.");
}

// Gives null when there is no database object or Connect fails, so callers must test the result.
// With tellUser false the failure stays silent and reporting it is left to the caller.
std::shared_ptr<SQLiteDatabase> connectedDb(bool tellUser) {
  std::shared_ptr<SQLiteDatabase> conn = Datenbank::db();
  if (conn && conn->Connect()) return conn;
  if (tellUser)
    Platform::message(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.") +
                      Datenbank::Filename());
  return nullptr;
}

// Compiles the statement without running it and compares its placeholders with valueCount, so a
// mistake shows up before a write begins. errorText is set only when the result is false.
bool checkStatement(SQLiteDatabase& conn, const QString& sql, int valueCount, QString& errorText) {
  sqlite3* handle = conn.handle();
  if (!handle) {
    errorText =
        QStringLiteral("preparation error 21 in ") + conn.DatabaseName() + QStringLiteral(": no connection");
    return false;
  }
  const QByteArray utf8 = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  const int rc = sqlite3_prepare_v2(handle, utf8.constData(), static_cast<int>(utf8.size()), &stmt, nullptr);
  // SQLite reports SQLITE_OK but gives no statement for empty text or a lone comment; the second
  // test turns that into an error too.
  if (rc != SQLITE_OK || !stmt) {
    // The message is read before sqlite3_finalize, because a later call on the handle may replace
    // it.
    errorText = QStringLiteral("preparation error ") + QString::number(rc) + QStringLiteral(" in ") +
                conn.DatabaseName() + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(handle));
    sqlite3_finalize(stmt);
    return false;
  }
  const int placeholders = sqlite3_bind_parameter_count(stmt);
  sqlite3_finalize(stmt);
  if (placeholders != valueCount) {
    errorText = QStringLiteral("bind error ") + QString::number(SQLITE_RANGE) + QStringLiteral(" in ") +
                conn.DatabaseName() + QStringLiteral(": ") + QString::number(valueCount) +
                QStringLiteral(" Werte für ") + QString::number(placeholders) +
                QStringLiteral(" Platzhalter");
    return false;
  }
  return true;
}

bool beginWrite(std::optional<Savepoint>& write, SQLiteDatabase& conn) {
  try {
    // If the constructor throws, write stays empty, so callers must not use it after a false
    // result.
    write.emplace(conn);
    return true;
  } catch (const DatabaseException& e) {
    Platform::message(dbErrorPrefix() + e.message());
    return false;
  }
}

bool keepWrite(Savepoint& write, SQLiteDatabase& conn) {
  try {
    write.release();
    return true;
  } catch (const DatabaseException& e) {
    const QString text = QStringLiteral("commit error ") + QString::number(e.code()) +
                         QStringLiteral(" in ") + conn.DatabaseName() + QStringLiteral(": ") + e.message();
    VexaSystem::DebugLog(1, text);
    Platform::message(text);
    return false;
  }
}

void undoWrite(Savepoint& write, SQLiteDatabase& conn) {
  // Read before the rollback so that it can be handed back afterwards to a transaction that is
  // still open around this one.
  const SQLiteDatabase::TransactionFailure failure = conn.transactionFailure();
  write.rollback();
  // Still inside a transaction: it was the caller's, and it keeps the failure.
  if (conn.InTransaction()) conn.restoreTransactionFailure(failure);
}

// Table and column names go into the SQL as they are and must come from the program; only values
// and key are bound. Columns a and b with key column id give "SET a = ?, b = ? where id = ?".
// Empty values leave nothing after SET, which checkStatement rejects.
bool runUpdate(const QString& table, const ColumnValues& values, const QString& keyColumn,
               const QVariant& key, const QString& logLine) {
  QStringList assignments;
  QVariantList bound;
  for (const auto& [column, value] : values) {
    assignments << column + QStringLiteral(" = ?");
    bound << value;
  }
  const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                      assignments.join(QStringLiteral(", ")) + QStringLiteral(" where ") + keyColumn +
                      QStringLiteral(" = ?");
  // The key comes last because its placeholder is the last one in the text.
  bound << key;

  const std::shared_ptr<SQLiteDatabase> conn = connectedDb(true);
  if (!conn) return false;
  QString error;
  // Checked before beginWrite, so a failure here has nothing to undo.
  if (!checkStatement(*conn, sql, static_cast<int>(bound.size()), error)) {
    VexaSystem::DebugLog(1, error);
    Platform::message(error);
    return false;
  }
  // Logged before it runs, so a failing update is in the log too; the text shows placeholders, not
  // the bound values.
  if (!logLine.isEmpty()) VexaSystem::DebugLog(logLine + sql);
  std::optional<Savepoint> write;
  if (!beginWrite(write, *conn)) return false;
  if (!conn->ExecuteSQL(sql, bound)) {
    // The error text is fetched before undoWrite runs further work on the same connection.
    Platform::message(dbErrorPrefix() + conn->ErrorMessage());
    undoWrite(*write, *conn);
    return false;
  }
  // An update that changed no row wrote nothing: the row is gone.
  if (conn->ChangedRows() == 0) {
    // SQLite counts a matched row as changed even if the new values equal the old ones, so saving
    // unchanged data does not end up here.
    Platform::message(recordGoneText() + QStringLiteral(" Es wurde nichts gespeichert."));
    undoWrite(*write, *conn);
    return false;
  }
  return keepWrite(*write, *conn);
}

}  // namespace EngineSupport
