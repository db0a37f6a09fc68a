// The real program as a process, driven by a script (bin/VentorixDriven:
// the same main sequence as bin/Ventorix with real dialogs, each answered
// by the script): a fatal start ends the process with a non-zero status and
// no main window; a refused login at recovery ends it and keeps the
// recovered files; recovered files are deleted only after a question, and
// can be saved under a new name from the close box; closing a message box
// or a dialog never quits or asks to quit; a fresh account without a
// Documents folder starts normally; with a read-only application-data
// folder the stores are the working folder's, also at the recovery.
#include "ArchiveEntries.h"
#include "ExfatStick.h"
#include "FolderTree.h"
#include "PkillStub.h"
#include "RawNames.h"
#include "SharedFolder.h"
#include "TestFiles.h"
#include "TestPaths.h"
#include "db/SQLiteDatabase.h"
#include "system/FileNames.h"
#include "system/Platform.h"
#include "zip/ZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

namespace {

// The ordinary user the program runs as when the tests run as root (root
// may write everywhere); the files of its home are given to it.
constexpr uid_t kOrdinaryUser = 65534;
int giveToOrdinaryUser(const char* path, const struct stat*, int, struct FTW*) {
  return ::lchown(path, kOrdinaryUser, kOrdinaryUser) == 0 ? 0 : 1;
}

QString writeLesson(const QString& lsi, const QByteArray& database, const QByteArray& preferences);

class DrivenTest : public ::testing::Test {
 protected:
  QTemporaryDir home;
  QProcessEnvironment env;
  // The program and its first arguments that start the driven program
  // (which follows them with its own); empty: it starts by itself.
  QStringList launcher;
  // The program ends the user's shop servers at start-up: only this stub hears it.
  testsupport::PkillStub pkill{QDir(home.path()).filePath(QStringLiteral("stubs"))};

  struct Run {
    int status = -1;  // -1: did not end by itself
    QString log;
  };

  QString dir(const QString& rel) const { return QDir(home.path()).filePath(rel); }
  QString workingDir() const { return dir("data/com.quartzline.ventorix/Arbeitsdateien"); }
  // A path below a regular file: nobody, not even root, can create it.
  QString blocked(const QString& rel) const { return dir("blocker/" + rel); }

  void SetUp() override {
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(pkill.ready());
    for (const char* d : {"data", "config", "run", "Documents"}) QDir().mkpath(dir(QString::fromLatin1(d)));
    QFile::setPermissions(dir("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile blocker(dir("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_DATA_HOME", dir("data"));
    env.insert("XDG_CONFIG_HOME", dir("config"));
    env.insert("XDG_RUNTIME_DIR", dir("run"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    env.remove("VENTORIX_DRIVE_APPFOLDER");
  }

  // The lesson "Unterricht.lsi" of the templates' stores, with the
  // program's folder unwritable, so that the first start asks for a data
  // folder; empty when the templates' stores cannot be read.
  QString lessonForThePickOfWahl() {
    const QByteArray database = templateFile("vevo.sqlite");
    const QByteArray preferences = templateFile("prefs.sqlite");
    if (database.isEmpty() || preferences.isEmpty()) return QString();
    for (const char* d : {"data", "own"}) QDir().mkpath(dir(QString::fromLatin1(d)));
    env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
    return writeLesson(dir("Unterricht.lsi"), database, preferences);
  }
  // The steps of that first start that pick the data folder "Wahl".
  QStringList pickOfWahl() const { return {"file " + dir("own"), "click OK", "file " + dir("Wahl")}; }

  // strace when it is installed and may trace processes here; otherwise
  // empty, and `why` says why not.
  static QString usableStrace(std::string& why) {
    const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
    if (strace.isEmpty()) {
      why = "strace is not installed";
      return QString();
    }
    QProcess probe;
    probe.start(strace, {"-qq", "-o", "/dev/null", QStandardPaths::findExecutable(QStringLiteral("true"))});
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
      why = "strace cannot trace processes here";
      return QString();
    }
    return strace;
  }

  // Starts the driven program with `script`; false when it did not start.
  // What the running program `p` logs until it logs `marker` or ends.
  static QString readUntil(QProcess& p, const QString& marker) {
    QString log;
    while (!log.contains(marker) && p.state() != QProcess::NotRunning) {
      p.waitForReadyRead(500);
      log += QString::fromUtf8(p.readAllStandardError());
    }
    return log;
  }

  bool start(QProcess& p, const QStringList& script, const QStringList& args = {}) {
    const QString scriptFile = dir("script.txt");
    QFile f(scriptFile);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(script.join('\n').toUtf8() + '\n');
    f.close();
    env.insert("VENTORIX_DRIVE_SCRIPT", scriptFile);
    p.setProcessEnvironment(pkill.onPath(env));
    p.setProcessChannelMode(QProcess::SeparateChannels);
    if (ordinaryUser_) {
      ::lchown(QFile::encodeName(scriptFile).constData(), kOrdinaryUser, kOrdinaryUser);
      p.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0)
          ::_exit(99);
      });
    }
    const QString program = testpaths::binary(QStringLiteral("bin/VentorixDriven"));
    const QStringList arguments = QStringList{"--log-stderr"} + args;
    if (launcher.isEmpty())
      p.start(program, arguments);
    else
      p.start(launcher.first(), launcher.mid(1) + QStringList{program} + arguments);
    return p.waitForStarted(-1);
  }

  // The program runs as the ordinary user from here on when this test runs
  // as root, and the home is given to that user.
  void runAsOrdinaryUser() {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::nftw(QFile::encodeName(home.path()).constData(), giveToOrdinaryUser, 16, FTW_PHYS), 0);
    ordinaryUser_ = true;
  }

  // The bytes of the template's store `name` (empty when it cannot be read).
  static QByteArray templateFile(const char* name) {
    QFile f(testpaths::share(QString::fromLatin1(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Starts the driven program with `script`, waits until it has opened
  // the learning situation `title` and kills it there: nothing is saved or
  // cleaned up. A caller checks HasFatalFailure() afterwards.
  void openAndKill(const QStringList& script, const QString& title) {
    QProcess first;
    ASSERT_TRUE(start(first, script + QStringList{"await " + dir("nie")}));
    QString log;
    QElapsedTimer clock;
    clock.start();
    const QString opened = QString::fromUtf8("::: Lernsituation geöffnet: ") + title;
    while (!log.contains(opened) && first.state() != QProcess::NotRunning && clock.elapsed() < 300000) {
      first.waitForReadyRead(500);
      log += QString::fromUtf8(first.readAllStandardError());
    }
    ASSERT_TRUE(log.contains(opened)) << log.toStdString();
    first.kill();
    first.waitForFinished(-1);
  }

  Run run(const QStringList& script, const QStringList& args = {}) {
    QProcess p;
    Run r;
    if (!start(p, script, args)) return r;
    // A bound for a hang only; the program ends by itself in every case.
    if (!p.waitForFinished(300000)) {
      p.kill();
      p.waitForFinished(-1);
    } else if (p.exitStatus() == QProcess::NormalExit) {
      r.status = p.exitCode();
    }
    r.log = QString::fromUtf8(p.readAllStandardError());
    return r;
  }

  QString copyOf(const QString& lsi, const QString& name) {
    const QString target = dir(name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(testpaths::share(QStringLiteral("Daten/") + lsi), target));
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
  }

  // The files of `lsi` in the working folder, as an unclean end leaves them.
  void leaveInWorkingFolder(const QString& lsi) {
    QDir().mkpath(workingDir());
    QProcess unzip;
    unzip.start("unzip",
                {"-q", "-o", testpaths::share(QStringLiteral("Daten/") + lsi), "-d", workingDir()});
    ASSERT_TRUE(unzip.waitForFinished(-1));
    ASSERT_EQ(unzip.exitCode(), 0);
    ASSERT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath("vevo.sqlite")));
  }

  // The files of basis.lsi in `folder`, its company's name ("Marker GmbH")
  // and its first customer's last name ("Markerfrau") its own.
  void unpackMarked(const QString& folder) {
    QDir().mkpath(folder);
    QProcess unzip;
    unzip.start("unzip", {"-q", "-o", testpaths::share(QStringLiteral("Daten/basis.lsi")), "-d", folder});
    ASSERT_TRUE(unzip.waitForFinished(-1));
    ASSERT_EQ(unzip.exitCode(), 0);
    for (const auto& [file, sql] :
         {std::pair{"vevo.sqlite", "update customers set LastName = 'Markerfrau' where _rowid = 1"},
          std::pair{"prefs.sqlite", "update preferences set value = 'Marker GmbH' where name = 'company.editname1'"}}) {
      SQLiteDatabase db(QDir(folder).filePath(QString::fromLatin1(file)));
      ASSERT_TRUE(db.Connect());
      ASSERT_TRUE(db.ExecuteSQL(QString::fromLatin1(sql))) << db.ErrorMessage().toStdString();
      db.Close();
    }
  }

  // The application-data folder, existing but not writable for the program
  // (which runs as the ordinary user from here on when the test is root);
  // its path. The caller makes it writable again at the end.
  QString lockSupportFolder() {
    const QString support = dir("data/com.quartzline.ventorix");
    QDir().mkpath(support);
    runAsOrdinaryUser();
    EXPECT_TRUE(QFile::setPermissions(support, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
    return support;
  }

  // The value of the first row of `sql` in the database `entry` of the
  // archive `lsi`; empty when there is none.
  QString storedIn(const QString& lsi, const QString& entry, const QString& sql) {
    const QString folder = dir("ausgepackt");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QProcess unzip;
    unzip.start("unzip", {"-q", "-o", lsi, entry, "-d", folder});
    if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0) return QString();
    SQLiteDatabase db(QDir(folder).filePath(entry));
    if (!db.Connect()) return QString();
    const std::optional<RowSet> rows = db.SelectSQL(sql);
    return rows && rows->RowCount() > 0 ? rows->Value(0, 0).toString() : QString();
  }

 private:
  bool ordinaryUser_ = false;
};

// Neither the data folder nor the program folder can be written and the
// folder chooser is cancelled: the message says the program must end, and
// it does, before its main window ever shows.
TEST_F(DrivenTest, FatalStartEndsTheProcessWithoutMainWindow) {
  env.insert("XDG_DATA_HOME", blocked("data"));
  env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
  const Run r = run({
      "click OK",  // the application-data folder cannot be made
      "cancel",    // "Speicherpfad auswählen"
      "click OK",  // the application-data folder cannot be made
      "click OK",  // "Keine Schreibberechtigung für Konfigurationsdatei"
  });
  EXPECT_EQ(r.status, Platform::kFatalExitCode) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains(QString::fromUtf8("Keine Schreibberechtigung für Konfigurationsdatei")))
      << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("DRIVE window shown")) << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("::: App.Open Exit")) << r.log.toStdString();
  // The shutdown ran (lock released, stores closed) before the end.
  EXPECT_TRUE(r.log.contains("::: App.Close Exit")) << r.log.toStdString();
}

// A fresh account without a Documents folder: it is made, the own learning
// situations go below it, and the program starts as usual.
TEST_F(DrivenTest, AccountWithoutDocumentsFolderStartsNormally) {
  ASSERT_TRUE(QDir(dir("Documents")).removeRecursively());
  env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
  const Run r = run({"menu FileQuit"});
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("Keine Schreibberechtigung")) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("DRIVE window shown: Main")) << r.log.toStdString();
  EXPECT_TRUE(QFileInfo(dir("Documents/VENTORIX/Benutzer")).isDir());
}

// The program fits its windows to the screen from its start: on a notebook
// of 1366 x 768 at 150 % (910 x 512 points) the main window, designed
// taller, opens smaller, its frame with the title bar wholly on the screen.
TEST_F(DrivenTest, TheMainWindowOpensWhollyOnASmallScreen) {
  env.insert("QT_QPA_PLATFORM",
             "offscreen:configfile=" + testpaths::source(QStringLiteral("tests/app/screen-910x512.json")));
  const Run r = run({"frames", "menu FileQuit"});
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  const QRegularExpression line(
      QStringLiteral(R"(DRIVE frame Main: (-?\d+),(-?\d+) (\d+)x(\d+) on (-?\d+),(-?\d+) (\d+)x(\d+))"));
  const QRegularExpressionMatch m = line.match(r.log);
  ASSERT_TRUE(m.hasMatch()) << r.log.toStdString();
  const auto rect = [&m](int first) {
    return QRect(m.captured(first).toInt(), m.captured(first + 1).toInt(), m.captured(first + 2).toInt(),
                 m.captured(first + 3).toInt());
  };
  const QRect frame = rect(1);
  const QRect screen = rect(5);
  EXPECT_EQ(screen, QRect(0, 0, 910, 512));
  EXPECT_TRUE(screen.contains(frame)) << m.captured(0).toStdString();
}

