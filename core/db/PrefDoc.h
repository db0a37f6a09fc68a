// The preference store "prefs.sqlite" of the open learning situation: one
// table `preferences` (name, value), read once into a cache when the store
// opens. Reads answer from the cache only; every write goes to the cache and
// at once to the file, one transaction per key. The cache outlives closing.
//
// Keys are compared by their prepared form (prepareName: trimmed and
// lower-cased); names read from the file are matched ignoring letter case.
// Cache and state are guarded by locks, the cache's shared by its readers
// (the web-shop server's threads read preferences for every page).
#pragma once

#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"

#include <QString>

#include <memory>

namespace PrefDoc {

// Opens the store: chooses "prefs.sqlite" (MainAppDir, else the location
// rule of StoreLocation with "Voreinstellungen"), copies the template from
// the resources when missing (a failed copy leaves an empty new store),
// opens or creates the file (a file that is no SQLite database or is
// damaged fails and stays untouched), creates the table when missing and
// loads the cache. Failures are shown in German and leave initialized()
// unchanged; with no writable location the program ends
// (Platform::endProgram).
void initializeA();
// Closes the store (commits a pending transaction, closes, clears
// MainAppDir); db() is none afterwards. The cache stays.
void deinitializeA();
// True when the cache holds the prepared key. Silent.
bool exists(const QString& key);
// The cached value of the prepared key. A missing key shows "Diese
// Voreinstellung existiert nicht :" + the key as passed and gives "".
QString get(const QString& key);
// Stores the value in the cache and in the file (insert or update of the
// row with the prepared name). A failed write shows "Im System trat ein
// Datenbankfehler auf : " + message; the cache keeps the new value.
void set(const QString& key, const QString& value);
// The key rule: blanks, tabs and line ends around the key removed, then
// lower-cased.
QString prepareName(const QString& key);
// Fills the cache from the table (called by initializeA).
void load();

// True after an open that reached loading the cache, until the next close.
bool initialized();
// The open store's connection; none before the first open and after close.
std::shared_ptr<SQLiteDatabase> db();
// "prefs.sqlite" from the first open on.
QString filename();
// When set, names the preference FILE itself (web-shop server only).
FolderItem MainAppDir();
void setMainAppDir(const FolderItem& file);

}  // namespace PrefDoc
