// The pre-save buffer: filling it from a window or the database, putting
// it back into a window, and writing a record from it.
#include "PreSave.h"

#include "EngineSupport.h"
#include "FieldValues.h"
#include "FieldWalk.h"
#include "db/Datenbank.h"
#include "db/RowSet.h"
#include "global/VazizoduFormat.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QSet>

namespace Datenbank {

namespace {

// The buffer form of a typed text, by code; nullopt for codes without a
// rule. Dates that do not read give the empty text.
std::optional<QString> bufferForm(const QString& text, const QString& code) {
  if (FieldValues::is(code, "S") || FieldValues::is(code, "P")) return text;
  // Numbers are read and written out again so that the buffer has one spelling: a "D" or "C" read
  // as 1234.5 becomes "1.234,50", an "I" read as 1234 becomes "1234".
  const bool number = FieldValues::is(code, "D") || FieldValues::is(code, "C") || FieldValues::is(code, "I");
  if (number) {
    // A text that is no number stays as typed, so the write refuses it.
    bool ok = true;
    const std::optional<QVariant> v = FieldValues::bindValue(text, code, &ok);
    if (!ok || !v) return text;
    if (FieldValues::is(code, "I")) return QString::number(v->toLongLong());
    return FieldValues::amountText(v->toDouble());
  }
  if (FieldValues::is(code, "B"))
    return Vazizodu::CheckBoolean(text) ? QStringLiteral("Ja") : QStringLiteral("Nein");
  if (FieldValues::is(code, "DS") || FieldValues::is(code, "TS") || FieldValues::is(code, "DTS")) {
    bool ok = true;
    const std::optional<QVariant> v = FieldValues::bindValue(text, code, &ok);
    return v && ok ? v->toString() : QString();
  }
  return std::nullopt;
}

// A row-5 value as the value to bind. Empty "D"/"I"/"C" read as 0; "B"
// "Ja"/"Nein" (or any yes/no text) as "true"/"false". nullopt for codes
// without a rule; `ok` false for a date text that does not read.
std::optional<QVariant> storedForm(const QString& value, const QString& code, bool* ok) {
  *ok = true;
  // Only a filled "DS" is handled here: it is parsed and rewritten in the form below, so 24
  // December 2021, 18:05 is bound as "2021-12-24 18:05:00". An empty one, like the other codes,
  // goes on to bindValue.
  if (FieldValues::is(code, "DS") && !value.trimmed().isEmpty()) {
    const QDateTime d = Vazizodu::toDate(value);
    if (!d.isValid()) {
      *ok = false;
      // `ok` tells the two results without a value apart: false is a text that cannot be read and
      // stops the write, true is a code without a rule, whose field the callers skip. They
      // therefore test `ok` first.
      return std::nullopt;
    }
    return QVariant(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  }
  return FieldValues::bindValue(value, code, ok);
}

}  // namespace

void PreClearFields(int fieldCount, FieldTable& fields) {
  const int n = FieldWalk::usable(fieldCount, fields);
  for (int i = 0; i < n; ++i) {
    fields.setPreSaveValue(i, QString());
    // The stored value is dropped with its text, so nothing of an earlier load stays behind for
    // the next write. Field 0, the key, is cleared too.
    fields.forgetPreSaveStored(i);
  }
}

void PreSaveFields(int fieldCount, FieldTable& fields, QWidget* window) {
  // Starts at field 1, so the key in field 0 is not read from the window. If several controls
  // match one field, the last in creation order sets its value.
  FieldWalk::walk(window, fields, 1, fieldCount, [&](int field, FieldControl& c) {
    const QString& code = fields.typeCode(field);
    // A control that still shows what a load put there hands its stored
    // value on with the buffer text.
    const std::optional<QVariant> unchanged = c.unchangedStored();
    // Called after the new text has been set. Without a stored value to pass on it forgets the old
    // one, so a value from an earlier load does not stay with a newly typed text.
    auto carry = [&] {
      if (unchanged) {
        fields.rememberPreSaveStored(field, *unchanged);
      } else {
        fields.forgetPreSaveStored(field);
      }
    };
    // Tested before the type code, so a picture's text reaches the buffer under any code, even
    // "-"; the two record writers still leave "-" fields out.
    if (c.kind() == FieldControl::Kind::Picture) {
      fields.setPreSaveValue(field, c.text());
      carry();
      return;
    }
    if (FieldValues::is(code, "-")) return;
    if (c.kind() == FieldControl::Kind::CheckBox) {
      if (FieldValues::is(code, "B")) {
        fields.setPreSaveValue(field, c.checked() ? QStringLiteral("Ja") : QStringLiteral("Nein"));
        carry();
      } else {
        Platform::message(QStringLiteral("(Datenbank.PreSaveField) Unbekannter Feldtyp :") + code);
      }
      return;
    }
    if (const std::optional<QString> value = bufferForm(c.text(), code)) {
      fields.setPreSaveValue(field, *value);
      carry();
    } else {
      Platform::message(QStringLiteral("(Datenbank.PreSaveField) Unbekannter Feldtyp :") + code);
    }
  });
}

void PreLoadFields(int fieldCount, const FieldTable& fields, QWidget* window) {
  // Unlike PreSaveFields this starts at 0, so a control named for the key field shows the key.
  FieldWalk::walk(window, fields, 0, fieldCount, [&](int field, FieldControl& c) {
    const QString value = fields.preSaveValue(field);
    if (c.kind() == FieldControl::Kind::CheckBox) {
      c.setChecked(Vazizodu::CheckBoolean(value));
    } else {
      c.setText(value);
    }
    c.markInvalid(false);
    // Closes the round trip: an amount stored as 2.3456 shows as "2,35", and while the control
    // still shows that, PreSaveFields passes 2.3456 on and the write binds it unrounded.
    if (const std::optional<QVariant> stored = fields.unchangedPreSaveStored(field)) {
      c.rememberLoaded(*stored);
    } else {
      c.forgetLoaded();
    }
  });
}

QString GetPreSavedField(const QString& name, int fieldCount, const FieldTable& fields) {
  const int n = FieldWalk::usable(fieldCount, fields);
  if (!name.isEmpty()) {
    for (int i = 0; i < n; ++i)
      if (fields.controlName(i).compare(name, Qt::CaseInsensitive) == 0) return fields.preSaveValue(i);
  }
  VexaSystem::DebugLog(
      1, QStringLiteral("Datenbank.GetPreSavedField : Feld ") + name + QStringLiteral(" nicht gefunden"));
  return QStringLiteral("Not found");
}

bool ReadAllWhereSQL2PreSaveFields(const QString& table, const QString& condition, const QString& sortOrder,
                                   int fieldCount, FieldTable& fields, const QVariantList& values) {
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.ReadAllWhereSQL2PreSaveFields) ::: Enter fuer Tablename=") +
                       table);
  const int n = FieldWalk::usable(fieldCount, fields);
  QString columns = n > 0 ? fields.column(0) : QString();
  for (int i = 1; i < n; ++i)
    if (!fields.column(i).isEmpty()) columns += QLatin1Char(',') + fields.column(i);
  // WHERE and ORDER BY are always written, so `condition` and `sortOrder` must both be filled or
  // SQLite refuses the statement. Only `values` are bound; the other parts become SQL text as
  // given.
  const QString sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                      QStringLiteral(" WHERE ") + condition + QStringLiteral(" ORDER BY  ") + sortOrder;

  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(false);
  if (!conn) return false;
  bool ran = false;
  if (std::optional<RowSet> rs = conn->SelectSQL(sql, values)) {
    CopyRecordset2PreSaveFields(*rs, n, fields);
    // True means that the query ran, not that a row was found; with an empty result the buffer
    // keeps its old values.
    ran = true;
  } else {
    Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
    VexaSystem::DebugLog(QStringLiteral("(Datenbank.ReadAllWhereSQL2PreSaveFields) Datenbankfehler ") +
                         conn->ErrorMessage() + QStringLiteral("  SQL String:") + sql);
  }
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.ReadAllWhereSQL2PreSaveFields) ::: Exit"));
  return ran;
}

