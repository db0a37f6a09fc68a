// smartSQLListbox: row operations on the shown rows: deleting the selected
// row, reloading saved rows in place and exporting the list as CSV.
#include "smartSQLListbox.h"

#include "RKDesktopExtension.h"

#include "db/cSmartSQL.h"
#include "db/mSmartSQL.h"
#include "global/FileCommit.h"

#include <algorithm>

using smartSQLKit::KitError;

namespace {

// One CSV field: inner double quotes doubled; the field enclosed in double
// quotes when it holds a blank, a double quote, the separator or a line
// break (RFC 4180), so a record never spills over into the next line.
QString csvField(const QString& text, const QString& separator) {
  QString field = text;
  field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  if (field.contains(QLatin1Char(' ')) || field.contains(QLatin1Char('"')) || field.contains(separator) ||
      field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r')))
    field = QLatin1Char('"') + field + QLatin1Char('"');
  return field;
}

}  // namespace

void smartSQLListbox::DeleteSelection() {
  const int s = ListIndex();
  if (s < 0) throw KitError(smartSQLKit::kOutOfBounds, QStringLiteral("Keine Zeile ausgewählt"));
  const QVariant key = RowTag(s);
  cSmartSQL statement;
  statement.StatementType = mSmartSQL::eStatementType::DeleteStatement;
  statement.AddTable(TableName);
  statement.AddBoundWhereClause(idName, key);
  const std::shared_ptr<SQLiteDatabase> db = Database();
  if (!db) throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
  db->ExecuteSQLOrThrow(statement.SQL(), statement.Values());
  {
    SelectionGuard guard(this);
    clearSelection();
    removeRow(s);
  }
  const int next = s > rowCount() - 1 ? s - 1 : s;
  {
    SelectionGuard guard(this);
    if (next >= 0) selectRow(next);
  }
  // The row at the index is another one now: always load it.
  HandleSelectionChange();
}

void smartSQLListbox::ReloadSelection(const RowSet& rows) {
  mDatabaseChange = true;
  try {
    const int n = rows.ColumnCount();
    const auto& all = rows.Rows();
    const int keyColumn = rows.ColumnIndex(idName);
    for (std::size_t p = static_cast<std::size_t>(std::max(0, rows.RowPosition())); p < all.size(); ++p) {
      const QVariantList& values = all[p];
      const int r = RowWithTag(keyColumn >= 0 ? values.value(keyColumn) : QVariant());
      for (int i = 0; i < n; ++i) {
        const QString name = rows.ColumnName(i);
        smartSQLKit::Log(ControlName() + QStringLiteral(" ReloadSel Fieldname: ") + name);
        if (name.compare(idName, Qt::CaseInsensitive) == 0) continue;
        const int column = ColumnPosition(name);
        setCellTag(r, column, values.value(i));
        if (CellType(name) == QLatin1String("B"))
          item(r, column)->setData(Qt::CheckStateRole,
                                   mSmartSQL::IsTrue(values.value(i)) ? Qt::Checked : Qt::Unchecked);
        viewport()->update(visualItemRect(item(r, column)));
      }
    }
  } catch (...) {
    mDatabaseChange = false;
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLListbox.ReloadSelection"));
    return;
  }
  mDatabaseChange = false;
  // The selected row is loaded again, so its controls show the saved values.
  HandleSelectionChange();
}

bool smartSQLListbox::ExportCSV(const QString& filePath, const QString& separator) {
  const QString sep = separator.isEmpty() ? QStringLiteral(",") : separator;
  try {
    if (filePath.isEmpty())
      throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datei angegeben"));
    // Written beside the target and renamed over it at the end: a failed
    // export never leaves half a file.
    FileCommit::SaveFile file(filePath);
    if (!file.open()) throw KitError(file.errorNumber(), file.errorString());
    QStringList fields;
    for (int c = 0; c < columnCount(); ++c) fields << csvField(Heading(c), sep);
    QByteArray bytes = fields.join(sep).toUtf8() + '\n';
    for (int r = 0; r < rowCount(); ++r) {
      fields.clear();
      for (int c = 0; c < columnCount(); ++c) fields << csvField(CellText(r, c), sep);
      bytes += fields.join(sep).toUtf8() + '\n';
    }
    if (!file.write(bytes) || !file.commit()) throw KitError(file.errorNumber(), file.errorString());
    return true;
  } catch (...) {
    const auto [number, message] = smartSQLKit::CurrentError();
    // A refusal no call of the system made has no number.
    RKDesktopExtension::MessageBoxRK(QStringLiteral("Fehler ") +
                                         (number != 0 ? QString::number(number) + QLatin1Char(' ') : QString()) +
                                         QStringLiteral("beim CSV-Export\n\n") + message,
                                     RKDesktopExtension::OK, RKDesktopExtension::IconCaution,
                                     QStringLiteral("Exportfehler"));
    return false;
  }
}
