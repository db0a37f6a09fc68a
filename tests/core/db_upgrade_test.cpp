// The schema upgrade: one step per opening, every step from a database
// built here in the old layout, the failure of each step and what it
// leaves behind, and the whole way from version 0 to 10.
#include "StatementCount.h"
#include "db/Datenbank.h"
#include "db/GermanDate.h"
#include "db/cSmartSQL.h"
#include "db_test_support.h"

#include <sqlite3.h>

using dbtest::Folders;
using dbtest::makeDatabase;
using dbtest::Recorder;

namespace {

// The same constant seeds type 12 and is expected at code 35, so the en dash in both places comes
// from one spelling.
const QString kDash = QString::fromUtf8("Onlinebestellung \u2013 Versandmitteilung");

// The oldest layout of the tables the steps touch.
QString oldLayout() {
  // The text ends in a semicolon, so a test can append its own statements directly. ORDERS and
  // notetypes have no key column: tests sort ORDERS by internal number or by SQLite's implicit
  // rowid, and two types may share one sindex. The seven columns of notes are counted on by the
  // step 7 tests.
  return QStringLiteral(
             "CREATE TABLE ORDERS (orderTypeID INTEGER, orderDate DATE, deliverydate DATE, description "
             "VARCHAR, "
             "OrderNumberInternal VARCHAR, SupplierID INTEGER);"
             "CREATE TABLE customers (_rowid INTEGER PRIMARY KEY, Number VARCHAR, CorporateClient VARCHAR, "
             "SalesTaxID VARCHAR);"
             "CREATE TABLE notes (_rowid INTEGER PRIMARY KEY, NoteTypeID VARCHAR, NoteDate VARCHAR, "
             "DeliveryDate "
             "VARCHAR, CustomerID VARCHAR, SalesTaxID VARCHAR, CorporateClient BOOLEAN);"
             "CREATE TABLE noteitems (_rowid INTEGER PRIMARY KEY, NoteID VARCHAR, producttaxAmount DOUBLE, "
             "TaxID "
             "VARCHAR);"
             "CREATE TABLE notetypes (Name VARCHAR, sindex INTEGER);"
             "INSERT INTO notetypes VALUES ('Angebot', 1), ('Auftragsbestätigung', 2), "
             "('Kommissionierungsbeleg', 3),"
             "('Lieferschein', 4), ('Rechnung', 5), ('Mahnung', 6), ('Storno', 7), ('Retoure', 8), "
             "('Gutschrift', 9),"
             "('Bestellung', 10), ('Onlinebestellung', 11), ('") +
         kDash +
         QStringLiteral(
             "', 12);"
             "CREATE TABLE cashsales (_rowid INTEGER PRIMARY KEY, number INTEGER, cashiername VARCHAR);"
             "CREATE TABLE cashier (_rowid INTEGER PRIMARY KEY, location VARCHAR, Type VARCHAR, SQM "
             "DOUBLE);");
}

// A test writes a database file at a chosen user_version, opens it so that the step due at that
// version runs, and reads the outcome back through the connection Datenbank holds.
class Upgrade : public ::testing::Test {
 protected:
  // Declared before folders and therefore destroyed after it: the Folders destructor still closes
  // the database while the recording hooks and the log sink are in place.
  Recorder rec;
  Folders folders;
  QString file;

  // Names the database file but opens nothing, so a test that never calls openAt runs without a
  // connection. The Folders destructor takes the setting back.
  void SetUp() override {
    file = folders.tmp.filePath(QStringLiteral("vevo.sqlite"));
    Datenbank::setMainAppDir(FolderItem(file));
  }

