// The SQLite connection: connect and probe, binding, the two statement
// forms, row sets, schema facts and the transaction-error tracking.
#include "db/SQLiteDatabase.h"
#include "db/Transaction.h"
#include "db_test_support.h"

#include <sqlite3.h>

#include <thread>

using dbtest::makeDatabase;
using dbtest::readAll;
using dbtest::writeFile;

namespace {

// GoogleTest builds a new fixture object for each test, so every test works in a temporary
// directory of its own and the file names may repeat between tests.
class SQLiteTest : public ::testing::Test {
 protected:
  // Connections are locals of the test bodies and are destroyed before this member removes the
  // directory with the database files.
  QTemporaryDir tmp;
  QString path(const QString& name) const { return tmp.filePath(name); }
  // An open connection on a new database with a table t(a, b).
  std::unique_ptr<SQLiteDatabase> openNew() {
    auto db = std::make_unique<SQLiteDatabase>(path(QStringLiteral("t.sqlite")));
    // EXPECT is used because the ASSERT macros return without a value, which a function with a
    // result does not allow.
    EXPECT_TRUE(db->CreateOrConnect());
    // Column a has no declared type, so SQLite applies no conversion and keeps the storage class
    // that was bound; the binding test depends on that. _rowid is an alias of SQLite's own rowid,
    // which lets LastRowID() serve as a key.
    EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("CREATE TABLE t (_rowid INTEGER PRIMARY KEY, a, b TEXT)")));
    return db;
  }
};

TEST_F(SQLiteTest, ConnectNeedsAnExistingFileAndCreatesNothing) {
  SQLiteDatabase db(path(QStringLiteral("missing.sqlite")));
  EXPECT_FALSE(db.Connect());
  EXPECT_TRUE(db.Error());
  EXPECT_EQ(db.ErrorCode(), SQLITE_CANTOPEN);
  // SQLite can create a missing file when it opens one, so the failed result alone would not prove
  // that nothing was left on disk.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing.sqlite"))));
  EXPECT_FALSE(db.IsConnected());
}

TEST_F(SQLiteTest, CreateOrConnectCreatesAndConnectingAgainSucceeds) {
  SQLiteDatabase db(path(QStringLiteral("new.sqlite")));
  // Zero stands for a connection that is not open; the number goes back to it after Close().
  EXPECT_EQ(db.openingNumber(), 0u);
  ASSERT_TRUE(db.CreateOrConnect());
  const std::uint64_t opening = db.openingNumber();
  EXPECT_GT(opening, 0u);
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("new.sqlite"))));
  ASSERT_TRUE(db.ExecuteSQL(QStringLiteral("CREATE TABLE x (a)")));
  // The connection is still open at this point, so this checks the repeated call and not a
  // reopening.
  EXPECT_TRUE(db.Connect());
  EXPECT_TRUE(db.IsConnected());
  EXPECT_FALSE(db.Error());
  EXPECT_EQ(db.DatabaseName(), QStringLiteral("new.sqlite"));
  // Connecting an open connection keeps its opening.
  EXPECT_EQ(db.openingNumber(), opening);
  db.Close();
  EXPECT_FALSE(db.IsConnected());
  EXPECT_EQ(db.openingNumber(), 0u);
  // Closing keeps the file path, which is why the Connect() below needs no new one.
  EXPECT_EQ(db.DatabaseFile(), path(QStringLiteral("new.sqlite")));
  EXPECT_TRUE(db.Connect());
  // Opened again: a number of its own.
  EXPECT_GT(db.openingNumber(), opening);
}

TEST_F(SQLiteTest, NoDatabaseFileSetFails) {
  SQLiteDatabase db;
  EXPECT_FALSE(db.Connect());
  EXPECT_TRUE(db.Error());
}

