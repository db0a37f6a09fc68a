// Shared pieces of the wizard tests: a learning situation made of copies of
// the template stores, what the user was shown, and the page loop of the
// document management's driver, with one scripted action per shown page.
#pragma once

#include "HookScope.h"
#include "Note.h"
#include "PreSave.h"
#include "TemplateSituation.h"
#include "WizardPages.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

namespace wiztest {

// What the user was shown; the stock question answers `stockAnswer`.
struct Recorder {
  QStringList messages;
  QStringList questions;
  QStringList log;
  bool stockAnswer = true;

  Recorder() : scope_(hooks(), [this](const QString& t) { log << t; }) {}

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h = messagesInto(messages);
    h.beep = [] {};
    h.messageDialog = [this](int, const QString&, const QString&, const QString& explanation, const QString&,
                             const QString&, const QString&) {
      questions << explanation;
      return stockAnswer ? Platform::ActionButton : Platform::CancelButton;
    };
    return h;
  }
  HookScope scope_;
};

// A copy of the template learning situation with the global module set up
// and the program clock on 10 June 2026.
struct Situation : testsupport::LearningSituation {
  Situation() : testsupport::LearningSituation(testsupport::Folders::ResourcesOnly) {
    Vazizodu::initializeA();
    Vazizodu::User = QStringLiteral("Lehrer");
    VexaTime::offset = 0;
    VexaTime::setSystemClock([] { return QDateTime(QDate(2026, 6, 10), QTime(9, 0)); });
    Vazizodu::notetablefields.clearPreSaveValues();
  }
  ~Situation() { VexaTime::setSystemClock({}); }
  QString pref(const QString& key) { return PrefDoc::get(key); }
};

// One action per page the driver shows, in order. An action that leaves its
// page open makes the loop close it (Page unchanged) and stop.
using PageAction = std::function<void(QDialog*)>;

struct RunResult {
  int pagesShown = 0;
  bool leftOpen = false;  // an action left its page open
  QStringList classes;    // class names of the pages shown
};

inline RunResult runWizard(Note& note, std::deque<PageAction> actions, bool selectNextType = false) {
  RunResult r;
  note.Page = 1;
  while (note.Page != 0 && !actions.empty() && !r.leftOpen) {
    std::unique_ptr<QDialog> page = WizardPages::create(note, selectNextType);
    if (!page) break;
    QDialog* p = page.get();
    r.classes << QString::fromLatin1(p->metaObject()->className());
    PageAction act = std::move(actions.front());
    actions.pop_front();
    QTimer::singleShot(0, p, [&r, p, act] {
      act(p);
      if (p->isVisible()) {
        r.leftOpen = true;
        p->reject();
      }
    });
    p->exec();
    ++r.pagesShown;
  }
  return r;
}

template <typename W>
W* child(QWidget* window, const QString& name) {
  for (W* w : window->findChildren<W*>())
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

}  // namespace wiztest