  // Writes the database at `version` (old layout plus `extra`) and opens
  // it, which runs the step of that version.
  void openAt(int version, const QString& extra = QString(), bool withLayout = true) {
    // Closing first lets one test call openAt several times, each time with a file built from
    // scratch instead of one still held by the previous connection.
    Datenbank::deinitialize();
    // The CREATE TABLE statements would fail on tables left from an earlier call. On the first
    // call there is no file, and the false that remove returns is of no interest.
    QFile::remove(file);
    // Without the layout the file holds just a dummy table, so the step meets missing tables. That
    // is how the tests provoke a "no such table" error at a given version.
    makeDatabase(file, (withLayout ? oldLayout() : QStringLiteral("CREATE TABLE dummy (a);")) + extra,
                 version);
    // An exception from the step passes through here to the test. Tests that expect one call
    // makeDatabase and initializeA themselves, so that they can catch it and look at the database
    // afterwards.
    Datenbank::initializeA();
    ASSERT_TRUE(Datenbank::initialised());
  }
  // Keeps the file as it is, in contrast to openAt, so the next step works on what the previous
  // one wrote.
  void reopen() {
    Datenbank::deinitialize();
    Datenbank::initializeA();
  }
  // Returns one string per row, its cells joined by a bar. SQL NULL becomes the word NULL while
  // empty text stays empty, so a row ('', NULL) reads "|NULL" and the tests can tell the two
  // apart.
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    // The throwing variant makes a faulty query end the test instead of passing for an empty
    // result.
    const RowSet rs = Datenbank::db()->SelectSQLOrThrow(sql, values);
    for (const QVariantList& row : rs.Rows()) {
      QStringList cells;
      for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }
  // Takes the first value of each schema row as the column name. Without a schema result the list
  // is empty, so a check that a column is absent also passes when the whole table is.
  QStringList columnsOf(const QString& table) {
    QStringList out;
    const std::optional<RowSet> rs = Datenbank::db()->FieldSchema(table);
    if (rs)
      for (const QVariantList& row : rs->Rows()) out << row.value(0).toString();
    return out;
  }
  void expectOneAlert(const QString& text) {
    // Has to be fatal, because the lines below read element 0. The recorder gathers alerts over
    // the whole test, so the count covers each opening since the start or the last clear().
    ASSERT_EQ(rec.rkMessages.size(), 1u);
    EXPECT_EQ(rec.rkMessages[0].text, text);
    EXPECT_EQ(rec.rkMessages[0].buttons, 1);
    EXPECT_EQ(rec.rkMessages[0].icon, 3);
    EXPECT_EQ(rec.rkMessages[0].title, QString());
  }
};

// ---- step 0: orders' dates ----

TEST_F(Upgrade, Step0ConvertsGermanOrderDatesAndLeavesTheRest) {
  // The rows mix what the step must convert with what it must leave. A1 pairs a German date with
  // an ISO one, A2 the reverse, A3 has empty text and NULL, and A4 has a month by name and a
  // two-digit year: '05.03.20' becomes 2020-03-05 00:00:00. A date already in ISO form gets no
  // time added.
  openAt(0, QStringLiteral("INSERT INTO ORDERS (orderDate, deliverydate, OrderNumberInternal) VALUES "
                           "('24.12.2019', '2019-12-24', 'A1'),"
                           "('2019-12-24 10:15:00', '1.2.2020', 'A2'),"
                           "('', NULL, 'A3'),"
                           "('3. März 2020', '05.03.20', 'A4');"));
  EXPECT_EQ(Datenbank::UserVersion(), 1);
  EXPECT_EQ(column(QStringLiteral("SELECT orderDate, deliverydate FROM ORDERS ORDER BY OrderNumberInternal")),
            (QStringList{QStringLiteral("2019-12-24 00:00:00|2019-12-24"),
                         QStringLiteral("2019-12-24 10:15:00|2020-02-01 00:00:00"), QStringLiteral("|NULL"),
                         QStringLiteral("2020-03-03 00:00:00|2020-03-05 00:00:00")}));
  EXPECT_TRUE(rec.rkMessages.empty());
  EXPECT_TRUE(rec.messages.isEmpty());

  // A second run finds nothing left to convert.
  const QStringList before = column(QStringLiteral("SELECT * FROM ORDERS"));
  Datenbank::UpdateOrdersDateFields();
  EXPECT_EQ(column(QStringLiteral("SELECT * FROM ORDERS")), before);
}

TEST_F(Upgrade, Step0SetsTheDateInEveryRowOfTheSameInternalNumber) {
  // Dates are written back by internal number and not by row. Both rows carry B1, so both end with
  // 2019-12-25, the date of the row inserted last, and 2019-12-24 is gone.
  openAt(0, QStringLiteral("INSERT INTO ORDERS (orderDate, OrderNumberInternal) VALUES "
                           "('24.12.2019', 'B1'), ('25.12.2019', 'B1');"));
  EXPECT_EQ(column(QStringLiteral("SELECT orderDate FROM ORDERS")),
            (QStringList{QStringLiteral("2019-12-25 00:00:00"), QStringLiteral("2019-12-25 00:00:00")}));
}

TEST_F(Upgrade, Step0TextThatIsNoDateEndsTheStepAndRollsItBack) {
  QFile::remove(file);
  makeDatabase(file,
               oldLayout() + QStringLiteral("INSERT INTO ORDERS (orderDate, OrderNumberInternal) VALUES "
                                            "('24.12.2019', 'C1'), ('Weihnachten', 'C2');"),
               0);
  // The parse exception leaves initializeA unchanged in type, and the connection stays open, which
  // lets the following lines inspect the state.
  EXPECT_THROW(Datenbank::initializeA(), GermanDate::DateParseException);
  EXPECT_EQ(Datenbank::UserVersion(), 0);
  EXPECT_FALSE(Datenbank::db()->InTransaction());
  // C1 could have been converted, yet it keeps its German text: one unreadable date undoes the
  // step for all orders.
  EXPECT_EQ(column(QStringLiteral("SELECT orderDate FROM ORDERS ORDER BY OrderNumberInternal")),
            (QStringList{QStringLiteral("24.12.2019"), QStringLiteral("Weihnachten")}));
}

// An order without its internal number, whose date needs converting, ends
// the step as a date that cannot be read does, naming the row: its date
// could be written into no row by the number. Without a date to convert
// such an order is no obstacle.
TEST_F(Upgrade, Step0AnOrderWithoutItsNumberEndsTheStepNamingItsRow) {
  QFile::remove(file);
  makeDatabase(
      file,
      oldLayout() + QStringLiteral("INSERT INTO ORDERS (orderDate, OrderNumberInternal) VALUES "
                                   "('24.12.2019', 'E1'), ('2019-12-24', NULL), ('25.12.2019', NULL);"),
      0);
  try {
    Datenbank::initializeA();
    // Non-fatal on purpose, so the checks on version, transaction and rows below still run when no
    // exception comes.
    ADD_FAILURE() << "no refusal";
  } catch (const DatabaseException& e) {
    // Row 3 is the third inserted order. The second also lacks its number, but its date is already
    // ISO and needs no update, so it is not the one named.
    EXPECT_EQ(
        e.message(),
        QString::fromUtf8("Der Wert in der Tabelle ORDERS, Spalte orderNumberInternal, Zeile 3 fehlt: ohne "
                          "ihn lässt sich das Datum \"25.12.2019\" dieser Zeile nicht umstellen."));
  }
  EXPECT_EQ(Datenbank::UserVersion(), 0);
  EXPECT_FALSE(Datenbank::db()->InTransaction());
  // quote() puts text in quotation marks and leaves NULL and numbers bare, so this shows that the
  // values are still the original text. Sorting by rowid is needed because two rows have no
  // internal number.
  EXPECT_EQ(column(QStringLiteral("SELECT quote(orderDate) FROM ORDERS ORDER BY rowid")),
            (QStringList{QStringLiteral("'24.12.2019'"), QStringLiteral("'2019-12-24'"),
                         QStringLiteral("'25.12.2019'")}));
  EXPECT_TRUE(rec.rkMessages.empty());

  // The same orders without the third one: the missing number alone does not stop the step.
  openAt(0, QStringLiteral("INSERT INTO ORDERS (orderDate, OrderNumberInternal) VALUES "
                           "('24.12.2019', 'E1'), ('2019-12-24', NULL);"));
  EXPECT_EQ(Datenbank::UserVersion(), 1);
  EXPECT_EQ(column(QStringLiteral("SELECT orderDate FROM ORDERS ORDER BY rowid")),
            (QStringList{QStringLiteral("2019-12-24 00:00:00"), QStringLiteral("2019-12-24")}));
}

TEST_F(Upgrade, Step0FailedUpdateIsShownAndTheStepGoesOn) {
  // The trigger fires just for updates that set deliverydate, so orderDate can still be written.
  // RAISE(ABORT) makes SQLite report a constraint error, code 19, with 'gesperrt' as its text, and
  // both appear in the alert.
  openAt(0, QStringLiteral("INSERT INTO ORDERS (orderDate, deliverydate, OrderNumberInternal) VALUES "
                           "('24.12.2019', '27.12.2019', 'D1'), ('1.1.2020', NULL, 'D2');"
                           "CREATE TRIGGER guard BEFORE UPDATE OF deliverydate ON ORDERS "
                           "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;"));
  expectOneAlert(QStringLiteral("Fehler 19 beim Datenbank-Update\n\ngesperrt"));
  // A refused update is treated differently from an unreadable date: the version advances, and D1
  // keeps its German delivery date next to a converted order date. The next opening will not run
  // this step again.
  EXPECT_EQ(Datenbank::UserVersion(), 1);
  EXPECT_EQ(column(QStringLiteral("SELECT orderDate, deliverydate FROM ORDERS ORDER BY OrderNumberInternal")),
            (QStringList{QStringLiteral("2019-12-24 00:00:00|27.12.2019"),
                         QStringLiteral("2020-01-01 00:00:00|NULL")}));
}

// The step's statements do not grow with the orders: 2,000 orders, each
// with both dates as German text, are converted by a few statements (one
// update per order and date took a statement's preparation and run each,
// one per internal number read the whole table each).
TEST_F(Upgrade, Step0ConvertsManyOrdersWithAFewStatements) {
  // Opening at version 1 runs the step for documents and leaves the orders alone, so their
  // conversion can be called and counted by itself below. The day is 1 + i % 28, which stays
  // within 1 to 28 and is valid in January: i = 28 gives 01, i = 2000 gives 13.
  openAt(1, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                           "INSERT INTO ORDERS (orderDate, deliverydate, OrderNumberInternal) "
                           "SELECT printf('%02d.01.2020', 1 + i % 28), '01.02.2020', 'N' || i FROM n;"));
  // Attached after openAt, so the statements that build and open the database are not in the
  // count.
  testsupport::StatementCount statements(Datenbank::db()->handle());
  Datenbank::UpdateOrdersDateFields();
  // Stopped before the check below, whose own query would otherwise be counted too.
  statements.stop();
  // One update per order and date would be 4,000 statements. The limit leaves room for reads and
  // transaction statements without fixing their exact number.
  EXPECT_LT(statements.count(), 40);
  // The expected day is worked out again from the internal number: substr drops the N, so N5 must
  // have 2020-01-06. A date written to the wrong order therefore lowers the count, which a mere
  // check of the format would miss.
  EXPECT_EQ(
      column(QStringLiteral("SELECT count(*) FROM ORDERS WHERE orderDate = printf('2020-01-%02d 00:00:00', "
                            "1 + CAST(substr(OrderNumberInternal, 2) AS INTEGER) % 28) AND deliverydate = "
                            "'2020-02-01 00:00:00'")),
      QStringList{QStringLiteral("2000")});
  EXPECT_TRUE(rec.rkMessages.empty());
}