// A real database of several pages, for the truncation cases.
QByteArray sampleDatabaseBytes(const QString& file) {
  // One transaction around the inserts spares a commit for every row.
  QString sql = QStringLiteral("BEGIN; CREATE TABLE big (_rowid INTEGER PRIMARY KEY, txt TEXT);");
  // 200 rows of 300 letters make 60000 bytes of text; row and page overhead bring the file above
  // the 65536 bytes that the probe test asks for. Fewer or shorter rows could break that
  // precondition.
  for (int i = 0; i < 200; ++i)
    sql +=
        QStringLiteral("INSERT INTO big (txt) VALUES ('%1');").arg(QString(300, QLatin1Char('a' + i % 26)));
  makeDatabase(file, sql + QStringLiteral("COMMIT;"));
  return readAll(file);
}

TEST_F(SQLiteTest, ProbeRefusesFilesThatAreNoIntactDatabaseAndLeavesThemUnchanged) {
  const QByteArray good = sampleDatabaseBytes(path(QStringLiteral("good.sqlite")));
  ASSERT_GT(good.size(), 16 * 4096);
  struct Case {
    const char* name;
    QByteArray bytes;
    bool connectMode;  // Connect (true) or CreateOrConnect (false)
  };
  // The cuts go through different depths. An SQLite header is 100 bytes long and its first 16
  // bytes are the format's signature, so left(100) keeps a whole header without any content, and
  // left(16) passes a signature check but nothing behind it. The half file has an intact first
  // page and can be told only by looking further. SQLite itself takes an empty file for a new
  // database, yet Connect() has to refuse it.
  const Case cases[] = {
      {"text file", QByteArray("Dies ist keine Datenbank.\n").repeated(20), true},
      {"text file, create mode", QByteArray("Dies ist keine Datenbank.\n").repeated(20), false},
      {"binary noise", QByteArray(5000, '\xA5'), true},
      {"header only", good.left(100), true},
      {"first page cut", good.left(1000), true},
      {"truncated to half", good.left(good.size() / 2), true},
      {"truncated to half, create mode", good.left(good.size() / 2), false},
      {"header with garbage", good.left(16) + QByteArray(8192, '\x01'), true},
      {"empty file", QByteArray(), true},
  };
  for (const Case& c : cases) {
    const QString file = path(QStringLiteral("bad.sqlite"));
    // The file is written afresh for each case, so no case sees what an earlier one left behind.
    writeFile(file, c.bytes);
    SQLiteDatabase db(file);
    const bool ok = c.connectMode ? db.Connect() : db.CreateOrConnect();
    EXPECT_FALSE(ok) << c.name;
    EXPECT_TRUE(db.Error()) << c.name;
    EXPECT_FALSE(db.ErrorMessage().isEmpty()) << c.name;
    EXPECT_FALSE(db.IsConnected()) << c.name;
    // A refused file may hold something the user needs, so it must be byte for byte the same
    // afterwards, in create mode too, and no journal may lie beside it.
    EXPECT_EQ(readAll(file), c.bytes) << c.name;
    EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal"))) << c.name;
    QFile::remove(file);
  }
  // The undamaged original opens, so the refusals above come from the damage and not from the
  // sample itself.
  SQLiteDatabase db(path(QStringLiteral("good.sqlite")));
  EXPECT_TRUE(db.Connect());
}

