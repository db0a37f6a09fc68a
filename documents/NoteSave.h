// Writing a business document: its "notes" row, the stock booking of a new
// delivery note, shipping notice or credit note, and its item rows (a new
// document's draft rows taking the document's id, a stored document's rows
// replaced by its editor's copy), all in one transaction; a new document's numbers that
// another document took while it was a draft (an online order takes the
// next project and online-order number) are taken anew in it. The booking
// moves stock relatively (actualstock = actualstock - quantity), and an item whose
// product row is gone books nothing; a failure anywhere rolls everything
// back. No widget: the editor gathers the columns and
// asks the booking question through a callback.
#pragma once

#include "NoteItemRows.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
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
  // A stored document's rows as its editor changed them: they replace the
  // document's rows. Unset for a new document, whose rows are its draft's.
  std::optional<NoteItemRows::WorkingCopy> workingCopy;
  // The noteID whose item rows belong to the document row the editor shows
  // (NoteDraft::ItemOwner of that row): a new document's draft key, a stored
  // document's id. When given, a draft's rows are saved only with the new
  // document they were made for.
  std::optional<qint64> shownOwner;
  // Asked (inside the transaction) before a new document books stock;
  // true books. Unset: no booking.
  std::function<bool(const QString& question)> confirmBooking;
  // A new document that opens a deal of its own: a project number another
  // document holds by now is replaced by the next one. A follow-up keeps
  // its deal's number.
  bool newDeal = false;
  // The number the editor proposed for the type: when a new document still
  // carries it and another document of the type holds it by now, the next
  // proposal is stored instead.
  std::optional<qint64> proposedNumber;
  // Reads a preference by key, for the range minimum of that proposal.
  std::function<QString(const QString&)> preference;
};

// A number the draft was shown that another document took meanwhile, and
// the one the document was stored under instead.
struct Renumbered {
  QString name;  // "Projektnummer", "Angebotsnummer", ...
  qint64 shown = 0;
  qint64 stored = 0;
};

struct Result {
  bool ok = false;
  qint64 id = -1;                      // the document's id after the save
  bool booked = false;                 // stock was booked
  QStringList belowMinimum;            // "number name1" of products now below minimum stock
  std::vector<Renumbered> renumbered;  // the numbers taken anew, project first
  int errorCode = 0;                   // the database's code of a failure
  QString error;                       // German text of a failure (with the database's message)
};

// Empty when the item rows the request carries belong to the document it
// saves: a stored document's copy to that stored document, a draft (with
// shownOwner given) to the new document it was made for. Otherwise the
// German refusal, which Save returns without writing anything.
QString ForeignRowsRefusal(const Request& request);

// Writes the document as described above. Never throws: a failure rolls
// back and is returned with its message; the database is then as before.
Result Save(SQLiteDatabase& db, const Request& request);

// What the learner is told about the numbers taken anew: a first line,
// an empty line, one line per number naming the old and the new one.
QString RenumberedNotice(const std::vector<Renumbered>& renumbered);

}  // namespace NoteSave
