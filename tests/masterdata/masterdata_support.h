// Shared fixtures of the master-data editor tests: what the user was shown
// (messages with their icons, questions with a chosen answer, beeps, log
// lines), a learning situation made of copies of the template vevo.sqlite
// and prefs.sqlite opened through Datenbank and PrefDoc, and helpers that
// drive a window like a user.
#pragma once

#include "AlternateList.h"
#include "HookScope.h"
#include "TemplateSituation.h"
#include "db/SQLiteDatabase.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace mdtest {

// Records what the user was shown; restores the defaults at the end.
// A message box with OK alone is a message, one with more buttons a
// question answered with `answer`. Plain messages carry the icon -1.
struct Recorder {
  QStringList messages;
  QStringList questions;
  QList<int> icons;
  int answer = 6;  // the result of a question (6 = Ja)
  int beeps = 0;
  QStringList log;
  // Runs when a message is shown (e.g. to look at the window then).
  std::function<void(const QString&)> onMessage;
  // The open-file dialog answers `chosenFile` (empty: cancelled) and
  // records "title|folder|filter".
  QString chosenFile;
  QStringList fileDialogs;

  Recorder() : scope_(hooks(), [this](const QString& t) { log << t; }) {}
  void clear() {
    messages.clear();
    questions.clear();
    icons.clear();
    beeps = 0;
    log.clear();
  }

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h;
    h.message = [this](const QString& t) {
      messages << t;
      icons << -1;
      if (onMessage) onMessage(t);
    };
    h.messageRK = [this](const QString& t, int buttons, int icon, const QString&) {
      icons << icon;
      if (buttons != 1) {
        questions << t;
        return answer;
      }
      messages << t;
      if (onMessage) onMessage(t);
      return 1;
    };
    h.beep = [this] { ++beeps; };
    h.chooseOpenFile = [this](const QString& title, const QString& folder, const QString& filter) {
      fileDialogs << title + QLatin1Char('|') + folder + QLatin1Char('|') + filter;
      return chosenFile;
    };
    return h;
  }
  HookScope scope_;
};

using LearningSituation = testsupport::LearningSituation;

// The child of `window` named `name` (exact name), expected to exist.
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

inline void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// The first column of the list a user can click (not hidden, not zero wide).
inline int firstVisibleColumn(const QTableWidget* list) {
  for (int c = 0; c < list->columnCount(); ++c)
    if (!list->isColumnHidden(c) && list->columnWidth(c) > 0) return c;
  return 0;
}

// Clicks the cell of `row` in `column` (-1: the first visible column).
inline void clickRow(QTableWidget* list, int row, int column = -1) {
  if (column < 0) column = firstVisibleColumn(list);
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

}  // namespace mdtest
