// ZIP writer: writing the entries, the central directory and the end
// record, and the safe commit to a file (temporary file, read-back check,
// atomic rename).
#include "zip/ZipWriter.h"

#include "zip/ZStream.h"
#include "zip/ZipReader.h"
#include "zip/Zlib.h"

#include "global/FileCommit.h"
#include "system/ErrorText.h"
#include "system/FileNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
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

QString FolderTargetRefusal(const QString& target) { return FileCommit::folderRefusal(target); }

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
  std::pair<std::uint16_t, std::uint16_t> dos;
  try {
    dos = ConvertDate(modified);
  } catch (const OutOfBoundsException&) {
    // Which file and which date: a machine whose clock stands at 1970 dates
    // every file it writes so.
    throw OutOfBoundsException(QStringLiteral("Das \u00C4nderungsdatum von \u201E") +
                               QString::fromUtf8(name) + QStringLiteral("\u201C (") +
                               modified.toString(QStringLiteral("dd.MM.yyyy")) +
                               QStringLiteral(") liegt au\u00DFerhalb des Bereichs 1980 bis 2107."));
  }
  const auto [dosDate, dosTime] = dos;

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

// An exclusive lock on a folder, held while a commit looks at the
// temporaries beside its target and adds its own (or a clean-up removes
// them): of two commits to one file, the later always finds the earlier's
// temporary. A folder that cannot be opened or locked holds nothing; the
// temporaries' own locks still protect them.
class FolderLock {
 public:
  explicit FolderLock(const QString& folder)
      : fd_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (fd_ < 0) return;
    int result;
    do {
      result = ::flock(fd_, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

struct Temporaries {
  int removed = 0;  // left by commits that ended before their rename
  int live = 0;     // of commits still writing
};

// Looks at the temporaries of commits to `target` (links resolved) beside
// it, with the folder locked: one whose lock can be taken belongs to a
// commit that was killed and is removed; one that is locked is being
// written and stays. Only regular files of exactly the names Commit gives
// them are looked at.
Temporaries sweepTemporaries(const QString& target) {
  Temporaries found;
  const QFileInfo info(target);
  const QString name = info.fileName();
  if (name.isEmpty()) return found;
  const QRegularExpression pattern(QStringLiteral("^") +
                                   QRegularExpression::escape(FileCommit::temporaryStem(name)) +
                                   QStringLiteral("\\.[A-Za-z0-9]{6}") +
                                   QRegularExpression::escape(FileCommit::kTemporarySuffix) + QStringLiteral("$"));
  // Every name of the folder is looked at; one that is not UTF-8 never
  // matches, as Commit names its temporaries in UTF-8 only.
  const QString folder = info.absolutePath();
  for (const QString& item : FileNames::list(folder)) {
    if (!pattern.match(item).hasMatch()) continue;
    const QByteArray path = FileNames::encode(folder + QLatin1Char('/') + item);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      if (::unlink(path.constData()) == 0) ++found.removed;
    } else if (errno == EWOULDBLOCK) {
      ++found.live;
    }
    // Any other failure (a file system without locks): it cannot be told
    // from a live one, so it stays, and counts as none.
    ::close(fd);
  }
  return found;
}

// The refusal of a commit while another one to the same file is written.
CommitRefused anotherUnderWay(const QString& target) {
  return CommitRefused(QStringLiteral("Eine andere Sicherung dieser Datei l\u00E4uft gerade: ") + target +
                       QStringLiteral("\nBitte speichern Sie erneut, wenn sie beendet ist."));
}

// A temporary file of a commit: closed at the end, and removed unless it
// took the target's place.
class Temporary {
 public:
  Temporary() = default;
  ~Temporary() {
    if (fd >= 0) ::close(fd);
    if (!kept && !path.isEmpty()) ::unlink(FileNames::encode(path).constData());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  int fd = -1;
  QString path;
  bool kept = false;
};

}  // namespace

QString ZipWriter::LinkedFile(const QString& path) {
  const FileCommit::Target reached = FileCommit::follow(path);
  if (reached.error != 0) return QString();
  return reached.refusal.isEmpty() ? reached.file : path;
}

int ZipWriter::RemoveStaleTemporaries(const FolderItem& target) {
  if (target.isNull()) return 0;
  const FileCommit::Target reached = FileCommit::follow(target.nativePath());
  if (reached.file.isEmpty()) return 0;
  const FolderLock held(QFileInfo(reached.file).absolutePath());
  return sweepTemporaries(reached.file).removed;
}

void ZipWriter::Commit(const FolderItem& file, bool overwrite) {
  if (file.isNull()) return;
  // A link stays as it is: the file at the end of its chain is replaced,
  // where the chain may be followed.
  const FileCommit::Target reached = FileCommit::follow(file.nativePath());
  if (reached.error != 0) throw IOException(reached.refusal, reached.error);
  // These refusals come before anything is written and are the commit's
  // own: no call of the system failed, so they carry no error number.
  if (!reached.refusal.isEmpty()) throw CommitRefused(reached.refusal);
  const QString target = reached.file;
  struct stat targetStat {};
  const bool targetThere = ::stat(FileNames::encode(target).constData(), &targetStat) == 0;
  if (targetThere && S_ISDIR(targetStat.st_mode)) throw CommitRefused(FolderTargetRefusal(target));
  if (!overwrite && targetThere) {
    throw CommitRefused(QStringLiteral("Die Datei existiert bereits: ") + target);
  }
  const QString refusal = FileCommit::replaceRefusal(target, targetThere ? &targetStat : nullptr);
  if (!refusal.isEmpty()) throw CommitRefused(refusal);
  // The new archive goes to a temporary file beside the target.
  const QString folder = QFileInfo(target).absolutePath();
  Temporary temp;
  {
    const FolderLock held(folder);
    // Temporary files that an interrupted earlier commit left beside the
    // target go; one that another commit is still writing stops this one.
    if (sweepTemporaries(target).live > 0) {
      throw anotherUnderWay(target);
    }
    if (TargetCheck) {
      const QString refused = TargetCheck();
      if (!refused.isEmpty()) throw CommitRefused(refused);
    }
    // A new file gets the mode open(2) gives it; one that replaces another
    // is private until it has the old one's mode and group.
    temp.fd = FileCommit::makeTemporary(target, targetThere ? 0600 : 0666, &temp.path);
    if (temp.fd < 0) {
      const int error = errno;
      throw IOException(QStringLiteral("Die tempor\u00E4re Datei kann nicht angelegt werden: ") + folder +
                            QStringLiteral("\n") + ErrorText::system(error),
                        error);
    }
    // Locked until the commit ends: another commit that finds it leaves it
    // alone and stops. A file system without such locks lets the commit go
    // on; a clean-up there cannot lock the file either and leaves it too.
    if (::flock(temp.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
      throw anotherUnderWay(target);
    }
    // The mode and group of the file it replaces, before another commit
    // can look at it: whoever may replace the target can open it to try
    // its lock.
    if (const int error = targetThere ? FileCommit::takeOver(temp.fd, targetStat) : 0) {
      throw IOException(
          QStringLiteral("Die Zugriffsrechte der tempor\u00E4ren Datei k\u00F6nnen nicht gesetzt "
                         "werden: ") +
              folder + QStringLiteral("\n") + ErrorText::system(error),
          error);
    }
  }
  // The descriptor that holds the lock writes the new archive, reads it
  // back and puts it on the disk: a file system that applies the lock to
  // every other descriptor of the file (an SMB mount) would refuse theirs.
  {
    auto out = BinaryStream::OnDescriptor(temp.fd, temp.path);
    Commit(out);
    out->Flush();  // raises when the bytes cannot be written

    // Read it back: every entry with its checksum, and the entry count.
    std::vector<FlatEntry> entries;
    CollapseTree(mEntries.get(), entries);
    {
      ZipReader check(out, false);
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
    out->Close();
  }

  // The new archive and its name are on the disk before it replaces the
  // old one, and the replacement is on the disk before the commit returns:
  // after a crash the target holds either the old or the new archive. The
  // temporary file is removed when anything before the rename failed.
  const FileCommit::Placed placed = FileCommit::place(temp.fd, temp.path, target);
  if (placed.failed == FileCommit::Step::Done || placed.failed == FileCommit::Step::FolderFlush) temp.kept = true;
  if (placed.failed != FileCommit::Step::Done) {
    throw IOException(FileCommit::placeFailure(placed, target), placed.error);
  }
}

}  // namespace PKZip
