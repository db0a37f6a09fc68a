// The pre-save buffer of a field table (row 5: one text per field) and the
// writes from it. The buffer carries one record outside any window: the
// document wizard collects a document's header in it page by page and
// writes it with NewRecordOfPreSave / ModifyRecordOfPreSave; printing fills
// it from the database and the print forms read single values by control
// name. Tables built without row 5 hold no buffer: their values read empty
// and writes to them are dropped.
//
// Value forms in the buffer, by type code: PreSaveFields writes what the
// database writes read ("D"/"C" "1.234,50", "I" "1234", "B" "Ja"/"Nein",
// "DS" "2024-03-05", "TS" "14:30:00", "DTS" "2024-03-05 14:30:00", "P"
// Base64 PNG); CopyRecordset2PreSaveFields writes the forms the print
// forms show ("I" "1.234", "DS" "05.03.2024"). Both forms read back to the
// same values.
#pragma once

#include "global/FieldTable.h"

#include <QString>
#include <QVariantList>

class QWidget;
class RowSet;

namespace Datenbank {

// Empties row 5 of fields 0..n-1.
void PreClearFields(int fieldCount, FieldTable& fields);
// Reads the window's controls of fields 1..n-1 into row 5 (field 0, the
// key, never). A field without a control keeps its value; a code without a
// rule shows "(Datenbank.PreSaveField) Unbekannter Feldtyp :" + code.
void PreSaveFields(int fieldCount, FieldTable& fields, QWidget* window);
// Puts row 5 of fields 0..n-1 into the window's controls: text controls
// the value as it stands, check boxes ticked for a yes-text ("Ja", "true",
// "1", "✔"), picture canvases the Base64 PNG (empty: no picture).
void PreLoadFields(int fieldCount, const FieldTable& fields, QWidget* window);
// Row 5 of the first field among 0..n-1 whose control name equals `name`
// (letter case ignored); "Not found" (and a level-1 log line) when none.
QString GetPreSavedField(const QString& name, int fieldCount, const FieldTable& fields);
// Fills row 5 from "SELECT <columns> FROM <table> WHERE <condition> ORDER
// BY  <sortOrder>"; `condition` is program text whose "?" placeholders take
// `values` (keys and numbers are bound, never written into it). The last
// row wins. Without a connection nothing happens; a failed query shows the
// database-error message and logs the statement. True when the query ran.
bool ReadAllWhereSQL2PreSaveFields(const QString& table, const QString& condition, const QString& sortOrder,
                                   int fieldCount, FieldTable& fields, const QVariantList& values = {});
// Writes each row of `result` over row 5 (column i = field i by position).
// A missing column or a code without a rule is reported once per call and
// field; a "DS" column without a date and a "-" field leave the value.
void CopyRecordset2PreSaveFields(const RowSet& result, int fieldCount, FieldTable& fields);

// Inserts a row from row 5 of fields 1..n-1; empty values are left to the
// table's defaults. "B" "Ja"/"Nein" are stored as "true"/"false" (any
// other text is left out and logged). A "DS" value that is no date stops
// with a message before anything is written. True when the row was written
// (and, in its own transaction, committed); the new key is then the
// connection's LastRowID(). Inside a caller's transaction it joins it.
bool NewRecordOfPreSave(const QString& table, int fieldCount, FieldTable& fields);
// Updates the row whose key stands in row 5 of field 0 with every field
// 1..n-1 (empty "D"/"I" values write 0; "B" "true"/"false"). False when
// the statement does not prepare, the transaction does not begin, or the
// update or its commit fails. Inside a caller's transaction it joins it.
bool ModifyRecordOfPreSave(const QString& table, int fieldCount, FieldTable& fields);

}  // namespace Datenbank
