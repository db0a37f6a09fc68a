// The configuration store of the installation.
#include "ConfigDoc.h"

#include "db/DatabaseException.h"
#include "db/Transaction.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VexaFile.h"
#include "system/ErrorText.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QFile>

#include <cerrno>

namespace ConfigDoc {

namespace {

// The one set of data all functions here share. db is set by a successful open and dropped by
// deinitialize, while preferences outlives the connection, so reads still answer after closing.
struct State {
  std::shared_ptr<SQLiteDatabase> db;
  QString filename;
  bool initialized = false;
  QHash<QString, QString> preferences;
};

State& state() {
  // Built on the first call, so a caller does not depend on the order in which static objects of
  // other source files are constructed.
  static State s;
  return s;
}

const QString kDbError = QStringLiteral("Im System trat ein Datenbankfehler auf : ");

// Takes the name from the state, so initializeA has to set filename before its first early return.
void notFound() {
  const QString text = ErrorText::databaseNotFound(state().filename);
  Platform::message(text);
  VexaSystem::DebugLog(text);
}

}  // namespace

void initializeA() {
  State& s = state();
  s.filename = QStringLiteral("configs.sqlite");
  // Emptied before anything can fail, so a failed open does not leave the entries of an earlier
  // one in the cache.
  s.preferences.clear();

  const FolderItem folder = Vazizodu::ConfigDirectory();
  if (folder.isNull()) return notFound();
  const FolderItem file = folder.child(s.filename);
  if (!file.exists()) {
    const FolderItem resources = Pathkit::Resources();
    const FolderItem tpl = resources.isNull() ? FolderItem() : resources.child(s.filename);
    if (tpl.isNull() || !tpl.exists()) return notFound();
    // The user's copy of the program's preferences, with the mode a new
    // file of the user's gets.
    const int code = VexaFile::CopyNewFile(tpl.nativePath(), file.nativePath(), VexaFile::Mode::AsNewFile);
    // EEXIST with the file now present means that something else created it after the exists()
    // check above. That file is then used as it is; every other code ends the open.
    if (code != 0 && !(code == EEXIST && file.exists())) {
      const QString text = ErrorText::databaseNotOpened(s.filename) + QStringLiteral("\n") + ErrorText::system(code);
      Platform::message(text);
      VexaSystem::DebugLog(text);
      return;
    }
  }

  auto conn = std::make_shared<SQLiteDatabase>(file.nativePath());
  if (!conn->CreateOrConnect()) {
    Platform::beep();
    Platform::message(ErrorText::databaseNotOpened(s.filename));
    return;
  }
  if (!conn->ExecuteSQL(
          QStringLiteral("create table if not exists preferences (name varchar, value varchar)"))) {
    Platform::message(kDbError + conn->ErrorMessage());
    return;
  }
  // load() reads the connection from the shared state, so it must be stored first. Until here it
  // is held only locally, and a failed connect or table creation leaves s.db as it was.
  s.db = conn;
  load();
  s.initialized = true;
}

void deinitialize() {
  State& s = state();
  // Makes a second call, or one after a failed open, do nothing.
  if (!s.initialized) return;
  if (s.db) {
    // Work left uncommitted was never confirmed: it goes, it is not kept.
    if (s.db->InTransaction()) s.db->RollbackTransaction();
    s.db->Close();
  }
  s.initialized = false;
  s.db.reset();
}

// Adds to the cache without clearing it; initializeA does that beforehand. An entry of the same
// name is replaced, so of two rows with one name the one read later counts.
void load() {
  State& s = state();
  if (!s.db || !s.db->Connect()) {
    Platform::message(kDbError + (s.db ? s.db->ErrorMessage() : QString()));
    return;
  }
  const std::optional<RowSet> rs = s.db->SelectSQL(QStringLiteral("select name, value from preferences"));
  if (!rs) {
    Platform::beep();
    Platform::message(kDbError + s.db->ErrorMessage());
    return;
  }
  for (const QVariantList& row : rs->Rows())
    s.preferences.insert(row.value(0).toString(),
                         row.value(1).isNull() ? QString() : row.value(1).toString());
}

// Makes spelling variants one key: " Drucker " and "drucker" both become "drucker".
QString prepareName(const QString& key) { return key.trimmed().toLower(); }

bool exists(const QString& key) { return state().preferences.contains(prepareName(key)); }

// A stored empty value and a missing key both answer an empty string; exists() tells them apart
// without showing a message.
QString get(const QString& key) {
  const QString name = prepareName(key);
  const auto it = state().preferences.constFind(name);
  if (it == state().preferences.constEnd()) {
    Platform::message(QStringLiteral("Diese Voreinstellung existiert nicht :") + key);
    return QString();
  }
  return it.value();
}

void set(const QString& key, const QString& value) {
  State& s = state();
  const QString name = prepareName(key);
  // The cache changes before the file is tried, so the new value is what get() answers for the
  // rest of the run even if the write fails.
  s.preferences.insert(name, value);
  if (!s.initialized || !s.db) {
    VexaSystem::DebugLog(1, QStringLiteral("ConfigDoc.set ohne ge\u00F6ffnete Konfiguration: ") + name);
    return;
  }
  if (!s.db->Connect()) {
    Platform::message(kDbError + s.db->ErrorMessage());
    return;
  }
  // The table created above has no unique key on name, so an insert would add a second row for a
  // known name. This lookup decides between insert and update.
  const std::optional<RowSet> found =
      s.db->SelectSQL(QStringLiteral("select name, value from preferences where name = ?"), {name});
  if (!found) {
    Platform::beep();
    Platform::message(kDbError + s.db->ErrorMessage());
    return;
  }
  try {
    Transaction transaction(*s.db);
    // The insert names value before name so that both statements take their bound values in the
    // same order, value then name.
    if (found->Rows().empty())
      s.db->ExecuteSQLOrThrow(QStringLiteral("Insert into preferences (value, name) values(?, ?)"),
                              {value, name});
    else
      s.db->ExecuteSQLOrThrow(QStringLiteral("Update preferences  set value = ? where name = ?"),
                              {value, name});
    transaction.commit();
  } catch (const DatabaseException& e) {
    Platform::message(kDbError + e.message());
  }
}

QString filename() { return state().filename; }
bool initialized() { return state().initialized; }
// Null before a successful open and after deinitialize. A caller that keeps the pointer shares the
// connection, which deinitialize closes all the same.
std::shared_ptr<SQLiteDatabase> db() { return state().db; }

}  // namespace ConfigDoc
