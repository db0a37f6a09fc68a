// Writing a business document: its "notes" row, the stock booking of a new
// delivery note, shipping notice or credit note, and its item rows taking
// the document's id, all in one transaction. The booking moves stock
// relatively (actualstock = actualstock - quantity), and an item whose
// product row is gone books nothing; a failure anywhere rolls everything
// back. No widget: the editor gathers the columns and
// asks the booking question through a callback.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

class SQLiteDatabase;

namespace NoteSave {

// The direction of a type's stock booking: -1 delivery note (4) and online
// shipping notice (35), +1 credit note (15), 0 every other type.
int StockDirection(qint64 type);
// The booking question of a type; empty for types that book nothing.
QString BookingQuestion(qint64 type);

// True for columns of item rows and products that the editor's fields
// carry but that are no columns of "notes" (quantity, itemTypeID, ...).
bool IsItemColumn(const QString& column);

struct Request {
  // The columns of "notes" with their values, each column once.
  std::vector<std::pair<QString, QVariant>> columns;
  qint64 id = -1;             // > 0: the stored document to update; else a new one
  qint64 type = 0;            // the document type (sindex)
  bool wasProcessed = false;  // stock already booked for this document
  qint64 itemOwner = -1;      // noteID of the item rows to take over (a draft key < -1)
  // Asked (inside the transaction) before a new document books stock;
  // true books. Unset: no booking.
  std::function<bool(const QString& question)> confirmBooking;
};

struct Result {
  bool ok = false;
  qint64 id = -1;            // the document's id after the save
  bool booked = false;       // stock was booked
  QStringList belowMinimum;  // "number name1" of products now below minimum stock
  int errorCode = 0;         // the database's code of a failure
  QString error;             // German text of a failure (with the database's message)
};

// Writes the document as described above. Never throws: a failure rolls
// back and is returned with its message; the database is then as before.
Result Save(SQLiteDatabase& db, const Request& request);

}  // namespace NoteSave
