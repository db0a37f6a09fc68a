// Access helpers of the main database: transactions with the sticky error
// flag, column helpers, password check, company data, builder statements.
#include "db/Datenbank.h"
#include "db/cSmartSQL.h"
#include "db_test_support.h"

#include <sqlite3.h>

using dbtest::Folders;
using dbtest::makeDatabase;
using dbtest::Recorder;

namespace {

// Gives each test its own SQLite file, opened through the static Datenbank interface. db is a
// second reference to that same connection, so statements run directly on it take part in
// transactions started through Datenbank and feed its error flag. Messages and log lines are read
// back from rec.
class DatenbankHelpers : public ::testing::Test {
 protected:
  Recorder rec;
  Folders folders;
  std::shared_ptr<SQLiteDatabase> db;

  void SetUp() override {
    const QString file = folders.tmp.filePath(QStringLiteral("vevo.sqlite"));
    // The tables are shaped for particular failures. dupuser has no primary key, so ids can
    // repeat; nopw lacks the password column; t refuses NULL at once; child has a deferred foreign
    // key, which SQLite checks at COMMIT and not at the INSERT.
    makeDatabase(file,
                 QStringLiteral(
                     "CREATE TABLE products (_rowid INTEGER PRIMARY KEY, alertstock DOUBLE);"
                     "CREATE TABLE user (_rowid INTEGER PRIMARY KEY, name VARCHAR, password VARCHAR);"
                     "CREATE TABLE dupuser (_rowid INTEGER, name VARCHAR, password VARCHAR);"
                     "CREATE TABLE nopw (_rowid INTEGER PRIMARY KEY, name VARCHAR);"
                     "CREATE TABLE t (a NOT NULL);"
                     "CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                     "CREATE TABLE child (pid INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED);"),
                 10);
    // The path has to be set before initializeA, which opens the file it names.
    Datenbank::setMainAppDir(FolderItem(file));
    Datenbank::initializeA();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a null
    // db.
    ASSERT_TRUE(Datenbank::initialised());
    db = Datenbank::db();
    // Opening the database may leave entries behind. Clearing them lets the tests compare complete
    // lists, which also proves that nothing extra was reported.
    rec.messages.clear();
    rec.log.clear();
  }

  // Counts on the fixture's own connection, which would also see uncommitted rows. The tests
  // therefore call it once the transaction is over, when it shows what was really kept. The table
  // name is joined into the text because SQL cannot bind identifiers.
  qint64 count(const QString& table) {
    return db->SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM ") + table).ColumnAt(0).IntegerValue();
  }
};

TEST_F(DatenbankHelpers, TransactionCommitsWhenEveryStatementSucceeded) {
  ASSERT_TRUE(Datenbank::BeginTransaction());
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (1)")));
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (2)")));
  EXPECT_TRUE(Datenbank::CommitOrRollBack());
  EXPECT_EQ(count(QStringLiteral("t")), 2);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(DatenbankHelpers, AnyFailedStatementSinceBeginRollsBack) {
  ASSERT_TRUE(Datenbank::BeginTransaction());
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (1)")));
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (NULL)")));
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (3)")));  // the last one succeeded
  // The flag is sticky: the successful third insert does not clear the failure of the second.
  EXPECT_TRUE(Datenbank::CheckError());
  EXPECT_FALSE(Datenbank::CommitOrRollBack());
  // The text is made of the SQLite code (19, a constraint violation), the file name, a German
  // sentence and SQLite's own message in parentheses. It describes the statement that failed,
  // although another one succeeded after it.
  const QString text = QStringLiteral("commit error 19 in vevo.sqlite: Eine Regel der Datenbank verbietet diese \u00C4nderung (NOT NULL constraint failed: t.a)");
  EXPECT_EQ(rec.messages, QStringList{text});
  EXPECT_TRUE(rec.logged(text));
  // Rows 1 and 3 were both accepted, yet neither remains: the whole transaction is undone, not
  // just the failed insert.
  EXPECT_EQ(count(QStringLiteral("t")), 0);
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(DatenbankHelpers, FailedCommitRollsBackAndReports) {
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("PRAGMA foreign_keys = ON")));
  ASSERT_TRUE(Datenbank::BeginTransaction());
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (1)")));
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO child VALUES (42)")));  // checked at COMMIT
  // No statement has failed so far, so a commit is really attempted. parent is empty, so 42 has no
  // match and COMMIT fails. SQLite leaves the transaction open in that case, hence the helper must
  // roll back itself; otherwise the InTransaction check below would fail.
  EXPECT_FALSE(Datenbank::CommitOrRollBack());
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("commit error 19 in vevo.sqlite: Eine Regel der Datenbank verbietet diese \u00C4nderung (FOREIGN KEY constraint failed)")});
  EXPECT_EQ(count(QStringLiteral("t")), 0);
  EXPECT_EQ(count(QStringLiteral("child")), 0);
  EXPECT_FALSE(db->InTransaction());
}

