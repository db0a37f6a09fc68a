// Shared fixtures of the partner-editor tests: what the user was shown, and
// copies of the template main database and preference store opened through
// Datenbank and PrefDoc in a temporary folder.
#pragma once

#include "AlternateList.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace partnertest {

// Records messages (with their icon) and beeps; restores the defaults.
struct Recorder {
  QStringList messages;
  QList<int> icons;
  int beeps = 0;
  // Runs when a message is shown (e.g. to look at the window then).
  std::function<void(const QString&)> onMessage;

  Recorder() {
    Platform::Hooks h;
    h.message = [this](const QString& t) {
      messages << t;
      icons << -1;
      if (onMessage) onMessage(t);
    };
    h.messageRK = [this](const QString& t, int, int icon, const QString&) {
      messages << t;
      icons << icon;
      if (onMessage) onMessage(t);
      return 1;
    };
    h.beep = [this] { ++beeps; };
    Platform::install(h);
    VexaSystem::setLogSink([](const QString&) {});
  }
  ~Recorder() {
    Platform::reset();
    VexaSystem::setLogSink({});
  }
};

// Copies of the build's template vevo.sqlite and prefs.sqlite, opened.
struct TemplateStores {
  QTemporaryDir tmp;
  bool ready = false;

  TemplateStores() {
    const QString vevo = tmp.filePath(QStringLiteral("vevo.sqlite"));
    const QString prefs = tmp.filePath(QStringLiteral("prefs.sqlite"));
    if (!QFile::copy(QStringLiteral(VENTORIX_SHARE_DIR "/vevo.sqlite"), vevo) ||
        !QFile::copy(QStringLiteral(VENTORIX_SHARE_DIR "/prefs.sqlite"), prefs))
      return;
    for (const QString& p : {vevo, prefs})
      QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Datenbank::setMainAppDir(FolderItem(vevo));
    Datenbank::initializeA();
    PrefDoc::setMainAppDir(FolderItem(prefs));
    PrefDoc::initializeA();
    ready = Datenbank::initialised() && PrefDoc::initialized();
  }
  ~TemplateStores() {
    PrefDoc::deinitializeA();
    PrefDoc::setMainAppDir(FolderItem());
    Datenbank::deinitialize();
    Datenbank::setMainAppDir(FolderItem());
  }

  SQLiteDatabase& db() { return *Datenbank::db(); }
  QVariant value(const QString& sql, const QVariantList& values = {}) {
    std::optional<RowSet> rs = db().SelectSQL(sql, values);
    if (!rs || rs->RowCount() == 0) return QVariant();
    return rs->Value(0, 0);
  }
  qint64 count(const QString& table) {
    return value(QStringLiteral("select count(*) from ") + table).toLongLong();
  }
  void exec(const QString& sql, const QVariantList& values = {}) {
    ASSERT_TRUE(db().ExecuteSQL(sql, values)) << db().ErrorMessage().toStdString();
  }
};

// The list row whose cell `column` reads `text`; -1 when none.
inline int rowWith(const QTableWidget* list, int column, const QString& text) {
  for (int r = 0; r < list->rowCount(); ++r)
    if (list->item(r, column) && list->item(r, column)->text() == text) return r;
  return -1;
}

// Clicks a visible cell of row `row` as the user does.
inline void clickRow(QTableWidget* list, int row) {
  int column = 0;
  while (column < list->columnCount() && list->isColumnHidden(column)) ++column;
  list->scrollToItem(list->item(row, column));
  const QRect cell = list->visualRect(list->model()->index(row, column));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

inline void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

#define PARTNERS_NEED_TEMPLATE(stores) \
  if (!(stores).ready) GTEST_SKIP() << "template stores not built"

}  // namespace partnertest
