#pragma once
// One column of many rows written by row id, many rows a statement: one
// statement a row costs a statement's preparation and run per row, which on
// a large table is most of the work.
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class SQLiteDatabase;

namespace RowIdUpdate {

// Sets `column` of `table` (names of the program's own schema, never input)
// to each pair's value in the row of its row id. A statement that fails
// changes none of its rows; each of its rows is then handed to `alone`, by
// its index in `writes`, to be written on its own, so that a value that
// cannot be written is told as a single update tells it.
void write(SQLiteDatabase& db, const QString& table, const QString& column,
           const std::vector<std::pair<qint64, QVariant>>& writes,
           const std::function<void(std::size_t)>& alone);

}  // namespace RowIdUpdate
