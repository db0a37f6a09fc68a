// Shared helpers of the global-module tests: a recorder of what the user
// was shown (messages, alerts, folder dialogs, quit requests) and of the
// debug log, and a fixture of temporary special folders.
#pragma once

#include "HookScope.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <vector>

#include <unistd.h>

namespace globaltest {

struct Alert {
  QString text;
  int buttons;
  int icon;
  QString title;
};

struct FolderDialog {
  QString title;
  QString prompt;
  QString action;
  QString cancel;
};

// Installs recording hooks and a log sink at level 1; answers alerts and
// folder dialogs from queues (an empty queue answers OK / Cancel).
class PlatformRecorder {
 public:
  PlatformRecorder() : scope_(hooks(), [this](const QString& t) { log << t; }, 1) {}
  PlatformRecorder(const PlatformRecorder&) = delete;
  PlatformRecorder& operator=(const PlatformRecorder&) = delete;

  QStringList messages;
  std::vector<Alert> alerts;
  std::vector<FolderDialog> dialogs;
  std::vector<int> quits;
  QStringList log;
  std::deque<int> alertAnswers;
  std::deque<QString> folderAnswers;
  // The open-file dialog: "title|folder|filter" per call; answers `openFileAnswer`.
  QStringList openFileDialogs;
  QString openFileAnswer;

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int b, int i, const QString& title) {
      alerts.push_back({t, b, i, title});
      if (alertAnswers.empty()) return 1;
      const int a = alertAnswers.front();
      alertAnswers.pop_front();
      return a;
    };
    h.chooseFolder = [this](const QString& title, const QString& prompt, const QString& action,
                            const QString& cancel, const QString&) {
      dialogs.push_back({title, prompt, action, cancel});
      if (folderAnswers.empty()) return QString();
      const QString a = folderAnswers.front();
      folderAnswers.pop_front();
      return a;
    };
    h.chooseOpenFile = [this](const QString& title, const QString& folder, const QString& filter) {
      openFileDialogs << title + QLatin1Char('|') + folder + QLatin1Char('|') + filter;
      return openFileAnswer;
    };
    h.quit = [this](int code) { quits.push_back(code); };
    // A fatal end is recorded with its exit status beside the quit requests.
    h.endProgram = [this](int code) { quits.push_back(code); };
    return h;
  }
  HookScope scope_;
};

// Temporary special folders: application data, program folder, Documents
// and resources all below one temporary folder. The folder state of the
// global module is reset before and after.
class FolderFixture {
 public:
  FolderFixture() {
    Vazizodu::resetFolderState();
    support = path("support");
    app = path("app");
    docs = path("docs");
    resources = path("res");
    QDir().mkpath(app);
    QDir().mkpath(docs);
    QDir().mkpath(resources);
    // A regular file: every path below it can be neither created nor written,
    // even by root.
    blocker = path("blocker");
    QFile f(blocker);
    f.open(QIODevice::WriteOnly);
    f.write("x");
    f.close();
    Pathkit::setAppSupportOverride(support);
    Pathkit::setApplicationFolderOverride(app);
    Pathkit::setDocumentsOverride(docs);
    Pathkit::setResourcesOverride(resources);
  }
  ~FolderFixture() {
    Pathkit::setAppSupportOverride(QString());
    Pathkit::setApplicationFolderOverride(QString());
    Pathkit::setDocumentsOverride(QString());
    Pathkit::setResourcesOverride(QString());
    Vazizodu::resetFolderState();
  }
  FolderFixture(const FolderFixture&) = delete;
  FolderFixture& operator=(const FolderFixture&) = delete;

  QString path(const QString& name) const { return tmp.path() + QLatin1Char('/') + name; }
  // A path that cannot be created or written (its parent is a file).
  QString unwritable(const QString& name) const { return blocker + QLatin1Char('/') + name; }

  static void writeFile(const QString& p, const QByteArray& content) {
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(content);
  }
  static QByteArray readFile(const QString& p) {
    QFile f(p);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }
  // A dangling symbolic link at `p`: a strict folder creation there fails.
  static void danglingLink(const QString& p) { QFile::link(p + QStringLiteral(".missing-target"), p); }

  QTemporaryDir tmp;
  QString support, app, docs, resources, blocker;
};

inline bool runningAsRoot() { return ::geteuid() == 0; }

}  // namespace globaltest
