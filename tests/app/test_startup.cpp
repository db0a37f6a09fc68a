// Start-up and shutdown: banner and order of the log lines, the single
// instance, the start-up file, the configuration store, the exception
// report of the application object.
#include "App.h"
#include "AppInfo.h"
#include "AppTestSupport.h"
#include "Main.h"
#include "Menueleiste.h"
#include "PlatformHooks.h"
#include "Startup.h"
#include "system/FileNames.h"
#include "zip/Exceptions.h"

#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTimer>
#include <QTranslator>

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using apptest::AppFixture;

class StartupTest : public AppFixture {
 protected:
  Startup::Options options(Qt::KeyboardModifiers mods = Qt::NoModifier) const { return startupOptions(mods); }
  void writeConf(const QByteArray& content) {
    QFile f(path(QStringLiteral("bin/VENTORIX_conf.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
};

TEST_F(StartupTest, BannerComesFirstThenTheStepsInOrder) {
  VexaSystem::debuglevel = 0;  // the start-up raises the level before writing
  Startup startup(options());
  ASSERT_TRUE(startup.Event_Open());
  ASSERT_GE(log.size(), 7);
  const QStringList banner = AppInfo::banner();
  ASSERT_EQ(banner.size(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(log[i], banner[i]);
  EXPECT_EQ(banner[0], "VENTORIX - Kontorwerk");
  EXPECT_EQ(QFileInfo(Startup::lockFilePath("/l")).fileName(), "VENTORIX_-_Kontorwerk.lock");
  EXPECT_EQ(banner[2], "https://www.example.org/ventorix");
  EXPECT_EQ(banner[3], QString(61, '-'));
  EXPECT_EQ(banner[4], "Version: 4.9.0  vom  " + AppInfo::buildDate());
  EXPECT_EQ(log[5], "::: App.Open Enter");
  EXPECT_EQ(log.last(), "::: App.Open Exit");
  EXPECT_EQ(VexaSystem::debuglevel, 1000);
  EXPECT_FALSE(log.contains("::: Mutex deactivated"));
  EXPECT_FALSE(log.contains("::: Error reading conf.json"));
  // The stray web-shop server is ended, the configuration store is open,
  // no learning situation is, and the administration entry is gone.
  ASSERT_EQ(processRuns.size(), 1);
  EXPECT_TRUE(processRuns[0].join(' ').contains("ShopServer"));
  EXPECT_TRUE(ConfigDoc::initialized());
  EXPECT_FALSE(Datenbank::initialised());
  EXPECT_FALSE(Vazizodu::isFileOpen);
  EXPECT_EQ(Menueleiste::adminMenuItem(), nullptr);
  ASSERT_NE(startup.MainWindow(), nullptr);
  EXPECT_EQ(startup.MainWindow()->windowTitle(), Main::titleLine());
  EXPECT_TRUE(startup.holdsLock());

  log.clear();
  startup.Event_Close();
  ASSERT_GE(log.size(), 2);
  EXPECT_EQ(log.first(), "::: App.Close Enter");
  EXPECT_EQ(log.last(), "::: App.Close Exit");
  EXPECT_FALSE(startup.holdsLock());
  EXPECT_FALSE(ConfigDoc::initialized());
}

// The program's own wiring sets every replaceable hook and every command
// handler: none falls back to a notice at run time.
TEST_F(StartupTest, TheWiringSetsEveryHook) {
  Startup startup(options());
  ASSERT_TRUE(startup.Event_Open());
  EXPECT_EQ(startup.unsetHooks(), QStringList());
  EXPECT_FALSE(anyMessageContains("Startfehler"));
  startup.Event_Close();
}

TEST_F(StartupTest, SecondInstanceIsRefusedAndAltSkipsTheCheck) {
  Startup first(options());
  ASSERT_TRUE(first.Event_Open());
  {
    Startup second(options());
    EXPECT_FALSE(second.Event_Open());
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.back().text,
              QString::fromUtf8("Die Anwendung läuft bereits.\nDas Programm muss sich beenden."));
    EXPECT_EQ(alerts.back().title, "Anwendung bereits gestartet");
    EXPECT_FALSE(second.holdsLock());
    EXPECT_EQ(second.MainWindow(), nullptr);
  }
  EXPECT_TRUE(first.holdsLock());
  {
    Startup withAlt(options(Qt::AltModifier));
    EXPECT_TRUE(withAlt.Event_Open());
    EXPECT_TRUE(log.contains("::: Mutex deactivated"));
    EXPECT_FALSE(withAlt.holdsLock());
    withAlt.Event_Close();
  }
  first.Event_Close();
  // After the first has ended, a new instance starts.
  Startup third(options());
  EXPECT_TRUE(third.Event_Open());
  third.Event_Close();
}

// A home folder (or a data folder named by XDG_DATA_HOME) whose path holds a
// byte that is no UTF-8 ends the start at once, named with the byte as
// \xFC: no lock is taken and no window made (Qt would have read the path
// with U+FFFD in its place and made the program's folders in a new folder
// of that name beside it).
TEST_F(StartupTest, AHomeFolderWhoseNameIsNoUtf8EndsTheStartBeforeAnythingIsMade) {
  const QByteArray parent = QFile::encodeName(path(QStringLiteral("konten")));
  const QByteArray home = parent + "/home_\xFC";
  ASSERT_EQ(::mkdir(parent.constData(), 0700), 0);
  ASSERT_EQ(::mkdir(home.constData(), 0700), 0);
  const struct {
    const char* variable;
    const char* role;
  } cases[] = {{"HOME", "als Ihren Benutzerordner"}, {"XDG_DATA_HOME", "als Ordner für Programmdaten"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variable);
    alerts.clear();
    const bool had = qEnvironmentVariableIsSet(c.variable);
    const QByteArray before = qgetenv(c.variable);
    qputenv(c.variable, home);
    Startup startup(options());
    const bool started = startup.Event_Open();
    if (had)
      qputenv(c.variable, before);
    else
      qunsetenv(c.variable);
    EXPECT_FALSE(started);
    const QString text =
        QStringLiteral("Der Ordner ") + QString::fromUtf8(parent) +
        QStringLiteral("/home_\\xFC, den die Umgebungsvariable ") + QLatin1String(c.variable) +
        QLatin1Char(' ') + QString::fromUtf8(c.role) +
        QString::fromUtf8(
            " nennt, hat einen Namen, der nicht in UTF-8 geschrieben ist. Das Programm kann darin "
            "keine Ordner und Dateien anlegen. Bitte benennen Sie den Ordner um oder melden Sie "
            "sich mit einem anderen Benutzerordner an.");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].text, text + QStringLiteral("\n\nDie Anwendung muss sich beenden."));
    EXPECT_TRUE(log.contains(QStringLiteral("::: ") + text));
    EXPECT_FALSE(startup.holdsLock());
    EXPECT_EQ(startup.MainWindow(), nullptr);
    EXPECT_FALSE(ConfigDoc::initialized());
    EXPECT_EQ(FileNames::list(QString::fromUtf8(parent)), QStringList{FileNames::decode("home_\xFC")});
    EXPECT_EQ(FileNames::list(FileNames::decode(home)), QStringList());
  }
  // The test's folder goes with its contents, which Qt cannot see.
  EXPECT_EQ(::rmdir(home.constData()), 0);
}

TEST_F(StartupTest, LockOfACrashedInstanceIsTakenOver) {
  // A lock file whose owner process no longer exists.
  QFile f(Startup::lockFilePath(path(QStringLiteral("lock"))));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("2147483000\nVentorix\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  f.close();
  Startup startup(options());
  EXPECT_TRUE(startup.Event_Open());
  EXPECT_TRUE(startup.holdsLock());
  startup.Event_Close();
}

// The environment variable `name` set to `value` (unset when null) while
// the object lives.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, const char* value)
      : name_(name), was_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value)
      qputenv(name, value);
    else
      qunsetenv(name);
  }
  ~EnvironmentVariable() {
    if (was_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  const char* name_;
  bool was_;
  QByteArray old_;
};

// Without XDG_RUNTIME_DIR the lock goes into a folder of the learner's own:
// another user who placed a lock file under the program's fixed name in the
// shared temporary folder (TMPDIR, mode 1777), held by a running program,
// and an item named like Qt's own runtime folder for the learner there,
// does not stop the start, and his file stays as it was.
TEST_F(StartupTest, ALockFileAnotherUserPlacedInTheTemporaryFolderDoesNotStopTheStart) {
  constexpr uid_t kOther = 65533;
  const bool asRoot = ::geteuid() == 0;
  const QString shared = path(QStringLiteral("tmp"));
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  const struct passwd* user = ::getpwuid(::geteuid());
  ASSERT_NE(user, nullptr);
  const QString runtime = QDir(shared).filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name));
  {
    QFile his(runtime);
    ASSERT_TRUE(his.open(QIODevice::WriteOnly));
  }
  QLockFile his(Startup::lockFilePath(shared));
  ASSERT_TRUE(his.tryLock(0));
  if (asRoot) {
    for (const QString& item : {runtime, Startup::lockFilePath(shared)})
      ASSERT_EQ(::lchown(QFile::encodeName(item).constData(), kOther, kOther), 0);
  }
  QFile lockFile(Startup::lockFilePath(shared));
  ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
  const QByteArray hisBytes = lockFile.readAll();
  lockFile.close();

  Startup::Options o = options();
  o.lockFolder.clear();  // the program's own choice
  {
    const EnvironmentVariable noRuntime("XDG_RUNTIME_DIR", nullptr);
    const EnvironmentVariable temporary("TMPDIR", QFile::encodeName(shared).constData());
    Startup startup(o);
    EXPECT_TRUE(startup.Event_Open());
    EXPECT_TRUE(startup.holdsLock());
    EXPECT_FALSE(anyAlertContains(QStringLiteral("bereits")));
    EXPECT_TRUE(QFileInfo::exists(Startup::lockFilePath(Pathkit::AppSupportPath().nativePath())));
    startup.Event_Close();
  }
  ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
  EXPECT_EQ(lockFile.readAll(), hisBytes);
}

TEST_F(StartupTest, StartupFileCases) {
  const QString writable = path(QStringLiteral("data"));
  struct Case {
    const char* content;  // nullptr: no file
    bool needsBefore;
    bool needsAfter;
    bool errorLogged;
    const char* customFolder;  // expected data folder ("" none, "W" writable, "M" missing)
  } cases[] = {
      {nullptr, false, false, false, ""},
      {"{\"customFolder\": \"\"}", true, true, false, ""},
      {"{\"customFolder\": \"W\"}", true, false, false, "W"},
      {"{\"customFolder\": \"M\"}", false, true, false, "M"},
      {"kein json", false, false, true, ""},
      {"{\"anderes\": 1}", true, true, true, ""},
  };
  for (const Case& c : cases) {
    log.clear();
    Vazizodu::resetFolderState();
    QFile::remove(path(QStringLiteral("bin/VENTORIX_conf.json")));
    const QString missing = path(QStringLiteral("gibt-es-nicht"));
    if (c.content) {
      QByteArray content(c.content);
      content.replace("\"W\"", "\"" + writable.toUtf8() + "\"")
          .replace("\"M\"", "\"" + missing.toUtf8() + "\"");
      writeConf(content);
    }
    EXPECT_EQ(Startup::readStartupFile(path(QStringLiteral("bin")), c.needsBefore), c.needsAfter)
        << c.content;
    EXPECT_EQ(log.contains("::: Error reading conf.json"), c.errorLogged) << c.content;
    const QString expected = QString::fromLatin1(c.customFolder) == "W"   ? writable
                             : QString::fromLatin1(c.customFolder) == "M" ? missing
                                                                          : QString();
    EXPECT_EQ(Vazizodu::customsavepath.nativePath(), expected) << c.content;
  }
}

TEST_F(StartupTest, BrokenStartupFileIsLoggedAndStartGoesOn) {
  writeConf("{ kaputt");
  Startup startup(options());
  EXPECT_TRUE(startup.Event_Open());
  EXPECT_TRUE(log.contains("::: Error reading conf.json"));
  EXPECT_EQ(log.last(), "::: App.Open Exit");
  startup.Event_Close();
}

TEST_F(StartupTest, ShiftAsksForTheDataFolder) {
  int asked = 0;
  Platform::Hooks h;
  h.chooseFolder = [&asked](const QString& title, const QString&, const QString&, const QString&,
                            const QString&) {
    EXPECT_EQ(title, QString::fromUtf8("Speicherpfad auswählen"));
    ++asked;
    return QString();
  };
  h.quit = [](int) {};
  Platform::install(h);
  Startup startup(options(Qt::ShiftModifier));
  EXPECT_TRUE(startup.Event_Open());
  EXPECT_EQ(asked, 1);
  startup.Event_Close();
}

TEST_F(StartupTest, ConfigStoreKeysIgnoreCaseAndBlanks) {
  ConfigDoc::initializeA();
  ASSERT_TRUE(ConfigDoc::initialized());
  EXPECT_TRUE(ConfigDoc::exists("config.checkReceiptPrinterOn"));
  EXPECT_EQ(ConfigDoc::get("  CONFIG.CheckReceiptPrinterON"), "true");
  ConfigDoc::set("config.Neu", "a'b;c");
  ConfigDoc::set("CONFIG.neu ", "zwei");
  ConfigDoc::deinitialize();
  ConfigDoc::initializeA();
  EXPECT_EQ(ConfigDoc::get("config.neu"), "zwei");
  const auto rows = ConfigDoc::db()->SelectSQL("select count(*) from preferences where name = 'config.neu'");
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(rows->Value(0, 0).toInt(), 1);
  EXPECT_EQ(ConfigDoc::get("Fehlt"), "");
  EXPECT_TRUE(anyMessageContains("Diese Voreinstellung existiert nicht :Fehlt"));
}

// A write whose COMMIT fails says so (here another reader holds the file),
// and closing the store rolls back a transaction still open instead of
// committing it.
TEST_F(StartupTest, ConfigStoreReportsAFailedCommitAndClosingRollsBack) {
  ConfigDoc::initializeA();
  ASSERT_TRUE(ConfigDoc::initialized());
  const auto conn = ConfigDoc::db();
  sqlite3_busy_timeout(conn->handle(), 0);
  {
    SQLiteDatabase reader(conn->DatabaseFile());
    ASSERT_TRUE(reader.Connect());
    ASSERT_TRUE(reader.BeginTransaction());
    ASSERT_TRUE(reader.SelectSQL(QStringLiteral("select count(*) from preferences")).has_value());
    messages.clear();
    ConfigDoc::set("config.Gesperrt", "ja");
    EXPECT_TRUE(anyMessageContains("Im System trat ein Datenbankfehler auf"))
        << messages.join('|').toStdString();
    EXPECT_FALSE(conn->InTransaction());
    reader.RollbackTransaction();
  }
  ASSERT_TRUE(conn->BeginTransaction());
  ASSERT_TRUE(
      conn->ExecuteSQL(QStringLiteral("insert into preferences (name, value) values ('config.offen', 'x')")));
  ConfigDoc::deinitialize();
  ConfigDoc::initializeA();
  EXPECT_FALSE(ConfigDoc::exists("config.offen"));
  EXPECT_FALSE(ConfigDoc::exists("config.gesperrt"));
}

// An exception thrown by an event handler reaches the application object,
// which shows it and lets the program go on.
class Thrower : public QObject {
 public:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) throw RuntimeException(-204, "Prüfsumme falsch");
    if (e->type() == QEvent::User + 1) throw std::runtime_error("");
    if (e->type() == QEvent::User + 2) throw 42;  // no std::exception
    return QObject::event(e);
  }
};

