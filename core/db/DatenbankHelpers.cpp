// Access helpers of the main database: transactions, error check, column
// top-up helpers, password check, company data and builder statements.
#include "db/Datenbank.h"

#include "db/PrefDoc.h"
#include "db/Transaction.h"
#include "db/cSmartSQL.h"
#include "system/ErrorText.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <sodium.h>
#include <sqlite3.h>

#include <mutex>

namespace Datenbank {

namespace {

const QString kDbError = QStringLiteral("Im System trat ein Datenbankfehler auf : ");

// Connects db(); on failure shows the "nicht geöffnet" message.
std::shared_ptr<SQLiteDatabase> connected() {
  // The local shared_ptr keeps this connection object alive for the caller, even if the store is
  // closed or opened anew in the meantime. When db() is none, the failure takes the same path as a
  // failed Connect(): one message box, then a null pointer that the callers turn into false.
  std::shared_ptr<SQLiteDatabase> conn = db();
  if (conn && conn->Connect()) return conn;
  Platform::message(ErrorText::databaseNotOpened(Filename()));
  return nullptr;
}

// The static is initialised on the first call, so sodium_init runs once and its outcome, a failure
// included, holds until the program ends. The function returns 1 when the library was already
// initialised, hence the test for >= 0 and not for 0.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

bool verifyPassword(const QVariant& stored, const QString& password) {
  // Without this test NULL would turn into an empty text and equal an empty typed password.
  if (stored.isNull()) return false;
  const QString storedText = stored.toString();
  if (!IsPasswordHash(storedText)) return storedText == password;  // legacy clear value
  if (!sodiumReady()) return false;
  // HashPassword encodes the same way, which the verification depends on. The length passed is in
  // UTF-8 bytes, not characters: "Büro" counts 5.
  const QByteArray hash = storedText.toUtf8();
  const QByteArray pw = password.toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), pw.constData(),
                                  static_cast<unsigned long long>(pw.size())) == 0;
}

}  // namespace

// Pairs with CommitOrRollBack: a caller that gets false has no transaction begun here and nothing
// to commit.
bool BeginTransaction() {
  const std::shared_ptr<SQLiteDatabase> conn = connected();
  if (!conn) return false;
  return conn->ExecuteSQL(QStringLiteral("Begin Transaction"));
}

bool CommitOrRollBack() {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn) return false;

  // Any failure since the transaction began counts, not only the last one.
  int code = 0;
  QString message;
  bool failed = false;
  // The order matters: the sticky failure is looked at first, because a later successful statement
  // may have cleared the plain error state. COMMIT is tried only when both are clear, and its own
  // failure then supplies the code and message.
  if (conn->TransactionFailed()) {
    failed = true;
    code = conn->TransactionErrorCode();
    message = conn->TransactionErrorMessage();
  } else if (conn->Error()) {
    failed = true;
    code = conn->ErrorCode();
    message = conn->ErrorMessage();
  } else if (!conn->CommitTransaction()) {
    failed = true;
    code = conn->ErrorCode();
    message = conn->ErrorMessage();
  }
  if (!failed) return true;

  const QString text = QStringLiteral("commit error ") + QString::number(code) + QStringLiteral(" in ") +
                       conn->DatabaseName() + QStringLiteral(": ") + message;
  VexaSystem::DebugLog(1, text);
  Platform::message(text);
  // SQLite ends a transaction by itself on some errors, such as a full disk. A rollback would then
  // fail for want of a transaction, so it runs only while one is still open.
  if (conn->InTransaction()) conn->RollbackTransaction();
  return false;
}

bool CheckError() {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  // A missing connection counts as an error, so false does not prove that a statement failed.
  return conn && !conn->Error();
}

bool AddField(const QString& table, const QString& columnDefinition) {
  const std::shared_ptr<SQLiteDatabase> conn = connected();
  if (!conn) return false;
  // SQLite cannot bind table names or column definitions as values, so both are joined into the
  // text and must come from the program, never from input.
  conn->ExecuteSQL(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") +
                   columnDefinition);
  return !conn->Error();
}

bool existsInTable(const QString& column, const QString& table) {
  VexaSystem::DebugLog(2, QStringLiteral("Datenbank.existsInTable : Enter - checking if ") +
                              column.toUpper() + QStringLiteral(" existsInTable ") + table.toUpper());
  const std::shared_ptr<SQLiteDatabase> conn = connected();
  if (!conn) return false;

  bool found = false;
  std::optional<RowSet> schema = conn->FieldSchema(table);
  if (!schema) {
    VexaSystem::DebugLog(1, QStringLiteral("Datenbank :: existsInTable : Field Schema couldn't received"));
  } else {
    // Both sides are upper-cased since SQLite ignores the case of ASCII letters in column names:
    // "taxid" finds a column declared "TaxID".
    const QString wanted = column.toUpper();
    while (!schema->AfterLastRow() && !found) {
      if (schema->Column(QStringLiteral("ColumnName")).StringValue().toUpper() == wanted) {
        VexaSystem::DebugLog(3, QStringLiteral("Datenbank.existsInTable : Found Tablefield!"));
        found = true;
      }
      schema->MoveToNextRow();
    }
    schema->Close();
  }
  VexaSystem::DebugLog(2, QStringLiteral("Datenbank.existsInTable : Exit"));
  return found;
}

