// Shared fixtures of the company and assortment editor tests: what the user
// was shown (messages, questions with a chosen answer, beeps, log lines) and
// a learning situation made of copies of the template vevo.sqlite and
// prefs.sqlite, opened through Datenbank and PrefDoc.
#pragma once

#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "global/Pathkit.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace mdtest {

struct Recorder {
  QStringList messages;
  QStringList questions;
  QList<int> icons;
  int answer = 6;  // the result of a question (6 = Ja)
  int beeps = 0;
  QStringList log;

  Recorder() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int buttons, int icon, const QString&) {
      icons << icon;
      if (buttons == 1) {
        messages << t;
        return 1;
      }
      questions << t;
      return answer;
    };
    h.beep = [this] { ++beeps; };
    Platform::install(h);
    VexaSystem::setLogSink([this](const QString& t) { log << t; });
    VexaSystem::debuglevel = 1000;
  }
  ~Recorder() {
    Platform::reset();
    VexaSystem::setLogSink({});
    VexaSystem::debuglevel = 0;
  }
  void clear() {
    messages.clear();
    questions.clear();
    icons.clear();
    beeps = 0;
    log.clear();
  }
};

// Copies of the template stores in a temporary folder, opened as the
// learning situation's main database and preference store.
struct LearningSituation {
  QTemporaryDir tmp;
  QString vevo;
  QString prefs;

  LearningSituation() {
    Pathkit::setResourcesOverride(QStringLiteral(VENTORIX_SHARE_DIR));
    Pathkit::setAppSupportOverride(tmp.filePath(QStringLiteral("support")));
    Pathkit::setDocumentsOverride(tmp.filePath(QStringLiteral("documents")));
    vevo = tmp.filePath(QStringLiteral("vevo.sqlite"));
    prefs = tmp.filePath(QStringLiteral("prefs.sqlite"));
    const QString copies[2][2] = {{QStringLiteral("vevo.sqlite"), vevo}, {QStringLiteral("prefs.sqlite"), prefs}};
    for (const auto& c : copies) {
      EXPECT_TRUE(QFile::copy(QStringLiteral(VENTORIX_SHARE_DIR "/") + c[0], c[1])) << c[0].toStdString();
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
    Pathkit::setAppSupportOverride(QString());
    Pathkit::setDocumentsOverride(QString());
  }
  SQLiteDatabase& db() { return *Datenbank::db(); }
  void exec(const QString& sql, const QVariantList& values = {}) {
    ASSERT_TRUE(db().ExecuteSQL(sql, values)) << db().ErrorMessage().toStdString() << " " << sql.toStdString();
  }
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    const std::optional<RowSet> rs = db().SelectSQL(sql, values);
    if (!rs) return {QStringLiteral("<error>")};
    for (const QVariantList& r : rs->Rows()) {
      QStringList cells;
      for (const QVariant& v : r) cells << v.toString();
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }
  // The value stored in the preference FILE under `key` (exact lower-case
  // name), read with a connection of its own.
  QString storedPref(const QString& key) {
    SQLiteDatabase file(prefs);
    if (!file.Connect()) return QStringLiteral("<no file>");
    const std::optional<RowSet> rs =
        file.SelectSQL(QStringLiteral("select value from preferences where lower(name) = ?"), {key.toLower()});
    if (!rs || rs->RowCount() == 0) return QStringLiteral("<missing>");
    return rs->Value(0, 0).toString();
  }
};

}  // namespace mdtest
