/*
 * Writes the pairs in batches, each as one UPDATE joined to a VALUES list, and hands the rows of a
 * failed batch to the caller's function one by one.
 */
#include "RowIdUpdate.h"

#include "DatabaseException.h"
#include "SQLiteDatabase.h"

#include <QStringList>

#include <algorithm>

namespace RowIdUpdate {

void write(SQLiteDatabase& db, const QString& table, const QString& column,
           const std::vector<std::pair<qint64, QVariant>>& writes,
           const std::function<void(std::size_t)>& alone) {
  // Two bound values a row, well below SQLite's limit of bound values.
  constexpr std::size_t kRowsPerStatement = 500;
  // 1200 writes make batches 0-499, 500-999 and 1000-1199; an empty list runs nothing.
  for (std::size_t from = 0; from < writes.size(); from += kRowsPerStatement) {
    const std::size_t to = std::min(writes.size(), from + kRowsPerStatement);
    QStringList rows;
    QVariantList values;
    for (std::size_t w = from; w < to; ++w) {
      rows << QStringLiteral("(?, ?)");
      values << writes[w].first << writes[w].second;
    }
    try {
      // SQLite itself names the columns of a VALUES list column1 and column2, here row id and
      // value.
      db.ExecuteSQLOrThrow(QStringLiteral("UPDATE \"%1\" SET \"%2\" = v.column2 FROM (VALUES %3) AS v WHERE "
                                          "\"%1\".rowid = v.column1")
                               .arg(table, column, rows.join(QStringLiteral(", "))),
                           values);
      continue;
    } catch (const DatabaseException&) {
    }
    // Later batches still run as batches.
    for (std::size_t w = from; w < to; ++w) alone(w);
  }
}

}  // namespace RowIdUpdate
