// The field-table record engine: it binds a window's controls and a list's
// columns to one table's columns through a field table (FieldTable: row 2
// control name, row 3 column, row 4 type code, row 5 pre-save value; field
// 0 the key). Windows list a table, show a row in their fields, clear,
// enable and disable them, and insert, update and delete rows with it.
//
// Conventions of every operation:
//  - Controls are found by the field walk: for each field of the
//    operation's range, every control of the window (all descendants, in
//    creation order) whose objectName equals the field's control name,
//    letter case ignored; every match gets the action. Text fields, text
//    areas, date controls, check boxes and picture canvases take part;
//    popups, labels, lists and buttons are passed over (FieldControl).
//  - A field count above the table's field count counts as the table's.
//  - Failures are shown to the user (Platform::message) and logged; the
//    Boolean results tell the caller what happened and may be ignored.
//  - Values are always bound; table names, column names and sort orders
//    come only from the program's field tables and constants.
//  - A write that finds a transaction open on the connection (its caller's)
//    joins it and neither commits nor rolls it back; otherwise it runs in a
//    transaction of its own.
// Type-code conversions: FieldValues.h. The pre-save buffer: PreSave.h.
#pragma once

#include "global/FieldTable.h"

#include <QString>
#include <QVariantList>

#include <optional>

class QTableWidget;
class QWidget;
class RowSet;

namespace Datenbank {

// ---- window fields ----

// Empties the controls of fields 0..n-1: no text, unticked, no picture.
void ClearFields(int fieldCount, const FieldTable& fields, QWidget* window);
// Copies list row `row` (0-based; cell i = field i) into the controls of
// fields 0..n-1. Text controls: "B" fields get "true" for the cell "Ja"
// (any case) else "false"; other codes the cell text (only written when it
// differs). Check boxes: "B" ticked for a yes-text; any other code shows
// "(Datenbank.CopyFields) Unbekannter Controltyp" and keeps the box. Picture
// canvases: the cell's Base64 PNG (empty: no picture). Each control
// remembers the cell's stored value (lists filled by the engine keep it
// beside the text), so a save writes it back unchanged while the control
// still shows the cell text. False (nothing copied) for a row outside the
// list or a null list.
bool CopyFields(int fieldCount, const FieldTable& fields, QWidget* window, const QTableWidget* list, int row);
// CopyFields for the list row of a table's record, after checking that the
// record still exists: `table`'s row whose key column (field 0) holds the
// list row's key (cell 0, its stored value when the engine filled the
// list). A record deleted elsewhere clears the fields, tells the user "Der
// Datensatz ist nicht mehr vorhanden ..." and gives false; the caller lists
// again. False, silently, for a row outside the list.
bool ShowRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window,
                const QTableWidget* list, int row);
void EnableFields(int fieldCount, const FieldTable& fields, QWidget* window);
// Disables them; writes each examined text control's and check box's name
// as a trace line to the system log (whatever the debug level).
void DisableFields(int fieldCount, const FieldTable& fields, QWidget* window);

// ---- listing ----

// Lists every row of `table` in `list`: "select <columns of fields 0..n-1,
// empty ones left out> from <table> order by  <sortOrder>", cells by type
// code (CopyRecordset2Listbox). True when the list was filled. Without a
// connection: false, silently, list unchanged. A failed query: beep, the
// database-error message, a log line with the statement; list unchanged.
// `window` is not used.
bool ReadAll(const QString& table, const QString& sortOrder, int fieldCount, const FieldTable& fields,
             QWidget* window, QTableWidget* list);
// The same for a complete query of the caller whose result columns match
// fields 0, 1, 2, ... by position; `values` are bound to its "?"
// placeholders. The field count is the result's column count.
bool ReadAllSQL(const QString& statement, const FieldTable& fields, QWidget* window, QTableWidget* list,
                const QVariantList& values = {});
// Replaces the list's rows by the rows of `result`: cell i of a row is
// result column i (0-based) formatted by field i's type code (FieldValues::
// displayText; "-" leaves the cell as it is). A missing column shows
// "(Datenbank.CopyRecordset2Listbox) Datenfeld leer", a code without a rule
// "((Datenbank.CopyRecordset2ListBox) Unbekannter Datentyp des Feldes", each
// once per call and field. The list gets at least `fieldCount` columns.
void CopyRecordset2Listbox(const RowSet& result, int fieldCount, const FieldTable& fields,
                           QTableWidget* list);
