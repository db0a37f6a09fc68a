// Copying files and folders without overwriting, deleting folders and
// files, choosing a file.
#include "global/VexaFile.h"

#include "global/FileCommit.h"

#include "system/FileNames.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cerrno>

namespace VexaFile {

namespace {

// Paths here are as FileNames gives them: names that are not UTF-8 are
// reached with their own bytes, so a copy of a folder leaves none out.

// True when anything, a dangling link included, lies at `path`.
bool occupied(const QString& path) {
  struct stat st {};
  return ::lstat(FileNames::encode(path).constData(), &st) == 0;
}

// The type of the item itself at `path` (S_IFREG, S_IFDIR, S_IFLNK, ...), 0
// when nothing can be found there.
mode_t typeOf(const QString& path) {
  struct stat st {};
  return ::lstat(FileNames::encode(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool copyFile(const QString& from, const QString& to) {
  if (occupied(to)) return true;
  // When another program copied the same file in the meantime, its whole
  // copy stands.
  const int code = CopyNewFile(from, to, Mode::AsNewFile);
  return code == 0 || (code == EEXIST && typeOf(to) == S_IFREG);
}

bool copyFolderInto(const QString& sourceDir, const QString& destinationDir) {
  const QString name = QFileInfo(sourceDir).fileName();
  QDir().mkpath(destinationDir);
  const QString target = destinationDir + QLatin1Char('/') + name;
  if (!occupied(target)) ::mkdir(FileNames::encode(target).constData(), 0777);
  if (typeOf(target) != S_IFDIR) return false;

  int error = 0;
  const QStringList entries = FileNames::list(sourceDir, &error);
  if (error != 0) return false;
  for (const QString& entry : entries) {
    const QString path = sourceDir + QLatin1Char('/') + entry;
    const mode_t type = typeOf(path);
    if (type == S_IFLNK) {
      VexaSystem::DebugLog(1, QStringLiteral("Symbolischer Link nicht kopiert: ") + FileNames::shown(path));
      continue;
    }
    bool ok = false;
    if (type == S_IFDIR) {
      ok = copyFolderInto(path, target);
    } else if (type == S_IFREG) {
      ok = copyFile(path, target + QLatin1Char('/') + entry);
    }
    if (!ok) return false;
  }
  return true;
}

}  // namespace

int CopyNewFile(const QString& from, const QString& to, Mode mode) {
  const int in = ::open(FileNames::encode(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return errno ? errno : EIO;
  struct stat st {};
  if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int code = S_ISREG(st.st_mode) ? errno : EINVAL;
    ::close(in);
    return code ? code : EIO;
  }
  const QByteArray target = FileNames::encode(to);
  // A copy for the user is a new file of its own, with the mode open(2)
  // gives it; one that moves the user's file keeps that file's mode.
  QString made;
  const int out = FileCommit::makeTemporary(to, mode == Mode::AsNewFile ? 0666 : 0600, &made);
  const QByteArray temporary = FileNames::encode(made);
  if (out < 0) {
    const int code = errno ? errno : EIO;
    ::close(in);
    return code;
  }
  int code = 0;
  char block[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) code = errno ? errno : EIO;
    if (n <= 0) break;
    for (ssize_t done = 0; code == 0 && done < n;) {
      const ssize_t w = ::write(out, block + done, size_t(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w < 0) code = errno ? errno : EIO;
      else done += w;
    }
    if (code != 0) break;
  }
  ::close(in);
  if (code == 0 && mode == Mode::KeepMode && ::fchmod(out, st.st_mode & 07777) != 0) code = errno;
  if (::close(out) != 0 && code == 0) code = errno;
  // Put under the target's name, never over an item there: renamed where
  // the file system can refuse to replace, else linked; on one without
  // links (FAT) renamed once nothing lies there.
  if (code == 0 &&
      ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
    return 0;
  if (code == 0) code = errno ? errno : EIO;
  if (code == EINVAL || code == ENOSYS) {
    code = ::link(temporary.constData(), target.constData()) == 0 ? 0 : (errno ? errno : EIO);
    if (code == EPERM || code == EOPNOTSUPP) {
      struct stat there {};
      if (::lstat(target.constData(), &there) == 0)
        code = EEXIST;
      else
        code = ::rename(temporary.constData(), target.constData()) == 0 ? 0 : (errno ? errno : EIO);
    }
  }
  ::unlink(temporary.constData());
  return code;
}

bool CopyFileorFolder(const FolderItem& source, const FolderItem& destination) {
  if (source.isNull() || destination.isNull()) return false;
  const mode_t type = typeOf(source.nativePath());
  if (type == S_IFDIR) return copyFolderInto(source.nativePath(), destination.nativePath());
  if (type == S_IFREG) return copyFile(source.nativePath(), destination.nativePath());
  return false;
}

// ---- deleting and choosing ----
int DeleteFile(const FolderItem& file) {
  const QByteArray path = QFile::encodeName(file.nativePath());
  if (::unlink(path.constData()) != 0) return errno ? errno : EIO;
  return 0;
}

namespace {

// Where a folder item lies: its device and, where the system tells it, its
// mount. A bind mount of a folder of the same file system has the same
// device but its own mount.
struct Mount {
  dev_t device = 0;
  quint64 mount = 0;
  bool hasMount = false;
  bool isFolder = false;
};

// The item `name` in the open folder `at` (the item itself, never a link's
// target), or that folder itself for an empty name; errno or 0.
int mountOf(int at, const char* name, Mount& out) {
  struct statx sx {};
  const int flags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | (*name == '\0' ? AT_EMPTY_PATH : 0);
  if (::statx(at, name, flags, STATX_TYPE | STATX_MNT_ID, &sx) != 0)
    return errno ? errno : EIO;
  out.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
  out.hasMount = (sx.stx_mask & STATX_MNT_ID) != 0;
  out.mount = out.hasMount ? quint64(sx.stx_mnt_id) : 0;
  out.isFolder = (sx.stx_mask & STATX_TYPE) != 0 && S_ISDIR(sx.stx_mode);
  return 0;
}

bool sameMount(const Mount& a, const Mount& b) {
  return a.device == b.device && (!a.hasMount || !b.hasMount || a.mount == b.mount);
}

// Deletes what the open folder `fd` (lying on `self`) holds: its files and
// links first, then its sub-folders with what they hold. A sub-folder on
// another file system or mount is not entered (EXDEV).
int deleteContents(int fd, const Mount& self, bool continueOnErrors) {
  const int listFd = ::dup(fd);
  if (listFd < 0) return errno ? errno : EIO;
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    const int code = errno ? errno : EIO;
    ::close(listFd);
    return code;
  }
  QList<QByteArray> names;
  while (const dirent* e = ::readdir(dir)) {
    const QByteArray name(e->d_name);
    if (name != "." && name != "..") names << name;
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());

  int firstError = 0;
  const auto failed = [&](int code) {
    if (firstError == 0) firstError = code;
    return !continueOnErrors;
  };
  QList<QPair<QByteArray, Mount>> folders;
  for (const QByteArray& name : names) {
    Mount item;
    if (const int code = mountOf(fd, name.constData(), item)) {
      if (code == ENOENT) continue;
      if (failed(code)) return firstError;
      continue;
    }
    if (item.isFolder) {
      folders.append({name, item});
      continue;
    }
    if (::unlinkat(fd, name.constData(), 0) != 0 && errno != ENOENT && failed(errno ? errno : EIO))
      return firstError;
  }
  for (const auto& [name, item] : folders) {
    if (!sameMount(item, self)) {
      if (failed(EXDEV)) return firstError;
      continue;
    }
    const int sub = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub < 0) {
      if (failed(errno ? errno : EIO)) return firstError;
      continue;
    }
    // The folder opened is the one looked at, not one put in its place.
    Mount opened;
    int code = mountOf(sub, "", opened);
    if (code == 0 && !sameMount(opened, self)) code = EXDEV;
    if (code == 0) code = deleteContents(sub, opened, continueOnErrors);
    ::close(sub);
    if (code == 0 && ::unlinkat(fd, name.constData(), AT_REMOVEDIR) != 0) code = errno ? errno : EIO;
    if (code != 0 && failed(code)) return firstError;
  }
  return firstError;
}

}  // namespace

int DeleteEntireFolder(const FolderItem& folder, bool continueOnErrors) {
  if (folder.isNull()) return 0;
  const QFileInfo info(folder.nativePath());
  const QByteArray name = QFile::encodeName(info.fileName());
  const int holderFd =
      ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (holderFd < 0) return errno == ENOENT ? 0 : (errno ? errno : EIO);
  Mount holder;
  Mount self;
  int code = mountOf(holderFd, "", holder);
  if (code == 0) code = mountOf(holderFd, name.constData(), self);
  if (code != 0 || !self.isFolder) {
    ::close(holderFd);
    if (code == ENOENT) return 0;
    return code != 0 ? code : DeleteFile(folder);
  }
  // The folder lies on the file system and mount of the folder that holds
  // it: a mount point is not emptied.
  if (!sameMount(self, holder)) code = EXDEV;
  if (code == 0) {
    const int fd = ::openat(holderFd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) code = errno ? errno : EIO;
    Mount opened;
    if (code == 0) code = mountOf(fd, "", opened);
    if (code == 0 && !sameMount(opened, self)) code = EXDEV;
    if (code == 0) code = deleteContents(fd, opened, continueOnErrors);
    if (fd >= 0) ::close(fd);
    if (code == 0 && ::unlinkat(holderFd, name.constData(), AT_REMOVEDIR) != 0) code = errno ? errno : EIO;
  }
  ::close(holderFd);
  return code;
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