// A trigger's RAISE(ROLLBACK) makes SQLite end the transaction itself. The
// statements the program runs after it belong to that failed transaction:
// they must not run on their own (in autocommit) and stay written.
TEST_F(DatenbankHelpers, NothingOfATransactionSQLiteEndedSurvives) {
  // The trigger fires for negative values only. The later insert of 5 would pass it, so its
  // refusal can only come from the aborted transaction.
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral(
      "CREATE TABLE guarded (v INTEGER);"
      "CREATE TRIGGER refuse BEFORE INSERT ON guarded WHEN NEW.v < 0 BEGIN SELECT RAISE(ROLLBACK, "
      "'negativ'); END;")));
  ASSERT_TRUE(Datenbank::BeginTransaction());
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (1)")));
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO guarded VALUES (-1)")));
  EXPECT_TRUE(db->InTransaction());  // over for SQLite, not yet for the program
  EXPECT_TRUE(db->TransactionAborted());
  // Later statements of the transaction are refused, reads and writes alike.
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (2)")));
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO guarded VALUES (5)")));
  EXPECT_FALSE(db->SelectSQL(QStringLiteral("SELECT count(*) FROM t")).has_value());
  // A new transaction cannot be started over the aborted one; it has to be ended first.
  EXPECT_FALSE(Datenbank::BeginTransaction());
  EXPECT_FALSE(Datenbank::CommitOrRollBack());
  // There is one message, and it names the trigger's error. The statements refused afterwards
  // neither replace that error nor add messages of their own.
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("commit error 19 in vevo.sqlite: negativ")});
  // After the rollback the connection works again, and nothing was kept.
  EXPECT_FALSE(db->InTransaction());
  EXPECT_FALSE(db->TransactionAborted());
  EXPECT_EQ(count(QStringLiteral("t")), 0);
  EXPECT_EQ(count(QStringLiteral("guarded")), 0);
  // This insert runs outside any transaction and is stored at once, so the count becomes 1.
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (3)")));
  EXPECT_EQ(count(QStringLiteral("t")), 1);
}

// A program that commits the transaction SQLite ended is told it failed;
// the connection is usable again afterwards.
TEST_F(DatenbankHelpers, CommitOfATransactionSQLiteEndedFails) {
  ASSERT_TRUE(db->ExecuteSQL(QStringLiteral(
      "CREATE TABLE guarded (v INTEGER);"
      "CREATE TRIGGER refuse BEFORE INSERT ON guarded BEGIN SELECT RAISE(ROLLBACK, 'nein'); END;")));
  // Here the connection's own methods are used instead of the Datenbank helpers, so the refusal
  // must come from SQLiteDatabase itself.
  ASSERT_TRUE(db->BeginTransaction());
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO guarded VALUES (1)")));
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO t VALUES (1)")));
  // The failed commit also ends the aborted state: no explicit rollback follows, and the count
  // below works again.
  EXPECT_FALSE(db->CommitTransaction());
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(count(QStringLiteral("t")), 0);
}

TEST_F(DatenbankHelpers, WithoutConnectionTheHelpersReportAndAnswerFalse) {
  // Only Datenbank lets go of the connection here; the fixture's db still holds its reference.
  Datenbank::deinitialize();
  // The file name follows the sentence without a separator, and it is still known after closing.
  const QString msg = QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.vevo.sqlite");
  EXPECT_FALSE(Datenbank::BeginTransaction());
  EXPECT_FALSE(Datenbank::AddField(QStringLiteral("t"), QStringLiteral("b VARCHAR")));
  EXPECT_FALSE(Datenbank::existsInTable(QStringLiteral("a"), QStringLiteral("t")));
  EXPECT_FALSE(Datenbank::CheckPassword(QStringLiteral("user"), QStringLiteral("1"), QStringLiteral("x")));
  // Four calls give four equal messages, so no helper reports the missing connection twice, for
  // instance through another helper it uses.
  EXPECT_EQ(rec.messages, (QStringList{msg, msg, msg, msg}));
  // Having no connection does not count as a statement error, so the flag stays false.
  // CommitOrRollBack still answers false, because nothing was committed.
  EXPECT_FALSE(Datenbank::CheckError());
  EXPECT_FALSE(Datenbank::CommitOrRollBack());
}