TEST_F(SQLiteTest, BindsEveryKindOfValueAndReadsItBack) {
  auto db = openNew();
  const QDateTime when(QDate(2019, 12, 24), QTime(10, 15, 30));
  // The expected value is held apart from the input because some types come back changed: booleans
  // and dates return as text and an int as a 64-bit integer. storage is the SQLite storage class
  // expected for the column.
  struct Case {
    const char* name;
    QVariant in;
    QVariant stored;
    int storage;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot represent; a detour through double would
  // return a number ending in 992. The blob begins with a zero byte and gives its length, so
  // treating it as a C string would lose all of it.
  const Case cases[] = {
      {"null", QVariant(), QVariant(), RowSet::Null},
      {"bool true", QVariant(true), QVariant(QStringLiteral("true")), RowSet::Text},
      {"bool false", QVariant(false), QVariant(QStringLiteral("false")), RowSet::Text},
      {"int", QVariant(42), QVariant(qint64(42)), RowSet::Integer},
      {"large", QVariant(qint64(9007199254740993LL)), QVariant(qint64(9007199254740993LL)), RowSet::Integer},
      {"double", QVariant(2.5), QVariant(2.5), RowSet::Float},
      {"text", QVariant(QStringLiteral("O'Brien \"Größe\" ✔")),
       QVariant(QStringLiteral("O'Brien \"Größe\" ✔")), RowSet::Text},
      {"empty text", QVariant(QString("")), QVariant(QString("")), RowSet::Text},
      {"blob", QVariant(QByteArray("\x00\x01\xff", 3)), QVariant(QByteArray("\x00\x01\xff", 3)),
       RowSet::Blob},
      {"date-time", QVariant(when), QVariant(QStringLiteral("2019-12-24 10:15:30")), RowSet::Text},
      {"date", QVariant(QDate(2019, 12, 24)), QVariant(QStringLiteral("2019-12-24")), RowSet::Text},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t (a) VALUES (?)"), {c.in})) << c.name;
    // The row is fetched by the id of the insert just made, since the rows of the earlier cases
    // are still in the table.
    const std::optional<RowSet> rs =
        db->SelectSQL(QStringLiteral("SELECT a FROM t WHERE _rowid = ?"), {db->LastRowID()});
    ASSERT_TRUE(rs) << c.name;
    ASSERT_EQ(rs->RowCount(), 1) << c.name;
    EXPECT_EQ(rs->ColumnAt(0).Value(), c.stored) << c.name;
    EXPECT_EQ(rs->ColumnType(0), c.storage) << c.name;
  }
}

TEST_F(SQLiteTest, NonRaisingFormRecordsAndClearsTheLastError) {
  auto db = openNew();
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO nowhere VALUES (1)")));
  EXPECT_TRUE(db->Error());
  EXPECT_EQ(db->ErrorCode(), SQLITE_ERROR);
  // The message joins a German explanation with SQLite's own text in brackets, so both parts are
  // pinned.
  EXPECT_EQ(db->ErrorMessage(), QStringLiteral("Eine Tabelle fehlt in der Datenbank (no such table: nowhere)"));
  // The next successful statement resets the error, so callers must read it before they run
  // anything else on the connection.
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t (a) VALUES (1)")));
  EXPECT_FALSE(db->Error());
  EXPECT_EQ(db->ErrorCode(), 0);

  // A failed select gives no row set at all, which keeps it apart from a select that found no
  // rows.
  EXPECT_FALSE(db->SelectSQL(QStringLiteral("SELEC * FROM t")).has_value());
  EXPECT_TRUE(db->Error());
  EXPECT_TRUE(db->ErrorMessage().contains(QStringLiteral("syntax error")));
}

TEST_F(SQLiteTest, RaisingFormThrowsCodeAndMessage) {
  auto db = openNew();
  try {
    db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (nocolumn) VALUES (?)"), {1});
    FAIL() << "no exception";
  } catch (const DatabaseException& e) {
    EXPECT_EQ(e.code(), SQLITE_ERROR);
    EXPECT_EQ(e.message(), QStringLiteral("Eine Spalte fehlt in der Datenbank (table t has no column named nocolumn)"));
  }
  // Throwing does not replace the recorded state: the error can also be read from the connection
  // afterwards.
  EXPECT_TRUE(db->Error());
  EXPECT_THROW(db->SelectSQLOrThrow(QStringLiteral("SELECT * FROM nowhere")), DatabaseException);
  db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {1, QStringLiteral("x")});
  const RowSet rs = db->SelectSQLOrThrow(QStringLiteral("SELECT b FROM t WHERE a = ?"), {1});
  EXPECT_EQ(rs.ColumnAt(0).StringValue(), QStringLiteral("x"));
}

