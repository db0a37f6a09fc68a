// Shared fixtures of the register, tax, user, agent and exercise-card editor
// tests: what the user was shown, a copy of the template main database
// opened through Datenbank, and helpers that drive a window like a user.
#pragma once

#include "AlternateList.h"
#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace registertest {

// Records messages (with their icons) and beeps; restores the defaults.
struct Recorder {
  QStringList messages;
  QList<int> icons;
  int beeps = 0;
  Recorder() {
    Platform::Hooks h;
    h.message = [this](const QString& t) {
      messages << t;
      icons << 0;
    };
    h.messageRK = [this](const QString& t, int, int icon, const QString&) {
      messages << t;
      icons << icon;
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

// A copy of the template main database in a temporary folder, opened as
// Datenbank::db().
struct TemplateDatabase {
  QTemporaryDir tmp;
  QString path;
  TemplateDatabase() {
    path = tmp.filePath(QStringLiteral("vevo.sqlite"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(VENTORIX_SHARE_DIR "/vevo.sqlite"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Datenbank::setMainAppDir(FolderItem(path));
    Datenbank::initializeA();
    EXPECT_TRUE(Datenbank::initialised());
  }
  ~TemplateDatabase() {
    Datenbank::deinitialize();
    Datenbank::setMainAppDir(FolderItem());
  }
  QVariant value(const QString& sql, const QVariantList& values = {}) {
    std::optional<RowSet> rs = Datenbank::db()->SelectSQL(sql, values);
    if (!rs || rs->RowCount() == 0) return QVariant();
    return rs->Value(0, 0);
  }
  qint64 count(const QString& table) { return value(QStringLiteral("select count(*) from ") + table).toLongLong(); }
  void exec(const QString& sql, const QVariantList& values = {}) {
    ASSERT_TRUE(Datenbank::db()->ExecuteSQL(sql, values)) << Datenbank::db()->ErrorMessage().toStdString();
  }
};

template <class T = QLineEdit>
T* control(QWidget* window, const char* name) {
  T* w = window->findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// Types `text` into a field as the user does (replacing what it holds).
inline void typeInto(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  // Key events that carry their text, so letters beyond ASCII arrive too.
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(field, &press);
  }
}

inline void press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Clicks the cell of `row` in the visible column `column`.
inline void clickRow(QTableWidget* list, int row, int column = 1) {
  QTableWidgetItem* item = list->item(row, column);
  ASSERT_NE(item, nullptr);
  list->scrollToItem(item);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The row whose column `column` shows `text`; -1 when none.
inline int rowOf(const QTableWidget* list, const QString& text, int column = 1) {
  for (int r = 0; r < list->rowCount(); ++r)
    if (list->item(r, column) != nullptr && list->item(r, column)->text() == text) return r;
  return -1;
}

// Every cell text of the list, header included.
inline QStringList allCells(const QTableWidget* list) {
  QStringList cells;
  for (int c = 0; c < list->columnCount(); ++c)
    if (list->horizontalHeaderItem(c) != nullptr) cells << list->horizontalHeaderItem(c)->text();
  for (int r = 0; r < list->rowCount(); ++r)
    for (int c = 0; c < list->columnCount(); ++c)
      if (list->item(r, c) != nullptr) cells << list->item(r, c)->text();
  return cells;
}

}  // namespace registertest
