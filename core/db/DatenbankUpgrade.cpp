// Schema version of the main database and the upgrade steps 2 to 9 (the
// date conversions of steps 0 and 1 are in DatenbankDateFields.cpp).
//
// UpdateDB runs a step and writes the version it reaches in one
// transaction (or one savepoint of the caller's transaction), so a crash
// between the two never leaves a step done with the old version stored (and
// run twice at the next opening). Inside it
// every step is a savepoint of its own: a step that reports its failure
// keeps the statements that ran before it and still advances the version;
// the customer-data step and the type renumbering keep nothing, so their
// failure passes on and the version stays. The step
// of the eleven document columns adds only those that are missing; the one
// of the payment mode adds its column, and tells when it is there already.
// Values read from the
// database are bound, never written into the statement text.
#include "db/Datenbank.h"

#include "db/Transaction.h"
#include "db/cSmartSQL.h"
#include "system/ErrorText.h"
#include "system/Platform.h"

#include <sqlite3.h>

#include <QRegularExpression>

#include <cmath>
#include <map>
#include <optional>

namespace Datenbank {

namespace {

std::shared_ptr<SQLiteDatabase> requireDb() {
  std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn || !conn->IsConnected())
    throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
  return conn;
}

QString messageOf(const std::exception& e) {
  if (const auto* d = dynamic_cast<const DatabaseException*>(&e)) return d->message();
  if (const auto* v = dynamic_cast<const mSmartSQL::cInvalidValueException*>(&e)) return v->Message();
  return QString::fromUtf8(e.what());
}

// What a failing step leaves of its work.
enum class OnError {
  Keep,      // the statements before the failing one stay applied
  RollBack,  // nothing: for steps whose parts only make sense together
};

// Runs `body` as one savepoint; any error ends it there. A stored value
// the step cannot read (UnreadableValueException) undoes the step and
// passes on unchanged, with either OnError. With Keep any other error is
// shown as `text`, two line ends and the error's message (OK, critical, no
// title), and the step counts as done. With RollBack nothing of the step
// stays, so it is not done: the same text passes on as a DatabaseException
// and the version stays, for the next opening to run the step again (a
// version set past it would leave its work undone for good).
template <class Body>
void guardedStep(const QString& text, Body body, OnError onError = OnError::Keep) {
  std::optional<Savepoint> step;
  try {
    const std::shared_ptr<SQLiteDatabase> conn = requireDb();
    step.emplace(*conn);
    body(*conn);
    step->release();
  } catch (const UnreadableValueException&) {
    // A value the step cannot read refuses the archive whatever the step
    // keeps of a failure: nothing of the step stays, and the value's own
    // message passes on as it is.
    step.reset();
    throw;
  } catch (const std::exception& e) {
    if (step && onError == OnError::Keep) {
      try {
        step->release(Transaction::FailedStatements::Accept);
      } catch (const std::exception&) {
        // Then the savepoint undid the step; the message below still says why.
      }
    }
    step.reset();
    const QString told = text + QStringLiteral("\n\n") + messageOf(e);
    if (onError == OnError::RollBack) {
      const auto* d = dynamic_cast<const DatabaseException*>(&e);
      throw DatabaseException(d ? d->code() : SQLITE_ERROR, told, d ? d->statement() : QString());
    }
    Platform::messageRK(told, 1, 3, QString());
  }
}

// Lower-cased column names of `table`; throws when the table is missing.
QStringList columnsOf(SQLiteDatabase& conn, const QString& table) {
  const RowSet rs = conn.SelectSQLOrThrow(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
  if (rs.RowCount() == 0) throw DatabaseException(SQLITE_ERROR, ErrorText::sqlite(SQLITE_ERROR, QStringLiteral("no such table: ") + table));
  QStringList names;
  for (const QVariantList& row : rs.Rows()) names << row.value(0).toString().toLower();
  return names;
}

// Adds each column that `table` lacks ("ALTER TABLE ... ADD COLUMN").
void addMissingColumns(SQLiteDatabase& conn, const QString& table, const QStringList& definitions) {
  const QStringList present = columnsOf(conn, table);
  for (const QString& def : definitions) {
    const QString name = def.section(QLatin1Char(' '), 0, 0);
    if (present.contains(name.toLower())) continue;
    conn.ExecuteSQLOrThrow(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") + def);
  }
}

// Whether `value` reads as a document type code the way the type step's
// statement reads it (CAST AS INTEGER): an integer, a real without a
// fraction, or a text of one with blanks around it ("10", " 10", "10.0"),
// the code then in `code`; NULL and an empty text name no type, are
// readable and leave `code` empty. Anything else ("zehn", "10a", "1e1") is
// not readable.
bool readTypeCode(const QVariant& value, std::optional<qint64>& code) {
  code.reset();
  if (value.isNull()) return true;
  if (value.typeId() == QMetaType::LongLong) {
    code = value.toLongLong();
    return true;
  }
  if (value.typeId() == QMetaType::Double) {
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d <= -9.2e18 || d >= 9.2e18) return false;
    code = static_cast<qint64>(d);
    return true;
  }
  // The blanks SQLite's reading of a number passes over, and no others.
  static const QRegularExpression blank(QStringLiteral("^[ \\t\\n\\v\\f\\r]*$"));
  static const QRegularExpression number(
      QStringLiteral("^[ \\t\\n\\v\\f\\r]*([+-]?[0-9]+)(?:\\.0*)?[ \\t\\n\\v\\f\\r]*$"));
  const QString text = DatabaseColumn(QString(), value).StringValue();
  if (blank.match(text).hasMatch()) return true;
  const QRegularExpressionMatch m = number.match(text);
  if (!m.hasMatch()) return false;
  bool ok = false;
  const qint64 n = m.captured(1).toLongLong(&ok);
  if (ok) code = n;
  return ok;
}

// Refuses the first row of `table` whose `column` holds a type code that
// does not read as one, naming the value, the table, the column and the
// row: "Die Vorgangsart "zehn" in der Tabelle notetypes, Spalte sindex,
// Zeile 5 konnte nicht als Zahl gelesen werden."
void requireTypeCodes(SQLiteDatabase& conn, const QString& table, const QString& column) {
  const RowSet rs = conn.SelectSQLOrThrow(QStringLiteral("SELECT rowid, ") + column +
                                          QStringLiteral(" FROM ") + table + QStringLiteral(" ORDER BY rowid"));
  std::optional<qint64> code;
  for (const QVariantList& row : rs.Rows()) {
    if (readTypeCode(row.value(1), code)) continue;
    throw UnreadableValueException(QStringLiteral("Die Vorgangsart"),
                                   DatabaseColumn(QString(), row.value(1)).StringValue(), table, column,
                                   row.value(0).toLongLong(),
                                   QStringLiteral("konnte nicht als Zahl gelesen werden."));
  }
}

}  // namespace

// ---- schema version ----

int UserVersion() {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn) throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
  return conn->userVersion();
}

