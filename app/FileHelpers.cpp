// Deleting folders and files, choosing a file.
#include "FileHelpers.h"

#include "system/Platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace VexaFile {

int DeleteFile(const FolderItem& file) {
  const QByteArray path = QFile::encodeName(file.nativePath());
  // errno is read directly after the call, before anything else can change it; EIO stands in for
  // 0, so a failure cannot look like success.
  if (::unlink(path.constData()) != 0) return errno ? errno : EIO;
  return 0;
}

int DeleteEntireFolder(const FolderItem& folder, bool continueOnErrors) {
  if (folder.isNull()) return 0;
  const QFileInfo info(folder.nativePath());
  // exists() follows links and is false for a link whose target is gone; isSymLink() keeps such a
  // link from being taken for nothing.
  if (!info.exists() && !info.isSymLink()) return 0;
  if (info.isSymLink() || !info.isDir()) return DeleteFile(folder);

  QDir dir(folder.nativePath());
  // Hidden and System bring in dot files, broken links and special files. Any item left out of the
  // list would stay behind and make rmdir fail.
  const QFileInfoList items =
      dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  int firstError = 0;
  QList<QFileInfo> folders;
  for (const QFileInfo& item : items) {
    // isDir() is also true for a link to a folder; such a link goes to DeleteFile, so the walk
    // does not enter its target.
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
  // With something left inside, rmdir would fail as well, so the code of the first real cause is
  // returned instead.
  if (firstError != 0) return firstError;
  const QByteArray path = QFile::encodeName(folder.nativePath());
  if (::rmdir(path.constData()) != 0) return errno ? errno : EIO;
  return 0;
}

QString selectFile(const QString& folderPath, const QString& filter) {
  // The pattern is passed in brackets, "*.jpg" as "(*.jpg)"; an empty filter stays empty and does
  // not become "()".
  const QString chosen = Platform::chooseOpenFile(QStringLiteral("Datei ausw\u00E4hlen"), folderPath,
                                                  filter.isEmpty() ? QString() : QStringLiteral("(") + filter + QStringLiteral(")"));
  if (chosen.isEmpty()) return QString();
  return QFileInfo(chosen).fileName();
}

}  // namespace VexaFile
