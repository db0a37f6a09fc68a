// Shared pieces of the record engine: the connection check, the statement
// check before a write, the message texts, and the transaction scope that
// joins a transaction its caller opened instead of committing it.
#pragma once

#include "db/SQLiteDatabase.h"

#include <QString>

#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace EngineSupport {

// "Im System trat ein Datenbankfehler auf : "
QString dbErrorPrefix();
// What the user is told when the row a window shows was deleted elsewhere:
// an update or delete that changes no row is a failed write.
QString recordGoneText();

// Datenbank::db() when it connects; nullptr otherwise. With `tellUser` a
// failure shows "Das Datenbankdokument konnte nicht geöffnet werden." +
// the database file name.
std::shared_ptr<SQLiteDatabase> connectedDb(bool tellUser);

// Prepares `sql` without running it and checks that it takes exactly
// `valueCount` values. On a failure returns false with `errorText` set to
// "preparation error <code> in <db>: <message>" or "bind error ...".
bool checkStatement(SQLiteDatabase& conn, const QString& sql, int valueCount, QString& errorText);

// Column names with the values to store in them, in field order.
using ColumnValues = std::vector<std::pair<QString, QVariant>>;

// Updates the row of `table` whose `keyColumn` holds `key` with `values`:
// connects (telling the user on failure), checks the statement, writes
// `logLine` (when given) to the debug log, and runs it in a Scope. A
// failed check is logged and shown; a failed statement inside a caller's
// transaction shows the database error. An update that changes no row
// (the row is gone) shows recordGoneText() and fails. The result of the
// write.
bool runUpdate(const QString& table, const ColumnValues& values, const QString& keyColumn, const QVariant& key,
               const QString& logLine = QString());

// A write's transaction. When the connection already holds a transaction
// (the caller's), the scope joins it: it neither begins nor commits nor
// rolls back, and a failed statement inside it makes the caller's
// CommitOrRollBack roll everything back. Otherwise it begins its own with
// Datenbank::BeginTransaction, finish() ends it with
// Datenbank::CommitOrRollBack and the destructor rolls back an unfinished
// one.
class Scope {
 public:
  explicit Scope(std::shared_ptr<SQLiteDatabase> conn);
  ~Scope();
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

  // False when an own transaction could not be begun.
  bool begun() const { return begun_; }
  bool joined() const { return joined_; }
  // Own: CommitOrRollBack's result (its message shown on failure). Joined:
  // true unless a statement of the caller's transaction failed.
  bool finish();
  // Own: rolls back now. Joined: nothing (the caller decides).
  void abandon();

 private:
  std::shared_ptr<SQLiteDatabase> conn_;
  bool joined_ = false;
  bool begun_ = false;
  bool open_ = false;
};

}  // namespace EngineSupport