// Copies of basis.lsi with entries the writer cannot make (renamed in the
// file): two entries that would be unpacked as one file, a name that a
// save would write as another, or one the working folder's switch keeps
// for itself, are refused by name at "Öffnen", before anything is
// unpacked; an entry named in NFD that the manifest names in NFC, UTF-8
// bytes without the UTF-8 flag (as Info-ZIP's zip stores names), a blank
// at the end of a name and ".lsdb" inside one open, and "Speichern" writes
// each back with its own bytes.
TEST_F(DrivenTest, EveryEntryOfAnArchiveIsKeptOrTheArchiveRefusedByName) {
  const QString nfc = QString::fromUtf8("Bild_\u00E4.png");
  const QString nfd = QString::fromUtf8("Bild_a\u0308.png");
  const auto twoFor = [](const char* file, const char* first, const char* second) {
    return QString::fromUtf8(
               "enthält zwei Einträge, die beide als Datei „%1“ entpackt würden: „%2“ und „%3“.")
        .arg(QString::fromUtf8(file), QString::fromUtf8(first), QString::fromUtf8(second));
  };
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> extra;
    QList<QPair<QByteArray, QByteArray>> renamed;
    QByteArray listed;
    QString refusal;  // empty: it opens and is saved
    QList<QByteArray> unflagged = {};  // names stored without the UTF-8 flag
    // The extra entries in the saved archive, when not as `extra` names them.
    QList<QPair<QString, QByteArray>> saved = {};
  } cases[] = {
      {"bytes that are no UTF-8",
       {{"u8bad_#.png", "eins"}, {"u8bad_%.png", "zwei"}},
       {{"u8bad_#.png", "u8bad_\xE4.png"}, {"u8bad_%.png", "u8bad_\xF6.png"}},
       "",
       QString::fromUtf8("enthält einen Eintrag mit unzulässigem Namen: u8bad_\\xE4.png")},
      {"a blank at the end",
       {{"sp.png", "eins"}, {"sp.png#", "zwei"}},
       {{"sp.png#", "sp.png "}},
       "",
       twoFor("sp.png", "sp.png", "sp.png ")},
      {".lsdb beside .sqlite",
       {{"Z.lsdb", "eins"}, {"Z.sqlite", "zwei"}},
       {},
       "",
       twoFor("Z.sqlite", "Z.lsdb", "Z.sqlite")},
      {"one name twice",
       {{"dup.png", "eins"}, {"dup.pn#", "zwei"}},
       {{"dup.pn#", "dup.png"}},
       "",
       twoFor("dup.png", "dup.png", "dup.png")},
      {"a colon the manifest names",
       {{"xy#z.png", "eins"}},
       {{"xy#z.png", "xy:z.png"}},
       "xy:z.png\n",
       QString::fromUtf8("Ungültiger Pfad in Manifest-Datei :xy:z.png")},
      {"an NFD entry, an NFC line", {{nfd, "zerlegt"}}, {}, nfc.toUtf8() + "\n", QString()},
      {"UTF-8 without the flag",
       {{"Bild_##.png", "ohne Kennung"}},
       {{"Bild_##.png", nfc.toUtf8()}},
       nfc.toUtf8() + "\n",
       QString(),
       {nfc.toUtf8()},
       {{nfc, "ohne Kennung"}}},
      {"a blank at the end, listed",
       {{"Foto.png#", "Foto"}},
       {{"Foto.png#", "Foto.png "}},
       "Foto.png \n",
       QString(),
       {},
       {{"Foto.png", "Foto"}}},
      {".lsdb inside a name", {{"Preise.lsdb.txt", "Preise"}}, {}, "Preise.lsdb.txt\n", QString()},
      {"the switch's note",
       {{".Ventorix-Wechsel", "Notiz"}},
       {},
       ".Ventorix-Wechsel\n",
       QString::fromUtf8("Ungültiger Pfad in Manifest-Datei :.Ventorix-Wechsel")},
  };
  QList<QPair<QString, QByteArray>> basis = testsupport::archiveEntries(testpaths::share("Daten/basis.lsi"));
  ASSERT_FALSE(basis.isEmpty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString lsi = dir("Eintraege.lsi");
    QFile::remove(lsi);
    PKZip::ZipWriter w;
    for (const auto& [name, bytes] : basis + c.extra)
      w.AppendEntry(name, name == "manifest.txt" ? bytes + c.listed : bytes,
                    QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    w.Commit(FolderItem(lsi), true);
    ASSERT_TRUE(testsupport::renameEntries(lsi, c.renamed));
    if (!c.unflagged.isEmpty()) {
      ASSERT_TRUE(testsupport::withoutUtf8Flag(lsi, c.unflagged));
    }
    const QByteArray archive = [&] {
      QFile f(lsi);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    runAsOrdinaryUser();
    const bool opens = c.refusal.isEmpty();
    const Run r = run(opens ? QStringList{"menu FileOpen", "file " + lsi, "menu FileSave", "click OK",
                                          "menu FileClose", "menu FileQuit"}
                            : QStringList{"menu FileOpen", "file " + lsi, "click OK", "menu FileQuit"});
    EXPECT_EQ(r.status, 0) << r.log.toStdString();
    EXPECT_FALSE(r.log.contains("existiert nicht")) << r.log.toStdString();
    EXPECT_TRUE(FileNames::list(workingDir()).isEmpty())
        << FileNames::list(workingDir()).join('|').toStdString();
    if (!opens) {
      EXPECT_EQ(r.log.count(QString::fromUtf8("DRIVE dialog:  | Fehler beim Laden der Lernsituation | ")), 1)
          << r.log.toStdString();
      EXPECT_TRUE(r.log.contains(c.refusal)) << r.log.toStdString();
      QFile f(lsi);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.readAll() == archive);
      continue;
    }
    EXPECT_TRUE(r.log.contains("DRIVE dialog: Gespeichert | Lernsituation gespeichert | Eintraege.lsi"))
        << r.log.toStdString();
    QMap<QByteArray, QByteArray> saved;
    for (const auto& [name, bytes] : testsupport::archiveEntries(lsi)) saved.insert(name.toUtf8(), bytes);
    for (const auto& [name, bytes] : c.saved.isEmpty() ? c.extra : c.saved)
      EXPECT_EQ(saved.value(name.toUtf8()), bytes) << name.toStdString();
    EXPECT_EQ(saved.size(), basis.size() + c.extra.size());
  }
}

// A home folder whose name holds a byte that is no UTF-8: the start ends
// with status 1 and the folder named, and nothing is made, neither in it
// nor beside it (Qt read the path with U+FFFD in the byte's place and the
// program made its folders in a new folder of that name).
TEST_F(DrivenTest, AHomeFolderWhoseNameIsNoUtf8EndsTheStartBeforeAnythingIsMade) {
  QDir().mkpath(dir("konten"));
  const QByteArray unusable = QFile::encodeName(dir("konten")) + "/home_\xFC";
  ASSERT_EQ(::mkdir(unusable.constData(), 0755), 0);
  // The environment of a process takes the bytes as they are only from a
  // shell that makes them.
  env.insert("VENTORIX_TEST_HOME", dir("konten") + "/home_\\0374");
  launcher = {"/bin/sh", "-c", "HOME=\"$(printf '%b' \"$VENTORIX_TEST_HOME\")\"; export HOME; exec \"$@\"",
              "sh"};
  const Run r = run({"click OK"});
  EXPECT_EQ(r.status, Platform::kFatalExitCode) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("Der Ordner " + dir("konten") +
                             "/home_\\xFC, den die Umgebungsvariable HOME als Ihren Benutzerordner nennt"))
      << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("Die Anwendung muss sich beenden.")) << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("DRIVE window shown")) << r.log.toStdString();
  EXPECT_EQ(FileNames::list(dir("konten")), QStringList{FileNames::decode("home_\xFC")});
  EXPECT_EQ(FileNames::list(FileNames::decode(unusable)), QStringList());
  // The folder goes with the test's, which Qt cannot see.
  EXPECT_EQ(::rmdir(unusable.constData()), 0);
}

// Recovery in wholesale mode: "Öffnen", then the login is closed. The
// program ends (it must not run on half open) and the recovered files stay
// for the next start.
TEST_F(DrivenTest, RefusedLoginAtRecoveryEndsTheProgramAndKeepsTheFiles) {
  leaveInWorkingFolder("Grosshandel.lsi");
  const QByteArray before = [&] {
    QFile f(QDir(workingDir()).filePath("vevo.sqlite"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const Run r = run({
      QString::fromUtf8("click Öffnen"),     // "Lernsituation vorhanden"
      QString::fromUtf8("click Schließen"),  // the login
  });
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("DRIVE dialog: Lernsituation vorhanden")) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("DRIVE dialog: Benutzeranmeldung")) << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("DRIVE window shown")) << r.log.toStdString();
  for (const char* name : {"manifest.txt", "vevo.sqlite", "prefs.sqlite"})
    EXPECT_TRUE(QFileInfo::exists(QDir(workingDir()).filePath(name))) << name;
  EXPECT_FALSE(before.isEmpty());
}

// Closing a window other than the main window never quits and never asks
// to: each script goes on after the dialog and ends with the quit command
// (or the main window's own close), which alone ends the program.
TEST_F(DrivenTest, ClosingDialogsNeverQuitsTheProgram) {
  const QString lsi = copyOf("basis.lsi", "Unterricht.lsi");
  const QString wholesale = copyOf("Grosshandel.lsi", "Handel.lsi");
  const struct Case {
    const char* what;
    QStringList script;
  } cases[] = {
      {"Abbrechen in the open dialog", {"menu FileOpen", "cancel", "menu FileQuit"}},
      {"opening through the dialog, then OK on \"Gespeichert\"",
       {"menu FileOpen", "file " + lsi, "menu FileSave", "click OK", "menu FileClose", "menu FileQuit"}},
      {"Schließen with unsaved changes, then OK on the warning",
       {"menu FileOpen", "file " + lsi, "changed", "menu FileClose", "click OK", "menu FileQuit"}},
      {"the wholesale login's messages",
       {"menu FileOpen", "file " + wholesale, "index PopupUserSel -1", "click Anmelden", "click OK",
        "index PopupUserSel 0", "set EditPassword falsch99", "click Anmelden", "click OK",
        "set EditPassword anna1234", "click Anmelden", "menu FileClose", "menu FileQuit"}},
      {"the main window's own close asks, Abbrechen keeps it open",
       {"menu FileOpen", "file " + lsi, "close-main", "click Abbrechen", "menu FileClose", "close-main"}},
  };
  for (const Case& c : cases) {
    // Each case starts with a fresh application-data folder.
    ASSERT_TRUE(QDir(dir("data")).removeRecursively());
    QDir().mkpath(dir("data"));
    const Run r = run(c.script);
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.log.toStdString();
    EXPECT_TRUE(r.log.contains("DRIVE step: " + c.script.last())) << c.what;
  }
}

// A learning situation recovered with "Öffnen" cannot be saved in place;
// OK on that message leaves it open and the program running, and the main
// window's close asks about it.
TEST_F(DrivenTest, RecoveredLearningSituationSurvivesItsSaveMessage) {
  leaveInWorkingFolder("basis.lsi");
  const Run r = run({
      QString::fromUtf8("click Öffnen"),  // "Lernsituation vorhanden"
      "menu FileSave",
      "click OK",  // cannot be saved in place
      "close-main",
      "click Abbrechen",  // "Lernsituation offen"
      "menu FileClose",
      "click OK",  // its changes are lost
      "menu FileQuit",
  });
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_EQ(r.log.count("DRIVE dialog: Lernsituation offen"), 1) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("DRIVE step: menu FileQuit")) << r.log.toStdString();
}