TEST_F(SQLiteTest, ValuesMustMatchOneStatementsPlaceholders) {
  auto db = openNew();
  // One value for two placeholders is refused; the second one is not silently filled with NULL, as
  // SQLite does with an unbound parameter.
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {1}));
  EXPECT_EQ(db->ErrorCode(), SQLITE_RANGE);
  // Values can belong to one statement only. The count of 0 below shows that the insert did not
  // run before the second statement was noticed.
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO t (a) VALUES (?); DELETE FROM t"), {1}));
  EXPECT_EQ(db->ErrorCode(), SQLITE_MISUSE);
  EXPECT_EQ(db->SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM t")).ColumnAt(0).IntegerValue(), 0);
  // A closing semicolon and blanks do not count as a second statement, but a text of nothing but
  // blanks is an error.
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t (a) VALUES (?);  "), {1}));
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("   ")));
}

TEST_F(SQLiteTest, SeveralStatementsWithoutValuesRunInOrderUntilOneFails) {
  auto db = openNew();
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t (a) VALUES (1); INSERT INTO t (a) VALUES (2);")));
  // There is no transaction around the three statements, so the insert of 3 stays although the
  // next statement fails, and the insert of 5 is not reached. That leaves 1, 2 and 3, and row
  // index 2 holds the 3.
  EXPECT_FALSE(
      db->ExecuteSQL(QStringLiteral("INSERT INTO t (a) VALUES (3); INSERT INTO x VALUES (4); "
                                    "INSERT INTO t (a) VALUES (5)")));
  const RowSet rs = db->SelectSQLOrThrow(QStringLiteral("SELECT a FROM t ORDER BY a"));
  ASSERT_EQ(rs.RowCount(), 3);
  EXPECT_EQ(rs.Value(2, 0), QVariant(qint64(3)));
}

TEST_F(SQLiteTest, LastRowIdAndChangedRows) {
  auto db = openNew();
  db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a) VALUES (1)"));
  db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a) VALUES (1)"));
  // The table is new and _rowid counts up from 1, so the second insert gets 2.
  EXPECT_EQ(db->LastRowID(), 2);
  db->ExecuteSQLOrThrow(QStringLiteral("UPDATE t SET b = 'x' WHERE a = 1"));
  // Both rows have a = 1, so the single UPDATE reports two changed rows.
  EXPECT_EQ(db->ChangedRows(), 2);
}

TEST_F(SQLiteTest, StatementsWithoutConnectionFailCleanly) {
  SQLiteDatabase db(path(QStringLiteral("x.sqlite")));
  EXPECT_FALSE(db.ExecuteSQL(QStringLiteral("SELECT 1")));
  EXPECT_EQ(db.ErrorCode(), SQLITE_MISUSE);
  // Without a connection the statement calls and userVersion() report an error, while LastRowID()
  // and InTransaction() simply answer 0 and false.
  EXPECT_THROW(db.SelectSQLOrThrow(QStringLiteral("SELECT 1")), DatabaseException);
  EXPECT_THROW(db.userVersion(), DatabaseException);
  EXPECT_EQ(db.LastRowID(), 0);
  EXPECT_FALSE(db.InTransaction());
}

