// Shared fixtures of the purchasing tests: what the user was shown (with
// the titles of alerts), the answers of questions and save dialogs, a fixed
// program clock, and a learning situation made of copies of the template
// stores.
#pragma once

#include "HookScope.h"
#include "QtPrinters.h"
#include "TemplateSituation.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>

#include <gtest/gtest.h>

namespace ptest {

struct Recorder {
  QStringList messages;     // every text shown
  QStringList titles;       // the titles of alerts, in order
  int answer = 6;           // what an alert with buttons answers (6 Yes, 7 No, 1 OK)
  QString saveFile;         // the save dialog's answer (empty: cancelled)
  QStringList saveDialogs;  // "title|name"
  int beeps = 0;

  Recorder()
      : scope_(
            hooks(), [](const QString&) {}, 0) {}

 private:
  Platform::Hooks hooks() {
    Platform::Hooks h;
    h.message = [this](const QString& t) { messages << t; };
    h.messageRK = [this](const QString& t, int buttons, int, const QString& title) {
      messages << t;
      titles << title;
      return buttons == 1 ? 1 : answer;
    };
    h.messageDialog = [this](int, const QString& title, const QString& m, const QString& e, const QString&,
                             const QString&, const QString&) {
      messages << m + QStringLiteral("\n\n") + e;
      titles << title;
      return 1;  // "Nein"
    };
    h.chooseSaveFile = [this](const QString& title, const QString&, const QString& name, const QString&) {
      saveDialogs << title + QLatin1Char('|') + name;
      return saveFile;
    };
    h.beep = [this] { ++beeps; };
    return h;
  }
  HookScope scope_;
};

// The program clock stands still at `now` while the object lives.
struct FixedClock {
  explicit FixedClock(const QDateTime& now) {
    VexaTime::offset = 0;
    VexaTime::setSystemClock([now] { return now; });
  }
  ~FixedClock() { VexaTime::setSystemClock({}); }
};

using LearningSituation = testsupport::LearningSituation;

// The child of `window` with that objectName (letter case ignored).
template <typename W>
W* child(const QWidget* window, const QString& name) {
  for (W* w : window->findChildren<W*>())
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

// Runs a program with arguments; its standard output, or "<failed>".
inline QString run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return QStringLiteral("<failed>");
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The rows of a CSV file as Python's csv module reads them: one line per
// row, fields joined by " | ".
inline QString csvRows(const QString& file) {
  const QString script = QStringLiteral(
      "import csv,sys\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "    for row in csv.reader(f):\n"
      "        print(' | '.join(row))\n");
  return run(QStringLiteral("python3"), {QStringLiteral("-c"), script, file});
}

}  // namespace ptest
