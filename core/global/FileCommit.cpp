// Putting a newly written file in the place of its target: the links a
// write follows, the new file's mode and group, the replacement.
#include "global/FileCommit.h"

#include "global/VexaFile.h"
#include "system/ErrorText.h"
#include "system/FileNames.h"
#include "zip/Zlib.h"

#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <deque>

namespace FileCommit {

namespace {

// Links followed in a row before the chain counts as a loop, as the
// system counts them.
constexpr int kMaxLinks = 40;
// The bytes a name in a folder may have.
constexpr qsizetype kNameMax = NAME_MAX;
// What a temporary file's name has besides the stem: "." + six letters or
// digits + ".tmp".
constexpr qsizetype kTempTail = 1 + 6 + 4;

// The folder `path` (bytes, links resolved) lies in: "/" for a top item.
QByteArray folderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash <= 0 ? QByteArray("/") : path.left(slash);
}

// True when the link with stat `link` in the folder `folder` (links
// resolved) is one the system's rule for shared folders follows: in a
// folder anyone may write, only a link of the user writing or of the
// folder's owner.
bool mayFollow(const struct stat& link, const QByteArray& folder) {
  struct stat in {};
  if (::stat(folder.constData(), &in) != 0) return true;  // the steps that use it tell the failure
  if ((in.st_mode & S_IWOTH) == 0) return true;
  return link.st_uid == writingUser() || link.st_uid == in.st_uid;
}

// The folder of `target`, as a path ("." for a name alone).
QByteArray folderBytes(const QString& target) {
  const QByteArray bytes = FileNames::encode(target);
  return folderOf(bytes.contains('/') ? bytes : "./" + bytes);
}

QString quoted(const QString& path) {
  return QStringLiteral("\u201E") + FileNames::shown(path) + QStringLiteral("\u201C");
}

}  // namespace

uid_t writingUser() {
  // An identity no user has changes nothing; the call answers with the
  // present one.
  return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1)));
}

QString foreignLinkRefusal(const QString& path, const QString& link) {
  const QString lead = QStringLiteral("Die Datei ") + quoted(path) + QStringLiteral(" wird nicht geschrieben: ");
  const QString what = QStringLiteral("eine Verkn\u00FCpfung eines anderen Benutzers in einem Ordner, in den alle "
                                      "schreiben d\u00FCrfen. Bitte w\u00E4hlen Sie einen anderen Namen oder "
                                      "Ordner.");
  if (link == path) return lead + QStringLiteral("Sie ist ") + what;
  return lead + QStringLiteral("Ihr Pfad f\u00FChrt \u00FCber ") + quoted(link) + QStringLiteral(", ") + what;
}

Target follow(const QString& path) {
  Target result;
  QByteArray given = FileNames::encode(path);
  if (given.isEmpty()) return result;
  if (!given.startsWith('/')) {
    char* here = ::getcwd(nullptr, 0);
    if (here == nullptr) {
      result.file = path;  // left to the steps that use it
      return result;
    }
    given = QByteArray(here) + '/' + given;
    std::free(here);
  }
  std::deque<QByteArray> pending;
  for (const QByteArray& part : given.split('/'))
    if (!part.isEmpty() && part != ".") pending.push_back(part);
  // The part resolved so far, without its trailing "/": empty for the root.
  QByteArray resolved;
  int hops = 0;
  while (!pending.empty()) {
    const QByteArray name = pending.front();
    pending.pop_front();
    if (name == "..") {
      resolved = folderOf(resolved);
      if (resolved == "/") resolved.clear();
      continue;
    }
    const QByteArray candidate = resolved + '/' + name;
    struct stat st {};
    const bool there = ::lstat(candidate.constData(), &st) == 0;
    if (!there || !S_ISLNK(st.st_mode)) {
      resolved = candidate;
      // Below an item that is not there, or is no folder, the rest stays
      // as it is: the steps that use the path tell the failure.
      if (!pending.empty() && (!there || !S_ISDIR(st.st_mode))) {
        for (const QByteArray& rest : pending) resolved += '/' + rest;
        break;
      }
      continue;
    }
    if (!mayFollow(st, resolved.isEmpty() ? QByteArray("/") : resolved)) {
      result.refusal = foreignLinkRefusal(path, FileNames::decode(candidate));
      return result;
    }
    if (++hops > kMaxLinks) {
      result.error = ELOOP;
      result.refusal = QStringLiteral("Die Datei kann nicht ersetzt werden: ") + path + QStringLiteral("\n") +
                       ErrorText::system(ELOOP);
      return result;
    }
    QByteArray text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(candidate.constData(), text.data(), text.size());
    if (n <= 0 || n >= text.size()) {
      // A link that cannot be read is left to the steps that use it.
      resolved = candidate;
      for (const QByteArray& rest : pending) resolved += '/' + rest;
      break;
    }
    text.truncate(n);
    if (text.startsWith('/')) resolved.clear();
    const QList<QByteArray> parts = text.split('/');
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
      if (!it->isEmpty() && *it != ".") pending.push_front(*it);
  }
  // A path that passes no link is written as it was given.
  result.file = hops == 0 ? path : FileNames::decode(resolved.isEmpty() ? QByteArray("/") : resolved);
  return result;
}

