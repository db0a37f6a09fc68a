// Helpers of the ZIP tests: archives built in memory, byte sinks, files.
#pragma once

#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <memory>
#include <random>

namespace ziptest {

// A writable stream that collects bytes.
class Sink : public Writable {
 public:
  void WriteBytes(const char* data, qint64 len) override { bytes.append(data, len); }
  QByteArray bytes;
};

// Bytes that compress partly, like database pages: text rows, numbers and
// some noise, reproducible from the seed.
inline QByteArray sampleBytes(qint64 size, unsigned seed = 1) {
  std::mt19937 rng(seed);
  QByteArray out;
  out.reserve(size);
  static const char* words[] = {"Artikel", "Kunde", "Rechnung", "Lieferschein",
                                "Menge",   "Preis", "EUR",      "Lager"};
  while (out.size() < size) {
    switch (rng() % 4) {
      case 0:
        out += words[rng() % 8];
        break;
      case 1:
        out += QByteArray::number(static_cast<int>(rng() % 100000));
        break;
      case 2: {
        for (int i = 0; i < 8; ++i) out += static_cast<char>(rng() & 0xFF);
        break;
      }
      default:
        out += QByteArray(static_cast<int>(rng() % 16), '\0');
    }
  }
  out.truncate(size);
  return out;
}

// Builds an archive in memory from (name, content) pairs.
inline QByteArray buildArchive(const QList<QPair<QString, QByteArray>>& entries, int level = 9,
                               const QString& comment = QString()) {
  PKZip::ZipWriter w;
  w.CompressionLevel = level;
  w.ArchiveComment = comment;
  const QDateTime when(QDate(2024, 5, 17), QTime(13, 45, 58));
  for (const auto& e : entries) w.AppendEntry(e.first, e.second, when);
  auto block = std::make_shared<QByteArray>();
  auto out = std::make_shared<BinaryStream>(block);
  w.Commit(out);
  return *block;
}

// Reads every entry of an archive: name -> content. Fails the test on errors.
inline QMap<QString, QByteArray> readAll(const QByteArray& archive, int* lastError = nullptr) {
  QMap<QString, QByteArray> out;
  PKZip::ZipReader r(archive, false);
  if (r.CurrentIndex() < 0) {
    if (lastError) *lastError = r.LastError();
    return out;
  }
  for (;;) {
    Sink s;
    const QString name = r.CurrentName();
    const bool more = r.MoveNext(&s);
    out[name] = s.bytes;
    if (!more) break;
  }
  if (lastError) *lastError = r.LastError();
  return out;
}

inline QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

inline bool writeFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Runs a program with an argument vector; returns its exit code (-1 when it
// could not start) and collects its output.
inline int run(const QString& program, const QStringList& args, QByteArray* output = nullptr,
               const QString& workDir = QString()) {
  QProcess p;
  if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(10000)) return -1;
  p.waitForFinished(120000);
  if (output) *output = p.readAll();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

inline QString tool(const QString& name) { return QStandardPaths::findExecutable(name); }

}  // namespace ziptest
