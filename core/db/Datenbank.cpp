// The main database store: state, opening, reconnecting and closing.
#include "db/Datenbank.h"

#include "db/DatabaseException.h"
#include "db/StoreLocation.h"
#include "global/Pathkit.h"
#include "system/ErrorText.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <sqlite3.h>

#include <mutex>

namespace Datenbank {

namespace {

// The state behind all functions of this namespace. It is reached through withState, so each
// access holds the mutex.
struct State {
  std::shared_ptr<SQLiteDatabase> db;
  QString filename;
  bool initialised = false;
  // Holds the database file itself, not a folder: initializeA opens exactly this path when it is
  // set.
  FolderItem mainAppDir;
  bool upgradeOnOpen = true;
  bool heldByShop = false;
};

// Function-local statics are built on first use, so callers running during static initialisation
// also find the mutex and the state ready.
std::mutex& stateMutex() {
  static std::mutex m;
  return m;
}

State& state() {
  static State s;
  return s;
}

// Runs f under the lock and returns its result by value, so a shared_ptr read here stays valid
// after the lock is released. The mutex is not recursive: f must not call db(), initialised() or
// another accessor of this namespace, or it would lock the mutex a second time.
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
  // A second call leaves the open connection alone; deinitialize has to come first.
  if (initialised()) {
    Platform::message(
        QStringLiteral("Anwendungsfehler: Die Datenbank Vazizodu‘ wurden bereits initialisiert"));
    return;
  }
  const QString filename = QStringLiteral("vevo.sqlite");
  // Stored before anything can fail, so that Open can still name the database in its message.
  withState([&](State& s) {
    s.filename = filename;
    return 0;
  });

  // Choose the file.
  FolderItem file = MainAppDir();
  // Only without a preset file is a location chosen and the template copied; a preset file goes
  // straight to Connect.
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
      // Needed in case endProgram comes back: chosen is empty here and must not be dereferenced
      // below.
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
  // Stored before connecting, so db() returns the object even when Connect fails. That is why
  // openConnection also checks initialised.
  withState([&](State& s) {
    s.db = conn;
    return 0;
  });
  if (!conn->Connect()) {
    Platform::message(ErrorText::databaseNotOpened(filename));
    VexaSystem::DebugLog(ErrorText::databaseNotOpened(filename));
    return;
  }
  // Set before the upgrade step, so that forAction and store already hand out the connection while
  // UpdateDB runs.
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
  // This local copy keeps the connection alive until the end of the function, past the reset of
  // the state below.
  const std::shared_ptr<SQLiteDatabase> conn = db();
  // The second condition also catches a connection that never became initialised but whose file
  // exists, for example after a failed Connect.
  const bool open =
      initialised() || (conn && !conn->DatabaseFile().isEmpty() && FolderItem(conn->DatabaseFile()).exists());
  if (open && conn) {
    VexaSystem::DebugLog(QStringLiteral("Datenbanl Deinitializing Database ") + conn->DatabaseFile());
    conn->Close();
    VexaSystem::DebugLog(QStringLiteral("(Datenbank.deinitialize) Datenbank geschlossen"));
    conn->setDatabaseFile(QString());
  }
  // Only the flag and the connection are reset. The preset file, upgradeOnOpen and heldByShop keep
  // their values for the next opening.
  withState([](State& s) {
    s.initialised = false;
    s.db.reset();
    return 0;
  });
  VexaSystem::DebugLog(QStringLiteral("::: Datenbank.deinitializeA Exit"));
}

// Reconnects the object that initializeA stored; with none stored it only shows the message.
void Open() {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn || !conn->Connect()) Platform::message(ErrorText::databaseNotOpened(Filename()));
}

// ---- the store for an action ----

void setHeldByShop(bool held) {
  withState([&](State& s) {
    s.heldByShop = held;
    return 0;
  });
}

bool heldByShop() {
  return withState([](State& s) { return s.heldByShop; });
}

// The held flag alone picks the text, whether or not a connection exists.
QString closedText() {
  if (heldByShop())
    return QStringLiteral(
        "Solange der Onlineshop l\u00E4uft, arbeitet er mit der Datenbank der Lernsituation; "
        "VENTORIX kann sie so lange nicht benutzen.\n\n"
        "Klicken Sie im Fenster \u201EOnlineshop\u201C auf \u201ER\u00FCckkehr zu VENTORIX\u201C und "
        "wiederholen Sie dann den Schritt. Ihre Eingaben bleiben erhalten.");
  return QStringLiteral("Die Datenbank der Lernsituation ist nicht ge\u00F6ffnet.");
}

namespace {

// The connection while the store is open, else none.
std::shared_ptr<SQLiteDatabase> openConnection() {
  return withState([](State& s) {
    return s.initialised && s.db ? s.db : std::shared_ptr<SQLiteDatabase>();
  });
}

}  // namespace

// For actions that can stop quietly: the user is told here, and the caller only has to test for
// null. With refusal "X" the message is "X", a blank line and closedText(); with an empty one it
// is closedText() alone.
std::shared_ptr<SQLiteDatabase> forAction(const QString& refusal) {
  if (std::shared_ptr<SQLiteDatabase> conn = openConnection()) return conn;
  VexaSystem::DebugLog(QStringLiteral("Datenbank geschlossen: ") + refusal);
  Platform::message(refusal.isEmpty() ? closedText() : refusal + QStringLiteral("\n\n") + closedText());
  return nullptr;
}

// The raising counterpart of forAction: it shows no message itself but throws with the same
// closedText(). The local shared_ptr ends on return, so the reference must not be kept beyond a
// deinitialize.
SQLiteDatabase& store() {
  // The connection object lives as long as the state holds it; a closing
  // runs on the main thread, as the actions that use it do.
  const std::shared_ptr<SQLiteDatabase> conn = openConnection();
  if (!conn) throw DatabaseException(SQLITE_MISUSE, closedText());
  return *conn;
}

}  // namespace Datenbank
