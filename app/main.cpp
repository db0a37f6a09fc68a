// The desktop program Ventorix: application object, start-up, event loop,
// shutdown. Arguments: an optional learning situation (".lsi") to open
// after start-up, "--log-stderr" to copy the debug log to stderr, and
// "--legal-text <row>" to open, once the learning situation is open, the
// company editor with that legal text (a row of its popup, "Impressum" ...)
// in the HTML editor (for tests of the browser engine in the real program).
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

int main(int argc, char** argv) {
  ui::initializeBeforeApplication();
  App app(argc, argv);
  App::setApplicationName(QStringLiteral("Ventorix"));
  ui::applyApplicationFont();
  ui::installPlatformHooks();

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

  Startup startup;
  if (!startup.Event_Open()) return 0;
  if (!toOpen.isEmpty()) {
    QTimer::singleShot(0, &app, [&startup, toOpen, legalText] {
      if (!Vazizodu::isFileOpen) startup.lifecycle()->OpenLearningSituation(FolderItem(toOpen));
      if (legalText.isEmpty() || !Vazizodu::isFileOpen) return;
      CompanyEdit company;
      company.show();
      const int row = company.PopupMenu1()->findText(legalText);
      if (row < 0) return;
      company.PopupMenu1()->setCurrentIndex(row);
      company.PopupMenu1_Change();
    });
  }
  const int rc = App::exec();
  startup.Event_Close();
  return rc;
}
