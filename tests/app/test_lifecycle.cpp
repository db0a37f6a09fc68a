// The learning-situation lifecycle through real archives: new from the
// template, save as, save, close, reopen, quit guard, wholesale login,
// recovery in-process, a failed save.
#include "AppTestSupport.h"
#include "ConnectionWatch.h"
#include "FolderTree.h"
#include "HeldCommit.h"
#include "LearningSituation.h"
#include "Lifecycle.h"
#include "Main.h"
#include "RKDesktopExtension.h"
#include "SituationWindows.h"
#include "TestFiles.h"
#include "WriteProtectedFolder.h"
#include "system/ErrorText.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryFile>

#include <optional>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

using apptest::LifecycleFixture;

class LifecycleTest : public LifecycleFixture {
 protected:
  int logins = 0;
  bool loginResult = true;

  void SetUp() override {
    LifecycleFixture::SetUp();
    lc->setLogin([this] {
      ++logins;
      return loginResult;
    });
  }
  // The company name of the first customer in the database file, as the
  // learner's work changes it.
  static void setCompany(const QString& database, const QString& name) {
    SQLiteDatabase db(database);
    ASSERT_TRUE(db.Connect()) << database.toStdString();
    ASSERT_TRUE(db.ExecuteSQL("UPDATE customers SET CompanyName1 = ? WHERE _rowid = 1", {name}));
    db.Close();
  }
  static QString companyIn(const QString& database) {
    SQLiteDatabase db(database);
    if (!db.Connect()) return "<keine Datenbank>";
    const auto rows = db.SelectSQL("SELECT CompanyName1 FROM customers WHERE _rowid = 1");
    db.Close();
    return rows && rows->RowCount() == 1 ? rows->Value(0, 0).toString() : "<keine Zeile>";
  }
  // The same of the database an archive holds.
  QString companyInArchive(const QString& archive) {
    QProcess p;
    const QString copy = path("aus-dem-Archiv.sqlite");
    p.setStandardOutputFile(copy);
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, QStringLiteral("vevo.sqlite")});
    p.waitForFinished(-1);
    const QString company = p.exitCode() == 0 ? companyIn(copy) : "<kein Archiv>";
    QFile::remove(copy);
    return company;
  }
  // The program's end without closing: the stores go, the working files
  // stay for the recovery.
  static void endUncleanly() {
    PrefDoc::deinitializeA();
    Datenbank::deinitialize();
    Vazizodu::resetState();
  }
  QString working(const QString& name) const { return QDir(workingDir()).filePath(name); }
  // The bytes of one entry of an archive; empty when it has none.
  static QByteArray entryOf(const QString& archive, const QString& name) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, name});
    p.waitForFinished(-1);
    return p.readAllStandardOutput();
  }
  static QString linkText(const QString& link) { return testsupport::linkText(link); }
  static qint64 inodeOf(const QString& file) { return testsupport::inodeOf(file); }
  // Another program window's save of `file`: a new file renamed over it.
  static void saveElsewhere(const QString& file, const QByteArray& bytes) {
    QFile other(file + ".neu");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    ASSERT_EQ(other.write(bytes), bytes.size());
    other.close();
    ASSERT_EQ(::rename(QFile::encodeName(file + ".neu").constData(), QFile::encodeName(file).constData()), 0);
  }
  static int unzipTest(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-t"), file});
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
};

TEST_F(LifecycleTest, NewSaveAsSaveCloseAndReopenRoundTrip) {
  lc->NewLearningSituation();
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Vazizodu::isFileChanged);
  EXPECT_EQ(main->windowTitle(), "basis.lsi - " + Main::titleLine());
  EXPECT_EQ(main->staticTextName(), "FreiRaum Sport & Freizeit GmbH");
  EXPECT_TRUE(main->showLogo());
  EXPECT_FALSE(main->logo().isNull());
  EXPECT_EQ(logins, 0);
  EXPECT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath("vevo.sqlite")));

  // A change to the data, then save: the template in the program's
  // resources is never written, so the save dialog asks for a name.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE products SET name1 = 'Geändert' WHERE _rowid = 1"));
  Vazizodu::isFileChanged = true;
  const QByteArray templateBefore = fileHash(templateLsi());
  const QString target = path("Muster.lsi");
  saveAnswers.push_back(target);
  EXPECT_TRUE(lc->SaveLearningSituation());
  EXPECT_EQ(saveDefaults, QStringList{"basis.lsi"});
  EXPECT_EQ(fileHash(templateLsi()), templateBefore);
  EXPECT_TRUE(QFileInfo::exists(target));
  EXPECT_EQ(unzipTest(target), 0);
  EXPECT_EQ(Vazizodu::fileOpen().nativePath(), target);
  EXPECT_FALSE(Vazizodu::isFileChanged);
  EXPECT_EQ(main->windowTitle(), "Muster.lsi - " + Main::titleLine());
  EXPECT_TRUE(anyMessageContains("Lernsituation erfolgreich gespeichert\n\n" + target));
  // The stores were reopened after packing.
  ASSERT_TRUE(Datenbank::initialised());
  ASSERT_TRUE(PrefDoc::initialized());
  ASSERT_TRUE(ConfigDoc::initialized());

  // Plain save into the same file (not in a template folder): no question.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE products SET name2 = 'Zweiter Stand' WHERE _rowid = 1"));
  alerts.clear();
  EXPECT_TRUE(lc->SaveLearningSituation());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Gespeichert");
  EXPECT_EQ(alerts[0].text, "Lernsituation gespeichert\n\nMuster.lsi");
  EXPECT_EQ(main->windowTitle(), "Muster.lsi");  // the bare file name after a plain save
  EXPECT_EQ(unzipTest(target), 0);
  EXPECT_FALSE(QFileInfo::exists(path("Muster.cpy")));

  // Close: stores closed, listed files gone, idle title, no name or logo.
  EXPECT_TRUE(lc->CloseLearningSituation());
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_FALSE(QFileInfo::exists(QDir(workingDir()).filePath("vevo.sqlite")));
  EXPECT_FALSE(QFileInfo::exists(QDir(workingDir()).filePath("manifest.txt")));
  EXPECT_EQ(main->windowTitle(), Main::titleLine());
  EXPECT_TRUE(main->staticTextName().isEmpty());
  EXPECT_FALSE(main->showLogo());

  // Reopen through the open dialog: both changes are there.
  openAnswers.push_back(target);
  lc->SelectLearningSituation();
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const auto rs = Datenbank::db()->SelectSQL("SELECT name1, name2 FROM products WHERE _rowid = 1");
  ASSERT_TRUE(rs.has_value());
  EXPECT_EQ(rs->Value(0, 0).toString(), QString::fromUtf8("Geändert"));
  EXPECT_EQ(rs->Value(0, 1).toString(), "Zweiter Stand");
  EXPECT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, CancelledOpenDialogLeavesNothingOpen) {
  lc->SelectLearningSituation();
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(alerts.empty());
}

TEST_F(LifecycleTest, CloseWithChangesAsksAndCancelKeepsItOpen) {
  lc->OpenLearningSituation(FolderItem(copyTemplate("A.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  Vazizodu::isFileChanged = true;
  alertAnswers.push_back(RKDesktopExtension::ResultCancel);
  EXPECT_FALSE(lc->CloseLearningSituation());
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(alerts.back().title, "Warnung");
  EXPECT_TRUE(alerts.back().text.startsWith(QString::fromUtf8("Lernsituation geändert\n\n")));
  alertAnswers.push_back(RKDesktopExtension::ResultOK);
  EXPECT_TRUE(lc->CloseLearningSituation());
  EXPECT_FALSE(Vazizodu::isFileOpen);
}

TEST_F(LifecycleTest, QuitGuardOffersSaveOnlyWithChanges) {
  EXPECT_FALSE(lc->notAllowed2Quit());  // nothing open: no question
  EXPECT_TRUE(dialogs.empty());
  lc->OpenLearningSituation(FolderItem(copyTemplate("B.lsi")));
  dialogAnswers.push_back(Platform::CancelButton);
  EXPECT_TRUE(lc->notAllowed2Quit());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Lernsituation offen");
  EXPECT_EQ(dialogs[0].action, QString::fromUtf8("Schließen"));
  EXPECT_TRUE(dialogs[0].alternate.isEmpty());
  EXPECT_EQ(dialogs[0].cancel, "Abbrechen");
  setCompany(working("vevo.sqlite"), QString::fromUtf8("Gesichert Ş王"));
  Vazizodu::isFileChanged = true;
  dialogAnswers.push_back(Platform::AlternateButton);
  EXPECT_FALSE(lc->notAllowed2Quit());  // saved: the program may end
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1].alternate, "Sichern");
  EXPECT_TRUE(anyAlertContains("Lernsituation gespeichert\n\nB.lsi"));
  EXPECT_EQ(companyInArchive(path("B.lsi")), QString::fromUtf8("Gesichert Ş王"));
  // Ended as a closing ends it: the stores closed, the working files gone,
  // so that the next start finds nothing to recover.
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_FALSE(PrefDoc::initialized());
  EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);
  EXPECT_FALSE(lc->notAllowed2Quit());
  EXPECT_EQ(dialogs.size(), 2u);
}

