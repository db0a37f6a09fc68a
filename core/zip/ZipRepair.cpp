// Archive repair: walks the local entry headers of a damaged archive in
// forced mode, extracts every readable entry into a folder and, in recover
// mode, packs them into a new well-formed archive. Entries are placed below
// the folder without following a symbolic link at any path component; the
// recover mode works in a private temporary folder made for the call.
#include "zip/ZipReader.h"

#include "system/ErrorText.h"
#include "zip/ZipWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <memory>

namespace PKZip {

namespace {

// A descriptor that is closed when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = other.release();
    }
    return *this;
  }
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// An extracted file, written through its descriptor.
class DescriptorSink : public Writable {
 public:
  explicit DescriptorSink(Descriptor fd) : fd_(std::move(fd)) {}
  void WriteBytes(const char* data, qint64 len) override {
    while (len > 0) {
      const ssize_t n = ::write(fd_.get(), data, static_cast<size_t>(len));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0)
        throw IOException(QStringLiteral("Schreibfehler: ") +
                          ErrorText::system(n < 0 ? errno : EIO));
      data += n;
      len -= n;
    }
  }
  void Close() {
    const int fd = fd_.release();
    if (fd >= 0 && ::close(fd) != 0)
      throw IOException(QStringLiteral("Die Datei kann nicht geschlossen werden."));
  }

 private:
  Descriptor fd_;
};

IOException notADirectory(const QString& part) {
  return IOException(QLatin1Char('\'') + part + QStringLiteral("' is not a directory!"));
}

// Where an entry path leads below the root: every folder on the way is
// created and entered without following a symbolic link, and a file is
// created (or emptied) without following one either, so nothing outside
// the root is ever written. `file` is null for a folder entry.
struct Placed {
  FolderItem item;
  std::unique_ptr<DescriptorSink> file;
};

Placed placeBelow(const FolderItem& root, const QString& path) {
  if (!IsSafeEntryName(path)) throw ZipException(kIllegalName);
  Descriptor current(
      ::open(QFile::encodeName(root.nativePath()).constData(), O_DIRECTORY | O_RDONLY | O_CLOEXEC));
  if (current.get() < 0) throw notADirectory(root.name());
  QString native = root.nativePath();
  const QStringList parts = path.split(QLatin1Char('/'));
  for (int i = 0; i + 1 < parts.size(); ++i) {
    const QString part = NormalizeFilename(parts[i]);
    if (part.isEmpty()) continue;
    const QByteArray name = QFile::encodeName(part);
    if (::mkdirat(current.get(), name.constData(), 0777) != 0 && errno != EEXIST) throw notADirectory(part);
    Descriptor next(
        ::openat(current.get(), name.constData(), O_DIRECTORY | O_NOFOLLOW | O_RDONLY | O_CLOEXEC));
    if (next.get() < 0) throw notADirectory(part);
    current = std::move(next);
    native += QLatin1Char('/') + part;
  }
  Placed placed;
  const QString last = NormalizeFilename(parts.last());
  if (last.isEmpty()) {
    placed.item = FolderItem(native);
    return placed;
  }
  native += QLatin1Char('/') + last;
  Descriptor fd(::openat(current.get(), QFile::encodeName(last).constData(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw IOException(QLatin1Char('\'') + last + QStringLiteral("' is no plain file!"));
  }
  placed.item = FolderItem(native);
  placed.file = std::make_unique<DescriptorSink>(std::move(fd));
  return placed;
}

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
    // A private folder (owner only), created exclusively under a fresh name.
    QTemporaryDir tmp(QDir::tempPath() + QLatin1Char('/') + archive.name() +
                      QStringLiteral("_extractXXXXXX"));
    if (!tmp.isValid()) throw IOException(QStringLiteral("Kein tempor\u00E4rer Ordner verf\u00FCgbar."));
    tmp.setAutoRemove(false);
    root = FolderItem(tmp.path());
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
        Placed placed = placeBelow(root, name);
        const FolderItem item = placed.item;
        DescriptorSink* dest = placed.file.get();
        extracted.append(item);
        try {
          reader->ReadEntry(dest);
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
