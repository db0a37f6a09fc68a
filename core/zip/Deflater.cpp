// Compression engine over zlib's deflate.
#include "zip/Deflater.h"

#include <cstring>

namespace zlib {

// Runs one zlib deflate stream and hands its output to a destination as it is produced. The three
// compressing methods all end in pump, which feeds pieces of a source stream or a memory block to
// zstruct and empties out_ after each deflate call. The stream keeps its state between calls, so
// data may arrive over several of them until one with Z_FINISH ends it; Reset then makes the
// engine ready for new data. The remaining methods adjust or query that same stream, and
// mLastError holds the result of the latest zlib call.
Deflater::Deflater(int level, int strategy, int encoding, int memoryLevel) {
  int rc;
  // deflateInit_ assumes exactly these three values, so the short form opens the same stream as
  // deflateInit2_ would.
  if (strategy == 0 && encoding == 15 && memoryLevel == 8) {
    rc = deflateInit_(zstruct, level, kExpectedVersion, Size());
  } else {
    rc = deflateInit2_(zstruct, level, Z_DEFLATED, encoding, memoryLevel, strategy, kExpectedVersion, Size());
  }
  mLastError = rc;
  // An exception leaving a constructor skips ~Deflater, so deflateEnd is not called for a stream
  // that never opened.
  if (rc != Z_OK) throw zlibException(rc);
  mLevel = level;
  mStrategy = strategy;
  mEncoding = encoding;
}

// The base is built fresh and deflateCopy then duplicates the library's state, so both engines can
// go on independently. in_ and out_ are not copied because pump sizes them itself.
Deflater::Deflater(const Deflater& other) : FlateEngine() {
  mLastError = deflateCopy(zstruct, const_cast<z_stream*>(other.zstruct));
  if (mLastError != Z_OK) throw zlibException(mLastError);
  mLevel = other.mLevel;
  mStrategy = other.mStrategy;
  mEncoding = other.mEncoding;
  mDictionary = other.mDictionary;
}

Deflater::~Deflater() {
  if (IsOpen()) mLastError = deflateEnd(zstruct);
}

// A non-null mem wins over source; with neither, a single round without input just applies
// flushMode. readCount limits only a source, memory is bounded by memLen. In 16 KiB steps a
// readCount of 40000 is requested as 16384, 16384 and 7232 bytes if every read is filled.
bool Deflater::pump(Readable* source, const char* mem, qint64 memLen, Writable& destination, int flushMode,
                    qint64 readCount) {
  if (!IsOpen()) return false;
  out_.resize(kChunk);
  if (source) in_.resize(kChunk);
  qint64 taken = 0;
  for (;;) {
    // One piece of input: from the source stream, or straight from memory
    // (memory goes in whole, up to 1 GiB per piece).
    const char* piece = nullptr;
    qint64 pieceLen = 0;
    if (mem != nullptr) {
      // zlib counts its input in 32 bits, so a larger block must be split: 2.5 GiB goes in as 1, 1
      // and 0.5 GiB.
      pieceLen = std::min<qint64>(memLen - taken, qint64(1) << 30);
      piece = mem + taken;
    } else if (source) {
      qint64 pieceSize = kChunk;
      if (readCount >= 0) pieceSize = std::min<qint64>(readCount - taken, kChunk);
      if (pieceSize > 0) pieceLen = source->ReadInto(in_.data(), pieceSize);
      piece = in_.data();
    }
    const qint64 takenAfter = taken + pieceLen;
    bool last;
    if (mem != nullptr) {
      last = takenAfter >= memLen;
    } else {
      // A read of 0 bytes also ends the input, or a source that has run dry without reporting its
      // end would keep the loop going forever.
      last = source == nullptr || pieceLen == 0 || (readCount >= 0 && takenAfter >= readCount) ||
             source->EndOfFile();
    }
    // The flush mode applies to the end of the input: earlier pieces go
    // without a flush, so a finish over many pieces still ends the stream once.
    const int flush = last ? flushMode : Z_NO_FLUSH;
    SetAvail_In(static_cast<std::uint32_t>(pieceLen));
    SetNext_In(pieceLen > 0 ? piece : nullptr);
    // A full output buffer means zlib may hold more, so deflate runs again until it leaves room.
    // Output is written at once, so a later failure leaves the earlier part in destination.
    do {
      SetNext_Out(out_.data());
      SetAvail_Out(kChunk);
      mLastError = deflate(zstruct, flush);
      // This leaves before the Z_FINISH check below, so a stream error gives false and not an
      // exception.
      if (mLastError == Z_STREAM_ERROR) return false;
      const qint64 produced = kChunk - Avail_Out();
      if (produced > 0) destination.WriteBytes(out_.data(), produced);
    } while (mLastError == Z_OK && Avail_Out() == 0);
    taken = takenAfter;
    if (last) break;
  }
  if (flushMode == Z_FINISH && mLastError != Z_STREAM_END) throw zlibException(mLastError);
  return Avail_In() == 0 && (mLastError == Z_OK || mLastError == Z_STREAM_END);
}

bool Deflater::Deflate(Readable* source, Writable& destination, int flushMode, qint64 readCount) {
  return pump(source, nullptr, 0, destination, flushMode, readCount);
}

bool Deflater::DeflateBytes(const char* data, qint64 len, Writable& destination, int flushMode) {
  // A negative length must not reach pump with a pointer, where the cast to 32 bits would turn it
  // into a huge input size.
  if (len <= 0) return pump(nullptr, nullptr, 0, destination, flushMode, -1);
  return pump(nullptr, data, len, destination, flushMode, -1);
}

QByteArray Deflater::Deflate(const QByteArray& data, int flushMode) {
  if (!IsOpen()) return QByteArray();
  auto result = std::make_shared<QByteArray>();
  // dst writes into the block that result shares with it, so the compressed bytes are there
  // without a copy.
  BinaryStream dst(result);
  if (!DeflateBytes(data.constData(), data.size(), dst, flushMode)) return QByteArray();
  dst.Close();
  // Null is kept for failure, so a success without output becomes an empty, non-null array.
  if (result->isNull()) return QByteArray("");
  return *result;
}

std::uint32_t Deflater::CompressBound(std::uint32_t length) {
  if (!IsOpen()) return 0;
  return static_cast<std::uint32_t>(deflateBound(zstruct, length));
}

bool Deflater::Prime(int bits, int value) {
  if (!IsOpen()) return false;
  mLastError = deflatePrime(zstruct, bits, value);
  return mLastError == Z_OK;
}

void Deflater::Reset() {
  // deflateReset keeps the compression settings, so mLevel and mStrategy still describe the
  // stream.
  if (IsOpen()) mLastError = deflateReset(zstruct);
}

bool Deflater::SetHeader(const gz_headerp& header) {
  if (!IsOpen()) return false;
  // zlib stores only the address it is given, so it must point to a member that lives as long as
  // the stream, not to the caller's argument.
  header_ = header;
  mLastError = deflateSetHeader(zstruct, &header_);
  return mLastError == Z_OK;
}

bool Deflater::Tune(int goodLength, int maxLazy, int niceLength, int maxChain) {
  if (!IsOpen()) return false;
  mLastError = deflateTune(zstruct, goodLength, maxLazy, niceLength, maxChain);
  return mLastError == Z_OK;
}

void Deflater::SetDictionary(const QByteArray& dict) {
  if (dict.isNull() || !IsOpen()) return;
  mLastError = deflateSetDictionary(zstruct, reinterpret_cast<const Bytef*>(dict.constData()),
                                    static_cast<uInt>(dict.size()));
  if (mLastError != Z_OK) throw zlibException(mLastError);
  mDictionary = dict;
}

void Deflater::SetLevel(int level) {
  if (!IsOpen()) throw NilObjectException();
  // deflateParams sets level and strategy together, so the unchanged one is passed from its field.
  // The new value is stored only after zlib accepts it.
  mLastError = deflateParams(zstruct, level, mStrategy);
  if (mLastError != Z_OK) throw zlibException(mLastError);
  mLevel = level;
}

void Deflater::SetStrategy(int strategy) {
  if (!IsOpen()) throw NilObjectException();
  mLastError = deflateParams(zstruct, mLevel, strategy);
  if (mLastError != Z_OK) throw zlibException(mLastError);
  mStrategy = strategy;
}

float Deflater::Pending() {
  if (!IsOpen()) return 0;
  unsigned bytes = 0;
  int bits = 0;
  mLastError = deflatePending(zstruct, &bytes, &bits);
  if (mLastError != Z_OK) return 0;
  return static_cast<float>(bytes + bits / 10.0);
}

}  // namespace zlib