TEST_F(SQLiteTest, FieldSchemaListsColumnsAndFailsForMissingTable) {
  auto db = openNew();
  db->ExecuteSQLOrThrow(
      QStringLiteral("CREATE TABLE s (_rowid INTEGER PRIMARY KEY, AlertStock DOUBLE NOT NULL "
                     "DEFAULT 0, plain)"));
  // The table was created as s and is asked for as S: names match without regard to case, as they
  // do in SQLite. TableExists() is held to the same below.
  std::optional<RowSet> rs = db->FieldSchema(QStringLiteral("S"));
  ASSERT_TRUE(rs);
  ASSERT_EQ(rs->RowCount(), 3);
  // The cursor starts on the first column of the table, _rowid, so one step leads to AlertStock.
  // MoveToFirstRow() goes back for the primary key check.
  rs->MoveToNextRow();
  EXPECT_EQ(rs->Column(QStringLiteral("ColumnName")).StringValue(), QStringLiteral("AlertStock"));
  EXPECT_EQ(rs->Column(QStringLiteral("FieldType")).StringValue(), QStringLiteral("DOUBLE"));
  EXPECT_TRUE(rs->Column(QStringLiteral("NotNull")).BooleanValue());
  EXPECT_EQ(rs->Column(QStringLiteral("DefaultValue")).StringValue(), QStringLiteral("0"));
  rs->MoveToFirstRow();
  EXPECT_TRUE(rs->Column(QStringLiteral("IsPrimary")).BooleanValue());

  // A missing table must be an error and not a schema without rows, or a caller could take it for
  // a table that has no columns.
  EXPECT_FALSE(db->FieldSchema(QStringLiteral("nowhere")).has_value());
  EXPECT_TRUE(db->Error());
  EXPECT_TRUE(db->TableExists(QStringLiteral("T")));
  EXPECT_FALSE(db->TableExists(QStringLiteral("nowhere")));
}

TEST_F(SQLiteTest, UserVersionRoundTrip) {
  auto db = openNew();
  EXPECT_EQ(db->userVersion(), 0);
  // The negative number shows that the sign survives, and the final 0 that a version can be set
  // back to its initial value.
  for (int v : {10, -1, 12, 0}) {
    db->setUserVersion(v);
    EXPECT_EQ(db->userVersion(), v);
  }
}

TEST_F(SQLiteTest, TransactionFlagIsStickyFromBeginOn) {
  auto db = openNew();
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO nowhere VALUES (1)")));  // before: not counted
  ASSERT_TRUE(db->BeginTransaction());
  EXPECT_TRUE(db->InTransaction());
  EXPECT_FALSE(db->TransactionFailed());
  EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO nowhere VALUES (1)")));
  // This success clears Error() but not the transaction's own flag. Without the second flag a
  // failure in the middle would be forgotten by the time of the commit.
  EXPECT_TRUE(db->ExecuteSQL(QStringLiteral("INSERT INTO t (a) VALUES (1)")));
  EXPECT_FALSE(db->Error());
  EXPECT_TRUE(db->TransactionFailed());
  EXPECT_EQ(db->TransactionErrorCode(), SQLITE_ERROR);
  EXPECT_EQ(db->TransactionErrorMessage(), QStringLiteral("Eine Tabelle fehlt in der Datenbank (no such table: nowhere)"));
  // Ending the transaction clears the flag, by rollback here and by commit further down, so the
  // next one starts without the old failure.
  EXPECT_TRUE(db->RollbackTransaction());
  EXPECT_FALSE(db->TransactionFailed());
  ASSERT_TRUE(db->BeginTransaction());
  EXPECT_FALSE(db->TransactionFailed());
  EXPECT_THROW(db->ExecuteSQLOrThrow(QStringLiteral("bogus")), DatabaseException);
  EXPECT_TRUE(db->TransactionFailed());
  // The plain CommitTransaction() goes through in spite of the failed statement. The refusal
  // belongs to Transaction::commit(), which the next test covers.
  EXPECT_TRUE(db->CommitTransaction());
  EXPECT_FALSE(db->TransactionFailed());
}