bool CheckPassword(const QString& table, const QString& rowId, const QString& password) {
  const std::shared_ptr<SQLiteDatabase> conn = connected();
  if (!conn) return false;
  // The row is read by its id; the password is checked here, so a stored
  // hash never has to match the typed text in SQL.
  const std::optional<RowSet> rs = conn->SelectSQL(
      QStringLiteral("SELECT _rowid, password FROM ") + table + QStringLiteral(" WHERE _rowid = ?"), {rowId});
  // No row set means the query itself failed. An unknown id gives an empty row set instead, which
  // passes through the loop with no match and answers false without a message.
  if (!rs) {
    Platform::message(kDbError + conn->ErrorMessage());
    return false;
  }
  int matches = 0;
  for (int row = 0; row < rs->RowCount(); ++row) {
    if (verifyPassword(rs->Value(row, 1), password)) ++matches;
  }
  if (matches > 1) {
    // Two users under one id with this password: the table is damaged, which
    // is said; each of these rows has checked the typed password, so the
    // login stands.
    Platform::message(QStringLiteral("Datenbankproblem in der Datenbankstruktur der Passwordtabelle ") +
                      table);
    return true;
  }
  return matches == 1;
}

// Each call draws a new random salt, so the same password gives a different string every time. A
// stored hash can therefore only be checked through verifyPassword, not by hashing again and
// comparing. Callers must test for an empty result before storing it.
QString HashPassword(const QString& password) {
  if (!sodiumReady()) return QString();
  const QByteArray pw = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return QString();
  return QString::fromLatin1(out);
}

bool IsPasswordHash(const QString& stored) {
  // Both Argon2 prefixes are accepted because crypto_pwhash_str_verify reads either.
  // crypto_pwhash_STRBYTES counts the terminating zero, so a genuine hash string is shorter than
  // that; a longer text is treated as a clear password.
  return (stored.startsWith(QLatin1String("$argon2id$")) || stored.startsWith(QLatin1String("$argon2i$"))) &&
         stored.size() < static_cast<qsizetype>(crypto_pwhash_STRBYTES);
}

int HashLegacyPasswords(const QString& table, const QString& column) {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn || !conn->IsConnected())
    throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
  // An exception thrown before commit() leaves this scope with the transaction uncommitted, so
  // rows already updated return to their clear values.
  Transaction transaction(*conn);
  const RowSet rs =
      conn->SelectSQLOrThrow(QStringLiteral("SELECT _rowid, ") + column + QStringLiteral(" FROM ") + table +
                             QStringLiteral(" WHERE ") + column + QStringLiteral(" IS NOT NULL AND ") +
                             column + QStringLiteral(" <> ''"));
  int converted = 0;
  for (const QVariantList& row : rs.Rows()) {
    const QString stored = DatabaseColumn(QString(), row.value(1)).StringValue();
    // Hashing a hash would make the user's password fail from then on. The skip also makes a
    // repeated run harmless: of three rows with one already hashed, the first run returns 2 and
    // the next 0.
    if (IsPasswordHash(stored)) continue;
    const QString hash = HashPassword(stored);
    // Storing the empty result would replace the password by an empty clear value, so the whole
    // conversion stops here.
    if (hash.isEmpty())
      throw DatabaseException(SQLITE_NOMEM,
                              QStringLiteral("Das Passwort konnte nicht verschlüsselt werden."));
    conn->ExecuteSQLOrThrow(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + column +
                                QStringLiteral(" = ? WHERE _rowid = ?"),
                            {hash, row.value(0)});
    ++converted;
  }
  transaction.commit();
  return converted;
}

void AddCompanyInfo(cSmartSQL& builder, bool withTaxId) {
  // Each pair is the preference key, then the builder's field name. The tax number stays out of
  // the table because it also depends on withTaxId.
  static const char* const kCompany[][2] = {
      {"company.EditName1", "CompanyName1"},    {"company.EditName2", "CompanyName2"},
      {"company.EditName3", "CompanyName3"},    {"company.EditContactPerson", "CompanyClerk"},
      {"company.EditAddress", "CompanyStreet"}, {"company.EditZIPCode", "CompanyPostcode"},
      {"company.EditCity", "CompanyCity"},      {"company.EditIBAN", "BankIBAN"},
      {"company.EditBIC", "BankBIC"},
  };
  for (const auto& row : kCompany) {
    const QString key = QString::fromLatin1(row[0]);
    if (PrefDoc::exists(key)) builder.AddFieldValue(QString::fromLatin1(row[1]), PrefDoc::get(key));
  }
  if (withTaxId && PrefDoc::exists(QStringLiteral("company.EditSalesTaxIDNumber")))
    builder.AddFieldValue(QStringLiteral("SalesTaxID"),
                          PrefDoc::get(QStringLiteral("company.EditSalesTaxIDNumber")));
}

void ExecuteSQL(SQLiteDatabase& conn, const cSmartSQL& builder) {
  // The values travel apart from the statement text and are matched to its marks by position, so
  // both must come from the same builder in the same state.
  conn.ExecuteSQLOrThrow(builder.SQL(), builder.Values());
}

RowSet SelectSQL(SQLiteDatabase& conn, const cSmartSQL& builder) {
  return conn.SelectSQLOrThrow(builder.SQL(), builder.Values());
}

QString SQLdump() {
  VexaSystem::DebugLog(QStringLiteral("::: Datenbank.SQLDump Enter"));
  VexaSystem::DebugLog(QStringLiteral("::: Datenbank.SQLDump Exit"));
  return QString();
}

}  // namespace Datenbank