// The date steps write many rows a statement; a count that ends in a
// statement that is not full (1,234 rows: twice 500, then 234) has every
// row written, as has a count that fills its statements.
TEST_F(Upgrade, TheDateStepsConvertEveryRowWhateverTheirCount) {
  // Each entry holds the tail of an INSERT that reads from the counter table n, the step to call,
  // and a query counting the rows with exactly the right dates. The documents get their _rowid
  // from i because their query derives the expected day from it.
  const struct {
    const char* what;
    const char* insert;
    void (*step)();
    const char* converted;
  } steps[] = {
      {"orders",
       "INSERT INTO ORDERS (orderDate, deliverydate, OrderNumberInternal) SELECT printf('%02d.01.2020', 1 + "
       "i "
       "% 28), '01.02.2020', 'N' || i FROM n",
       &Datenbank::UpdateOrdersDateFields,
       "SELECT count(*) FROM ORDERS WHERE orderDate = printf('2020-01-%02d 00:00:00', 1 + "
       "CAST(substr(OrderNumberInternal, 2) AS INTEGER) % 28) AND deliverydate = '2020-02-01 00:00:00'"},
      {"documents",
       "INSERT INTO notes (_rowid, NoteDate, DeliveryDate) SELECT i, printf('%02d.01.2020', 1 + i % 28), "
       "'01.02.2020' FROM n",
       &Datenbank::UpdateNotesDateFields,
       "SELECT count(*) FROM notes WHERE NoteDate = printf('2020-01-%02d 00:00:00', 1 + _rowid % 28) AND "
       "DeliveryDate = '2020-02-01 00:00:00'"},
  };
  for (const auto& step : steps) {
    // 501 leaves a single row for the last statement, and 1000 fills two statements with nothing
    // left over.
    for (const int rows : {1234, 501, 1000}) {
      SCOPED_TRACE(std::string(step.what) + ", " + std::to_string(rows) + " rows");
      // At version 2 neither date step runs on opening, so the German dates are still there when
      // the step is called directly.
      openAt(2,
             QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
                     .arg(rows) +
                 QString::fromLatin1(step.insert) + QLatin1Char(';'));
      step.step();
      EXPECT_EQ(column(QString::fromLatin1(step.converted)), QStringList{QString::number(rows)});
      EXPECT_TRUE(rec.rkMessages.empty());
    }
  }
}

