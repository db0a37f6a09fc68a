// The preference store: location rules, template copy, cache and key rule,
// writing through, messages, and the cache outliving a close.
#include "db/PrefDoc.h"
#include "db_test_support.h"
#include "global/Vazizodu.h"

#include <sqlite3.h>

using dbtest::Folders;
using dbtest::makeDatabase;
using dbtest::readAll;
using dbtest::Recorder;
using dbtest::writeFile;

namespace {

// Prepares a template store in the resources folder but does not open it. Each test calls
// initializeA itself, so it can first rearrange the folders, the template or the path that decide
// which file is used.
class PrefDocTest : public ::testing::Test {
 protected:
  Recorder rec;
  Folders folders;

  void SetUp() override {
    // Two rows differ only in the case of their name, with "neu" stored after "alt", to show which
    // one the cache keeps.
    makeDatabase(folders.resources + QStringLiteral("/prefs.sqlite"),
                 QStringLiteral("CREATE TABLE preferences (name varchar, value varchar);"
                                "INSERT INTO preferences VALUES ('pref.editprofitmargin', '25'),"
                                "('Company.EditName3', 'alt'), ('company.editname3', 'neu');"));
  }

  // Asks the live connection, so the answer is empty once the store is closed. Tests that need the
  // path afterwards have to fetch it before deinitializeA.
  QString openedFile() const {
    const auto conn = PrefDoc::db();
    return conn ? conn->DatabaseFile() : QString();
  }

  // Rows of the file as "name=value", in table order.
  QStringList rows(const QString& file) {
    // A separate connection reads what is really in the file, independent of the PrefDoc cache. It
    // closes when the function returns.
    SQLiteDatabase db(file);
    EXPECT_TRUE(db.Connect());
    QStringList out;
    const RowSet rs = db.SelectSQLOrThrow(QStringLiteral("SELECT name, value FROM preferences"));
    for (const QVariantList& r : rs.Rows())
      out << r.value(0).toString() + QLatin1Char('=') + r.value(1).toString();
    return out;
  }
};

TEST_F(PrefDocTest, OpensTheTemplateCopyInAppSupportAndLoadsTheCache) {
  PrefDoc::initializeA();
  ASSERT_TRUE(PrefDoc::initialized());
  const QString file = folders.appSupport + QStringLiteral("/prefs.sqlite");
  EXPECT_EQ(openedFile(), file);
  EXPECT_EQ(PrefDoc::filename(), QStringLiteral("prefs.sqlite"));
  EXPECT_TRUE(rec.messages.isEmpty());
  // The filter drops log lines from other sources, such as the one about the chosen folder, which
  // is checked separately below.
  EXPECT_EQ(rec.log.filter(QStringLiteral("Prefdoc")),
            (QStringList{QStringLiteral("Prefdoc initializeA enter"),
                         QStringLiteral("Prefdoc initialisiert: ") + file,
                         QStringLiteral("Prefdoc initializeA exit")}));
  EXPECT_TRUE(rec.logged(QStringLiteral("Selected AppSupport for Preferences")));
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QStringLiteral("25"));
}

