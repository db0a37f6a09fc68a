// Listing a table's rows in a list control.
#include "RecordEngine.h"

#include "EngineSupport.h"
#include "FieldValues.h"
#include "FieldWalk.h"
#include "db/RowSet.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>

namespace Datenbank {

namespace {

// "c0,c1,..." of fields 0..n-1; empty columns after field 0 left out.
QString columnList(int n, const FieldTable& fields) {
  // Columns "ID", "" and "Name" give "ID,Name", so the result can have fewer columns than there
  // are fields.
  QString list = n > 0 ? fields.column(0) : QString();
  for (int i = 1; i < n; ++i)
    if (!fields.column(i).isEmpty()) list += QLatin1Char(',') + fields.column(i);
  return list;
}

// Runs a listing query; shared by ReadAll and ReadAllSQL.
bool listQuery(const QString& who, const QString& sql, const QVariantList& values, int fieldCount,
               const FieldTable& fields, QTableWidget* list) {
  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(false);
  if (!conn) return false;
  bool filled = false;
  if (std::optional<RowSet> rs = conn->SelectSQL(sql, values)) {
    // ReadAllSQL passes -1, which stands for the result's own column count. The list is touched
    // only here, after the query succeeded, so a failure keeps the old rows.
    CopyRecordset2Listbox(*rs, fieldCount < 0 ? rs->ColumnCount() : fieldCount, fields, list);
    filled = true;
  } else {
    Platform::beep();
    Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
    VexaSystem::DebugLog(QStringLiteral("(Datenbank.") + who + QStringLiteral(") Datenbankfehler ") +
                         conn->ErrorMessage() + QStringLiteral("  SQL String:") + sql);
  }
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.") + who + QStringLiteral(") ::: Exit"));
  return filled;
}

}  // namespace

bool ReadAll(const QString& table, const QString& sortOrder, int fieldCount, const FieldTable& fields,
             QWidget* /*window*/, QTableWidget* list) {
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.ReadAll) ::: Enter fuer Tablename=") + table);
  // Limited before the statement is built, because columnList reads the column of every index
  // below n; the cell loop then works with the same count.
  const int n = FieldWalk::usable(fieldCount, fields);
  const QString sql = QStringLiteral("select ") + columnList(n, fields) + QStringLiteral(" from ") + table +
                      QStringLiteral(" order by  ") + sortOrder;
  return listQuery(QStringLiteral("ReadAll"), sql, {}, n, fields, list);
}

bool ReadAllSQL(const QString& statement, const FieldTable& fields, QWidget* /*window*/, QTableWidget* list,
                const QVariantList& values) {
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.ReadAllSQL) ::: Enter"));
  return listQuery(QStringLiteral("ReadAllSQL"), statement, values, -1, fields, list);
}

// Rebuilds the rows from scratch. Each formatted cell carries its display text and the stored
// value, which CopyFields and ShowRecord read back from the item.
void CopyRecordset2Listbox(const RowSet& result, int fieldCount, const FieldTable& fields,
                           QTableWidget* list) {
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.CopyRecordset2Listbox) ::: Enter"));
  // An empty result is no error: the list ends up without rows and listQuery still reports it as
  // filled.
  if (result.RowCount() == 0)
    VexaSystem::DebugLog(
        QStringLiteral("(Datenbank.CopyRecordset2Listbox) Keine Datensätze im Recordset gefunden"));
  if (!list) return;
  const int n = FieldWalk::usable(fieldCount, fields);
  // Removing the rows deletes their items. Otherwise a cell the loop skips ("-", missing column,
  // unknown code) would keep text from the previous listing.
  list->setRowCount(0);
  // Columns are only added, so a list set up with more than n keeps the extra ones.
  if (list->columnCount() < n) list->setColumnCount(n);

  // Each message once per call and field, not once per row.
  QSet<int> missingReported;
  QSet<int> unknownReported;
  const auto& rows = result.Rows();
  list->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const QVariantList& values = rows[static_cast<size_t>(r)];
    if (list->columnCount() > 0) {
      // Column 0 gets the raw key before the field loop, so the row can be identified even when
      // field 0 is "-" or its code has no rule. Otherwise the loop's setItem replaces this item,
      // and the table deletes the replaced one.
      auto* key =
          new QTableWidgetItem(values.isEmpty() ? QString() : DatabaseColumn({}, values[0]).StringValue());
      if (!values.isEmpty()) FieldValues::setStored(key, values[0]);
      list->setItem(r, 0, key);
    }
    for (int i = 0; i < n; ++i) {
      if (i >= values.size()) {
        if (!missingReported.contains(i)) {
          missingReported.insert(i);
          Platform::message(QStringLiteral("(Datenbank.CopyRecordset2Listbox) Datenfeld leer"));
        }
        continue;
      }
      const QString& code = fields.typeCode(i);
      if (FieldValues::is(code, "-")) {
        VexaSystem::DebugLog(2, QStringLiteral("Gewünschte Feldignoranz"));
        continue;
      }
      // No value means the code has no rule; an empty text is a valid result and still makes a
      // cell.
      const std::optional<QString> text = FieldValues::displayText(values[i], code);
      if (!text) {
        if (!unknownReported.contains(i)) {
          unknownReported.insert(i);
          Platform::message(
              QStringLiteral("((Datenbank.CopyRecordset2ListBox) Unbekannter Datentyp des Feldes"));
        }
        continue;
      }
      auto* item = new QTableWidgetItem(*text);
      // The stored value stays beside its display text: copying the row into
      // a window and saving it writes this value, not the rounded text.
      FieldValues::setStored(item, values[i]);
      if (FieldValues::is(code, "D") || FieldValues::is(code, "C") || FieldValues::is(code, "I"))
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item. Qt's own sorting must be off on the list while it
      // is filled: with it on, setItem can move the row, and the following cells would land in
      // another record's row.
      list->setItem(r, i, item);
    }
  }
}

std::optional<QString> ListSortOrder(const FieldTable& fields, int fieldCount, int field, bool descending) {
  const int n = FieldWalk::usable(fieldCount, fields);
  if (field < 0 || field >= n) return std::nullopt;
  const QString column = fields.column(field);
  static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  // A column name cannot be bound as a value, so it becomes part of the statement text and must be
  // a single plain name. "Name" passes and gives "Name" or "Name DESC"; an empty column, "a.b" and
  // "count(*)" are refused.
  if (!plainName.match(column).hasMatch()) return std::nullopt;
  return descending ? column + QStringLiteral(" DESC") : column;
}

bool ReadAllSorted(const QString& table, int field, bool descending, int fieldCount, const FieldTable& fields,
                   QWidget* window, QTableWidget* list) {
  // Checked against the same field count that ReadAll lists: with a count of 3, a click on column
  // 3 is refused even if the field table has a field 3.
  const std::optional<QString> order = ListSortOrder(fields, fieldCount, field, descending);
  if (!order) return false;
  return ReadAll(table, *order, fieldCount, fields, window, list);
}

}  // namespace Datenbank
