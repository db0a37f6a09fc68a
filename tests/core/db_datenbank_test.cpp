// The main database store: location rules, template copy, opening,
// reconnecting, closing and the messages and log lines of each case.
#include "db/Datenbank.h"
#include "db_test_support.h"
#include "global/Vazizodu.h"

#include <QDir>

#include <functional>
#include <vector>

using dbtest::CurrentFolder;
using dbtest::Folders;
using dbtest::makeDatabase;
using dbtest::readAll;
using dbtest::Recorder;
using dbtest::writeFile;

namespace {

// No orders table is defined here, and the last test depends on that: the upgrade step for version
// 0 needs one and throws. Adding it would take that failure away.
const QString kTemplateSql = QStringLiteral(
    "CREATE TABLE products (_rowid INTEGER PRIMARY KEY, number VARCHAR, alertstock DOUBLE);"
    "CREATE TABLE user (_rowid INTEGER PRIMARY KEY, name VARCHAR, password VARCHAR);");

// The store is reached through static calls only, so its state belongs to the process and not to
// this fixture. A test therefore sets overrides and places files first, then calls initializeA,
// which picks the location and opens in one go. A second opening within a test needs deinitialize
// in between, or it ends at the guard message.
class DatenbankStore : public ::testing::Test {
 protected:
  // Collects messages, log lines and quit requests. Since a quit is only recorded, a test can go
  // on and check the state after a fatal end.
  Recorder rec;
  Folders folders;

  void SetUp() override {
    // The last argument is the user version the store later reports. 10 lies outside the upgrade
    // steps, so a copy of this template opens without being changed by one.
    makeDatabase(folders.resources + QStringLiteral("/vevo.sqlite"), kTemplateSql, 10);
  }

