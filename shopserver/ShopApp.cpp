// The server program's start-up.
#include "ShopApp.h"

#include "ServerFieldMaps.h"
#include "Session.h"
#include "ShopStyles.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/FolderItem.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"
#include "LoginGuard.h"
#include "web/WebServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace shop {
namespace {

// CopyLogoFromManifest fills this slot and App::Logo hands it out. Within run that happens during
// Open, before the server listens. It stays null when no logo file could be loaded.
web::PicturePtr& logoSlot() {
  static web::PicturePtr logo;
  return logo;
}

// The start-up's texts (no browser session exists yet) and the debug log's
// copy for "--log-stderr".
void printLine(const QString& text, std::FILE* to) {
  // The text is converted to UTF-8 here, so umlauts do not depend on the machine's locale. The
  // flush below makes the line appear at once even when the stream is a pipe or a file.
  const QByteArray b = (text + QLatin1Char('\n')).toUtf8();
  std::fwrite(b.constData(), 1, static_cast<size_t>(b.size()), to);
  std::fflush(to);
}
void printText(const QString& text) { printLine(text, stdout); }

void log(const QString& text) { VexaSystem::DebugLog(1, text); }

// Completes the message for each of Open's three failures, so they all end with the same sentence.
QString fatal(const QString& problem) { return problem + QStringLiteral("\n\nDie Anwendung muss sich beenden."); }

}  // namespace

