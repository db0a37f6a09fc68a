// Shared fixtures of the Extras window tests: what the user was shown
// (messages, opened addresses, log lines) and a learning situation made of
// copies of the template stores, opened as the main database and the
// preference store.
#pragma once

#include "HookScope.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "global/Pathkit.h"
#include "system/Platform.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace extest {

struct Recorder {
  QStringList messages;
  QStringList urls;
  QStringList log;
  bool urlResult = true;
  QString chosenFolder;       // the folder dialog's answer (empty: cancelled)
  QStringList folderDialogs;  // "title|prompt|action|cancel|initial"

  Recorder() : scope_(hooks(), [this](const QString& t) { log << t; }) {}

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int, int, const QString&) {
      messages << t;
      return 1;
    };
    h.openUrl = [this](const QString& u) {
      urls << u;
      return urlResult;
    };
    h.beep = [] {};
    h.chooseFolder = [this](const QString& t, const QString& p, const QString& a, const QString& c,
                            const QString& i) {
      folderDialogs << QStringList{t, p, a, c, i}.join(QLatin1Char('|'));
      return chosenFolder;
    };
    return h;
  }
  HookScope scope_;
};

struct LearningSituation {
  QTemporaryDir tmp;
  QString vevo;
  QString prefs;

  LearningSituation() {
    Pathkit::setResourcesOverride(QStringLiteral(VENTORIX_SHARE_DIR));
    vevo = tmp.filePath(QStringLiteral("vevo.sqlite"));
    prefs = tmp.filePath(QStringLiteral("prefs.sqlite"));
    const QString copies[2][2] = {{QStringLiteral("vevo.sqlite"), vevo},
                                  {QStringLiteral("prefs.sqlite"), prefs}};
    for (const auto& c : copies) {
      EXPECT_TRUE(QFile::copy(QStringLiteral(VENTORIX_SHARE_DIR "/") + c[0], c[1])) << c[0].toStdString();
      QFile::setPermissions(c[1], QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    Datenbank::setMainAppDir(FolderItem(vevo));
    Datenbank::initializeA();
    EXPECT_TRUE(Datenbank::initialised());
    reopenPrefs();
  }
  void reopenPrefs() {
    if (PrefDoc::initialized()) PrefDoc::deinitializeA();
    PrefDoc::setMainAppDir(FolderItem(prefs));
    PrefDoc::initializeA();
    EXPECT_TRUE(PrefDoc::initialized());
  }
  ~LearningSituation() {
    Datenbank::deinitialize();
    Datenbank::setMainAppDir(FolderItem());
    PrefDoc::deinitializeA();
    PrefDoc::setMainAppDir(FolderItem());
    Pathkit::setResourcesOverride(QString());
  }
  SQLiteDatabase& db() { return *Datenbank::db(); }
};

// The child of `window` with that objectName (letter case ignored).
template <typename W>
W* child(QWidget* window, const QString& name) {
  for (W* w : window->findChildren<W*>()) {
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  }
  return nullptr;
}

}  // namespace extest