  QString openedFile() const {
    // Without a connection the result is an empty string, so a comparison with the expected path
    // fails as a normal test failure and not through a null pointer.
    const auto conn = Datenbank::db();
    return conn ? conn->DatabaseFile() : QString();
  }
};

TEST_F(DatenbankStore, MissingFileIsCopiedFromTheTemplateIntoAppSupport) {
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  const QString file = folders.appSupport + QStringLiteral("/vevo.sqlite");
  EXPECT_EQ(openedFile(), file);
  EXPECT_TRUE(Datenbank::db()->IsConnected());
  EXPECT_TRUE(Datenbank::db()->TableExists(QStringLiteral("products")));
  EXPECT_EQ(Datenbank::Filename(), QStringLiteral("vevo.sqlite"));
  EXPECT_EQ(Datenbank::UserVersion(), 10);
  EXPECT_TRUE(rec.logged(QStringLiteral("::: Datenbank.initializeA Enter")));
  EXPECT_TRUE(rec.logged(QStringLiteral("Selected AppSupport for Database")));
  EXPECT_TRUE(rec.logged(QStringLiteral("(Datenbank.initialiseA) Datenbank initialisiert: ") + file));
  EXPECT_TRUE(rec.logged(QStringLiteral("::: Datenbank.initializeA Exit")));
  // Opening and reading would also work on a read-only copy; the store has to write to it, so the
  // permission is checked separately.
  EXPECT_TRUE(QFileInfo(file).isWritable());
}

TEST_F(DatenbankStore, FileInTheWorkingFolderWinsOverAppSupport) {
  const QString working = Vazizodu::WorkingDirectory().nativePath();
  // Both places hold a valid database, so only precedence can decide. The marker table exists in
  // this one alone and shows that its contents, not just its path, were used.
  makeDatabase(working + QStringLiteral("/vevo.sqlite"), QStringLiteral("CREATE TABLE marker (a)"), 10);
  makeDatabase(folders.appSupport + QStringLiteral("/vevo.sqlite"), kTemplateSql, 10);
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  EXPECT_EQ(openedFile(), working + QStringLiteral("/vevo.sqlite"));
  EXPECT_TRUE(Datenbank::db()->TableExists(QStringLiteral("marker")));
  EXPECT_TRUE(rec.logged(QStringLiteral("Selected AppSupport/WorkingDirectory for Database")));
}

TEST_F(DatenbankStore, UnwritableAppSupportFallsBackToDocuments) {
  // Has to come before initializeA, because the folders are tried during that call.
  Pathkit::setAppSupportOverride(folders.unusable(QStringLiteral("appsupport")));
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  const QString file = folders.documents + QStringLiteral("/VENTORIX/Arbeitsdateien/vevo.sqlite");
  EXPECT_EQ(openedFile(), file);
  EXPECT_TRUE(QFile::exists(file));
  EXPECT_TRUE(rec.logged(QStringLiteral("Selected Documents for Database")));
  // The only message is the application-support folder's own.
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Das Verzeichnis für die internen Programmdaten")));
}

TEST_F(DatenbankStore, NoAppSupportNoDocumentsUsesTheCurrentFolder) {
  Pathkit::setAppSupportOverride(folders.unusable(QStringLiteral("appsupport")));
  Pathkit::setDocumentsOverride(folders.unusable(QStringLiteral("documents")));
  const QString cwd = folders.tmp.filePath(QStringLiteral("cwd"));
  QDir().mkpath(cwd);
  CurrentFolder here(cwd);
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  // Compared in canonical form because the system may report the current folder with links
  // resolved, for example when the temporary folder is reached through a link. Plain strings could
  // then differ for the same file.
  EXPECT_EQ(QFileInfo(openedFile()).canonicalFilePath(),
            QFileInfo(cwd + QStringLiteral("/Arbeitsdateien/vevo.sqlite")).canonicalFilePath());
  EXPECT_TRUE(rec.logged(QStringLiteral("Selected WorkingDir for Database")));
}

TEST_F(DatenbankStore, NoWritableLocationShowsTheMessageAndQuits) {
  Pathkit::setAppSupportOverride(folders.unusable(QStringLiteral("appsupport")));
  Pathkit::setDocumentsOverride(folders.unusable(QStringLiteral("documents")));
  // A current folder that has been deleted can take no file, not even as root.
  const QString cwd = folders.tmp.filePath(QStringLiteral("gone"));
  QDir().mkpath(cwd);
  CurrentFolder here(cwd);
  // The order matters: the folder must exist to be entered, and is deleted only once it is the
  // current one.
  QDir(cwd).removeRecursively();
  // Where the folder still counts as writable, the third location would succeed and there would be
  // no failure to check.
  if (Pathkit::CurrentFolder().isWriteable()) GTEST_SKIP() << "current folder stays writable here";

  rec.messages.clear();
  Datenbank::initializeA();
  ASSERT_EQ(rec.quits, (std::vector<int>{Platform::kFatalExitCode}));
  ASSERT_FALSE(rec.messages.isEmpty());
  // Only the last message is compared, since an unusable application-support folder reports a
  // message of its own before this one.
  EXPECT_EQ(
      rec.messages.last(),
      QStringLiteral("Keine Schreibberechtigung für Datenbank\n\n"
                     "Die Datenbank konnte weder unter Application Support/Roaming noch unter "
                     "Benutzer/Dokumente oder im aktuellen Programmverzeichnis angelegt werden.\n"
                     "Bitte kontrollieren Sie Ihre Schreibrechte oder lassen Sie sich vom Administrator "
                     "helfen.\nDie Anwendung muss sich beenden."));
  EXPECT_TRUE(rec.logged(
      QStringLiteral("Konnte die Datei nicht erstellen (keinen Schreibberechitung?) vevo.sqlite")));
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_EQ(Datenbank::db(), nullptr);
  // The missing Exit line shows that initializeA returned early after asking to quit, without
  // running on to its normal end.
  EXPECT_FALSE(rec.logged(QStringLiteral("::: Datenbank.initializeA Exit")));
}

TEST_F(DatenbankStore, MissingTemplateLeavesTheStoreClosed) {
  QFile::remove(folders.resources + QStringLiteral("/vevo.sqlite"));
  Datenbank::initializeA();
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Das Datenbankdokument konnte nicht gefunden werden.vevo.sqlite")});
  EXPECT_TRUE(rec.logged(QStringLiteral("Das Datenbankdokument konnte nicht gefunden werden.vevo.sqlite")));
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_EQ(Datenbank::db(), nullptr);
  // A leftover file here would be found by the next opening in place of the template, and an empty
  // one is refused as no intact database.
  EXPECT_FALSE(QFile::exists(folders.appSupport + QStringLiteral("/vevo.sqlite")));
}

TEST_F(DatenbankStore, SecondOpeningOnlyShowsTheGuardMessage) {
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  // Holding the connection keeps the object alive, so the later comparison cannot match a new
  // object that happens to reuse its address.
  const auto first = Datenbank::db();
  rec.log.clear();
  Datenbank::initializeA();
  EXPECT_EQ(
      rec.messages,
      QStringList{QStringLiteral("Anwendungsfehler: Die Datenbank Vazizodu‘ wurden bereits initialisiert")});
  // The exact list, with neither a "Selected" nor an Exit line, shows that the guard stops the
  // call before the location search.
  EXPECT_EQ(rec.log, QStringList{QStringLiteral("::: Datenbank.initializeA Enter")});
  EXPECT_EQ(Datenbank::db(), first);
  EXPECT_TRUE(first->IsConnected());
}

TEST_F(DatenbankStore, FileThatIsNoIntactDatabaseIsRefusedAndLeftUnchanged) {
  QByteArray good;
  {
    const QString sample = folders.tmp.filePath(QStringLiteral("sample.sqlite"));
    QString sql = QStringLiteral("BEGIN;") + kTemplateSql;
    // 100 rows of 500 characters give about 50,000 bytes, so the file spans many pages. A third of
    // it, over 16,000 bytes, still has an intact SQLite header and is broken only further on.
    for (int i = 0; i < 100; ++i)
      sql +=
          QStringLiteral("INSERT INTO products (number) VALUES ('%1');").arg(QString(500, QLatin1Char('x')));
    makeDatabase(sample, sql + QStringLiteral("COMMIT;"), 10);
    good = readAll(sample);
  }
  // Each case fails differently: text has no database header, the truncated file has a good header
  // but lacks pages, and SQLite by itself accepts an empty file as a new database, so that one
  // must be refused explicitly.
  const std::pair<const char*, QByteArray> cases[] = {
      {"text", QByteArray("Keine Datenbank, nur Text.\n").repeated(50)},
      {"truncated", good.left(good.size() / 3)},
      {"empty", QByteArray()},
  };
  const QString file = folders.appSupport + QStringLiteral("/vevo.sqlite");
  for (const auto& [name, bytes] : cases) {
    rec.messages.clear();
    writeFile(file, bytes);
    Datenbank::initializeA();
    EXPECT_EQ(rec.messages,
              QStringList{QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.vevo.sqlite")})
        << name;
    EXPECT_TRUE(rec.logged(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.vevo.sqlite")))
        << name;
    EXPECT_FALSE(Datenbank::initialised()) << name;
    // Unlike with a missing template, a connection object exists after a refused file, though it
    // is not connected. A non-null db() therefore does not mean that the store is usable.
    ASSERT_NE(Datenbank::db(), nullptr) << name;
    EXPECT_FALSE(Datenbank::db()->IsConnected()) << name;
    EXPECT_EQ(readAll(file), bytes) << name;
    // Clears the failed connection before the next case; the file is read again afterwards because
    // closing must not write to it either.
    Datenbank::deinitialize();
    EXPECT_EQ(Datenbank::db(), nullptr) << name;
    EXPECT_EQ(readAll(file), bytes) << name;
  }
}

TEST_F(DatenbankStore, MainAppDirNamesTheFileAndSkipsSearchAndTemplate) {
  const QString file = folders.tmp.filePath(QStringLiteral("shop/vevo.sqlite"));
  QDir().mkpath(QFileInfo(file).path());
  makeDatabase(file, QStringLiteral("CREATE TABLE marker (a)"), 10);
  // Despite the name, the value passed is the database file itself, not its folder.
  Datenbank::setMainAppDir(FolderItem(file));
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  EXPECT_EQ(openedFile(), file);
  // The location tests above each find a "Selected ..." line for the place chosen, so no such line
  // means no search took place.
  EXPECT_FALSE(rec.log.filter(QStringLiteral("Selected")).size());
  EXPECT_FALSE(QFile::exists(folders.appSupport + QStringLiteral("/vevo.sqlite")));
}

TEST_F(DatenbankStore, ClosingLogsResetsAndKeepsTheFileName) {
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  // This second owner outlives deinitialize, which lets the test see that the connection was
  // really closed and not merely released. The path is read now because closing empties it.
  const auto conn = Datenbank::db();
  const QString file = conn->DatabaseFile();
  rec.log.clear();
  Datenbank::deinitialize();
  EXPECT_EQ(rec.log, (QStringList{QStringLiteral("::: Datenbank.deinitializeA Enter"),
                                  QStringLiteral("Datenbanl Deinitializing Database ") + file,
                                  QStringLiteral("(Datenbank.deinitialize) Datenbank geschlossen"),
                                  QStringLiteral("::: Datenbank.deinitializeA Exit")}));
  EXPECT_FALSE(conn->IsConnected());
  EXPECT_TRUE(conn->DatabaseFile().isEmpty());
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_EQ(Datenbank::db(), nullptr);
  EXPECT_EQ(Datenbank::Filename(), QStringLiteral("vevo.sqlite"));

  // Closing again is allowed: with no connection left, just the Enter and Exit lines are logged.
  rec.log.clear();
  Datenbank::deinitialize();
  EXPECT_EQ(rec.log, (QStringList{QStringLiteral("::: Datenbank.deinitializeA Enter"),
                                  QStringLiteral("::: Datenbank.deinitializeA Exit")}));
}

TEST_F(DatenbankStore, AnActionOnAClosedStoreIsRefusedWithOneMessage) {
  // Before the first opening, open, closed, and closed while the web shop
  // holds the store: an action gets the connection only while it is open;
  // else one message (what was not done, then why) and none, or below an
  // action a DatabaseException with the same text.
  const QString notDone = QStringLiteral("Der Vorgang wurde nicht gespeichert.");
  const QString closed = QStringLiteral("Die Datenbank der Lernsituation ist nicht ge\u00F6ffnet.");
  const QString shop = QStringLiteral(
      "Solange der Onlineshop l\u00E4uft, arbeitet er mit der Datenbank der Lernsituation; VENTORIX kann "
      "sie so lange nicht benutzen.\n\nKlicken Sie im Fenster \u201EOnlineshop\u201C auf "
      "\u201ER\u00FCckkehr zu VENTORIX\u201C und wiederholen Sie dann den Schritt. Ihre Eingaben bleiben "
      "erhalten.");
  struct Case {
    const char* state;
    std::function<void()> reach;
    QString told;  // empty: the store is open
  };
  // The cases build on each other and must stay in this order: "closed" closes what "open" opened,
  // and "back from the shop" lifts the flag set by the case before it.
  const std::vector<Case> cases = {
      {"never opened", [] {}, closed},
      {"open", [] { Datenbank::initializeA(); }, QString()},
      {"closed", [] { Datenbank::deinitialize(); }, closed},
      {"held by the shop",
       [] {
         Datenbank::initializeA();
         Datenbank::deinitialize();
         Datenbank::setHeldByShop(true);
       },
       shop},
      {"back from the shop",
       [] {
         Datenbank::setHeldByShop(false);
         Datenbank::initializeA();
       },
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.reach();
    rec.messages.clear();
    const std::shared_ptr<SQLiteDatabase> conn = Datenbank::forAction(notDone);
    if (c.told.isEmpty()) {
      ASSERT_NE(conn, nullptr);
      EXPECT_EQ(conn, Datenbank::db());
      EXPECT_EQ(&Datenbank::store(), Datenbank::db().get());
      EXPECT_TRUE(rec.messages.isEmpty());
      continue;
    }
    EXPECT_EQ(conn, nullptr);
    EXPECT_EQ(rec.messages, QStringList{notDone + QStringLiteral("\n\n") + c.told});
    rec.messages.clear();
    // Without a text for what was not done, the message is the reason alone, with no blank line in
    // front.
    EXPECT_EQ(Datenbank::forAction(), nullptr);
    EXPECT_EQ(rec.messages, QStringList{c.told});
    try {
      Datenbank::store();
      ADD_FAILURE() << "no exception";
    } catch (const DatabaseException& e) {
      EXPECT_EQ(e.message(), c.told);
    }
  }
  // The flag is static and not tied to the fixture, so it is left off here whichever case stands
  // last in the list.
  Datenbank::setHeldByShop(false);
}

TEST_F(DatenbankStore, OpenReconnectsAndReportsWhenItCannot) {
  Datenbank::Open();  // never opened: message instead of a crash
  EXPECT_EQ(rec.messages.size(), 1);
  Datenbank::initializeA();
  ASSERT_TRUE(Datenbank::initialised());
  // Closing the connection directly leaves the store initialised and the connection object in
  // place with its file path, which Open needs to reconnect. deinitialize would drop both.
  Datenbank::db()->Close();
  rec.messages.clear();
  Datenbank::Open();
  EXPECT_TRUE(Datenbank::db()->IsConnected());
  EXPECT_TRUE(rec.messages.isEmpty());

  Datenbank::db()->Close();
  writeFile(Datenbank::db()->DatabaseFile(), QByteArray("kaputt"));
  Datenbank::Open();
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.vevo.sqlite")});
  // A failed reconnection does not reset the store, so initialised() can be true while there is no
  // open connection.
  EXPECT_TRUE(Datenbank::initialised());
}

TEST_F(DatenbankStore, VersionOutsideTheStepsIsWrittenBackUnchanged) {
  // 10, 12 and -1 match no upgrade step; each must be read back as it was, so -1 may not be
  // treated as 0 or as an old version.
  for (int v : {10, 12, -1}) {
    // The schema is created with plain CREATE TABLE, which fails if the tables of the previous
    // round are still there.
    QFile::remove(folders.appSupport + QStringLiteral("/vevo.sqlite"));
    makeDatabase(folders.appSupport + QStringLiteral("/vevo.sqlite"), kTemplateSql, v);
    Datenbank::initializeA();
    ASSERT_TRUE(Datenbank::initialised());
    EXPECT_EQ(Datenbank::UserVersion(), v);
    Datenbank::deinitialize();
  }
}

TEST_F(DatenbankStore, UpgradeErrorReachesTheCallerWithTheStoreOpen) {
  // Version 0 runs the orders date step, which needs the orders table.
  makeDatabase(folders.appSupport + QStringLiteral("/vevo.sqlite"), kTemplateSql, 0);
  EXPECT_THROW(Datenbank::initializeA(), DatabaseException);
  // The store counts as open before the upgrade runs, so a caller that catches the exception still
  // has to close it.
  EXPECT_TRUE(Datenbank::initialised());
  // The version stays at 0, so the failed step is not recorded as done.
  EXPECT_EQ(Datenbank::UserVersion(), 0);
  EXPECT_FALSE(rec.logged(QStringLiteral("::: Datenbank.initializeA Exit")));
}

}  // namespace
