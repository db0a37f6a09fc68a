// The web shop's reading of a user name.
#include "WebUserName.h"

#include "db/SQLiteDatabase.h"

namespace WebUserName {

// Looks up customers by web-shop user name: the trimmed name is bound to the query's one
// placeholder, and takenByAnother() goes through the rows of customersFound() for one that is not
// the caller's own.
QString loginName(const QString& typed) { return typed.trimmed(); }

QString customersQuery(const QString& columns) {
  return QStringLiteral("Select ") + columns + QStringLiteral(" from customers where Webusername = ?");
}

std::optional<RowSet> customersFound(SQLiteDatabase& db, const QString& typed, const QString& columns) {
  return db.SelectSQL(customersQuery(columns), {loginName(typed)});
}

std::optional<bool> takenByAnother(SQLiteDatabase& db, const QString& typed, const QString& ownRowId) {
  if (loginName(typed).isEmpty()) return false;
  const std::optional<RowSet> rows = customersFound(db, typed, QStringLiteral("_rowid"));
  if (!rows) return std::nullopt;
  // With ownRowId "7", rows 7 and 9 give true and row 7 alone gives false.
  for (const QVariantList& row : rows->Rows())
    if (ownRowId.isEmpty() || row.value(0).toString() != ownRowId) return true;
  return false;
}

}  // namespace WebUserName
