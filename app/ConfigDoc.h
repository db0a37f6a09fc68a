// The per-installation configuration store "configs.sqlite" in the
// configuration folder: one table `preferences` (name, value), read whole
// into a cache when it opens. Reads answer from the cache; writes go to the
// cache and at once to the file. Main thread only.
#pragma once

#include "db/SQLiteDatabase.h"

#include <QHash>
#include <QString>

#include <memory>

namespace ConfigDoc {

// Opens the store: copies the template "configs.sqlite" from the resources
// into the configuration folder when no file is there, connects (creating
// an empty file when needed), creates the table when missing and loads the
// cache. Failures are shown in German and stop the open; the program goes on.
void initializeA();
// Commits and closes the store when it is open; the cache stays.
void deinitialize();
// Fills the cache from the table, names as stored.
void load();
// Trimmed, lower-cased key.
QString prepareName(const QString& key);
// Whether the cache holds the prepared key.
bool exists(const QString& key);
// The cached value; a missing key shows "Diese Voreinstellung existiert
// nicht :" + the key as passed and answers "".
QString get(const QString& key);
// Stores the value under the prepared key in the cache, then in the file
// (insert or update, bound values, one transaction). Without an open store
// only the cache changes (logged).
void set(const QString& key, const QString& value);

// "configs.sqlite" from the first open on.
QString filename();
bool initialized();
std::shared_ptr<SQLiteDatabase> db();

}  // namespace ConfigDoc