TEST_F(DatenbankHelpers, AddFieldAddsOnceAndFailsQuietlyForAnExistingColumn) {
  EXPECT_TRUE(Datenbank::AddField(QStringLiteral("products"), QStringLiteral("name3 VARCHAR")));
  EXPECT_TRUE(Datenbank::existsInTable(QStringLiteral("NAME3"), QStringLiteral("products")));
  // The column exists as "alertstock"; SQLite compares column names without regard to case, so
  // this is a duplicate.
  EXPECT_FALSE(Datenbank::AddField(QStringLiteral("products"), QStringLiteral("AlertStock DOUBLE")));
  // The refused column must not leave the sticky flag set, or a later CommitOrRollBack could roll
  // back work that had succeeded.
  EXPECT_FALSE(Datenbank::CheckError());
  EXPECT_TRUE(rec.messages.isEmpty());
  // FieldSchema gives one row per column: the two original ones plus name3.
  EXPECT_EQ(db->FieldSchema(QStringLiteral("products"))->RowCount(), 3);
}

TEST_F(DatenbankHelpers, ExistsInTableIgnoresCaseAndLogs) {
  EXPECT_TRUE(Datenbank::existsInTable(QStringLiteral("AlertStock"), QStringLiteral("products")));
  // Both names are logged in upper case, whatever case the caller used.
  EXPECT_EQ(
      rec.log,
      (QStringList{
          QStringLiteral("Datenbank.existsInTable : Enter - checking if ALERTSTOCK existsInTable PRODUCTS"),
          QStringLiteral("Datenbank.existsInTable : Found Tablefield!"),
          QStringLiteral("Datenbank.existsInTable : Exit")}));
  rec.log.clear();
  // An unknown table answers false like an unknown column does; only the log line about the schema
  // tells the two apart.
  EXPECT_FALSE(Datenbank::existsInTable(QStringLiteral("x"), QStringLiteral("nowhere")));
  EXPECT_EQ(
      rec.log,
      (QStringList{QStringLiteral("Datenbank.existsInTable : Enter - checking if X existsInTable NOWHERE"),
                   QStringLiteral("Datenbank :: existsInTable : Field Schema couldn't received"),
                   QStringLiteral("Datenbank.existsInTable : Exit")}));
  EXPECT_FALSE(Datenbank::existsInTable(QStringLiteral("missing"), QStringLiteral("products")));
}

TEST_F(DatenbankHelpers, PasswordHashes) {
  const QString hash = Datenbank::HashPassword(QStringLiteral("geheim"));
  EXPECT_TRUE(Datenbank::IsPasswordHash(hash));
  EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
  // Because of the salt, equal passwords give different hashes. A password can thus be checked
  // only by verifying it against the stored hash, not by hashing it again and comparing the texts.
  EXPECT_NE(Datenbank::HashPassword(QStringLiteral("geheim")), hash);  // salted
  EXPECT_FALSE(Datenbank::IsPasswordHash(QStringLiteral("geheim")));
  EXPECT_FALSE(Datenbank::IsPasswordHash(QString()));
}

