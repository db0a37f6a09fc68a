// The stream interfaces of the archive layer and the binary stream over a
// file or a byte buffer. Streams are shared (std::shared_ptr): a compressed
// stream, a reader or a writer keeps the streams it was given alive.
#pragma once

#include "zip/Exceptions.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class QFile;

// A block of bytes shared between its owner and the streams over it.
using MemoryBlock = std::shared_ptr<QByteArray>;

// Something bytes can be read from.
class Readable {
 public:
  virtual ~Readable() = default;
  // Reads up to max bytes into dst; returns the count read (0 at the end).
  // Raises IOException when the stream cannot be read at all.
  virtual qint64 ReadInto(char* dst, qint64 max) = 0;
  // True when no further byte can be read.
  virtual bool EndOfFile() = 0;
  virtual bool ReadError() const { return false; }
  // Reads up to count bytes (fewer only at the end).
  virtual QByteArray Read(qint64 count);
};

// Something bytes can be written to.
class Writable {
 public:
  virtual ~Writable() = default;
  // Writes all len bytes or raises IOException: a short write never passes
  // silently.
  virtual void WriteBytes(const char* data, qint64 len) = 0;
  virtual void Flush() {}
  virtual bool WriteError() const { return false; }
  void Write(const QByteArray& data) { WriteBytes(data.constData(), data.size()); }
};

// A readable and writable stream with a position and a length, over a file
// or over a byte buffer. Multi-byte numbers follow LittleEndian.
class BinaryStream : public Readable, public Writable {
 public:
  // Creates (or, with overwrite, replaces) a file and opens it for reading
  // and writing. Raises IOException when the file exists and overwrite is
  // false, or when it cannot be created.
  static std::shared_ptr<BinaryStream> Create(const QString& path, bool overwrite);
  // Opens an existing file; read-only unless writeable. Raises IOException.
  static std::shared_ptr<BinaryStream> Open(const QString& path, bool writeable = false);
  // A readable and writable stream over `descriptor` (open for both) of the
  // file at `path` (named in messages), at the file's start; its Close
  // flushes it and leaves the descriptor open. Raises IOException.
  static std::shared_ptr<BinaryStream> OnDescriptor(int descriptor, const QString& path);
  // A stream over the block at position 0; writes change (and grow) it.
  explicit BinaryStream(MemoryBlock block);
  // A read-only stream over a copy-on-write share of the bytes (no copy made).
  explicit BinaryStream(const QByteArray& bytes);
  ~BinaryStream() override;
  BinaryStream(const BinaryStream&) = delete;
  BinaryStream& operator=(const BinaryStream&) = delete;

  qint64 ReadInto(char* dst, qint64 max) override;
  bool EndOfFile() override { return Position() >= Length(); }
  bool ReadError() const override { return readError_; }
  void WriteBytes(const char* data, qint64 len) override;
  void Flush() override;
  bool WriteError() const override { return writeError_; }

  qint64 Position() const;
  // Moves the position; positions past the end are allowed (reads then give
  // nothing). A negative position raises OutOfBoundsException.
  void SetPosition(qint64 pos);
  qint64 Length() const;
  // Closes the file (flushing it); a second Close does nothing. Raises
  // IOException when buffered bytes cannot be written.
  void Close();
  bool IsClosed() const { return closed_; }
  bool IsFile() const { return file_ != nullptr; }
  // The bytes of a memory stream (empty for a file stream).
  QByteArray Bytes() const;
  // Bytes delivered by reads since the stream was made: the work a reader
  // did, whatever positions it jumped to.
  qint64 BytesRead() const { return bytesRead_; }

  bool LittleEndian = true;
  // Reads fixed-width numbers; a short read raises IOException.
  std::uint8_t ReadUInt8();
  std::uint16_t ReadUInt16();
  std::uint32_t ReadUInt32();
  void WriteUInt8(std::uint8_t v);
  void WriteUInt16(std::uint16_t v);
  void WriteUInt32(std::uint32_t v);

 private:
  BinaryStream() = default;
  void ensureOpen() const;

  std::unique_ptr<QFile> file_;
  MemoryBlock block_;
  QByteArray readOnly_;
  bool isReadOnlyBytes_ = false;
  qint64 pos_ = 0;  // memory streams only
  qint64 bytesRead_ = 0;
  bool closed_ = false;
  bool readError_ = false;
  bool writeError_ = false;
};
