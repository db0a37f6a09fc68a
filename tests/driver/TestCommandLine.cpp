/*
 * Reads the arguments once and returns start-up hooks that carry the results with them by value,
 * since they run long after the parsing is done. Each hook also calls the caller's hook of the
 * same stage, if there is one. What follows start-up is a chain in which the legal text is reached
 * only with a learning situation open.
 */
#include "TestCommandLine.h"

#include "App.h"
#include "CompanyEdit.h"
#include "Lifecycle.h"
#include "Startup.h"
#include "global/Vazizodu.h"
#include "system/VexaSystem.h"

#include <QComboBox>
#include <QFileInfo>

#include <cstdio>

namespace testprogram {

ProgramMain::Hooks withCommandLine(int argc, char** argv, ProgramMain::Hooks own) {
  QString toOpen;
  QString legalText;
  bool logToStderr = false;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    // As the last argument, without a row after it, the option matches no branch and is ignored.
    if (arg == QLatin1String("--legal-text") && i + 1 < argc) {
      legalText = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == QLatin1String("--log-stderr")) {
      logToStderr = true;
    } else if (!arg.startsWith(QLatin1Char('-'))) {
      toOpen = QFileInfo(arg).absoluteFilePath();
    }
  }

  ProgramMain::Hooks hooks;
  hooks.beforeStartup = [logToStderr, before = std::move(own.beforeStartup)](App& app) {
    if (logToStderr) {
      VexaSystem::setLogSink([](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::fflush(stderr);
      });
    }
    if (before) before(app);
  };
  hooks.afterStartup = [toOpen, legalText, after = std::move(own.afterStartup)](Startup& startup) {
    if (after) after(startup);
    if (toOpen.isEmpty()) return;
    // The caller's hook may already have opened a learning situation; that one is then kept.
    if (!Vazizodu::isFileOpen) startup.lifecycle()->OpenLearningSituation(FolderItem(toOpen));
    if (legalText.isEmpty() || !Vazizodu::isFileOpen) return;
    CompanyEdit company;
    company.show();
    const int row = company.PopupMenu1()->findText(legalText);
    if (row < 0) return;
    company.PopupMenu1()->setCurrentIndex(row);
    company.PopupMenu1_Change();
  };
  return hooks;
}

}  // namespace testprogram
