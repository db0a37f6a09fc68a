// Shared fixtures of the Extras window tests: what the user was shown
// (messages, opened addresses, log lines) and a learning situation made of
// copies of the template stores, opened as the main database and the
// preference store.
#pragma once

#include "HookScope.h"
#include "TemplateSituation.h"
#include "db/SQLiteDatabase.h"
#include "system/Platform.h"

#include <QApplication>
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
    Platform::Hooks h = messagesInto(messages);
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

// The learning situation of the Extras tests keeps the program's own
// support and documents folders.
struct LearningSituation : testsupport::LearningSituation {
  LearningSituation() : testsupport::LearningSituation(testsupport::Folders::ResourcesOnly) {}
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