void setUserVersion(int version) {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn) throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
  conn->setUserVersion(version);
}

void UpdateDB(int version) {
  using Step = void (*)();
  static const Step kSteps[] = {
      &UpdateOrdersDateFields,
      &UpdateNotesDateFields,
      &UpdateNotesFields,
      &UpdateNoteitemTaxIds,
      &UpdateCommissioningName,
      &UpdateSchreibwaren,
      &UpdateNoteTypes,
      &UpdateNotes,
      &UpdateNotes1,
      &CreateNewsletterTable,
  };
  if (version >= 0 && version <= 9) {
    const std::shared_ptr<SQLiteDatabase> conn = requireDb();
    // The step and the version it reaches: one unit, a transaction of its
    // own or a part of the caller's.
    Savepoint upgrade(*conn);
    kSteps[version]();
    conn->setUserVersion(version + 1);
    upgrade.release();
  } else {
    setUserVersion(version);
  }
}

// ---- step 2: customer data into documents ----

void UpdateNotesFields() {
  guardedStep(QStringLiteral("Fehler beim Datenbankupdate  in Datenbank.UpdateNotesFields"),
              [](SQLiteDatabase& conn) {
                cSmartSQL notes;
                notes.AddTable(QStringLiteral("notes"));
                notes.AddField(QStringLiteral("customerID"));
                notes.AddField(QStringLiteral("_rowID"));
                RowSet rs = SelectSQL(conn, notes);
                while (!rs.AfterLastRow()) {
                  const QVariant customerId = rs.Column(QStringLiteral("customerID")).Value();
                  const QVariant rowId = rs.Column(QStringLiteral("_rowID")).Value();
                  rs.MoveToNextRow();
                  // A document without a customer, or with one that no longer exists,
                  // has nothing to copy and keeps its values.
                  if (customerId.isNull()) continue;
                  cSmartSQL customer;
                  customer.AddTable(QStringLiteral("customers"));
                  customer.AddField(QStringLiteral("CorporateClient"));
                  customer.AddField(QStringLiteral("SalesTaxID"));
                  customer.AddComplexWhereClause(QStringLiteral("_rowid = ?"), {customerId});
                  const RowSet c = SelectSQL(conn, customer);
                  if (c.AfterLastRow()) continue;

                  cSmartSQL update;
                  update.AddTable(QStringLiteral("notes"));
                  update.StatementType = mSmartSQL::eStatementType::UpdateStatement;
                  update.AddFieldValue(QStringLiteral("CorporateClient"), c.ColumnAt(0).BooleanValue());
                  update.AddFieldValue(QStringLiteral("SalesTaxID"), c.ColumnAt(1).Value());
                  update.AddComplexWhereClause(QStringLiteral("_rowID = ?"), {rowId});
                  ExecuteSQL(conn, update);
                }
              },
              // The step's own transaction: nothing of it is left open.
              OnError::RollBack);
}

