// Global module: folders (preliminary: application data / Arbeitsdateien).
#include "global/Vazizodu.h"

#include "global/Pathkit.h"

namespace Vazizodu {

FolderItem WorkingDirectory() {
  FolderItem dir = Pathkit::AppSupport().child(QStringLiteral("Arbeitsdateien"));
  dir.createAsFolderLenient();
  return dir;
}

}  // namespace Vazizodu