// A missing ORDERS table is an error that passes on to the caller and keeps the version, unlike
// the missing tables in steps 3, 4, 7 and 8, which lead to an alert and a higher version.
TEST_F(Upgrade, Step0WithoutOrdersTableLeavesTheVersion) {
  QFile::remove(file);
  makeDatabase(file, QStringLiteral("CREATE TABLE notes (_rowid INTEGER PRIMARY KEY);"), 0);
  EXPECT_THROW(Datenbank::initializeA(), DatabaseException);
  EXPECT_EQ(Datenbank::UserVersion(), 0);
}

// ---- step 1: documents' dates ----

TEST_F(Upgrade, Step1ConvertsGermanDocumentDatesByRowKey) {
  // A time of day survives: '31.12.2019 16:30' becomes 2019-12-31 16:30:00, while a bare date gets
  // 00:00:00. The long form with weekday and month name is read as well, and empty text, NULL and
  // ISO dates stay as they are.
  openAt(1, QStringLiteral("INSERT INTO notes (NoteDate, DeliveryDate) VALUES ('24.12.2019', ''),"
                           "('2019-12-24', '31.12.2019 16:30'), (NULL, 'Dienstag, 24. Dezember 2019');"));
  EXPECT_EQ(Datenbank::UserVersion(), 2);
  EXPECT_EQ(
      column(QStringLiteral("SELECT NoteDate, DeliveryDate FROM notes ORDER BY _rowid")),
      (QStringList{QStringLiteral("2019-12-24 00:00:00|"), QStringLiteral("2019-12-24|2019-12-31 16:30:00"),
                   QStringLiteral("NULL|2019-12-24 00:00:00")}));
  EXPECT_TRUE(rec.rkMessages.empty());
}

// ---- step 2: customer data into documents ----

TEST_F(Upgrade, Step2CopiesCustomerDataIntoDocuments) {
  // Customer 3 shows that 'Ja' is written to the document as 'true'. Document 2 shows that the
  // customer's data wins even when it is NULL: 'alt' is replaced. Document 4 has no customer and
  // document 5 names one that does not exist, so both keep their values.
  openAt(2, QStringLiteral("INSERT INTO customers (_rowid, CorporateClient, SalesTaxID) VALUES "
                           "(1, 'true', 'DE111'), (2, 'false', NULL), (3, 'Ja', 'DE333');"
                           "INSERT INTO notes (_rowid, CustomerID, SalesTaxID, CorporateClient) VALUES "
                           "(1, '1', NULL, NULL), (2, '2', 'alt', 'true'), (3, '3', NULL, NULL),"
                           "(4, NULL, 'bleibt', 'x'), (5, '99', 'bleibt', 'x');"));
  EXPECT_EQ(Datenbank::UserVersion(), 3);
  EXPECT_TRUE(rec.rkMessages.empty());
  EXPECT_EQ(
      column(QStringLiteral("SELECT CorporateClient, SalesTaxID FROM notes ORDER BY _rowid")),
      (QStringList{QStringLiteral("true|DE111"), QStringLiteral("false|NULL"), QStringLiteral("true|DE333"),
                   QStringLiteral("x|bleibt"), QStringLiteral("x|bleibt")}));
  EXPECT_FALSE(Datenbank::db()->InTransaction());
}

// Nothing of the failed step stays, so it is not counted as done: its text
// and the cause pass on, the version stays and the next opening runs it again.
TEST_F(Upgrade, Step2FailurePassesOnRollsBackAndKeepsTheVersion) {
  // The customers table is rebuilt without SalesTaxID, so the step finds the table but not the
  // column. Customer 1 and document 1 match, which gives the step something it would have copied.
  QFile::remove(file);
  makeDatabase(
      file,
      oldLayout() + QStringLiteral("CREATE TABLE c2 AS SELECT _rowid, CorporateClient FROM customers;"
                                   "DROP TABLE customers; ALTER TABLE c2 RENAME TO customers;"
                                   "INSERT INTO customers VALUES (1, 'true');"
                                   "INSERT INTO notes (_rowid, CustomerID) VALUES (1, '1');"),
      2);
  try {
    Datenbank::initializeA();
    FAIL() << "no exception";
  } catch (const DatabaseException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Fehler beim Datenbankupdate  in Datenbank.UpdateNotesFields\n\n"
                                          "Eine Spalte fehlt in der Datenbank (no such column: SalesTaxID)"));
  }
  EXPECT_TRUE(rec.rkMessages.empty());
  EXPECT_FALSE(Datenbank::db()->InTransaction());
  EXPECT_EQ(Datenbank::UserVersion(), 2);
  // Customer 1 has 'true', so a value here would mean that part of the step had stayed.
  EXPECT_EQ(column(QStringLiteral("SELECT CorporateClient FROM notes")), QStringList{QStringLiteral("NULL")});
}

// ---- step 3: tax references ----