// A committed write to either store counts as a change, whoever commits it
// (this program's connection, or another one as the web shop's), and asks at
// every closing; so does an item row of the noteID -1, which is no draft's
// (drafts lie below it). Reading, the opening's own top-up and a save leave
// none.
TEST_F(LifecycleTest, EveryCommittedWriteAsksAtClosingAndReadingDoesNot) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"nur gelesen",
       [] {
         ASSERT_TRUE(Datenbank::db()->SelectSQL("SELECT count(*) FROM notes"));
         ASSERT_TRUE(PrefDoc::db()->SelectSQL("SELECT count(*) FROM preferences"));
       },
       false},
      {"Beleg gespeichert",
       [] {
         ASSERT_TRUE(Datenbank::db()->ExecuteSQL(
             "INSERT INTO notes (NoteTypeID, Number) VALUES (1, '1.999')"));
       },
       true},
      {"Einstellung gespeichert", [] { PrefDoc::set("pref.editsalesslipmin", "2"); }, true},
      {"vom Onlineshop bestellt",
       [this] { setCompany(working("vevo.sqlite"), QString::fromUtf8("Şahin Łukasz 王 ✓")); },
       true},
      {"Entwurf verworfen",
       [] {
         const auto db = Datenbank::db();
         ASSERT_TRUE(db->ExecuteSQL("INSERT INTO noteitems (_rowid, NoteID) VALUES (9999, -7)"));
         ASSERT_TRUE(db->ExecuteSQL("DELETE FROM noteitems WHERE _rowid = 9999"));
       },
       false},
      {"Artikelzeile mit -1",
       [] { ASSERT_TRUE(Datenbank::db()->ExecuteSQL("INSERT INTO noteitems (NoteID, Position) VALUES (-1, 1)")); },
       true},
      {"zurückgerollt",
       [] {
         const auto db = Datenbank::db();
         ASSERT_TRUE(db->BeginTransaction());
         ASSERT_TRUE(db->ExecuteSQL("UPDATE customers SET CompanyName1 = 'x' WHERE _rowid = 1"));
         ASSERT_TRUE(db->RollbackTransaction());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lc->OpenLearningSituation(FolderItem(copyTemplate("A.lsi")));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    c.act();
    alerts.clear();
    dialogs.clear();

    // The quit guard offers "Sichern" exactly when there is something to save.
    dialogAnswers.push_back(Platform::CancelButton);
    EXPECT_TRUE(lc->notAllowed2Quit());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].alternate, c.asks ? QString("Sichern") : QString());

    // "Schließen" warns before the working files go; Cancel keeps everything.
    if (c.asks) {
      alertAnswers.push_back(RKDesktopExtension::ResultCancel);
      EXPECT_FALSE(lc->CloseLearningSituation());
      EXPECT_TRUE(Vazizodu::isFileOpen);
      ASSERT_EQ(alerts.size(), 1u);
      EXPECT_TRUE(alerts[0].text.startsWith(QString::fromUtf8("Lernsituation geändert\n\n")));
      alertAnswers.push_back(RKDesktopExtension::ResultOK);
    }
    EXPECT_TRUE(lc->CloseLearningSituation());
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_EQ(alerts.size(), c.asks ? 2u : 0u);
    alerts.clear();
    dialogs.clear();
  }
}

// Every way of ending a learning situation closes its windows while both of
// its stores are still open: a window's own closing (an editor removing its
// draft's rows) still reaches them, and none is left on closed stores.
TEST_F(LifecycleTest, TheWindowsCloseBeforeTheStores) {
  struct StoreWindow : QWidget {
    bool closedOnOpenStores = false;
    int closes = 0;
    void closeEvent(QCloseEvent* e) override {
      ++closes;
      closedOnOpenStores = Datenbank::initialised() && PrefDoc::initialized() &&
                           Datenbank::db()->ExecuteSQL("DELETE FROM noteitems WHERE _rowid = -1");
      QWidget::closeEvent(e);
    }
  };
  const std::vector<std::pair<const char*, std::function<bool()>>> endings = {
      {"Schließen", [this] { return lc->CloseLearningSituation(); }},
      {"Beenden, Schließen",
       [this] {
         dialogAnswers.push_back(Platform::ActionButton);
         return !lc->notAllowed2Quit();
       }},
  };
  for (const auto& [name, end] : endings) {
    SCOPED_TRACE(name);
    lc->OpenLearningSituation(FolderItem(copyTemplate("A.lsi")));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    StoreWindow window;
    window.setWindowTitle("Fenster");
    window.show();
    ASSERT_TRUE(end());
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_EQ(window.closes, 1);
    EXPECT_TRUE(window.closedOnOpenStores);
    EXPECT_FALSE(window.isVisible());
  }
}

// A window whose closing takes its own writes back (a draft's item rows)
// and whose work the learner discards: "Schließen" asks about the window
// only, since nothing of its work stays in the stores; a write the window's
// closing leaves in place is still asked about.
TEST_F(LifecycleTest, WhatAWindowsClosingTakesBackIsNotAskedAboutAgain) {
  struct DraftWindow : QWidget {
    void closeEvent(QCloseEvent* e) override {
      ASSERT_TRUE(Datenbank::db()->ExecuteSQL("DELETE FROM noteitems WHERE NoteID = -7"));
      QWidget::closeEvent(e);
    }
  };
  for (const bool keptWrite : {false, true}) {
    SCOPED_TRACE(keptWrite ? "a document saved beside the draft" : "only the draft");
    lc->OpenLearningSituation(FolderItem(copyTemplate("A.lsi")));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    DraftWindow window;
    window.setWindowTitle("Entwurf");
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL("INSERT INTO noteitems (NoteID, Position) VALUES (-7, 1)"));
    if (keptWrite) {
      ASSERT_TRUE(Datenbank::db()->ExecuteSQL("INSERT INTO notes (NoteTypeID, Number) VALUES (1, '1.999')"));
    }
    SituationWindows::setUnsavedWork(&window, [] { return QString("Der Entwurf ist nicht gespeichert."); });
    window.show();
    alerts.clear();
    dialogs.clear();
    dialogAnswers.push_back(Platform::ActionButton);  // "Verwerfen"
    alertAnswers.push_back(RKDesktopExtension::ResultOK);
    ASSERT_TRUE(lc->CloseLearningSituation());
    EXPECT_FALSE(Vazizodu::isFileOpen);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QString("Nicht gespeichert"));
    EXPECT_EQ(anyAlertContains(QString::fromUtf8("Lernsituation geändert")), keptWrite);
    alertAnswers.clear();
  }
}

// The quit judges a store once while nothing writes to it: its question
// ("Sichern" offered) and the closing's ("Lernsituation geändert") come of
// one read of the store's rows, of either store. A window's closing that
// takes the only write back moves the store on, and the closing judges it
// anew.
TEST_F(LifecycleTest, TheQuitReadsAStoreOnceUntilItIsWrittenAgain) {
  // A window whose closing puts the company of the second customer back.
  struct UndoingWindow : QWidget {
    QString company;
    void closeEvent(QCloseEvent* e) override {
      ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE customers SET CompanyName1 = ? WHERE _rowid = 2", {company}));
      QWidget::closeEvent(e);
    }
  };
  struct Case {
    const char* what;
    const char* store;  // the store written, whose reads are counted
    bool takenBack;     // the only write is the window's, which its closing takes back
    int reads;
  } cases[] = {{"a customer changed", "vevo.sqlite", false, 1},
               {"a preference set", "prefs.sqlite", false, 1},
               {"only the window's rows", "vevo.sqlite", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lc->OpenLearningSituation(FolderItem(copyTemplate("A.lsi")));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    UndoingWindow window;
    window.setWindowTitle("Entwurf");
    if (c.takenBack) {
      const auto rows = Datenbank::db()->SelectSQL("SELECT CompanyName1 FROM customers WHERE _rowid = 2");
      ASSERT_TRUE(rows && rows->RowCount() == 1);
      window.company = rows->Value(0, 0).toString();
      ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE customers SET CompanyName1 = 'Zwischendurch' WHERE _rowid = 2"));
      SituationWindows::setUnsavedWork(&window, [] { return QString("Der Entwurf ist nicht gespeichert."); });
      window.show();
    } else if (QLatin1String(c.store) == QLatin1String("prefs.sqlite")) {
      PrefDoc::set("pref.Probe", QString::fromUtf8("Geändert"));
    } else {
      setCompany(working("vevo.sqlite"), QString::fromUtf8("Geändert"));
    }
    int reads = 0;
    testsupport::ConnectionWatch watch(
        [&](const QString& file) { reads += QFileInfo(file).fileName() == QLatin1String(c.store); }, {});
    dialogs.clear();
    alerts.clear();
    // "Schließen", then "Verwerfen" for the window; "OK" for the stores.
    dialogAnswers = {Platform::ActionButton, Platform::ActionButton};
    alertAnswers = {RKDesktopExtension::ResultOK};
    EXPECT_FALSE(lc->notAllowed2Quit());
    EXPECT_FALSE(Vazizodu::isFileOpen);
    ASSERT_FALSE(dialogs.empty());
    EXPECT_EQ(dialogs[0].title, QString("Lernsituation offen"));
    EXPECT_EQ(dialogs[0].alternate, QString("Sichern"));
    EXPECT_EQ(anyAlertContains(QString::fromUtf8("Lernsituation geändert")), !c.takenBack);
    EXPECT_EQ(reads, c.reads);
  }
}

// After "Speichern" and after "Speichern als" alike, the stores are as the
// archive holds them and that archive is the open one: no question and no
// "Sichern" until the next write, which asks again; the next "Speichern"
// writes that archive without asking whether it changed on disk.
TEST_F(LifecycleTest, ASaveSettlesTheStoresUntilTheNextWrite) {
  struct Way {
    const char* what;
    bool as;
  };
  for (const Way& w : {Way{"Speichern", false}, Way{"Speichern als", true}}) {
    SCOPED_TRACE(w.what);
    const QString opened = copyTemplate("A.lsi");
    const QString archive = w.as ? path("Neu.lsi") : opened;
    QFile::remove(path("Neu.lsi"));
    lc->OpenLearningSituation(FolderItem(opened));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    const QByteArray openedBefore = fileHash(opened);
    setCompany(working("vevo.sqlite"), "Erste Fassung");
    Vazizodu::isFileChanged = true;
    EXPECT_TRUE(lc->hasChanges());
    alerts.clear();
    messages.clear();
    if (w.as) saveAnswers = {archive};
    ASSERT_TRUE(w.as ? lc->SaveLearningSituationAs() : lc->SaveLearningSituation());
    if (w.as) {
      EXPECT_TRUE(messages.contains("Lernsituation erfolgreich gespeichert\n\n" + archive));
      EXPECT_EQ(main->windowTitle(), "Neu.lsi - " + Main::titleLine());
      EXPECT_EQ(fileHash(opened), openedBefore);
    } else {
      EXPECT_TRUE(anyAlertContains("Lernsituation gespeichert\n\nA.lsi"));
      EXPECT_EQ(main->windowTitle(), "A.lsi");
    }
    EXPECT_EQ(Vazizodu::fileOpen().nativePath(), archive);
    EXPECT_FALSE(lc->hasChanges());
    EXPECT_EQ(companyInArchive(archive), "Erste Fassung");
    dialogs.clear();
    dialogAnswers = {Platform::CancelButton};
    EXPECT_TRUE(lc->notAllowed2Quit());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].alternate, QString());

    ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE customers SET CompanyName1 = 'Zweite' WHERE _rowid = 1"));
    EXPECT_TRUE(lc->hasChanges());
    dialogs.clear();
    ASSERT_TRUE(lc->SaveLearningSituation());
    EXPECT_TRUE(dialogs.empty()) << dialogs[0].title.toStdString();
    EXPECT_EQ(companyInArchive(archive), "Zweite");
    EXPECT_FALSE(lc->hasChanges());

    ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE customers SET CompanyName1 = 'Dritte' WHERE _rowid = 1"));
    EXPECT_TRUE(lc->hasChanges());
    alerts.clear();
    alertAnswers = {RKDesktopExtension::ResultCancel};
    EXPECT_FALSE(lc->CloseLearningSituation());
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Warnung");
    alertAnswers = {RKDesktopExtension::ResultOK};
    EXPECT_TRUE(lc->CloseLearningSituation());
    EXPECT_EQ(companyInArchive(archive), "Zweite");
  }
}