QString folderRefusal(const QString& target) { return QStringLiteral("Das Ziel ist ein Ordner: ") + target; }

QString replaceRefusal(const QString& target, const struct stat* st) {
  if (st == nullptr) return QString();
  if (S_ISDIR(st->st_mode)) return folderRefusal(target);
  if ((st->st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, FileNames::encode(target).constData(), W_OK, AT_EACCESS) != 0)
    return QStringLiteral("Die Datei ist schreibgesch\u00FCtzt: ") + target;
  return QString();
}

QString temporaryStem(const QString& name) {
  const QByteArray bytes = FileNames::encode(name);
  if (1 + bytes.size() + kTempTail <= kNameMax) return QLatin1Char('.') + name;
  const QByteArray mark =
      '~' + QByteArray::number(zlib::CRC32(bytes.constData(), bytes.size(), 0), 16).rightJustified(8, '0');
  qsizetype cut = kNameMax - kTempTail - 1 - mark.size();
  while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
  return QLatin1Char('.') + FileNames::decode(bytes.left(cut) + mark);
}

int makeTemporary(const QString& target, mode_t mode, QString* path) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const QByteArray bytes = FileNames::encode(target);
  const QByteArray folder = folderBytes(target);
  const qsizetype slash = bytes.lastIndexOf('/');
  const QByteArray stem =
      FileNames::encode(temporaryStem(FileNames::decode(slash < 0 ? bytes : bytes.mid(slash + 1))));
  for (int attempt = 0; attempt < 100; ++attempt) {
    QByteArray random(6, '\0');
    for (char& c : random) c = kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters) - 1)];
    const QByteArray name = folder + '/' + stem + '.' + random + FileNames::encode(kTemporarySuffix);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0) {
      if (path) *path = FileNames::decode(name);
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  errno = EEXIST;
  return -1;
}

