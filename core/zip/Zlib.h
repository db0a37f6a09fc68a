// The object layer over the zlib compression library (linked directly):
// availability and version, CRC-32, stream sniffing, the exception that
// turns zlib result codes into messages, and the engine base class that
// owns one zlib stream record.
#pragma once

#include "zip/Exceptions.h"
#include "zip/Streams.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

#include <zlib.h>

namespace zlib {

// The version text handed to every stream initialisation. zlib accepts any
// library of the same major version.
inline constexpr const char* kExpectedVersion = "1.2.8";
// Step size of every pumping loop and output buffer.
inline constexpr int kChunk = 16384;
// Step of the inflate pump and of the archive reader: large enough that the
// library works on long runs (fewer calls, less window copying), fixed so
// that memory never grows with the data.
inline constexpr int kPumpStep = 262144;
// Output step of the inflate pump. The library copies the last 32 KiB of
// every call's output into its window; a large step keeps that copy small
// against the output (measured: 64 KiB cost about 8 % of the reader's time).
inline constexpr int kOutStep = 1048576;

// True when the library can be used (always, since it is linked).
bool IsAvailable();
// The library's own version text ("1.2.13"), empty when unavailable.
QString Version();
// CRC-32 of the first length bytes of data (-1: all of it), continued from
// last (0 starts a new checksum). An absent (null) buffer gives 0. A length
// outside 0..size is clamped to the buffer, never read past it.
std::uint32_t CRC32(const QByteArray& data, std::uint32_t last = 0, qint64 length = -1);
// The same over raw memory.
std::uint32_t CRC32(const char* data, qint64 length, std::uint32_t last);
// Whether the byte at the stream's position is 0x78 (a zlib stream). The
// position is unchanged afterwards.
bool IsDeflated(BinaryStream& stream);
// Whether the bytes at the position are 1F 8B (a gzip stream). The position
// is unchanged afterwards.
bool IsGZipped(BinaryStream& stream);

// zlib's gzip header record, exactly as the library lays it out.
using gz_headerp = gz_header;

// A zlib result code with its German message.
class zlibException : public RuntimeException {
 public:
  explicit zlibException(int code);
  zlibException(int code, const QString& message) : RuntimeException(code, message) {}
  static QString MessageFor(int code);
};

// Base of Deflater and Inflater: owns one zero-filled stream record and
// exposes its fields. Only the two engines construct it.
class FlateEngine {
 public:
  virtual ~FlateEngine() = default;
  FlateEngine(const FlateEngine&) = delete;
  FlateEngine& operator=(const FlateEngine&) = delete;

  std::uint32_t Avail_In() const;
  std::uint32_t Avail_Out() const;
  std::uint32_t Total_In() const;
  std::uint32_t Total_Out() const;
  std::uint32_t Checksum() const;
  std::uint32_t DataType() const;
  // Whether the library holds an open stream for this engine.
  bool IsOpen() const;
  // The result code of the engine's last library call (0 before any).
  std::int32_t LastError() const { return mLastError; }
  // The library's message for the last error; null when it left none.
  QByteArray Msg() const;

  // The stream-record size the library accepts (probed once; 0 when none).
  static int GetStructSize();

 protected:
  // Raises UnsupportedPlatformException when the library is unavailable.
  FlateEngine();
  int Size() const { return mData ? mSize : 0; }
  void SetAvail_In(std::uint32_t v);
  void SetAvail_Out(std::uint32_t v);
  void SetNext_In(const void* p);
  void SetNext_Out(void* p);

  z_stream* zstruct = nullptr;
  std::int32_t mLastError = 0;
  QByteArray mDictionary;

 private:
  std::unique_ptr<z_stream> mData;
  int mSize = 0;
};

}  // namespace zlib
