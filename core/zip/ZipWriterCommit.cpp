// ZIP writer: writing the entries, the central directory and the end
// record, and the safe commit to a file (temporary file, read-back check,
// atomic rename).
#include "zip/ZipWriter.h"

#include "zip/ZStream.h"
#include "zip/ZipReader.h"
#include "zip/Zlib.h"

#include "system/ErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <vector>

namespace PKZip {

namespace {

constexpr qint64 kMaxOffset = 4294967295LL;
const char* const kManyEntriesWarning = "Warning: This archive contains more than 65,535 entries.";

// Archive offsets and sizes are 32-bit: a position beyond that cannot be
// recorded, so the commit stops instead of writing a wrong archive.
void checkOffset(qint64 pos) {
  if (pos > kMaxOffset) throw ZipException(kTooLarge);
}

}  // namespace

std::pair<std::uint16_t, std::uint16_t> ZipWriter::ConvertDate(const QDateTime& date) {
  const QDate d = date.date();
  const QTime t = date.time();
  const int year = d.year() - 1980;
  if (year < 0 || year > 127) {
    throw OutOfBoundsException(QStringLiteral("Das Datum liegt außerhalb des Bereichs 1980 bis 2107."));
  }
  const auto dosDate = static_cast<std::uint16_t>(d.day() | (d.month() << 5) | (year << 9));
  const auto dosTime = static_cast<std::uint16_t>((t.second() / 2) | (t.minute() << 5) | (t.hour() << 11));
  return {dosDate, dosTime};
}

void ZipWriter::WriteEntryHeader(BinaryStream& stream, const QByteArray& name, std::uint32_t length,
                                 Readable* source, const QDateTime& modified, ZipDirectoryHeader& record,
                                 const QByteArray& extra, std::uint32_t level, std::uint32_t method,
                                 std::shared_ptr<BinaryStream> streamRef) {
  if (length == 0 || level == 0) method = 0;
  const qint64 headerPos = stream.Position();
  checkOffset(headerPos);
  record.Offset = static_cast<std::uint32_t>(headerPos);
  record.Signature = kDirectoryHeaderSignature;
  record.Version = 20;
  record.VersionNeeded = 10;
  if (extra.size() > 65535) throw ZipException(kTooLarge);
  const auto [dosDate, dosTime] = ConvertDate(modified);

  ZipEntryHeader h;
  h.Signature = kEntryHeaderSignature;
  h.Version = 20;
  h.Flag = 0x0800;
  h.Method = static_cast<std::uint16_t>(method);
  h.ModTime = dosTime;
  h.ModDate = dosDate;
  h.UncompressedSize = length;
  h.FilenameLength = static_cast<std::uint16_t>(name.size());
  h.ExtraLength = static_cast<std::uint16_t>(extra.size());
  if (name.size() > 65535) throw ZipException(kIllegalName);
  stream.Write(h.StringValue());
  stream.Write(name);
  if (!extra.isEmpty()) stream.Write(extra);
  const qint64 dataStart = stream.Position();

  record.Flag = h.Flag;
  record.Method = h.Method;
  record.ModTime = dosTime;
  record.ModDate = dosDate;
  record.UncompressedSize = length;
  record.FilenameLength = h.FilenameLength;
  record.ExtraLength = h.ExtraLength;

  if (source == nullptr || length == 0) return;

  // Data: through the CRC and the compressor in 16 KiB steps.
  std::shared_ptr<Writable> compressor = GetCompressor(method, streamRef, level);
  if (!compressor) throw ZipException(kUnsupportedMethod);
  std::uint32_t crc = 0;
  qint64 total = 0;
  std::vector<char> buf(zlib::kChunk);
  while (!source->EndOfFile()) {
    const qint64 n = source->ReadInto(buf.data(), zlib::kChunk);
    if (n <= 0) break;
    total += n;
    if (total > kMaxOffset) throw ZipException(kTooLarge);
    crc = zlib::CRC32(buf.data(), n, crc);
    compressor->WriteBytes(buf.data(), n);
  }
  if (auto z = std::dynamic_pointer_cast<zlib::ZStream>(compressor)) z->Close();  // raises when unfinished
  const qint64 dataEnd = stream.Position();
  checkOffset(dataEnd);

  // Patch the header with what was really written.
  h.CRC32 = crc;
  h.CompressedSize = static_cast<std::uint32_t>(dataEnd - dataStart);
  h.UncompressedSize = static_cast<std::uint32_t>(total);
  record.CRC32 = h.CRC32;
  record.CompressedSize = h.CompressedSize;
  record.UncompressedSize = h.UncompressedSize;
  stream.SetPosition(headerPos);
  stream.Write(h.StringValue());
  stream.SetPosition(dataEnd);
}

void ZipWriter::WriteDirectoryHeader(BinaryStream& stream, ZipDirectoryHeader& record, const QByteArray& name,
                                     const QByteArray& comment, const QByteArray& extra) {
  const QByteArray c = comment.left(65535);
  if (name.size() > 65535) throw ZipException(kIllegalName);
  record.FilenameLength = static_cast<std::uint16_t>(name.size());
  record.CommentLength = static_cast<std::uint16_t>(c.size());
  record.ExtraLength = static_cast<std::uint16_t>(extra.size());
  stream.Write(record.StringValue());
  stream.Write(name);
  if (!extra.isEmpty()) stream.Write(extra);
  stream.Write(c);
}

void ZipWriter::WriteDirectoryFooter(BinaryStream& stream, const ZipDirectoryFooter& footer) {
  stream.Write(footer.StringValue());
}

void ZipWriter::WriteDirectory(BinaryStream& stream, const std::vector<ZipDirectoryHeader>& records,
                               const std::vector<QByteArray>& names, const std::vector<FlatEntry>& entries,
                               const QString& archiveComment) {
  const QByteArray comment = archiveComment.toUtf8();
  if (comment.size() > 65535) throw ZipException(kTooLarge);
  ZipDirectoryFooter footer;
  footer.Signature = kDirectoryFooterSignature;
  footer.ThisRecordCount = static_cast<std::uint16_t>(records.size() % 65536);
  footer.TotalRecordCount = footer.ThisRecordCount;
  footer.CommentLength = static_cast<std::uint16_t>(comment.size());
  const qint64 start = stream.Position();
  checkOffset(start);
  footer.Offset = static_cast<std::uint32_t>(start);
  for (size_t i = 0; i < records.size(); ++i) {
    ZipDirectoryHeader r = records[i];
    WriteDirectoryHeader(stream, r, names[i], entries[i].comment, entries[i].extra);
  }
  checkOffset(stream.Position());
  footer.DirectorySize = static_cast<std::uint32_t>(stream.Position() - start);
  WriteDirectoryFooter(stream, footer);
  stream.Write(comment);
}

void ZipWriter::Commit(std::shared_ptr<BinaryStream> stream) {
  if (!stream) throw NilObjectException();
  stream->LittleEndian = true;
  std::vector<FlatEntry> entries;
  CollapseTree(mEntries.get(), entries);
  if (entries.size() > 65535 && ArchiveComment.isEmpty()) {
    ArchiveComment = QString::fromLatin1(kManyEntriesWarning);
  }
  std::vector<ZipDirectoryHeader> records;
  std::vector<QByteArray> names;
  records.reserve(entries.size());
  names.reserve(entries.size());
  for (const FlatEntry& e : entries) {
    std::shared_ptr<Readable> source = e.source.stream;
    std::shared_ptr<BinaryStream> opened;
    if (!source && !e.source.file.isNull() && !e.source.file.isFolder()) {
      opened = BinaryStream::Open(e.source.file.nativePath(), false);
      source = opened;
    }
    QByteArray name = e.path.toUtf8();
    if (e.isDirectory && !name.endsWith('/')) name += '/';
    ZipDirectoryHeader record;
    try {
      WriteEntryHeader(*stream, name, e.length, e.isDirectory ? nullptr : source.get(), e.modified, record,
                       e.extra, e.level, e.method, stream);
    } catch (...) {
      if (opened) opened->Close();
      throw;
    }
    if (opened) {
      opened->Close();
    } else if (auto bs = std::dynamic_pointer_cast<BinaryStream>(source)) {
      bs->SetPosition(0);
    }
    records.push_back(record);
    names.push_back(name);
  }
  WriteDirectory(*stream, records, names, entries, ArchiveComment);
}

namespace {

// Flushes a file or folder to the disk; false when the system refuses.
bool syncPath(const QString& path, bool folder) {
  const int fd =
      ::open(QFile::encodeName(path).constData(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

const QString kTempPrefix = QStringLiteral(".");
const QString kTempSuffix = QStringLiteral(".tmp");

}  // namespace

int ZipWriter::RemoveStaleTemporaries(const FolderItem& target) {
  if (target.isNull()) return 0;
  const QFileInfo info(target.nativePath());
  const QString name = info.fileName();
  if (name.isEmpty()) return 0;
  // Exactly the names Commit gives its temporary files: "." + name + "." +
  // six letters or digits + ".tmp". Links and folders are left alone.
  const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(kTempPrefix + name) +
                                   QStringLiteral("\\.[A-Za-z0-9]{6}") +
                                   QRegularExpression::escape(kTempSuffix) + QStringLiteral("$"));
  const QDir folder(info.absolutePath());
  int removed = 0;
  const QFileInfoList items =
      folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& item : items) {
    if (!pattern.match(item.fileName()).hasMatch() || item.isSymLink() || !item.isFile()) continue;
    if (QFile::remove(item.absoluteFilePath())) ++removed;
  }
  return removed;
}

void ZipWriter::Commit(const FolderItem& file, bool overwrite) {
  if (file.isNull()) return;
  const QString target = file.nativePath();
  const QFileInfo targetInfo(target);
  if (targetInfo.isDir()) {
    throw IOException(QStringLiteral("Das Ziel ist ein Ordner: ") + target);
  }
  if (!overwrite && targetInfo.exists()) {
    throw IOException(QStringLiteral("Die Datei existiert bereits: ") + target);
  }
  // Write protection is the file's mode: a file without any write bit is
  // protected also for a user the system lets write anywhere (root).
  struct stat targetStat {};
  const bool targetThere = ::stat(QFile::encodeName(target).constData(), &targetStat) == 0;
  if (targetThere && ((targetStat.st_mode & 0222) == 0 || !targetInfo.isWritable())) {
    throw IOException(QStringLiteral("Die Datei ist schreibgesch\u00FCtzt: ") + target);
  }
  // Temporary files that an interrupted earlier commit left beside the target.
  RemoveStaleTemporaries(file);
  // The new archive goes to a private temporary file beside the target.
  QTemporaryFile temp(targetInfo.absolutePath() + QLatin1Char('/') + kTempPrefix + targetInfo.fileName() +
                      QStringLiteral(".XXXXXX") + kTempSuffix);
  errno = 0;
  if (!temp.open()) {
    const int error = errno;
    throw IOException(QStringLiteral("Die tempor\u00E4re Datei kann nicht angelegt werden: ") +
                          (error != 0 ? ErrorText::system(error, temp.errorString()) : temp.errorString()),
                      error);
  }
  const QString tempPath = temp.fileName();
  temp.close();
  // The new file gets the mode bits of the one it replaces (else 0644).
  const mode_t mode = targetThere ? (targetStat.st_mode & 0777) : 0644;
  if (::chmod(QFile::encodeName(tempPath).constData(), mode) != 0) {
    throw IOException(QStringLiteral("Die Zugriffsrechte der tempor\u00E4ren Datei k\u00F6nnen nicht gesetzt "
                                     "werden: ") +
                      tempPath);
  }
  {
    auto out = BinaryStream::Create(tempPath, true);
    Commit(out);
    out->Close();  // raises when the last bytes cannot be written
  }

  // Read it back: every entry with its checksum, and the entry count.
  std::vector<FlatEntry> entries;
  CollapseTree(mEntries.get(), entries);
  {
    ZipReader check(FolderItem(tempPath), false);
    class NullSink : public Writable {
     public:
      void WriteBytes(const char*, qint64) override {}
    } sink;
    qint64 seen = check.CurrentIndex() >= 0 ? 1 : 0;
    while (check.MoveNext(&sink)) ++seen;
    if (check.LastError() != kNoMoreEntries || seen != static_cast<qint64>(entries.size())) {
      throw ZipException(check.LastError() == kNoMoreEntries ? kCorruptEntry : check.LastError());
    }
  }

  // The new archive and its name are on the disk before it replaces the
  // old one, and the replacement is on the disk before the commit returns:
  // after a crash the target holds either the old or the new archive.
  const QString folder = targetInfo.absolutePath();
  if (!syncPath(tempPath, false) || !syncPath(folder, true)) {
    throw IOException(QStringLiteral("Die Datei kann nicht auf den Datentr\u00E4ger geschrieben werden: ") +
                      tempPath);
  }
  // Atomic replacement of the target; the temporary file is removed by
  // QTemporaryFile when anything above failed.
  if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) != 0) {
    throw IOException(QStringLiteral("Die Datei kann nicht ersetzt werden: ") + target);
  }
  temp.setAutoRemove(false);
  if (!syncPath(folder, true)) {
    throw IOException(QStringLiteral("Die Datei wurde ersetzt, ihr Ordner kann aber nicht auf den "
                                     "Datentr\u00E4ger geschrieben werden: ") +
                      folder);
  }
}

}  // namespace PKZip
