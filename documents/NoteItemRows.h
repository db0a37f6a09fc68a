// Writing the item rows of one document: storing a row (a new row placed
// at a position moves the following rows first, in the same transaction),
// deleting a row and closing up the positions, and exchanging a row's
// position with its neighbour. Every write sets `Position` and
// `sortposition` together, so printed documents keep the user's order.
// Each operation is one transaction; a failure rolls it back and returns
// the database's message. No widget.
#pragma once

#include <QString>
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

}  // namespace NoteItemRows
