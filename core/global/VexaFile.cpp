// Copying files and folders without overwriting, deleting folders and
// files, choosing a file.
#include "global/VexaFile.h"

#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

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
  // QFile::copy writes a temporary file beside the target and renames it
  // without replacing, so a target is either whole or absent. When another
  // program copied the same file in the meantime, its whole copy stands.
  if (QFile::copy(from, to)) return true;
  const QFileInfo now(to);
  return now.isFile() && !now.isSymLink();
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

// ---- deleting and choosing ----
int DeleteFile(const FolderItem& file) {
  const QByteArray path = QFile::encodeName(file.nativePath());
  if (::unlink(path.constData()) != 0) return errno ? errno : EIO;
  return 0;
}

int DeleteEntireFolder(const FolderItem& folder, bool continueOnErrors) {
  if (folder.isNull()) return 0;
  const QFileInfo info(folder.nativePath());
  if (!info.exists() && !info.isSymLink()) return 0;
  if (info.isSymLink() || !info.isDir()) return DeleteFile(folder);

  QDir dir(folder.nativePath());
  const QFileInfoList items =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  int firstError = 0;
  QList<QFileInfo> folders;
  for (const QFileInfo& item : items) {
    if (item.isDir() && !item.isSymLink()) {
      folders << item;
      continue;
    }
    const int code = DeleteFile(FolderItem(item.filePath()));
    if (code != 0) {
      if (!continueOnErrors) return code;
      if (firstError == 0) firstError = code;
    }
  }
  for (const QFileInfo& sub : folders) {
    const int code = DeleteEntireFolder(FolderItem(sub.filePath()), continueOnErrors);
    if (code != 0) {
      if (!continueOnErrors) return code;
      if (firstError == 0) firstError = code;
    }
  }
  if (firstError != 0) return firstError;
  const QByteArray path = QFile::encodeName(folder.nativePath());
  if (::rmdir(path.constData()) != 0) return errno ? errno : EIO;
  return 0;
}

QString selectFile(const QString& folderPath, const QString& filter) {
  const QString chosen = Platform::chooseOpenFile(
      QStringLiteral("Datei ausw\u00E4hlen"), folderPath,
      filter.isEmpty() ? QString() : QStringLiteral("(") + filter + QStringLiteral(")"));
  if (chosen.isEmpty()) return QString();
  return QFileInfo(chosen).fileName();
}

int SyncToDisk(const QString& path, bool folder) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int code = ::fsync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && code == 0) code = errno;
  return code;
}

}  // namespace VexaFile
