// Who still uses a master-data row where deleting it would make rows of
// other tables vanish from a list, a report or the register: the products
// the register lists through their tax rate and supplier, the products the
// order suggestion lists through their unit, the sales the product-type
// report finds by their type's code, the receipts the report of the
// registers finds by their register. Such a delete is refused with a German
// message that names what still uses the row; every other row is deleted
// as it is, without a question.
//
// The table of uses is the program's own: table and column names come only
// from it, the key is always a bound value.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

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

  // Whether rows of `table` can have users at all.
  static bool hasUses(const QString& table);

  // Deletes row `key` of `table` with `remove` (the caller's delete, which
  // reports its own failure) unless something uses it. For a table with
  // users, the check and `remove` run in one write transaction that is
  // committed here; a use, a failed check or a failed commit is shown with
  // the stop icon, rolls back and deletes nothing (`refused` then true for
  // a use or a failed check). A table without users is deleted by `remove`
  // alone. True when `remove` succeeded and its work is stored.
  static bool deleteUnlessUsed(SQLiteDatabase& db, const QString& table, const QVariant& key,
                               const std::function<bool()>& remove, bool* refused = nullptr);

  // The tables that have users in the program's table (for tests).
  static std::vector<QString> tables();
};