TEST_F(SQLiteTest, TransactionObjectCommitsOrRollsBack) {
  auto db = openNew();
  // Reads through the same connection, so it would also see rows of a transaction still open; that
  // is why the counts are taken after each block has ended.
  auto count = [&] {
    return db->SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM t")).ColumnAt(0).IntegerValue();
  };
  {
    Transaction t(*db);
    db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a) VALUES (1)"));
  }  // destroyed without commit
  EXPECT_EQ(count(), 0);
  EXPECT_FALSE(db->InTransaction());

  {
    Transaction t(*db);
    db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a) VALUES (1)"));
    EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO nowhere VALUES (1)")));
    // This insert succeeds after the failure, so Error() is clear again when commit() runs. The
    // commit must go by the sticky flag, and its exception carries the message of the statement
    // that failed.
    db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a) VALUES (2)"));
    try {
      t.commit();
      FAIL() << "commit after a failed statement";
    } catch (const DatabaseException& e) {
      EXPECT_EQ(e.message(), QStringLiteral("Eine Tabelle fehlt in der Datenbank (no such table: nowhere)"));
    }
  }
  // The refused commit left the transaction open and the destructor rolled it back, so neither the
  // 1 nor the 2 is in the table.
  EXPECT_EQ(count(), 0);

  {
    Transaction t(*db);
    db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a) VALUES (1)"));
    EXPECT_FALSE(db->ExecuteSQL(QStringLiteral("INSERT INTO nowhere VALUES (1)")));
    // Accept commits in spite of the failed insert, so the one good row stays and the count
    // becomes 1.
    t.commit(Transaction::FailedStatements::Accept);
  }
  EXPECT_EQ(count(), 1);

  {
    Transaction t(*db);
    // The constructor throws, so no nested object exists whose destructor could roll back the
    // outer transaction; t is still usable for its own rollback.
    EXPECT_THROW(Transaction nested(*db), DatabaseException);  // nested BEGIN
    t.rollback();
  }
  {
    Transaction t(*db);
    db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a) VALUES (2)"));
    t.commit();
    // A second commit is an error, but it takes nothing back: the row of the first one joins the
    // row accepted above, which gives 2.
    EXPECT_THROW(t.commit(), DatabaseException);
  }
  EXPECT_EQ(count(), 2);
}

TEST_F(SQLiteTest, ThreadsSharingOneConnectionAreSerialised) {
  auto db = openNew();
  Transaction transaction(*db);  // one sync at the end instead of one per row
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // t is copied because the loop goes on changing it, while db may be a reference since the
    // threads are joined before it goes out of scope. An exception leaving the lambda would end
    // the whole program through std::terminate.
    threads.emplace_back([&db, t] {
      for (int i = 0; i < 25; ++i) {
        db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)"), {t, QString::number(i)});
        db->SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM t WHERE a = ?"), {t});
      }
    });
  }
  // All threads must be done before the commit, otherwise inserts could fall outside the
  // transaction. Four threads with 25 rows each make the 100 expected below.
  for (auto& th : threads) th.join();
  transaction.commit();
  EXPECT_EQ(db->SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM t")).ColumnAt(0).IntegerValue(), 100);
}

