// Saving the wizard's document, without any window: the number range of the
// document type, the stock booking of the items and the write of the
// document with its items.
//
// A save is one transaction: the stock booking (when asked for), the
// document row (insert for a new document, update for a stored one) and its
// item rows either all stand or none does. A new document takes the first
// number that no document of its type's range holds yet, searched from the
// proposal (the number it shows, else the range's "Actual" value) up to the
// range's maximum and only then from its minimum on; a proposal outside
// the range is searched from the minimum, and a range whose minimum lies
// above its maximum gives the proposal or the first free number above it
// (freeNumber). The range's "Actual" preference advances only after the
// transaction has committed. Booking the stock leaves no mark on the
// document: saving it again with the booking books its items again.
#pragma once

#include "global/FieldTable.h"

#include <QList>
#include <QString>

#include <optional>

class Note;
class SQLiteDatabase;

namespace WizardSave {

// The word of a type's number range ("Quotation", "DeliveryNote", ...;
// types 6-8 share "Reminder"); empty for a type without one (11 among them).
QString typeWord(qint64 type);
// Every type that shares the range of `word`.
QList<qint64> typesOfWord(const QString& word);

// A number range: "pref.Edit" + word + "Actual", "Min", "Max".
struct Range {
  qint64 actual = 1;
  qint64 min = 1;
  qint64 max = 65000;
};
// Reads the three keys; a missing key shows its message
// ("(NoteEditBack.SaveNote) Nummerkreis Aktuell für Vorgangstyp<word> nicht
// vorhanden oder initialisiert", "... Min ...", "... Max ...") and takes
// its default (1, 1, 65000).
Range readRange(const QString& word);

// The first number from `from` up to the range's maximum, then from its
// minimum on, that no document of `types` carries (a `from` outside the
// range is searched from the minimum); nullopt when every number of the
// range is taken or the query fails (its message shown). A range whose
// minimum lies above its maximum gives `from` or the first free number
// above it.
std::optional<qint64> freeNumber(SQLiteDatabase& db, const QList<qint64>& types, qint64 from,
                                 const Range& range);

// The Actual value after `used` was given out: used + 1, or the minimum
// (`wrapped` true) when `used` is the maximum or above it.
qint64 nextActual(qint64 used, const Range& range, bool* wrapped = nullptr);

// Lowers the actual stock of each item's product by its quantity (one
// relative update per item with a product id; an item whose product row is
// gone books nothing and is no error). For use inside the caller's
// transaction; false at the first failed statement (the database's message
// shown).
bool bookStock(SQLiteDatabase& db, const Note& note);

// Saves the document whose header stands in the pre-save buffer of
// `fields` (the document map, 79 fields) and whose items the record holds.
// With `withStock` the items are booked out of stock; the booking leaves no
// mark on the document (its processed flag is the closing page's). True
// when the transaction committed (NoteID then holds the document's key, and
// a new document's range has advanced). On false the user has been told
// why, nothing was written, NoteID is unchanged and the buffer holds what
// it held before.
bool save(Note& note, FieldTable& fields, bool withStock);

}  // namespace WizardSave
