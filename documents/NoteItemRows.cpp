// Item-row writes of a document.
#include "NoteItemRows.h"

#include "db/DatabaseException.h"
#include "db/SQLiteDatabase.h"
#include "db/Transaction.h"
#include "global/Currency.h"
#include "global/VexaTime.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace NoteItemRows {

// Checks the prices in turn and stops at the first amount out of range. An empty price list or a
// quantity of 0 passes.
QString QuantityRefusal(qint64 quantity, std::initializer_list<Currency> unitPrices) {
  for (const Currency& price : unitPrices) {
    // The product is formed in 128 bits because a large 64-bit quantity times a raw price could
    // overflow before the limit is compared.
    const __int128 amount = static_cast<__int128>(price.raw()) * quantity;
    // An amount equal to the limit still passes, and the second test covers negative quantities or
    // prices.
    if (amount > Currency::kInputLimit || amount < -Currency::kInputLimit)
      return QStringLiteral(
          "Die Menge ist zu groß.\n\nDer Betrag einer Position (Menge mal Preis) kann nur bis "
          "999.999.999,99 € berechnet werden. Bitte geben Sie eine kleinere Menge ein.");
  }
  return QString();
}

namespace {

// Names that Save fills itself. The comparison ignores case because SQLite does so for column
// names: "POSITION" is the same column as "position".
bool IsOwnColumn(const QString& name) {
  for (const char* own : {"_rowid", "position", "sortposition", "noteID", "datest"})
    if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
  return false;
}

// Writes one number to both order columns. It opens no transaction, so Delete and Move call it
// inside theirs.
void SetPosition(SQLiteDatabase& db, qint64 id, qint64 position) {
  db.ExecuteSQLOrThrow(QStringLiteral("UPDATE noteitems SET Position = ?, sortposition = ? WHERE _rowid = ?"),
                       {position, position, id});
}

// One item row of the named columns (already quoted) and their values.
void InsertRow(SQLiteDatabase& db, const QStringList& names, const QVariantList& values) {
  QStringList marks;
  // One marker per name, so the values must have the same count and order as the names.
  for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
  db.ExecuteSQLOrThrow(QStringLiteral("INSERT INTO noteitems (") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       values);
}

}  // namespace

// Builds names and values as parallel lists that serve both the update and the insert. A
// DatabaseException ends up in the outcome and does not reach the caller.
Outcome Save(SQLiteDatabase& db, const std::vector<std::pair<QString, QVariant>>& columns, qint64 itemId,
             qint64 owner, qint64 position) {
  Outcome out;
  QStringList names;
  QVariantList values;
  for (const auto& [name, value] : columns) {
    // Of a name given twice, also in different case, the first value wins.
    if (name.isEmpty() || IsOwnColumn(name) || names.contains(name, Qt::CaseInsensitive)) continue;
    names << name;
    values << value;
  }
  // The four fixed columns follow in the same order as their values below; changing one list alone
  // would write values to wrong columns.
  names << QStringLiteral("Position") << QStringLiteral("sortposition") << QStringLiteral("noteID")
        << QStringLiteral("datest");
  // datest: the real moment of writing (system clock), not the lesson's day.
  values << position << position << owner << VexaTime::systemDate();
  try {
    Transaction transaction(db);
    if (itemId >= 1) {
      QStringList sets;
      for (const QString& n : names) sets << n + QStringLiteral(" = ?");
      // The id comes last because its marker in the WHERE clause follows all SET markers.
      values << itemId;
      db.ExecuteSQLOrThrow(QStringLiteral("UPDATE noteitems SET ") + sets.join(QStringLiteral(", ")) +
                               QStringLiteral(" WHERE _rowid = ?"),
                           values);
      out.id = itemId;
    } else {
      // The rows from the new position on move one place down first.
      db.ExecuteSQLOrThrow(QStringLiteral("UPDATE noteitems SET Position = Position + 1, sortposition = "
                                          "Position + 1 WHERE noteID = ? AND Position >= ?"),
                           {owner, position});
      // With rows at 1, 2, 3 and a new row for 2, the update has left 1, 3, 4, so 2 is free.
      // SQLite reads the old Position in both expressions, which keeps the two columns equal.
      InsertRow(db, names, values);
      // Read directly after the insert, since a further insert on this connection would replace
      // it.
      out.id = db.LastRowID();
    }
    transaction.commit();
    out.ok = true;
  } catch (const DatabaseException& e) {
    // Clears an id already set when the commit itself fails, so a failed outcome carries id -1.
    out = Outcome{};
    out.error = e.message();
  }
  return out;
}