// The pattern is anchored only at the front, so whatever follows the number is ignored: "3.5s"
// gives 3.5 and "12,5" gives 12, because only a point counts as the decimal sign. A number too
// large for a double, such as "1e999", gives 0 and never infinity.
double App::leadingNumber(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
  const QRegularExpressionMatch m = re.match(text);
  if (!m.hasMatch()) return 0;
  bool ok = false;
  const double v = m.captured(1).toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

// Walks the list once for the options and then takes the values by position. Unknown options are
// skipped without an error, and when "--port" is repeated the last one counts.
std::optional<CommandLine> App::parseCommandLine(const QStringList& args, QString& error) {
  CommandLine line;
  for (int i = 1; i < args.size(); ++i) {
    const QString& a = args[i];
    if (!a.startsWith(QLatin1String("--"))) continue;
    const qsizetype eq = a.indexOf(QLatin1Char('='));
    // For "--port=8080" the "=" is at index 6, so mid(2, 4) yields "port" and the value is "8080".
    // Without "=" the length -1 takes the rest of the text as the name and the value stays empty.
    const QString name = a.mid(2, eq < 0 ? -1 : eq - 2);
    const QString value = eq < 0 ? QString() : a.mid(eq + 1);
    if (name == QLatin1String("port")) {
      // Any port the HTTP layer can listen on; 0 asks for any free one.
      bool ok = false;
      const int p = value.toInt(&ok);
      // toInt must accept the whole text, so "80x" and a bare "--port" are refused just like
      // 65536.
      if (!ok || p < 0 || p > 65535) {
        error = QStringLiteral("Ungültiger Port: ") + value;
        return std::nullopt;
      }
      line.port = p;
    } else if (name == QLatin1String("log-stderr")) {
      line.logToStderr = true;
    }
  }
  // The values stand at their places of the list, options or not.
  if (args.size() >= 5) {
    line.hasValues = true;
    line.workingFolder = args[1];
    line.preferenceFile = args[2];
    line.databaseFile = args[3];
    // Its leading number; a text without one is an offset of 0.
    line.clockOffset = leadingNumber(args[4]);
  }
  return line;
}

// Tries three places in order and stops at the first usable one. Open registers this function as
// the search behind Vazizodu::WorkingDirectory, so it runs without a browser session and reports
// its steps only in the log.
FolderItem App::WorkingDirectory() {
  const FolderItem named = Vazizodu::MainAppWorkingDirPath();
  if (!named.isNull()) return named;
  const QString name = QStringLiteral("Arbeitsdateien");
  log(QStringLiteral("Vazizodu.WorkingDirectory enter"));
  const FolderItem support = Pathkit::AppSupport();
  log(QStringLiteral("Trying AppSupport: ") + support.nativePath());
  // A support folder that is null or read-only is no error: the search goes on beside the desktop
  // program.
  if (!support.isNull() && support.isWriteable()) {
    const FolderItem dir = support.child(name);
    if (dir.exists()) {
      log(QStringLiteral("WorkingDir in AppSupport exists"));
    } else {
      dir.createAsFolder();  // a failure leaves as FolderItem::CreateError
      dir.setInvisible();
    }
    return dir;
  }
  log(support.isNull() ? QStringLiteral("WorkingDir in AppSupport is Nil ")
                       : QStringLiteral("WorkingDir in AppSupport is not writable "));
  log(QStringLiteral("Trying GetFolderitem(\"\")"));
  // The folder that holds the desktop program: the server lies in
  // Helpers/ShopServer beside it.
  const FolderItem beside = Pathkit::ApplicationFolder().parent().parent();
  log(QStringLiteral("GetfolderItem: ") + beside.nativePath());
  // Here the parent must be writable and the folder must already exist; unlike in the support
  // folder, nothing is created. A null result makes Open stop the start-up.
  if (beside.isNull() || !beside.isWriteable()) {
    log(QStringLiteral("Keine Schreibberechtigung für ") + beside.nativePath());
    return FolderItem();
  }
  const FolderItem dir = beside.child(name);
  if (!dir.exists()) {
    log(dir.nativePath() + QStringLiteral(" existiert nicht !!!"));
    return FolderItem();
  }
  log(QStringLiteral("WorkingDir for App folder exists ") + dir.nativePath());
  dir.setInvisible();
  return dir;
}

// The order matters: the command line's paths must be in place before the modules that use them
// are initialised, and the working folder is settled before the stores are opened. Each failure
// returns at once, leaving the later steps undone.
bool App::Open(const CommandLine& line, QString& error) {
  // The command line's values, in their order, when it has them.
  if (line.hasValues) {
    VexaTime::offset = line.clockOffset;
    log(line.workingFolder);
    const FolderItem work(line.workingFolder);
    // The empty text is excluded separately, so an empty argument never counts as a named folder,
    // whatever exists() answers for it.
    if (!line.workingFolder.isEmpty() && work.exists()) {
      VexaSystem::DebugLog(0, QStringLiteral("Path exists"));
      Vazizodu::mMainAppWorkingDirPath = work.nativePath();
    } else {
      // Found below, as without the command line's values.
      log(QStringLiteral("Path does not exist"));
    }
    const FolderItem prefs(line.preferenceFile);
    PrefDoc::setMainAppDir(prefs);
    VexaSystem::DebugLog(0, QStringLiteral("Main app Dir: ") + prefs.nativePath());
    const FolderItem db(line.databaseFile);
    Datenbank::setMainAppDir(db);
    VexaSystem::DebugLog(0, QStringLiteral("DB Dir: ") + db.nativePath());
  }
  VexaSystem::DebugLog(0, QStringLiteral("Ventorix Server starting up"));

  // The global module, the working folder, then the two stores.
  Vazizodu::initializeA();
  initializeServerNotes();
  initializeServerProducts();
  // Registered before the first request for the working folder a few lines below.
  Vazizodu::setWorkingDirectorySearch(&App::WorkingDirectory);
  FolderItem work;
  // An exception from the search, such as a folder that cannot be created, is logged here. The
  // folder then stays null, and the check below turns that into the start-up's error message.
  try {
    work = Vazizodu::WorkingDirectory();
  } catch (const std::exception& e) {
    UnhandledException(&e);
  }
  if (work.isNull()) {
    error = fatal(QStringLiteral("Initialisierungsproblem: Vazizodu-Modul"));
    log(error);
    return false;
  }
  PrefDoc::initializeA();
  if (!PrefDoc::initialized()) {
    error = fatal(QStringLiteral("Initialisierungsproblem: Prefdoc"));
    VexaSystem::DebugLog(0, error);
    return false;
  }
  // Set before initializeA, so that the setting is already in force when the database is opened.
  Datenbank::setUpgradeOnOpen(false);
  Datenbank::initializeA();
  if (!Datenbank::initialised()) {
    error = fatal(QStringLiteral("Initialisierungsproblem: Datenbank"));
    VexaSystem::DebugLog(0, error);
    return false;
  }
  // A missing or unreadable logo does not stop the start-up; the function reports nothing back and
  // Logo() just stays null.
  CopyLogoFromManifest();
  return true;
}

web::PicturePtr App::Logo() { return logoSlot(); }

// Looks for "Logo.jpg" first and for "Logo.png" only when the former does not exist. The slot is
// assigned once the fitted picture is complete, so every early return leaves the previous logo, or
// null, in place.
void App::CopyLogoFromManifest() {
  const FolderItem work = Vazizodu::WorkingDirectory();
  if (work.isNull()) return;
  for (const char* name : {"Logo.jpg", "Logo.png"}) {
    QFile f(work.child(QLatin1String(name)).nativePath());
    if (!f.exists()) continue;
    // An existing file decides, even when it is no picture.
    if (f.size() > 32 * 1024 * 1024 || !f.open(QIODevice::ReadOnly)) return;
    const std::optional<web::Picture> pic = web::readPicture(f.readAll());
    if (!pic) return;
    VexaSystem::DebugLog(1, QStringLiteral("MakeImageset start"));
    web::PicturePtr set = web::makeImageSet(*pic, 138, 98);
    VexaSystem::DebugLog(1, QStringLiteral("MakeImageset done"));
    logoSlot() = set;
    VexaSystem::DebugLog(1, QStringLiteral("Imageset assigned"));
    return;
  }
}

bool App::UnhandledException(const std::exception* e) {
  VexaSystem::DebugLog(0, QStringLiteral("Caught exception 0in App.UnhandledException: ") +
                              (e ? QString::fromUtf8(e->what()) : QStringLiteral("unbekannter Fehler")));
  return false;
}

// Hooks and the log sink are installed before Open, so that messages of the start-up already pass
// through them. Each failure prints its reason and returns its own status; missing browser files
// share kExitStores with the stores.
int App::run(int argc, char** argv) {
  // Must exist before the arguments and the executable's folder are asked for below.
  QCoreApplication qapp(argc, argv);
  QString error;
  const std::optional<CommandLine> line = parseCommandLine(qapp.arguments(), error);
  if (!line) {
    printText(error);
    return kExitArguments;
  }
  // The copy goes to standard error, which keeps standard output to the start-up messages and the
  // address line.
  if (line->logToStderr) VexaSystem::setLogSink([](const QString& text) { printLine(text, stderr); });

  // The server asks nothing on its machine: messages of a request go to
  // that browser session, the others (the start-up's) to standard output.
  Platform::Hooks hooks;
  hooks.message = [](const QString& text) {
    if (web::WebSession* s = web::WebSession::current())
      s->messageBox(text);
    else
      printText(text);
  };
  // A quit request from shared code is ignored, as the process serves many sessions and none of
  // them may end it for the others.
  hooks.quit = [](int) {};
  Platform::install(hooks);
  web::WebSession::setUnhandledExceptionHandler([](const std::exception* e) { UnhandledException(e); });

  // Resources lie three folders above the executable's folder.
  const QString resources =
      QCoreApplication::applicationDirPath() + QStringLiteral("/../../../share/ventorix");
  Pathkit::setResourcesOverride(resources);

  if (!Open(*line, error)) {
    printText(error);
    return kExitStores;
  }

  web::WebServer::Options options;
  options.port = line->port;
  // Every hash runs on one of these; none waits for a slot.
  options.asideThreads = LoginGuard::kMaxParallelHashes;
  options.assetsFolder = resources + QStringLiteral("/shop");
  options.launchText = QStringLiteral("VENTORIX-Onlineshop wird gestartet.");
  options.closingText =
      QStringLiteral("Der Onlineshop wurde beendet.\nSie können diesen Browsertab jetzt schließen.");
  options.expiredText = QStringLiteral(
      "Ihre Sitzung im Onlineshop ist abgelaufen.\nÖffnen Sie den Onlineshop neu, um weiter einzukaufen.");
  options.restartCaption = QStringLiteral("Onlineshop neu öffnen");
  options.busyText = QStringLiteral(
      "Der Onlineshop ist im Moment ausgelastet.\nBitte versuchen Sie es in einigen Minuten erneut.");
  web::WebServer server(
      options, [](const QString& id) { return std::make_shared<Session>(id); },
      [](web::BrowserPlatform p) { return styleSheet(p); });
  if (!server.loadAssets(error)) {
    printText(QStringLiteral("Die Browserdateien des Onlineshops fehlen: ") + error +
               QStringLiteral("\nDie Anwendung muss sich beenden."));
    return kExitStores;
  }
  // Binding comes before the address is printed: with "--port=0" the real number is known only
  // afterwards, which is why the line below prints server.port() and not line->port.
  if (!server.bind()) {
    printText(QStringLiteral("Der Port %1 kann nicht geöffnet werden (belegt oder nicht erlaubt).\n"
                              "Die Anwendung muss sich beenden.")
                   .arg(line->port));
    return kExitPort;
  }
  std::printf("ShopServer: http://127.0.0.1:%d/\n", server.port());
  // Without the flush, a program reading this line through a pipe would wait for it, since piped
  // output is buffered in blocks.
  std::fflush(stdout);
  server.listen();
  return 0;
}

}  // namespace shop
