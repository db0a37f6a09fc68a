// Writing the item rows of one document: storing a row (a new row placed
// at a position moves the following rows first, in the same transaction),
// deleting a row and closing up the positions, and exchanging a row's
// position with its neighbour. Every write sets `Position` and
// `sortposition` together, so printed documents keep the user's order.
// Each operation is one transaction; a failure rolls it back and returns
// the database's message. No widget.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

class Currency;
class SQLiteDatabase;

namespace NoteItemRows {

// Empty when `quantity` pieces at each of the unit prices stay within the
// amounts the program carries (999.999.999,99 €); else the German message
// that refuses the quantity.
QString QuantityRefusal(qint64 quantity, std::initializer_list<Currency> unitPrices);

struct Outcome {
  bool ok = false;
  qint64 id = -1;  // the row written (save, move)
  QString error;   // the database's message of a failure
  bool renumbering = false;  // the failure came while the positions were closed up
};

// Stores one item row of the document whose item rows carry `owner`.
// itemId >= 1 updates that row (no renumbering); otherwise a new row is
// inserted at `position`, the document's rows at that position or later
// moving one down first. `columns` are the row's columns (each once);
// Position, sortposition, noteID and datest are set here.
Outcome Save(SQLiteDatabase& db, const std::vector<std::pair<QString, QVariant>>& columns, qint64 itemId,
             qint64 owner, qint64 position);

// Deletes the row `itemId` of the document `owner` and renumbers the
// remaining rows 1..n in their position order, writing only rows whose
// position changes. itemId < 1 does nothing (ok).
Outcome Delete(SQLiteDatabase& db, qint64 itemId, qint64 owner);

// Exchanges the row `itemId` (now at `position`) with the row of the same
// document at `target`. ok with id -1 and no write when no row of the
// document holds `target`.
Outcome Move(SQLiteDatabase& db, qint64 itemId, qint64 owner, qint64 position, qint64 target);

// The item rows of one document as stored: every column's value of each
// row, its _rowid among them.
struct Snapshot {
  qint64 owner = 0;
  QStringList columns;
  std::vector<QVariantList> rows;
};

// Reads the rows of the document `owner`. Throws DatabaseException when
// the query fails.
Snapshot Take(SQLiteDatabase& db, qint64 owner);

// True when the rows of the snapshot's document are no longer those of the
// snapshot (a row added, deleted, moved or written since). Throws
// DatabaseException when the query fails.
bool Differs(SQLiteDatabase& db, const Snapshot& snapshot);

// Puts the rows of the snapshot's document back as the snapshot holds them,
// in one transaction: the rows it holds now are deleted and the snapshot's
// rows written again with every column's value and their own _rowid (a
// _rowid that another document's row took meanwhile gives the row a new
// one). Nothing is written when the rows are as the snapshot holds them.
Outcome Restore(SQLiteDatabase& db, const Snapshot& snapshot);

}  // namespace NoteItemRows