TEST_F(Upgrade, Step3SetsTaxIdForItemsAtNineteenPercent) {
  // The rate decides, not the reference already present: item 2 changes from '2' to 1, item 3 at 7
  // percent keeps its '2'. An item without a rate is not matched and stays NULL.
  openAt(3, QStringLiteral("INSERT INTO noteitems (_rowid, producttaxAmount, TaxID) VALUES "
                           "(1, 19, NULL), (2, 19.0, '2'), (3, 7, '2'), (4, NULL, NULL);"));
  EXPECT_EQ(Datenbank::UserVersion(), 4);
  EXPECT_EQ(
      column(QStringLiteral("SELECT TaxID FROM noteitems ORDER BY _rowid")),
      (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("NULL")}));
}

TEST_F(Upgrade, Step3FailureIsShownAndAdvances) {
  // The file has no noteitems table. The step reports this and still counts as done, so the user
  // sees the alert once and not at each opening.
  openAt(3, QString(), false);
  expectOneAlert(
      QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNoteitemTaxIds: \n\n"
                     "Eine Tabelle fehlt in der Datenbank (no such table: noteitems)"));
  EXPECT_EQ(Datenbank::UserVersion(), 4);
}

// ---- step 4: picking list ----

TEST_F(Upgrade, Step4RenamesThePickingListKeepingItsCode) {
  openAt(4);
  EXPECT_EQ(Datenbank::UserVersion(), 5);
  EXPECT_EQ(column(QStringLiteral("SELECT Name FROM notetypes WHERE sindex = 3")),
            QStringList{QStringLiteral("Kommissionierliste")});
  // The recorder is not cleared between the two openings, so the single alert expected below also
  // proves that the first one raised none.
  openAt(4, QString(), false);
  expectOneAlert(
      QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateCommissioningName: \n\n"
                     "Eine Tabelle fehlt in der Datenbank (no such table: notetypes)"));
}

// ---- step 5: register location ----

TEST_F(Upgrade, Step5RenamesTheRegisterLocation) {
  // The same location text is kept in two tables, and both must change together. '1. Kasse' shows
  // that other registers are left alone.
  openAt(5, QStringLiteral(
                "INSERT INTO cashsales (cashiername) VALUES ('3. Papier und Schreibwaren'), ('1. Kasse');"
                "INSERT INTO cashier (location) VALUES ('3. Papier und Schreibwaren');"));
  EXPECT_EQ(Datenbank::UserVersion(), 6);
  EXPECT_EQ(column(QStringLiteral("SELECT cashiername FROM cashsales ORDER BY _rowid")),
            (QStringList{QStringLiteral("3. Schreibwaren/Büro"), QStringLiteral("1. Kasse")}));
  EXPECT_EQ(column(QStringLiteral("SELECT location FROM cashier")),
            QStringList{QStringLiteral("3. Schreibwaren/Büro")});
}

TEST_F(Upgrade, Step5FailurePassesOnRollsBackAndKeepsTheVersion) {
  QFile::remove(file);
  // Without cashier the step can rename the sales but not the register itself, which would leave
  // the two tables disagreeing.
  makeDatabase(
      file,
      oldLayout() +
          QStringLiteral("DROP TABLE cashier;"
                         "INSERT INTO cashsales (cashiername) VALUES ('3. Papier und Schreibwaren');"),
      5);
  try {
    Datenbank::initializeA();
    FAIL() << "no exception";
  } catch (const DatabaseException& e) {
    // The error arrives without a heading naming the step, unlike the failures of steps 2 and 6.
    EXPECT_EQ(e.message(), QStringLiteral("Eine Tabelle fehlt in der Datenbank (no such table: cashier)"));
  }
  EXPECT_EQ(Datenbank::UserVersion(), 5);
  // The cashsales table exists and has a matching row, so the old name shows that the step keeps
  // no partial result.
  EXPECT_EQ(column(QStringLiteral("SELECT cashiername FROM cashsales")),
            QStringList{QStringLiteral("3. Papier und Schreibwaren")});
  EXPECT_TRUE(rec.rkMessages.empty());
}

// ---- step 6: document types ----

TEST_F(Upgrade, Step6ReworksTheTypesAndMovesEveryDocumentWithItsType) {
  // One document of every old type; NoteTypeID stored as text and as number.
  openAt(
      6,
      QStringLiteral(
          "UPDATE notetypes SET Name = 'Kommissionierliste' WHERE sindex = 3;"
          "INSERT INTO notes (_rowid, NoteTypeID) VALUES (1, '1'), (2, '2'), (3, '3'), (4, '4'),"
          "(5, '5'), (6, '6'), (7, '7'), (8, '8'), (9, 9), (10, '10'), (11, '11'), (12, 12), (13, NULL);"));
  EXPECT_TRUE(rec.rkMessages.empty());
  // The old and new codes overlap, so the order of the moves matters. Document 7 must stop at 10
  // while document 10 goes to 20; were 7 moved first, the later move would carry both to 20. The
  // same holds for 8 to 12 and 12 to 35.
  EXPECT_EQ(Datenbank::UserVersion(), 7);
  // Twelve types become fifteen. The old Mahnung at 6 is now Zahlungserinnerung, and Mahnung at 7,
  // Letzte Mahnung at 8 and Retourenschein at 11 are added. Code 9 is no longer used.
  EXPECT_EQ(column(QStringLiteral("SELECT sindex, Name FROM notetypes ORDER BY sindex")),
            (QStringList{QStringLiteral("1|Angebot"), QStringLiteral("2|Auftragsbestätigung"),
                         QStringLiteral("3|Kommissionierliste"), QStringLiteral("4|Lieferschein"),
                         QStringLiteral("5|Rechnung"), QStringLiteral("6|Zahlungserinnerung"),
                         QStringLiteral("7|Mahnung"), QStringLiteral("8|Letzte Mahnung"),
                         QStringLiteral("10|Storno"), QStringLiteral("11|Retourenschein"),
                         QStringLiteral("12|Retoure"), QStringLiteral("15|Gutschrift"),
                         QStringLiteral("20|Bestellung"), QStringLiteral("30|Onlinebestellung"),
                         QStringLiteral("35|") + kDash}));
  // No document changes its kind: 7 Storno -> 10, 8 Retoure -> 12, 9 -> 15,
  // 10 Bestellung -> 20 (not to 10's new owner), 11 -> 30, 12 -> 35.
  EXPECT_EQ(column(QStringLiteral("SELECT CAST(NoteTypeID AS INTEGER) FROM notes ORDER BY _rowid")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                         QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("12"),
                         QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("30"),
                         QStringLiteral("35"), QStringLiteral("NULL")}));
}