void CopyRecordset2PreSaveFields(const RowSet& result, int fieldCount, FieldTable& fields) {
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.CopyRecordset2PreSaveFields) ::: Enter"));
  if (result.RowCount() == 0) {
    VexaSystem::DebugLog(
        QStringLiteral("(Datenbank.CopyRecordset2PreSaveFields) Keine Datensätze im Recordset gefunden"));
    return;
  }
  const int n = FieldWalk::usable(fieldCount, fields);
  QSet<int> reported;
  // Each row writes over the one before, so with several rows the last in sort order remains.
  // Where its date is empty, the date of an earlier row stays in place.
  for (const QVariantList& row : result.Rows()) {
    for (int i = 0; i < n; ++i) {
      if (i >= row.size()) {
        if (!reported.contains(i)) {
          reported.insert(i);
          Platform::message(QStringLiteral("(Datenbank.CopyRecordset2PreSaveFields) Datenfeld leer"));
        }
        continue;
      }
      const QString& code = fields.typeCode(i);
      if (FieldValues::is(code, "-")) {
        VexaSystem::DebugLog(2, QStringLiteral("Gewünschte Feldignoranz"));
        continue;
      }
      const std::optional<QString> text = FieldValues::displayText(row[i], code);
      if (!text) {
        if (!reported.contains(i)) {
          reported.insert(i);
          Platform::message(QStringLiteral("(Datenbank.CopyRecordset2PreSaveFields) Unbekannter Feldtyp ") +
                            code + QStringLiteral(" im Feld ") + fields.header(i));
        }
        continue;
      }
      const bool dateCode =
          FieldValues::is(code, "DS") || FieldValues::is(code, "TS") || FieldValues::is(code, "DTS");
      if (dateCode && text->isEmpty()) continue;  // no date: the value stays
      fields.setPreSaveValue(i, *text);
      fields.rememberPreSaveStored(i, row[i]);
    }
  }
}

