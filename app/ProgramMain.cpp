// The program's main sequence.
#include "ProgramMain.h"

#include "App.h"
#include "AppFont.h"
#include "PlatformHooks.h"
#include "Startup.h"
#include "WindowPlacement.h"
#include "system/VexaSystem.h"

#include <QTimer>

namespace ProgramMain {

int run(int argc, char** argv, const Hooks& hooks) {
  ui::initializeBeforeApplication();
  // The application object sees the program's name only: no option of the
  // command line reaches the program or the toolkit.
  int programNameOnly = argc > 0 ? 1 : 0;
  App app(programNameOnly, argv);
  App::setApplicationName(QStringLiteral("Ventorix"));
  ui::applyApplicationFont();
  ui::installPlatformHooks();
  // A window larger than a small or scaled screen is shown at the screen's
  // size, its controls on a page that scrolls.
  ui::WindowPlacement::fitEveryWindow();
  if (!ui::installGermanTranslations())
    VexaSystem::DebugLog(1, QStringLiteral("::: Qt-\u00DCbersetzungen (qtbase_de) nicht gefunden"));
  if (hooks.beforeStartup) hooks.beforeStartup(app);

  Startup startup;
  if (!startup.Event_Open()) return 1;
  if (hooks.afterStartup) QTimer::singleShot(0, &app, [&startup, &hooks] { hooks.afterStartup(startup); });
  const int rc = ui::runMainLoop();
  startup.Event_Close();
  return rc;
}

}  // namespace ProgramMain
