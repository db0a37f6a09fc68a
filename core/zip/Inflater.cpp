// Decompression engine over zlib's inflate.
#include "zip/Inflater.h"

namespace zlib {

// Runs one zlib inflate stream, turning compressed pieces from a source into output that goes
// straight to a destination. The buffer form of Inflate wraps its argument and result in memory
// streams and uses the stream form. State stays in zstruct between calls, so one compressed stream
// may arrive over several calls, and Reset prepares for the next. SyncToNextFlush skips input
// until zlib finds a point to go on from.
Inflater::Inflater(int encoding) {
  int rc;
  if (encoding == 15) {
    rc = inflateInit_(zstruct, kExpectedVersion, Size());
  } else {
    rc = inflateInit2_(zstruct, encoding, kExpectedVersion, Size());
    // zlib keeps the address of mGZHeader and fills it while inflate reads the gzip header, so
    // nothing is in it yet when the constructor returns.
    if (rc == Z_OK && encoding >= 31) rc = inflateGetHeader(zstruct, &mGZHeader);
  }
  mLastError = rc;
  if (rc != Z_OK) throw zlibException(rc);
  mEncoding = encoding;
}

Inflater::Inflater(const Inflater& other) : FlateEngine() {
  mLastError = inflateCopy(zstruct, const_cast<z_stream*>(other.zstruct));
  if (mLastError != Z_OK) throw zlibException(mLastError);
  mDictionary = other.mDictionary;
  mEncoding = other.mEncoding;
}

Inflater::~Inflater() {
  if (IsOpen()) mLastError = inflateEnd(zstruct);
}

bool Inflater::Inflate(Readable* source, Writable& destination, qint64 readCount) {
  if (!IsOpen()) return false;
  // Buffers grow to what the reads ask for, never beyond the pump steps.
  const qint64 wantIn = readCount >= 0 ? std::clamp<qint64>(readCount, 1, kPumpStep) : kPumpStep;
  // A readCount of 100 needs only 100 bytes here, and 0 still gives one byte though nothing is
  // read. The buffer never shrinks, so later calls reuse the largest size so far.
  if (static_cast<qint64>(in_.size()) < wantIn) in_.resize(static_cast<size_t>(wantIn));
  // Allocated on first use and left uninitialised, since only bytes that inflate has written are
  // passed on.
  if (!out_) out_ = std::make_unique_for_overwrite<char[]>(kOutStep);
  qint64 taken = 0;
  for (;;) {
    qint64 pieceSize = static_cast<qint64>(in_.size());
    if (readCount >= 0) pieceSize = std::min<qint64>(readCount - taken, pieceSize);
    qint64 pieceLen = 0;
    if (source && pieceSize > 0) pieceLen = source->ReadInto(in_.data(), pieceSize);
    SetAvail_In(static_cast<std::uint32_t>(pieceLen));
    SetNext_In(pieceLen > 0 ? in_.data() : nullptr);
    // Repeats while the output buffer comes back full, because zlib may hold more. Z_BUF_ERROR
    // ends the loop too: it only says that no progress was possible.
    do {
      SetNext_Out(out_.get());
      SetAvail_Out(kOutStep);
      mLastError = inflate(zstruct, Z_NO_FLUSH);
      const qint64 produced = kOutStep - Avail_Out();
      if (produced > 0) destination.WriteBytes(out_.get(), produced);
    } while (mLastError == Z_OK && Avail_Out() == 0);
    taken += pieceLen;
    // Z_STREAM_END is no exit from this loop, so with a negative readCount the source is read to
    // its end even when the compressed data stops earlier.
    if (readCount >= 0 && taken >= readCount) break;
    if (source == nullptr || source->EndOfFile() || pieceLen == 0) break;
  }
  // Input read after the end of the compressed data is dropped.
  if (mLastError == Z_STREAM_END) SetAvail_In(0);
  return mLastError == Z_OK || mLastError == Z_STREAM_END || mLastError == Z_BUF_ERROR ||
         (mLastError == Z_DATA_ERROR && IgnoreChecksums);
}

// Input that is cut short still gives the part decoded so far; only a last result of Z_STREAM_END
// shows that the stream was complete. Null means failure, so an empty result is returned as a
// non-null array.
QByteArray Inflater::Inflate(const QByteArray& data) {
  if (!IsOpen()) return QByteArray();
  auto result = std::make_shared<QByteArray>();
  BinaryStream dst(result);
  BinaryStream src(data);
  if (!Inflate(&src, dst, -1)) return QByteArray();
  dst.Close();
  if (result->isNull()) return QByteArray("");
  return *result;
}

std::uint32_t Inflater::InflateMark() {
  if (!IsOpen()) return 0;
  return static_cast<std::uint32_t>(inflateMark(zstruct));
}

void Inflater::Reset(int encoding) {
  if (!IsOpen()) return;
  // Cleared so that HasHeader does not answer for the previous stream.
  if (mGZHeader.done == 1) mGZHeader.done = 0;
  // Because 0 is taken to mean "keep", it never reaches inflateReset2. mEncoding changes only when
  // zlib accepts the new value.
  if (encoding != 0) {
    mLastError = inflateReset2(zstruct, encoding);
    if (mLastError == Z_OK) mEncoding = encoding;
  } else {
    mLastError = inflateReset(zstruct);
  }
}

bool Inflater::SyncToNextFlush(Readable& source, qint64 largestCount) {
  if (!IsOpen()) return false;
  if (in_.size() < static_cast<size_t>(kChunk)) in_.resize(kChunk);
  // inflateSync only searches the input and produces nothing, so it needs no output space.
  SetNext_Out(nullptr);
  SetAvail_Out(0);
  qint64 taken = 0;
  for (;;) {
    qint64 pieceSize = kChunk;
    if (largestCount >= 0) pieceSize = std::min<qint64>(largestCount - taken, kChunk);
    const qint64 pieceLen = pieceSize > 0 ? source.ReadInto(in_.data(), pieceSize) : 0;
    if (pieceLen < 1) return false;
    SetAvail_In(static_cast<std::uint32_t>(pieceLen));
    SetNext_In(in_.data());
    // zlib remembers a partly matched marker between calls, so one split over two pieces is still
    // found. Z_DATA_ERROR here means "not found yet" and leads to the next piece while input and
    // largestCount allow it.
    mLastError = inflateSync(zstruct);
    taken += pieceLen;
    if (!(mLastError == Z_DATA_ERROR && !source.EndOfFile() && (largestCount < 0 || taken < largestCount)))
      break;
  }
  return mLastError == Z_OK;
}

QByteArray Inflater::Dictionary() {
  if (!IsOpen()) return QByteArray();
  // 32768 bytes is the largest window deflate has, so no dictionary can be longer. zlib returns
  // its current window, which after some decompression holds the latest output; len then gives the
  // real size.
  QByteArray buf(32768, '\0');
  uInt len = 32768;
  mLastError = inflateGetDictionary(zstruct, reinterpret_cast<Bytef*>(buf.data()), &len);
  if (mLastError != Z_OK) return QByteArray();
  buf.resize(len);
  return buf;
}

void Inflater::SetDictionary(const QByteArray& dict) {
  if (dict.isNull() || !IsOpen()) return;
  // For a zlib stream the library takes a dictionary only after inflate has asked for it with
  // Z_NEED_DICT; a raw stream accepts one without asking. A refusal raises.
  mLastError = inflateSetDictionary(zstruct, reinterpret_cast<const Bytef*>(dict.constData()),
                                    static_cast<uInt>(dict.size()));
  if (mLastError != Z_OK) throw zlibException(mLastError);
}

}  // namespace zlib