TEST_F(PrefDocTest, KeyRuleTrimsAndIgnoresCase) {
  PrefDoc::initializeA();
  // Blanks, tabs and line breaks around the key are removed, and case is ignored, so all three
  // spellings reach the one stored row.
  for (const char* key : {"pref.EditProfitMargin", "  PREF.EDITPROFITMARGIN\t", "pref.editprofitmargin\n"}) {
    EXPECT_TRUE(PrefDoc::exists(QString::fromLatin1(key))) << key;
    EXPECT_EQ(PrefDoc::get(QString::fromLatin1(key)), QStringLiteral("25")) << key;
  }
  EXPECT_EQ(PrefDoc::prepareName(QStringLiteral(" \tCompany.EditName1 \r\n")),
            QStringLiteral("company.editname1"));
  // A later row whose name differs only in case gives the value.
  EXPECT_EQ(PrefDoc::get(QStringLiteral("company.EditName3")), QStringLiteral("neu"));
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(PrefDocTest, MissingKeyShowsTheKeyAsPassedEveryTime) {
  PrefDoc::initializeA();
  // exists is the silent way to ask; only get reports a missing key.
  EXPECT_FALSE(PrefDoc::exists(QStringLiteral(" Pref.Nothing ")));
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_EQ(PrefDoc::get(QStringLiteral(" Pref.Nothing ")), QString());
  EXPECT_EQ(PrefDoc::get(QStringLiteral(" Pref.Nothing ")), QString());
  // The message ends in a colon followed directly by the key as passed. The blank before "Pref"
  // and the one at the end are therefore the key's own, and two reads give two messages.
  EXPECT_EQ(rec.messages,
            (QStringList{QStringLiteral("Diese Voreinstellung existiert nicht : Pref.Nothing "),
                         QStringLiteral("Diese Voreinstellung existiert nicht : Pref.Nothing ")}));
}

TEST_F(PrefDocTest, SetInsertsOnceThenUpdatesUnderTheLowerCaseName) {
  PrefDoc::initializeA();
  const QString file = openedFile();
  // The first call inserts the row as pref.editnew. The second normalises to the same name and
  // updates it, which leaves a single row with the value 2.
  PrefDoc::set(QStringLiteral(" Pref.EditNew "), QStringLiteral("1"));
  PrefDoc::set(QStringLiteral("PREF.EDITNEW"), QStringLiteral("2"));
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.editnew")), QStringLiteral("2"));
  EXPECT_EQ(rows(file).filter(QStringLiteral("editnew")), QStringList{QStringLiteral("pref.editnew=2")});

  // A key stored with capitals gets a second, lower-case row beside it; the
  // later row wins at the next open.
  PrefDoc::set(QStringLiteral("Company.EditName3"), QStringLiteral("neuer"));
  // The update matches the stored name exactly, so "Company.EditName3" keeps its old value and
  // only the lower-case row changes.
  EXPECT_EQ(
      rows(file).filter(QStringLiteral("editname3"), Qt::CaseInsensitive),
      (QStringList{QStringLiteral("Company.EditName3=alt"), QStringLiteral("company.editname3=neuer")}));
  // Reopening rebuilds the cache from the file, which shows that the value was written and not
  // merely cached.
  PrefDoc::deinitializeA();
  PrefDoc::initializeA();
  EXPECT_EQ(PrefDoc::get(QStringLiteral("company.editname3")), QStringLiteral("neuer"));
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(PrefDocTest, CacheOutlivesClosingAndReadsNeverTouchTheFile) {
  PrefDoc::initializeA();
  const QString file = openedFile();
  {
    SQLiteDatabase other(file);
    ASSERT_TRUE(other.Connect());
    // The file is changed behind the store's back through a second connection; get must go on
    // answering 25 until the store is reopened.
    other.ExecuteSQLOrThrow(
        QStringLiteral("UPDATE preferences SET value = '99' WHERE name = 'pref.editprofitmargin'"));
  }
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QStringLiteral("25"));
  rec.log.clear();
  PrefDoc::deinitializeA();
  EXPECT_EQ(rec.log, QStringList{QStringLiteral("Prefdoc Deinitailize Deinitializing Database ") + file});
  EXPECT_FALSE(PrefDoc::initialized());
  EXPECT_EQ(PrefDoc::db(), nullptr);
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QStringLiteral("25"));
  EXPECT_TRUE(PrefDoc::exists(QStringLiteral("pref.EditProfitMargin")));

  // Writing while closed keeps the value in the cache and says so.
  PrefDoc::set(QStringLiteral("pref.x"), QStringLiteral("y"));
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.x")), QStringLiteral("y"));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));

  // Opening replaces the cache instead of merging into it: the outside change to 99 appears, and
  // pref.x, which never reached the file, is gone.
  PrefDoc::initializeA();
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QStringLiteral("99"));
  EXPECT_FALSE(PrefDoc::exists(QStringLiteral("pref.x")));
}