// A learning situation changed and then ended uncleanly (the driven
// program's end with its script run out): "Öffnen" at the next start
// recovers it as changed. "Schließen" asks, and "Abbrechen" keeps it; the
// close box offers "Sichern", whose file dialog may be cancelled (the
// program runs on) or saves under the chosen name, which holds the change;
// the program then ends as a closing ends the learning situation, its
// files removed, and the start after that asks nothing.
TEST_F(DrivenTest, ARecoveredLearningSituationIsDeletedOnlyAfterAQuestion) {
  const QString lsi = copyOf("basis.lsi", "Unterricht.lsi");
  const QString saved = dir(QString::fromUtf8("Gerettet Ş王.lsi"));
  const QString marker = QString::fromUtf8("Nach dem Absturz Ş王");
  const QString database = QDir(workingDir()).filePath("vevo.sqlite");
  const auto companyIn = [](const QString& file) {
    SQLiteDatabase db(file);
    if (!db.Connect()) return QStringLiteral("<keine Datenbank>");
    const auto rows = db.SelectSQL("SELECT CompanyName1 FROM customers WHERE _rowid = 1");
    db.Close();
    return rows && rows->RowCount() == 1 ? rows->Value(0, 0).toString() : QStringLiteral("<keine Zeile>");
  };
  const QString go = dir("weiter");
  QProcess first;
  ASSERT_TRUE(start(first, {"menu FileOpen", "file " + lsi, "changed", "await " + go}));
  QString log = readUntil(first, "DRIVE step: await");
  ASSERT_TRUE(log.contains("DRIVE step: await")) << log.toStdString();
  {
    // The learner's work while it is open.
    SQLiteDatabase db(database);
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.ExecuteSQL("UPDATE customers SET CompanyName1 = ? WHERE _rowid = 1", {marker}));
    db.Close();
  }
  QFile(go).open(QIODevice::WriteOnly);
  ASSERT_TRUE(first.waitForFinished(300000));
  ASSERT_EQ(first.exitCode(), 97) << (log + QString::fromUtf8(first.readAllStandardError())).toStdString();
  const QStringList files = QDir(workingDir()).entryList(QDir::Files);
  ASSERT_TRUE(files.contains("vevo.sqlite")) << files.join('|').toStdString();

  const Run second = run({
      QString::fromUtf8("click Öffnen"),  // "Lernsituation vorhanden"
      "menu FileClose",
      "click Abbrechen",  // "Lernsituation geändert"
      "close-main",
      "click Sichern",  // "Lernsituation offen"
      "cancel",         // the file dialog
      "close-main",
      "click Sichern",
      "file " + saved,
      "click OK",  // saved
  });
  EXPECT_EQ(second.status, 0) << second.log.toStdString();
  EXPECT_EQ(second.log.count(QString::fromUtf8("DRIVE dialog: Warnung")), 1) << second.log.toStdString();
  EXPECT_EQ(second.log.count("DRIVE dialog: Lernsituation offen"), 2) << second.log.toStdString();
  EXPECT_FALSE(second.log.contains("wiederhergestellte Lernsituation")) << second.log.toStdString();
  // Saved, the recovered files went as the program ended.
  EXPECT_EQ(
      QDir(workingDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
      QStringList());
  QProcess unzip;
  unzip.setStandardOutputFile(dir("gerettet.sqlite"));
  unzip.start("unzip", {"-p", saved, "vevo.sqlite"});
  ASSERT_TRUE(unzip.waitForFinished(-1));
  ASSERT_EQ(unzip.exitCode(), 0);
  EXPECT_EQ(companyIn(dir("gerettet.sqlite")), marker);

  // The next start asks nothing: the quit is the first question's place.
  const Run third = run({"menu FileQuit"});
  EXPECT_EQ(third.status, 0) << third.log.toStdString();
  EXPECT_FALSE(third.log.contains("DRIVE dialog:")) << third.log.toStdString();
  EXPECT_EQ(QDir(workingDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
}

// Two program windows (two accounts) on one learning situation: the second
// saves while the first has it open. The first one's "Speichern" then asks;
// "Abbrechen" leaves the other's file as it is, "Ersetzen" replaces it.
TEST_F(DrivenTest, TwoInstancesOnOneFileNeverLoseASaveWithoutAQuestion) {
  const QString lsi = copyOf("basis.lsi", QString::fromUtf8("Geteilt Ş王.lsi"));
  const QString go = dir("weiter-1");
  const QString goOn = dir("weiter-2");
  const QString scriptFile = dir("first.txt");
  {
    QFile f(scriptFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringList{"changed", "await " + go, "menu FileSave", "click Abbrechen", "await " + goOn,
                        "menu FileSave", "click Ersetzen", "click OK", "menu FileClose", "menu FileQuit"}
                .join('\n')
                .toUtf8());
  }
  QProcessEnvironment firstEnv = env;
  firstEnv.insert("VENTORIX_DRIVE_SCRIPT", scriptFile);
  QProcess first;
  first.setProcessEnvironment(pkill.onPath(firstEnv));
  first.start(testpaths::binary(QStringLiteral("bin/VentorixDriven")), {"--log-stderr", lsi});
  ASSERT_TRUE(first.waitForStarted(-1));
  QString firstLog;
  const auto waitFor = [&](const QString& line) {
    for (int i = 0; i < 600 && !firstLog.contains(line) && first.state() != QProcess::NotRunning; ++i) {
      first.waitForReadyRead(500);
      firstLog += QString::fromUtf8(first.readAllStandardError());
    }
    firstLog += QString::fromUtf8(first.readAllStandardError());
    return firstLog.contains(line);
  };
  ASSERT_TRUE(waitFor("DRIVE step: await " + go)) << firstLog.toStdString();

  // The second window, in another account, opens the same file and saves.
  QTemporaryDir other;
  ASSERT_TRUE(other.isValid());
  for (const char* d : {"data", "config", "run"}) QDir().mkpath(QDir(other.path()).filePath(d));
  QFile::setPermissions(QDir(other.path()).filePath("run"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  env.insert("HOME", other.path());
  env.insert("XDG_DATA_HOME", QDir(other.path()).filePath("data"));
  env.insert("XDG_CONFIG_HOME", QDir(other.path()).filePath("config"));
  env.insert("XDG_RUNTIME_DIR", QDir(other.path()).filePath("run"));
  const Run second = run({"changed", "menu FileSave", "click OK", "menu FileClose", "menu FileQuit"}, {lsi});
  ASSERT_EQ(second.status, 0) << second.log.toStdString();
  EXPECT_FALSE(second.log.contains(QString::fromUtf8("Lernsituation geändert"))) << second.log.toStdString();
  const auto inode = [&lsi] { return testsupport::inodeOf(lsi); };
  const qint64 theirs = inode();

  QFile(go).open(QIODevice::WriteOnly);
  ASSERT_TRUE(waitFor("DRIVE step: await " + goOn)) << firstLog.toStdString();
  EXPECT_TRUE(firstLog.contains(QString::fromUtf8("DRIVE dialog: Lernsituation geändert"))) << firstLog.toStdString();
  EXPECT_EQ(inode(), theirs);  // "Abbrechen": their save is kept
  QFile(goOn).open(QIODevice::WriteOnly);
  ASSERT_TRUE(first.waitForFinished(300000));
  firstLog += QString::fromUtf8(first.readAllStandardError());
  EXPECT_EQ(first.exitCode(), 0) << firstLog.toStdString();
  EXPECT_EQ(firstLog.count(QString::fromUtf8("DRIVE dialog: Lernsituation geändert")), 2) << firstLog.toStdString();
  EXPECT_NE(inode(), theirs);  // "Ersetzen"
}

// A learning situation opened through a symbolic link (a relative one, in
// a chain): "Speichern" writes the file the link names and the links stay;
// when another window has saved that file since, the next "Speichern" asks
// first, and "Ersetzen" writes it again, the links still as they were.
TEST_F(DrivenTest, SavingThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
  QDir().mkpath(dir("real"));
  const QString real = copyOf("basis.lsi", "real/Real.lsi");
  ASSERT_EQ(::symlink("Real.lsi", QFile::encodeName(dir("real/Mitte.lsi")).constData()), 0);
  ASSERT_EQ(::symlink("real/Mitte.lsi", QFile::encodeName(dir("Link.lsi")).constData()), 0);
  const auto linkText = [this](const QString& rel) {
    return testsupport::linkText(dir(rel));
  };
  const auto inode = [&real] { return testsupport::inodeOf(real); };
  const auto archiveTest = [&real] {
    QProcess unzip;
    unzip.start("unzip", {"-t", real});
    unzip.waitForFinished(-1);
    return unzip.exitCode() == 0 && unzip.readAllStandardOutput().contains("vevo.sqlite");
  };
  const qint64 original = inode();
  const QString go = dir("weiter");
  QProcess p;
  ASSERT_TRUE(start(p,
                    {"changed", "menu FileSave", "click OK", "await " + go, "changed", "menu FileSave",
                     "click Ersetzen", "click OK", "menu FileClose", "menu FileQuit"},
                    {dir("Link.lsi")}));
  QString log;
  const auto waitFor = [&](const QString& line) {
    while (!log.contains(line) && p.state() != QProcess::NotRunning) {
      p.waitForReadyRead(500);
      log += QString::fromUtf8(p.readAllStandardError());
    }
    log += QString::fromUtf8(p.readAllStandardError());
    return log.contains(line);
  };
  ASSERT_TRUE(waitFor("DRIVE step: await " + go)) << log.toStdString();
  EXPECT_TRUE(log.contains("DRIVE dialog: Gespeichert | Lernsituation gespeichert | Link.lsi")) << log.toStdString();
  EXPECT_EQ(linkText("Link.lsi"), "real/Mitte.lsi");
  EXPECT_EQ(linkText("real/Mitte.lsi"), "Real.lsi");
  EXPECT_NE(inode(), original);
  EXPECT_TRUE(archiveTest());

  // Another window's save of the file the link names.
  {
    QFile other(real + ".neu");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0'));
  }
  ASSERT_EQ(::rename(QFile::encodeName(real + ".neu").constData(), QFile::encodeName(real).constData()), 0);
  const qint64 theirs = inode();
  QFile(go).open(QIODevice::WriteOnly);
  ASSERT_TRUE(p.waitForFinished(300000));
  log += QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
  EXPECT_EQ(log.count(QString::fromUtf8("DRIVE dialog: Lernsituation geändert")), 1) << log.toStdString();
  EXPECT_EQ(linkText("Link.lsi"), "real/Mitte.lsi");
  EXPECT_EQ(linkText("real/Mitte.lsi"), "Real.lsi");
  EXPECT_NE(inode(), theirs);
  EXPECT_TRUE(archiveTest());
  EXPECT_EQ(QDir(dir("real")).entryList(QDir::Files | QDir::Hidden | QDir::System), (QStringList{"Mitte.lsi", "Real.lsi"}));
}

// A learning situation on a USB stick (exFAT), the stick plugged out and in
// while it is open: exFAT numbers the file anew, and "Speichern" replaces
// it without a question, after the opening and after a save alike. Once
// another writer changed its bytes (size and time put back) while the
// stick was out, "Speichern" asks, and "Abbrechen" keeps that writer's file.
TEST_F(DrivenTest, AFilePluggedOutAndInIsAskedAboutOnlyWhenItsBytesChanged) {
  // The mount folder is the learner's, writable also while the stick is out.
  ASSERT_TRUE(QDir().mkpath(dir("Stick")));
  runAsOrdinaryUser();
  testsupport::ExfatStick stick(dir("stick.img"), dir("Stick"), kOrdinaryUser);
  if (!stick.why().isEmpty() || !stick.mount()) GTEST_SKIP() << stick.why().toStdString();
  ASSERT_TRUE(testsupport::writeFile(dir("Stick/Anderes.txt"), "anderes"));
  const QString lsi = copyOf("basis.lsi", "Stick/Klasse.lsi");
  // Out and in, until the archive has another number than before (exFAT
  // numbers files in the order they are looked at).
  const auto plugOutAndIn = [&] {
    const qint64 before = testsupport::inodeOf(lsi);
    for (const bool otherFirst : {false, true}) {
      if (!stick.unmount() || !stick.mount()) return false;
      if (otherFirst) testsupport::inodeOf(dir("Stick/Anderes.txt"));
      if (testsupport::inodeOf(lsi) != before) return true;
    }
    return false;
  };
  // Three turns of the stick out and in: after the opening, after a save,
  // and with another writer's change before the last.
  const QStringList go = {dir("weiter-1"), dir("weiter-2"), dir("weiter-3")};
  QProcess p;
  ASSERT_TRUE(start(p,
                    {"changed", "await " + go[0], "menu FileSave", "click OK", "changed", "await " + go[1],
                     "menu FileSave", "click OK", "changed", "await " + go[2], "menu FileSave",
                     "click Abbrechen", "menu FileClose", "click OK", "menu FileQuit"},
                    {lsi}));
  QString log;
  QByteArray theirs;
  for (const QString& turn : go) {
    SCOPED_TRACE(turn.toStdString());
    log += readUntil(p, "DRIVE step: await " + turn);
    ASSERT_TRUE(log.contains("DRIVE step: await " + turn)) << log.toStdString();
    if (turn == go.last()) {
      // Another writer's change of one byte, its size and time put back,
      // before the stick is plugged out.
      struct stat st {};
      ASSERT_EQ(::stat(QFile::encodeName(lsi).constData(), &st), 0);
      QByteArray bytes = testsupport::fileBytes(lsi);
      bytes[bytes.size() / 2] = char(~bytes[bytes.size() / 2]);
      ASSERT_TRUE(testsupport::writeFile(lsi, bytes));
      const struct timespec times[2] = {st.st_atim, st.st_mtim};
      ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(lsi).constData(), times, 0), 0);
      theirs = bytes;
    }
    ASSERT_TRUE(plugOutAndIn()) << stick.why().toStdString();
    QFile(turn).open(QIODevice::WriteOnly);
  }
  ASSERT_TRUE(p.waitForFinished(300000));
  log += QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
  EXPECT_EQ(log.count("DRIVE dialog: Gespeichert | Lernsituation gespeichert | Klasse.lsi"), 2)
      << log.toStdString();
  EXPECT_EQ(log.count(QString::fromUtf8(
                "DRIVE dialog: Lernsituation geändert | Die Datei Klasse.lsi wurde geändert")),
            1)
      << log.toStdString();
  EXPECT_TRUE(testsupport::fileBytes(lsi) == theirs);  // "Abbrechen": the other writer's bytes kept
}

// A learning situation at the root of a USB stick, the stick pulled while
// its mount folder stays: "Speichern" says that the file is gone from where
// it was opened and writes nothing into that folder on "Abbrechen";
// "Speichern als" saves where the learner chooses.
TEST_F(DrivenTest, AFileWhoseStickWasPulledIsNotSavedIntoTheFolderLeftBehind) {
  // The mount folder is the learner's, writable also while the stick is out.
  ASSERT_TRUE(QDir().mkpath(dir("Stick")));
  runAsOrdinaryUser();
  testsupport::ExfatStick stick(dir("stick.img"), dir("Stick"), kOrdinaryUser);
  if (!stick.why().isEmpty() || !stick.mount()) GTEST_SKIP() << stick.why().toStdString();
  const QString lsi = copyOf("basis.lsi", "Stick/Wurzel.lsi");
  const QString go = dir("weiter-1");
  const QString goOn = dir("weiter-2");
  QProcess p;
  ASSERT_TRUE(start(
      p,
      {"changed", "await " + go, "menu FileSave", "click Abbrechen", "await " + goOn, "menu FileSave",
       "click Speichern als", "file " + dir("Gerettet.lsi"), "click OK", "menu FileClose", "menu FileQuit"},
      {lsi}));
  QString log = readUntil(p, "DRIVE step: await " + go);
  ASSERT_TRUE(log.contains("DRIVE step: await " + go)) << log.toStdString();
  ASSERT_TRUE(stick.unmount());
  const auto leftBehind = [this] {
    return QDir(dir("Stick"))
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  };
  ASSERT_EQ(leftBehind(), QStringList());
  QFile(go).open(QIODevice::WriteOnly);
  log += readUntil(p, "DRIVE step: await " + goOn);
  ASSERT_TRUE(log.contains("DRIVE step: await " + goOn)) << log.toStdString();
  EXPECT_TRUE(
      log.contains(QString::fromUtf8("DRIVE dialog: Datei nicht mehr vorhanden | Die Datei Wurzel.lsi ist "
                                     "nicht mehr dort, wo diese Lernsituation geöffnet wurde. Der Ordner ") +
                   dir("Stick") + " liegt jetzt auf einem anderen Laufwerk"))
      << log.toStdString();
  EXPECT_EQ(leftBehind(), QStringList());
  QFile(goOn).open(QIODevice::WriteOnly);
  ASSERT_TRUE(p.waitForFinished(300000));
  log += QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
  EXPECT_EQ(log.count("DRIVE dialog: Datei nicht mehr vorhanden"), 2) << log.toStdString();
  EXPECT_EQ(leftBehind(), QStringList());
  EXPECT_FALSE(storedIn(dir("Gerettet.lsi"), "vevo.sqlite", "select count(*) from customers").isEmpty());
}

// The working folder write-protected while a learning situation is open
// with a change: "Lernsituation > Speichern" writes the archive, whose
// stores cannot be opened again. One message says that the file holds the
// work and that the learning situation is closed; no failure is told, and
// the program ends normally.
TEST_F(DrivenTest, ASaveWhoseStoresCannotOpenAgainIsToldOnceAsSaved) {
  const QString lsi = copyOf("basis.lsi", "Klasse.lsi");
  runAsOrdinaryUser();
  const QString go = dir("weiter");
  QProcess p;
  ASSERT_TRUE(start(p, {"changed", "await " + go, "menu FileSave", "click OK", "menu FileQuit"}, {lsi}));
  QString log = readUntil(p, "DRIVE step: await " + go);
  ASSERT_TRUE(log.contains("DRIVE step: await " + go)) << log.toStdString();
  {
    SQLiteDatabase db(QDir(workingDir()).filePath("vevo.sqlite"));
    ASSERT_TRUE(db.Connect());
    ASSERT_TRUE(db.ExecuteSQL("update customers set LastName = 'Gespeichert' where _rowid = 1"));
    db.Close();
  }
  ASSERT_TRUE(QFile::setPermissions(workingDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  QFile(go).open(QIODevice::WriteOnly);
  const bool ended = p.waitForFinished(300000);
  QFile::setPermissions(workingDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ASSERT_TRUE(ended);
  log += QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << log.toStdString();
  EXPECT_EQ(log.count("DRIVE dialog:"), 1) << log.toStdString();
  EXPECT_TRUE(log.contains(QString::fromUtf8(
      "DRIVE dialog: Gespeichert | Lernsituation gespeichert | Klasse.lsi  Die Datei enthält Ihre gesamte Arbeit. "
      "Danach ließen sich die Datenbanken der Lernsituation nicht wieder öffnen: Die Datenbank ist "
      "schreibgeschützt (attempt to write a readonly database).  Die Lernsituation ist deshalb geschlossen. Sie "
      "können sie wieder öffnen, sobald in das Arbeitsverzeichnis ") + workingDir() + " geschrieben werden kann."))
      << log.toStdString();
  EXPECT_FALSE(log.contains("Anwendungsfehler")) << log.toStdString();
  EXPECT_FALSE(log.contains("Fehler beim Speichern")) << log.toStdString();
  EXPECT_TRUE(log.contains("DRIVE step: menu FileQuit")) << log.toStdString();
  EXPECT_EQ(storedIn(lsi, "vevo.sqlite", "select LastName from customers where _rowid = 1"), "Gespeichert");
}

// The program as an ordinary user under umask 077, with another user
// beside it: the first start's copies (the templates in
// Documents/VENTORIX/Daten, configs.sqlite) and an archive "Speichern als"
// makes under a new name are the learner's only. "Speichern als" onto
// "Abgabe.lsi" in a class folder anyone may write, a link the other user
// placed there to a file in his own folder, is refused by name: his file
// and folder stay as they were, and nothing of the learner's lands there.
TEST_F(DrivenTest, SaveAsOntoAnotherUsersLinkInASharedFolderIsRefusedAndNewFilesArePrivate) {
  testsupport::SharedFolder scene;
  std::string why;
  if (!scene.make(why)) GTEST_SKIP() << why;
  const QString lsi = copyOf("basis.lsi", "Klasse.lsi");
  runAsOrdinaryUser();
  const QString fresh = scene.own() + QStringLiteral("/Neu.lsi");
  const auto before = scene.state();
  Run r;
  {
    const testsupport::UmaskScope umask(077);
    r = run({"menu FileOpen", "file " + lsi, "menu FileSaveAs", "file " + scene.link(), "click Ja", "click OK",
             "menu FileSaveAs", "file " + fresh, "click OK", "menu FileClose", "menu FileQuit"});
  }
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains(QString::fromUtf8("Die Datei \u201E") + scene.link() +
                             QString::fromUtf8("\u201C wird nicht geschrieben: Sie ist eine Verkn\u00FCpfung eines "
                                               "anderen Benutzers in einem Ordner, in den alle schreiben "
                                               "d\u00FCrfen.")))
      << r.log.toStdString();
  EXPECT_FALSE(r.log.contains(QString::fromUtf8("erfolgreich gespeichert | ") + scene.link())) << r.log.toStdString();
  EXPECT_EQ(scene.state(), before);
  EXPECT_EQ(testsupport::landed(scene.othersFile()).content, "die Datei des anderen");

  EXPECT_TRUE(r.log.contains(QString::fromUtf8("Lernsituation erfolgreich gespeichert | ") + fresh))
      << r.log.toStdString();
  EXPECT_EQ(testsupport::landed(fresh).mode & 07777, 0600u);
  EXPECT_EQ(testsupport::landed(fresh).owner, testsupport::kLearner);
  QStringList copies;
  QDirIterator it(home.path(), {"*.lsi", "configs.sqlite"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.contains("/Documents/VENTORIX/") || path.endsWith("/configs.sqlite")) copies << path;
  }
  EXPECT_TRUE(copies.contains(QDir(home.path()).filePath("Documents/VENTORIX/Daten/basis.lsi")))
      << copies.join(' ').toStdString();
  EXPECT_EQ(copies.filter("configs.sqlite").size(), 1) << copies.join(' ').toStdString();
  for (const QString& path : copies) EXPECT_EQ(testsupport::landed(path).mode & 07777, 0600u) << path.toStdString();
}

// An open learning situation whose program is killed (kill -9) leaves its
// files in the working folder. The next start's "Löschen", or its "Öffnen"
// and then "Schließen", removes every file the opening unpacked, also from
// an archive without a manifest and one whose manifest does not name every
// file; the start after that asks nothing.
TEST_F(DrivenTest, ALearningSituationKilledWhileOpenIsClearedByTheRecovery) {
  const QString store = dir("data/com.quartzline.ventorix");
  const QByteArray database = [] {
    QFile f(testpaths::share(QStringLiteral("vevo.sqlite")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  const QByteArray preferences = [] {
    QFile f(testpaths::share(QStringLiteral("prefs.sqlite")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  ASSERT_FALSE(database.isEmpty());
  ASSERT_FALSE(preferences.isEmpty());
  const QList<QPair<QString, QByteArray>> withoutManifest = {
      {"vevo.sqlite", database}, {"prefs.sqlite", preferences}, {QString::fromUtf8("Notiz Ş王.txt"), "Aufgabe 1"}};
  const QList<QPair<QString, QByteArray>> partialManifest =
      QList<QPair<QString, QByteArray>>{{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"}} + withoutManifest;
  const QString open = QString::fromUtf8("click Öffnen");
  const QString erase = QString::fromUtf8("click Löschen");
  const struct Case {
    const char* what;
    QList<QPair<QString, QByteArray>> entries;  // empty: "Neu" (the template)
    QStringList recovery;                       // the answers at the next start
  } cases[] = {
      {"no manifest, Löschen", withoutManifest, {erase}},
      {"no manifest, Öffnen and Schließen", withoutManifest, {open, "menu FileClose", "click OK"}},
      {"a manifest missing a file, Löschen", partialManifest, {erase}},
      {"a manifest missing a file, Öffnen and Schließen", partialManifest, {open, "menu FileClose", "click OK"}},
      {"the template, Löschen", {}, {erase}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir(dir("data")).removeRecursively());
    QDir().mkpath(dir("data"));
    QStringList script{"menu FileNew"};
    QString title = "basis.lsi";
    if (!c.entries.isEmpty()) {
      title = "Unterricht.lsi";
      PKZip::ZipWriter w;
      for (const auto& e : c.entries) w.AppendEntry(e.first, e.second, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
      w.Commit(FolderItem(dir(title)), true);
      script = QStringList{"menu FileOpen", "file " + dir(title)};
    }
    // Open, and killed while it is open.
    openAndKill(script, title);
    if (HasFatalFailure()) return;
    const QDir working(store + "/Arbeitsdateien");
    const auto items = [&working] {
      return working.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    ASSERT_TRUE(items().contains("vevo.sqlite")) << items().join('|').toStdString();
    if (!c.entries.isEmpty()) {
      ASSERT_TRUE(items().contains(c.entries.last().first));
    }

    const Run recovery = run(c.recovery + QStringList{"menu FileQuit"});
    EXPECT_EQ(recovery.status, 0) << recovery.log.toStdString();
    EXPECT_TRUE(recovery.log.contains("DRIVE dialog: Lernsituation vorhanden")) << recovery.log.toStdString();
    EXPECT_EQ(items(), QStringList()) << items().join('|').toStdString();

    const Run next = run({"menu FileQuit"});
    EXPECT_EQ(next.status, 0) << next.log.toStdString();
    EXPECT_FALSE(next.log.contains("Lernsituation vorhanden")) << next.log.toStdString();
  }
}

// The application-data folder exists but cannot be written (left to
// another user by a run with sudo, say): "Speicherpfad auswählen" comes,
// and the working folder lies beside the program, or, when that cannot be
// written either, in the folder picked at "Verzeichnis wählen". The
// learning situation's stores are the files unpacked there: the company
// editor and the customer list show the archive's own data, the shop is
// handed those files, and the changes made in the editors are in the saved
// archive. Nothing is asked twice, and nothing goes below "Dokumente".
TEST_F(DrivenTest, AReadOnlyApplicationDataFolderKeepsTheStoresInTheWorkingFolder) {
  const QString unpacked = dir("vorlage");
  unpackMarked(unpacked);
  const auto writeMarkerArchive = [&](const QString& lsi) {
    PKZip::ZipWriter w;
    for (const QString& name : QDir(unpacked).entryList(QDir::Files)) {
      QFile f(QDir(unpacked).filePath(name));
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      w.AppendEntry(name, f.readAll(), QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    }
    w.Commit(FolderItem(lsi), true);
  };
  // A port of four digits nothing listens on, for the shop.
  int port = 0;
  {
    QTcpServer probe;
    for (int p = 9300 + int(QCoreApplication::applicationPid() % 500); p < 9999 && !port; ++p)
      if (probe.listen(QHostAddress::LocalHost, quint16(p))) port = p;
  }
  ASSERT_GT(port, 0);

  const struct Case {
    const char* what;
    bool programFolderWritable;
    QStringList start;    // the answers at the start
    const char* working;  // the working folder, below the home
  } cases[] = {
      {"\"Speicherpfad auswählen\" cancelled", true, {"cancel"}, "bin/Arbeitsdateien"},
      {"a folder picked at \"Speicherpfad auswählen\"", true, {"file " + dir("Eigen")}, "bin/Arbeitsdateien"},
      {"the program's folder read-only too, a folder picked at \"Verzeichnis wählen\"",
       false,
       {"file " + dir("Eigen"), "click OK", "file " + dir("Wahl")},
       "Wahl/Arbeitsdateien"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* d : {"data", "Documents", "bin", "Eigen", "Wahl"}) {
      QDir(dir(QString::fromLatin1(d))).removeRecursively();
      QDir().mkpath(dir(QString::fromLatin1(d)));
    }
    const QString lsi = dir(QString::fromUtf8("Unterricht Ş王.lsi"));
    writeMarkerArchive(lsi);
    env.insert("VENTORIX_DRIVE_APPFOLDER", c.programFolderWritable ? dir("bin") : blocked("bin"));
    const QString support = lockSupportFolder();

    const Run r = run(c.start + QStringList{
                                    "menu FileOpen",
                                    "file " + lsi,
                                    "menu LaunchWebshop",
                                    "click ?",
                                    "set Portfield " + QString::number(port),
                                    "click OK",
                                    "click Onlineshop starten",
                                    QString::fromUtf8("click Rückkehr zu VENTORIX"),
                                    QString::fromUtf8("click Schließen"),
                                    "menu GeneralCompany",
                                    "expect EditName1 Marker GmbH",
                                    "set EditName1 Neue Marke GmbH",
                                    "click Speichern",
                                    "menu GeneralCustomer",
                                    "row ListBoxAlle Markerfrau",
                                    QString::fromUtf8("set EditLastName Geändert"),
                                    "click Speichern",
                                    QString::fromUtf8("click Schließen"),
                                    "menu FileSave",
                                    "click OK",  // "Lernsituation gespeichert"
                                    "menu FileClose",
                                    "menu FileQuit",
                                });
    QFile::setPermissions(support, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(r.status, 0) << r.log.toStdString();
    EXPECT_TRUE(r.log.contains(QString::fromUtf8("DRIVE dialog: Gespeichert | Lernsituation gespeichert")));
    EXPECT_EQ(r.log.count(QString::fromUtf8("DRIVE dialog: Speicherpfad auswählen")), 1);
    EXPECT_EQ(r.log.count(QString::fromUtf8("Keine Schreibberechtigung für Lernsituationen")),
              c.programFolderWritable ? 0 : 1);

    // The shop was handed the working folder and its two files.
    const QString working = dir(QString::fromLatin1(c.working));
    const QStringList lines = r.log.split('\n');
    const qsizetype handed = lines.indexOf(QStringLiteral("Starting server with paths:"));
    ASSERT_GE(handed, 0) << r.log.toStdString();
    EXPECT_EQ(lines.mid(handed + 1, 3),
              (QStringList{working, working + "/prefs.sqlite", working + "/vevo.sqlite"}));

    // The saved archive holds both changes; no store was made below Documents.
    EXPECT_EQ(storedIn(lsi, "vevo.sqlite", "select LastName from customers where _rowid = 1"),
              QString::fromUtf8("Geändert"));
    EXPECT_EQ(storedIn(lsi, "prefs.sqlite", "select value from preferences where name = 'company.editname1'"),
              QStringLiteral("Neue Marke GmbH"));
    EXPECT_FALSE(QFileInfo::exists(dir("Documents/VENTORIX/Arbeitsdateien")));
    EXPECT_FALSE(QFileInfo::exists(dir("Documents/VENTORIX/Voreinstellungen")));
  }
}

// The same folder at a start after an unclean end (the working folder beside
// the program still holds a learning situation): "Öffnen" at "Lernsituation
// vorhanden" opens the working folder's own stores, as the company editor
// shows.
TEST_F(DrivenTest, ARecoveryWithAReadOnlyApplicationDataFolderOpensTheWorkingFolderStores) {
  unpackMarked(dir("bin/Arbeitsdateien"));
  env.insert("VENTORIX_DRIVE_APPFOLDER", dir("bin"));
  const QString support = lockSupportFolder();
  const Run r = run({
      "cancel",                             // "Speicherpfad auswählen"
      QString::fromUtf8("click Öffnen"),  // "Lernsituation vorhanden"
      "menu GeneralCompany",
      "expect EditName1 Marker GmbH",
      QString::fromUtf8("click Schließen"),
  });
  QFile::setPermissions(support, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The script's end with the program still running: every step went as written.
  EXPECT_EQ(r.status, 97) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("DRIVE dialog: Lernsituation vorhanden"));
  EXPECT_TRUE(r.log.contains(QString::fromUtf8("DRIVE step: click Schließen")));
  EXPECT_FALSE(QFileInfo::exists(dir("Documents/VENTORIX/Voreinstellungen")));
}

// The data folder settled before the working folder, as after one run with
// sudo: "Speicherpfad auswählen" answered with a folder "…/Arbeitsdateien"
// that holds the learner's own learning situation, then "Verzeichnis
// wählen" with the folder that holds it. That pick is refused with its
// reason and the dialog comes again; the next pick is taken, and an archive
// opened, changed and saved there leaves the own learning situation where
// it was. And Documents a link into the working folder: the start ends with
// its reason before anything is made there, everything under it kept.
TEST_F(DrivenTest, TheWorkingFolderAndTheLearnersFoldersNeverNest) {
  const QByteArray own("PK\x03\x04 eigene Lernsituation", 26);
  const auto write = [](const QString& file, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  const auto read = [](const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
  };

  {
    SCOPED_TRACE("a pick whose Arbeitsdateien is the data folder");
    const QString data = dir("daten/Arbeitsdateien");
    write(data + "/Benutzer/meine.lsi", own);
    QDir().mkpath(dir("Wahl"));
    const QString lsi = copyOf("basis.lsi", QString::fromUtf8("Unterricht Ł✓.lsi"));
    env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
    const QString support = lockSupportFolder();
    const Run r = run({"file " + data, "click OK", "file " + dir("daten"), "click OK", "file " + dir("Wahl"),
                       "menu FileOpen", "file " + lsi, "menu GeneralCustomer", "row ListBoxAlle Brandauer",
                       QString::fromUtf8("set EditLastName Geändert"), "click Speichern",
                       QString::fromUtf8("click Schließen"), "menu FileSave", "click OK", "menu FileClose",
                       "menu FileQuit"});
    QFile::setPermissions(support, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(r.status, 0) << r.log.toStdString();
    EXPECT_EQ(r.log.count(QString::fromUtf8("Das gewählte Verzeichnis kann nicht verwendet werden")), 1)
        << r.log.toStdString();
    EXPECT_TRUE(r.log.contains(QString::fromUtf8("„") + data + QString::fromUtf8("“ (eigenes Datenverzeichnis)")));
    EXPECT_TRUE(r.log.contains(QString::fromUtf8("DRIVE dialog: Gespeichert | Lernsituation gespeichert")));
    EXPECT_EQ(storedIn(lsi, "vevo.sqlite", "select count(*) from customers where LastName = 'Geändert'"), "1");
    EXPECT_EQ(read(data + "/Benutzer/meine.lsi"), own);
    EXPECT_FALSE(QFileInfo::exists(data + "/vevo.sqlite"));
    EXPECT_TRUE(QFileInfo(dir("Wahl/Arbeitsdateien")).isDir());
  }
  {
    SCOPED_TRACE("Documents a link into the working folder");
    QDir(dir("data")).removeRecursively();
    const QString docs = workingDir() + "/docs";
    write(docs + "/VENTORIX/Benutzer/meine.lsi", own);
    QDir(dir("Documents")).removeRecursively();
    ASSERT_TRUE(QFile::link(docs, dir("Documents")));
    env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
    runAsOrdinaryUser();  // the new files the program's own
    const Run r = run({"click OK"});  // the message, then the program ends
    EXPECT_EQ(r.status, 1) << r.log.toStdString();
    EXPECT_TRUE(r.log.contains(QString::fromUtf8("Eigene Lernsituationen nicht angelegt"))) << r.log.toStdString();
    EXPECT_EQ(read(docs + "/VENTORIX/Benutzer/meine.lsi"), own);
    EXPECT_FALSE(QFileInfo::exists(docs + "/VENTORIX/Daten"));
    EXPECT_EQ(QDir(docs + "/VENTORIX").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Benutzer"});
  }
}

QMap<QString, QByteArray> treeOf(const QString& folder, const QString& changing = QString()) {
  return testsupport::folderTree(folder, changing);
}

void writeFile(const QString& file, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(file).path());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
  f.write(bytes);
}

// The configuration store in the data folder's "Voreinstellungen", which
// the program keeps open and writes.
const QString kConfigStore = QStringLiteral("Voreinstellungen/configs.sqlite");

const QByteArray kOwnSituation("PK\x03\x04 eigene Lernsituation", 26);

// A data folder as the program lays it out, with the learner's own
// learning situation.
void makeDataFolder(const QString& folder) {
  writeFile(folder + "/Benutzer/meine.lsi", kOwnSituation);
  writeFile(folder + "/Daten/muster.lsi", "Muster");
  writeFile(folder + "/Voreinstellungen/notiz.txt", "Einstellung");
}

// Documents itself write-protected, its "VENTORIX/Benutzer" writable and
// holding the learner's own learning situation, the program's folder
// writable: the own learning situations stay below Documents, and no
// "Benutzer" is made beside the program.
TEST_F(DrivenTest, AWritableVentorixBelowAWriteProtectedDocumentsIsUsed) {
  writeFile(dir("Documents/VENTORIX/Benutzer/meine.lsi"), kOwnSituation);
  QDir().mkpath(dir("prog"));
  env.insert("VENTORIX_DRIVE_APPFOLDER", dir("prog"));
  runAsOrdinaryUser();
  ASSERT_TRUE(QFile::setPermissions(dir("Documents"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  const Run r = run({"menu FileQuit"});
  QFile::setPermissions(dir("Documents"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains("LearningSituation in Documents exists")) << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("Keine Schreibberechtigung")) << r.log.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir("prog/Benutzer")));
  EXPECT_EQ(treeOf(dir("Documents")),
            (QMap<QString, QByteArray>{{"VENTORIX", "<Ordner>"},
                                       {"VENTORIX/Benutzer", "<Ordner>"},
                                       {"VENTORIX/Benutzer/meine.lsi", kOwnSituation}}));
}

// "Verzeichnis wählen" answered with a folder whose "Arbeitsdateien" the
// learner already uses: its own files, or a data folder of an earlier run
// two levels deep. The pick is refused with what lies there and the dialog
// comes again; the next pick is taken, an archive opens there, and the
// learner's files stay byte for byte.
TEST_F(DrivenTest, APickedWorkingFolderHoldingTheLearnersFilesIsAskedAgain) {
  const struct {
    const char* what;
    QStringList files;  // in Schule/Arbeitsdateien
    QStringList named;  // the items the refusal names
  } cases[] = {
      {"the learner's own files", {"Hausaufgabe.txt", "Notizen/a.txt"}, {"Hausaufgabe.txt", "Notizen"}},
      {"a data folder of an earlier run two levels deep",
       {"2024/VX/Benutzer/meine.lsi", "2024/VX/Daten/muster.lsi", "2024/VX/Voreinstellungen/notiz.txt"},
       {"2024"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* d : {"data", "own", "Schule", "Wahl"}) {
      QDir(dir(QString::fromLatin1(d))).removeRecursively();
      QDir().mkpath(dir(QString::fromLatin1(d)));
    }
    const QString school = dir("Schule/Arbeitsdateien");
    for (const QString& f : c.files) writeFile(school + "/" + f, kOwnSituation + f.toUtf8());
    const auto before = treeOf(dir("Schule"));
    const QString lsi = copyOf("basis.lsi", "A.lsi");
    env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
    const QString support = lockSupportFolder();
    const Run r = run({"file " + dir("own"), "click OK", "file " + dir("Schule"), "click OK",
                       "file " + dir("Wahl"), "menu FileOpen", "file " + lsi, "menu FileClose", "menu FileQuit"});
    QFile::setPermissions(support, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(r.status, 0) << r.log.toStdString();
    QStringList named;
    for (const QString& n : c.named) named << QString::fromUtf8("„") + school + "/" + n + QString::fromUtf8("“");
    EXPECT_EQ(r.log.count(QString::fromUtf8("Das gewählte Verzeichnis kann nicht verwendet werden | In „") + school +
                          QString::fromUtf8("“ liegt, was zu keiner Lernsituation gehört: ") + named.join(", ") +
                          QString::fromUtf8(". Der Inhalt dieses Ordners wird beim Öffnen einer Lernsituation "
                                            "ersetzt. Bitte wählen Sie einen anderen Ordner")),
              1)
        << r.log.toStdString();
    EXPECT_TRUE(r.log.contains(QString::fromUtf8("::: Lernsituation geöffnet: A.lsi"))) << r.log.toStdString();
    EXPECT_EQ(treeOf(dir("Schule")), before);
    EXPECT_TRUE(QFileInfo(dir("Wahl/Arbeitsdateien")).isDir());
  }
}

// A learning situation open in the folder picked at "Verzeichnis wählen",
// the program killed: the next start takes the same pick and offers the
// recovery, also for a file the archive's manifest does not list and for
// the files of an archive without a manifest, with an empty folder made
// there meanwhile; "Löschen" deletes the files the opening unpacked.
TEST_F(DrivenTest, AKillInAPickedFolderIsOfferedToTheRecoveryAtTheSamePick) {
  const QByteArray database = templateFile("vevo.sqlite");
  const QByteArray preferences = templateFile("prefs.sqlite");
  ASSERT_FALSE(database.isEmpty());
  ASSERT_FALSE(preferences.isEmpty());
  const struct {
    const char* what;
    QList<QPair<QString, QByteArray>> entries;
  } cases[] = {
      {"a manifest that does not list a file",
       {{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"},
        {"vevo.sqlite", database},
        {"prefs.sqlite", preferences},
        {"Aufgabe.pdf", "%PDF-1.4"}}},
      {"no manifest", {{"vevo.sqlite", database}, {"prefs.sqlite", preferences}, {"Logo.png", "PNG"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* d : {"data", "own", "Wahl"}) {
      QDir(dir(QString::fromLatin1(d))).removeRecursively();
      QDir().mkpath(dir(QString::fromLatin1(d)));
    }
    const QString lsi = dir("Unterricht.lsi");
    QFile::remove(lsi);
    PKZip::ZipWriter w;
    for (const auto& e : c.entries)
      w.AppendEntry(e.first, e.second, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    w.Commit(FolderItem(lsi), true);
    env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
    const QString support = lockSupportFolder();
    const QStringList pick{"file " + dir("own"), "click OK", "file " + dir("Wahl")};
    const QDir working(dir("Wahl/Arbeitsdateien"));
    const auto items = [&working] {
      return working.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
    };

    openAndKill(pick + QStringList{"menu FileOpen", "file " + lsi}, "Unterricht.lsi");
    if (HasFatalFailure()) return;
    ASSERT_TRUE(items().contains(c.entries.last().first)) << items().join('|').toStdString();
    ASSERT_TRUE(working.mkdir("leer"));
    // The learner's own, as the program's user: one of another user could
    // not be moved by the switch and would count as the learner's.
    if (::geteuid() == 0) {
      ASSERT_EQ(::lchown(QFile::encodeName(working.filePath("leer")).constData(), kOrdinaryUser, kOrdinaryUser),
                0);
    }

    const Run recovery = run(pick + QStringList{QString::fromUtf8("click Löschen"), "menu FileQuit"});
    QFile::setPermissions(support, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(recovery.status, 0) << recovery.log.toStdString();
    EXPECT_FALSE(
        recovery.log.contains(QString::fromUtf8("Das gewählte Verzeichnis kann nicht verwendet werden")))
        << recovery.log.toStdString();
    EXPECT_EQ(recovery.log.count("DRIVE dialog: Lernsituation vorhanden"), 1) << recovery.log.toStdString();
    EXPECT_EQ(items(), QStringList{"leer"});
  }
}

// A learning situation open in the folder picked at "Verzeichnis wählen",
// the program killed, and then an item of the learner's put into its
// "Arbeitsdateien": the same pick is refused, and the refusal names the
// items and the folder and tells both ways on. Another folder picked, the
// program starts without the recovery and the killed one's files stay as
// they were; the items moved out while the refusal is shown and the same
// folder picked again, the recovery is offered.
// The archive "Unterricht.lsi" of the template's two stores.
QString writeLesson(const QString& lsi, const QByteArray& database, const QByteArray& preferences) {
  PKZip::ZipWriter w;
  for (const auto& e : QList<QPair<QString, QByteArray>>{{"manifest.txt", "vevo.sqlite\nprefs.sqlite\n"},
                                                         {"vevo.sqlite", database},
                                                         {"prefs.sqlite", preferences}})
    w.AppendEntry(e.first, e.second, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
  w.Commit(FolderItem(lsi), true);
  return lsi;
}

// The refusal of the pick `pick` whose working folder `working` holds the
// learner's `items` (paths, sorted), named `named` in the ways on, as the
// driven program writes it; `waysOn`: with the ways to the recovery.
QString pickRefusal(const QString& pick, const QString& working, const QStringList& items,
                    const QString& named, bool waysOn) {
  QStringList quoted;
  for (const QString& item : items) quoted << QString::fromUtf8("„") + item + QString::fromUtf8("“");
  QString text =
      QString::fromUtf8("DRIVE dialog:  | Das gewählte Verzeichnis kann nicht verwendet werden | In „") +
      working + QString::fromUtf8("“ liegt, was zu keiner Lernsituation gehört: ") + quoted.join(", ") +
      QString::fromUtf8(". Der Inhalt dieses Ordners wird beim Öffnen einer Lernsituation ersetzt.");
  if (waysOn)
    text += QString::fromUtf8(
                " Dort liegen außerdem noch die Daten einer Lernsituation, die beim letzten Aufruf nicht "
                "geschlossen wurde. Um sie wiederherzustellen, verschieben Sie ") +
            named + QString::fromUtf8(" aus dem Ordner heraus und wählen Sie danach „") + pick +
            QString::fromUtf8(
                "“ erneut; das Programm bietet dann an, die Lernsituation zu öffnen oder zu löschen. "
                "Wenn Sie stattdessen einen anderen Ordner wählen, bleiben die nicht gespeicherten "
                "Daten in „") +
            working + QString::fromUtf8("“ zurück.");
  else
    text += QString::fromUtf8(" Bitte wählen Sie einen anderen Ordner");
  return text + QLatin1Char('\n');
}

TEST_F(DrivenTest, APickRefusedAfterAKillTellsBothWaysOn) {
  const QByteArray database = templateFile("vevo.sqlite");
  const QByteArray preferences = templateFile("prefs.sqlite");
  ASSERT_FALSE(database.isEmpty());
  ASSERT_FALSE(preferences.isEmpty());
  for (const char* d : {"data", "own", "Wahl", "Anders"}) QDir().mkpath(dir(QString::fromLatin1(d)));
  const QString lsi = writeLesson(dir("Unterricht.lsi"), database, preferences);
  env.insert("VENTORIX_DRIVE_APPFOLDER", blocked("bin"));
  QString support = lockSupportFolder();
  const QStringList pick{"file " + dir("own"), "click OK", "file " + dir("Wahl")};
  const QString working = dir("Wahl/Arbeitsdateien");
  openAndKill(pick + QStringList{"menu FileOpen", "file " + lsi}, "Unterricht.lsi");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(QFileInfo::exists(working + "/vevo.sqlite"));

  const struct {
    const char* what;
    QStringList files;    // put into the working folder
    QStringList folders;  // empty ones put there
    QString named;        // how the ways on name them
  } cases[] = {
      {"a .DS_Store", {".DS_Store"}, {}, QString::fromUtf8("„.DS_Store“")},
      {"an empty Benutzer", {}, {"Benutzer"}, QString::fromUtf8("„Benutzer“")},
      {"a .DS_Store and notes",
       {".DS_Store", "Notizen/a.txt"},
       {},
       QString::fromUtf8("„.DS_Store“ und „Notizen“")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QStringList items;
    for (const QString& f : c.files) {
      writeFile(working + "/" + f, "des Lernenden");
      items << working + "/" + f.section('/', 0, 0);
    }
    for (const QString& f : c.folders) {
      ASSERT_TRUE(QDir().mkpath(working + "/" + f));
      items << working + "/" + f;
    }
    items.removeDuplicates();
    items.sort();
    const QString refusal = pickRefusal(dir("Wahl"), working, items, c.named, true);
    const auto before = treeOf(dir("Wahl"));

    // Another folder: no recovery, the killed one's files where they were.
    support = lockSupportFolder();
    const Run other = run(pick + QStringList{"click OK", "file " + dir("Anders"), "menu FileQuit"});
    EXPECT_EQ(other.status, 0) << other.log.toStdString();
    EXPECT_EQ(other.log.count(refusal), 1) << other.log.toStdString();
    EXPECT_EQ(other.log.count("DRIVE dialog: Lernsituation vorhanden"), 0) << other.log.toStdString();
    EXPECT_EQ(treeOf(dir("Wahl")), before);
    EXPECT_TRUE(QFileInfo(dir("Anders/Arbeitsdateien")).isDir());

    // The items moved out while the refusal is shown, the same folder
    // again: the recovery is offered, and its "Öffnen" opens them (the
    // script's end then leaves them as a crash does).
    support = lockSupportFolder();
    const QString moved = dir("weiter");
    QFile::remove(moved);
    QProcess again;
    ASSERT_TRUE(start(again, pick + QStringList{"await " + moved, "click OK", "file " + dir("Wahl"),
                                                QString::fromUtf8("click Öffnen")}));
    QString log = readUntil(again, "DRIVE step: await");
    ASSERT_TRUE(log.contains("DRIVE step: await")) << log.toStdString();
    for (const QString& item : items) {
      if (QFileInfo(item).isDir())
        EXPECT_TRUE(QDir(item).removeRecursively());
      else
        EXPECT_TRUE(QFile::remove(item));
    }
    QFile(moved).open(QIODevice::WriteOnly);
    ASSERT_TRUE(again.waitForFinished(300000));
    log += QString::fromUtf8(again.readAllStandardError());
    EXPECT_EQ(again.exitCode(), 97) << log.toStdString();
    EXPECT_EQ(log.count(refusal), 1) << log.toStdString();
    EXPECT_EQ(log.count("DRIVE dialog: Lernsituation vorhanden"), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("wiederhergestellte Lernsituation")) << log.toStdString();
    EXPECT_TRUE(QFileInfo::exists(working + "/vevo.sqlite"));
  }
  QFile::setPermissions(support, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The same pick after an opening killed at each of its fsyncs in turn (an
// interrupted switch of the working folder's files), the learner's items
// put in afterwards: the refusal promises the recovery exactly when the
// start offers it once the items are moved out and the folder is picked
// again, and the refused pick moves nothing.
TEST_F(DrivenTest, APickRefusedAfterAnInterruptedOpeningPromisesWhatTheStartDoes) {
  std::string why;
  const QString strace = usableStrace(why);
  if (strace.isEmpty()) GTEST_SKIP() << why;
  const QString lsi = lessonForThePickOfWahl();
  ASSERT_FALSE(lsi.isEmpty());
  const QStringList pick = pickOfWahl();
  const QString working = dir("Wahl/Arbeitsdateien");
  const QString opened = QString::fromUtf8("::: Lernsituation geöffnet: Unterricht.lsi");
  const QStringList items{working + "/.DS_Store", working + "/Notizen"};
  const QString named = QString::fromUtf8("„.DS_Store“ und „Notizen“");
  int promised = 0;
  bool everyOneTried = false;
  for (int n = 1; n <= 64 && !everyOneTried; ++n) {
    SCOPED_TRACE(QStringLiteral("killed at fsync %1").arg(n).toStdString());
    ASSERT_TRUE(QDir(dir("Wahl")).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(dir("Wahl")));
    lockSupportFolder();
    const QString trace = dir("trace.txt");
    launcher = {strace,        "-f",  "-qq",
                "-o",          trace, "-e",
                "trace=fsync", "-e",  QStringLiteral("inject=fsync:signal=KILL:when=%1").arg(n)};
    QProcess first;
    ASSERT_TRUE(start(first, pick + QStringList{"menu FileOpen", "file " + lsi, "await " + dir("nie")}));
    QString log = readUntil(first, opened);
    launcher.clear();
    if (log.contains(opened)) {
      // No n-th fsync before the opening was through: every one was tried.
      everyOneTried = true;
      QFile t(trace);
      EXPECT_TRUE(t.open(QIODevice::ReadOnly));
      const qint64 pid = t.readLine().split(' ').value(0).toLongLong();
      if (pid > 0) ::kill(pid_t(pid), SIGKILL);
      first.waitForFinished(-1);
      continue;
    }
    first.waitForFinished(-1);

    writeFile(working + "/.DS_Store", "des Lernenden");
    writeFile(working + "/Notizen/a.txt", "des Lernenden");
    lockSupportFolder();
    const auto before = treeOf(dir("Wahl"));
    const QString moved = dir("weiter");
    QFile::remove(moved);
    QProcess again;
    ASSERT_TRUE(start(
        again, pick + QStringList{"await " + moved, "click OK", "file " + dir("Wahl"), "menu FileQuit"}));
    QString next = readUntil(again, "DRIVE step: await");
    ASSERT_TRUE(next.contains("DRIVE step: await")) << next.toStdString();
    const bool promise = next.contains(pickRefusal(dir("Wahl"), working, items, named, true));
    EXPECT_TRUE(promise || next.contains(pickRefusal(dir("Wahl"), working, items, named, false)))
        << next.toStdString();
    EXPECT_EQ(treeOf(dir("Wahl")), before);
    EXPECT_TRUE(QDir(working + "/Notizen").removeRecursively());
    EXPECT_TRUE(QFile::remove(working + "/.DS_Store"));
    QFile(moved).open(QIODevice::WriteOnly);
    ASSERT_TRUE(again.waitForFinished(300000));
    next += QString::fromUtf8(again.readAllStandardError());
    // Offered, the question comes where the script quits (98); else the
    // program quits as asked.
    const bool offered = next.contains("DRIVE dialog: Lernsituation vorhanden");
    EXPECT_EQ(promise, offered) << next.toStdString();
    EXPECT_EQ(again.exitCode(), offered ? 98 : 0) << next.toStdString();
    promised += promise;
  }
  EXPECT_TRUE(everyOneTried);
  // The interrupted switches among them leave a learning situation to recover.
  EXPECT_GT(promised, 0);
}

// A folder of the learner's in the working folder that the switch cannot
// take for empty: one the program cannot read (it may hold anything), and
// an empty one it cannot move (mode 0555: moving a folder to another parent
// needs write permission on the folder itself). After an opening killed with
// its switch of the working folder pending, the pick names it among the
// learner's items and moves nothing. Once it is moved out, the same folder
// offers the recovery, and "Öffnen" opens the data; the folder and its file
// stay as they were.
TEST_F(DrivenTest, AFolderTheProgramCannotReadCountsAsTheLearners) {
  std::string why;
  const QString strace = usableStrace(why);
  if (strace.isEmpty()) GTEST_SKIP() << why;
  const QString lsi = lessonForThePickOfWahl();
  ASSERT_FALSE(lsi.isEmpty());
  const QStringList pick = pickOfWahl();
  const QString working = dir("Wahl/Arbeitsdateien");
  const QString note = working + "/.Ventorix-Wechsel";
  // The first kill at an fsync of the opening that leaves the switch's
  // note written.
  for (int n = 1; n <= 64 && !QFileInfo::exists(note); ++n) {
    ASSERT_TRUE(QDir(dir("Wahl")).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(dir("Wahl")));
    lockSupportFolder();
    launcher = {strace,        "-f",        "-qq",
                "-o",          "/dev/null", "-e",
                "trace=fsync", "-e",        QStringLiteral("inject=fsync:signal=KILL:when=%1").arg(n)};
    const Run killed = run(pick + QStringList{"menu FileOpen", "file " + lsi, "menu FileQuit"});
    launcher.clear();
    ASSERT_FALSE(killed.log.contains(QString::fromUtf8("::: Lernsituation geöffnet")))
        << "no kill left the switch pending: " << killed.log.toStdString();
  }
  ASSERT_TRUE(QFileInfo::exists(note));
  // Each case starts from the folder the kill left.
  const auto copied = [](const QString& from, const QString& to) {
    QProcess cp;
    cp.start("cp", {"-a", from, to});
    return cp.waitForFinished(-1) && cp.exitStatus() == QProcess::NormalExit && cp.exitCode() == 0;
  };
  ASSERT_TRUE(copied(dir("Wahl"), dir("Wahl-unterbrochen")));

  const QString privat = working + "/Privat";
  const struct {
    const char* what;
    QString file;  // in "Privat"; none: it is empty
    QFileDevice::Permissions mode;
  } cases[] = {
      {"a folder that cannot be read", "p.txt", {}},
      {"an empty folder of mode 0555", QString(),
       QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir(dir("Wahl")).removeRecursively());
    ASSERT_TRUE(QDir(dir("Privat")).removeRecursively());
    ASSERT_TRUE(copied(dir("Wahl-unterbrochen"), dir("Wahl")));
    ASSERT_TRUE(QDir().mkpath(privat));
    if (!c.file.isEmpty()) writeFile(privat + "/" + c.file, "des Lernenden");
    lockSupportFolder();  // the folder the learner's own, as the program's user
    const auto before = treeOf(dir("Wahl"));
    const QFileDevice::Permissions open =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(privat, c.mode));

    const QString moved = dir("weiter");
    QFile::remove(moved);
    QProcess again;
    ASSERT_TRUE(start(again, pick + QStringList{"await " + moved, "click OK", "file " + dir("Wahl"),
                                                QString::fromUtf8("click Öffnen")}));
    QString log = readUntil(again, "DRIVE step: await");
    ASSERT_TRUE(log.contains("DRIVE step: await")) << log.toStdString();
    const QString refusal = pickRefusal(dir("Wahl"), working, {privat}, QString::fromUtf8("„Privat“"), true);
    EXPECT_EQ(log.count(refusal), 1) << log.toStdString();
    ASSERT_TRUE(QFile::setPermissions(privat, open));
    EXPECT_EQ(treeOf(dir("Wahl")), before);
    // Moved out while the refusal is shown; the same folder picked again.
    ASSERT_TRUE(QDir().rename(privat, dir("Privat")));
    QFile(moved).open(QIODevice::WriteOnly);
    ASSERT_TRUE(again.waitForFinished(300000));
    log += QString::fromUtf8(again.readAllStandardError());
    EXPECT_EQ(again.exitCode(), 97) << log.toStdString();
    EXPECT_EQ(log.count("DRIVE dialog: Lernsituation vorhanden"), 1) << log.toStdString();
    EXPECT_FALSE(log.contains("kann nicht abgeschlossen werden")) << log.toStdString();
    EXPECT_FALSE(log.contains("wiederhergestellte Lernsituation")) << log.toStdString();
    EXPECT_FALSE(QFileInfo::exists(note));
    EXPECT_TRUE(QFileInfo::exists(working + "/vevo.sqlite"));
    EXPECT_TRUE(QFileInfo(dir("Privat")).isDir());
    if (!c.file.isEmpty()) {
      QFile kept(dir("Privat/" + c.file));
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), QByteArray("des Lernenden"));
    }
  }
}

// The own learning situations ("Benutzer") moved through Extras >
// Einstellungen to "eigenes Verzeichnis": every file arrives with its bytes,
// also one whose name is not UTF-8, at depth 1 and 2, before the old folder
// is deleted.
TEST_F(DrivenTest, TheMoveOfTheOwnFolderTakesEveryFileWhateverItsName) {
  const testsupport::RemovedAtEnd cleanup(home.path());
  const QString benutzer = dir("Documents/VENTORIX/Benutzer");
  const QString raw = testsupport::latin1Name("Bericht_\xe4.pdf");
  const QStringList files = {raw, "Alt/" + raw};
  for (const QString& f : files) ASSERT_TRUE(testsupport::writeRaw(benutzer + "/" + f, f.toUtf8()));
  writeFile(benutzer + "/meine.lsi", "meine");
  QDir().mkpath(dir("prog"));
  QDir().mkpath(dir("Unterricht"));
  env.insert("VENTORIX_DRIVE_APPFOLDER", dir("prog"));
  runAsOrdinaryUser();
  const Run r = run({"menu ExtrasConfiguration", "index ProgramFolderPopup 2",
                     QString::fromUtf8("click Verzeichnis ändern …"), "file " + dir("Unterricht"),
                     "click Speichern", "menu FileQuit"});
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("Fehler beim Kopieren")) << r.log.toStdString();
  for (const QString& f : files)
    EXPECT_EQ(testsupport::readRaw(dir("Unterricht/Benutzer/") + f), f.toUtf8()) << FileNames::shown(f).toStdString();
  EXPECT_EQ(testsupport::readRaw(dir("Unterricht/Benutzer/meine.lsi")), "meine");
  EXPECT_TRUE(FileNames::list(benutzer).isEmpty());
}

// Extras > Einstellungen, "eigenes Verzeichnis" = a class folder of mode
// 1777 in which another user (uid 65533) placed links "Daten" and
// "Benutzer" to his own folder and a folder "Voreinstellungen" of mode 0777:
// the real program, run as an ordinary user, refuses the move naming the
// link; his files stay as they were, nothing of the learner's lands in his
// folders, Documents/VENTORIX stays whole, no start-up file is written, and
// the next start works.
TEST_F(DrivenTest, TheMoveIntoAClassFolderWithAnotherUsersLinksIsRefusedByName) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as one user beside another";
  constexpr uid_t kOther = 65533;
  const testsupport::RemovedAtEnd cleanup(home.path());
  writeFile(dir("Documents/VENTORIX/Benutzer/meine.lsi"), "meine");
  QDir().mkpath(dir("prog"));
  env.insert("VENTORIX_DRIVE_APPFOLDER", dir("prog"));
  runAsOrdinaryUser();
  // A first start makes the learner's folders as the program keeps them.
  const Run first = run({"menu FileQuit"});
  ASSERT_EQ(first.status, 0) << first.log.toStdString();

  const QString klasse = dir("Austausch");
  const QString his = dir("fremd");
  ASSERT_EQ(::mkdir(QFile::encodeName(klasse).constData(), 0777), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(klasse).constData(), 01777), 0);
  const auto hisItem = [](const QString& path) {
    ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), kOther, kOther), 0) << path.toStdString();
  };
  for (const QString& d : {his, his + "/Daten", his + "/Benutzer", klasse + "/Voreinstellungen"}) {
    ASSERT_TRUE(QDir().mkpath(d));
    ASSERT_EQ(::chmod(QFile::encodeName(d).constData(), 0777), 0);
    hisItem(d);
  }
  for (const QString& f : {his + "/Daten/seine.lsi", his + "/Benutzer/seine.lsi"}) {
    writeFile(f, "seine");
    hisItem(f);
  }
  for (const char* name : {"Daten", "Benutzer"}) {
    const QString link = klasse + "/" + QLatin1String(name);
    ASSERT_TRUE(QFile::link(his + "/" + QLatin1String(name), link));
    hisItem(link);
  }
  const auto hisBefore = treeOf(his);
  const auto klasseBefore = treeOf(klasse);
  const auto ownBefore = treeOf(dir("Documents/VENTORIX"));
  ASSERT_TRUE(ownBefore.contains("Benutzer/meine.lsi"));

  const Run r = run({"menu ExtrasConfiguration", "index ProgramFolderPopup 2",
                     QString::fromUtf8("click Verzeichnis ändern …"), "file " + klasse, "click Speichern",
                     "click OK", "menu FileQuit"});
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains(QString::fromUtf8("DRIVE dialog:  | Datenordner nicht verschoben | „") + klasse +
                             QString::fromUtf8("/Benutzer“ ist eine Verknüpfung.")))
      << r.log.toStdString();
  EXPECT_EQ(treeOf(his), hisBefore);
  EXPECT_EQ(treeOf(klasse), klasseBefore);
  EXPECT_EQ(treeOf(dir("Documents/VENTORIX")), ownBefore);
  EXPECT_FALSE(QFileInfo::exists(dir("prog/VENTORIX_conf.json")));

  const Run next = run({"menu FileQuit"});
  EXPECT_EQ(next.status, 0) << next.log.toStdString();
  EXPECT_FALSE(next.log.contains("muss sich beenden")) << next.log.toStdString();
  EXPECT_EQ(treeOf(dir("Documents/VENTORIX")), ownBefore);
}

// The learner's folders two levels deep in the working folder, each way
// they come there: no opening, no completion of an interrupted one and no
// recovery's "Löschen" moves or deletes anything while they lie there; each
// says which folder, and the learner's files stay byte for byte.
class DeepInTheWorkingFolder : public DrivenTest {
 protected:
  QString conf() const { return dir("prog/VENTORIX_conf.json"); }
  // The program folder writable, its start-up file naming `folder`.
  void nameDataFolder(const QString& folder) {
    QDir().mkpath(dir("prog"));
    writeFile(conf(), "{\"customFolder\": \"" + folder.toUtf8() + "\"}");
    env.insert("VENTORIX_DRIVE_APPFOLDER", dir("prog"));
  }
  QString refusal(const QString& top) const {
    return QString::fromUtf8("Im Arbeitsverzeichnis liegt der Ordner „") + workingDir() + "/" + top +
           QString::fromUtf8("“ mit Inhalt, der zu keiner Lernsituation gehört. Nichts davon wird beiseitegelegt "
                             "oder gelöscht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie „") +
           top + QString::fromUtf8("“ aus dem Arbeitsverzeichnis heraus.");
  }
  QString openingRefused(const QString& lsi, const QString& top) const {
    return QString::fromUtf8("DRIVE dialog:  | Fehler beim Laden der Lernsituation | ") + lsi +
           QString::fromUtf8(" wird nicht geöffnet. ") + refusal(top);
  }
  QStringList switchItems() const {
    return QDir(workingDir()).entryList({".Ventorix-*"}, QDir::AllEntries | QDir::Hidden);
  }
  // Runs `script` up to its "await" step, calls `meanwhile` with the
  // program's process id, lets it go on.
  Run runAround(const QStringList& script, const std::function<void(qint64)>& meanwhile) {
    const QString go = dir("weiter");
    QFile::remove(go);
    QProcess p;
    Run r;
    QStringList steps = script;
    steps.replace(steps.indexOf("await"), "await " + go);
    if (!start(p, steps)) return r;
    QString log = readUntil(p, "DRIVE step: await");
    if (log.contains("DRIVE step: await")) meanwhile(p.processId());
    QFile(go).open(QIODevice::WriteOnly);
    if (!p.waitForFinished(300000)) {
      p.kill();
      p.waitForFinished(-1);
    } else if (p.exitStatus() == QProcess::NormalExit) {
      r.status = p.exitCode();
    }
    r.log = log + QString::fromUtf8(p.readAllStandardError());
    return r;
  }
};

// A folder of the learner's in the working folder holding only a file whose
// name is not UTF-8 (unzip leaves "Bericht_ä.txt" from an archive made on
// Windows as "Bericht_\xe4.txt"): "Öffnen" refuses, naming the folder, when
// it lies there at the start, and when it is put in while a learning
// situation is open, after "Schließen". Such a file directly in the working
// folder is none of the program's and stays through "Schließen". Every such
// file keeps its place and its content.
TEST_F(DeepInTheWorkingFolder, AFileWhoseNameIsNotUtf8IsKept) {
  const testsupport::RemovedAtEnd cleanup(home.path());
  const QString raw = testsupport::latin1Name("Bericht_\xe4.txt");
  const QString inPrivat = workingDir() + "/Privat/" + raw;
  const QString beside = workingDir() + "/" + testsupport::latin1Name("Notiz_\xe4.txt");
  const QString lsi = copyOf("basis.lsi", "A.lsi");
  const QString other = copyOf("basis.lsi", "B.lsi");
  const QString refusal =
      QString::fromUtf8("DRIVE dialog:  | Fehler beim Laden der Lernsituation | B.lsi wird nicht geöffnet. Im "
                        "Arbeitsverzeichnis liegt der Ordner „") +
      workingDir() +
      QString::fromUtf8("/Privat“ mit Inhalt, der zu keiner Lernsituation gehört. Nichts davon wird beiseitegelegt "
                        "oder gelöscht; das Arbeitsverzeichnis bleibt, wie es ist. Bitte verschieben Sie "
                        "„Privat“ aus dem Arbeitsverzeichnis heraus.");
  const auto give = [](const QString& path) {
    EXPECT_EQ(::lchown(FileNames::encode(path).constData(), kOrdinaryUser, kOrdinaryUser), 0);
  };

  // There at the start.
  ASSERT_TRUE(testsupport::writeRaw(inPrivat, "des Lernenden"));
  runAsOrdinaryUser();
  Run r = run({"menu FileOpen", "file " + other, "click OK", "menu FileQuit"});
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_EQ(r.log.count(refusal), 1) << r.log.toStdString();
  EXPECT_EQ(testsupport::readRaw(inPrivat), "des Lernenden");
  testsupport::removeRawTree(workingDir() + "/Privat");

  // Put in while a learning situation is open, beside a file of the same
  // kind directly in the working folder.
  r = runAround({"menu FileOpen", "file " + lsi, "await", "menu FileClose", "menu FileOpen", "file " + other,
                 "click OK", "menu FileQuit"},
                [&](qint64) {
                  ASSERT_TRUE(testsupport::writeRaw(inPrivat, "des Lernenden"));
                  ASSERT_TRUE(testsupport::writeRaw(beside, "auch des Lernenden"));
                  for (const QString& p : {workingDir() + "/Privat", inPrivat, beside}) give(p);
                });
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_EQ(r.log.count(refusal), 1) << r.log.toStdString();
  EXPECT_EQ(testsupport::readRaw(inPrivat), "des Lernenden");
  EXPECT_EQ(testsupport::readRaw(beside), "auch des Lernenden");
  // "Schließen" deleted the learning situation's files only.
  EXPECT_EQ(FileNames::list(workingDir()), (QStringList{QFileInfo(beside).fileName(), "Privat"}));
}

// The start-up file naming a data folder at "sub/VX" in the working folder,
// beside the files of a learning situation not closed: the start says no
// learning situation opens while its folders lie there, and that holds:
// the recovery's "Löschen", "Öffnen" and "Neu" are refused, naming "sub".
TEST_F(DeepInTheWorkingFolder, AStartUpFileNamingOneTwoLevelsDeep) {
  leaveInWorkingFolder("basis.lsi");
  makeDataFolder(workingDir() + "/sub/VX");
  nameDataFolder(workingDir() + "/sub/VX");
  const auto before = treeOf(workingDir());
  const QString lsi = copyOf("basis.lsi", "A.lsi");
  const Run r = run({"click OK", QString::fromUtf8("click Löschen"), "click OK", "menu FileOpen", "file " + lsi,
                     "click OK", "menu FileNew", "click OK", "menu FileQuit"});
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_TRUE(r.log.contains(QString::fromUtf8("solange sie dort liegen, öffnet das Programm keine Lernsituation")))
      << r.log.toStdString();
  EXPECT_EQ(r.log.count(QString::fromUtf8("Die Lernsituation wird nicht gelöscht. | ") + refusal("sub")), 1)
      << r.log.toStdString();
  EXPECT_EQ(r.log.count(openingRefused("A.lsi", "sub")), 1) << r.log.toStdString();
  EXPECT_EQ(r.log.count(openingRefused("basis.lsi", "sub")), 1) << r.log.toStdString();
  EXPECT_EQ(treeOf(workingDir()), before);
}

// An opening interrupted by a crash, "sub/VX" beside its files: the start
// does not complete it and says why, offering no recovery while "sub" is
// there; the note, both of the switch's folders and "sub" stay, and
// "Öffnen" of an archive opens nothing.
TEST_F(DeepInTheWorkingFolder, AnInterruptedOpening) {
  makeDataFolder(workingDir() + "/sub/VX");
  const QString staging = workingDir() + "/.Ventorix-neu-abc123";
  QDir().mkpath(staging);
  QProcess unzip;
  unzip.start("unzip", {"-q", "-o", testpaths::share(QStringLiteral("Daten/basis.lsi")), "-d", staging});
  ASSERT_TRUE(unzip.waitForFinished(-1));
  ASSERT_EQ(unzip.exitCode(), 0);
  QDir().mkpath(workingDir() + "/.Ventorix-alt-def456");
  QByteArray note = ".Ventorix-neu-abc123\n.Ventorix-alt-def456\n";
  for (const QString& name : QDir(staging).entryList(QDir::Files)) note += name.toUtf8() + '\n';
  writeFile(workingDir() + "/.Ventorix-Wechsel", note);
  const auto before = treeOf(workingDir());
  const QString lsi = copyOf("basis.lsi", "A.lsi");
  const Run r = run({"click OK", "menu FileOpen", "file " + lsi, "click OK", "menu FileQuit"});
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_EQ(r.log.count(QString::fromUtf8("Ein unterbrochenes Öffnen kann nicht abgeschlossen werden. ") +
                        refusal("sub")),
            1)
      << r.log.toStdString();
  EXPECT_FALSE(r.log.contains("DRIVE dialog: Lernsituation vorhanden")) << r.log.toStdString();
  EXPECT_EQ(r.log.count(openingRefused("A.lsi", "sub")), 1) << r.log.toStdString();
  EXPECT_EQ(treeOf(workingDir()), before);
}

// The learner's folder inside a folder named as the switch's own, at a
// plain start: beside an old store in a folder of old items, or in a
// folder merely named so. The start's clean-up says so and deletes
// nothing, "Neu" is refused naming it, and the working folder stays byte
// for byte.
TEST_F(DeepInTheWorkingFolder, InAFolderNamedAsTheSwitchsOwn) {
  const struct {
    const char* what;
    QStringList files;
    QString top;
  } cases[] = {
      {"beside an old store",
       {".Ventorix-alt-x7Yz01/vevo.sqlite", ".Ventorix-alt-x7Yz01/Notizen/a.txt"},
       ".Ventorix-alt-x7Yz01/Notizen"},
      {"in a folder named so", {".Ventorix-alt-Notizen/Briefe/a.txt"}, ".Ventorix-alt-Notizen/Briefe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QDir(dir("data")).removeRecursively();
    for (const QString& f : c.files) writeFile(workingDir() + "/" + f, kOwnSituation + f.toUtf8());
    const auto before = treeOf(workingDir());
    const Run r = run({"click OK", "menu FileNew", "click OK", "menu FileQuit"});
    EXPECT_EQ(r.status, 0) << r.log.toStdString();
    EXPECT_EQ(r.log.count(QStringLiteral(" | ") + refusal(c.top)), 1) << r.log.toStdString();
    EXPECT_EQ(r.log.count(openingRefused("basis.lsi", c.top)), 1) << r.log.toStdString();
    EXPECT_FALSE(r.log.contains("Lernsituation vorhanden")) << r.log.toStdString();
    EXPECT_EQ(treeOf(workingDir()), before);
  }
}

// The data folder in use moved into a folder of the working folder while
// the program runs: "Schließen" and "Öffnen" then refuse, naming that
// folder, and the data folder stays whole.
TEST_F(DeepInTheWorkingFolder, TheDataFolderInUseMovedIntoIt) {
  makeDataFolder(dir("own"));
  nameDataFolder(dir("own"));
  const QString lsi = copyOf("basis.lsi", "A.lsi");
  QMap<QString, QByteArray> before;
  const Run r = runAround({"menu FileOpen", "file " + lsi, "await", "menu FileClose", "menu FileOpen", "file " + lsi,
                           "click OK", "menu FileQuit"},
                          [&](qint64) {
                            before = treeOf(dir("own"), kConfigStore);
                            ASSERT_TRUE(QDir().mkpath(workingDir() + "/x"));
                            ASSERT_TRUE(QDir().rename(dir("own"), workingDir() + "/x/own"));
                          });
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_EQ(r.log.count(openingRefused("A.lsi", "x")), 1) << r.log.toStdString();
  EXPECT_EQ(treeOf(workingDir() + "/x/own", kConfigStore), before);
  EXPECT_EQ(switchItems(), QStringList());
}

// A bind mount of the data folder in use in a folder of the working folder,
// made while the program runs: the opening refuses, naming that folder, and
// nothing the mount shows is deleted. The program runs in a user and mount
// namespace of its own, where an ordinary user may mount; the mount goes
// with it.
TEST_F(DeepInTheWorkingFolder, ABindMountOfTheDataFolderInUse) {
  const auto ran = [](const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  };
  const QStringList ns{"unshare", "--user", "--map-root-user", "--mount"};
  if (!ran(ns.first(), ns.mid(1) + QStringList{"true"}))
    GTEST_SKIP() << "no user and mount namespace can be made here (unshare --user --mount refused)";
  if (!ran("nsenter", {"--version"})) GTEST_SKIP() << "nsenter, which enters the program's namespace, is missing";
  makeDataFolder(dir("own"));
  nameDataFolder(dir("own"));
  const QString lsi = copyOf("basis.lsi", "A.lsi");
  const QString point = workingDir() + "/sub/mnt";
  QMap<QString, QByteArray> before;
  bool mounted = false;
  launcher = ns;
  const Run r = runAround({"menu FileOpen", "file " + lsi, "await", "menu FileSave", "click OK", "menu FileClose",
                           "menu FileOpen", "file " + lsi, "click OK", "menu FileQuit"},
                          [&](qint64 pid) {
                            before = treeOf(dir("own"), kConfigStore);
                            ASSERT_TRUE(QDir().mkpath(point));
                            mounted = ran("nsenter", {"-t", QString::number(pid), "-U", "-m",
                                                      "--preserve-credentials", "mount", "--bind", dir("own"),
                                                      point});
                          });
  ASSERT_TRUE(mounted) << "mount --bind in the program's namespace failed";
  EXPECT_EQ(r.status, 0) << r.log.toStdString();
  EXPECT_EQ(r.log.count(openingRefused("A.lsi", "sub")), 1) << r.log.toStdString();
  EXPECT_EQ(treeOf(dir("own"), kConfigStore), before);
  EXPECT_TRUE(QFileInfo(dir("own/Voreinstellungen")).isDir());
  EXPECT_EQ(treeOf(workingDir() + "/sub"), (QMap<QString, QByteArray>{{"mnt", "<Ordner>"}}));
  EXPECT_EQ(switchItems(), QStringList());
}

}  // namespace
