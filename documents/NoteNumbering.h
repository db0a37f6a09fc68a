// Captions and number ranges of the document types, and the proposed
// number of a new document: the larger of the highest number stored for
// the type plus one and the range minimum of the preferences. The three
// dunning levels (6, 7, 8) share one caption pair and one number range, so
// their highest number is taken over all three. No widget.
#pragma once

#include <QString>

#include <functional>
#include <optional>

class SQLiteDatabase;

namespace NoteNumbering {

struct TypeInfo {
  QString dateCaption;    // caption of the document date
  QString numberCaption;  // caption of the document number
  QString minimumKey;     // preference of the range minimum; empty: minimum 0
};

// The entry of a document type (a sindex of notetypes); nothing for a type
// the program does not know.
std::optional<TypeInfo> Info(qint64 type);

// The whole number at the start of `text` (after blanks); 0 when there is
// none.
qint64 LeadingNumber(const QString& text);

// The highest notenumber stored for `type` (each dunning level on its
// own); nothing when no document of it is stored. Throws
// DatabaseException when the query fails.
std::optional<qint64> Highest(SQLiteDatabase& db, qint64 type);

// The proposal: max(highest + 1, minimum), the highest being 0 when no
// document of the type is stored. `preference` reads a preference by key
// (only asked when the type has a range key). Throws as Highest.
qint64 Propose(SQLiteDatabase& db, qint64 type, const std::function<QString(const QString&)>& preference);

// `proposed` while no document of `type` carries it, else a new proposal
// (Propose): what a document shown with the proposal is saved under. Throws
// as Highest.
qint64 StillFree(SQLiteDatabase& db, qint64 type, qint64 proposed,
                 const std::function<QString(const QString&)>& preference);

// The word the learner reads for a type's number ("Angebotsnummer"), or
// "Nummer" where the caption names no number ("Retourenschein").
QString NumberName(qint64 type);

}  // namespace NoteNumbering
