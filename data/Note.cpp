// The business-document record: item rows in memory and their loading,
// storing and deleting.
#include "Note.h"

#include "EngineSupport.h"
#include "FieldValues.h"
#include "PreSave.h"
#include "db/Datenbank.h"
#include "db/RowSet.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QSet>

#include <algorithm>

namespace {

// Keeps a document's item rows as text cells and moves them between memory and the item table.
// Loading turns each stored value into text and remembers the pair; saving writes the remembered
// value while the text is the same and otherwise converts the text by the field's type code.
// SaveItems only inserts, so SaveDocument deletes the old rows first when it updates. SaveDocument
// wraps header and items in one write, and the steps it calls run inside it.
constexpr int kNoteIdField = 13;

const FieldTable& itemMap() { return Vazizodu::noteitemstablefields; }
int itemFieldCount() { return std::min(Vazizodu::kNoteItemFieldCount, itemMap().fieldCount()); }

// Yes/no reading of a stored value: 1 yes, 0 no, -1 neither.
int storedYesNo(const QVariant& v) {
  if (v.isNull()) return -1;
  if (Vazizodu::CheckBooleanValue(v)) return 1;
  const QString t = DatabaseColumn({}, v).StringValue().trimmed();
  for (const char* no : {"false", "0", "nein", "✘"})
    if (t.compare(QString::fromUtf8(no), Qt::CaseInsensitive) == 0) return 0;
  // Yes is tested first, then a short list of no words; what fits neither, such as an empty text,
  // gives -1 so that callers can tell it from a no.
  return -1;
}

}  // namespace

Note::Note() = default;

void Note::setItemcount(int count) { items_.resize(static_cast<size_t>(std::max(count, 0))); }

QString Note::Item(int row, int column) const {
  if (row < 0 || row >= Itemcount()) return QString();
  const QStringList& cells = items_[static_cast<size_t>(row)].cells;
  return column >= 0 && column < cells.size() ? cells[column] : QString();
}

void Note::setItem(int row, int column, const QString& text) {
  if (row < 0 || column < 0 || column >= kMaxColumns) return;
  // Writing can add rows: on a record without rows, setItem(2, 3, text) gives three rows, of which
  // row 2 gets four cells and rows 0 and 1 get none.
  if (row >= Itemcount()) setItemcount(row + 1);
  QStringList& cells = items_[static_cast<size_t>(row)].cells;
  while (cells.size() <= column) cells << QString();
  cells[column] = text;
}

std::optional<QVariant> Note::unchangedStored(int row, int column) const {
  if (row < 0 || row >= Itemcount()) return std::nullopt;
  const auto& loaded = items_[static_cast<size_t>(row)].loaded;
  const auto it = loaded.constFind(column);
  // The comparison is by text alone, so a cell changed and then typed back to the loaded text
  // counts as unchanged again.
  if (it == loaded.constEnd() || it->first != Item(row, column)) return std::nullopt;
  return it->second;
}

int Note::AppendItem() {
  items_.emplace_back();
  return Itemcount() - 1;
}

void Note::RemoveItem(int row) {
  if (row >= 0 && row < Itemcount()) items_.erase(items_.begin() + row);
}

void Note::ArrangeItems(const std::vector<int>& from) {
  std::vector<Row> arranged;
  arranged.reserve(from.size());
  // Rows are copied, not moved, so an index may occur twice in `from`. With three rows held, {2,
  // 0, -1} gives old row 2, old row 0 and an empty row; old row 1 is gone.
  for (int old : from)
    arranged.push_back(old >= 0 && old < Itemcount() ? items_[static_cast<size_t>(old)] : Row());
  items_ = std::move(arranged);
}

