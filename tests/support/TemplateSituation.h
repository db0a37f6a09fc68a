// A learning situation for window tests: copies of the template vevo.sqlite
// and prefs.sqlite in a temporary folder, opened through Datenbank and
// PrefDoc.
#pragma once

#include "SqlShortcuts.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "global/Pathkit.h"
#include "TestPaths.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// Which program folders the learning situation moves into its temporary
// folder: the resources always; with AlsoSupportAndDocuments the
// application-support and documents folders too.
enum class Folders { ResourcesOnly, AlsoSupportAndDocuments };

// Copies of the template stores in a temporary folder, opened as the
// learning situation's main database and preference store.
struct LearningSituation : SqlShortcuts<LearningSituation> {
  QTemporaryDir tmp;
  QString vevo;
  QString prefs;

  explicit LearningSituation(Folders folders = Folders::AlsoSupportAndDocuments)
      : ownFolders_(folders == Folders::AlsoSupportAndDocuments) {
    Pathkit::setResourcesOverride(testpaths::shareDir());
    if (ownFolders_) {
      Pathkit::setAppSupportOverride(tmp.filePath(QStringLiteral("support")));
      Pathkit::setDocumentsOverride(tmp.filePath(QStringLiteral("documents")));
    }
    vevo = tmp.filePath(QStringLiteral("vevo.sqlite"));
    prefs = tmp.filePath(QStringLiteral("prefs.sqlite"));
    const QString copies[2][2] = {{QStringLiteral("vevo.sqlite"), vevo},
                                  {QStringLiteral("prefs.sqlite"), prefs}};
    for (const auto& c : copies) {
      EXPECT_TRUE(QFile::copy(testpaths::share(c[0]), c[1])) << c[0].toStdString();
      QFile::setPermissions(c[1], QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    Datenbank::setMainAppDir(FolderItem(vevo));
    Datenbank::initializeA();
    EXPECT_TRUE(Datenbank::initialised());
    reopenPrefs();
  }
  // Opens the preference store (again) on the copy; closing forgets it.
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
    if (ownFolders_) {
      Pathkit::setAppSupportOverride(QString());
      Pathkit::setDocumentsOverride(QString());
    }
  }
  LearningSituation(const LearningSituation&) = delete;
  LearningSituation& operator=(const LearningSituation&) = delete;

  SQLiteDatabase& db() { return *Datenbank::db(); }
  // The value stored in the preference FILE under `key` (exact lower-case
  // name), read with a connection of its own.
  QString storedPref(const QString& key) {
    SQLiteDatabase file(prefs);
    if (!file.Connect()) return QStringLiteral("<no file>");
    const std::optional<RowSet> rs = file.SelectSQL(
        QStringLiteral("select value from preferences where lower(name) = ?"), {key.toLower()});
    if (!rs || rs->RowCount() == 0) return QStringLiteral("<missing>");
    return rs->Value(0, 0).toString();
  }

 private:
  bool ownFolders_;
};

}  // namespace testsupport
