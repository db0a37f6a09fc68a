// Clearing, copying, enabling and disabling a window's fields.
#include "RecordEngine.h"

#include "EngineSupport.h"
#include "FieldValues.h"
#include "FieldWalk.h"
#include "db/RowSet.h"
#include "global/VazizoduFormat.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QTableWidget>

#include <limits>

namespace Datenbank {

// Carries a list row's values into the window's controls, and empties, enables or disables those
// controls, by handing a small action to the field walk. CopyFields leaves in a control the shown
// text and, where the list has one, the stored value behind it, which collectValues in
// data/RecordWrite.cpp later writes back if the text is unchanged; ClearFields drops both.
// ShowRecord asks the database for the key first and then ends in CopyFields, or in ClearFields
// when the row is gone.
void ClearFields(int fieldCount, const FieldTable& fields, QWidget* window) {
  FieldWalk::walk(window, fields, 0, fieldCount, [](int, FieldControl& c) {
    c.clear();
    c.forgetLoaded();
    c.markInvalid(false);
  });
}

bool CopyFields(int fieldCount, const FieldTable& fields, QWidget* window, const QTableWidget* list,
                int row) {
  if (!list || row < 0 || row >= list->rowCount()) return false;
  FieldWalk::walk(window, fields, 0, fieldCount, [&](int field, FieldControl& c) {
    const QTableWidgetItem* item = list->item(row, field);
    // A cell without an item, as a "-" field after the key leaves it, reads as empty text.
    const QString cell = item ? item->text() : QString();
    const QString code = fields.typeCode(field);
    c.markInvalid(false);
    switch (c.kind()) {
      case FieldControl::Kind::Picture:
        c.setText(cell);
        break;
      case FieldControl::Kind::CheckBox:
        if (FieldValues::is(code, "B")) {
          c.setChecked(Vazizodu::CheckBoolean(cell));
        } else {
          Platform::message(QStringLiteral("(Datenbank.CopyFields) Unbekannter Controltyp"));
        }
        break;
      default:
        if (FieldValues::is(code, "B")) {
          c.setText(cell.compare(QStringLiteral("Ja"), Qt::CaseInsensitive) == 0 ? QStringLiteral("true")
                                                                                 : QStringLiteral("false"));
        } else if (c.text() != cell) {
          // Only a changed value is written, so text-change handlers run
          // for real changes alone.
          c.setText(cell);
        }
        break;
    }
    // The control remembers the stored value behind the cell text (lists
    // the engine did not fill carry none).
    if (const std::optional<QVariant> stored = FieldValues::storedOf(item)) {
      // Set after the text, since the stored value counts only while the control shows what was
      // loaded.
      c.rememberLoaded(*stored);
    } else {
      // Without this, a save could write the value remembered from a row shown earlier.
      c.forgetLoaded();
    }
  });
  return true;
}

bool ShowRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window,
                const QTableWidget* list, int row) {
  if (!list || row < 0 || row >= list->rowCount() || fields.fieldCount() < 1) return false;
  const QTableWidgetItem* keyItem = list->item(row, 0);
  const std::optional<QVariant> stored = FieldValues::storedOf(keyItem);
  // The stored key is preferred because the cell text is formatted: a key 1234 shown as "1.234"
  // would not find its row.
  const QVariant key = stored ? *stored : QVariant(keyItem ? keyItem->text() : QString());
  if (const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(true)) {
    const QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") +
                        fields.column(0) + QStringLiteral(" = ? LIMIT 1");
    const std::optional<RowSet> found = conn->SelectSQL(sql, {key});
    if (!found) {
      Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
      return false;
    }
    // Only a query that ran and found nothing clears the window; a failed query or missing
    // connection leaves the fields as they were.
    if (found->RowCount() == 0) {
      ClearFields(fieldCount, fields, window);
      Platform::message(EngineSupport::recordGoneText());
      return false;
    }
  } else {
    return false;
  }
  // The values come from the list row. The query proved only that the key exists, so changes made
  // elsewhere appear after the next listing.
  return CopyFields(fieldCount, fields, window, list, row);
}

void EnableFields(int fieldCount, const FieldTable& fields, QWidget* window) {
  FieldWalk::walk(window, fields, 0, fieldCount, [](int, FieldControl& c) { c.setEnabled(true); });
}

void DisableFields(int fieldCount, const FieldTable& fields, QWidget* window) {
  FieldWalk::walkAll(window, fields, 0, fieldCount, [](int, FieldControl& c, bool matches) {
    // Logged ahead of the match test, so examined controls that stay enabled are traced too.
    if (c.kind() != FieldControl::Kind::Picture)
      VexaSystem::DebugLog(std::numeric_limits<std::int64_t>::min(), c.widget()->objectName());
    if (matches) c.setEnabled(false);
  });
}

}  // namespace Datenbank
