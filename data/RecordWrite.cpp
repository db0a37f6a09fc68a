// Inserting, updating and deleting a window's record, and finding the next
// free number of a number range.
#include "RecordEngine.h"

#include "EngineSupport.h"
#include "FieldCaption.h"
#include "FieldValues.h"
#include "FieldWalk.h"
#include "db/Datenbank.h"
#include "db/RowSet.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <limits>
#include <utility>
#include <vector>

namespace Datenbank {

namespace {

using EngineSupport::ColumnValues;

// Collects the values of fields 1..n-1 from the window's controls. A
// control that still shows what a load put into it gives the stored value
// unchanged; anything else is read from the control. For the insert a
// column named twice keeps its last value; the update keeps every
// assignment (SQLite uses the rightmost). False when a text does not read
// as a value of its field's code (the control is marked, the user has been
// told; nothing may be written).
bool collectValues(int n, const FieldTable& fields, QWidget* window, const QString& unknownMessage,
                   bool mergeColumns, ColumnValues& out) {
  bool allRead = true;
  auto put = [&](const QString& column, const QVariant& value) {
    if (mergeColumns) {
      for (auto& cv : out) {
        if (cv.first.compare(column, Qt::CaseInsensitive) == 0) {
          cv.second = value;
          return;
        }
      }
    }
    out.emplace_back(column, value);
  };
  FieldWalk::walk(window, fields, 1, n, [&](int field, FieldControl& c) {
    const QString& code = fields.typeCode(field);
    if (FieldValues::is(code, "-")) return;  // not stored
    const std::optional<QVariant> unchanged = c.unchangedStored();
    switch (c.kind()) {
      case FieldControl::Kind::Picture:
        if (FieldValues::is(code, "P"))
          put(fields.column(field), unchanged ? *unchanged : QVariant(c.text()));
        return;
      case FieldControl::Kind::CheckBox:
        if (!FieldValues::is(code, "B")) {
          Platform::message(unknownMessage);
        } else if (unchanged) {
          put(fields.column(field), *unchanged);
        } else {
          put(fields.column(field), c.checked() ? QStringLiteral("true") : QStringLiteral("false"));
        }
        return;
      default: {
        if (unchanged && FieldValues::hasStoreRule(code)) {
          c.markInvalid(false);
          put(fields.column(field), *unchanged);
          return;
        }
        bool ok = true;
        const std::optional<QVariant> value = FieldValues::bindValue(c.text(), code, &ok);
        c.markInvalid(!ok);
        if (!ok) {
          // Reported once per save: the first refused field stops it.
          if (allRead)
            Platform::message(FieldValues::refusalText(c.text(), code, FieldCaption::of(c.widget())));
          allRead = false;
        } else if (!value) {
          Platform::message(unknownMessage);
        } else {
          put(fields.column(field), *value);
        }
        return;
      }
    }
  });
  return allRead;
}

// The text of the first text control that shows field 0 (the key).
std::optional<QString> keyText(const FieldTable& fields, QWidget* window) {
  std::optional<QString> key;
  FieldWalk::walk(window, fields, 0, 1, [&](int, FieldControl& c) {
    if (!key && c.isTextControl()) key = c.text();
  });
  return key;
}

}  // namespace

bool NewRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window) {
  const int n = FieldWalk::usable(fieldCount, fields);
  ColumnValues values;
  if (!collectValues(n, fields, window, QStringLiteral("(Datenbank.NewRecord) *** Unbekannter Feldtyp"), true,
                     values))
    return false;

  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(false);
  if (!conn) return false;
  const bool joined = conn->InTransaction();  // the caller's transaction
  std::optional<Savepoint> write;
  if (!EngineSupport::beginWrite(write, *conn)) return false;

  // One INSERT that sets exactly the collected columns.
  QStringList columns;
  QStringList marks;
  QVariantList bound;
  for (const auto& [column, value] : values) {
    columns << column;
    marks << QStringLiteral("?");
    bound << value;
  }
  const QString sql =
      columns.isEmpty() ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES")
                        : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(',') +
                              QStringLiteral(") VALUES (") + marks.join(',') + QStringLiteral(")");
  if (!conn->ExecuteSQL(sql, bound)) {
    Platform::beep();
    Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
    VexaSystem::DebugLog(1, QStringLiteral("(Datenbank.NewRecord) ") + conn->ErrorMessage() +
                                QStringLiteral("  SQL String:") + sql);
    EngineSupport::undoWrite(*write, *conn);
    return false;
  }
  if (!EngineSupport::keepWrite(*write, *conn)) return false;  // "commit error" shown; the typed values stay
  if (joined) return true;                                     // the caller commits and then clears
  ClearFields(n, fields, window);
  return true;
}

