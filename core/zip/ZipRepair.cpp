// Archive repair: walks the local entry headers of a damaged archive in
// forced mode, extracts every readable entry into a folder and, in recover
// mode, packs them into a new well-formed archive.
#include "zip/ZipReader.h"
#include "zip/ZipWriter.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

#include <memory>

namespace PKZip {

namespace {

// Shared by all calls of the process; seeded from the clock at first use.
std::uint64_t gTempCounter = 0;

class RepairLog {
 public:
  explicit RepairLog(const FolderItem& file) {
    if (!file.isNull()) stream_ = BinaryStream::Create(file.nativePath(), true);
  }
  void line(const QString& text) {
    if (stream_) stream_->Write((text + QLatin1Char('\n')).toUtf8());
  }
  void close() {
    if (stream_) stream_->Close();
  }

 private:
  std::shared_ptr<BinaryStream> stream_;
};

QString grouped(qint64 n) { return QLocale(QLocale::German, QLocale::Germany).toString(n); }

}  // namespace

bool ZipReader::RepairZip(const FolderItem& archive, const FolderItem& target, const FolderItem& log) {
  RepairLog out(log);
  out.line(QStringLiteral("Beginning recovery of: ") + AbsolutePath_(archive));

  // The root: the target folder, or a fresh temporary folder.
  const bool extractMode = target.isFolder();
  FolderItem root;
  if (extractMode) {
    root = target;
    out.line(QStringLiteral("Extract to ") + AbsolutePath_(target));
  } else {
    if (gTempCounter == 0) gTempCounter = static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    QDir tmp(QDir::tempPath());
    for (;;) {
      const QString name =
          archive.name() + QStringLiteral("_extract") + QString::number(gTempCounter++, 16).toUpper();
      if (tmp.mkdir(name)) {  // fails when the name exists: never reuse a folder
        root = FolderItem(tmp.filePath(name));
        break;
      }
      if (!tmp.exists()) throw IOException(QStringLiteral("Kein temporärer Ordner verfügbar."));
    }
    out.line(QStringLiteral("Recover to ") + AbsolutePath_(target));
  }

  QList<FolderItem> extracted;
  auto cleanUp = [&]() {
    if (!extractMode) {
      for (int i = extracted.size() - 1; i >= 0; --i) {
        const QString p = extracted[i].nativePath();
        QFileInfo fi(p);
        if (fi.isDir() && !fi.isSymLink()) {
          QDir().rmdir(p);
        } else {
          QFile::remove(p);
        }
      }
      QDir(root.nativePath()).removeRecursively();
    }
    out.close();
  };

  std::shared_ptr<BinaryStream> stream;
  std::unique_ptr<ZipReader> reader;
  try {
    stream = BinaryStream::Open(archive.nativePath(), false);
    reader = std::make_unique<ZipReader>(stream, true);
  } catch (const ZipException& e) {
    out.line(QStringLiteral("Repair is impossible: ") + e.Message());
    cleanUp();
    return false;
  } catch (...) {
    cleanUp();
    throw;
  }

  qint64 okCount = 0;
  qint64 errorCount = 0;
  bool result = false;
  try {
    std::unique_ptr<ZipWriter> writer;
    if (!extractMode) writer = std::make_unique<ZipWriter>();
    for (;;) {
      const QString name = reader->CurrentName();
      out.line(QStringLiteral("Attempting: ") + name + QLatin1Char('(') +
               QString::number(reader->CurrentIndex()) + QLatin1Char('/') +
               QString::number(stream->Position()) + QLatin1Char(')'));
      if (!IsSafeEntryName(name)) {
        // A name that would lead outside the folder is never extracted.
        ++errorCount;
        out.line(QStringLiteral(" Error: ") + FormatError(kIllegalName));
        reader->ReadEntry(nullptr);
      } else {
        const FolderItem item = CreateRelativePath(root, name);
        std::shared_ptr<BinaryStream> dest;
        if (!item.isFolder()) dest = BinaryStream::Create(item.nativePath(), true);
        extracted.append(item);
        try {
          reader->ReadEntry(dest.get());
          ++okCount;
        } catch (const RuntimeException& e) {
          ++errorCount;
          QString msg = e.Message();
          msg.replace(QStringLiteral("\r\n"), QStringLiteral(" \n"));
          msg.replace(QLatin1Char('\n'), QStringLiteral(" \n"));
          out.line(QStringLiteral(" Error: ") + msg);
        }
        if (dest) dest->Close();
        if (writer) writer->AppendEntry(item, root);
      }
      if (!SeekSignature(*stream, kEntryHeaderSignature) || !reader->ReadHeader()) break;
    }
    out.line(QStringLiteral("---Completed: ") + grouped(okCount + errorCount) +
             QStringLiteral(" processed(") + grouped(okCount) + QStringLiteral(" OK, ") +
             grouped(errorCount) + QStringLiteral(" errors.)---"));
    if (writer) writer->Commit(target, true);
    result = true;
  } catch (...) {
    result = false;
  }
  reader.reset();
  stream->Close();
  cleanUp();
  return result;
}

}  // namespace PKZip