TEST_F(PrefDocTest, FailedWriteRollsBackAndKeepsTheCachedValueUntilTheNextOpen) {
  PrefDoc::initializeA();
  const QString file = openedFile();
  // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so set has to
  // roll back itself.
  PrefDoc::db()->ExecuteSQLOrThrow(QStringLiteral(
      "CREATE TRIGGER nope BEFORE UPDATE ON preferences BEGIN SELECT RAISE(ABORT, 'schreibgeschützt'); END"));
  PrefDoc::set(QStringLiteral("pref.EditProfitMargin"), QStringLiteral("30"));
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Im System trat ein Datenbankfehler auf : schreibgeschützt")});
  EXPECT_FALSE(PrefDoc::db()->InTransaction());
  // Cache and file now disagree: get answers 30 while the file still holds 25. Reopening below
  // brings back 25.
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QStringLiteral("30"));
  PrefDoc::deinitializeA();
  PrefDoc::initializeA();
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QStringLiteral("25"));
  EXPECT_TRUE(rows(file).contains(QStringLiteral("pref.editprofitmargin=25")));
}

// A failed COMMIT (another reader holds the file) is reported, and closing
// the store rolls back a transaction still open instead of committing it.
TEST_F(PrefDocTest, AFailedCommitIsReportedAndClosingRollsBack) {
  PrefDoc::initializeA();
  const auto conn = PrefDoc::db();
  // With no waiting time, the blocked commit fails at once instead of delaying the test.
  sqlite3_busy_timeout(conn->handle(), 0);
  {
    SQLiteDatabase reader(conn->DatabaseFile());
    ASSERT_TRUE(reader.Connect());
    ASSERT_TRUE(reader.BeginTransaction());
    // Reading inside the open transaction keeps a shared lock on the file. That lock stops the
    // writer's COMMIT until the reader is done.
    ASSERT_TRUE(reader.SelectSQL(QStringLiteral("select count(*) from preferences")).has_value());
    PrefDoc::set(QStringLiteral("pref.gesperrt"), QStringLiteral("ja"));
    EXPECT_EQ(rec.messages.size(), 1);
    // A COMMIT that finds the file busy leaves SQLite's transaction open, so set must end it.
    // Otherwise the BeginTransaction below could not succeed.
    EXPECT_FALSE(conn->InTransaction());
    reader.RollbackTransaction();
  }
  // This transaction is left open on purpose, so that closing the store has to deal with it.
  ASSERT_TRUE(conn->BeginTransaction());
  ASSERT_TRUE(
      conn->ExecuteSQL(QStringLiteral("insert into preferences (name, value) values ('pref.offen', 'x')")));
  const QString file = openedFile();
  PrefDoc::deinitializeA();
  // Both checks read the file through a new connection, since the cache may still hold values that
  // were never committed.
  EXPECT_FALSE(rows(file).contains(QStringLiteral("pref.offen=x")));
  EXPECT_FALSE(rows(file).contains(QStringLiteral("pref.gesperrt=ja")));
}

TEST_F(PrefDocTest, FileInTheWorkingFolderWinsOverAppSupport) {
  const QString working = Vazizodu::WorkingDirectory().nativePath();
  // This file holds a key that the template lacks, so reading pref.quelle proves which of the two
  // was opened.
  makeDatabase(working + QStringLiteral("/prefs.sqlite"),
               QStringLiteral("CREATE TABLE preferences (name varchar, value varchar);"
                              "INSERT INTO preferences VALUES ('pref.quelle', 'arbeit');"));
  PrefDoc::initializeA();
  EXPECT_EQ(openedFile(), working + QStringLiteral("/prefs.sqlite"));
  EXPECT_TRUE(rec.logged(QStringLiteral("Selected AppSupport/WorkingDirectory for Preferences")));
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.quelle")), QStringLiteral("arbeit"));
}