bool NewRecordOfPreSave(const QString& table, int fieldCount, FieldTable& fields) {
  const int n = FieldWalk::usable(fieldCount, fields);
  QStringList columns;
  QStringList marks;
  QVariantList bound;
  for (int i = 1; i < n; ++i) {
    const QString value = fields.preSaveValue(i);
    const QString& code = fields.typeCode(i);
    // An empty field is left out of the INSERT, so the column's default applies instead of an
    // empty text. Field 0 is outside the loop, which leaves the key to the database.
    if (value.isEmpty() || FieldValues::is(code, "-")) continue;
    // Comes before the rules by code, so an unchanged value is bound as it was stored and is not
    // checked or converted again.
    if (const std::optional<QVariant> stored = fields.unchangedPreSaveStored(i)) {
      columns << fields.column(i);
      bound << *stored;
      continue;
    }
    if (FieldValues::is(code, "B")) {
      const bool yes = value.compare(QStringLiteral("Ja"), Qt::CaseInsensitive) == 0 ||
                       value.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
      const bool no = value.compare(QStringLiteral("Nein"), Qt::CaseInsensitive) == 0 ||
                      value.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0;
      // Yes/no texts are matched strictly here and do not reach storedForm: "ja" gives "true" and
      // "Nein" gives "false", while "x" is logged and its column left out, with the record still
      // written.
      if (!yes && !no) {
        VexaSystem::DebugLog(
            1, QStringLiteral("Datenbank.NewRecordOfPreSave : Fehlerhafter Booleintrag im Feld ") +
                   fields.controlName(i));
        continue;
      }
      columns << fields.column(i);
      bound << (yes ? QStringLiteral("true") : QStringLiteral("false"));
      continue;
    }
    bool ok = true;
    const std::optional<QVariant> v = storedForm(value, code, &ok);
    if (!ok) {
      // An unreadable value ends the call before a write is begun, so there is nothing to undo at
      // this point.
      Platform::message(FieldValues::refusalText(value, code, fields.controlName(i)));
      return false;
    }
    if (!v) {
      Platform::message(QStringLiteral("(Datenbank.NewRecordOfPreSave) Unbekannter Feldtyp :") +
                        fields.column(i));
      continue;
    }
    columns << fields.column(i);
    bound << *v;
  }
  // One placeholder per collected column, counted after the loop because fields can drop out at
  // several places above.
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");

  const std::shared_ptr<SQLiteDatabase> conn = EngineSupport::connectedDb(false);
  if (!conn) return false;
  std::optional<Savepoint> write;
  if (!EngineSupport::beginWrite(write, *conn)) return false;
  // SQLite accepts no INSERT with empty brackets, so a record without any filled field is created
  // with DEFAULT VALUES.
  const QString sql =
      columns.isEmpty() ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES")
                        : QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(',') +
                              QStringLiteral(") VALUES (") + marks.join(',') + QStringLiteral(")");
  if (!conn->ExecuteSQL(sql, bound)) {
    Platform::message(EngineSupport::dbErrorPrefix() + conn->ErrorMessage());
    VexaSystem::DebugLog(1, QStringLiteral("Datenbank.NewRecordOfPreSave : SQL Error ") +
                                conn->ErrorMessage() + QString::number(conn->ErrorCode()));
    EngineSupport::undoWrite(*write, *conn);
    return false;
  }
  return EngineSupport::keepWrite(*write, *conn);
}

bool ModifyRecordOfPreSave(const QString& table, int fieldCount, FieldTable& fields) {
  const int n = FieldWalk::usable(fieldCount, fields);
  // Field 0 supplies the key column and the key value for the update, so at least one field is
  // needed.
  if (n < 1) return false;
  EngineSupport::ColumnValues values;
  for (int i = 1; i < n; ++i) {
    const QString& code = fields.typeCode(i);
    if (FieldValues::is(code, "-")) continue;
    if (const std::optional<QVariant> stored = fields.unchangedPreSaveStored(i)) {
      values.emplace_back(fields.column(i), *stored);
      continue;
    }
    bool ok = true;
    // Empty texts are not skipped as they are for an insert: a field that was emptied has to
    // overwrite the old value in the row. An empty "D", "I" or "C" is written as 0.
    const std::optional<QVariant> v = storedForm(fields.preSaveValue(i), code, &ok);
    if (!ok) {
      Platform::message(FieldValues::refusalText(fields.preSaveValue(i), code, fields.controlName(i)));
      return false;
    }
    if (!v) {
      Platform::message(QStringLiteral("Unbekannter Feldtyp"));
      VexaSystem::DebugLog(QStringLiteral("(Datenbank.ModifyRecordOfPresave) Unknown Fieldtype in Table: +") +
                           table + QStringLiteral(" Field: ") + fields.column(i));
      // The column stays out of the update and keeps its value in the row; the other fields are
      // still written.
      continue;
    }
    values.emplace_back(fields.column(i), *v);
  }
  // PreSaveFields never fills field 0, so the key must come from a load or be set by the caller,
  // as Note::SaveDocument does.
  return EngineSupport::runUpdate(table, values, fields.column(0), fields.preSaveValue(0),
                                  QStringLiteral("(Datenbank.ModifyRecordOfPreSave) SQLExceute "));
}

}  // namespace Datenbank