TEST_F(Upgrade, Step6WithTwoRemindersAndWithoutOnlineTypes) {
  // Removes both online types and adds a second Mahnung with code 6, which the table permits
  // because it has no unique key.
  openAt(6, QStringLiteral("DELETE FROM notetypes WHERE Name LIKE 'Online%';"
                           "INSERT INTO notetypes VALUES ('Mahnung', 6);"));
  EXPECT_EQ(Datenbank::UserVersion(), 7);
  // Both old rows are renamed, not just the first one found.
  EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM notetypes WHERE Name = 'Zahlungserinnerung'")),
            QStringList{QStringLiteral("2")});
  // The result lists each matching row, so a single 7 also shows that the new Mahnung was added
  // once although there were two old ones.
  EXPECT_EQ(column(QStringLiteral("SELECT sindex FROM notetypes WHERE Name = 'Mahnung'")),
            QStringList{QStringLiteral("7")});
  // Types that were missing before are not created by the renumbering.
  EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM notetypes WHERE Name LIKE 'Online%'")),
            QStringList{QStringLiteral("0")});
  EXPECT_EQ(column(QStringLiteral("SELECT sindex FROM notetypes WHERE Name = 'Retourenschein'")),
            QStringList{QStringLiteral("11")});
}

TEST_F(Upgrade, Step6FailurePassesOnRollsBackEveryTypeChangeAndKeepsTheVersion) {
  QFile::remove(file);
  // The notetypes table is intact, so changes to the types can succeed before the move of the
  // documents fails. This is what makes the rollback visible.
  makeDatabase(file, oldLayout() + QStringLiteral("DROP TABLE notes;"), 6);
  try {
    Datenbank::initializeA();
    FAIL() << "no exception";
  } catch (const DatabaseException& e) {
    EXPECT_EQ(e.message(), QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNoteTypes: \n\n"
                                          "Eine Tabelle fehlt in der Datenbank (no such table: notes)"));
  }
  EXPECT_TRUE(rec.rkMessages.empty());
  EXPECT_EQ(Datenbank::UserVersion(), 6);
  // The rows come in the order they were inserted: Mahnung still has 6 and Storno 7.
  EXPECT_EQ(column(QStringLiteral("SELECT sindex FROM notetypes WHERE Name IN ('Storno', 'Mahnung')")),
            (QStringList{QStringLiteral("6"), QStringLiteral("7")}));
  EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM notetypes")), QStringList{QStringLiteral("12")});
}

// ---- a step and its version are one unit ----

// Turns the n-th commit on the connection into a failure, as a crash at
// that moment would leave the file: SQLite rolls that commit back.
struct FailNthCommit {
  // Counted from 1. With n = 2 the first call returns 0 and lets the commit through, and the
  // second returns 1.
  int n;
  int seen = 0;
  // Static because SQLite takes a plain function pointer and hands back the object as a void
  // pointer. A non-zero result turns the commit into a rollback.
  static int hook(void* self) {
    auto* me = static_cast<FailNthCommit*>(self);
    return ++me->seen == me->n ? 1 : 0;
  }
};

TEST_F(Upgrade, AStepAndTheVersionItReachesAreWrittenTogether) {
  // A crash after the step's work but before its version would run step 6
  // again at the next opening and add its three types a second time.
  for (int failing : {1, 2}) {
    SCOPED_TRACE(failing);
    // Opens at the final version, where the old layout is left untouched, and then sets the
    // version back to 6. This way the connection is open and can take the hook before step 6 runs,
    // and the commit of setUserVersion is not counted.
    openAt(10);
    Datenbank::setUserVersion(6);
    FailNthCommit fail{failing};
    sqlite3_commit_hook(Datenbank::db()->handle(), &FailNthCommit::hook, &fail);
    try {
      Datenbank::UpdateDB(6);
    } catch (const std::exception&) {
      // the failed commit passes on; what matters is what the file holds
    }
    // The hook must be gone before the upgrade runs again below, and before fail goes out of
    // scope, since SQLite holds a pointer to it.
    sqlite3_commit_hook(Datenbank::db()->handle(), nullptr, nullptr);
    const int stored = Datenbank::UserVersion();
    // Neither name exists in the old layout, so the count is 0 before the step, 2 after it and 4
    // if it ran twice. Mahnung would not do, as it exists before and after.
    const QStringList added = column(
        QStringLiteral("SELECT count(*) FROM notetypes WHERE Name IN ('Letzte Mahnung', 'Retourenschein')"));
    // Either both are written or neither.
    EXPECT_TRUE((stored == 7 && added == QStringList{QStringLiteral("2")}) ||
                (stored == 6 && added == QStringList{QStringLiteral("0")}))
        << stored << " " << added.join(' ').toStdString();
    // The next opening runs what is still due, and never a step twice.
    Datenbank::UpdateDB(Datenbank::UserVersion());
    // With 7 already stored, the call above went on to step 7, so the version is checked just for
    // the case in which step 6 had to be repeated.
    if (stored == 6) {
      EXPECT_EQ(Datenbank::UserVersion(), 7);
    }
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM notetypes WHERE Name = 'Letzte Mahnung'")),
              QStringList{QStringLiteral("1")});
    EXPECT_FALSE(Datenbank::db()->InTransaction());
  }
}

