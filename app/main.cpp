// The desktop program Ventorix: application object, start-up, event loop,
// shutdown. Arguments: an optional learning situation (".lsi") to open
// after start-up, and "--log-stderr" to copy the debug log to stderr.
#include "App.h"
#include "AppFont.h"
#include "PlatformHooks.h"
#include "Startup.h"
#include "global/Vazizodu.h"
#include "system/VexaSystem.h"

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
  const QStringList args = App::arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--log-stderr")) {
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
    QTimer::singleShot(0, &app, [&startup, toOpen] {
      if (!Vazizodu::isFileOpen) startup.lifecycle()->OpenLearningSituation(FolderItem(toOpen));
    });
  }
  const int rc = App::exec();
  startup.Event_Close();
  return rc;
}