TEST_F(LifecycleTest, WholesaleModeNeedsTheLoginAndARefusalClosesEverything) {
  loginResult = false;
  lc->OpenLearningSituation(FolderItem(wholesaleLsi()));
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_FALSE(PrefDoc::initialized());
  EXPECT_FALSE(QFileInfo::exists(QDir(workingDir()).filePath("vevo.sqlite")));
  EXPECT_EQ(main->windowTitle(), Main::titleLine());
  EXPECT_TRUE(main->staticTextName().isEmpty());

  // The title and the flags are set before the login is asked for.
  loginResult = true;
  QString titleAtLogin;
  bool openAtLogin = false;
  lc->setLogin([&] {
    ++logins;
    titleAtLogin = main->windowTitle();
    openAtLogin = Vazizodu::isFileOpen && !Vazizodu::isFileChanged &&
                  Vazizodu::fileOpen().nativePath() == wholesaleLsi();
    return loginResult;
  });
  lc->OpenLearningSituation(FolderItem(wholesaleLsi()));
  EXPECT_EQ(titleAtLogin, "Grosshandel.lsi - " + Main::titleLine());
  EXPECT_TRUE(openAtLogin);
  EXPECT_EQ(logins, 2);
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(main->windowTitle(), "Grosshandel.lsi - " + Main::titleLine());
  EXPECT_TRUE(lc->CloseLearningSituation());
}

// The login is asked with the normal cursor, at the opening and at the
// recovery's "Öffnen"; the wait cursor ends with the opening.
TEST_F(LifecycleTest, TheLoginMeetsTheNormalCursor) {
  const auto cursor = [] {
    const QCursor* c = QApplication::overrideCursor();
    return c ? QStringLiteral("override %1").arg(int(c->shape())) : QStringLiteral("normal");
  };
  QStringList atLogin;
  lc->setLogin([&] {
    atLogin << cursor();
    return true;
  });
  ASSERT_EQ(cursor(), "normal");
  lc->OpenLearningSituation(FolderItem(wholesaleLsi()));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(atLogin, QStringList{"normal"});
  EXPECT_EQ(cursor(), "normal");

  endUncleanly();
  dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
  lc->CrashedLearningSituation();
  ASSERT_TRUE(Vazizodu::isFileOpen);
  EXPECT_EQ(atLogin, (QStringList{"normal", "normal"}));
  EXPECT_EQ(cursor(), "normal");
  alertAnswers = {RKDesktopExtension::ResultOK};
  EXPECT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, RestoredLearningSituationIsSavedOnlyUnderANewName) {
  lc->OpenLearningSituation(FolderItem(copyTemplate("C.lsi")));
  // Simulate an unclean end: the stores go, the files stay.
  endUncleanly();
  ASSERT_GE(Lifecycle::workingFolderEntryCount(), 2);

  dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
  lc->CrashedLearningSituation();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, "Lernsituation vorhanden");
  EXPECT_EQ(dialogs[0].action, QString::fromUtf8("Öffnen"));
  EXPECT_EQ(dialogs[0].alternate, QString::fromUtf8("Löschen"));
  EXPECT_TRUE(dialogs[0].cancel.isEmpty());
  EXPECT_TRUE(Vazizodu::isFileOpen);
  EXPECT_TRUE(Datenbank::initialised());
  EXPECT_EQ(main->staticTextName(), "FreiRaum Sport & Freizeit GmbH");
  EXPECT_TRUE(main->showLogo());

  EXPECT_FALSE(lc->SaveLearningSituation());
  EXPECT_TRUE(anyMessageContains("wiederhergestellte Lernsituation"));
  saveAnswers.push_back(path("Gerettet.lsi"));
  EXPECT_TRUE(lc->SaveLearningSituationAs());
  EXPECT_TRUE(QFileInfo::exists(path("Gerettet.lsi")));
  EXPECT_TRUE(lc->SaveLearningSituation());
  EXPECT_TRUE(lc->CloseLearningSituation());
}

// The item rows of a draft that a crash left in the stores are gone after
// the recovery's "Öffnen"; every other row stays, one of the noteID -1 (no
// draft's key) too.
TEST_F(LifecycleTest, TheRecoveryOpensWithoutTheRowsOfADraftACrashLeft) {
  lc->OpenLearningSituation(FolderItem(copyTemplate("D.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const auto items = [] {
    const auto rows = Datenbank::db()->SelectSQL(
        "SELECT count(*) || '/' || ifnull(sum(noteID < -1), 0) || '/' || ifnull(sum(noteID = -1), 0) "
        "FROM noteitems");
    return rows && rows->RowCount() == 1 ? rows->Value(0, 0).toString() : QString("<keine Antwort>");
  };
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("INSERT INTO noteitems (NoteID, Position) VALUES (-1, 1)"));
  const QString before = items();
  ASSERT_TRUE(before.endsWith("/0/1")) << before.toStdString();
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("INSERT INTO noteitems (NoteID, Position) VALUES (-3, 1)"));
  ASSERT_NE(items(), before);
  // The unclean end: the stores go, the files stay.
  endUncleanly();

  dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
  lc->CrashedLearningSituation();
  ASSERT_TRUE(Vazizodu::isFileOpen);
  ASSERT_TRUE(Datenbank::initialised());
  EXPECT_EQ(items(), before);
  alertAnswers.push_back(RKDesktopExtension::ResultOK);
  EXPECT_TRUE(lc->CloseLearningSituation());
}

