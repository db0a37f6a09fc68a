// Records what the user was shown through the platform hooks, and the quit
// requests, for the lifetime of one test.
#pragma once

#include "system/Platform.h"

#include <QString>
#include <QStringList>

struct PlatformRecorder {
  QStringList messages;
  QStringList alerts;  // text of messageRK calls
  QStringList alertTitles;
  int alertAnswer = 6;
  // Question dialogs: their explanations and titles; answered with
  // `dialogAnswer` (the cancel button unless a test says otherwise).
  QStringList dialogs;
  QStringList dialogTitles;
  int dialogAnswer = Platform::CancelButton;
  QList<int> quits;

  PlatformRecorder() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int, int, const QString& title) {
      alerts << t;
      alertTitles << title;
      return alertAnswer;
    };
    h.messageDialog = [this](int, const QString& title, const QString&, const QString& explanation,
                             const QString&, const QString&, const QString& cancel) {
      dialogs << explanation;
      dialogTitles << title;
      return cancel.isEmpty() ? int(Platform::ActionButton) : dialogAnswer;
    };
    h.quit = [this](int code) { quits << code; };
    Platform::install(h);
  }
  ~PlatformRecorder() { Platform::reset(); }
  PlatformRecorder(const PlatformRecorder&) = delete;
  PlatformRecorder& operator=(const PlatformRecorder&) = delete;
};
