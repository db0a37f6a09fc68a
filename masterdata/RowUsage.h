// Who still uses a master-data row: the rows of other tables that point at
// it by key or by code. A delete that would leave such rows pointing at
// nothing (products that then vanish from the product list, the register
// and the stock movements, documents and receipts that lose the name they
// show, sales that drop out of the reports) is refused with a German
// message that names what still uses the row.
//
// The table of uses is the program's own: table and column names come only
// from it, the key is always a bound value. A table without an entry has
// no users, and its rows are deleted as before.
#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

class SQLiteDatabase;

class RowUsage {
 public:
  // One kind of row that still uses the row: how many, and the table.
  struct Use {
    QString table;  // the using table ("products", "noteitems", ...)
    qint64 count;   // how many of its rows use the row (> 0)
    QString what;   // the German name of those rows for this count ("12 Artikeln")
  };

  // The uses of row `key` (its `_rowid`) of `table`, in the order of the
  // program's table; empty when nothing uses it or the table has no entry.
  // A using table that this learning situation does not have is skipped.
  // nullopt when a query failed (`error` then holds the database's message).
  static std::optional<std::vector<Use>> uses(SQLiteDatabase& db, const QString& table, const QVariant& key,
                                              QString* error = nullptr);

  // The refusal for `uses` (not empty) of a row of `table`, e.g.
  // "Der Steuersatz wird noch von 12 Artikeln verwendet und kann daher nicht
  // gelöscht werden."
  static QString refusal(const QString& table, const std::vector<Use>& uses);

  // The message when the uses could not be read: nothing was deleted.
  static QString checkFailed(const QString& error);

  // Whether row `key` of `table` may be deleted: true when nothing uses it.
  // Otherwise the user is shown the refusal (or the failed check) with the
  // stop icon, and the answer is false. Deletes nothing itself.
  static bool mayDelete(SQLiteDatabase& db, const QString& table, const QVariant& key);

  // The tables that have users in the program's table (for tests).
  static std::vector<QString> tables();
};