// ---- steps 7 and 8: document columns ----

TEST_F(Upgrade, Step7AddsTheElevenColumnsWithTheDefaultPaymentPeriod) {
  // The document exists before the columns do, so the check at the end shows what an old row reads
  // from the new columns.
  openAt(7, QStringLiteral("INSERT INTO notes (_rowid) VALUES (1);"));
  EXPECT_EQ(Datenbank::UserVersion(), 8);
  EXPECT_TRUE(rec.rkMessages.empty());
  const QStringList cols = columnsOf(QStringLiteral("notes"));
  for (const char* c :
       {"WarningTitle", "WarningText", "DueDate", "LastDueDate", "LastNoteDate", "PreviousNoteNumber",
        "InvoiceNr", "InvoiceDate", "WarningDate", "RemindDate", "PaymentPeriod"})
    EXPECT_TRUE(cols.contains(QString::fromLatin1(c))) << c;
  EXPECT_EQ(
      column(
          QStringLiteral("SELECT type FROM pragma_table_info('notes') WHERE name IN "
                         "('WarningTitle', 'DueDate', 'PreviousNoteNumber', 'PaymentPeriod') ORDER BY cid")),
      (QStringList{QStringLiteral("VarChar"), QStringLiteral("DateTime"), QStringLiteral("Num"), QString()}));
  EXPECT_EQ(column(QStringLiteral("SELECT PaymentPeriod FROM notes")), QStringList{QStringLiteral("14")});
}

TEST_F(Upgrade, Step7AddsOnlyTheMissingColumns) {
  // One of the eleven columns is already there. SQLite would refuse to add it again, so the
  // absence of an alert shows that the step looks before it adds.
  openAt(7, QStringLiteral("ALTER TABLE notes ADD COLUMN WarningTitle VarChar;"));
  EXPECT_TRUE(rec.rkMessages.empty());
  EXPECT_EQ(Datenbank::UserVersion(), 8);
  // Seven columns of the old layout and the eleven of the step, with WarningTitle counted once.
  EXPECT_EQ(columnsOf(QStringLiteral("notes")).size(), 7 + 11);
}