TEST_F(PrefDocTest, UnwritableAppSupportFallsBackToDocuments) {
  // The folder has to be made unusable before initializeA, because the location is chosen during
  // that call.
  Pathkit::setAppSupportOverride(folders.unusable(QStringLiteral("appsupport")));
  PrefDoc::initializeA();
  EXPECT_EQ(openedFile(), folders.documents + QStringLiteral("/VENTORIX/Voreinstellungen/prefs.sqlite"));
  EXPECT_TRUE(rec.logged(QStringLiteral("Selected Documents for Preferences")));
  // The template is copied to the fallback location too, so its values are available there as
  // well.
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QStringLiteral("25"));
}

TEST_F(PrefDocTest, MissingTemplateLeavesTheStoreClosed) {
  QFile::remove(folders.resources + QStringLiteral("/prefs.sqlite"));
  PrefDoc::initializeA();
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Das Datenbankdokument konnte nicht gefunden werden.prefs.sqlite")});
  EXPECT_FALSE(PrefDoc::initialized());
  // Without a template the method returns early and never logs its exit line, in contrast to a
  // file that cannot be opened.
  EXPECT_FALSE(rec.logged(QStringLiteral("Prefdoc initializeA exit")));
}

TEST_F(PrefDocTest, TemplateThatCannotBeCopiedGivesAnEmptyStore) {
  // The template is a folder: the copy fails, the open creates an empty store.
  QFile::remove(folders.resources + QStringLiteral("/prefs.sqlite"));
  QDir().mkpath(folders.resources + QStringLiteral("/prefs.sqlite"));
  PrefDoc::initializeA();
  // The store counts as open although it has no preferences table. The cache is simply empty, and
  // the only message comes from the get call, not from opening.
  EXPECT_TRUE(PrefDoc::initialized());
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.EditProfitMargin")), QString());
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Diese Voreinstellung existiert nicht :pref.EditProfitMargin")});
}

TEST_F(PrefDocTest, FileThatIsNoDatabaseIsRefusedAndLeftUnchanged) {
  const QString file = folders.appSupport + QStringLiteral("/prefs.sqlite");
  // 11 bytes repeated 100 times make 1100 bytes, more than SQLite's 100-byte header, so the
  // content is recognised as foreign. An empty file would not do, because SQLite accepts it as a
  // new database.
  const QByteArray bytes = QByteArray("name=value\n").repeated(100);
  writeFile(file, bytes);
  PrefDoc::initializeA();
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.prefs.sqlite")});
  EXPECT_TRUE(rec.logged(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.prefs.sqlite")));
  EXPECT_TRUE(rec.logged(QStringLiteral("Prefdoc initializeA exit")));
  EXPECT_FALSE(PrefDoc::initialized());
  // The unreadable file is kept byte for byte; the template must not be copied over it.
  EXPECT_EQ(readAll(file), bytes);
}

TEST_F(PrefDocTest, MainAppDirNamesTheFileAndIsClearedByClosing) {
  const QString file = folders.tmp.filePath(QStringLiteral("shop-prefs.sqlite"));
  makeDatabase(file, QStringLiteral("CREATE TABLE preferences (name varchar, value varchar);"
                                    "INSERT INTO preferences VALUES ('pref.shop', 'ja');"));
  // The given path overrides the search through the folders and may carry a file name other than
  // prefs.sqlite.
  PrefDoc::setMainAppDir(FolderItem(file));
  PrefDoc::initializeA();
  EXPECT_EQ(openedFile(), file);
  EXPECT_EQ(PrefDoc::get(QStringLiteral("pref.shop")), QStringLiteral("ja"));
  PrefDoc::deinitializeA();
  // Closing forgets the path, so whoever wants to reopen this file has to set it again first.
  EXPECT_TRUE(PrefDoc::MainAppDir().isNull());
}

TEST_F(PrefDocTest, ClosingANeverOpenedStoreLogsNothing) {
  // Closing without a prior open must be harmless and silent; the closing line is logged only when
  // there was a connection to close.
  PrefDoc::deinitializeA();
  EXPECT_TRUE(rec.log.isEmpty());
  EXPECT_EQ(PrefDoc::db(), nullptr);
}

}  // namespace
