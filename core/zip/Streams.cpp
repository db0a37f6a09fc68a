// Binary stream over a file or a byte buffer.
#include "zip/Streams.h"

#include "system/ErrorText.h"

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// The text of a failed write: a full disk (or a used-up quota) is named as
// such, anything else keeps the system's text.
QString writeFailure(const QString& lead, int error, const QFile& file) {
  return ErrorText::writeFailure(lead, error, file.errorString());
}

// The failure of a file that cannot be opened, with the system's text when
// it gave a code.
IOException openFailure(const QString& path, int error, const QFile& file) {
  return IOException(QStringLiteral("Die Datei kann nicht geöffnet werden: ") + path +
                         (error != 0 ? QStringLiteral("\n") + ErrorText::system(error, file.errorString())
                                     : QString()),
                     error);
}

}  // namespace

// Repeats ReadInto because one call may deliver less than asked. A result shorter than count
// therefore means that the source ended; callers such as ReadUInt32 compare the size.
QByteArray Readable::Read(qint64 count) {
  QByteArray out;
  if (count <= 0) return out;
  out.resize(count);
  qint64 got = 0;
  while (got < count) {
    const qint64 n = ReadInto(out.data() + got, count - got);
    if (n <= 0) break;
    got += n;
  }
  out.resize(got);
  return out;
}

// With overwrite, Truncate empties an existing file as soon as it is opened.
std::shared_ptr<BinaryStream> BinaryStream::Create(const QString& path, bool overwrite) {
  if (!overwrite && QFileInfo::exists(path)) {
    throw IOException(QStringLiteral("Die Datei existiert bereits: ") + path);
  }
  std::shared_ptr<BinaryStream> s(new BinaryStream());
  s->file_ = std::make_unique<QFile>(path);
  // Cleared first so that a non-zero value afterwards comes from this attempt. Qt can also fail
  // without a system code, and then only its own text is shown.
  errno = 0;
  if (!s->file_->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
    // Copied at once, since building the message may change errno.
    const int error = errno;
    throw IOException(
        QStringLiteral("Die Datei kann nicht angelegt werden: ") + path + QStringLiteral("\n") +
            (error != 0 ? ErrorText::system(error, s->file_->errorString()) : s->file_->errorString()),
        error);
  }
  return s;
}

std::shared_ptr<BinaryStream> BinaryStream::Open(const QString& path, bool writeable) {
  std::shared_ptr<BinaryStream> s(new BinaryStream());
  s->file_ = std::make_unique<QFile>(path);
  errno = 0;
  // A folder is turned away before the open, so the error is EISDIR in both modes.
  if (QFileInfo(path).isDir()) {
    throw IOException(QStringLiteral("Die Datei kann nicht geöffnet werden: ") + path + QStringLiteral("\n") +
                          ErrorText::system(EISDIR),
                      EISDIR);
  }
  // Qt's ReadWrite keeps existing content and creates a file that is missing; ReadOnly fails for a
  // missing one.
  if (!s->file_->open(writeable ? QIODevice::ReadWrite : QIODevice::ReadOnly)) {
    throw openFailure(path, errno, *s->file_);
  }
  return s;
}

// The descriptor remains the caller's: DontCloseHandle keeps Close from closing it, and it must
// stay open as long as the stream is used. path serves only for error messages.
std::shared_ptr<BinaryStream> BinaryStream::OnDescriptor(int descriptor, const QString& path) {
  std::shared_ptr<BinaryStream> s(new BinaryStream());
  s->file_ = std::make_unique<QFile>();
  errno = 0;
  // Rewinds first, so the stream starts at byte 0 wherever the descriptor stood. A descriptor that
  // cannot seek, such as a pipe, fails here and is not opened.
  if (::lseek(descriptor, 0, SEEK_SET) != 0 ||
      !s->file_->open(descriptor, QIODevice::ReadWrite, QFileDevice::DontCloseHandle)) {
    throw openFailure(path, errno, *s->file_);
  }
  return s;
}

