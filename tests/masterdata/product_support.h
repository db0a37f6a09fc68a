// Fixtures of the product editor and product lookup tests: a recorder of
// everything the user was shown (message boxes, alerts with their titles,
// the three-button question, the save dialog) on top of the master-data
// learning situation, and the manual clock of deferred calls.
#pragma once

#include "DeferredCall.h"
#include "HookScope.h"
#include "masterdata_support.h"

namespace prodtest {

struct Shown {
  QStringList messages;  // plain messages and OK alerts ("title|text" for alerts)
  QStringList questions;
  int answer = 6;
  QStringList dialogs;       // "message|explanation" of three-button questions
  QList<int> dialogAnswers;  // answers given in turn (default: cancel)
  QString saveFile;          // the save dialog's answer
  QStringList saveDialogs;   // "title|folder|name|filter"
  QStringList log;
  std::function<void(const QString&)> onMessage;

  Shown() : scope_(hooks(), [this](const QString& t) { log << t; }) {}

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h;
    h.message = [this](const QString& t) {
      messages << t;
      if (onMessage) onMessage(t);
    };
    h.messageRK = [this](const QString& t, int buttons, int, const QString& title) {
      if (buttons != 1) {
        questions << t;
        return answer;
      }
      messages << title + QLatin1Char('|') + t;
      if (onMessage) onMessage(t);
      return 1;
    };
    h.beep = [] {};
    h.messageDialog = [this](int, const QString&, const QString& message, const QString& explanation,
                             const QString&, const QString&, const QString&) {
      dialogs << message + QLatin1Char('|') + explanation;
      return dialogAnswers.isEmpty() ? 2 : dialogAnswers.takeFirst();
    };
    h.chooseSaveFile = [this](const QString& title, const QString& folder, const QString& name,
                              const QString& filter) {
      saveDialogs << title + QLatin1Char('|') + folder + QLatin1Char('|') + name + QLatin1Char('|') + filter;
      return saveFile;
    };
    return h;
  }
  HookScope scope_;
};

// Deferred calls run only when a test moves the clock on.
struct ManualClock {
  ManualClock() { DeferredCall::setManualClock(true); }
  ~ManualClock() { DeferredCall::setManualClock(false); }
  void advance(int ms) { DeferredCall::advance(ms); }
};

}  // namespace prodtest