// ---- step 3: tax reference of document items ----

void UpdateNoteitemTaxIds() {
  guardedStep(QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNoteitemTaxIds: "),
              [](SQLiteDatabase& conn) {
                cSmartSQL b;
                b.AddTable(QStringLiteral("noteitems"));
                b.StatementType = mSmartSQL::eStatementType::UpdateStatement;
                b.AddFieldValue(QStringLiteral("taxid"), 1);
                b.AddSimpleWhereClause(QStringLiteral("producttaxamount"), 19);
                ExecuteSQL(conn, b);
              });
}

// ---- step 4: name of the picking list ----

void UpdateCommissioningName() {
  guardedStep(QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateCommissioningName: "),
              [](SQLiteDatabase& conn) {
                cSmartSQL b;
                b.AddTable(QStringLiteral("notetypes"));
                b.StatementType = mSmartSQL::eStatementType::UpdateStatement;
                b.AddFieldValue(QStringLiteral("Name"), QStringLiteral("Kommissionierliste"));
                b.AddSimpleWhereClause(QStringLiteral("Name"), QStringLiteral("Kommissionierungsbeleg"));
                ExecuteSQL(conn, b);
              });
}

// ---- step 5: new name of a register location (errors pass on) ----

void UpdateSchreibwaren() {
  const std::shared_ptr<SQLiteDatabase> conn = requireDb();
  Savepoint step(*conn);
  conn->ExecuteSQLOrThrow(
      QStringLiteral("UPDATE cashsales SET cashiername = '3. Schreibwaren/Büro' WHERE cashiername = '3. "
                     "Papier und Schreibwaren'"));
  conn->ExecuteSQLOrThrow(QStringLiteral(
      "UPDATE cashier SET location = '3. Schreibwaren/Büro' WHERE location = '3. Papier und Schreibwaren'"));
  step.release();
}

// ---- step 6: the reworked document types ----

