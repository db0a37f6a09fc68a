// Logo file and manifest line of the open learning situation.
#include "AdminLogo.h"

#include "global/FileCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  if (!file.isEmpty()) {
    const QString lower = QFileInfo(file).fileName().toLower();
    newName = (lower.contains(QLatin1String("jpg")) || lower.contains(QLatin1String("jpeg"))) ? kJpg : kPng;
  } else {
    newName = kPng;
  }
  // The new logo first goes to a temporary file beside its target.
  const QString target = dir.filePath(newName);
  FileCommit::SaveFile fresh(target);
  if (!fresh.open()) return false;
  if (!file.isEmpty()) {
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly)) return false;
    while (!source.atEnd()) {
      const QByteArray chunk = source.read(1 << 16);
      if (chunk.isEmpty() && source.error() != QFileDevice::NoError) return false;
      if (!fresh.write(chunk)) return false;
    }
    if (source.error() != QFileDevice::NoError) return false;
  } else if (!picture.save(fresh.device(), "PNG")) {
    return false;
  }
  // Only now the old logo of the other name goes, then the new one takes
  // its name (replacing one of the same name).
  const QString old = currentFile(folder);
  if (!old.isEmpty() && old != newName && !QFile::remove(dir.filePath(old))) return false;
  return fresh.commit();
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
  FileCommit::SaveFile out(manifest);
  if (!out.open()) return false;
  QByteArray bytes;
  for (const QString& l : lines) bytes += l.toUtf8() + '\n';
  return out.write(bytes) && out.commit();
}

}  // namespace AdminLogo
