// The preference store and its cache.
#include "db/PrefDoc.h"

#include "db/DatabaseException.h"
#include "db/StoreLocation.h"
#include "db/Transaction.h"
#include "global/Pathkit.h"
#include "system/ErrorText.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QHash>

#include <mutex>
#include <shared_mutex>

namespace PrefDoc {

namespace {

// Keeps named preferences in an SQLite table and a copy of them in memory, all in one process-wide
// state. initializeA settles on the file, opens it and has load fill the cache; after that, get
// and exists read the cache alone, while set changes the cache first and the table second. One
// lock guards the connection, the file name, the flag and the folder item, another the cache.
// deinitializeA closes and drops the connection but leaves the cache filled until the next
// initializeA empties it.
struct Entry {
  QString name;  // as stored or set
  QString value;
};

struct State {
  std::shared_ptr<SQLiteDatabase> db;
  QString filename;
  // Turns true only after initializeA has opened the file and made sure of the table; its early
  // returns leave it as it was, although `db` may already be set by then.
  bool initialized = false;
  // Used by initializeA as the preference file itself, not as a folder to search. While it is
  // null, StoreLocation chooses the place.
  FolderItem mainAppDir;
  QHash<QString, Entry> cache;  // key: name lower-cased; guarded by cacheMutex()
};

// Where both locks are held, this one is taken first, as in initializeA and load. Keep that order:
// taking them the other way round elsewhere could deadlock. set and get give up the cache lock
// before they do anything else.
std::recursive_mutex& stateMutex() {
  static std::recursive_mutex m;
  return m;
}

// The cache has a lock of its own: reads (the web shop's threads read
// preferences for every page they show) share it, and nothing else is done
// while it is held.
std::shared_mutex& cacheMutex() {
  static std::shared_mutex m;
  return m;
}

// Hands out the state unlocked; the caller must hold the lock that belongs to the member it
// touches.
State& state() {
  static State s;
  return s;
}

using Lock = std::lock_guard<std::recursive_mutex>;

const QString kDbError = QStringLiteral("Im System trat ein Datenbankfehler auf : ");

QString folded(const QString& name) { return name.toLower(); }

}  // namespace

// Lookups and set share this form, so " Foo " and "foo" name the same preference.
QString prepareName(const QString& key) { return key.trimmed().toLower(); }

bool initialized() {
  Lock lock(stateMutex());
  return state().initialized;
}

// The caller gets a share of its own, so the connection object outlives a deinitializeA that runs
// meanwhile.
std::shared_ptr<SQLiteDatabase> db() {
  Lock lock(stateMutex());
  return state().db;
}

QString filename() {
  Lock lock(stateMutex());
  return state().filename;
}

FolderItem MainAppDir() {
  Lock lock(stateMutex());
  return state().mainAppDir;
}

// Takes effect only when called before initializeA, which reads it once.
void setMainAppDir(const FolderItem& file) {
  Lock lock(stateMutex());
  state().mainAppDir = file;
}

void initializeA() {
  VexaSystem::DebugLog(1, QStringLiteral("Prefdoc initializeA enter"));
  const QString name = QStringLiteral("prefs.sqlite");
  {
    Lock lock(stateMutex());
    state().filename = name;
    std::unique_lock<std::shared_mutex> cacheLock(cacheMutex());
    // Emptied here because load only adds and replaces; entries of a store opened earlier would
    // otherwise remain.
    state().cache.clear();
  }

  // Choose the file; copy the template when it is missing.
  FolderItem file = MainAppDir();
  if (file.isNull()) {
    const std::optional<FolderItem> chosen =
        StoreLocation::choose(name, QStringLiteral("Voreinstellungen"), QStringLiteral("Preferences"));
    if (!chosen) {
      Platform::message(QStringLiteral(
          "Keine Schreibberechtigung für Voreinstellungen\n\n"
          "Die Voreinstelungen konnten weder unter Application Support/Roaming noch unter Benutzer/Dokumente "
          "oder "
          "im aktuellen Programmverzeichnis angelegt werden.\n"
          "Bitte kontrollieren Sie Ihre Schreibrechte oder lassen Sie sich vom Administrator helfen.\n"
          "Die Anwendung muss sich beenden."));
      VexaSystem::DebugLog(QStringLiteral("Konnte die Datei nicht erstellen (keinen Schreibberechitung?) ") +
                           name);
      Platform::endProgram(Platform::kFatalExitCode);
      return;
    }
    file = *chosen;
    if (file.isNull()) {
      Platform::message(ErrorText::databaseNotFound(name));
      VexaSystem::DebugLog(ErrorText::databaseNotFound(name));
      return;
    }
  }
  // A missing file, chosen or named, starts as a copy of the template.
  if (!file.exists()) {
    const FolderItem resources = Pathkit::Resources();
    const FolderItem templ = resources.isNull() ? FolderItem() : resources.child(name);
    if (templ.isNull() || !templ.exists()) {
      Platform::message(ErrorText::databaseNotFound(name));
      VexaSystem::DebugLog(ErrorText::databaseNotFound(name));
      return;
    }
    StoreLocation::copyTemplate(templ, file);  // a failed copy leaves an empty new store below
  }

  // Open or create, make sure the table exists, load the cache.
  auto conn = std::make_shared<SQLiteDatabase>(file.nativePath());
  {
    Lock lock(stateMutex());
    // Published before it is opened, since load fetches the connection through db(). After a
    // failed open it stays set, and deinitializeA can still find it.
    state().db = conn;
  }
  if (!conn->CreateOrConnect()) {
    Platform::message(ErrorText::databaseNotOpened(name));
    VexaSystem::DebugLog(1, ErrorText::databaseNotOpened(name));
    VexaSystem::DebugLog(1, QStringLiteral("Prefdoc initializeA exit"));
    return;
  }
  conn->ExecuteSQL(QStringLiteral("create table if not exists preferences (name varchar, value varchar)"));
  if (conn->Error()) {
    VexaSystem::DebugLog(1, kDbError + conn->ErrorMessage());
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  // Runs before the flag is raised, so a thread that sees initialized() true does not meet a cache
  // still being filled.
  load();
  {
    Lock lock(stateMutex());
    state().initialized = true;
  }
  VexaSystem::DebugLog(1, QStringLiteral("Prefdoc initialisiert: ") + file.nativePath());
  VexaSystem::DebugLog(1, QStringLiteral("Prefdoc initializeA exit"));
}

void load() {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn) return;
  if (!conn->Connect()) {
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  const std::optional<RowSet> rs = conn->SelectSQL(QStringLiteral("select * from preferences"));
  if (!rs) {
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  const int nameCol = rs->ColumnIndex(QStringLiteral("name"));
  const int valueCol = rs->ColumnIndex(QStringLiteral("value"));
  Lock lock(stateMutex());
  for (int row = 0; row < rs->RowCount(); ++row) {
    const QString n = DatabaseColumn(QString(), rs->Value(row, nameCol)).StringValue();
    const QString v = DatabaseColumn(QString(), rs->Value(row, valueCol)).StringValue();
    // Locked anew for each row, so readers get their turn between rows and may see a partly filled
    // cache during the load.
    std::unique_lock<std::shared_mutex> cacheLock(cacheMutex());
    // Names that differ only in letter case share one key; the row read last wins.
    state().cache.insert(folded(n), Entry{n, v});
  }
}

bool exists(const QString& key) {
  const QString k = folded(prepareName(key));
  std::shared_lock<std::shared_mutex> lock(cacheMutex());
  return state().cache.contains(k);
}

// A missing name is shown to the user as a message and gives an empty string, so ask exists first
// where absence is normal. The inner block ends the cache lock before that message, which would
// otherwise hold up every set while it is open.
QString get(const QString& key) {
  {
    const QString k = folded(prepareName(key));
    std::shared_lock<std::shared_mutex> lock(cacheMutex());
    const auto it = state().cache.constFind(k);
    if (it != state().cache.constEnd()) return it->value;
  }
  Platform::message(QStringLiteral("Diese Voreinstellung existiert nicht :") + key);
  return QString();
}

void set(const QString& key, const QString& value) {
  const QString name = prepareName(key);
  {
    const QString k = folded(name);
    std::unique_lock<std::shared_mutex> lock(cacheMutex());
    // Readers see the new value from here on, before it is stored. If a later step fails, the user
    // gets a message and the cache keeps the value.
    state().cache.insert(k, Entry{name, value});
  }

  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn) {
    Platform::message(kDbError + QStringLiteral("Die Voreinstellungen sind nicht geöffnet."));
    return;
  }
  if (!conn->Connect()) {
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  // The table as created in initializeA has no unique key on the name, so this lookup decides
  // between insert and update.
  const std::optional<RowSet> found =
      conn->SelectSQL(QStringLiteral("select name from preferences where name = ?"), {name});
  if (!found) {
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  // Both statements take the value first and the name second, so one argument list serves either.
  const QString sql = found->RowCount() == 0
                          ? QStringLiteral("Insert into preferences (value, name) values(?, ?)")
                          : QStringLiteral("Update preferences set value = ? where name = ?");
  try {
    Transaction transaction(*conn);
    conn->ExecuteSQLOrThrow(sql, {value, name});
    transaction.commit();
  } catch (const DatabaseException& e) {
    Platform::message(kDbError + e.message());
  }
}

void deinitializeA() {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  // A connection whose initializeA stopped early also counts as open when its file exists, so it
  // is closed too.
  const bool open =
      initialized() || (conn && !conn->DatabaseFile().isEmpty() && FolderItem(conn->DatabaseFile()).exists());
  if (open && conn) {
    VexaSystem::DebugLog(QStringLiteral("Prefdoc Deinitailize Deinitializing Database ") +
                         conn->DatabaseFile());
    // Work left uncommitted was never confirmed: it goes, it is not kept.
    if (conn->InTransaction()) conn->RollbackTransaction();
    conn->Close();
  }
  Lock lock(stateMutex());
  if (open) {
    state().initialized = false;
    // Forgotten with the store: a later initializeA uses a named file only if setMainAppDir is
    // called again first.
    state().mainAppDir = FolderItem();
  }
  // Gives up this share only; the object goes when the last holder from db() lets go.
  state().db.reset();
}

}  // namespace PrefDoc
