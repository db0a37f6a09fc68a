// Shared fixture of the newsletter tests: a learning situation of template
// copies, a fixed program clock, and hooks that record what the user was
// shown (messages, questions, opened addresses, print previews, the picture
// dialog) and answer the questions as the test says.
#pragma once

#include "HookScope.h"
#include "extras_support.h"
#include "global/VexaTime.h"
#include "newsletter/NewsletterEdit.h"
#include "newsletter/NewsletterManagement.h"

#include <QDateTime>
#include <QTimeZone>

#include <deque>

namespace nltest {

// One message dialog as the user saw it.
struct Question {
  QString message;
  QString explanation;
  QString action;
  QString cancel;
};

struct Fixture {
  QStringList messages;
  std::vector<Question> questions;
  std::deque<int> answers;  // the next answers; empty: "Nein" (the cancel button)
  QStringList urls;
  QStringList log;
  std::vector<qint64> printed;
  QStringList picturesToChoose;
  int pictureDialogs = 0;
  QString pictureFolder;
  extest::LearningSituation ls;

  // The system clock stands at 2026-12-01 10:00:00; the program clock adds
  // `VexaTime::offset`.
  static QDateTime systemNow() { return QDateTime(QDate(2026, 12, 1), QTime(10, 0, 0)); }

  Fixture() : scope_(hooks(), [this](const QString& t) { log << t; }) {
    VexaTime::setSystemClock([] { return systemNow(); });
    VexaTime::offset = 0;
    NewsletterManagement::setPrintPreview([this](QWidget*, qint64 id) { printed.push_back(id); });
    NewsletterEdit::setPictureChooser([this](QWidget*, const QString& folder, const QString&) {
      ++pictureDialogs;
      pictureFolder = folder;
      return picturesToChoose;
    });
  }
  ~Fixture() {
    VexaTime::setSystemClock({});
    VexaTime::offset = 0;
    NewsletterManagement::setPrintPreview({});
    NewsletterEdit::setPictureChooser({});
  }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h = messagesInto(messages);
    h.openUrl = [this](const QString& u) {
      urls << u;
      return true;
    };
    h.beep = [] {};
    h.messageDialog = [this](int, const QString&, const QString& message, const QString& explanation,
                             const QString& action, const QString&, const QString& cancel) {
      questions.push_back({message, explanation, action, cancel});
      if (answers.empty()) return int(Platform::CancelButton);
      const int a = answers.front();
      answers.pop_front();
      return a;
    };
    return h;
  }
  HookScope scope_;
};

}  // namespace nltest
