// Shared fixtures of the database tests: recorded messages and log lines,
// temporary special folders, and small helpers to build database files.
#pragma once

#include "HookScope.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/Pathkit.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace dbtest {

struct RKMessage {
  QString text;
  int buttons;
  int icon;
  QString title;
};

// Records what the user is shown and what the log receives; restores the
// headless hooks, the default log sink and level 0 when destroyed.
struct Recorder {
  QStringList messages;
  std::vector<RKMessage> rkMessages;
  std::vector<int> quits;
  QStringList log;

  Recorder() : scope_(hooks(), [this](const QString& t) { log << t; }) {}
  bool logged(const QString& line) const { return log.contains(line); }

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int b, int i, const QString& title) {
      rkMessages.push_back({t, b, i, title});
      return 1;
    };
    h.quit = [this](int code) { quits.push_back(code); };
    // A fatal end is recorded with its exit status beside the quit requests.
    h.endProgram = [this](int code) { quits.push_back(code); };
    return h;
  }
  HookScope scope_;
};

inline bool isRoot() { return ::geteuid() == 0; }

inline constexpr int kNoVersion = -999999;

// Creates a database file from SQL statements (and sets its user_version
// unless kNoVersion); fails the test on an error.
inline void makeDatabase(const QString& path, const QString& sql, int userVersion = kNoVersion) {
  SQLiteDatabase db(path);
  ASSERT_TRUE(db.CreateOrConnect()) << db.ErrorMessage().toStdString();
  ASSERT_TRUE(db.ExecuteSQL(sql)) << db.ErrorMessage().toStdString();
  if (userVersion != kNoVersion) db.setUserVersion(userVersion);
  db.Close();
}

inline QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Temporary application-support, resources and Documents folders set as
// the Pathkit overrides; both stores are closed and reset on destruction.
struct Folders {
  QTemporaryDir tmp;
  QString appSupport, resources, documents;

  Folders() {
    appSupport = tmp.filePath(QStringLiteral("appsupport"));
    resources = tmp.filePath(QStringLiteral("resources"));
    documents = tmp.filePath(QStringLiteral("documents"));
    QDir().mkpath(appSupport);
    QDir().mkpath(resources);
    QDir().mkpath(documents);
    Pathkit::setAppSupportOverride(appSupport);
    Pathkit::setResourcesOverride(resources);
    Pathkit::setDocumentsOverride(documents);
  }
  ~Folders() {
    Datenbank::deinitialize();
    Datenbank::setMainAppDir(FolderItem());
    PrefDoc::deinitializeA();
    PrefDoc::setMainAppDir(FolderItem());
    Pathkit::setAppSupportOverride(QString());
    Pathkit::setResourcesOverride(QString());
    Pathkit::setDocumentsOverride(QString());
  }
  // A path below a regular file: never writable, not even for root.
  QString unusable(const QString& name) {
    const QString blocker = tmp.filePath(QStringLiteral("blocker-") + name);
    QFile f(blocker);
    if (f.open(QIODevice::WriteOnly)) f.write("x");
    return blocker + QStringLiteral("/") + name;
  }
};

// Changes the process's current folder for one test.
struct CurrentFolder {
  QString saved = QDir::currentPath();
  explicit CurrentFolder(const QString& path) { QDir::setCurrent(path); }
  ~CurrentFolder() { QDir::setCurrent(saved); }
};

}  // namespace dbtest
