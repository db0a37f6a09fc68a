// Logo file and manifest line of the open learning situation.
#include "AdminLogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace AdminLogo {

namespace {
const QString kJpg = QStringLiteral("Logo.jpg");
const QString kPng = QStringLiteral("Logo.png");
}  // namespace

QString currentFile(const QString& folder) {
  const QDir dir(folder);
  if (QFileInfo(dir.filePath(kJpg)).isFile()) return kJpg;
  if (QFileInfo(dir.filePath(kPng)).isFile()) return kPng;
  return QString();
}

QImage load(const QString& folder) {
  const QString name = currentFile(folder);
  if (name.isEmpty()) return QImage();
  return QImage(QDir(folder).filePath(name));
}

bool replace(const QString& folder, const QString& file, const QImage& picture, QString& newName) {
  const QDir dir(folder);
  if (file.isEmpty() && picture.isNull()) return false;
  // The new logo first goes to a temporary file in the same folder.
  QTemporaryFile fresh(dir.filePath(QStringLiteral(".Logo.XXXXXX")));
  if (!fresh.open()) return false;
  if (!file.isEmpty()) {
    const QString lower = QFileInfo(file).fileName().toLower();
    newName = (lower.contains(QLatin1String("jpg")) || lower.contains(QLatin1String("jpeg"))) ? kJpg : kPng;
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) return false;
    while (!source.atEnd()) {
      const QByteArray chunk = source.read(1 << 16);
      if (chunk.isEmpty() && source.error() != QFileDevice::NoError) return false;
      if (fresh.write(chunk) != chunk.size()) return false;
    }
    if (source.error() != QFileDevice::NoError) return false;
  } else {
    newName = kPng;
    if (!picture.save(&fresh, "PNG")) return false;
  }
  if (!fresh.flush()) return false;
  fresh.close();
  // Only now the old logo goes, then the new one takes its name.
  const QString old = currentFile(folder);
  if (!old.isEmpty() && !QFile::remove(dir.filePath(old))) return false;
  const QString target = dir.filePath(newName);
  if (QFileInfo::exists(target) && !QFile::remove(target)) return false;
  if (!QFile::rename(fresh.fileName(), target)) return false;
  fresh.setAutoRemove(false);
  QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther);
  return true;
}

bool changeManifest(const QString& manifest, const QString& newName) {
  if (manifest.isEmpty()) return false;
  QStringList lines;
  QFile in(manifest);
  if (in.exists()) {
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QString text = QString::fromUtf8(in.readAll());
    if (in.error() != QFileDevice::NoError) return false;
    in.close();
    lines = text.split(QLatin1Char('\n'));
    for (QString& l : lines)
      if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    // The last line end closes the last line; it starts no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  }
  int at = -1;
  for (const QString& wanted : {kJpg, kPng}) {
    for (int i = 0; i < lines.size() && at < 0; ++i)
      if (lines[i].compare(wanted, Qt::CaseInsensitive) == 0) at = i;
    if (at >= 0) break;
  }
  if (at >= 0)
    lines[at] = newName;
  else
    lines << newName;
  QSaveFile out(manifest);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QByteArray bytes;
  for (const QString& l : lines) bytes += l.toUtf8() + '\n';
  if (out.write(bytes) != bytes.size()) {
    out.cancelWriting();
    return false;
  }
  return out.commit();
}

}  // namespace AdminLogo
