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
#include <functional>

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

// Runs `visit(header, at, length)` over every entry's headers in the
// archive bytes `zip`, the central directory's record first, then the
// local header: `header` is where the record starts, `at` and `length`
// its name field. The walk starts from the end record. False on an
// unexpected layout or when `visit` says false.
inline bool visitHeaders(const QByteArray& zip,
                         const std::function<bool(qsizetype, qsizetype, qsizetype)>& visit) {
  const auto u16 = [&zip](qsizetype at) {
    return quint32(quint8(zip[at])) | quint32(quint8(zip[at + 1])) << 8;
  };
  const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
  const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (end < 0 || end + 22 > zip.size()) return false;
  const qsizetype count = u16(end + 10);
  qsizetype at = u32(end + 16);
  for (qsizetype i = 0; i < count; ++i) {
    if (at + 46 > zip.size() || u32(at) != 0x02014b50) return false;
    const qsizetype nameLength = u16(at + 28);
    const qsizetype local = u32(at + 42);
    if (local + 30 > zip.size() || u32(local) != 0x04034b50 || u16(local + 26) != nameLength) return false;
    const qsizetype next = at + 46 + nameLength + u16(at + 30) + u16(at + 32);
    if (!visit(at, at + 46, nameLength) || !visit(local, local + 30, nameLength)) return false;
    at = next;
  }
  return true;
}

// Runs `patch(at, length)` over every entry's name field in the archive
// bytes `zip`, of the local headers and of the central directory, walking
// the central directory from its end record; `patch` may rewrite the field
// in place (same length). False on an unexpected layout or when `patch`
// says false.
inline bool patchNameFields(QByteArray& zip, const std::function<bool(qsizetype, qsizetype)>& patch) {
  return visitHeaders(zip, [&](qsizetype, qsizetype at, qsizetype length) { return patch(at, length); });
}

// Clears flag bit 11 (the name is UTF-8) in both headers of each entry of
// the archive `file` whose name field holds one of `names`, as Info-ZIP's
// zip 3.0 stores the system's names. False when the archive is laid out
// otherwise or no such entry is there.
inline bool withoutUtf8Flag(const QString& file, const QList<QByteArray>& names) {
  QFile f(file);
  if (!f.open(QIODevice::ReadWrite)) return false;
  QByteArray zip = f.readAll();
  int cleared = 0;
  const bool walked = visitHeaders(zip, [&](qsizetype header, qsizetype at, qsizetype length) {
    if (!names.contains(zip.mid(at, length))) return true;
    // The flag stands 8 bytes into a central record, 6 into a local header.
    const qsizetype flag = header + (quint8(zip[header + 2]) == 0x01 ? 8 : 6);
    zip[flag + 1] = char(quint8(zip[flag + 1]) & ~0x08);
    ++cleared;
    return true;
  });
  return walked && cleared > 0 && f.seek(0) && f.write(zip) == zip.size();
}

// Gives entries of the archive `file` names the writer cannot write (a ":"
// it normalises, one name twice that its tree keeps once, bytes that are no
// UTF-8): every name field, of the local headers and of the central
// directory, that holds a key of `names` gets its value, of the same
// length. The data and its checksums stay as the writer made them. False
// when the archive is laid out otherwise or a value's length differs.
inline bool renameEntries(const QString& file, const QList<QPair<QByteArray, QByteArray>>& names) {
  QFile f(file);
  if (!f.open(QIODevice::ReadWrite)) return false;
  QByteArray zip = f.readAll();
  const bool renamed = patchNameFields(zip, [&](qsizetype at, qsizetype length) {
    for (const auto& [from, to] : names) {
      if (zip.mid(at, length) != from) continue;
      if (to.size() != length) return false;
      zip.replace(at, length, to);
      break;
    }
    return true;
  });
  return renamed && f.seek(0) && f.write(zip) == zip.size();
}

}  // namespace testsupport
