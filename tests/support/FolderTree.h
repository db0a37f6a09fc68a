// What a folder holds, item by item, to compare it byte for byte before and
// after a step.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>

namespace testsupport {

// Every item below `folder` by its relative path (links as links, never
// followed): a folder maps to "<Ordner>", a link to "-> " and its target, a
// file to its bytes; the files whose path starts with `changing` (a store
// the program keeps open, its journals) to "<Datei>".
inline QMap<QString, QByteArray> folderTree(const QString& folder, const QString& changing = QString()) {
  QMap<QString, QByteArray> tree;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info(path);
    const QString rel = QDir(folder).relativeFilePath(path);
    if (info.isSymLink()) {
      tree[rel] = "-> " + info.symLinkTarget().toUtf8();
    } else if (info.isDir()) {
      tree[rel] = "<Ordner>";
    } else if (!changing.isEmpty() && rel.startsWith(changing)) {
      tree[rel] = "<Datei>";
    } else {
      QFile f(path);
      tree[rel] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unlesbar>");
    }
  }
  return tree;
}

}  // namespace testsupport
