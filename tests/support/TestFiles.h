// Small files for tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// Writes `bytes` to `path` (replacing it); false when that fails.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace testsupport
