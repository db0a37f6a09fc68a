// Note: the in-memory form of one business document's item rows, one row
// per item and one column per field of the note-item field map
// (Vazizodu::noteitemstablefields, 30 fields: column k = field k), with the
// page state of the document wizard. The rows grow as needed (no fixed
// limit); cells outside the held rows read empty.
//
// Item rows are loaded, stored and deleted by document id in the table
// Vazizodu::noteitemstablename ("noteitems") on Datenbank::db(). Stores and
// deletes join a transaction their caller opened (and never commit it);
// without one they run in their own. SaveDocument writes a document's
// header and its items as one transaction.
//
// Cell texts by type code: "S" the text, "D" "1.234,50", "I" "1234",
// "B" "Ja"/"Nein". Loaded cells keep their stored value beside the text; a
// cell left as loaded is stored back unchanged.
#pragma once

#include "global/FieldTable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>
#include <vector>

class Note {
 public:
  // Columns a row can hold (the note-item map uses 0..29).
  static constexpr int kMaxColumns = 101;

  // The start values below; no item rows.
  Note();

  qint64 NoteID = -1;      // _rowid of the document in "notes"
  qint64 NoteNumber = -1;  // document number (wizard)
  qint64 NoteType = -1;    // document type, a sindex of notetypes (wizard)
  int Page = 1;            // wizard page: 1 header, 2 items, 3 closing, 0 ends
  int Position = 1;        // position counter of the wizard's item page
  int SortPosition = 1;    // sort-position counter of the wizard's item page
  bool EditMode = false;   // the document is stored already
  bool aborted = false;    // the wizard was cancelled
  bool ContinueProcess = false;
  qint64 OriginalNoteID = 0;  // an earlier document the wizard marks as processed
  bool NoteAlreadyFilled = false;
  bool NoteItemAlreadyFilled = false;
  bool NoteBackAlreadyFilled = false;

  // ---- the item rows ----

  // Number of item rows held (rows 0..Itemcount()-1).
  int Itemcount() const { return static_cast<int>(items_.size()); }
  // Grows with empty rows or drops rows at the end.
  void setItemcount(int count);
  // Cell (row, column); empty outside the held rows or columns.
  QString Item(int row, int column) const;
  // Sets a cell; rows up to `row` are added as needed. Columns outside
  // 0..kMaxColumns-1 and negative rows are ignored.
  void setItem(int row, int column, const QString& text);
  // Appends an empty row and returns its index.
  int AppendItem();
  // Removes a row; the rows after it move up. No effect outside.
  void RemoveItem(int row);
  void ClearItems() { items_.clear(); }
  // Rebuilds the rows in a new order: row i becomes the former row
  // `from[i]` (its cells and what it remembers of a load), or a new empty
  // row where `from[i]` is not a held row. Rows not named are dropped.
  void ArrangeItems(const std::vector<int>& from);

  // ---- database ----

  // Replaces the held rows by the stored items of document `noteID` in
  // sort-position order. True when at least one row was loaded. A failed
  // query shows the database-error message and keeps the held rows; a
  // document without items shows "*** Zum Vorgang wurden keine Items in der
  // Datenbank gefunden" and leaves no rows. NoteID is not changed.
  bool LoadItems(qint64 noteID);
  // Stores rows 0..Itemcount()-1 as new item rows of `noteID` (column 13 of
  // every row is set to it first). All or nothing: the first refused row
  // shows the database-error message and rolls back this call's rows (in
  // the caller's transaction: makes the caller's commit roll back). True
  // when every row was stored. Never deletes or updates existing rows.
  bool SaveItems(qint64 noteID);
  // Deletes the stored item rows of `noteID`; true when the database
  // reported no error (also when there was nothing to delete). Commits
  // nothing of a caller's transaction.
  bool DeleteItems(qint64 noteID);
  // The cell of `item` for the first field among 0..fieldCount-1 whose
  // control name equals `fieldName` (letter case ignored); "Not found"
  // (and a level-1 log line) when none does.
  QString GetNoteItemField(int item, const QString& fieldName, int fieldCount,
                           const FieldTable& fields) const;

  // Writes the document as one unit in one transaction: its header from the
  // pre-save buffer of `fields` (the document map, table `table`) - an
  // insert when NoteID < 1, else an update of row NoteID after which its old
  // items are deleted - and then the held item rows under its key. On
  // success NoteID holds the key; on failure everything is rolled back (or,
  // inside a caller's transaction, left for the caller's commit to roll
  // back), NoteID is as before and false is returned.
  bool SaveDocument(const QString& table, int fieldCount, FieldTable& fields);

 private:
  // One item row: its cells, and for the cells LoadItems filled, the text
  // it showed with the stored value behind it. While a cell still holds
  // that text, SaveItems writes the stored value unchanged (a price of
  // 8.4034 shown "8,40" stays 8.4034).
  struct Row {
    QStringList cells;
    QHash<int, std::pair<QString, QVariant>> loaded;
  };
  std::optional<QVariant> unchangedStored(int row, int column) const;

  std::vector<Row> items_;
};