Outcome Delete(SQLiteDatabase& db, qint64 itemId, qint64 owner, WorkingCopy* copy) {
  Outcome out;
  if (itemId < 1) {
    out.ok = true;
    return out;
  }
  try {
    Transaction transaction(db);
    db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM noteitems WHERE _rowid = ?"), {itemId});
    // From here to the end of the loop a failure counts as one of renumbering, including a failure
    // of the query.
    out.renumbering = true;
    // The row id settles the order of rows that share a Position.
    const RowSet rest = db.SelectSQLOrThrow(
        QStringLiteral("SELECT _rowid, Position FROM noteitems WHERE noteID = ? ORDER BY Position, _rowid"),
        {owner});
    // After position 2 of 1 to 4 is deleted, 1, 3, 4 remain: the first row is skipped, 3 becomes 2
    // and 4 becomes 3.
    qint64 next = 1;
    for (const QVariantList& row : rest.Rows()) {
      if (row.value(1).isNull() || row.value(1).toLongLong() != next)
        SetPosition(db, row.value(0).toLongLong(), next);
      ++next;
    }
    out.renumbering = false;
    transaction.commit();
    out.ok = true;
    out.id = itemId;
    // Done after the commit, so a failed deletion keeps the pair. A leftover pair could make
    // Replace give a new row with the reused id the old row's id.
    if (copy && copy->key == owner)
      std::erase_if(copy->origins, [itemId](const auto& origin) { return origin.first == itemId; });
  } catch (const DatabaseException& e) {
    // Saved first because the fresh Outcome resets the flag.
    const bool renumbering = out.renumbering;
    out = Outcome{};
    out.error = e.message();
    out.renumbering = renumbering;
  }
  return out;
}

// The caller supplies the row's present position; it is not read here. Moving a row from 3 to 2
// gives the neighbour 3 and the row 2.
Outcome Move(SQLiteDatabase& db, qint64 itemId, qint64 owner, qint64 position, qint64 target) {
  Outcome out;
  if (itemId < 1 || target < 1) {
    out.ok = true;
    return out;
  }
  try {
    Transaction transaction(db);
    const RowSet neighbour = db.SelectSQLOrThrow(
        QStringLiteral(
            "SELECT _rowid FROM noteitems WHERE noteID = ? AND Position = ? AND _rowid <> ? LIMIT 1"),
        {owner, target, itemId});
    if (neighbour.RowCount() == 0) {
      // No row at the target: nothing to exchange.
      out.ok = true;
      // Leaves without a commit, as nothing has been written.
      return out;
    }
    SetPosition(db, neighbour.Value(0, 0).toLongLong(), position);
    SetPosition(db, itemId, target);
    transaction.commit();
    out.ok = true;
    out.id = itemId;
  } catch (const DatabaseException& e) {
    out = Outcome{};
    out.error = e.message();
  }
  return out;
}

namespace {

// Doubles inner quotes, so a"b becomes "a""b" and any column name can stand in the statement.
QString Quoted(const QString& column) {
  return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

}  // namespace

WorkingCopy Copy(SQLiteDatabase& db, qint64 document, qint64 key) {
  WorkingCopy copy{document, key, {}};
  Transaction transaction(db);
  // Every column but the row's id and its document, whatever columns the
  // learning situation's release gave the table.
  const QStringList all =
      db.SelectSQLOrThrow(QStringLiteral("SELECT * FROM noteitems LIMIT 0")).ColumnNames();
  QStringList columns;
  for (const QString& c : all)
    if (c.compare(QLatin1String("_rowid"), Qt::CaseInsensitive) != 0 &&
        c.compare(QLatin1String("noteID"), Qt::CaseInsensitive) != 0)
      columns << Quoted(c);
  const RowSet rows = db.SelectSQLOrThrow(
      QStringLiteral("SELECT _rowid FROM noteitems WHERE noteID = ? ORDER BY _rowid"), {document});
  const QString names = columns.join(QStringLiteral(", "));
  // For the columns Position and datest this selects both and puts the key in the place of noteID;
  // the second marker is the origin row.
  const QString insert = QStringLiteral("INSERT INTO noteitems (") + names +
                         (columns.isEmpty() ? QString() : QStringLiteral(", ")) +
                         QStringLiteral("noteID) SELECT ") + names +
                         (columns.isEmpty() ? QString() : QStringLiteral(", ")) +
                         QStringLiteral("? FROM noteitems WHERE _rowid = ?");
  copy.origins.reserve(static_cast<std::size_t>(rows.RowCount()));
  for (const QVariantList& row : rows.Rows()) {
    const qint64 origin = row.value(0).toLongLong();
    // Rows are copied one at a time because LastRowID tells only the latest id, and each copy must
    // be paired with its origin.
    db.ExecuteSQLOrThrow(insert, {key, origin});
    copy.origins.emplace_back(db.LastRowID(), origin);
  }
  transaction.commit();
  return copy;
}

// The order matters: deleting the document's rows first frees their ids. If row 12 was copied as
// 40, then 12 is deleted and 40 becomes 12.
void Replace(SQLiteDatabase& db, const WorkingCopy& copy) {
  db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM noteitems WHERE noteID = ?"), {copy.document});
  // A row the editor deleted from the copy is simply not there any more.
  for (const auto& [copied, origin] : copy.origins)
    db.ExecuteSQLOrThrow(QStringLiteral("UPDATE noteitems SET _rowid = ? WHERE _rowid = ? AND noteID = ?"),
                         {origin, copied, copy.key});
  // Comes last because the loop finds the copy's rows by the key. Rows added in the editor have no
  // origin; they move here too and keep their ids.
  db.ExecuteSQLOrThrow(QStringLiteral("UPDATE noteitems SET noteID = ? WHERE noteID = ?"),
                       {copy.document, copy.key});
}

}  // namespace NoteItemRows