// A stream rests on one of three stores: file_, block_ or readOnly_. A null block is replaced by a
// new one, so without a file or read-only bytes block_ can be used untested. The block is shared
// with the caller, who sees each write in it.
BinaryStream::BinaryStream(MemoryBlock block)
    : block_(block ? std::move(block) : std::make_shared<QByteArray>()) {}

// QByteArray shares its data on copy, so wrapping a large buffer costs no duplicate.
BinaryStream::BinaryStream(const QByteArray& bytes) : readOnly_(bytes), isReadOnlyBytes_(true) {}

// An exception leaving a destructor would end the program, so a failed last write goes unnoticed
// unless Close was called before.
BinaryStream::~BinaryStream() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; callers that care call Close themselves.
  }
}

void BinaryStream::ensureOpen() const {
  if (closed_) throw IOException(QStringLiteral("Der Datenstrom ist geschlossen."));
}

qint64 BinaryStream::ReadInto(char* dst, qint64 max) {
  ensureOpen();
  if (max <= 0) return 0;
  if (file_) {
    errno = 0;
    const qint64 n = file_->read(dst, max);
    // Only a negative count is an error; 0 is the end of the file and is returned as such.
    if (n < 0) {
      const int error = errno;
      readError_ = true;
      throw IOException(
          QStringLiteral("Lesefehler: ") +
              (error != 0 ? ErrorText::system(error, file_->errorString()) : file_->errorString()),
          error);
    }
    bytesRead_ += n;
    return n;
  }
  const QByteArray& b = isReadOnlyBytes_ ? readOnly_ : *block_;
  // pos_ may lie beyond the end after SetPosition; the negative difference then reads as the end
  // of the data.
  const qint64 avail = b.size() - pos_;
  if (avail <= 0) return 0;
  const qint64 n = std::min(avail, max);
  std::memcpy(dst, b.constData() + pos_, static_cast<size_t>(n));
  pos_ += n;
  bytesRead_ += n;
  return n;
}

// On a file, success may only mean that Qt has buffered the bytes; a full disk can show up later,
// in Flush, SetPosition or Close. For a memory block, data must not point into that same block,
// because growing it may move the bytes.
void BinaryStream::WriteBytes(const char* data, qint64 len) {
  ensureOpen();
  if (len <= 0) return;
  if (file_) {
    errno = 0;
    if (file_->write(data, len) != len) {
      const int error = errno;
      writeError_ = true;
      throw IOException(writeFailure(QStringLiteral("Schreibfehler: "), error, *file_), error);
    }
    return;
  }
  if (isReadOnlyBytes_) {
    writeError_ = true;
    throw IOException(QStringLiteral("Der Datenstrom ist schreibgeschützt."));
  }
  QByteArray& b = *block_;
  const qint64 end = pos_ + len;
  if (end > b.size()) {
    // Fills the gap left by a position beyond the end: with 4 bytes present and pos_ at 10, six
    // zero bytes are added before the data.
    if (pos_ > b.size()) {
      b.append(QByteArray(pos_ - b.size(), '\0'));
    }
    // Grow geometrically so that many small writes stay linear.
    if (end > b.capacity()) b.reserve(std::max<qint64>(end, b.capacity() * 2));
    b.resize(end);
  }
  // data() detaches a shared array first, so copies handed out earlier by Bytes keep their
  // content.
  std::memcpy(b.data() + pos_, data, static_cast<size_t>(len));
  pos_ = end;
}

void BinaryStream::Flush() {
  ensureOpen();
  errno = 0;
  // Hands Qt's buffer to the system, which may still hold the bytes before they reach the disk.
  // Memory streams have nothing to flush.
  if (file_ && !file_->flush()) {
    const int error = errno;
    writeError_ = true;
    throw IOException(writeFailure(QStringLiteral("Schreibfehler: "), error, *file_), error);
  }
}

qint64 BinaryStream::Position() const {
  if (file_) return file_->pos();
  return pos_;
}