TEST_F(Upgrade, Step7FailureIsShownAndAdvances) {
  openAt(7, QStringLiteral("DROP TABLE notes;"));
  expectOneAlert(
      QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNotes: \n\nEine Tabelle fehlt in der Datenbank (no such table: notes)"));
  EXPECT_EQ(Datenbank::UserVersion(), 8);
}

// A failure part-way keeps the columns added before it: a table one column
// short of SQLite's limit takes four of the eleven, then refuses the fifth.
TEST_F(Upgrade, Step7FailurePartWayKeepsTheColumnsAddedBefore) {
  // SQLite allows 2,000 columns by default. 1996 + 4 reaches that number, and the next ALTER TABLE
  // fails.
  QStringList columns;
  for (int i = 0; i < 1996; ++i) columns << QStringLiteral("c%1").arg(i);
  openAt(7, QStringLiteral("DROP TABLE notes; CREATE TABLE notes (") + columns.join(QStringLiteral(", ")) +
                QStringLiteral(");"));
  ASSERT_EQ(rec.rkMessages.size(), 1u);
  // Just the heading is compared, because the rest is the database's own text for this error.
  EXPECT_TRUE(rec.rkMessages[0].text.startsWith(
      QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNotes: \n\n")));
  EXPECT_EQ(Datenbank::UserVersion(), 8);
  const QStringList cols = columnsOf(QStringLiteral("notes"));
  EXPECT_EQ(cols.size(), 2000);
  // These four come first in the order in which the step adds its columns, and LastNoteDate is the
  // fifth. Changing that order changes which names are expected here.
  for (const char* c : {"WarningTitle", "WarningText", "DueDate", "LastDueDate"})
    EXPECT_TRUE(cols.contains(QString::fromLatin1(c))) << c;
  EXPECT_FALSE(cols.contains(QStringLiteral("LastNoteDate")));
}

// The column is added; one that is there already makes the statement fail,
// which the alert tells (with SQLite's words), and the version still
// becomes 9, as after any failure of the step.
TEST_F(Upgrade, Step8AddsPaymentModeAndTellsWhenItIsThereAlready) {
  const struct {
    const char* what;
    QString extra;
    QString alert;  // empty: none
  } cases[] = {
      {"missing", QString(), QString()},
      {"there already", QStringLiteral("ALTER TABLE notes ADD COLUMN PaymentMode VarChar;"),
       QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNotes1: \n\n")},
      {"no table", QStringLiteral("DROP TABLE notes;"),
       QStringLiteral("Fehler beim Datenbank-Update in Datenbank.UpdateNotes1: \n\nEine Tabelle fehlt in der "
                      "Datenbank (no such table: notes)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorder lives as long as the test, so alerts of the previous case would spoil the
    // count.
    rec.rkMessages.clear();
    openAt(8, c.extra);
    EXPECT_EQ(Datenbank::UserVersion(), 9);
    if (c.alert.isEmpty()) {
      EXPECT_TRUE(rec.rkMessages.empty());
      EXPECT_TRUE(columnsOf(QStringLiteral("notes")).contains(QStringLiteral("PaymentMode")));
      continue;
    }
    ASSERT_EQ(rec.rkMessages.size(), 1u);
    // A prefix is enough for the case with the column already present, where the entry gives just
    // the heading. For the missing table the entry holds the whole text.
    EXPECT_TRUE(rec.rkMessages[0].text.startsWith(c.alert)) << rec.rkMessages[0].text.toStdString();
    EXPECT_EQ(rec.rkMessages[0].icon, 3);
  }
  // SQLite's own words say which column it is.
  rec.rkMessages.clear();
  openAt(8, QStringLiteral("ALTER TABLE notes ADD COLUMN PaymentMode VarChar;"));
  ASSERT_EQ(rec.rkMessages.size(), 1u);
  EXPECT_TRUE(rec.rkMessages[0].text.contains(QStringLiteral("duplicate column name: PaymentMode")))
      << rec.rkMessages[0].text.toStdString();
}

// ---- step 9: newsletters ----

TEST_F(Upgrade, Step9CreatesTheNewsletterTable) {
  openAt(9);
  EXPECT_EQ(Datenbank::UserVersion(), 10);
  EXPECT_EQ(columnsOf(QStringLiteral("Newsletter")),
            (QStringList{QStringLiteral("ID"), QStringLiteral("Subject"), QStringLiteral("Content"),
                         QStringLiteral("CreationDate"), QStringLiteral("SendDate")}));
  // An existing table with this name is accepted as it is: it is neither replaced nor extended to
  // five columns, and nothing is reported.
  openAt(9, QStringLiteral("CREATE TABLE Newsletter (ID INTEGER PRIMARY KEY, Subject TEXT);"));
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_EQ(Datenbank::UserVersion(), 10);
  EXPECT_EQ(columnsOf(QStringLiteral("Newsletter")).size(), 2);
}

TEST_F(Upgrade, Step9DatabaseErrorIsShownPlainAndAdvances) {
  // Tables and indexes share one set of names in SQLite, so the index blocks the new table
  // although no table of that name exists.
  openAt(9, QStringLiteral("CREATE INDEX Newsletter ON notes (NoteDate);"));
  // This step reports through the plain message hook and not through the one with buttons and
  // icon, so the text lands in messages.
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Fehler beim Erstellen der Newsletter Tabelle: there is already "
                                       "an index named Newsletter")});
  EXPECT_EQ(Datenbank::UserVersion(), 10);
}

// ---- the driver ----

TEST_F(Upgrade, OneStepPerOpeningFromVersionThree) {
  openAt(3);
  // The first opening already took the file from 3 to 4, and three more lead to 7. Step 7 is then
  // due but has not run, which the missing WarningTitle confirms.
  for (int i = 0; i < 3; ++i) reopen();
  EXPECT_EQ(Datenbank::UserVersion(), 7);
  EXPECT_FALSE(columnsOf(QStringLiteral("notes")).contains(QStringLiteral("WarningTitle")));
}

TEST_F(Upgrade, TenOpeningsLeadFromVersionZeroToTheCurrentSchema) {
  openAt(0,
         QStringLiteral(
             "INSERT INTO customers (_rowid, CorporateClient, SalesTaxID) VALUES (1, 'true', 'DE1');"
             "INSERT INTO notes (_rowid, NoteTypeID, NoteDate, CustomerID) VALUES (1, '10', '2.1.2018', '1');"
             "INSERT INTO noteitems (NoteID, producttaxAmount) VALUES ('1', 19);"
             "INSERT INTO ORDERS (orderDate, OrderNumberInternal) VALUES ('1.2.2018', 'X');"));
  // openAt was the first opening, so nine more make ten, one for each step from 0 to 9.
  for (int i = 1; i < 10; ++i) reopen();
  EXPECT_EQ(Datenbank::UserVersion(), Datenbank::kCurrentSchemaVersion);
  EXPECT_TRUE(rec.rkMessages.empty());
  EXPECT_TRUE(rec.messages.isEmpty());
  // One document shows the work of several steps: type 10 moved to 20, 2.1.2018 read with the day
  // first, the customer's two values copied in, and 14 from the default of the new column.
  EXPECT_EQ(column(QStringLiteral(
                "SELECT NoteTypeID, NoteDate, CorporateClient, SalesTaxID, PaymentPeriod FROM notes")),
            QStringList{QStringLiteral("20|2018-01-02 00:00:00|true|DE1|14")});
  EXPECT_EQ(column(QStringLiteral("SELECT Name FROM notetypes WHERE sindex = 20")),
            QStringList{QStringLiteral("Bestellung")});
  EXPECT_EQ(column(QStringLiteral("SELECT TaxID FROM noteitems")), QStringList{QStringLiteral("1")});
  EXPECT_EQ(column(QStringLiteral("SELECT orderDate FROM ORDERS")),
            QStringList{QStringLiteral("2018-02-01 00:00:00")});
  EXPECT_TRUE(columnsOf(QStringLiteral("notes")).contains(QStringLiteral("PaymentMode")));
  EXPECT_TRUE(Datenbank::db()->TableExists(QStringLiteral("Newsletter")));
  // One opening more than there are steps: at the current version nothing further happens.
  reopen();
  EXPECT_EQ(Datenbank::UserVersion(), 10);
}

TEST_F(Upgrade, UserVersionWithoutConnectionRaises) {
  // SetUp has just named the file and no openAt follows, so there is no connection to ask.
  // UpdateDB raises as well, even when told the version at which the upgrade ends.
  EXPECT_THROW(Datenbank::UserVersion(), DatabaseException);
  EXPECT_THROW(Datenbank::UpdateDB(10), DatabaseException);
}

}  // namespace
