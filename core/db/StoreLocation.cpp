// Location rule of the main database and the preference store.
#include "db/StoreLocation.h"

#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VexaFile.h"
#include "system/VexaSystem.h"

#include <QFile>

#include <cerrno>

namespace StoreLocation {

std::optional<FolderItem> choose(const QString& fileName, const QString& subfolder, const QString& what) {
  const FolderItem appSupport = Pathkit::AppSupport();
  const bool supportWritable = !appSupport.isNull() && appSupport.isWriteable();

  // The working folder's file, whichever rule below would apply: it is the
  // open learning situation's own store, the one "Speichern" packs. The
  // folder is found without asking; where only a question to the user could
  // give one, the rules below decide. The search's trace lines are those of
  // the application-data rule, the one that always asked the working folder.
  const FolderItem inWorking = Vazizodu::FoundWorkingDirectory(appSupport, supportWritable).child(fileName);
  if (!inWorking.isNull() && inWorking.exists()) {
    VexaSystem::DebugLog(1, (supportWritable ? QStringLiteral("Selected AppSupport/WorkingDirectory for ")
                                             : QStringLiteral("Selected WorkingDirectory for ")) +
                                what);
    return inWorking;
  }

  // 1. Application support.
  if (supportWritable) {
    VexaSystem::DebugLog(1, QStringLiteral("Selected AppSupport for ") + what);
    return appSupport.child(fileName);
  }

  // 2. Documents / VENTORIX / <subfolder>.
  const FolderItem documents = Pathkit::Documents();
  if (!documents.isNull() && documents.isWriteable()) {
    const FolderItem ventorix = documents.child(QStringLiteral("VENTORIX"));
    if (!ventorix.exists()) ventorix.createAsFolderLenient();
    const FolderItem folder = ventorix.child(subfolder);
    if (!folder.exists()) folder.createAsFolderLenient();
    VexaSystem::DebugLog(1, QStringLiteral("Selected Documents for ") + what);
    return folder.child(fileName);
  }

  // 3. Current folder / <subfolder>.
  const FolderItem current = Pathkit::CurrentFolder();
  if (!current.isNull() && current.isWriteable()) {
    const FolderItem folder = current.child(subfolder);
    if (!folder.exists()) folder.createAsFolderLenient();
    VexaSystem::DebugLog(1, QStringLiteral("Selected WorkingDir for ") + what);
    return folder.child(fileName);
  }
  return std::nullopt;
}

bool copyTemplate(const FolderItem& templateFile, const FolderItem& target) {
  if (target.isNull()) return false;
  if (target.exists()) return true;
  if (templateFile.isNull()) return false;
  // A new file of the user's, with the mode open(2) gives it.
  const int code =
      VexaFile::CopyNewFile(templateFile.nativePath(), target.nativePath(), VexaFile::Mode::AsNewFile);
  return (code == 0 || code == EEXIST) && target.exists();
}

}  // namespace StoreLocation
