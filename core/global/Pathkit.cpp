// Special folders of the platform.
#include "global/Pathkit.h"

#include "system/FileNames.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

namespace Pathkit {

namespace {

// Finds the folders the program works with, each from an override if one is set and otherwise from
// Qt's standard locations, the program's own folder or the working directory. The overrides are
// shared by all threads behind one mutex, and an empty string means that none is set. Paths are
// worked out anew at each call. AppSupportPath() and DocumentsPath() only name a folder, while
// AppSupport() and Documents() also try to make it.
struct Overrides {
  QString appSupport, resources, documents, applicationFolder;
};

// A local static is built at its first use, so the mutex is ready even for a call made while other
// globals are still being initialised.
std::mutex& overridesMutex() {
  static std::mutex m;
  return m;
}

Overrides& overrides() {
  static Overrides o;
  return o;
}

// Returns a copy made while the lock is held; a reference would let the caller read the string
// while another thread sets it.
QString overrideOf(QString Overrides::*member) {
  std::lock_guard<std::mutex> lock(overridesMutex());
  return overrides().*member;
}

void setOverride(QString Overrides::*member, const QString& path) {
  std::lock_guard<std::mutex> lock(overridesMutex());
  overrides().*member = path;
}

}  // namespace

FolderItem AppSupportPath() {
  const QString base = overrideOf(&Overrides::appSupport);
  if (!base.isEmpty()) return FolderItem(base);
  const QString generic = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (generic.isEmpty()) return FolderItem();
  return FolderItem(generic + QLatin1Char('/') + QLatin1String(kBundleIdentifier));
}

// A failed creation is reported to the user and logged but not thrown, and the path is returned
// all the same. Callers must not take a non-null result as proof that the folder exists.
FolderItem AppSupport() {
  const FolderItem folder = AppSupportPath();
  if (folder.isNull()) return folder;
  VexaSystem::DebugLog(1, QStringLiteral("App support: ") + folder.nativePath());
  if (!folder.exists()) {
    try {
      folder.createAsFolder();
    } catch (const FolderItem::CreateError&) {
      const QString msg = QStringLiteral(
          "Das Verzeichnis für die internen Programmdaten konnte nicht erstellt werden. Bitte prüfen Sie "
          "die Dateirechte auf Ihrem System.");
      Platform::message(msg);
      VexaSystem::DebugLog(1, msg);
    }
  }
  return folder;
}

FolderItem Resources() {
  const QString o = overrideOf(&Overrides::resources);
  if (!o.isEmpty()) return FolderItem(o);
  // FolderItem cleans the path as text, so an application folder /opt/x/bin leads below
  // /opt/x/share. An override of the application folder moves the resources along with it.
  return FolderItem(ApplicationFolder().nativePath() + QStringLiteral("/../share/ventorix"));
}

FolderItem DocumentsPath() {
  QString docs = overrideOf(&Overrides::documents);
  if (docs.isEmpty()) docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return FolderItem(docs);
}

FolderItem Documents() {
  const QString docs = DocumentsPath().nativePath();
  if (docs.isEmpty()) return FolderItem();
  // A fresh account may have no Documents folder yet: make it, as other
  // programs do. A failure leaves it missing; the callers then find it
  // unusable.
  const QFileInfo info(docs);
  // exists() follows links and is false for one whose target is gone. isSymLink() catches that
  // case, so no folder is made through a dangling link, for instance one to a drive that is not
  // mounted.
  if (!info.exists() && !info.isSymLink() && QDir().mkpath(docs))
    VexaSystem::DebugLog(1, QStringLiteral("Documents created: ") + QDir::toNativeSeparators(docs));
  return FolderItem(docs);
}

// Checks the variables in order and describes only the first whose path is not text; an empty
// result means neither was found unusable. Both matter because the default data folder comes from
// XDG_DATA_HOME or, without it, lies below HOME.
QString UnusableHomeText() {
  const struct {
    const char* variable;
    const char* role;
  } folders[] = {{"HOME", "als Ihren Benutzerordner"},
                 {"XDG_DATA_HOME", "als Ordner f\u00FCr Programmdaten"}};
  for (const auto& f : folders) {
    const QString path = FileNames::decode(qgetenv(f.variable));
    if (FileNames::isText(path)) continue;
    return QStringLiteral("Der Ordner ") + FileNames::shown(path) +
           QStringLiteral(", den die Umgebungsvariable ") + QLatin1String(f.variable) + QLatin1Char(' ') +
           QString::fromUtf8(f.role) +
           QStringLiteral(
               " nennt, hat einen Namen, der nicht in UTF-8 geschrieben ist. Das Programm kann darin keine "
               "Ordner und Dateien anlegen. Bitte benennen Sie den Ordner um oder melden Sie sich mit einem "
               "anderen Benutzerordner an.");
  }
  return QString();
}

FolderItem ApplicationFolder() {
  const QString o = overrideOf(&Overrides::applicationFolder);
  if (!o.isEmpty()) return FolderItem(o);
  // applicationDirPath() needs an application object, so calls made before one exists fall back to
  // the working directory and may give another folder than later calls.
  if (QCoreApplication::instance()) return FolderItem(QCoreApplication::applicationDirPath());
  return FolderItem(QDir::currentPath());
}

FolderItem CurrentFolder() { return FolderItem(QDir::currentPath()); }

// An empty path takes the override away again. A change counts from the next lookup on; FolderItem
// objects already handed out keep their path.
void setAppSupportOverride(const QString& path) { setOverride(&Overrides::appSupport, path); }
void setResourcesOverride(const QString& path) { setOverride(&Overrides::resources, path); }
void setDocumentsOverride(const QString& path) { setOverride(&Overrides::documents, path); }
void setApplicationFolderOverride(const QString& path) { setOverride(&Overrides::applicationFolder, path); }

}  // namespace Pathkit
