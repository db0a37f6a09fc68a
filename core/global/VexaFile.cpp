// Copying files and folders without overwriting.
#include "global/VexaFile.h"

#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace VexaFile {

namespace {

// True when anything, a dangling link included, lies at `path`.
bool occupied(const QString& path) {
  const QFileInfo info(path);
  return info.exists() || info.isSymLink();
}

bool copyFile(const QString& from, const QString& to) {
  if (occupied(to)) return true;
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) return false;
  source.close();
  // QFile::copy writes a temporary file beside the target and renames it.
  return QFile::copy(from, to);
}

bool copyFolderInto(const QString& sourceDir, const QString& destinationDir) {
  const QString name = QFileInfo(sourceDir).fileName();
  QDir().mkpath(destinationDir);
  const QString target = destinationDir + QLatin1Char('/') + name;
  if (!occupied(target)) QDir().mkdir(target);
  const QFileInfo targetInfo(target);
  if (targetInfo.isSymLink() || !targetInfo.isDir()) return false;

  QDir dir(sourceDir);
  if (!dir.isReadable()) return false;
  const QFileInfoList entries =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isSymLink()) {
      VexaSystem::DebugLog(1, QStringLiteral("Symbolischer Link nicht kopiert: ") + entry.filePath());
      continue;
    }
    bool ok = false;
    if (entry.isDir()) {
      ok = copyFolderInto(entry.filePath(), target);
    } else if (entry.isFile()) {
      ok = copyFile(entry.filePath(), target + QLatin1Char('/') + entry.fileName());
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

bool CopyFileorFolder(const FolderItem& source, const FolderItem& destination) {
  if (source.isNull() || destination.isNull()) return false;
  const QFileInfo info(source.nativePath());
  if (info.isSymLink()) return false;
  if (info.isDir()) return copyFolderInto(source.nativePath(), destination.nativePath());
  if (info.isFile()) return copyFile(source.nativePath(), destination.nativePath());
  return false;
}

}  // namespace VexaFile