// The ORDER BY text for sorting a list by the column of list column /
// field `field` ("<column>" or "<column> DESC"); nullopt when the field is
// outside 0..n-1 or has no column, or when the column is not a plain name.
std::optional<QString> ListSortOrder(const FieldTable& fields, int fieldCount, int field, bool descending);
// ReadAll sorted by a list header click on column `field`; false (list
// unchanged, nothing run) when ListSortOrder refuses it.
bool ReadAllSorted(const QString& table, int field, bool descending, int fieldCount, const FieldTable& fields,
                   QWidget* window, QTableWidget* list);

// ---- writing from a window ----

// Inserts one row from the controls of fields 1..n-1 (the database assigns
// the key): "S"/"P" text, "D"/"C" double, "I" integer (German number
// texts, grouping points allowed; empty: 0), "B" check box "true"/"false",
// "DS"/"TS"/"DTS" SQL date texts, picture canvases Base64 PNG text; a
// control that still shows what CopyFields put there gives the stored value
// unchanged; "-" fields are not stored; other codes show
// "(Datenbank.NewRecord) *** Unbekannter Feldtyp" and are left out. A text
// that is no value of its code (no date; "19 %" or "7.5.0" for a number)
// stops the save with a message naming the field and marks it red. On a database error: beep, the
// database-error message, rollback, the controls keep what the user typed; false. In its own transaction the
// controls are cleared only after a successful commit (a failed commit shows its "commit error" message and
// keeps them); when it joined the caller's transaction it leaves the controls to the caller. True when the
// row was written.
bool NewRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window);
// Updates the row whose key the text control of field 0 shows: "UPDATE
// <table> SET <col> = ?, ... where <key column> = ?" with the values of
// NewRecord ("B" "true"/"false"), the key last, all bound. Unknown codes
// show "Unbekannter Feldtyp" and are left out. A statement that does not
// prepare shows "preparation error ..." and writes nothing; a missing key
// control stops with a message. The controls are kept. True when the
// statement ran, changed the row and (own transaction) committed. A key
// without a row (deleted elsewhere, or empty) changes nothing: the user is
// told "Der Datensatz ist nicht mehr vorhanden ..." and the result is false.
bool ModifyRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window);

// The save step of an editor: NewRecord when the key control (field 0)
// is empty or missing, ModifyRecord otherwise; their result.
bool SaveRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window);

// ---- deleting and numbering ----

// Deletes the rows of `table` whose key column (field 0) equals `key`
// (bound) and clears the fields. Without a connection: "Das
// Datenbankdokument konnte nicht geöffnet werden." + file name, nothing
// else. A database error shows its message alone and keeps the fields. A
// key without a row deletes nothing, shows nothing and clears the fields
// as a delete does (true).
// Commits nothing: outside a transaction the delete stands at once, inside
// the caller's it is the caller's to commit. `list` is not used.
bool DeleteRecord(const QString& table, int fieldCount, const FieldTable& fields, const QString& key,
                  QWidget* window, QTableWidget* list = nullptr);
// The first number from `current` up to `maximum`, then from `minimum` up
// to `current`, that no row of `table` holds in `column` (each candidate
// bound as its decimal text). The three texts are read as leading numbers
// ("1005.7" is 1005, "" is 0). The current number need not lie in the
// range: below the minimum the search starts there (an empty current text
// gives 0 when no row holds 0); above the maximum the first part tries
// nothing and the second runs from the minimum up to the current number
// (so maximum + 1 when the range is used up). The empty text when no
// candidate is free or without a connection; a failed query shows the
// database-error message and gives the empty text.
QString NextFreeNumber(const QString& minimum, const QString& current, const QString& maximum,
                       const QString& table, const QString& column);

// How a search for a free number ended, for a caller that tells the user
// why it got none: `number` holds the digits when Found, else it is empty.
//  - NoneFree: every candidate tried is taken, or there is none to try (a
//    minimum above the maximum with the current number between them).
//  - QueryFailed: a query failed; its database-error message has been shown.
//  - NotConnected: the database could not be connected; nothing was shown.
struct FreeNumber {
  enum class Outcome { Found, NoneFree, QueryFailed, NotConnected };
  Outcome outcome = Outcome::NoneFree;
  QString number;
};
// The search of NextFreeNumber, with its outcome; it shows and logs what
// NextFreeNumber does.
FreeNumber SearchFreeNumber(const QString& minimum, const QString& current, const QString& maximum,
                            const QString& table, const QString& column);

}  // namespace Datenbank
