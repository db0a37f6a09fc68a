// Draft keys of the item rows of documents not stored yet.
#include "NoteDraft.h"

#include "db/DraftItemRows.h"
#include "db/SQLiteDatabase.h"
#include "system/VexaSystem.h"

namespace NoteDraft {

// Gives each unsaved document a negative key for its item rows. Attach takes a key from NewKey and
// stores it in the document row, ItemOwner reads it back, and the delete functions remove rows
// left under such keys.
qint64 NewKey(SQLiteDatabase& db) {
  const RowSet rows = db.SelectSQLOrThrow(QStringLiteral("SELECT MIN(noteID) FROM noteitems"));
  qint64 lowest = 0;
  if (rows.RowCount() > 0 && !rows.Value(0, 0).isNull()) lowest = rows.Value(0, 0).toLongLong();
  // An empty table or a lowest noteID of 5 gives -2; a lowest of -4 gives -5.
  return std::min<qint64>(lowest, -1) - 1;
}

qint64 ItemOwner(const DictionaryRef& row) {
  if (!row) return -1;
  bool ok = false;
  const qint64 id = row->Value(QStringLiteral("_rowid")).toLongLong(&ok);
  if (ok && id > 0) return id;
  // A missing entry fails the conversion and ends in -1.
  const qint64 draft = row->Value(entry()).toLongLong(&ok);
  if (ok && DraftItemRows::isDraftKey(draft)) return draft;
  return -1;
}

qint64 ItemOwner(const smartSQLRowsetRef& rowset) {
  return ItemOwner(rowset ? rowset->FirstItem() : nullptr);
}

void Attach(SQLiteDatabase& db, const DictionaryRef& row) {
  if (!row) return;
  bool ok = false;
  const qint64 id = row->Value(QStringLiteral("_rowid")).toLongLong(&ok);
  // Stored rows leave before the query runs.
  if (ok && id > 0) return;
  row->SetValue(entry(), NewKey(db));
}

void MarkNewDeal(const DictionaryRef& row) {
  if (row) row->SetValue(newDealEntry(), true);
}

bool OpensNewDeal(const DictionaryRef& row) { return row && row->Value(newDealEntry()).toBool(); }

bool DeleteLeftovers(SQLiteDatabase& db) {
  return db.ExecuteSQL(QStringLiteral("DELETE FROM ") + DraftItemRows::table() + QStringLiteral(" WHERE ") +
                       DraftItemRows::condition());
}

void DeleteLeftoversAtOpening(SQLiteDatabase& db) {
  if (!DeleteLeftovers(db))
    VexaSystem::DebugLog(0, QStringLiteral("::: Artikelzeilen nicht gespeicherter Vorg\u00E4nge nicht gel\u00F6scht: ") +
                                db.ErrorMessage());
}

bool DeleteDraftItems(SQLiteDatabase& db, qint64 key) {
  // Keeps the items of stored documents out of the DELETE; having nothing to delete counts as
  // success.
  if (!DraftItemRows::isDraftKey(key)) return true;
  return db.ExecuteSQL(QStringLiteral("DELETE FROM noteitems WHERE noteID = ?"), {key});
}

}  // namespace NoteDraft