// A recovered learning situation holds the only copy of what was done since
// its last save: it counts as changed. "Schließen" asks before it deletes
// the files ("Abbrechen" keeps them, "OK" deletes them), and the close box
// offers "Sichern", which saves under a name chosen in the file dialog (a
// cancelled dialog keeps the learning situation open); saved, the learning
// situation ends as a closing ends it, and the program may end.
TEST_F(LifecycleTest, ARecoveredLearningSituationAsksBeforeItsFilesAreDeleted) {
  const QString marker = QString::fromUtf8("Nach dem Absturz Ş王");
  lc->OpenLearningSituation(FolderItem(copyTemplate("R.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const QStringList files = QDir(workingDir()).entryList(QDir::Files);
  // An unclean end after the learner's work: the stores go, the files stay.
  const auto endUnclean = [&] {
    endUncleanly();
  };
  endUnclean();
  setCompany(working("vevo.sqlite"), marker);
  const auto recover = [&] {
    dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
    lc->CrashedLearningSituation();
    ASSERT_TRUE(Vazizodu::isFileOpen);
  };
  recover();
  const auto kept = [&] {
    EXPECT_TRUE(Vazizodu::isFileOpen);
    EXPECT_EQ(QDir(workingDir()).entryList(QDir::Files), files);
    EXPECT_EQ(companyIn(working("vevo.sqlite")), marker);
  };

  alerts.clear();
  alertAnswers.push_back(RKDesktopExtension::ResultCancel);
  EXPECT_FALSE(lc->CloseLearningSituation());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, "Warnung");
  EXPECT_TRUE(alerts[0].text.startsWith(QString::fromUtf8("Lernsituation geändert\n\n")));
  kept();

  // The close box: "Schließen" asks the same, "Sichern" opens the file dialog.
  dialogs.clear();
  dialogAnswers.push_back(Platform::ActionButton);
  alertAnswers.push_back(RKDesktopExtension::ResultCancel);
  EXPECT_TRUE(lc->notAllowed2Quit());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].alternate, "Sichern");
  kept();
  dialogAnswers.push_back(Platform::AlternateButton);
  EXPECT_TRUE(lc->notAllowed2Quit());  // the file dialog cancelled
  EXPECT_EQ(saveDefaults.size(), 1);
  EXPECT_FALSE(anyMessageContains("wiederhergestellte Lernsituation")) << messages.join('|').toStdString();
  kept();
  saveAnswers.push_back(path("Gerettet.lsi"));
  dialogAnswers.push_back(Platform::AlternateButton);
  EXPECT_FALSE(lc->notAllowed2Quit());  // saved: the program may end
  EXPECT_EQ(companyInArchive(path("Gerettet.lsi")), marker);
  // The saved work is in the archive: the recovered files go with the
  // stores, and the next start asks nothing.
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);

  // Recovered once more, "Schließen" and "OK" delete.
  lc->OpenLearningSituation(FolderItem(path("Gerettet.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  endUnclean();
  recover();
  alerts.clear();
  alertAnswers.push_back(RKDesktopExtension::ResultOK);
  EXPECT_TRUE(lc->CloseLearningSituation());
  EXPECT_EQ(alerts.size(), 1u);
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_EQ(Lifecycle::workingFolderEntryCount(), 0);
  EXPECT_EQ(companyInArchive(path("Gerettet.lsi")), marker);
}

// A working folder that lacks one of its databases is not opened by the
// recovery: the stores would be taken from the templates without a word.
TEST_F(LifecycleTest, RecoveryRefusesAWorkingFolderWithoutItsDatabases) {
  for (const char* missing : {"vevo.sqlite", "prefs.sqlite"}) {
    SCOPED_TRACE(missing);
    lc->OpenLearningSituation(FolderItem(copyTemplate(QString::fromUtf8("Ş王 %1.lsi").arg(missing))));
    endUncleanly();
    ASSERT_TRUE(QFile::remove(QDir(workingDir()).filePath(QString::fromLatin1(missing))));
    const QStringList before = QDir(workingDir()).entryList(QDir::Files | QDir::Hidden);
    dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
    lc->CrashedLearningSituation();
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_FALSE(Datenbank::initialised());
    EXPECT_FALSE(PrefDoc::initialized());
    EXPECT_TRUE(
        anyMessageContains(QStringLiteral("Ihr fehlt die Datenbank ") + QString::fromLatin1(missing)));
    EXPECT_EQ(QDir(workingDir()).entryList(QDir::Files | QDir::Hidden), before);
    LearningSituation::DeleteManifestFiles(FolderItem(QDir(workingDir()).filePath("manifest.txt")));
  }
}

// A manifest's line that names a file no entry of the archive brought (one
// in a subfolder, one at the top) deletes nothing: "Schließen" and the
// recovery's "Löschen" delete what the opening unpacked, and the learner's
// files of those names, put there while it was open, stay byte for byte.
TEST_F(LifecycleTest, AFileAManifestMerelyNamesIsNeverDeleted) {
  QList<QPair<QString, QByteArray>> entries = archiveEntries(templateLsi());
  bool named = false;
  for (auto& e : entries)
    if (e.first == QLatin1String("manifest.txt")) {
      e.second += "\nNotizen/a.txt\nAufgabe.pdf\n";
      named = true;
    }
  ASSERT_TRUE(named);
  const QString archive = path(QString::fromUtf8("Benannt \u015E\u738B.lsi"));
  PKZip::ZipWriter w;
  for (const auto& e : entries) w.AppendEntry(e.first, e.second, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
  w.Commit(FolderItem(archive), true);
  const QByteArray own("eigene Datei des Lernenden");
  const struct {
    const char* what;
    QStringList files;  // the learner's, put into the working folder
    std::function<void()> end;
  } cases[] = {
      {"Schlie\u00DFen",
       {"Notizen/a.txt", "Notizen/b.txt", "Aufgabe.pdf"},
       [this] { EXPECT_TRUE(lc->CloseLearningSituation()); }},
      {"L\u00F6schen after a crash",
       {"Aufgabe.pdf"},
       [this] {
         endUncleanly();
         ASSERT_GT(Lifecycle::workingFolderEntryCount(), 0);
         dialogAnswers.push_back(Platform::AlternateButton);  // "Löschen"
         lc->CrashedLearningSituation();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    lc->OpenLearningSituation(FolderItem(archive));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    QMap<QString, QByteArray> learners;
    for (const QString& f : c.files) {
      ASSERT_TRUE(QDir().mkpath(QFileInfo(working(f)).path()));
      ASSERT_TRUE(testsupport::writeFile(working(f), own + f.toUtf8()));
      learners[f] = own + f.toUtf8();
      if (f.contains('/')) learners[f.section('/', 0, 0)] = "<Ordner>";
    }
    messages.clear();
    c.end();
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_EQ(testsupport::folderTree(workingDir()), learners);
    EXPECT_FALSE(anyMessageContains("Dateifehler")) << messages.join('|').toStdString();
    QDir(workingDir()).removeRecursively();
  }
}

// "Speichern" onto a file that another program window wrote since this one
// opened it asks first: "Abbrechen" keeps that file byte for byte,
// "Unter anderem Namen speichern" saves beside it, "Ersetzen" replaces it.
// A file unchanged since the last save is replaced without a question.
TEST_F(LifecycleTest, SavingOverAFileChangedOnDiskAsksFirst) {
  const struct {
    int answer;
    bool result;
    bool replaced;
    bool savedBeside;
  } cases[] = {
      {Platform::CancelButton, false, false, false},
      {Platform::AlternateButton, true, false, true},
      {Platform::ActionButton, true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    const QString lsi = copyTemplate(QString::fromUtf8("Gemeinsam Ş王.lsi"));
    QFile::remove(path("Beiseite.lsi"));
    lc->OpenLearningSituation(FolderItem(lsi));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    // The other window's save: a new file renamed over this one.
    const QByteArray theirs = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    saveElsewhere(lsi, theirs);
    Vazizodu::isFileChanged = true;
    dialogs.clear();
    dialogAnswers.push_back(c.answer);
    saveAnswers.push_back(path("Beiseite.lsi"));
    EXPECT_EQ(lc->SaveLearningSituation(), c.result);
    ASSERT_GE(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QString::fromUtf8("Lernsituation geändert"));
    EXPECT_EQ(dialogs[0].action, "Ersetzen");
    EXPECT_EQ(dialogs[0].alternate, "Unter anderem Namen speichern");
    EXPECT_EQ(dialogs[0].cancel, "Abbrechen");
    QFile now(lsi);
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll() != theirs, c.replaced);
    EXPECT_EQ(QFileInfo::exists(path("Beiseite.lsi")), c.savedBeside);
    EXPECT_EQ(Vazizodu::isFileChanged, !c.result);
    saveAnswers.clear();
    if (c.result) {
      // Saved here last: the next save asks nothing.
      dialogs.clear();
      EXPECT_TRUE(lc->SaveLearningSituation());
      EXPECT_TRUE(dialogs.empty());
    }
    Vazizodu::isFileChanged = false;
    ASSERT_TRUE(lc->CloseLearningSituation());
  }
}

// A learning situation opened through a symbolic link: "Speichern" writes
// the file the link names, beside it, and the link stays (also a chain of
// relative links); the question about another window's save looks at that
// file. "Speichern als" onto a link writes the file it names, also one not
// there yet. A link into the program's resources is never written through.
TEST_F(LifecycleTest, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
  ASSERT_TRUE(QDir().mkpath(path("real")));
  const QString real = copyTemplate("real/Real.lsi");
  ASSERT_EQ(::symlink("Real.lsi", QFile::encodeName(path("real/Mitte.lsi")).constData()), 0);
  ASSERT_EQ(::symlink("real/Mitte.lsi", QFile::encodeName(path("Link.lsi")).constData()), 0);
  lc->OpenLearningSituation(FolderItem(path("Link.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const qint64 before = inodeOf(real);

  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE products SET name1 = 'Durch den Link' WHERE _rowid = 1"));
  Vazizodu::isFileChanged = true;
  alerts.clear();
  EXPECT_TRUE(lc->SaveLearningSituation());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].text, "Lernsituation gespeichert\n\nLink.lsi");
  EXPECT_EQ(linkText(path("Link.lsi")), "real/Mitte.lsi");
  EXPECT_EQ(linkText(path("real/Mitte.lsi")), "Real.lsi");
  EXPECT_NE(inodeOf(real), before);
  EXPECT_TRUE(entryOf(real, "vevo.sqlite").contains("Durch den Link"));
  EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden | QDir::System),
            (QStringList{"Mitte.lsi", "Real.lsi"}));

  // Another window saves the file the link names: the next save asks.
  saveElsewhere(real, QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
  Vazizodu::isFileChanged = true;
  dialogs.clear();
  dialogAnswers.push_back(Platform::ActionButton);  // "Ersetzen"
  EXPECT_TRUE(lc->SaveLearningSituation());
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, QString::fromUtf8("Lernsituation geändert"));
  EXPECT_EQ(linkText(path("Link.lsi")), "real/Mitte.lsi");
  EXPECT_TRUE(entryOf(real, "vevo.sqlite").contains("Durch den Link"));

  // "Speichern als" onto a link whose file is not there yet.
  ASSERT_EQ(::symlink("real/Zweit.lsi", QFile::encodeName(path("Zweit.lsi")).constData()), 0);
  saveAnswers.push_back(path("Zweit.lsi"));
  EXPECT_TRUE(lc->SaveLearningSituationAs());
  EXPECT_EQ(linkText(path("Zweit.lsi")), "real/Zweit.lsi");
  EXPECT_TRUE(entryOf(path("real/Zweit.lsi"), "vevo.sqlite").contains("Durch den Link"));
  Vazizodu::isFileChanged = false;
  ASSERT_TRUE(lc->CloseLearningSituation());

  // A link to the template in the program's resources: "Speichern" asks
  // for a name (cancelled here), the template stays as it is.
  const QByteArray templateBefore = fileHash(templateLsi());
  ASSERT_EQ(::symlink(QFile::encodeName(templateLsi()).constData(),
                      QFile::encodeName(path("Vorlage.lsi")).constData()),
            0);
  lc->OpenLearningSituation(FolderItem(path("Vorlage.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  Vazizodu::isFileChanged = true;
  saveDefaults.clear();
  EXPECT_FALSE(lc->SaveLearningSituation());
  EXPECT_EQ(saveDefaults, QStringList{"Vorlage.lsi"});
  EXPECT_EQ(fileHash(templateLsi()), templateBefore);
  EXPECT_EQ(linkText(path("Vorlage.lsi")), templateLsi());
  Vazizodu::isFileChanged = false;
  ASSERT_TRUE(lc->CloseLearningSituation());
}

// Another program's save of the same file under way (its temporary file
// beside the archive, locked): "Speichern" says so as a refusal before the
// write, without an error number, writes nothing and
// keeps the work as changed; once that save has ended, it saves.
TEST_F(LifecycleTest, ASaveOfTheSameFileUnderWayIsToldAndTheWorkStays) {
  const QString archive = copyTemplate("P.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const QByteArray before = fileHash(archive);
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE products SET name1 = 'Meine Arbeit' WHERE _rowid = 1"));
  Vazizodu::isFileChanged = true;
  {
    testsupport::HeldCommit other(archive);
    ASSERT_TRUE(other.held()) << other.error().toStdString();
    EXPECT_FALSE(lc->SaveLearningSituation());
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(
        alerts.back().text,
        QString::fromUtf8("Fehler beim Speichern des Archivs\n\nEine andere Sicherung dieser Datei "
                          "läuft gerade: ") +
            archive +
            QString::fromUtf8("\nBitte speichern Sie erneut, wenn sie beendet ist.\nDie bisherige Datei "
                              "P.lsi ist unverändert."));
    EXPECT_EQ(fileHash(archive), before);
    EXPECT_TRUE(Vazizodu::isFileChanged);
    EXPECT_TRUE(Datenbank::initialised());
    other.release(true);
  }
  dialogs.clear();
  EXPECT_TRUE(lc->SaveLearningSituation());
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(entryOf(archive, "vevo.sqlite").contains("Meine Arbeit"));
  EXPECT_EQ(QDir(root.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
  ASSERT_TRUE(lc->CloseLearningSituation());
}

// Another window's save that ends after this "Speichern" looked at the
// file but before it writes: the file is not replaced, the refusal says
// why (without an error number, and without calling the file that the
// other window replaced unchanged), and the next "Speichern" asks.
TEST_F(LifecycleTest, AFileSavedByAnotherWindowJustBeforeTheSaveWritesIsNotReplaced) {
  const QString archive = copyTemplate("Q.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  Vazizodu::isFileChanged = true;
  const QByteArray theirs = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
  bool savedElsewhere = false;
  // The packing begins (its first log line) after the question's look at
  // the file: the other window's save lands there.
  VexaSystem::setLogSink([&](const QString& t) {
    log << t;
    if (!savedElsewhere && t.startsWith("CopyManifestFiles2Archive")) {
      savedElsewhere = true;
      saveElsewhere(archive, theirs);
    }
  });
  EXPECT_FALSE(lc->SaveLearningSituation());
  VexaSystem::setLogSink([this](const QString& t) { log << t; });
  ASSERT_TRUE(savedElsewhere);
  EXPECT_TRUE(dialogs.empty());
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(alerts.back().text,
            QString::fromUtf8(
                "Fehler beim Speichern des Archivs\n\nDie Datei Q.lsi wurde eben geändert, vielleicht "
                "von einem anderen Programmfenster. Speichern Sie erneut, um zu entscheiden, ob Sie "
                "sie ersetzen."));
  QFile now(archive);
  ASSERT_TRUE(now.open(QIODevice::ReadOnly));
  EXPECT_EQ(now.readAll(), theirs);
  EXPECT_TRUE(Vazizodu::isFileChanged);
  EXPECT_EQ(QDir(root.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());

  EXPECT_FALSE(lc->SaveLearningSituation());  // "Abbrechen"
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].title, QString::fromUtf8("Lernsituation geändert"));
  Vazizodu::isFileChanged = false;
  ASSERT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, RecoveryWithDeleteRemovesTheListedFiles) {
  lc->OpenLearningSituation(FolderItem(copyTemplate("D.lsi")));
  endUncleanly();
  QFile extra(QDir(workingDir()).filePath("fremd.txt"));
  ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
  extra.close();
  dialogAnswers.push_back(Platform::AlternateButton);
  lc->CrashedLearningSituation();
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_FALSE(QFileInfo::exists(QDir(workingDir()).filePath("vevo.sqlite")));
  EXPECT_FALSE(QFileInfo::exists(QDir(workingDir()).filePath("manifest.txt")));
  EXPECT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath("fremd.txt")));
}

TEST_F(LifecycleTest, FailedSaveLeavesTheOldArchiveByteIdentical) {
  const QString archive = copyTemplate("E.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const QByteArray before = fileHash(archive);
  // A listed file beyond what a ZIP entry can hold (sparse, so cheap).
  QFile big(QDir(workingDir()).filePath("gross.bin"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(qint64(4294967296LL) + 10));
  big.close();
  QFile manifest(QDir(workingDir()).filePath("manifest.txt"));
  ASSERT_TRUE(manifest.open(QIODevice::Append));
  manifest.write("gross.bin\n");
  manifest.close();
  Vazizodu::isFileChanged = true;

  EXPECT_FALSE(lc->SaveLearningSituation());
  EXPECT_EQ(fileHash(archive), before);
  EXPECT_TRUE(Vazizodu::isFileChanged);
  EXPECT_TRUE(anyAlertContains("-206"));
  EXPECT_TRUE(anyAlertContains(QString::fromUtf8("ist unverändert")));
  // Told once, by the save's own failure.
  EXPECT_EQ(alerts.size(), 1u);
  EXPECT_EQ(messages, QStringList());
  // The stores are open again after the failure.
  EXPECT_TRUE(Datenbank::initialised());
  EXPECT_TRUE(PrefDoc::initialized());
  QFile::remove(big.fileName());
  Vazizodu::isFileChanged = false;
  EXPECT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, SavingIntoTheTemplateFolderAsksFirst) {
  const FolderItem templates = Vazizodu::TemplateDirectory();
  ASSERT_FALSE(templates.isNull());
  const QString inTemplates = QDir(templates.nativePath()).filePath("basis.lsi");
  ASSERT_TRUE(QFileInfo::exists(inTemplates));
  lc->OpenLearningSituation(FolderItem(inTemplates));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const QByteArray before = fileHash(inTemplates);
  alertAnswers.push_back(RKDesktopExtension::ResultCancel);
  EXPECT_FALSE(lc->SaveLearningSituation());
  EXPECT_EQ(
      alerts.back().text,
      QString::fromUtf8(
          "Lernsituation überschreiben?\n\nWollen Sie die Muster-Lernsituation wirklich überschreiben?"));
  EXPECT_EQ(fileHash(inTemplates), before);
  alertAnswers.push_back(RKDesktopExtension::ResultNo);
  saveAnswers.push_back(path("Kopie.lsi"));
  EXPECT_TRUE(lc->SaveLearningSituation());
  EXPECT_TRUE(QFileInfo::exists(path("Kopie.lsi")));
  EXPECT_TRUE(lc->CloseLearningSituation());
}

// The template folder is the folder as the file system sees it: reached
// through a link or "..", "Speichern" asks (a "Abbrechen" leaves the file
// as it was); a folder whose name differs only in its letter case is
// another folder where the file system tells them apart, and its archive
// is saved without the question.
TEST_F(LifecycleTest, TheTemplateFolderIsAskedAboutAsTheFileSystemSeesIt) {
  const FolderItem templates = Vazizodu::TemplateDirectory();
  ASSERT_FALSE(templates.isNull());
  const QString folder = templates.nativePath();
  const QString name = QString::fromUtf8("Eigenes Muster ✓.lsi");
  const QString otherCase = QFileInfo(folder).absolutePath() + QLatin1Char('/') +
                            QFileInfo(folder).fileName().toLower();
  ASSERT_NE(otherCase, folder);
  const QString link = path("Zu den Mustern");
  ASSERT_TRUE(QFile::link(folder, link));
  ASSERT_TRUE(QDir().mkpath(otherCase));
  const bool casesApart = !QFileInfo::exists(otherCase + QStringLiteral("/basis.lsi"));
  const struct {
    const char* what;
    QString folder;  // where the archive lies
    QString opened;  // the folder it is opened through
    bool asks;
  } cases[] = {
      {"the template folder", folder, folder, true},
      {"a link to it", folder, link, true},
      {"a path through \"..\"", folder, folder + QStringLiteral("/../") + QFileInfo(folder).fileName(), true},
      {"a folder of the name in other letters", otherCase, otherCase, false},
  };
  for (const auto& c : cases) {
    if (!c.asks && !casesApart) continue;  // one folder on this file system
    SCOPED_TRACE(c.what);
    const QString file = c.folder + QLatin1Char('/') + name;
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(templateLsi(), file));
    QFile(file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    lc->OpenLearningSituation(FolderItem(c.opened + QLatin1Char('/') + name));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    Vazizodu::isFileChanged = true;
    const QByteArray before = fileHash(file);
    alerts.clear();
    alertAnswers.push_back(RKDesktopExtension::ResultCancel);
    EXPECT_EQ(lc->SaveLearningSituation(), !c.asks);
    EXPECT_EQ(anyAlertContains(QString::fromUtf8("Lernsituation überschreiben?")), c.asks);
    EXPECT_EQ(fileHash(file) == before, c.asks);
    alertAnswers.clear();
    Vazizodu::isFileChanged = false;
    EXPECT_TRUE(lc->CloseLearningSituation());
    QFile::remove(file);
  }
  QDir(otherCase).removeRecursively();
}

TEST_F(LifecycleTest, SaveAsWithoutTheSuffixAsksBeforeReplacingAFile) {
  lc->OpenLearningSituation(FolderItem(copyTemplate("S.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  Vazizodu::isFileChanged = true;
  const QString existing = path("Vorhanden.lsi");
  QFile old(existing);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("alte Lernsituation");
  old.close();

  // Typed without ".lsi": the name with the suffix exists, so we ask. No keeps it.
  saveAnswers.push_back(path("Vorhanden"));
  alertAnswers.push_back(RKDesktopExtension::ResultNo);
  EXPECT_FALSE(lc->SaveLearningSituationAs());
  ASSERT_FALSE(alerts.empty());
  EXPECT_EQ(
      alerts.back().text,
      QString::fromUtf8("\u201EVorhanden.lsi\u201C existiert bereits.\n\nMöchten Sie die Datei ersetzen?"));
  EXPECT_EQ(alerts.back().buttons, RKDesktopExtension::Yes | RKDesktopExtension::No);
  EXPECT_EQ(fileHash(existing), QCryptographicHash::hash("alte Lernsituation", QCryptographicHash::Sha256));
  EXPECT_TRUE(Vazizodu::isFileChanged);

  // Yes replaces it.
  saveAnswers.push_back(path("Vorhanden"));
  alertAnswers.push_back(RKDesktopExtension::ResultYes);
  EXPECT_TRUE(lc->SaveLearningSituationAs());
  EXPECT_EQ(unzipTest(existing), 0);
  EXPECT_EQ(Vazizodu::fileOpen().nativePath(), existing);

  // A new name without the suffix asks nothing.
  const size_t asked = alerts.size();
  saveAnswers.push_back(path("Neu"));
  EXPECT_TRUE(lc->SaveLearningSituationAs());
  EXPECT_EQ(alerts.size(), asked);
  EXPECT_TRUE(QFileInfo::exists(path("Neu.lsi")));
  EXPECT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, SavingOntoAFolderFailsAndKeepsTheChangedFlag) {
  const QString archive = copyTemplate("F.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  Vazizodu::isFileChanged = true;
  const QString folder = path("Ordner.lsi");
  QDir().mkpath(folder);
  saveAnswers.push_back(folder);
  EXPECT_FALSE(lc->SaveLearningSituationAs());
  EXPECT_TRUE(Vazizodu::isFileChanged);
  EXPECT_EQ(Vazizodu::fileOpen().nativePath(), archive);
  EXPECT_TRUE(anyAlertContains(QStringLiteral("Das Ziel ist ein Ordner: ") + folder));
  // No file stood there to stay unchanged.
  EXPECT_FALSE(anyAlertContains(QStringLiteral("Die bisherige Datei")));
  EXPECT_FALSE(anyAlertContains(QStringLiteral("Fehler 0")));
  EXPECT_EQ(messages, QStringList());
  EXPECT_TRUE(QDir(folder).isEmpty());
  Vazizodu::isFileChanged = false;
  EXPECT_TRUE(lc->CloseLearningSituation());
}

// The file's mode decides, not what the system lets this user do: also
// root gets the refusal. It comes before anything is written and is told
// as the save's other refusals are, without an error number (no call of
// the system failed); the protected file keeps bytes and mode, whether
// "Speichern als" names it, "Speichern" writes the open archive, or the
// archive was opened through a link.
// A file of the working folder dated before 1980 (a machine whose clock
// stands at 1970) cannot go into the archive: the save names the file and
// its date, no error number, and the old archive stays as it was.
TEST_F(LifecycleTest, AFileDatedBeforeTheArchivesRangeIsNamedAndTheArchiveStays) {
  const QString archive = copyTemplate("Alt.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const QByteArray before = fileHash(archive);
  const QString logo = Vazizodu::WorkingDirectory().child(QStringLiteral("Logo.png")).nativePath();
  ASSERT_TRUE(QFileInfo::exists(logo));
  // Noon of 2 January 1970 in UTC: that day in every time zone.
  const struct timeval times[2] = {{86400 + 43200, 0}, {86400 + 43200, 0}};
  ASSERT_EQ(::utimes(QFile::encodeName(logo).constData(), times), 0);
  Vazizodu::isFileChanged = true;
  alerts.clear();

  EXPECT_FALSE(lc->SaveLearningSituation());

  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].text, QString::fromUtf8("Fehler beim Speichern der Lernsituation\n\nDas Änderungsdatum "
                                              "von „Logo.png“ (02.01.1970) liegt außerhalb des Bereichs 1980 "
                                              "bis 2107.\nDie bisherige Datei Alt.lsi ist unverändert."));
  EXPECT_EQ(fileHash(archive), before);
  EXPECT_TRUE(Vazizodu::isFileChanged);
  EXPECT_TRUE(
      QDir(path(QString())).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
  Vazizodu::isFileChanged = false;
  EXPECT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, SavingOntoAWriteProtectedArchiveIsRefusedAndKeepsItsMode) {
  const struct {
    const char* what;
    bool saveAs;
    bool throughLink;
  } cases[] = {
      {"Speichern als", true, false},
      {"Speichern", false, false},
      {"Speichern through a link", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString protectedFile = path(QString::fromUtf8("Geschützt Łódź.lsi"));
    const QString link = path("Verweis.lsi");
    QFile::remove(link);
    QString opened = copyTemplate("W.lsi");
    if (!c.saveAs) {
      ::chmod(QFile::encodeName(protectedFile).constData(), 0644);
      QFile::remove(protectedFile);
      ASSERT_TRUE(QFile::rename(opened, protectedFile));
      opened = protectedFile;
      if (c.throughLink) {
        ASSERT_TRUE(QFile::link(protectedFile, link));
        opened = link;
      }
    }
    lc->OpenLearningSituation(FolderItem(opened));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE products SET name1 = 'Meine Arbeit' WHERE _rowid = 1"));
    Vazizodu::isFileChanged = true;
    if (c.saveAs) {
      QFile old(protectedFile);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("alte Lernsituation");
      old.close();
    }
    ASSERT_EQ(::chmod(QFile::encodeName(protectedFile).constData(), 0444), 0);
    const QByteArray before = fileHash(protectedFile);
    alerts.clear();
    if (c.saveAs) {
      saveAnswers.push_back(protectedFile);
      EXPECT_FALSE(lc->SaveLearningSituationAs());
    } else {
      EXPECT_FALSE(lc->SaveLearningSituation());
    }
    EXPECT_FALSE(anyMessageContains("erfolgreich gespeichert"));
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.front().text,
              QString::fromUtf8("Fehler beim Speichern des Archivs\n\nDie Datei ist schreibgeschützt: ") +
                  protectedFile + QStringLiteral("\nDie bisherige Datei ") +
                  QFileInfo(c.saveAs ? protectedFile : opened).fileName() +
                  QString::fromUtf8(" ist unverändert."));
    EXPECT_FALSE(anyAlertContains("Fehler 0"));
    EXPECT_EQ(fileHash(protectedFile), before);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(protectedFile).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    if (c.throughLink) {
      EXPECT_EQ(linkText(link), protectedFile);
    }
    EXPECT_EQ(QDir(root.path()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
    // The work stays, changed, in the stores, which are open again.
    EXPECT_TRUE(Vazizodu::isFileChanged);
    EXPECT_EQ(Vazizodu::fileOpen().nativePath(), opened);
    ASSERT_TRUE(Datenbank::initialised());
    const auto rows = Datenbank::db()->SelectSQL("SELECT name1 FROM products WHERE _rowid = 1");
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    EXPECT_EQ(rows->Value(0, 0).toString(), QStringLiteral("Meine Arbeit"));
    ::chmod(QFile::encodeName(protectedFile).constData(), 0644);
    Vazizodu::isFileChanged = false;
    EXPECT_TRUE(lc->CloseLearningSituation());
  }
}

TEST_F(LifecycleTest, TheWorkingFolderIsNeitherSavedIntoNorOpenedFrom) {
  lc->OpenLearningSituation(FolderItem(copyTemplate("W.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  Vazizodu::isFileChanged = true;
  QDir().mkpath(QDir(workingDir()).filePath("unter"));
  for (const QString& place :
       {QDir(workingDir()).filePath("Kopie.lsi"), QDir(workingDir()).filePath("unter/Kopie.lsi")}) {
    messages.clear();
    saveAnswers.push_back(place);
    EXPECT_FALSE(lc->SaveLearningSituationAs()) << place.toStdString();
    EXPECT_TRUE(anyMessageContains(QString::fromUtf8("\u201EArbeitsdateien\u201C"))) << place.toStdString();
    EXPECT_FALSE(QFileInfo::exists(place));
    EXPECT_TRUE(Vazizodu::isFileChanged);
  }
  Vazizodu::isFileChanged = false;
  ASSERT_TRUE(lc->CloseLearningSituation());

  // An archive inside the working folder would be deleted by the opening.
  const QString inside = QDir(workingDir()).filePath("drin.lsi");
  ASSERT_TRUE(QFile::copy(templateLsi(), inside));
  messages.clear();
  openAnswers.push_back(inside);
  lc->SelectLearningSituation();
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_TRUE(anyMessageContains(QString::fromUtf8("\u201EArbeitsdateien\u201C")));
  EXPECT_TRUE(QFileInfo::exists(inside));
}

// Whether a place lies in the working folder is the file system's answer:
// the working folder under another name (a link to it, to a folder in it or
// to the folder that holds it, "..", its name in other letters where the
// file system does not tell the case apart) is refused for "Öffnen" and for
// "Speichern als"; the folder beside it and one of the same name elsewhere
// are ordinary places.
TEST_F(LifecycleTest, ThePlaceOfAnArchiveLiesInTheWorkingFolderAsTheFileSystemSeesIt) {
  const QString holder = QFileInfo(Vazizodu::WorkingDirectory().nativePath()).path();
  ASSERT_EQ(holder + "/Arbeitsdateien", workingDir());
  const QString sibling = workingDir() + "2";
  const QString small = holder + "/arbeitsdateien";
  ASSERT_TRUE(QDir().mkpath(small));
  // On this file system: is the name in small letters the working folder?
  const bool caseBlind = inodeOf(small) == inodeOf(workingDir());
  ASSERT_TRUE(QFile::link(workingDir(), path("zumArbeiten")));
  ASSERT_TRUE(QFile::link(holder, path("zumTraeger")));
  ASSERT_TRUE(QFile::link(workingDir() + "/unter", path("zuUnter")));
  ASSERT_TRUE(QFile::link(path("zuUnter"), path("zuZuUnter")));
  const struct {
    const char* what;
    QString folder;  // as named
    QString real;    // the folder it is
    bool refused;
  } rows[] = {
      {"the working folder", workingDir(), workingDir(), true},
      {"a folder in it", workingDir() + "/unter", workingDir() + "/unter", true},
      {"a link to it", path("zumArbeiten"), workingDir(), true},
      {"a link to the folder that holds it", path("zumTraeger/Arbeitsdateien"), workingDir(), true},
      {"a link to a link to a folder in it", path("zuZuUnter"), workingDir() + "/unter", true},
      {"\"..\" from the folder beside it", sibling + "/../Arbeitsdateien", workingDir(), true},
      {"its name in small letters", small, small, caseBlind},
      {"the folder beside it", sibling, sibling, false},
      {"a folder of the same name elsewhere", path("anderswo/Arbeitsdateien"),
       path("anderswo/Arbeitsdateien"), false},
  };
  const QString start = copyTemplate("Ausgang.lsi");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // "Speichern als" into the place.
    lc->OpenLearningSituation(FolderItem(start));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    ASSERT_TRUE(QDir().mkpath(row.real));
    const QString saved = row.folder + "/Neu.lsi";
    messages.clear();
    saveAnswers.push_back(saved);
    EXPECT_EQ(lc->SaveLearningSituationAs(), !row.refused);
    EXPECT_EQ(anyMessageContains(QString::fromUtf8("\u201EArbeitsdateien\u201C")), row.refused);
    EXPECT_EQ(QFileInfo::exists(row.real + "/Neu.lsi"), !row.refused);
    Vazizodu::isFileChanged = false;
    ASSERT_TRUE(lc->CloseLearningSituation());
    QFile::remove(row.real + "/Neu.lsi");

    // "Öffnen" from the place.
    ASSERT_TRUE(QDir().mkpath(row.real));
    const QString archive = row.real + "/Lage.lsi";
    ASSERT_TRUE(QFile::copy(templateLsi(), archive));
    messages.clear();
    openAnswers.push_back(row.folder + "/Lage.lsi");
    lc->SelectLearningSituation();
    EXPECT_EQ(Vazizodu::isFileOpen, !row.refused);
    EXPECT_EQ(anyMessageContains(QString::fromUtf8("\u201EArbeitsdateien\u201C")), row.refused);
    EXPECT_EQ(fileHash(archive), fileHash(templateLsi()));
    if (Vazizodu::isFileOpen) {
      ASSERT_TRUE(lc->CloseLearningSituation());
    }
    QFile::remove(archive);
  }
}

TEST_F(LifecycleTest, SaveWithoutADatabaseFailsAndKeepsTheOldArchive) {
  const QString archive = copyTemplate("M.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const QByteArray before = fileHash(archive);
  for (const QString& db : {QStringLiteral("vevo.sqlite"), QStringLiteral("prefs.sqlite")}) {
    SCOPED_TRACE(db.toStdString());
    Vazizodu::isFileChanged = true;
    const QString file = QDir(workingDir()).filePath(db);
    ASSERT_TRUE(QFile::rename(file, file + ".weg"));
    alerts.clear();
    EXPECT_FALSE(lc->SaveLearningSituation());
    EXPECT_EQ(fileHash(archive), before);
    EXPECT_TRUE(Vazizodu::isFileChanged);
    EXPECT_TRUE(anyAlertContains(QStringLiteral("Die Datenbank ") + db +
                                 QStringLiteral(" der Lernsituation fehlt.")));
    EXPECT_TRUE(anyAlertContains(QString::fromUtf8("Die bisherige Datei M.lsi ist unverändert.")));
    ASSERT_TRUE(QFile::rename(file + ".weg", file));
  }
  Vazizodu::isFileChanged = false;
  EXPECT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, TemporaryFilesOfAKilledSaveGoAtTheNextSaveAndAtRecovery) {
  const QString archive = copyTemplate("K.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  // What a save killed before its rename leaves beside its target.
  auto leaveTemporary = [](const QString& folder, const QString& target) {
    QDir().mkpath(folder);
    QTemporaryFile t(folder + QStringLiteral("/.") + target + QStringLiteral(".XXXXXX.tmp"));
    EXPECT_TRUE(t.open());
    t.write(QByteArray(100000, 'k'));
    t.setAutoRemove(false);
    return t.fileName();
  };
  const QString first = leaveTemporary(root.path(), "K.lsi");
  Vazizodu::isFileChanged = true;
  ASSERT_TRUE(lc->SaveLearningSituation());
  EXPECT_FALSE(QFileInfo::exists(first));
  EXPECT_FALSE(QFileInfo::exists(LearningSituation::SaveJournal().nativePath()))
      << "a finished save leaves no note";

  // Killed again, this time the program ends with it; another target, in
  // another folder, was killed earlier. The journal names both.
  const QString second = leaveTemporary(root.path(), "K.lsi");
  const QString elsewhere = leaveTemporary(path("woanders"), "Anders.lsi");
  QFile journal(LearningSituation::SaveJournal().nativePath());
  ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
  journal.write((archive + "\n" + path("woanders/Anders.lsi") + "\n").toUtf8());
  journal.close();
  endUncleanly();
  dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
  lc->CrashedLearningSituation();
  EXPECT_FALSE(QFileInfo::exists(second));
  EXPECT_FALSE(QFileInfo::exists(elsewhere));
  EXPECT_FALSE(QFileInfo::exists(journal.fileName()));
  EXPECT_TRUE(QFileInfo::exists(archive));
  EXPECT_TRUE(lc->CloseLearningSituation());
}

TEST_F(LifecycleTest, MissingTemplateIsReported) {
  Pathkit::setResourcesOverride(path("leer"));
  lc->NewLearningSituation();
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_TRUE(messages.contains("Template-Lernsituation wurde nicht gefunden"));
}

// Recovery with "Öffnen" turns clear passwords into hashes, as an opening does.
TEST_F(LifecycleTest, RecoveryHashesClearPasswords) {
  lc->OpenLearningSituation(FolderItem(copyTemplate("H.lsi")));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE user SET password = 'klartext1' WHERE _rowid = 1"));
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE customers SET WebPassword = 'klartext2' WHERE _rowid = 1"));
  endUncleanly();

  dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
  lc->CrashedLearningSituation();
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const auto rows = Datenbank::db()->SelectSQL(
      "SELECT (SELECT password FROM user WHERE _rowid = 1), (SELECT WebPassword FROM customers WHERE _rowid "
      "= 1)");
  ASSERT_TRUE(rows.has_value());
  for (int column : {0, 1}) {
    const QString stored = rows->Value(0, column).toString();
    EXPECT_TRUE(Datenbank::IsPasswordHash(stored)) << stored.toStdString();
  }
  EXPECT_TRUE(Datenbank::CheckPassword("user", "1", "klartext1"));
  EXPECT_TRUE(lc->CloseLearningSituation());
}

// A refused login at recovery in wholesale mode ends the program; the
// recovered files stay for the next start.
TEST_F(LifecycleTest, RefusedLoginAtRecoveryEndsTheProgramAndKeepsTheFiles) {
  loginResult = true;
  lc->OpenLearningSituation(FolderItem(wholesaleLsi()));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  endUncleanly();

  loginResult = false;
  dialogAnswers.push_back(Platform::ActionButton);  // "Öffnen"
  lc->CrashedLearningSituation();
  EXPECT_EQ(quits, std::vector<int>{0});
  EXPECT_FALSE(Vazizodu::isFileOpen);
  for (const char* name : {"manifest.txt", "vevo.sqlite", "prefs.sqlite"})
    EXPECT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath(name))) << name;
}

// The wholesale learning situation's customers are businesses: the company
// columns that its customer list shows are filled for every one.
TEST_F(LifecycleTest, WholesaleCustomersAreBusinesses) {
  lc->OpenLearningSituation(FolderItem(wholesaleLsi()));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  const auto rows = Datenbank::db()->SelectSQL(
      "SELECT Number, CorporateClient, CompanyName1, CompanyPostcode, CompanyCity, CompanyClerk FROM "
      "customers");
  ASSERT_TRUE(rows.has_value());
  ASSERT_GE(rows->RowCount(), 10);
  for (int r = 0; r < rows->RowCount(); ++r) {
    const QString number = rows->Value(r, 0).toString();
    EXPECT_EQ(rows->Value(r, 1).toString(), "true") << number.toStdString();
    for (int c = 2; c <= 5; ++c)
      EXPECT_FALSE(rows->Value(r, c).toString().trimmed().isEmpty()) << number.toStdString();
  }
  EXPECT_TRUE(lc->CloseLearningSituation());
}

// A window holding a draft, which clears its rows when it closes and tells
// a failed clean-up, as the document editor does.
class DraftWindow : public QWidget {
 protected:
  void closeEvent(QCloseEvent* event) override {
    if (const auto db = Datenbank::db())
      if (!db->ExecuteSQL(QStringLiteral("DELETE FROM noteitems WHERE NoteID = ?"), {qint64{-1}}))
        Platform::message(QStringLiteral("Die Artikelzeilen konnten nicht gel\u00F6scht werden."));
    QWidget::closeEvent(event);
  }
};

// What the window showDraftWindow opens tells it has not stored.
const char kUnsavedDraft[] = "Der Vorgang „Angebot“ im Fenster „Vorgang“ ist noch nicht gespeichert.";

// Opens `archive` and changes the first customer's company name to
// `company`, the change noted.
void openChanged(Lifecycle& lc, const QString& archive, const QString& company) {
  lc.OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL(QStringLiteral("UPDATE customers SET CompanyName1 = '") + company +
                                          QStringLiteral("' WHERE _rowid = 1")));
  Vazizodu::isFileChanged = true;
}

// A DraftWindow "Vorgang" beside the open learning situation, holding work
// it has not stored (kUnsavedDraft) and a draft row in the store, which its
// closing clears.
void showDraftWindow(QPointer<QWidget>& editor) {
  editor = new DraftWindow;
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor->setWindowTitle(QStringLiteral("Vorgang"));
  SituationWindows::setUnsavedWork(editor, [] { return QString::fromUtf8(kUnsavedDraft); });
  editor->show();
  ASSERT_TRUE(
      Datenbank::db()->ExecuteSQL(QStringLiteral("INSERT INTO noteitems (NoteID) VALUES (?)"), {qint64{-1}}));
}

}  // namespace

// The working folder write-protected after a change: "Speichern", "Speichern
// als" and "Sichern" at the end write the archive, whose stores then cannot
// be opened again. One message says so, with the cause, and that the
// archive holds the work; the learning situation is closed, its files kept
// in the folder they cannot leave. A window whose draft "Sichern" discards
// before the save fails to clear it: that is told in the save's message.
// Opened again once the folder is writable, the next "Speichern" asks
// nothing about another window.
TEST_F(LifecycleTest, ASaveWhoseStoresCannotOpenAgainIsToldOnceAsSavedAndClosesTheSituation) {
  enum class Way { Save, SaveAs, AtTheEnd };
  const struct {
    const char* what;
    Way way;
    bool windowWithWork;  // a window beside holds what it has not stored
  } cases[] = {
      {"Speichern", Way::Save, false},
      {"Speichern mit einem Fenster, das noch nicht gespeichert hat", Way::Save, true},
      {"Speichern als", Way::SaveAs, false},
      {"Sichern am Ende", Way::AtTheEnd, false},
      {"Sichern am Ende mit einem Fenster, dessen Entwurf verworfen wird", Way::AtTheEnd, true},
  };
  const QString unsaved = QString::fromUtf8(kUnsavedDraft);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString opened = copyTemplate("A.lsi");
    const QString archive = c.way == Way::SaveAs ? path("Neu.lsi") : opened;
    QFile::remove(path("Neu.lsi"));
    ASSERT_NO_FATAL_FAILURE(openChanged(*lc, opened, QStringLiteral("Gerettet")));
    QPointer<QWidget> editor;
    if (c.windowWithWork) {
      ASSERT_NO_FATAL_FAILURE(showDraftWindow(editor));
    }
    alerts.clear();
    messages.clear();
    dialogs.clear();
    {
      const apptest::WriteProtectedFolder locked(root.path(), workingDir());
      switch (c.way) {
        case Way::Save:
          EXPECT_TRUE(lc->SaveLearningSituation());
          break;
        case Way::SaveAs:
          saveAnswers = {archive};
          EXPECT_TRUE(lc->SaveLearningSituationAs());
          break;
        case Way::AtTheEnd:
          // "Sichern", and the window's work discarded before the save.
          dialogAnswers = {Platform::AlternateButton, Platform::ActionButton};
          EXPECT_FALSE(lc->notAllowed2Quit());  // the program ends
          ASSERT_EQ(dialogs.size(), c.windowWithWork ? 2u : 1u);
          EXPECT_EQ(dialogs[0].alternate, "Sichern");
          break;
      }
    }
    const bool lost = c.windowWithWork && c.way != Way::AtTheEnd;
    const bool discarded = c.windowWithWork && c.way == Way::AtTheEnd;
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Gespeichert");
    EXPECT_EQ(
        alerts[0].text,
        QStringLiteral("Lernsituation gespeichert\n\n") + QFileInfo(archive).fileName() +
            QString::fromUtf8(lost ? "\n\nDie Datei enthält Ihre gesamte gespeicherte Arbeit."
                                   : "\n\nDie Datei enthält Ihre gesamte Arbeit.") +
            QString::fromUtf8(" Danach ließen sich die Datenbanken der Lernsituation nicht wieder öffnen: "
                              "Die Datenbank ist "
                              "schreibgeschützt (attempt to write a readonly database).") +
            (lost ? QString::fromUtf8("\n\nVerloren ist, was noch nicht gespeichert war: ") + unsaved
                  : QString()) +
            QString::fromUtf8("\n\nDie Lernsituation ist deshalb geschlossen. Sie können sie wieder "
                              "öffnen, sobald in das Arbeitsverzeichnis ") +
            workingDir() +
            QString::fromUtf8(" geschrieben werden kann. Bis dahin bleiben die Dateien der Lernsituation "
                              "dort; fragt ein Start nach ihnen, können Sie sie löschen, denn die Datei "
                              "enthält sie.") +
            (discarded ? QString::fromUtf8("\n\nDie Artikelzeilen konnten nicht gelöscht werden.")
                       : QString()));
    // No second word of it, and no store opened twice.
    EXPECT_EQ(messages, QStringList());
    EXPECT_TRUE(fatalEnds.empty());
    EXPECT_EQ(companyInArchive(archive), "Gerettet");
    EXPECT_EQ(unzipTest(archive), 0);
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_FALSE(Vazizodu::isFileChanged);
    EXPECT_FALSE(Datenbank::initialised());
    EXPECT_FALSE(PrefDoc::initialized());
    EXPECT_EQ(main->windowTitle(), Main::titleLine());
    EXPECT_EQ(companyIn(working("vevo.sqlite")), "Gerettet");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull()) << "the window beside is closed with the learning situation";

    // The folder writable again: the archive opens with the work, and its
    // next save asks nothing.
    lc->OpenLearningSituation(FolderItem(archive));
    ASSERT_TRUE(Vazizodu::isFileOpen);
    EXPECT_EQ(companyIn(working("vevo.sqlite")), "Gerettet");
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL("UPDATE customers SET CompanyName1 = 'Weiter' WHERE _rowid = 1"));
    dialogs.clear();
    alerts.clear();
    messages.clear();
    EXPECT_TRUE(lc->SaveLearningSituation());
    EXPECT_TRUE(dialogs.empty()) << dialogs[0].message.toStdString();
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(companyInArchive(archive), "Weiter");
    EXPECT_TRUE(lc->CloseLearningSituation());
  }
}

// The working folder write-protected after a change, and the save failing as
// well (the archive write-protected): the stores do not open again after the
// packing. One message tells the failure, the cause and that the work stays
// in the working folder for the next start; no program error. The learning
// situation is closed, its files kept with the change, the archive as it
// was; a window beside is closed, named as lost where it was not discarded
// before the save, and the failed clean-up of a draft discarded so is told
// in the same message. No opening replaces the kept work in this run; the
// next start offers it.
TEST_F(LifecycleTest, AFailedSaveWhoseStoresCannotOpenAgainClosesTheSituationAndKeepsTheWork) {
  enum class Way { Save, SaveAs, AtTheEnd };
  const struct {
    const char* what;
    Way way;
  } cases[] = {
      {"Speichern", Way::Save},
      {"Speichern als", Way::SaveAs},
      {"Sichern am Ende", Way::AtTheEnd},
  };
  const QString unsaved = QString::fromUtf8(kUnsavedDraft);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString opened = copyTemplate("A.lsi");
    const QString archive = c.way == Way::SaveAs ? path("Neu.lsi") : opened;
    if (c.way == Way::SaveAs) {
      QFile::remove(archive);
      ASSERT_TRUE(QFile::copy(opened, archive));
    }
    ASSERT_NO_FATAL_FAILURE(openChanged(*lc, opened, QStringLiteral("Behalten")));
    QPointer<QWidget> editor;
    ASSERT_NO_FATAL_FAILURE(showDraftWindow(editor));
    const QByteArray before = fileHash(archive);
    ASSERT_TRUE(QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    alerts.clear();
    messages.clear();
    dialogs.clear();
    {
      const apptest::WriteProtectedFolder locked(root.path(), workingDir());
      switch (c.way) {
        case Way::Save:
          EXPECT_FALSE(lc->SaveLearningSituation());
          break;
        case Way::SaveAs:
          saveAnswers = {archive};
          EXPECT_FALSE(lc->SaveLearningSituationAs());
          break;
        case Way::AtTheEnd:
          // "Sichern", and the window's work discarded before the save.
          dialogAnswers = {Platform::AlternateButton, Platform::ActionButton};
          EXPECT_TRUE(lc->notAllowed2Quit());  // the main window stays
          break;
      }
    }
    QFile::setPermissions(archive, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_EQ(alerts.size(), 1u) << messages.join('|').toStdString();
    EXPECT_EQ(
        alerts[0].text,
        QString::fromUtf8("Fehler beim Speichern des Archivs\n\nDie Datei ist schreibgeschützt: ") + archive +
            QString::fromUtf8("\nDie bisherige Datei ") + QFileInfo(archive).fileName() +
            QString::fromUtf8(
                " ist unverändert.\n\nDanach ließen sich die Datenbanken der Lernsituation nicht wieder "
                "öffnen: Die Datenbank ist schreibgeschützt (attempt to write a readonly database).") +
            (c.way == Way::AtTheEnd
                 ? QString()
                 : QString::fromUtf8("\n\nVerloren ist, was noch nicht gespeichert war: ") + unsaved) +
            QString::fromUtf8("\n\nDie Lernsituation ist deshalb geschlossen. Ihre Arbeit bleibt im "
                              "Arbeitsverzeichnis ") +
            workingDir() +
            QString::fromUtf8("; der nächste Start des Programms bietet sie zum Öffnen an. Bis dahin wird "
                              "keine Lernsituation geöffnet.") +
            // The draft "Sichern" discarded before the save could not be cleared.
            (c.way == Way::AtTheEnd
                 ? QString::fromUtf8("\n\nDie Artikelzeilen konnten nicht gelöscht werden.")
                 : QString()));
    EXPECT_FALSE(alerts[0].text.contains("Exception"));
    EXPECT_EQ(messages, QStringList());
    EXPECT_TRUE(fatalEnds.empty());
    EXPECT_EQ(fileHash(archive), before);
    EXPECT_FALSE(Vazizodu::isFileOpen);
    EXPECT_FALSE(Datenbank::initialised());
    EXPECT_FALSE(PrefDoc::initialized());
    EXPECT_EQ(main->windowTitle(), Main::titleLine());
    EXPECT_EQ(companyIn(working("vevo.sqlite")), "Behalten");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull()) << "the window beside is closed with the learning situation";

    // The folder writable again: "Neu" leaves the work where it is.
    lc->NewLearningSituation();
    EXPECT_FALSE(Vazizodu::isFileOpen);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8("Im Arbeitsverzeichnis ") + workingDir() +
                                       QString::fromUtf8(" liegt die Arbeit der Lernsituation, die nicht "
                                                         "gespeichert werden konnte.")))
        << messages[0].toStdString();
    EXPECT_EQ(companyIn(working("vevo.sqlite")), "Behalten");
    // The next start offers it.
    EXPECT_TRUE(Main::HoldsUnclosedSituation(Lifecycle::workingFolderEntryCount()));
    messages.clear();
    dialogAnswers = {Platform::ActionButton};  // "Öffnen"
    lc->CrashedLearningSituation();
    ASSERT_TRUE(Vazizodu::isFileOpen) << messages.join('|').toStdString();
    EXPECT_EQ(companyIn(working("vevo.sqlite")), "Behalten");
    EXPECT_TRUE(lc->CloseLearningSituation());
  }
}

// A store that tells why it does not open again after the packing (the
// preferences' file replaced by a folder meanwhile): the save tells it once,
// as its cause, in its own message, and no box of the store's comes beside.
TEST_F(LifecycleTest, AStoreThatTellsWhyItDoesNotOpenAgainIsToldOnceInTheSavesMessage) {
  const QString archive = copyTemplate("A.lsi");
  lc->OpenLearningSituation(FolderItem(archive));
  ASSERT_TRUE(Vazizodu::isFileOpen);
  ASSERT_TRUE(ConfigDoc::initialized());
  const QString configs = Vazizodu::ConfigDirectory().child(QStringLiteral("configs.sqlite")).nativePath();
  ASSERT_TRUE(QFile::rename(configs, configs + ".weg"));
  ASSERT_TRUE(QDir().mkdir(configs));
  alerts.clear();
  messages.clear();
  EXPECT_TRUE(lc->SaveLearningSituation());
  ASSERT_EQ(alerts.size(), 1u) << messages.join('|').toStdString();
  EXPECT_EQ(messages, QStringList());
  EXPECT_EQ(alerts[0].title, "Gespeichert");
  EXPECT_TRUE(alerts[0].text.contains(
      QString::fromUtf8("Danach ließen sich die Datenbanken der Lernsituation nicht wieder öffnen: ") +
      ErrorText::databaseNotOpened(QStringLiteral("configs.sqlite"))))
      << alerts[0].text.toStdString();
  EXPECT_FALSE(alerts[0].text.contains(QString::fromUtf8("ist nicht geöffnet")))
      << alerts[0].text.toStdString();
  EXPECT_FALSE(Vazizodu::isFileOpen);
  ASSERT_TRUE(QDir().rmdir(configs));
  ASSERT_TRUE(QFile::rename(configs + ".weg", configs));
}

// A template folder that cannot be filled at a save (the copy refused, the
// resources without "Daten") fails the save, told once, and ends nothing:
// the work stays open and the archive as it was.
TEST_F(LifecycleTest, ATemplateFolderThatCannotBeFilledAtASaveFailsTheSaveAndEndsNothing) {
  const QString templates = path("docs/VENTORIX/Daten");
  const struct {
    const char* what;
    bool withoutResources;
    QString told;
  } cases[] = {
      {"the copy refused", false,
       QString::fromUtf8("Die Lernsituationen des Programms konnten nicht in den Ordner ") + templates +
           QString::fromUtf8(" kopiert werden. Bitte stellen Sie sicher, dass er beschreibbar ist und der "
                             "Datenträger Platz hat, oder bitten Sie Ihren Administrator um Hilfe.")},
      {"the resources without Daten", true,
       QString::fromUtf8("Die Lernsituationen des Programms sind nicht verfügbar. Bitte installieren Sie das "
                         "Programm erneut.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString archive = copyTemplate("T.lsi");
    ASSERT_NO_FATAL_FAILURE(openChanged(*lc, archive, QStringLiteral("Offen")));
    const QByteArray before = fileHash(archive);
    ASSERT_TRUE(QDir().mkpath(templates));
    Vazizodu::hascopiedTemplates = false;  // the first copy of this run
    alerts.clear();
    messages.clear();
    {
      std::optional<apptest::WriteProtectedFolder> locked;
      if (c.withoutResources) {
        Pathkit::setResourcesOverride(path("leer"));
      } else {
        locked.emplace(root.path(), templates);
      }
      EXPECT_FALSE(lc->SaveLearningSituation());
      Pathkit::setResourcesOverride(testpaths::shareDir());
    }
    EXPECT_TRUE(fatalEnds.empty());
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("Fehler beim Speichern der Lernsituation\n\n") + c.told +
                                    QString::fromUtf8("\nDie Lernsituation bleibt geöffnet, die Datei T.lsi ist "
                                                      "unverändert.")});
    EXPECT_EQ(fileHash(archive), before);
    EXPECT_TRUE(Vazizodu::isFileOpen);
    EXPECT_TRUE(Vazizodu::isFileChanged);
    ASSERT_TRUE(Datenbank::initialised());
    const auto rows = Datenbank::db()->SelectSQL("SELECT CompanyName1 FROM customers WHERE _rowid = 1");
    ASSERT_TRUE(rows && rows->RowCount() == 1);
    EXPECT_EQ(rows->Value(0, 0).toString(), QStringLiteral("Offen"));
    // Filled, the folder lets the save through.
    EXPECT_TRUE(lc->SaveLearningSituation());
    EXPECT_EQ(companyInArchive(archive), "Offen");
    EXPECT_TRUE(lc->CloseLearningSituation());
  }
}
