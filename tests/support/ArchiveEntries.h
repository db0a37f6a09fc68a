// The entries of an archive, names and bytes, in archive order.
#pragma once

#include "global/FolderItem.h"
#include "zip/Streams.h"
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QDateTime>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include <algorithm>

namespace testsupport {

inline QList<QPair<QString, QByteArray>> archiveEntries(const QString& archive) {
  struct Sink : Writable {
    void WriteBytes(const char* data, qint64 len) override { bytes.append(data, len); }
    QByteArray bytes;
  };
  QList<QPair<QString, QByteArray>> entries;
  PKZip::ZipReader r(FolderItem(archive), false);
  bool more = r.CurrentIndex() >= 0;
  while (more) {
    Sink sink;
    const QString name = r.CurrentName();
    more = r.MoveNext(&sink);
    entries.append({name, sink.bytes});
  }
  return entries;
}

// Writes to `file` the archive `source` with `database` as its main
// database (vevo.sqlite), the manifest first, every entry dated 1 January
// 2026 (an old file of that name replaced).
inline void archiveWithDatabase(const QString& source, const QByteArray& database, const QString& file) {
  QList<QPair<QString, QByteArray>> entries = archiveEntries(source);
  std::stable_partition(entries.begin(), entries.end(),
                        [](const auto& e) { return e.first == QLatin1String("manifest.txt"); });
  PKZip::ZipWriter w;
  for (const auto& e : entries)
    w.AppendEntry(e.first, e.first == QLatin1String("vevo.sqlite") ? database : e.second,
                  QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
  QFile::remove(file);
  w.Commit(FolderItem(file), true);
}

}  // namespace testsupport