TEST_F(DatenbankHelpers, CheckPasswordAcceptsHashesAndLegacyClearValues) {
  // Quotes and a percent sign make sure that the stored value is compared literally, character by
  // character, and never read as SQL or as a pattern.
  const QString quoted = QStringLiteral("kl'ar\"te%xt' OR '1'='1");
  // The rows cover the four kinds of stored value: a hash, clear text, NULL and an empty string.
  db->ExecuteSQLOrThrow(
      QStringLiteral("INSERT INTO user (_rowid, name, password) VALUES (1, 'a', ?), (2, 'b', ?), "
                     "(3, 'c', NULL), (4, 'd', '')"),
      {Datenbank::HashPassword(QStringLiteral("gehéim")), quoted});
  struct Case {
    const char* rowId;
    QString password;
    bool ok;
  };
  // NULL matches no input, not even an empty one, whereas a stored empty string accepts the empty
  // password. The row id is one value too: "1 OR 1=1" comes with row 1's correct password and
  // still finds no row.
  const Case cases[] = {
      {"1", QStringLiteral("gehéim"), true},
      {"1", QStringLiteral("geheim"), false},
      {"1", QStringLiteral(""), false},
      {"2", quoted, true},
      {"2", QStringLiteral("kl'ar\"te%xt"), false},
      {"2", QStringLiteral("' OR '1'='1"), false},
      {"3", QStringLiteral(""), false},
      {"4", QStringLiteral(""), true},
      {"9", QStringLiteral("gehéim"), false},
      {"1 OR 1=1", QStringLiteral("gehéim"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Datenbank::CheckPassword(QStringLiteral("user"), QString::fromLatin1(c.rowId), c.password),
              c.ok)
        << c.rowId << " / " << c.password.toStdString();
  }
  // A wrong password or an unknown row is a normal "no" and shows no message.
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(DatenbankHelpers, LegacyPasswordsAreHashedOnceAndStillAccepted) {
  const QString hash = Datenbank::HashPassword(QStringLiteral("schon"));
  db->ExecuteSQLOrThrow(
      QStringLiteral("INSERT INTO user (_rowid, password) VALUES (1, 'klar'), (2, ?), (3, NULL), "
                     "(4, '')"),
      {hash});
  // The result is the number of rows rewritten. Only 'klar' counts: row 2 is a hash already, and
  // NULL and the empty string are left as they are.
  EXPECT_EQ(Datenbank::HashLegacyPasswords(QStringLiteral("user"), QStringLiteral("password")), 1);
  const RowSet rs = db->SelectSQLOrThrow(QStringLiteral("SELECT password FROM user ORDER BY _rowid"));
  EXPECT_TRUE(Datenbank::IsPasswordHash(rs.Value(0, 0).toString()));
  EXPECT_EQ(rs.Value(1, 0).toString(), hash);
  EXPECT_TRUE(rs.Value(2, 0).isNull());
  // QString() compares equal to an empty string, so this line alone would not tell '' from NULL.
  EXPECT_EQ(rs.Value(3, 0).toString(), QString());
  EXPECT_TRUE(Datenbank::CheckPassword(QStringLiteral("user"), QStringLiteral("1"), QStringLiteral("klar")));
  // Typing the stored hash itself is refused, since a value recognised as a hash is verified and
  // never compared as clear text.
  EXPECT_FALSE(
      Datenbank::CheckPassword(QStringLiteral("user"), QStringLiteral("1"), rs.Value(0, 0).toString()));
  // A second run finds nothing to do, so the conversion can be repeated without hashing a hash.
  EXPECT_EQ(Datenbank::HashLegacyPasswords(QStringLiteral("user"), QStringLiteral("password")), 0);
  // The missing column raises an exception instead of showing a message, and no transaction may
  // stay open behind it.
  EXPECT_THROW(Datenbank::HashLegacyPasswords(QStringLiteral("nopw"), QStringLiteral("password")),
               DatabaseException);
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(DatenbankHelpers, CheckPasswordNamesDuplicateRowsAndLetsTheirPasswordIn) {
  // Id 5 has the same password in both rows, id 6 a different one in each.
  db->ExecuteSQLOrThrow(
      QStringLiteral("INSERT INTO dupuser VALUES (5, 'x', 'pw'), (5, 'y', 'pw'), (6, 'z', 'pw'), "
                     "(6, 'w', 'anders')"));
  // Two rows under one id, both with the typed password: the damage is
  // named, and the password was checked, so it is taken.
  EXPECT_TRUE(
      Datenbank::CheckPassword(QStringLiteral("dupuser"), QStringLiteral("5"), QStringLiteral("pw")));
  EXPECT_EQ(
      rec.messages,
      QStringList{QStringLiteral("Datenbankproblem in der Datenbankstruktur der Passwordtabelle dupuser")});
  rec.messages.clear();
  // A password that neither row holds stays out, without a message.
  EXPECT_FALSE(
      Datenbank::CheckPassword(QStringLiteral("dupuser"), QStringLiteral("5"), QStringLiteral("anders")));
  EXPECT_TRUE(rec.messages.isEmpty());
  // Id 6 is duplicated as well, but only one of its rows holds "pw". The message depends on how
  // many rows match id and password together, not on the id alone.
  EXPECT_TRUE(Datenbank::CheckPassword(QStringLiteral("dupuser"), QStringLiteral("6"), QStringLiteral("pw")));
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(DatenbankHelpers, CheckPasswordReportsADatabaseError) {
  // Unlike HashLegacyPasswords, which throws for this table, CheckPassword turns the database
  // error into a message and answers false.
  EXPECT_FALSE(Datenbank::CheckPassword(QStringLiteral("nopw"), QStringLiteral("1"), QStringLiteral("x")));
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Im System trat ein Datenbankfehler auf : Eine Spalte fehlt in der Datenbank (no such column: password)")});
}

TEST_F(DatenbankHelpers, BuilderStatementsRunWithTheirValuesAndRaise) {
  cSmartSQL ins;
  ins.StatementType = mSmartSQL::eStatementType::InsertStatement;
  ins.AddTable(QStringLiteral("user"));
  ins.AddFieldValue(QStringLiteral("name"), QStringLiteral("O'Neill"));
  Datenbank::ExecuteSQL(*db, ins);

  // No StatementType is set here: a new builder is a SELECT by default.
  cSmartSQL sel;
  sel.AddTable(QStringLiteral("user"));
  sel.AddField(QStringLiteral("name"));
  // The value is passed apart from the clause and takes the place of the question mark, so the
  // apostrophe in O'Neill needs no escaping.
  sel.AddComplexWhereClause(QStringLiteral("name = ?"), {QStringLiteral("O'Neill")});
  const RowSet rs = Datenbank::SelectSQL(*db, sel);
  ASSERT_EQ(rs.RowCount(), 1);

  cSmartSQL bad;
  bad.AddTable(QStringLiteral("nowhere"));
  EXPECT_THROW(Datenbank::SelectSQL(*db, bad), DatabaseException);
  bad.StatementType = mSmartSQL::eStatementType::DeleteStatement;
  EXPECT_THROW(Datenbank::ExecuteSQL(*db, bad), DatabaseException);
  // Builder statements report failures by exception only; showing them to the user is left to the
  // caller.
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(DatenbankHelpers, SqlDumpOnlyLogs) {
  EXPECT_EQ(Datenbank::SQLdump(), QString());
  EXPECT_EQ(rec.log, (QStringList{QStringLiteral("::: Datenbank.SQLDump Enter"),
                                  QStringLiteral("::: Datenbank.SQLDump Exit")}));
}

TEST_F(DatenbankHelpers, AddCompanyInfoCopiesThePresentPreferences) {
  const QString prefs = folders.tmp.filePath(QStringLiteral("prefs.sqlite"));
  // One name is stored with capitals to show that the lookup ignores case. Most company fields are
  // absent on purpose.
  makeDatabase(prefs,
               QStringLiteral("CREATE TABLE preferences (name varchar, value varchar);"
                              "INSERT INTO preferences VALUES ('company.editname1', 'Muster GmbH'),"
                              "('Company.EditCity', 'Köln'), ('company.editsalestaxidnumber', 'DE123');"));
  PrefDoc::setMainAppDir(FolderItem(prefs));
  PrefDoc::initializeA();
  ASSERT_TRUE(PrefDoc::initialized());

  cSmartSQL b;
  b.StatementType = mSmartSQL::eStatementType::InsertStatement;
  b.AddTable(QStringLiteral("orders"));
  // Only preferences that exist add a column. The tax number is stored but stays out because the
  // flag is false.
  Datenbank::AddCompanyInfo(b, false);
  EXPECT_EQ(b.SQL(), QStringLiteral("INSERT INTO orders (CompanyName1, CompanyCity) VALUES (?, ?);"));
  EXPECT_EQ(b.Values(), (QVariantList{QStringLiteral("Muster GmbH"), QStringLiteral("Köln")}));

  cSmartSQL withTax;
  withTax.StatementType = mSmartSQL::eStatementType::InsertStatement;
  withTax.AddTable(QStringLiteral("orders"));
  Datenbank::AddCompanyInfo(withTax, true);
  // With the flag set, the tax number is appended after the other company values.
  EXPECT_EQ(withTax.Values().last(), QVariant(QStringLiteral("DE123")));
  // Absent preferences are skipped silently; reading them with PrefDoc::get would have shown a
  // message for each one.
  EXPECT_TRUE(rec.messages.isEmpty());
}

}  // namespace