void UpdateNoteTypes() {
  struct Renumbered {
    const char* name;
    int code;
  };
  static const Renumbered kRenumbered[] = {
      {"Storno", 10},     {"Retoure", 12},          {"Gutschrift", 15},
      {"Bestellung", 20}, {"Onlinebestellung", 30}, {"Onlinebestellung \u2013 Versandmitteilung", 35},
  };
  guardedStep(
      QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNoteTypes: "),
      [](SQLiteDatabase& conn) {
        // Every code of a type and of a document must read as a number,
        // else the step refuses (read as 0, a code moved documents to
        // other types).
        requireTypeCodes(conn, QStringLiteral("notetypes"), QStringLiteral("sindex"));
        requireTypeCodes(conn, QStringLiteral("notes"), QStringLiteral("NoteTypeID"));
        // The codes the renumbered types have now, so their documents can move
        // along with them (all at once: one type's new code may be another's old).
        std::map<qint64, int> moves;
        for (const Renumbered& r : kRenumbered) {
          const RowSet rs = conn.SelectSQLOrThrow(
              QStringLiteral("SELECT sindex FROM notetypes WHERE Name = ?"), {QString::fromUtf8(r.name)});
          std::optional<qint64> old;
          for (const QVariantList& row : rs.Rows()) {
            readTypeCode(row.value(0), old);
            if (old && *old != r.code) moves.emplace(*old, r.code);
          }
        }

        auto update = [&](const QString& field, const QVariant& value, const QString& name) {
          cSmartSQL b;
          b.AddTable(QStringLiteral("notetypes"));
          b.StatementType = mSmartSQL::eStatementType::UpdateStatement;
          b.AddFieldValue(field, value);
          b.AddSimpleWhereClause(QStringLiteral("Name"), name);
          ExecuteSQL(conn, b);
        };
        auto insert = [&](const QString& name, int code) {
          cSmartSQL b;
          b.AddTable(QStringLiteral("notetypes"));
          b.StatementType = mSmartSQL::eStatementType::InsertStatement;
          b.AddFieldValue(QStringLiteral("Name"), name);
          b.AddFieldValue(QStringLiteral("sindex"), code);
          ExecuteSQL(conn, b);
        };

        update(QStringLiteral("Name"), QStringLiteral("Zahlungserinnerung"), QStringLiteral("Mahnung"));
        for (const Renumbered& r : kRenumbered)
          update(QStringLiteral("sindex"), r.code, QString::fromUtf8(r.name));

        if (!moves.empty()) {
          QString cases;
          QStringList marks;
          QVariantList caseValues, inValues;
          for (const auto& [from, to] : moves) {
            cases += QStringLiteral(" WHEN ? THEN ?");
            caseValues << from << to;
            marks << QStringLiteral("?");
            inValues << from;
          }
          conn.ExecuteSQLOrThrow(
              QStringLiteral("UPDATE notes SET NoteTypeID = CASE CAST(NoteTypeID AS INTEGER)") + cases +
                  QStringLiteral(" END WHERE NoteTypeID IS NOT NULL AND CAST(NoteTypeID AS "
                                 "INTEGER) IN (") +
                  marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
              caseValues + inValues);
        }

        insert(QStringLiteral("Mahnung"), 7);
        insert(QStringLiteral("Letzte Mahnung"), 8);
        insert(QStringLiteral("Retourenschein"), 11);
      },
      // The types and their documents move together or not at all: documents
      // left behind would point at other types.
      OnError::RollBack);
}

// ---- step 7: eleven document columns ----

void UpdateNotes() {
  guardedStep(
      QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNotes: "), [](SQLiteDatabase& conn) {
        addMissingColumns(conn, QStringLiteral("notes"),
                          {QStringLiteral("WarningTitle VarChar"), QStringLiteral("WarningText VarChar"),
                           QStringLiteral("DueDate DateTime"), QStringLiteral("LastDueDate DateTime"),
                           QStringLiteral("LastNoteDate DateTime"), QStringLiteral("PreviousNoteNumber Num"),
                           QStringLiteral("InvoiceNr VarChar"), QStringLiteral("InvoiceDate DateTime"),
                           QStringLiteral("WarningDate DateTime"), QStringLiteral("RemindDate DateTime"),
                           QStringLiteral("PaymentPeriod DEFAULT 14")});
      });
}

// ---- step 8: payment mode of documents ----

void UpdateNotes1() {
  guardedStep(QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNotes1: "),
              [](SQLiteDatabase& conn) {
                // A column that is there already fails the statement, which
                // the alert then tells; the version still advances.
                conn.ExecuteSQLOrThrow(QStringLiteral("ALTER TABLE notes ADD COLUMN PaymentMode VarChar"));
              });
}

// ---- step 9: newsletters ----

void CreateNewsletterTable() {
  try {
    const std::shared_ptr<SQLiteDatabase> conn = requireDb();
    Savepoint step(*conn);
    conn->ExecuteSQLOrThrow(QStringLiteral(
        "CREATE TABLE If Not EXISTS Newsletter (ID Integer PRIMARY KEY AUTOINCREMENT, Subject Text Not NULL, "
        "Content Text, CreationDate Text Not NULL, SendDate Text);"));
    step.release();
  } catch (const DatabaseException& e) {
    Platform::message(QStringLiteral("Fehler beim Erstellen der Newsletter Tabelle: ") + e.message());
  }
}

}  // namespace Datenbank
