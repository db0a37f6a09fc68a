// Shared pieces of the record engine: the connection check, the statement
// check before a write, the message texts, and how a write uses the
// database layer's savepoint (its own transaction, or a part of the
// caller's that never commits it).
#pragma once

#include "db/SQLiteDatabase.h"
#include "db/Transaction.h"

#include <QString>

#include <QVariant>

#include <memory>
#include <optional>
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
// `logLine` (when given) to the debug log, and runs it as one write. A
// failed check is logged and shown; a failed statement inside a caller's
// transaction shows the database error. An update that changes no row
// (the row is gone) shows recordGoneText() and fails. The result of the
// write.
bool runUpdate(const QString& table, const ColumnValues& values, const QString& keyColumn, const QVariant& key,
               const QString& logLine = QString());

// Sets a write's unit of work into `write`: a Savepoint on `conn` (a
// transaction of its own outside one, a part of the caller's inside one).
// False, with the database's message shown, when it cannot be set.
bool beginWrite(std::optional<Savepoint>& write, SQLiteDatabase& conn);

// Keeps the write's work: releases the savepoint, which commits it when it
// began the transaction. A failure rolls the work back and shows
// "commit error <code> in <db>: <message>"; false then.
bool keepWrite(Savepoint& write, SQLiteDatabase& conn);

// Undoes the write's work after a failed statement. Inside a caller's
// transaction the failure keeps counting against it, so that the caller's
// commit rolls everything back.
void undoWrite(Savepoint& write, SQLiteDatabase& conn);

}  // namespace EngineSupport
