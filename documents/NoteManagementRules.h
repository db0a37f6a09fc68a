// The rules of the document management window without widgets: the list's
// query, the next project number, which document types may follow a
// document, finding a document of a type in a deal, deleting a document
// with its items, and preparing a follow-up document (its row, its copied
// items and its default dunning title and text).
//
// Every value that comes from the user or a row is bound; column names come
// from the program's own tables. Functions that read or write the database
// throw DatabaseException on a failed statement.
#pragma once

#include "db/SQLiteDatabase.h"
#include "db/Statement.h"
#include "DunningText.h"
#include "db/smartSQLRowset.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace NoteRules {

// The type numbers the rules name.
inline constexpr qint64 kPickingList = 3;
inline constexpr qint64 kInvoice = 5;
inline constexpr qint64 kReminder = 6;
inline constexpr qint64 kDunning = 7;
inline constexpr qint64 kFinalDunning = 8;
inline constexpr qint64 kOnlineOrder = 30;
inline constexpr qint64 kShippingNotice = 35;

using Statement = ::Statement;

// ---- the document list ----

// The fields of the list, in query order (after the id column "_rowid").
QStringList ListFields();
// The list's query: documents with their type name, filtered by `search`
// (trimmed; empty: all) on the type name, the first name line and the
// document number, ordered by `sortField` (only a field of ListFields();
// anything else, or empty, gives projectID then notedate ascending).
Statement ListQuery(const QString& search, const QString& sortField, bool descending);
// Header, width and type code of a list field (letter case ignored); the
// hidden fields answer an empty header, "0" and an empty code.
QString ListHeader(const QString& field);
QString ListWidth(const QString& field);
QString ListTypeCode(const QString& field);

// ---- new documents ----

// One more than the highest project number stored; 1 when no document
// carries one.
qint64 NextProjectNumber(SQLiteDatabase& db);
// `proposed` while no document carries it, else NextProjectNumber: what a
// new deal prepared with `proposed` is saved under.
qint64 FreeProjectNumber(SQLiteDatabase& db, qint64 proposed);

// ---- follow-up types ----

// True when a menu item named `typeName` may not follow a document of type
// `selectedType` (names compared without regard to case).
bool FollowUpDisabled(const QString& typeName, qint64 selectedType);

struct TypeChoice {
  QString name;
  qint64 sindex = 0;
  bool checked = false;  // the selected document's own type
  bool enabled = true;
};
// Every document type in sindex order with its check mark and enabling.
std::vector<TypeChoice> FollowUpTypes(SQLiteDatabase& db, qint64 selectedType);

// The `_rowid` of a document of `type` in project `project` (the first the
// database returns), nullopt when there is none or project is 0 or below.
std::optional<qint64> ExistingInProject(SQLiteDatabase& db, qint64 type, qint64 project);

// The German question text when such a document exists.
QString ExistingQuestion(const QString& typeName);

// ---- deleting ----

// Deletes the document `rowid` and exactly its item rows in one
// transaction; nothing is deleted when a statement fails.
void DeleteDocument(SQLiteDatabase& db, qint64 rowid);

// ---- follow-up documents ----

// A new row set holding a copy of the first row of `source` turned into an
// unsaved follow-up of type `newType` dated `now`: `_rowid` -1, the
// predecessor's number and dates in PreviousNoteNumber, LastNoteDate,
// LastDueDate and, by the predecessor's type, InvoiceNr/InvoiceDate,
// RemindDate or WarningDate; WasProcessed false. `source` is not changed.
// nullptr when `source` holds no row.
smartSQLRowsetRef PrepareFollowUpRow(const smartSQLRowsetRef& source, qint64 newType, const QDateTime& now);

// Copies every item row of document `sourceId` as a new row under
// `targetKey` (new _rowid, datest `stamp` as "yyyy-MM-dd HH:mm:ss", no
// timest) in one transaction; returns the number of rows copied.
int CopyItems(SQLiteDatabase& db, qint64 sourceId, qint64 targetKey, const QDateTime& stamp);

struct DunningTexts {
  QString title;
  QString text;
};
// The placeholder values of the dunning texts, read from a document `row`
// (InvoiceNr as the plain stored number, "5003"; dates as "dd.MM.yyyy";
// totalamount as a currency text) and `finalDate`; the dunning letter's
// "<rmddate>" is the row's LastNoteDate.
DunningText::Values DunningValues(const DictionaryRef& row, const QDate& finalDate);
// The default title and text (DunningText) of a follow-up named
// `typeName` ("Zahlungserinnerung", "Mahnung", "Letzte Mahnung"; letter
// case ignored), placeholders filled from the prepared `row` and
// `finalDate` ("<rmddate>" from RemindDate in both letters); nullopt for
// every other type.
std::optional<DunningTexts> DunningFor(const QString& typeName, const DictionaryRef& row,
                                       const QDate& finalDate);

// Fills the dunning fields of a prepared follow-up named `typeName`: the
// due date 14 calendar days after `today` (the payment period stays the
// predecessor's) and the default title and text with that due date. False
// (row unchanged) for every type but the three dunning levels.
bool PrepareDunning(const DictionaryRef& row, const QString& typeName, const QDate& today);

// How the editor opens on a prepared follow-up named `typeName`: the tab it
// shows (-1: the one the editor shows by itself) and whether saving offers
// to print. A picking list and the dunning levels open on "Kalkulation"
// (2); a picking list is not offered for printing.
struct FollowUpOpening {
  int tab = -1;
  bool offerPrint = true;
};
FollowUpOpening OpeningFor(const QString& typeName);

// A stored or prepared date value (QDateTime, QDate or text) as
// "dd.MM.yyyy"; empty when there is none.
QString DateText(const QVariant& value);

}  // namespace NoteRules
