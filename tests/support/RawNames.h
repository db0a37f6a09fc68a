// Files whose names are not UTF-8, as unzip leaves names from archives made
// on Windows ("Bericht_\xe4.txt"): made, read and removed with their own
// bytes. QFile and QDir do not reach such names, so QTemporaryDir leaves them
// behind; a test that makes them removes them itself (RemovedAtEnd).
#pragma once

#include "system/FileNames.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// "Bericht_\xe4.txt" in Latin-1, as the path part `name` of FileNames.
inline QString latin1Name(const char* bytes) { return FileNames::decode(QByteArray(bytes)); }

// Writes `content` to the file `path` (FileNames' form), its folders made
// first; false when that fails.
inline bool writeRaw(const QString& path, const QByteArray& content) {
  const QByteArray bytes = FileNames::encode(path);
  for (qsizetype at = bytes.indexOf('/', 1); at > 0; at = bytes.indexOf('/', at + 1))
    ::mkdir(bytes.left(at).constData(), 0755);
  const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
  return ::close(fd) == 0 && written;
}

// The bytes of the file `path` (FileNames' form), "<missing>" when it cannot
// be read.
inline QByteArray readRaw(const QString& path) {
  const int fd = ::open(FileNames::encode(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "<missing>";
  QByteArray content;
  char block[4096];
  for (ssize_t n; (n = ::read(fd, block, sizeof block)) > 0;) content.append(block, n);
  ::close(fd);
  return content;
}

// Every item below `folder` by its path from there, whatever its name: a
// file with its bytes, a folder as "<folder>", a link as "<link>".
inline QMap<QString, QByteArray> rawTree(const QString& folder, const QString& prefix = QString()) {
  QMap<QString, QByteArray> out;
  for (const QString& name : FileNames::list(folder)) {
    const QString path = folder + QLatin1Char('/') + name;
    struct stat st {};
    ::lstat(FileNames::encode(path).constData(), &st);
    const QString key = prefix + FileNames::shown(name);
    if (S_ISDIR(st.st_mode)) {
      out.insert(key, "<folder>");
      out.insert(rawTree(path, key + QLatin1Char('/')));
    } else {
      out.insert(key, S_ISLNK(st.st_mode) ? QByteArray("<link>") : readRaw(path));
    }
  }
  return out;
}

// Removes `folder` with everything in it, whatever the names; never
// follows a link.
inline void removeRawTree(const QString& folder) {
  for (const QString& name : FileNames::list(folder)) {
    const QString path = folder + QLatin1Char('/') + name;
    struct stat st {};
    if (::lstat(FileNames::encode(path).constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
      ::chmod(FileNames::encode(path).constData(), 0700);
      removeRawTree(path);
    } else {
      ::unlink(FileNames::encode(path).constData());
    }
  }
  ::rmdir(FileNames::encode(folder).constData());
}

// Removes the folder with everything in it when the object ends, so that
// names QTemporaryDir cannot reach do not stay behind.
class RemovedAtEnd {
 public:
  explicit RemovedAtEnd(QString folder) : folder_(std::move(folder)) {}
  ~RemovedAtEnd() { removeRawTree(folder_); }
  RemovedAtEnd(const RemovedAtEnd&) = delete;
  RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

 private:
  QString folder_;
};

}  // namespace testsupport
