// The program's main sequence.
#include "ProgramMain.h"

#include "App.h"
#include "AppFont.h"
#include "CompanyEdit.h"
#include "PlatformHooks.h"
#include "Startup.h"
#include "global/Vazizodu.h"
#include "system/VexaSystem.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace ProgramMain {

int run(int argc, char** argv, const std::function<void(App&)>& beforeStartup) {
  ui::initializeBeforeApplication();
  App app(argc, argv);
  App::setApplicationName(QStringLiteral("Ventorix"));
  ui::applyApplicationFont();
  ui::installPlatformHooks();
  if (!ui::installGermanTranslations())
    VexaSystem::DebugLog(1, QStringLiteral("::: Qt-\u00DCbersetzungen (qtbase_de) nicht gefunden"));

  QString toOpen;
  QString legalText;
  const QStringList args = App::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--legal-text") && i + 1 < args.size()) {
      legalText = args[++i];
    } else if (args[i] == QLatin1String("--log-stderr")) {
      VexaSystem::setLogSink([](const QString& text) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        std::fflush(stderr);
      });
    } else if (!args[i].startsWith(QLatin1String("-"))) {
      toOpen = QFileInfo(args[i]).absoluteFilePath();
    }
  }
  if (beforeStartup) beforeStartup(app);

  Startup startup;
  if (!startup.Event_Open()) return 1;
  if (!toOpen.isEmpty()) {
    QTimer::singleShot(0, &app, [&startup, toOpen, legalText] {
      if (!Vazizodu::isFileOpen) startup.lifecycle()->OpenLearningSituation(FolderItem(toOpen));
      if (legalText.isEmpty() || !Vazizodu::isFileOpen) return;
      // Opens the company editor on one legal text (tests of the browser
      // engine in the real program).
      CompanyEdit company;
      company.show();
      const int row = company.PopupMenu1()->findText(legalText);
      if (row < 0) return;
      company.PopupMenu1()->setCurrentIndex(row);
      company.PopupMenu1_Change();
    });
  }
  const int rc = ui::runMainLoop();
  startup.Event_Close();
  return rc;
}

}  // namespace ProgramMain
