// Shared fixture of the application tests: temporary application-data,
// Documents and program folders (resources: the build's share folder),
// recording platform hooks with queued answers, a captured debug log, and
// clean global state before and after each test.
#pragma once

#include "ArchiveEntries.h"
#include "ConfigDoc.h"
#include "Lifecycle.h"
#include "Main.h"
#include "Startup.h"
#include "TestPaths.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace apptest {

struct Alert {
  QString text;
  int buttons;
  int icon;
  QString title;
};

struct Dialog {
  QString title;
  QString message;
  QString action, alternate, cancel;
};

class AppFixture : public ::testing::Test {
 protected:
  QTemporaryDir root;
  QStringList log;
  QStringList messages;
  std::vector<Alert> alerts;
  std::vector<Dialog> dialogs;
  std::deque<int> alertAnswers;    // empty: the first button of the set
  // Runs as an alert with that text comes, before it is answered.
  std::function<void(const QString& text)> atAlert;
  std::deque<int> dialogAnswers;   // empty: cancel, else action
  std::deque<QString> openAnswers;  // empty: cancelled
  std::deque<QString> saveAnswers;
  std::deque<QString> folderAnswers;  // empty: cancelled
  QStringList folderDialogs;          // the folder dialogs' titles
  QStringList saveDefaults;
  QList<QStringList> processRuns;
  std::vector<int> quits;      // orderly quit requests
  std::vector<int> fatalEnds;  // fatal ends of the program

  QString path(const QString& rel) const { return QDir(root.path()).filePath(rel); }
  // The start-up's options for a test: the modifier keys held at the start,
  // the lock and program folders below the test's folder, no main window.
  Startup::Options startupOptions(Qt::KeyboardModifiers mods = Qt::NoModifier) const {
    Startup::Options o;
    o.modifiers = [mods] { return mods; };
    o.lockFolder = path(QStringLiteral("lock"));
    o.executableFolder = path(QStringLiteral("bin"));
    o.showMainWindow = false;
    return o;
  }
  QString supportDir() const { return path(QStringLiteral("support")); }
  QString workingDir() const {
    return QDir(supportDir()).filePath(QStringLiteral("com.quartzline.ventorix/Arbeitsdateien"));
  }

  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    for (const char* d : {"support", "docs", "bin", "data", "lock"}) QDir().mkpath(path(QString::fromLatin1(d)));
    cleanGlobals();
    Pathkit::setAppSupportOverride(QDir(supportDir()).filePath(QStringLiteral("com.quartzline.ventorix")));
    Pathkit::setDocumentsOverride(path(QStringLiteral("docs")));
    Pathkit::setApplicationFolderOverride(path(QStringLiteral("bin")));
    Pathkit::setResourcesOverride(testpaths::shareDir());
    VexaSystem::debuglevel = 1000;
    VexaSystem::setLogSink([this](const QString& t) { log << t; });
    Vazizodu::setProcessRunner([this](const QString& program, const QStringList& args) {
      processRuns << (QStringList{program} + args);
      return 0;
    });
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int b, int i, const QString& title) {
      alerts.push_back({t, b, i, title});
      if (atAlert) atAlert(t);
      if (!alertAnswers.empty()) {
        const int a = alertAnswers.front();
        alertAnswers.pop_front();
        return a;
      }
      if (b & 1) return 1;
      if (b & 2) return 6;
      return 2;
    };
    h.messageDialog = [this](int, const QString& title, const QString& message, const QString&,
                             const QString& action, const QString& alternate, const QString& cancel) {
      dialogs.push_back({title, message, action, alternate, cancel});
      if (!dialogAnswers.empty()) {
        const int a = dialogAnswers.front();
        dialogAnswers.pop_front();
        return a;
      }
      return cancel.isEmpty() ? int(Platform::ActionButton) : int(Platform::CancelButton);
    };
    h.chooseOpenFile = [this](const QString&, const QString&, const QString&) {
      if (openAnswers.empty()) return QString();
      const QString a = openAnswers.front();
      openAnswers.pop_front();
      return a;
    };
    h.chooseSaveFile = [this](const QString&, const QString&, const QString& defaultName, const QString&) {
      saveDefaults << defaultName;
      if (saveAnswers.empty()) return QString();
      const QString a = saveAnswers.front();
      saveAnswers.pop_front();
      return a;
    };
    h.chooseFolder = [this](const QString& title, const QString&, const QString&, const QString&,
                            const QString&) {
      folderDialogs << title;
      if (folderAnswers.empty()) return QString();
      const QString a = folderAnswers.front();
      folderAnswers.pop_front();
      return a;
    };
    h.quit = [this](int code) { quits.push_back(code); };
    h.endProgram = [this](int code) { fatalEnds.push_back(code); };
    Platform::install(h);
  }

  void TearDown() override {
    cleanGlobals();
    Platform::reset();
    Platform::setShutdownSteps({});
    VexaSystem::setLogSink({});
    Vazizodu::setProcessRunner({});
    Pathkit::setAppSupportOverride(QString());
    Pathkit::setDocumentsOverride(QString());
    Pathkit::setApplicationFolderOverride(QString());
    Pathkit::setResourcesOverride(QString());
  }

  static void cleanGlobals() {
    PrefDoc::deinitializeA();
    Datenbank::deinitialize();
    ConfigDoc::deinitialize();
    Vazizodu::resetState();
    Vazizodu::resetFolderState();
  }

  static QString templateLsi() { return testpaths::share(QStringLiteral("Daten/basis.lsi")); }
  static QString wholesaleLsi() { return testpaths::share(QStringLiteral("Daten/Grosshandel.lsi")); }

  // The entries of `archive`, names and bytes, in archive order.
  static QList<QPair<QString, QByteArray>> archiveEntries(const QString& archive) {
    return testsupport::archiveEntries(archive);
  }

  static QByteArray fileHash(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
  }

  bool anyAlertContains(const QString& part) const {
    for (const Alert& a : alerts)
      if (a.text.contains(part)) return true;
    return false;
  }
  bool anyMessageContains(const QString& part) const {
    for (const QString& m : messages)
      if (m.contains(part)) return true;
    return false;
  }
};

// An application fixture (AppFixture or one made from it) with the main
// window's object and the lifecycle of its learning situations, made after
// the configuration store is set up and gone before the fixture's own
// tear-down.
template <typename Fixture>
class WithLifecycle : public Fixture {
 protected:
  std::unique_ptr<Main> main;
  std::unique_ptr<Lifecycle> lc;

  void SetUp() override {
    Fixture::SetUp();
    ConfigDoc::initializeA();
    main = std::make_unique<Main>();
    lc = std::make_unique<Lifecycle>(*main);
  }
  void TearDown() override {
    lc.reset();
    main.reset();
    Fixture::TearDown();
  }
  // A copy of the template archive under `name` in the test's folder, the
  // owner's only.
  QString copyTemplate(const QString& name) {
    const QString target = this->path(name);
    QFile::remove(target);
    EXPECT_TRUE(QFile::copy(Fixture::templateLsi(), target));
    QFile(target).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
  }
};

using LifecycleFixture = WithLifecycle<AppFixture>;

}  // namespace apptest
