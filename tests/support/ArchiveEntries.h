// The entries of an archive, names and bytes, in archive order.
#pragma once

#include "global/FolderItem.h"
#include "zip/Streams.h"
#include "zip/ZipReader.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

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

}  // namespace testsupport