bool ModifyRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window) {
  const int n = FieldWalk::usable(fieldCount, fields);
  if (n < 1) return false;
  ColumnValues values;
  if (!collectValues(n, fields, window, QStringLiteral("Unbekannter Feldtyp"), false, values)) return false;

  // The statement must never run without its key condition.
  const std::optional<QString> key = keyText(fields, window);
  if (!key) {
    const QString text = QStringLiteral("(Datenbank.ModifyRecord) Das Schlüsselfeld ") +
                         fields.controlName(0) +
                         QStringLiteral(" fehlt im Fenster. Der Datensatz wurde nicht gespeichert.");
    VexaSystem::DebugLog(1, text);
    Platform::message(text);
    return false;
  }
  return EngineSupport::runUpdate(table, values, fields.column(0), *key);
}

bool SaveRecord(const QString& table, int fieldCount, const FieldTable& fields, QWidget* window) {
  const std::optional<QString> key = keyText(fields, window);
  if (!key || key->trimmed().isEmpty()) return NewRecord(table, fieldCount, fields, window);
  return ModifyRecord(table, fieldCount, fields, window);
}

bool DeleteRecord(const QString& table, int fieldCount, const FieldTable& fields, const QString& key,
                  QWidget* window, QTableWidget* /*list*/) {
  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(true);
  if (!conn) return false;
  if (fields.fieldCount() < 1) return false;
  const QString sql = QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + fields.column(0) +
                      QStringLiteral(" = ?");
  if (!conn->ExecuteSQL(sql, {key})) {
    Platform::message(conn->ErrorMessage());
    VexaSystem::DebugLog(1, QStringLiteral("(Datenbank.DeleteRecord) ") + conn->ErrorMessage() +
                                QStringLiteral("  SQL String:") + sql);
    return false;
  }
  // A key without a row is no error: nothing is deleted, nothing is said,
  // and the form is cleared as after a delete.
  ClearFields(fieldCount, fields, window);
  return true;
}

FreeNumber SearchFreeNumber(const QString& minimum, const QString& current, const QString& maximum,
                            const QString& table, const QString& column) {
  using Outcome = FreeNumber::Outcome;
  const qint64 low = FieldValues::leadingNumber(minimum);
  const qint64 start = FieldValues::leadingNumber(current);
  const qint64 high = FieldValues::leadingNumber(maximum);
  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(false);
  if (!conn) return {Outcome::NotConnected, QString()};

  const QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + column +
                      QStringLiteral(" = ? LIMIT 1");
  // 1 free, 0 taken, -1 query failed (reported).
  auto freeNumber = [&](qint64 n) {
    const std::optional<RowSet> rs = conn->SelectSQL(sql, {QString::number(n)});
    if (!rs) {
      Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
      VexaSystem::DebugLog(1, QStringLiteral("(Datenbank.NextFreeNumber) ") + conn->ErrorMessage() +
                                  QStringLiteral("  SQL String:") + sql);
      return -1;
    }
    return rs->RowCount() == 0 ? 1 : 0;
  };
  // From the current number up to the maximum, then from the minimum up to
  // the current number: a current number below the minimum can give a
  // number below the range, one above the maximum searches from the minimum
  // up to it.
  for (const auto& [from, to] : {std::pair{start, high}, std::pair{low, start}}) {
    for (qint64 n = from; n <= to; ++n) {
      const int state = freeNumber(n);
      if (state < 0) return {Outcome::QueryFailed, QString()};
      if (state > 0) return {Outcome::Found, QString::number(n)};
      if (n == std::numeric_limits<qint64>::max()) break;
    }
  }
  return {Outcome::NoneFree, QString()};
}

QString NextFreeNumber(const QString& minimum, const QString& current, const QString& maximum,
                       const QString& table, const QString& column) {
  return SearchFreeNumber(minimum, current, maximum, table, column).number;
}

}  // namespace Datenbank
