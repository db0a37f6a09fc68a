// Small files for tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// The bytes of the file `path`; "<unreadable>" when it cannot be read.
inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Writes `bytes` to `path` (replacing it); false when that fails.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What the symbolic link `link` names, as written in it; empty when it is
// no link.
inline QString linkText(const QString& link) {
  char buf[4096];
  const ssize_t n = ::readlink(QFile::encodeName(link).constData(), buf, sizeof buf);
  return n < 0 ? QString() : QFile::decodeName(QByteArray(buf, int(n)));
}

// The inode of the file `file` leads to (through links); -1 when there is
// none.
inline qint64 inodeOf(const QString& file) {
  struct stat st {};
  return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? qint64(st.st_ino) : qint64(-1);
}

}  // namespace testsupport
