// The main database store: state, opening, reconnecting and closing.
#include "db/Datenbank.h"

#include "db/StoreLocation.h"
#include "global/Pathkit.h"
#include "system/ErrorText.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <mutex>

namespace Datenbank {

namespace {

struct State {
  std::shared_ptr<SQLiteDatabase> db;
  QString filename;
  bool initialised = false;
  FolderItem mainAppDir;
  bool upgradeOnOpen = true;
};

std::mutex& stateMutex() {
  static std::mutex m;
  return m;
}

State& state() {
  static State s;
  return s;
}

template <class F>
auto withState(F f) {
  std::lock_guard<std::mutex> lock(stateMutex());
  return f(state());
}


}  // namespace

std::shared_ptr<SQLiteDatabase> db() {
  return withState([](State& s) { return s.db; });
}

QString Filename() {
  return withState([](State& s) { return s.filename; });
}

bool initialised() {
  return withState([](State& s) { return s.initialised; });
}

FolderItem MainAppDir() {
  return withState([](State& s) { return s.mainAppDir; });
}

void setMainAppDir(const FolderItem& file) {
  withState([&](State& s) {
    s.mainAppDir = file;
    return 0;
  });
}

void setUpgradeOnOpen(bool upgrade) {
  withState([&](State& s) {
    s.upgradeOnOpen = upgrade;
    return 0;
  });
}

bool upgradeOnOpen() {
  return withState([](State& s) { return s.upgradeOnOpen; });
}

void initializeA() {
  VexaSystem::DebugLog(QStringLiteral("::: Datenbank.initializeA Enter"));
  if (initialised()) {
    Platform::message(
        QStringLiteral("Anwendungsfehler: Die Datenbank Vazizodu‘ wurden bereits initialisiert"));
    return;
  }
  const QString filename = QStringLiteral("vevo.sqlite");
  withState([&](State& s) {
    s.filename = filename;
    return 0;
  });

  // Choose the file.
  FolderItem file = MainAppDir();
  if (file.isNull()) {
    const std::optional<FolderItem> chosen =
        StoreLocation::choose(filename, QStringLiteral("Arbeitsdateien"), QStringLiteral("Database"));
    if (!chosen) {
      Platform::message(QStringLiteral(
          "Keine Schreibberechtigung für Datenbank\n\n"
          "Die Datenbank konnte weder unter Application Support/Roaming noch unter Benutzer/Dokumente oder "
          "im "
          "aktuellen Programmverzeichnis angelegt werden.\n"
          "Bitte kontrollieren Sie Ihre Schreibrechte oder lassen Sie sich vom Administrator helfen.\n"
          "Die Anwendung muss sich beenden."));
      VexaSystem::DebugLog(QStringLiteral("Konnte die Datei nicht erstellen (keinen Schreibberechitung?) ") +
                           filename);
      Platform::endProgram(Platform::kFatalExitCode);
      return;
    }
    file = *chosen;

    // A missing file is copied from the template in the resources.
    if (!file.exists()) {
      const FolderItem resources = Pathkit::Resources();
      const FolderItem templ = resources.isNull() ? FolderItem() : resources.child(filename);
      if (templ.isNull() || !templ.exists() || file.isNull()) {
        Platform::message(ErrorText::databaseNotFound(filename));
        VexaSystem::DebugLog(ErrorText::databaseNotFound(filename));
        return;
      }
      StoreLocation::copyTemplate(templ, file);
    }
  }

  // Connect a new connection object.
  auto conn = std::make_shared<SQLiteDatabase>(file.nativePath());
  withState([&](State& s) {
    s.db = conn;
    return 0;
  });
  if (!conn->Connect()) {
    Platform::message(ErrorText::databaseNotOpened(filename));
    VexaSystem::DebugLog(ErrorText::databaseNotOpened(filename));
    return;
  }
  withState([](State& s) {
    s.initialised = true;
    return 0;
  });
  VexaSystem::DebugLog(QStringLiteral("(Datenbank.initialiseA) Datenbank initialisiert: ") +
                       file.nativePath());

  // Exactly one upgrade step per opening; the web-shop server only reads
  // the version and leaves the file as it is.
  const int version = UserVersion();
  if (upgradeOnOpen()) UpdateDB(version);
  VexaSystem::DebugLog(QStringLiteral("::: Datenbank.initializeA Exit"));
}

void deinitialize() {
  VexaSystem::DebugLog(QStringLiteral("::: Datenbank.deinitializeA Enter"));
  const std::shared_ptr<SQLiteDatabase> conn = db();
  const bool open =
      initialised() || (conn && !conn->DatabaseFile().isEmpty() && FolderItem(conn->DatabaseFile()).exists());
  if (open && conn) {
    VexaSystem::DebugLog(QStringLiteral("Datenbanl Deinitializing Database ") + conn->DatabaseFile());
    conn->Close();
    VexaSystem::DebugLog(QStringLiteral("(Datenbank.deinitialize) Datenbank geschlossen"));
    conn->setDatabaseFile(QString());
  }
  withState([](State& s) {
    s.initialised = false;
    s.db.reset();
    return 0;
  });
  VexaSystem::DebugLog(QStringLiteral("::: Datenbank.deinitializeA Exit"));
}

void Open() {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn || !conn->Connect()) Platform::message(ErrorText::databaseNotOpened(Filename()));
}

}  // namespace Datenbank
