// Item-row writes of a document.
#include "NoteItemRows.h"

#include "db/DatabaseException.h"
#include "db/SQLiteDatabase.h"
#include "db/Transaction.h"
#include "global/Currency.h"
#include "global/VexaTime.h"

#include <QDateTime>
#include <QStringList>

namespace NoteItemRows {

QString QuantityRefusal(qint64 quantity, std::initializer_list<Currency> unitPrices) {
  for (const Currency& price : unitPrices) {
    const __int128 amount = static_cast<__int128>(price.raw()) * quantity;
    if (amount > Currency::kInputLimit || amount < -Currency::kInputLimit)
      return QStringLiteral(
          "Die Menge ist zu groß.\n\nDer Betrag einer Position (Menge mal Preis) kann nur bis "
          "999.999.999,99 € berechnet werden. Bitte geben Sie eine kleinere Menge ein.");
  }
  return QString();
}

namespace {

bool IsOwnColumn(const QString& name) {
  for (const char* own : {"_rowid", "position", "sortposition", "noteID", "datest"})
    if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
  return false;
}

void SetPosition(SQLiteDatabase& db, qint64 id, qint64 position) {
  db.ExecuteSQLOrThrow(QStringLiteral("UPDATE noteitems SET Position = ?, sortposition = ? WHERE _rowid = ?"),
                       {position, position, id});
}

// One item row of the named columns (already quoted) and their values.
void InsertRow(SQLiteDatabase& db, const QStringList& names, const QVariantList& values) {
  QStringList marks;
  for (qsizetype i = 0; i < names.size(); ++i) marks << QStringLiteral("?");
  db.ExecuteSQLOrThrow(QStringLiteral("INSERT INTO noteitems (") + names.join(QStringLiteral(", ")) +
                           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                       values);
}

}  // namespace

Outcome Save(SQLiteDatabase& db, const std::vector<std::pair<QString, QVariant>>& columns, qint64 itemId,
             qint64 owner, qint64 position) {
  Outcome out;
  QStringList names;
  QVariantList values;
  for (const auto& [name, value] : columns) {
    if (name.isEmpty() || IsOwnColumn(name) || names.contains(name, Qt::CaseInsensitive)) continue;
    names << name;
    values << value;
  }
  names << QStringLiteral("Position") << QStringLiteral("sortposition") << QStringLiteral("noteID")
        << QStringLiteral("datest");
  // datest: the real moment of writing (system clock), not the lesson's day.
  values << position << position << owner << VexaTime::systemDate();
  try {
    Transaction transaction(db);
    if (itemId >= 1) {
      QStringList sets;
      for (const QString& n : names) sets << n + QStringLiteral(" = ?");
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
      InsertRow(db, names, values);
      out.id = db.LastRowID();
    }
    transaction.commit();
    out.ok = true;
  } catch (const DatabaseException& e) {
    out = Outcome{};
    out.error = e.message();
  }
  return out;
}

Outcome Delete(SQLiteDatabase& db, qint64 itemId, qint64 owner) {
  Outcome out;
  if (itemId < 1) {
    out.ok = true;
    return out;
  }
  try {
    Transaction transaction(db);
    db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM noteitems WHERE _rowid = ?"), {itemId});
    out.renumbering = true;
    const RowSet rest = db.SelectSQLOrThrow(
        QStringLiteral("SELECT _rowid, Position FROM noteitems WHERE noteID = ? ORDER BY Position, _rowid"),
        {owner});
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
  } catch (const DatabaseException& e) {
    const bool renumbering = out.renumbering;
    out = Outcome{};
    out.error = e.message();
    out.renumbering = renumbering;
  }
  return out;
}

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

RowSet RowsOf(SQLiteDatabase& db, qint64 owner) {
  return db.SelectSQLOrThrow(QStringLiteral("SELECT * FROM noteitems WHERE noteID = ? ORDER BY _rowid"),
                             {owner});
}

// The same value as stored: the same storage class and the same content.
bool SameStored(const QVariant& a, const QVariant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
  return a.typeId() == b.typeId() && a == b;
}

QString Quoted(const QString& column) {
  return QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
         QLatin1Char('"');
}

}  // namespace

Snapshot Take(SQLiteDatabase& db, qint64 owner) {
  const RowSet rows = RowsOf(db, owner);
  return Snapshot{owner, rows.ColumnNames(), rows.Rows()};
}

bool Differs(SQLiteDatabase& db, const Snapshot& snapshot) {
  const RowSet now = RowsOf(db, snapshot.owner);
  if (now.ColumnNames() != snapshot.columns || now.Rows().size() != snapshot.rows.size()) return true;
  for (std::size_t r = 0; r < snapshot.rows.size(); ++r) {
    const QVariantList& was = snapshot.rows[r];
    const QVariantList& is = now.Rows()[r];
    if (was.size() != is.size()) return true;
    for (qsizetype c = 0; c < was.size(); ++c)
      if (!SameStored(was[c], is[c])) return true;
  }
  return false;
}

Outcome Restore(SQLiteDatabase& db, const Snapshot& snapshot) {
  Outcome out;
  try {
    Transaction transaction(db);
    if (!Differs(db, snapshot)) {
      out.ok = true;
      return out;
    }
    db.ExecuteSQLOrThrow(QStringLiteral("DELETE FROM noteitems WHERE noteID = ?"), {snapshot.owner});
    const qsizetype key = snapshot.columns.indexOf(QStringLiteral("_rowid"));
    for (const QVariantList& row : snapshot.rows) {
      QStringList names;
      QVariantList values;
      // A _rowid another document's row holds now is left to SQLite.
      const bool keyFree =
          key >= 0 &&
          db.SelectSQLOrThrow(QStringLiteral("SELECT 1 FROM noteitems WHERE _rowid = ?"), {row.value(key)})
                  .RowCount() == 0;
      for (qsizetype c = 0; c < snapshot.columns.size(); ++c) {
        if (c == key && !keyFree) continue;
        names << Quoted(snapshot.columns[c]);
        values << row.value(c);
      }
      InsertRow(db, names, values);
    }
    transaction.commit();
    out.ok = true;
  } catch (const DatabaseException& e) {
    out = Outcome{};
    out.error = e.message();
  }
  return out;
}

}  // namespace NoteItemRows
