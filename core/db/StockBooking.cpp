// The program's one stock booking.
#include "db/StockBooking.h"

#include "db/DatabaseException.h"
#include "db/SQLiteDatabase.h"

#include <sqlite3.h>

#include <cmath>

namespace StockBooking {

namespace {
// Adds a signed quantity to a product's stored stock with one UPDATE; Book turns a false from
// BookWherePresent into an exception.
const QString kSql =
    QStringLiteral("UPDATE products SET actualstock = COALESCE(actualstock, 0) + ? WHERE _rowid = ?");
}  // namespace

bool BookWherePresent(SQLiteDatabase& db, qint64 productId, double delta) {
  // 3.0 is bound as the integer 3, 2.5 as a double; NaN and infinity fail isfinite, and the bound
  // keeps the cast within qint64.
  const bool whole = std::isfinite(delta) && delta == std::trunc(delta) && std::fabs(delta) < 9.0e15;
  const QVariant amount = whole ? QVariant(static_cast<qint64>(delta)) : QVariant(delta);
  db.ExecuteSQLOrThrow(kSql, {amount, productId});
  return db.ChangedRows() == 1;
}

void Book(SQLiteDatabase& db, qint64 productId, double delta) {
  if (!BookWherePresent(db, productId, delta))
    throw DatabaseException(
        SQLITE_NOTFOUND,
        QStringLiteral("Der Artikel mit der ID %1 existiert nicht. Der Lagerbestand wurde nicht gebucht.")
            .arg(productId),
        kSql);
}

}  // namespace StockBooking
