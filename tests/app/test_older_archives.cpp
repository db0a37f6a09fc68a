// Learning situations written by older releases, built from the template
// basis.lsi: the upgrade steps from the archive's version on undone, the
// columns and tables that older releases wrote archives without missing in
// turn, and the old text forms of order dates. Each is opened, saved and
// read back; the saved archive holds every pending step's work.
#include "AppTestSupport.h"
#include "LearningSituation.h"
#include "OlderVersions.h"
#include "ConnectionWatch.h"

#include <QApplication>
#include <QCursor>
#include <QRegularExpression>

namespace {

using apptest::LifecycleFixture;
using apptest::undoFrom;

// The template made to give every step work: a business customer with a
// tax id and his documents with it, an online order of a private customer,
// a register location of the old name.
const QStringList kWork = {
    "UPDATE customers SET SalesTaxID = 'DE123456789' WHERE _rowid = 8",
    "UPDATE notes SET SalesTaxID = 'DE123456789' WHERE CustomerID = 8",
    "INSERT INTO notes (NoteTypeID, NoteDate, DeliveryDate, CustomerID, CorporateClient, SalesTaxID) SELECT "
    "30, '2026-11-20', '2026-11-21', 3, CorporateClient, SalesTaxID FROM customers WHERE _rowid = 3",
    QString::fromUtf8("UPDATE cashier SET location = '3. Schreibwaren/Büro' WHERE _rowid = 2"),
    QString::fromUtf8("UPDATE cashsales SET cashiername = '3. Schreibwaren/Büro' WHERE cashiername = '2. "
                      "Outdoor und Freizeit'"),
};

// What the steps leave, one query per step, compared between the saved
// archive and the template with the work above.
const char* const kWorkOfSteps[] = {
    "SELECT OrderNumberInternal, datetime(orderDate), datetime(deliverydate) FROM orders ORDER BY rowid",
    "SELECT _rowid, date(NoteDate), date(DeliveryDate) FROM notes ORDER BY _rowid",
    "SELECT _rowid, CorporateClient, SalesTaxID FROM notes ORDER BY _rowid",
    "SELECT _rowid, taxid FROM noteitems ORDER BY _rowid",
    "SELECT Name FROM notetypes WHERE sindex = 3",
    "SELECT (SELECT group_concat(location, '|') FROM cashier), (SELECT group_concat(cashiername || ':' || n, "
    "'|') "
    "FROM (SELECT cashiername, count(*) AS n FROM cashsales GROUP BY cashiername ORDER BY cashiername))",
    "SELECT sindex, Name FROM notetypes ORDER BY sindex, Name",
    "SELECT _rowid, CAST(NoteTypeID AS INTEGER) FROM notes ORDER BY _rowid",
};

QStringList rowsOf(SQLiteDatabase& db, const QString& sql) {
  QStringList out;
  const std::optional<RowSet> rs = db.SelectSQL(sql);
  if (!rs) return {QStringLiteral("<") + db.ErrorMessage() + QStringLiteral(">")};
  for (const QVariantList& row : rs->Rows()) {
    QStringList cells;
    for (const QVariant& v : row) cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

class OlderArchives : public LifecycleFixture {
 protected:
  void SetUp() override {
    LifecycleFixture::SetUp();
    lc->setLogin([] { return true; });
  }

  // The template's main database changed by `statements` (and stamped with
  // `version` unless it is negative), as bytes.
  QByteArray database(const QStringList& statements, int version) {
    QByteArray bytes;
    for (const auto& e : archiveEntries(templateLsi()))
      if (e.first == QLatin1String("vevo.sqlite")) bytes = e.second;
    const QString file = path(QStringLiteral("build.sqlite"));
    QFile::remove(file);
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    {
      SQLiteDatabase db(file);
      EXPECT_TRUE(db.Connect());
      for (const QString& sql : statements)
        EXPECT_TRUE(db.ExecuteSQL(sql)) << sql.toStdString() << ": " << db.ErrorMessage().toStdString();
      if (version >= 0) db.setUserVersion(version);
      db.Close();
    }
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }

  // An archive of the template with its main database as `database`, the
  // manifest first.
  QString archive(const QString& name, const QByteArray& db) {
    const QString file = path(name);
    testsupport::archiveWithDatabase(templateLsi(), db, file);
    return file;
  }

  // The main database the saved `file` holds, unpacked beside the tests'.
  QString savedDatabase(const QString& file) {
    const QString check = path(QStringLiteral("check"));
    QDir(check).removeRecursively();
    QDir().mkpath(check);
    EXPECT_FALSE(LearningSituation::CopyArchiv2ManifestFiles(FolderItem(file), FolderItem(check)).isNull());
    return QDir(check).filePath(QStringLiteral("vevo.sqlite"));
  }

  // The unclean end of the open learning situation, its main database then
  // replaced by `db`: the stores go, the files stay for the recovery.
  void crashWith(const QByteArray& db) {
    PrefDoc::deinitializeA();
    Datenbank::deinitialize();
    Vazizodu::resetState();
    QFile f(QDir(workingDir()).filePath(QStringLiteral("vevo.sqlite")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(db), db.size());
  }

  // Opens, saves and closes `file`; false when the opening was refused.
  bool openSaveClose(const QString& file) {
    lc->OpenLearningSituation(FolderItem(file));
    if (!Vazizodu::isFileOpen) return false;
    EXPECT_TRUE(lc->SaveLearningSituation());
    EXPECT_TRUE(lc->CloseLearningSituation());
    return true;
  }

  // Opens, saves and closes `file` with nothing told but the saving: a
  // fatal failure when the opening was refused.
  void openSaveQuietly(const QString& file) {
    alerts.clear();
    messages.clear();
    ASSERT_TRUE(openSaveClose(file)) << messages.join('|').toStdString();
    EXPECT_EQ(alertTexts(), QStringList());
    EXPECT_EQ(messages, QStringList());
  }

  // The alerts beside the one that says the archive was saved.
  QStringList alertTexts() const {
    QStringList out;
    for (const auto& a : alerts)
      if (!a.text.startsWith(QStringLiteral("Lernsituation gespeichert\n\n"))) out << a.text;
    return out;
  }
};

// Every version from 0 to 9, with every column or table that older
// releases wrote archives without and a step reads (the documents'
// CorporateClient, the orders table, the online document types) missing
// in turn: one opening brings it to version 10 with every step's work, and
// no step fails.
TEST_F(OlderArchives, EveryVersionReachesTheCurrentOneWithEveryStepsWork) {
  const QByteArray current = database(kWork, -1);
  const QString currentFile = path(QStringLiteral("current.sqlite"));
  {
    QFile f(currentFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(current);
  }
  SQLiteDatabase expected(currentFile);
  ASSERT_TRUE(expected.Connect());

  struct Case {
    const char* missing;  // what the older release did not write
    QStringList statements;
    QList<int> versions;
  };
  const QList<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const Case cases[] = {
      {"nothing", {}, all},
      {"notes.CorporateClient", {"ALTER TABLE notes DROP COLUMN CorporateClient"}, {0, 1, 2}},
      {"the orders table", {"DROP TABLE orders"}, {0, 1, 6}},
      {"the online document types",
       {"DELETE FROM notetypes WHERE Name LIKE 'Onlinebestellung%'"},
       {0, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    for (const int version : c.versions) {
      SCOPED_TRACE(QStringLiteral("version %1 without %2")
                       .arg(version)
                       .arg(QString::fromUtf8(c.missing))
                       .toStdString());
      const QString file = archive(QStringLiteral("Alt-%1.lsi").arg(version),
                                   database(kWork + undoFrom(version) + c.statements, version));
      ASSERT_NO_FATAL_FAILURE(openSaveQuietly(file));
      SQLiteDatabase saved(savedDatabase(file));
      ASSERT_TRUE(saved.Connect());
      EXPECT_EQ(saved.userVersion(), 10);
      const bool withoutOrders = QString::fromUtf8(c.missing) == QLatin1String("the orders table");
      for (std::size_t step = 0; step < std::size(kWorkOfSteps); ++step) {
        if (step == 0 && withoutOrders) continue;
        EXPECT_EQ(rowsOf(saved, QString::fromUtf8(kWorkOfSteps[step])),
                  rowsOf(expected, QString::fromUtf8(kWorkOfSteps[step])))
            << kWorkOfSteps[step];
      }
      if (withoutOrders) {
        EXPECT_EQ(rowsOf(saved, "SELECT count(*) FROM orders"), QStringList{"0"});
      }
      // The stored forms: SQL date-times, the customer's truth value as text.
      EXPECT_EQ(rowsOf(saved, "SELECT count(*) FROM notes WHERE NoteDate NOT GLOB '[0-9][0-9][0-9][0-9]-*'"),
                QStringList{"0"});
      // Steps 7 to 9: the columns, the payment period's default, the table.
      EXPECT_EQ(
          rowsOf(
              saved,
              "SELECT count(*) FROM pragma_table_info('notes') WHERE lower(name) IN ('warningtitle', "
              "'warningtext', 'duedate', 'lastduedate', 'lastnotedate', 'previousnotenumber', 'invoicenr', "
              "'invoicedate', 'warningdate', 'reminddate', 'paymentperiod', 'paymentmode', "
              "'corporateclient')"),
          QStringList{"13"});
      EXPECT_EQ(rowsOf(saved, "SELECT count(*) FROM notes WHERE PaymentPeriod IS NOT 14"), QStringList{"0"});
      EXPECT_EQ(rowsOf(saved, "SELECT count(*) FROM pragma_table_info('Newsletter') WHERE name = 'Subject'"),
                QStringList{"1"});
      saved.Close();
    }
  }
  expected.Close();
}

// A step that keeps nothing when it fails (the customer data: customers
// without their tax id column, which no release wrote) does not count as
// done: the opening is refused with the step's text and its cause, once,
// and the archive stays as it was, so a later opening can still do the
// step's work.
TEST_F(OlderArchives, AFailedStepThatKeepsNothingKeepsItsVersionAndRefusesTheOpening) {
  const QString file =
      archive(QStringLiteral("Alt-2.lsi"),
              database(kWork + undoFrom(2) + QStringList{"ALTER TABLE customers DROP COLUMN SalesTaxID"}, 2));
  const QByteArray before = fileHash(file);
  EXPECT_FALSE(openSaveClose(file));
  EXPECT_EQ(alertTexts(), QStringList());
  ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
  EXPECT_TRUE(
      messages[0].startsWith(QString::fromUtf8("Die Lernsituation Alt-2.lsi konnte nicht geöffnet werden.")))
      << messages[0].toStdString();
  EXPECT_TRUE(
      messages[0].contains(QStringLiteral("Fehler beim Datenbankupdate  in Datenbank.UpdateNotesFields\n\n"
                                          "Eine Spalte fehlt in der Datenbank (no such column: SalesTaxID)")))
      << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(QString::fromUtf8("Es wurde nichts verändert.")))
      << messages[0].toStdString();
  EXPECT_EQ(fileHash(file), before);
}

// Order dates in the text form older releases wrote: the date step of a
// version-0 archive reads them, date and time, and the later rewrite of an
// archive at a later version makes them German dates. A month text no
// release wrote: at version 0 the date step refuses the archive, which
// stays as it was; later it stays as it is and is named once at each
// opening, until the date is corrected.
TEST_F(OlderArchives, OrderDatesInTheOldTextForms) {
  struct Case {
    int version;
    const char* first;
    const char* second;
    const char* firstSaved;
    const char* secondSaved;
  } cases[] = {
      {0, "5 Mrz 2019, 10:15", "31 Dez 2019, 23:59", "2019-03-05 10:15:00", "2019-12-31 23:59:00"},
      {0, "1 Oct 2019, 10:00", "7 Okt 2019, 08:30", "2019-10-01 10:00:00", "2019-10-07 08:30:00"},
      {0, " 5 mrz 2019, 10:15 ", "05.03.2019", "2019-03-05 10:15:00", "2019-03-05 00:00:00"},
      {1, "5 Mrz 2019, 10:15", "31 Dez 2019, 23:59", "05.03.2019", "31.12.2019"},
      {5, "1 Oct 2019, 10:00", "7 Okt 2019, 08:30", "01.10.2019", "07.10.2019"},
      {10, "5 Mrz 2019, 10:15", "31 Dez 2019, 23:59", "05.03.2019", "31.12.2019"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(
        QStringLiteral("version %1: %2").arg(c.version).arg(QString::fromUtf8(c.first)).toStdString());
    const QString file = archive(
        QStringLiteral("Daten-%1.lsi").arg(c.version),
        database(
            undoFrom(c.version) +
                QStringList{QStringLiteral("UPDATE orders SET orderDate = '%1' WHERE OrderNumberInternal = "
                                           "'10001'")
                                .arg(QString::fromUtf8(c.first)),
                            QStringLiteral("UPDATE orders SET orderDate = '%1' WHERE OrderNumberInternal = "
                                           "'10002'")
                                .arg(QString::fromUtf8(c.second))},
            c.version));
    ASSERT_NO_FATAL_FAILURE(openSaveQuietly(file));
    SQLiteDatabase saved(savedDatabase(file));
    ASSERT_TRUE(saved.Connect());
    EXPECT_EQ(rowsOf(saved, "SELECT orderDate FROM orders ORDER BY OrderNumberInternal"),
              (QStringList{QString::fromUtf8(c.firstSaved), QString::fromUtf8(c.secondSaved)}));
    saved.Close();
  }

  // A month text no release wrote, at version 0: refused, the archive as it was.
  const QString refused =
      archive(QStringLiteral("Xyz-0.lsi"),
              database(undoFrom(0) + QStringList{"UPDATE orders SET orderDate = '9 Xyz 2019, 10:00' WHERE "
                                                 "OrderNumberInternal = '10001'"},
                       0));
  const QByteArray before = fileHash(refused);
  messages.clear();
  EXPECT_FALSE(openSaveClose(refused));
  ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
  EXPECT_TRUE(messages[0].contains(QString::fromUtf8(
      "Das Datum \"9 Xyz 2019, 10:00\" in der Tabelle ORDERS, Spalte orderDate, Zeile 1 konnte nicht gelesen "
      "werden.\nEs wurde nichts verändert.")))
      << messages[0].toStdString();
  EXPECT_EQ(fileHash(refused), before);

  // Later: kept, named once at the opening, and again at the next opening of
  // the saved archive.
  const QString kept =
      archive(QStringLiteral("Xyz-1.lsi"),
              database(undoFrom(1) + QStringList{"UPDATE orders SET orderDate = '9 Xyz 2019, 10:00'"}, 1));
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    messages.clear();
    ASSERT_TRUE(openSaveClose(kept));
    EXPECT_EQ(messages, QStringList{"Unbekannter Monat: Xyz"});
    SQLiteDatabase saved(savedDatabase(kept));
    ASSERT_TRUE(saved.Connect());
    EXPECT_EQ(rowsOf(saved, "SELECT DISTINCT orderDate FROM orders"), QStringList{"9 Xyz 2019, 10:00"});
    saved.Close();
  }
}

// What an older archive's upgrade cannot read refuses it as every failed
// step does: one box that names the cause (a date or a document type code
// that reads as no number, by its table, column and row, a control
// character of it as \xHH; an order without its internal number, by which
// its converted date is written, by its row), says that nothing was
// changed, and the log's "Update fehlgeschlagen" line; the archive stays
// byte for byte. An orders table without its key column in a version-0
// archive gives that refusal alone, not first the orders step's box as if
// the opening went on.
TEST_F(OlderArchives, WhatTheUpgradeCannotReadRefusesTheArchiveWithOneMessage) {
  const QString refusal = QString::fromUtf8(
      "Die Lernsituation Alt.lsi konnte nicht geöffnet werden.\n\nDie Lernsituation ließ sich nicht auf die "
      "aktuelle Version bringen (Datenbankversion): %1\nEs wurde nichts verändert.");
  const struct {
    const char* what;
    int version;
    QStringList statements;
    const char* cause;
  } cases[] = {
      {"an order date",
       0,
       {"UPDATE orders SET orderDate = '5 Mrz 2019,10:15' WHERE rowid = 2"},
       "Das Datum \"5 Mrz 2019,10:15\" in der Tabelle ORDERS, Spalte orderDate, Zeile 2 konnte nicht gelesen "
       "werden."},
      {"a delivery date",
       0,
       {"UPDATE orders SET deliverydate = 'bald' WHERE rowid = 1"},
       "Das Datum \"bald\" in der Tabelle ORDERS, Spalte deliveryDate, Zeile 1 konnte nicht gelesen werden."},
      {"a document date",
       1,
       {"UPDATE notes SET NoteDate = '31.02.2019' WHERE _rowid = 3"},
       "Das Datum \"31.02.2019\" in der Tabelle notes, Spalte noteDate, Zeile 3 konnte nicht gelesen "
       "werden."},
      {"an orders table without OrderNumberInternal",
       0,
       {"CREATE TABLE kept AS SELECT orderDate, deliverydate, description FROM orders", "DROP TABLE orders",
        "ALTER TABLE kept RENAME TO orders"},
       "Die Spalte orderNumberInternal gibt es nicht."},
      {"an order without its number",
       0,
       {"UPDATE orders SET OrderNumberInternal = NULL, orderDate = '05.03.2019 10:15' WHERE rowid = 2"},
       "Der Wert in der Tabelle ORDERS, Spalte orderNumberInternal, Zeile 2 fehlt: ohne ihn lässt sich "
       "das Datum \"05.03.2019 10:15\" dieser Zeile nicht umstellen."},
      {"a type code that is no number",
       6,
       {"UPDATE notetypes SET sindex = 'zehn' WHERE Name = 'Storno'"},
       "Die Vorgangsart \"zehn\" in der Tabelle notetypes, Spalte sindex, Zeile 10 konnte nicht als Zahl "
       "gelesen werden."},
      {"a document's type code that is no number",
       6,
       {"UPDATE notes SET NoteTypeID = 'x' WHERE _rowid = 1"},
       "Die Vorgangsart \"x\" in der Tabelle notes, Spalte NoteTypeID, Zeile 1 konnte nicht als Zahl "
       "gelesen werden."},
      {"a type code and a document's type code that are no numbers",
       6,
       {"UPDATE notetypes SET sindex = 'zehn' WHERE Name = 'Storno'",
        "UPDATE notes SET NoteTypeID = 'x' WHERE _rowid = 1"},
       "Die Vorgangsart \"zehn\" in der Tabelle notetypes, Spalte sindex, Zeile 10 konnte nicht als Zahl "
       "gelesen werden."},
      {"a number with a word after it",
       6,
       {"UPDATE notes SET NoteTypeID = '5 Stück' WHERE _rowid = 4"},
       "Die Vorgangsart \"5 Stück\" in der Tabelle notes, Spalte NoteTypeID, Zeile 4 konnte nicht als Zahl "
       "gelesen werden."},
      // A NUL byte or a line end in the value is shown escaped, so the
      // message goes on to the table, the column and the row.
      {"a document's type code with a NUL byte",
       6,
       {"UPDATE notes SET NoteTypeID = CAST(x'7a65686e00' AS TEXT) WHERE _rowid = 2"},
       "Die Vorgangsart \"zehn\\x00\" in der Tabelle notes, Spalte NoteTypeID, Zeile 2 konnte nicht als "
       "Zahl gelesen werden."},
      {"a document date of a NUL byte and another",
       1,
       {"UPDATE notes SET NoteDate = x'00ff' WHERE _rowid = 3"},
       "Das Datum \"\\x00\uFFFD\" in der Tabelle notes, Spalte noteDate, Zeile 3 konnte nicht gelesen "
       "werden."},
      {"an order without its number, its date with a line end",
       0,
       {"UPDATE orders SET OrderNumberInternal = NULL, orderDate = '05.03.2019 10:15' || char(10) WHERE rowid "
        "= 2"},
       "Der Wert in der Tabelle ORDERS, Spalte orderNumberInternal, Zeile 2 fehlt: ohne ihn lässt sich "
       "das Datum \"05.03.2019 10:15\\x0a\" dieser Zeile nicht umstellen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file =
        archive(QStringLiteral("Alt.lsi"), database(undoFrom(c.version) + c.statements, c.version));
    const QByteArray before = fileHash(file);
    messages.clear();
    alerts.clear();
    log.clear();
    EXPECT_FALSE(openSaveClose(file));
    EXPECT_EQ(messages, QStringList{refusal.arg(QString::fromUtf8(c.cause))});
    EXPECT_EQ(alertTexts(), QStringList());
    EXPECT_EQ(log.filter(QStringLiteral("Update fehlgeschlagen: ") + QString::fromUtf8(c.cause)).size(), 1)
        << log.join('\n').toStdString();
    EXPECT_EQ(fileHash(file), before);
  }
}

// The crash recovery's "Öffnen" of an older learning situation whose
// upgrade step refuses it (an order date no form reads, an order without
// its number): told once, the program goes on without a learning
// situation, and the files stay for the next start.
TEST_F(OlderArchives, ARecoveredArchiveThatAStepRefusesIsToldAndItsFilesStay) {
  const struct {
    const char* what;
    const char* statement;
    const char* cause;
  } cases[] = {
      {"an order date no form reads",
       "UPDATE orders SET orderDate = 'irgendwann' WHERE OrderNumberInternal = '10001'",
       "Das Datum \"irgendwann\" in der Tabelle ORDERS, Spalte orderDate, Zeile 1 konnte nicht gelesen "
       "werden."},
      {"an order without its number",
       "UPDATE orders SET OrderNumberInternal = NULL, orderDate = '05.03.2019 10:15' WHERE rowid = 2",
       "Der Wert in der Tabelle ORDERS, Spalte orderNumberInternal, Zeile 2 fehlt: ohne ihn lässt sich das "
       "Datum \"05.03.2019 10:15\" dieser Zeile nicht umstellen."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray refused = database(undoFrom(0) + QStringList{QString::fromUtf8(c.statement)}, 0);
    lc->OpenLearningSituation(FolderItem(archive(QStringLiteral("Alt-0.lsi"), database({}, -1))));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    // An unclean end: the stores go, the files stay, the main database is
    // the older one.
    ASSERT_NO_FATAL_FAILURE(crashWith(refused));
    const QString db = QDir(workingDir()).filePath(QStringLiteral("vevo.sqlite"));
    messages.clear();
    alerts.clear();
    log.clear();
    dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"

    lc->CrashedLearningSituation();

    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_FALSE(Datenbank::initialised());
    EXPECT_EQ(alertTexts(), QStringList());
    EXPECT_EQ(messages,
              QStringList{QString::fromUtf8(
                              "Die wiederhergestellte Lernsituation konnte nicht geöffnet werden.\n\nDie "
                              "Lernsituation ließ sich nicht auf die aktuelle Version bringen "
                              "(Datenbankversion): ") +
                          QString::fromUtf8(c.cause) + QString::fromUtf8("\nEs wurde nichts verändert.")});
    EXPECT_EQ(log.filter(QStringLiteral("Update fehlgeschlagen: ") + QString::fromUtf8(c.cause)).size(), 1)
        << log.join('\n').toStdString();
    QFile f(db);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), refused);
    f.close();
    // The next case starts from an empty working folder.
    ASSERT_TRUE(QDir(workingDir()).removeRecursively());
    cleanGlobals();
  }
}

// The opening's upgrade of an older archive shows the wait cursor while its
// steps work (seen at the top-up's own log line of the newsletter table it
// adds), and the cursor is back to normal once the opening ends, however it
// ends: opened, or refused (its box already with the normal cursor); the
// same at the crash recovery's "Öffnen".
TEST_F(OlderArchives, TheWaitCursorShowsWhileTheUpgradeWorksAndGoesOnEveryWayOut) {
  const auto cursor = [] {
    const QCursor* c = QApplication::overrideCursor();
    return c ? QStringLiteral("override %1").arg(int(c->shape())) : QStringLiteral("normal");
  };
  const QString wait = QStringLiteral("override %1").arg(int(Qt::WaitCursor));
  const QString added = QStringLiteral("TABLE NEWSLETTER wurde eingef\u00FCgt");
  QStringList seen;  // the boxes and that log line, each with the cursor it met
  VexaSystem::setLogSink([&](const QString& t) {
    if (t.contains(added)) seen << cursor() + QStringLiteral(": ") + added;
  });
  Platform::Hooks h;
  h.message = [&](const QString& t) {
    seen << cursor() + QStringLiteral(": ") + t.section(QLatin1Char('\n'), 0, 0);
  };
  h.messageDialog = [](int, const QString&, const QString&, const QString&, const QString&, const QString&,
                       const QString&) { return int(Platform::ActionButton); };  // "Öffnen"
  Platform::install(h);
  ASSERT_EQ(cursor(), QStringLiteral("normal"));
  const QStringList unreadable = {
      "UPDATE orders SET orderDate = 'irgendwann' WHERE OrderNumberInternal = '10001'"};
  const QStringList whileWorking = {wait + QStringLiteral(": ") + added};

  // Opened.
  lc->OpenLearningSituation(FolderItem(archive(QStringLiteral("Alt-0.lsi"), database(undoFrom(0), 0))));
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(seen, whileWorking);
  EXPECT_EQ(cursor(), QStringLiteral("normal"));
  ASSERT_TRUE(lc->CloseLearningSituation());

  // Refused: its box with the normal cursor.
  seen.clear();
  lc->OpenLearningSituation(
      FolderItem(archive(QStringLiteral("Alt-1.lsi"), database(undoFrom(0) + unreadable, 0))));
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_EQ(seen,
            QStringList{QStringLiteral("normal: Die Lernsituation Alt-1.lsi konnte nicht geöffnet werden.")});
  EXPECT_EQ(cursor(), QStringLiteral("normal"));

  // The recovery's "Öffnen": upgraded, and refused.
  for (const QStringList& statements : {QStringList(), unreadable}) {
    SCOPED_TRACE(statements.join(' ').toStdString());
    const QByteArray older = database(undoFrom(0) + statements, 0);
    lc->OpenLearningSituation(FolderItem(archive(QStringLiteral("Alt-2.lsi"), database({}, -1))));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    ASSERT_NO_FATAL_FAILURE(crashWith(older));
    seen.clear();
    lc->CrashedLearningSituation();
    EXPECT_EQ(cursor(), QStringLiteral("normal"));
    if (statements.isEmpty()) {
      EXPECT_TRUE(Vazizodu::isFileOpen);
      EXPECT_EQ(seen, whileWorking);
      Vazizodu::isFileChanged = false;
      ASSERT_TRUE(lc->CloseLearningSituation());
    } else {
      EXPECT_FALSE(Vazizodu::isFileOpen);
      EXPECT_EQ(seen, QStringList{QStringLiteral(
                          "normal: Die wiederhergestellte Lernsituation konnte nicht geöffnet werden.")});
      PrefDoc::deinitializeA();
      Datenbank::deinitialize();
      QDir(workingDir()).removeRecursively();
    }
  }
}

// What only the opening wrote (the top-up of an older archive, the rewrite
// of its old order dates) is no change of the learner's: an older archive
// only opened offers no "Sichern" at the quit and closes without a
// question, and its file stays as it was.
TEST_F(OlderArchives, AnOlderArchiveOnlyOpenedIsNoChange) {
  const QString oldDate = QStringLiteral("5 Mrz 2019, 10:15");
  for (const int version : {0, 5}) {
    SCOPED_TRACE(version);
    const QString file = archive(
        QStringLiteral("Nur-offen-%1.lsi").arg(version),
        database(undoFrom(version) + QStringList{QStringLiteral("UPDATE orders SET orderDate = '%1' WHERE "
                                                                "OrderNumberInternal = '10001'")
                                                     .arg(oldDate)},
                 version));
    const QByteArray before = fileHash(file);
    messages.clear();
    lc->OpenLearningSituation(FolderItem(file));
    ASSERT_TRUE(Vazizodu::isFileOpen) << messages.join('|').toStdString();
    // The opening did write: the old date is rewritten in the store.
    const auto rows = Datenbank::db()->SelectSQL(
        QStringLiteral("SELECT orderDate FROM orders WHERE OrderNumberInternal = '10001'"));
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    EXPECT_NE(rows->Value(0, 0).toString(), oldDate);

    dialogs.clear();
    alerts.clear();
    dialogAnswers = {Platform::CancelButton};
    EXPECT_TRUE(lc->notAllowed2Quit());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Lernsituation offen"));
    EXPECT_EQ(dialogs[0].alternate, QString());
    EXPECT_TRUE(lc->CloseLearningSituation());
    EXPECT_TRUE(alerts.empty()) << alerts.front().text.toStdString();
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_EQ(fileHash(file), before);
  }
}

// The wait cursor lasts the whole opening of an older archive and the
// whole of the recovery's "Öffnen": every statement of the stores, from
// their opening through the rewrite of old order dates to the settling of
// their change check, runs under it; each box meets the normal cursor, and
// so does the learner afterwards, also after "Ihre Datenbanken lassen sich
// nicht lesen".
TEST_F(OlderArchives, TheWaitCursorLastsTheWholeOpening) {
  const auto cursor = [] {
    const QCursor* c = QApplication::overrideCursor();
    return c ? QStringLiteral("override %1").arg(int(c->shape())) : QStringLiteral("normal");
  };
  const QString wait = QStringLiteral("override %1").arg(int(Qt::WaitCursor));
  bool watching = false;
  QStringList outside;  // statements of the opening that met another cursor
  QStringList ran;
  QStringList boxes;
  testsupport::ConnectionWatch watch({}, [&](const QString&, const QString& sql) {
    if (!watching) return;
    ran << sql;
    if (cursor() != wait) outside << cursor() + QStringLiteral(": ") + sql;
  });
  Platform::Hooks h;
  h.message = [&](const QString& t) { boxes << cursor() + QStringLiteral(": ") + t.section(QLatin1Char('\n'), 0, 0); };
  h.messageDialog = [](int, const QString&, const QString&, const QString&, const QString&, const QString&,
                       const QString&) { return int(Platform::ActionButton); };  // "Öffnen"
  Platform::install(h);
  const auto sawWork = [&] {
    // The rewrite of the old date, and the settling's read of every table.
    EXPECT_FALSE(
        ran.filter(QRegularExpression(QStringLiteral("^UPDATE \"?orders\"? SET \"?orderDate"))).isEmpty())
        << ran.join('\n').toStdString();
    EXPECT_TRUE(ran.contains(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        << ran.join('\n').toStdString();
    EXPECT_EQ(outside, QStringList());
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(cursor(), QStringLiteral("normal"));
  };
  const QByteArray older = database(
      undoFrom(5) + QStringList{"UPDATE orders SET orderDate = '5 Mrz 2019, 10:15' WHERE OrderNumberInternal = '10001'"},
      5);

  // The opening.
  {
    SCOPED_TRACE("opening");
    watching = true;
    lc->OpenLearningSituation(FolderItem(archive(QStringLiteral("Alt-5.lsi"), older)));
    watching = false;
    ASSERT_TRUE(Vazizodu::isFileOpen);
    sawWork();
  }

  // The recovery's "Öffnen" of the same files.
  {
    SCOPED_TRACE("recovery");
    ASSERT_NO_FATAL_FAILURE(crashWith(older));
    ran.clear();
    watching = true;
    lc->CrashedLearningSituation();
    watching = false;
    ASSERT_TRUE(Vazizodu::isFileOpen);
    sawWork();
    Vazizodu::isFileChanged = false;
    ASSERT_TRUE(lc->CloseLearningSituation());
  }

  // Stores that cannot be read: the box and the learner meet the normal
  // cursor.
  {
    SCOPED_TRACE("unreadable");
    boxes.clear();
    lc->OpenLearningSituation(FolderItem(archive(QStringLiteral("Leer.lsi"), QByteArray())));
    EXPECT_FALSE(Vazizodu::isFileOpen);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.filter(QStringLiteral("normal: ")), boxes);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("Ihre Datenbanken lassen sich nicht lesen")))
        << boxes.join('\n').toStdString();
    EXPECT_EQ(cursor(), QStringLiteral("normal"));
  }
}

}  // namespace
