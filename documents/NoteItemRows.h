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

// The editor's own copy of a stored document's item rows: the rows of
// `document` copied under the draft key `key`, every column's value as
// stored. The editor writes only the copy; the document's rows stay as last
// saved until its "Speichern" puts the copy in their place. Like every
// draft's rows the copy is no content of the learning situation: no
// archive, change check or crash recovery sees it.
struct WorkingCopy {
  qint64 document = 0;
  qint64 key = 0;
  // Each copied row's id and the id of the document's row it was copied
  // from; the document's "Speichern" gives the copy its rows' ids back.
  std::vector<std::pair<qint64, qint64>> origins;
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
// position changes. itemId < 1 does nothing (ok). A row of `copy` (rows
// under copy->key) deleted so is no copy of its document's row any more:
// SQLite may give its id to the next new row.
Outcome Delete(SQLiteDatabase& db, qint64 itemId, qint64 owner, WorkingCopy* copy = nullptr);

// Exchanges the row `itemId` (now at `position`) with the row of the same
// document at `target`. ok with id -1 and no write when no row of the
// document holds `target`.
Outcome Move(SQLiteDatabase& db, qint64 itemId, qint64 owner, qint64 position, qint64 target);

// Copies the rows of `document` under `key` (a draft key no row carries
// yet) in one transaction. Throws DatabaseException when a statement fails;
// nothing is copied then.
WorkingCopy Copy(SQLiteDatabase& db, qint64 document, qint64 key);

// Puts the copy's rows in the place of the document's rows: the document's
// rows are deleted, the copy's rows take the document's id, and those
// copied from a row of the document take that row's id again. Runs inside
// the caller's transaction (the document's save); throws DatabaseException
// when a statement fails.
void Replace(SQLiteDatabase& db, const WorkingCopy& copy);

}  // namespace NoteItemRows