void BinaryStream::SetPosition(qint64 pos) {
  ensureOpen();
  if (pos < 0) throw OutOfBoundsException(QStringLiteral("Negative Position im Datenstrom."));
  if (file_) {
    // Bytes still waiting go to the file first: a failure there is a
    // write's, said as such.
    if (file_->bytesToWrite() > 0) Flush();
    errno = 0;
    if (!file_->seek(pos)) {
      const int error = errno;
      throw IOException(QStringLiteral("Positionierfehler: ") + file_->errorString(), error);
    }
    return;
  }
  // A position beyond the end is allowed and does not change the size; only a later write extends
  // the block.
  pos_ = pos;
}

qint64 BinaryStream::Length() const {
  if (closed_) return 0;
  if (file_) return file_->size();
  return isReadOnlyBytes_ ? readOnly_.size() : block_->size();
}

void BinaryStream::Close() {
  if (closed_) return;
  // Set before anything can throw, so a second Close, such as the destructor's, does nothing after
  // a failure.
  closed_ = true;
  if (file_) {
    errno = 0;
    const bool ok = file_->flush();
    // Taken before close(), which could overwrite the code that flush left.
    const int error = errno;
    file_->close();
    // Testing the file's error after close() also catches a failure that only closing brought up.
    if (!ok || file_->error() != QFileDevice::NoError) {
      writeError_ = true;
      throw IOException(
          writeFailure(QStringLiteral("Die Datei kann nicht geschrieben werden: "), error, *file_), error);
    }
  }
}

// Does not ask whether the stream is open, so a memory result can still be fetched after Close. A
// file stream gives a null array.
QByteArray BinaryStream::Bytes() const {
  if (file_) return QByteArray();
  return isReadOnlyBytes_ ? readOnly_ : *block_;
}

std::uint8_t BinaryStream::ReadUInt8() {
  unsigned char c;
  if (ReadInto(reinterpret_cast<char*>(&c), 1) != 1)
    throw IOException(QStringLiteral("Unerwartetes Dateiende."));
  return c;
}

// The bytes 34 12 give 0x1234 with LittleEndian and 0x3412 without. A single byte left at the end
// is consumed before the exception is raised.
std::uint16_t BinaryStream::ReadUInt16() {
  unsigned char b[2];
  if (ReadInto(reinterpret_cast<char*>(b), 2) != 2)
    throw IOException(QStringLiteral("Unerwartetes Dateiende."));
  return LittleEndian ? static_cast<std::uint16_t>(b[0] | (b[1] << 8))
                      : static_cast<std::uint16_t>(b[1] | (b[0] << 8));
}

std::uint32_t BinaryStream::ReadUInt32() {
  const QByteArray r = Read(4);
  if (r.size() != 4) throw IOException(QStringLiteral("Unerwartetes Dateiende."));
  const auto* b = reinterpret_cast<const unsigned char*>(r.constData());
  // The top byte is widened before the shift because a value from 0x80 up would overflow int; the
  // other three fit.
  if (LittleEndian) return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  return b[3] | (b[2] << 8) | (b[1] << 16) | (static_cast<std::uint32_t>(b[0]) << 24);
}

void BinaryStream::WriteUInt8(std::uint8_t v) { WriteBytes(reinterpret_cast<const char*>(&v), 1); }

void BinaryStream::WriteUInt16(std::uint16_t v) {
  unsigned char b[2];
  if (LittleEndian) {
    b[0] = v & 0xFF;
    b[1] = v >> 8;
  } else {
    b[1] = v & 0xFF;
    b[0] = v >> 8;
  }
  WriteBytes(reinterpret_cast<const char*>(b), 2);
}

void BinaryStream::WriteUInt32(std::uint32_t v) {
  unsigned char b[4];
  // Takes the value from its low byte upwards and lets the index choose the order: 0x01020304 is
  // written as 04 03 02 01 with LittleEndian, else as 01 02 03 04.
  for (int i = 0; i < 4; ++i) b[LittleEndian ? i : 3 - i] = static_cast<unsigned char>(v >> (8 * i));
  WriteBytes(reinterpret_cast<const char*>(b), 4);
}