TEST_F(StartupTest, UnhandledExceptionIsShownAndTheProgramContinues) {
  Thrower t;
  QEvent e(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e));
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].text, QString::fromUtf8("Exception -204: Prüfsumme falsch"));
  EXPECT_EQ(alerts[0].buttons, 1);
  EXPECT_EQ(alerts[0].icon, 3);
  QEvent e2(QEvent::Type(QEvent::User + 1));
  EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e2));
  EXPECT_EQ(alerts.back().text, "Exception 0: ");
  QEvent e3(QEvent::Type(QEvent::User + 2));
  EXPECT_FALSE(QCoreApplication::sendEvent(&t, &e3));
  EXPECT_EQ(alerts.back().text, "Exception 0: Unbekannter Fehler");
  // Still dispatching.
  bool ran = false;
  QTimer::singleShot(0, [&ran] { ran = true; });
  QCoreApplication::processEvents();
  EXPECT_TRUE(ran);
}

// Closing a message box or a dialog must not count as closing the last
// window: only the quit command and the main window's close end the program.
TEST_F(StartupTest, ClosingTheLastOtherWindowDoesNotQuit) {
  QGuiApplication::setQuitOnLastWindowClosed(true);
  Startup startup(options());
  ASSERT_TRUE(startup.Event_Open());
  EXPECT_FALSE(QGuiApplication::quitOnLastWindowClosed());
  startup.Event_Close();
}

// Qt's own dialogs speak German.
TEST(GermanTranslations, StandardDialogTextsAreGerman) {
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Look in:");
  QTranslator* translator = ui::installGermanTranslations();
  ASSERT_NE(translator, nullptr) << "qtbase_de.qm is missing (Debian package qt6-translations-l10n)";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Suchen in:");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Directory:"), "Verzeichnis:");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

}  // namespace