int takeOver(int fd, const struct stat& old) {
  struct stat now {};
  if (::fstat(fd, &now) != 0) return errno;
  mode_t mode = old.st_mode & 0777;
  // A group the user is no member of cannot be given: the new file is then
  // not opened to the group it has in its place.
  if (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) mode &= ~mode_t(070);
  // A file system that keeps no modes of its own (FAT) refuses any change:
  // one that is none is not asked for.
  if ((now.st_mode & 0777) == mode) return 0;
  return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

Placed place(int fd, const QString& temporary, const QString& target) {
  Placed placed;
  const QString folder = FileNames::decode(folderBytes(target));
  int code = ::fsync(fd) == 0 ? 0 : errno;
  if (code == 0) code = VexaFile::SyncToDisk(folder, true);
  if (code != 0) return {Step::Flush, code};
  if (std::rename(FileNames::encode(temporary).constData(), FileNames::encode(target).constData()) != 0)
    return {Step::Rename, errno};
  if (const int error = VexaFile::SyncToDisk(folder, true)) return {Step::FolderFlush, error};
  return placed;
}

QString placeFailure(const Placed& placed, const QString& target) {
  switch (placed.failed) {
    case Step::Done:
      return QString();
    case Step::Flush:
      return ErrorText::writeFailure(
          QStringLiteral("Die Datei kann nicht auf den Datentr\u00E4ger geschrieben werden: ") + target +
              QStringLiteral("\n"),
          placed.error);
    case Step::Rename:
      return QStringLiteral("Die Datei kann nicht ersetzt werden: ") + target + QStringLiteral("\n") +
             ErrorText::system(placed.error);
    case Step::FolderFlush:
      break;
  }
  return ErrorText::writeFailure(QStringLiteral("Die Datei wurde ersetzt, ihr Ordner kann aber nicht auf den "
                                                "Datentr\u00E4ger geschrieben werden: ") +
                                     FileNames::decode(folderBytes(target)) + QStringLiteral("\n"),
                                 placed.error);
}

// ---- SaveFile ----

SaveFile::SaveFile(const QString& path) : path_(path) {}

SaveFile::~SaveFile() { cancel(); }

void SaveFile::fail(const QString& text, int code) {
  error_ = text;
  errno_ = code;
}

bool SaveFile::open() {
  cancel();
  error_.clear();
  errno_ = 0;
  const Target reached = follow(path_);
  if (!reached.refusal.isEmpty()) {
    fail(reached.refusal, reached.error);
    return false;
  }
  target_ = reached.file;
  hadOld_ = ::stat(FileNames::encode(target_).constData(), &old_) == 0;
  if (!hadOld_ && errno != ENOENT) {
    const int code = errno;
    fail(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + target_ + QStringLiteral("\n") +
             ErrorText::system(code),
         code);
    return false;
  }
  if (const QString refusal = replaceRefusal(target_, hadOld_ ? &old_ : nullptr); !refusal.isEmpty()) {
    fail(refusal, 0);
    return false;
  }
  // A new file gets the mode open(2) gives it; one that replaces another
  // stays private until it has the old one's mode and group.
  const int fd = makeTemporary(target_, hadOld_ ? 0600 : 0666, &temporary_);
  if (fd < 0) {
    const int code = errno;
    fail(ErrorText::writeFailure(
             QStringLiteral("Die Datei kann nicht geschrieben werden: ") + target_ + QStringLiteral("\n"), code),
         code);
    return false;
  }
  if (const int code = hadOld_ ? takeOver(fd, old_) : 0) {
    ::close(fd);
    fail(QStringLiteral("Die Zugriffsrechte der tempor\u00E4ren Datei k\u00F6nnen nicht gesetzt werden: ") +
             target_ + QStringLiteral("\n") + ErrorText::system(code),
         code);
    cancel();
    return false;
  }
  file_.setFileName(temporary_);
  if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    fail(QStringLiteral("Die tempor\u00E4re Datei kann nicht angelegt werden: ") + target_ +
             QStringLiteral("\n") + file_.errorString(),
         0);
    cancel();
    return false;
  }
  return true;
}

bool SaveFile::write(const QByteArray& bytes) {
  if (file_.write(bytes) == bytes.size()) return true;
  const int code = errno;
  fail(ErrorText::writeFailure(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + target_ +
                                   QStringLiteral("\n"),
                               code, file_.errorString()),
       code);
  return false;
}

bool SaveFile::commit() {
  if (!file_.isOpen() || temporary_.isEmpty()) {
    if (error_.isEmpty()) fail(QStringLiteral("Die Datei wurde nicht angelegt: ") + path_, 0);
    return false;
  }
  if (file_.error() != QFileDevice::NoError) {
    if (error_.isEmpty())
      fail(QStringLiteral("Die Datei kann nicht geschrieben werden: ") + target_ + QStringLiteral("\n") +
               file_.errorString(),
           0);
    cancel();
    return false;
  }
  const Placed placed = place(file_.handle(), temporary_, target_);
  if (placed.failed != Step::Rename && placed.failed != Step::Flush) temporary_.clear();
  if (placed.failed != Step::Done) {
    fail(placeFailure(placed, target_), placed.error);
    cancel();
    return false;
  }
  file_.close();
  return true;
}

void SaveFile::cancel() {
  if (file_.isOpen()) file_.close();
  if (!temporary_.isEmpty()) ::unlink(FileNames::encode(temporary_).constData());
  temporary_.clear();
}

}  // namespace FileCommit
