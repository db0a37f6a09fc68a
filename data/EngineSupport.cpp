// Connection check, statement check and transaction scope of the record
// engine.
#include "EngineSupport.h"

#include "db/Datenbank.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <sqlite3.h>

namespace EngineSupport {

QString dbErrorPrefix() { return QStringLiteral("Im System trat ein Datenbankfehler auf : "); }

QString recordGoneText() {
  return QStringLiteral("Der Datensatz ist nicht mehr vorhanden; er wurde inzwischen gelöscht.");
}

std::shared_ptr<SQLiteDatabase> connectedDb(bool tellUser) {
  std::shared_ptr<SQLiteDatabase> conn = Datenbank::db();
  if (conn && conn->Connect()) return conn;
  if (tellUser)
    Platform::message(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.") +
                      Datenbank::Filename());
  return nullptr;
}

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
  if (rc != SQLITE_OK || !stmt) {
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

Scope::Scope(std::shared_ptr<SQLiteDatabase> conn) : conn_(std::move(conn)) {
  if (conn_ && conn_->IsConnected() && conn_->InTransaction()) {
    joined_ = true;
    begun_ = true;
    return;
  }
  begun_ = Datenbank::BeginTransaction();
  open_ = begun_;
}

Scope::~Scope() { abandon(); }

bool Scope::finish() {
  if (joined_) return conn_ && !conn_->TransactionFailed();
  if (!open_) return false;
  open_ = false;
  return Datenbank::CommitOrRollBack();
}

void Scope::abandon() {
  if (joined_ || !open_) return;
  open_ = false;
  if (conn_ && conn_->InTransaction()) conn_->RollbackTransaction();
}

bool runUpdate(const QString& table, const ColumnValues& values, const QString& keyColumn, const QVariant& key,
               const QString& logLine) {
  QStringList assignments;
  QVariantList bound;
  for (const auto& [column, value] : values) {
    assignments << column + QStringLiteral(" = ?");
    bound << value;
  }
  const QString sql = QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                      assignments.join(QStringLiteral(", ")) + QStringLiteral(" where ") + keyColumn +
                      QStringLiteral(" = ?");
  bound << key;

  const std::shared_ptr<SQLiteDatabase> conn = connectedDb(true);
  if (!conn) return false;
  QString error;
  if (!checkStatement(*conn, sql, static_cast<int>(bound.size()), error)) {
    VexaSystem::DebugLog(1, error);
    Platform::message(error);
    return false;
  }
  if (!logLine.isEmpty()) VexaSystem::DebugLog(logLine + sql);
  Scope tx(conn);
  if (!tx.begun()) return false;
  const bool ran = conn->ExecuteSQL(sql, bound);
  const bool wrote = ran && conn->ChangedRows() > 0;
  if (ran && !wrote) Platform::message(recordGoneText() + QStringLiteral(" Es wurde nichts gespeichert."));
  if (tx.joined()) {
    if (!ran) Platform::message(dbErrorPrefix() + conn->ErrorMessage());
    return wrote;
  }
  return tx.finish() && wrote;  // CommitOrRollBack reports a failed update
}

}  // namespace EngineSupport
