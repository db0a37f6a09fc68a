// The key that ties the item rows of a document not stored yet to that one
// document. Such a document is shown from a row whose `_rowid` is -1; its
// item rows are stored in "noteitems" under a draft key of its own (below
// -1 and below every noteID stored), kept in the document row under the
// entry "_draftid", so that no other writer's rows with -1 are ever taken
// for them. The save moves the rows of the draft key to the new document.
#pragma once

#include "db/cDictionary.h"
#include "db/smartSQLRowset.h"

#include <QString>

class SQLiteDatabase;

namespace NoteDraft {

// The entry of the document row that holds the draft key.
inline QString entry() { return QStringLiteral("_draftid"); }

// The entry that marks a prepared row opening a deal of its own ("Neu",
// "Neuer Vorgang"): its project number was the next one when the row was
// prepared, and the save takes the next one anew should another document
// hold it by then. A follow-up continues its predecessor's deal and
// carries none.
inline QString newDealEntry() { return QStringLiteral("_newdeal"); }
// Marks `row` as opening a deal of its own; true when it is so marked.
void MarkNewDeal(const DictionaryRef& row);
bool OpensNewDeal(const DictionaryRef& row);

// A fresh draft key: one below the smallest noteID stored and at most -2.
// Throws DatabaseException when the query fails.
qint64 NewKey(SQLiteDatabase& db);

// The noteID the item rows of the document in `row` carry: its `_rowid`
// when stored (> 0), else its draft key, else -1. nullptr gives -1.
qint64 ItemOwner(const DictionaryRef& row);
// The same for the first row of a selection row set.
qint64 ItemOwner(const smartSQLRowsetRef& rowset);

// Puts a fresh draft key into the document row (a row that is stored
// already keeps none). Throws DatabaseException when the query fails.
void Attach(SQLiteDatabase& db, const DictionaryRef& row);

// Deletes the item rows of every draft (noteID below -1) that an editor
// closed without saving or a crash left behind. Only while no document
// editor is open. True when the statement succeeded.
bool DeleteLeftovers(SQLiteDatabase& db);

// The same when a learning situation is opened (no editor is open then):
// an archive saved by an older release while an editor held a draft, or a
// crash, may bring such rows along. A failure is logged with the
// database's cause; the rows then count for no change and no save packs
// them (DraftItemRows).
void DeleteLeftoversAtOpening(SQLiteDatabase& db);

// Deletes the item rows stored under `key` when it is a draft key (below
// -1); nothing for any other key. True when nothing failed.
bool DeleteDraftItems(SQLiteDatabase& db, qint64 key);

}  // namespace NoteDraft