TEST_F(SQLiteTest, RowSetCursorAndColumnLookup) {
  auto db = openNew();
  db->ExecuteSQLOrThrow(QStringLiteral("INSERT INTO t (a, b) VALUES (1, 'eins'), (2, 'zwei')"));
  RowSet rs = db->SelectSQLOrThrow(QStringLiteral("SELECT a AS Nummer, b FROM t ORDER BY a"));
  EXPECT_EQ(rs.RowCount(), 2);
  EXPECT_EQ(rs.ColumnCount(), 2);
  EXPECT_EQ(rs.ColumnName(0), QStringLiteral("Nummer"));
  EXPECT_EQ(rs.ColumnDeclaredType(1), QStringLiteral("TEXT"));
  QStringList seen;
  while (!rs.AfterLastRow()) {
    // Both lookups differ in case from the names in the statement (Nummer, b) and must still find
    // them. The integer 1 is read as text, which gives 1eins.
    seen << rs.Column(QStringLiteral("nummer")).StringValue() + rs.Column(QStringLiteral("B")).StringValue();
    rs.MoveToNextRow();
  }
  EXPECT_EQ(seen, (QStringList{QStringLiteral("1eins"), QStringLiteral("2zwei")}));
  EXPECT_THROW(rs.Column(QStringLiteral("b")), DatabaseException);  // past the last row
  // The cursor goes back to a valid row first, so that the next two exceptions come from the
  // unknown name and from index 2 of two columns, not from the position.
  rs.MoveToFirstRow();
  EXPECT_THROW(rs.Column(QStringLiteral("c")), DatabaseException);
  EXPECT_THROW(rs.ColumnAt(2), DatabaseException);

  const RowSet empty = db->SelectSQLOrThrow(QStringLiteral("SELECT a FROM t WHERE a > 5"));
  EXPECT_EQ(empty.RowCount(), 0);
  // Without rows the cursor is past the end from the start, so the usual loop runs zero times; the
  // column names are available all the same.
  EXPECT_TRUE(empty.AfterLastRow());
  EXPECT_EQ(empty.ColumnName(0), QStringLiteral("a"));
}

TEST(DatabaseColumn, Conversions) {
  struct Case {
    QVariant v;
    QString text;
    qint64 integer;
    double dbl;
    bool yes;
  };
  // Each value is read in four ways. Numbers with a fraction are cut and not rounded, so 19.5
  // gives 19 and the text 12.75 gives 12. Text that is no number counts as 0. A boolean is true
  // for the number 1, for the text 1, for true in any case and for the check mark; a 2 is false.
  const Case cases[] = {
      {QVariant(), "", 0, 0.0, false},
      {QVariant(QStringLiteral("true")), "true", 0, 0.0, true},
      {QVariant(QStringLiteral("TRUE")), "TRUE", 0, 0.0, true},
      {QVariant(QStringLiteral(" Ja ")), " Ja ", 0, 0.0, false},  // the text as stored: blanks make it no
      {QVariant(QStringLiteral("✔")), "✔", 0, 0.0, true},
      {QVariant(QStringLiteral("1")), "1", 1, 1.0, true},
      {QVariant(QStringLiteral("false")), "false", 0, 0.0, false},
      {QVariant(QStringLiteral("Nein")), "Nein", 0, 0.0, false},
      {QVariant(qint64(1)), "1", 1, 1.0, true},
      {QVariant(qint64(2)), "2", 2, 2.0, false},
      {QVariant(1.0), "1", 1, 1.0, true},
      {QVariant(19.5), "19.5", 19, 19.5, false},
      {QVariant(QStringLiteral("12.75")), "12.75", 12, 12.75, false},
      {QVariant(QStringLiteral("abc")), "abc", 0, 0.0, false},
  };
  for (const Case& c : cases) {
    const DatabaseColumn col(QStringLiteral("x"), c.v);
    EXPECT_EQ(col.StringValue(), c.text) << c.text.toStdString();
    EXPECT_EQ(col.IntegerValue(), c.integer) << c.text.toStdString();
    EXPECT_DOUBLE_EQ(col.DoubleValue(), c.dbl) << c.text.toStdString();
    EXPECT_EQ(col.BooleanValue(), c.yes) << c.text.toStdString();
  }
  // A date without a time is read as midnight. The German day-first form is not recognised and
  // gives no value, just as NULL does.
  EXPECT_EQ(DatabaseColumn(QString(), QStringLiteral("2019-12-24")).DateTimeValue(),
            QDateTime(QDate(2019, 12, 24), QTime(0, 0)));
  EXPECT_FALSE(DatabaseColumn(QString(), QStringLiteral("24.12.2019")).DateTimeValue());
  EXPECT_FALSE(DatabaseColumn(QString(), QVariant()).DateTimeValue());
}

}  // namespace