bool Note::LoadItems(qint64 noteID) {
  VexaSystem::DebugLog(QStringLiteral("(Note.LoadItems) ::: Enter"));
  const FieldTable& map = itemMap();
  const int n = itemFieldCount();
  QString columns = n > 0 ? map.column(0) : QString();
  for (int k = 1; k < n; ++k)
    if (!map.column(k).isEmpty()) columns += QLatin1Char(',') + map.column(k);
  const QString sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") +
                      Vazizodu::noteitemstablename + QStringLiteral(" where ") + map.column(kNoteIdField) +
                      QStringLiteral(" = ? order by ") + Vazizodu::noteitemstableorder;

  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(true);
  if (!conn) return false;
  const std::optional<RowSet> rs = conn->SelectSQL(sql, {QString::number(noteID)});
  if (!rs) {
    Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
    VexaSystem::DebugLog(QStringLiteral("(Note.LoadItems) Fehler beim Laden der Items. ") +
                         conn->ErrorMessage() + QStringLiteral("  \\n") + sql);
    return false;
  }
  // Comes after the error return: the rows held so far are given up only once a result exists,
  // even one without rows.
  items_.clear();
  if (rs->RowCount() == 0) {
    Platform::message(QStringLiteral("*** Zum Vorgang wurden keine Items in der Datenbank gefunden"));
    return false;
  }

  // Each message once per load and field, not once per cell.
  QSet<int> reported;
  auto reportOnce = [&](int field, const QString& text) {
    if (reported.contains(field)) return;
    reported.insert(field);
    Platform::message(text);
  };
  for (const QVariantList& values : rs->Rows()) {
    const int row = AppendItem();
    items_[static_cast<size_t>(row)] = Row();
    for (int k = 0; k < n; ++k) {
      setItem(row, k, QString());
      if (k >= values.size()) {
        reportOnce(k, QStringLiteral("Datenfeld leer"));
        continue;
      }
      const QString& code = map.typeCode(k);
      const DatabaseColumn column({}, values[k]);
      if (FieldValues::is(code, "S")) {
        setItem(row, k, column.StringValue());
      } else if (FieldValues::is(code, "D")) {
        setItem(row, k, FieldValues::amountText(column.DoubleValue()));
      } else if (FieldValues::is(code, "I")) {
        setItem(row, k, QString::number(column.IntegerValue()));
      } else if (FieldValues::is(code, "B")) {
        const int yn = storedYesNo(values[k]);
        if (yn < 0) {
          reportOnce(
              k, QStringLiteral("Nicht lesbarer Wahrheitswert in der Datenbank im Feld ") + map.column(k));
        } else {
          setItem(row, k, yn ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        }
      } else {
        reportOnce(k, QStringLiteral("Unbekannter Datentyp des Feldes"));
        continue;
      }
      // Reached for unreadable yes/no values too: the empty text is remembered with the raw value,
      // so saving the untouched cell writes that value back. Fields with an unknown type code skip
      // this step.
      items_[static_cast<size_t>(row)].loaded.insert(k, {Item(row, k), values[k]});
    }
    VexaSystem::DebugLog(QStringLiteral("(Note.LoadItems) Datensatz nr: ") + QString::number(Itemcount()) +
                         QStringLiteral(" geladen."));
  }
  VexaSystem::DebugLog(QStringLiteral("(Note.LoadItems) ::: Exit"));
  return true;
}

bool Note::SaveItems(qint64 noteID) {
  const FieldTable& map = itemMap();
  const int n = itemFieldCount();
  // Rows loaded from another document would otherwise keep that document's id. The cells are set
  // before the database is reached, so they hold noteID even when the save fails.
  for (int r = 0; r < Itemcount(); ++r) setItem(r, kNoteIdField, QString::number(noteID));

  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(true);
  if (!conn) return false;
  std::optional<Savepoint> write;
  if (!EngineSupport::beginWrite(write, *conn)) return false;

  QSet<int> reported;
  for (int r = 0; r < Itemcount(); ++r) {
    // One INSERT per row with the columns of fields 1..n-1 (the database
    // assigns the key).
    QStringList columns;
    // The column, placeholder and value lists grow together at the end of the field loop, so a
    // `continue` drops a field from all three and they still line up. They are rebuilt per row
    // because rows can skip different fields.
    QStringList marks;
    QVariantList bound;
    for (int j = 1; j < n; ++j) {
      const QString& column = map.column(j);
      const QString& code = map.typeCode(j);
      const QString cell = Item(r, j);
      if (column.isEmpty()) continue;
      QVariant value;
      // The id field is kept out of this shortcut, so its value is always built from the cell set
      // above.
      if (const std::optional<QVariant> stored = j == kNoteIdField ? std::nullopt : unchangedStored(r, j)) {
        value = *stored;  // a cell left as loaded keeps its stored value
      } else if (FieldValues::is(code, "S")) {
        value = cell;
      } else if (FieldValues::is(code, "D")) {
        value = FieldValues::readDouble(cell);
      } else if (FieldValues::is(code, "I")) {
        value = FieldValues::readIntegerRounded(cell);
      } else if (FieldValues::is(code, "B")) {
        const int yn = storedYesNo(cell);
        // Neither yes nor no: the column is left out of the INSERT, and SQLite fills in its
        // default, or NULL without one.
        if (yn < 0) continue;
        value = yn ? QStringLiteral("true") : QStringLiteral("false");
      } else {
        if (!reported.contains(j)) {
          reported.insert(j);
          Platform::message(QStringLiteral("(Note.SaveItems) Unbekannter Feldtyp :") + column);
        }
        continue;
      }
      columns << column;
      marks << QStringLiteral("?");
      bound << value;
    }
    const QString sql = QStringLiteral("INSERT INTO ") + Vazizodu::noteitemstablename + QStringLiteral(" (") +
                        columns.join(',') + QStringLiteral(") VALUES (") + marks.join(',') +
                        QStringLiteral(")");
    if (!conn->ExecuteSQL(sql, bound)) {
      Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
      VexaSystem::DebugLog(QStringLiteral("(Note.SaveItems) Datensatz nr. ") + QString::number(r) +
                           QStringLiteral(" konnte nicht gespeichert werden"));
      EngineSupport::undoWrite(*write, *conn);
      return false;
    }
    VexaSystem::DebugLog(QStringLiteral("(Note.SaveItems) Datensatz nr. ") + QString::number(r) +
                         QStringLiteral(" gespeichert."));
  }
  if (!EngineSupport::keepWrite(*write, *conn)) return false;
  VexaSystem::DebugLog(QStringLiteral("(Note.SaveItems) Alle Datensätze des Vorgang ") +
                       QString::number(noteID) + QStringLiteral(" korrekt gespeichert."));
  return true;
}

bool Note::DeleteItems(qint64 noteID) {
  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(true);
  if (!conn) return false;
  const QString sql = QStringLiteral("DELETE FROM ") + Vazizodu::noteitemstablename +
                      QStringLiteral(" WHERE ") + itemMap().column(kNoteIdField) + QStringLiteral(" = ?");
  // A single statement, so no write is opened for it here; within SaveDocument it belongs to the
  // write begun there and is undone with it.
  if (!conn->ExecuteSQL(sql, {QString::number(noteID)})) {
    Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
    VexaSystem::DebugLog(QStringLiteral("(Note.DeleItems) Konnte Datensätze mit NoteID ") +
                         QString::number(noteID) + QStringLiteral(" nicht löschen"));
    return false;
  }
  VexaSystem::DebugLog(QStringLiteral("(Note.DeletItems) Alle Datensätze mit NoteID. ") +
                       QString::number(noteID) + QStringLiteral(" gelöscht"));
  return true;
}

QString Note::GetNoteItemField(int item, const QString& fieldName, int fieldCount,
                               const FieldTable& fields) const {
  const int n = std::clamp(fieldCount, 0, fields.fieldCount());
  // An empty name is not searched for, since it would equal the name of a field that has no
  // control.
  if (!fieldName.isEmpty()) {
    // The field number doubles as the cell column. A name that is found, but for an item outside
    // the held rows, gives an empty text and not "Not found".
    for (int i = 0; i < n; ++i)
      if (fields.controlName(i).compare(fieldName, Qt::CaseInsensitive) == 0) return Item(item, i);
  }
  VexaSystem::DebugLog(1, QStringLiteral("Note.GetNoteItemField : ItemNr ") + QString::number(item) +
                              QStringLiteral(" Feldname ") + fieldName + QStringLiteral(" nicht gefunden"));
  return QStringLiteral("Not found");
}

bool Note::SaveDocument(const QString& table, int fieldCount, FieldTable& fields) {
  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(true);
  if (!conn) return false;
  std::optional<Savepoint> write;
  if (!EngineSupport::beginWrite(write, *conn)) return false;

  // The header first, so that its items can be tied to its key alone.
  const qint64 before = NoteID;
  qint64 key = NoteID;
  if (key < 1) {
    if (!Datenbank::NewRecordOfPreSave(table, fieldCount, fields)) {
      EngineSupport::undoWrite(*write, *conn);
      return false;
    }
    // Read before any item is stored: the inserts of SaveItems change the connection's last row
    // id, and the items would then be tied to a wrong key.
    key = conn->LastRowID();
  } else {
    // ModifyRecordOfPreSave takes the row to update from field 0 of the buffer, so the key goes in
    // there first. The caller's `fields` keeps it afterwards.
    fields.setPreSaveValue(0, QString::number(key));
    // The old items go only after the header update succeeded, and must go before SaveItems, which
    // would add the held rows beside them.
    if (!Datenbank::ModifyRecordOfPreSave(table, fieldCount, fields) || !DeleteItems(key)) {
      EngineSupport::undoWrite(*write, *conn);
      return false;
    }
  }
  if (!SaveItems(key)) {
    EngineSupport::undoWrite(*write, *conn);
    return false;
  }
  if (!EngineSupport::keepWrite(*write, *conn)) {
    NoteID = before;
    return false;
  }
  // Changes only once the write is kept, so after a failed insert NoteID is still below 1 and the
  // next call inserts again.
  NoteID = key;
  return true;
}
