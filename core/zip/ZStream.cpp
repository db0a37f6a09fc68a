// Compressed stream over the deflate and inflate engines.
#include "zip/ZStream.h"

#include <cmath>
#include <cstring>

namespace zlib {

namespace {

// A writable stream that appends to a byte array.
class AppendWriter : public Writable {
 public:
  explicit AppendWriter(QByteArray& target) : target_(target) {}
  void WriteBytes(const char* data, qint64 len) override { target_.append(data, len); }

 private:
  // Held by reference, so the array must outlive the writer; here both are locals of the same call
  // or the caller's.
  QByteArray& target_;
};

IOException noEngine() { return IOException(); }

}  // namespace

// The direction rests on position against length, not on content: a non-empty stream standing at
// its end becomes a destination and is appended to. The encodings are zlib window bits: 15 for a
// zlib header, 31 for gzip, negative for raw deflate, which is the fallback when neither header is
// recognised.
ZStream::ZStream(std::shared_ptr<BinaryStream> stream, int level, int strategy, int encoding,
                 int memoryLevel) {
  if (!stream) throw NilObjectException();
  if (stream->Length() != stream->Position()) {
    if (encoding == 47) {
      if (IsDeflated(*stream)) {
        encoding = 15;
      } else if (IsGZipped(*stream)) {
        encoding = 31;
      } else {
        encoding = -15;
      }
    }
    mInflater = std::make_shared<zlib::Inflater>(encoding);
    mSource = std::move(stream);
  } else {
    // With no data to inspect, 47 cannot select a format, and a deflater needs a definite one.
    if (encoding == 47) encoding = 15;
    mDeflater = std::make_shared<zlib::Deflater>(level, strategy, encoding, memoryLevel);
    mDestination = std::move(stream);
  }
}

// The null test sits in the delegation itself because the target constructor would report a
// missing stream as NilObjectException instead.
ZStream::ZStream(MemoryBlock buffer, int level, int strategy, int encoding, int memoryLevel)
    : ZStream(buffer ? std::make_shared<BinaryStream>(buffer) : throw zlibException(-3), level, strategy,
              encoding, memoryLevel) {
  mSourceMB = std::move(buffer);
}

ZStream::ZStream(std::shared_ptr<zlib::Deflater> engine, std::shared_ptr<Writable> destination)
    : mDeflater(std::move(engine)), mDestination(std::move(destination)) {}

ZStream::ZStream(std::shared_ptr<zlib::Inflater> engine, std::shared_ptr<Readable> source)
    : mInflater(std::move(engine)), mSource(std::move(source)) {}

ZStream::~ZStream() {
  try {
    Close();
  } catch (...) {
    // A destructor cannot report; writers close explicitly.
  }
}

std::shared_ptr<ZStream> ZStream::Create(const FolderItem& file, int level, int strategy, bool overwrite,
                                         int encoding, int memoryLevel) {
  return Create(BinaryStream::Create(file.nativePath(), overwrite), level, strategy, encoding, memoryLevel);
}

std::shared_ptr<ZStream> ZStream::Create(std::shared_ptr<Writable> destination, int level, int strategy,
                                         int encoding, int memoryLevel) {
  auto engine = std::make_shared<zlib::Deflater>(level, strategy, encoding, memoryLevel);
  return std::make_shared<ZStream>(std::move(engine), std::move(destination));
}

// Both engines get the same encoding but keep separate states. On a pipe Encoding, Ratio and the
// totals describe the compressing side, while LastError describes the decompressing side.
std::shared_ptr<ZStream> ZStream::CreatePipe(std::shared_ptr<Readable> source,
                                             std::shared_ptr<Writable> destination, int level, int strategy,
                                             int encoding, int memoryLevel) {
  auto z = Create(std::move(destination), level, strategy, encoding, memoryLevel);
  z->mSource = std::move(source);
  z->mInflater = std::make_shared<zlib::Inflater>(encoding);
  return z;
}

std::shared_ptr<ZStream> ZStream::Open(const FolderItem& file, int encoding) {
  return Open(BinaryStream::Open(file.nativePath(), false), encoding);
}

std::shared_ptr<ZStream> ZStream::Open(std::shared_ptr<Readable> source, int encoding) {
  auto engine = std::make_shared<zlib::Inflater>(encoding);
  return std::make_shared<ZStream>(std::move(engine), std::move(source));
}

// Appends to out without clearing it; Read depends on this, having already put the buffered bytes
// there.
void ZStream::readChunk(qint64 inputAmount, QByteArray& out) {
  AppendWriter w(out);
  inflateInto(inputAmount, w);
}

// Bytes already waiting in mReadBuffer are not passed on, so mixing this with buffered reads would
// deliver data out of order.
void ZStream::ReadTo(Writable& destination, qint64 inputCount) {
  if (!mInflater) throw noEngine();
  if (inputCount <= 0) return;
  inflateInto(inputCount, destination);
}

void ZStream::inflateInto(qint64 inputAmount, Writable& w) {
  if (!mInflater->Inflate(mSource.get(), w, inputAmount)) {
    QString message = zlibException::MessageFor(mInflater->LastError());
    const QByteArray msg = mInflater->Msg();
    if (!msg.isNull()) message += QStringLiteral("\nAdditional info: ") + QString::fromLatin1(msg);
    throw zlibException(mInflater->LastError(), message);
  }
}

// Buffered example: for count 100 with 30 bytes held, a pass yielding 50 gives 80, which go back
// to the buffer; a second pass yielding 40 gives 120, of which 100 are returned and 20 kept.
QByteArray ZStream::Read(qint64 count) {
  if (!mInflater) throw noEngine();
  QByteArray out;
  if (count <= 0) return out;
  for (;;) {
    qint64 inputAmount = count;
    if (mBufferedReading) {
      if (count <= mReadBuffer.size()) {
        out += mReadBuffer.left(count);
        mReadBuffer.remove(0, count);
        return out;
      }
      out += mReadBuffer;
      // Must be empty before the EndOfFile test below, which reports false while anything is
      // buffered.
      mReadBuffer.clear();
      inputAmount = std::max<qint64>(count, kChunk);
    }
    readChunk(inputAmount, out);
    // Unbuffered mode makes a single pass, so an empty result does not by itself mean the end.
    if (!mBufferedReading) return out;
    if (out.size() >= count) {
      mReadBuffer = out.mid(count);
      out.truncate(count);
      return out;
    }
    if (EndOfFile()) return out;
    // Not enough yet: what was collected becomes the buffer, read again.
    mReadBuffer = out;
    out.clear();
  }
}

// Loops until some output exists, because 0 tells the caller the data has ended. Output beyond max
// stays in mReadBuffer, even in unbuffered mode: if max is 10 and a chunk expands to 35 bytes, 25
// wait for the next call.
qint64 ZStream::ReadInto(char* dst, qint64 max) {
  if (!mInflater) throw noEngine();
  if (max <= 0) return 0;
  while (mReadBuffer.isEmpty() && !EndOfFile()) {
    QByteArray chunk;
    readChunk(mBufferedReading ? std::max<qint64>(max, kChunk) : max, chunk);
    mReadBuffer = chunk;
    // Input the engine leaves unconsumed keeps EndOfFile false; without this exit an exhausted
    // source would loop forever.
    if (chunk.isEmpty() && mSource && mSource->EndOfFile()) break;
  }
  const qint64 n = std::min<qint64>(max, mReadBuffer.size());
  std::memcpy(dst, mReadBuffer.constData(), static_cast<size_t>(n));
  mReadBuffer.remove(0, n);
  return n;
}

QByteArray ZStream::ReadAll() {
  if (!mInflater) throw noEngine();
  const bool was = mBufferedReading;
  QByteArray out;
  // Taken before buffering is switched off, since that clears the buffer.
  if (was) out = mReadBuffer;
  SetBufferedReading(false);
  try {
    while (!EndOfFile()) {
      const qint64 before = out.size();
      out += Read(kChunk);
      if (out.size() == before && mSource->EndOfFile()) break;
    }
  } catch (...) {
    mBufferedReading = was;
    throw;
  }
  mBufferedReading = was;
  return out;
}

QByteArray ZStream::Lookahead() {
  if (!mBufferedReading) return QByteArray();
  if (mReadBuffer.size() < 2) {
    // The flag is flipped directly because SetBufferedReading(false) would discard the byte that
    // may still be held. Read then makes one pass without touching the buffer.
    mBufferedReading = false;
    mReadBuffer += Read(kChunk);
    mBufferedReading = true;
  }
  return mReadBuffer;
}

// A source at its end is not enough: the engine may hold unread input and the buffer undelivered
// output. Without a source, as on a writing or closed stream, this is false.
bool ZStream::EndOfFile() {
  return mSource && mSource->EndOfFile() && mInflater && mInflater->Avail_In() == 0 && mReadBuffer.isEmpty();
}

bool ZStream::ReadError() const {
  if (!mSource) return false;
  return mSource->ReadError() || (mInflater && mInflater->LastError() != 0);
}

bool ZStream::WriteError() const {
  if (!mDestination) return false;
  return mDestination->WriteError() || (mDeflater && mDeflater->LastError() != 0);
}

// Needs a seekable source. The search runs on a separate engine, so a failure leaves mInflater and
// the buffer untouched and puts the position back.
bool ZStream::Sync(qint64 largestCount) {
  auto bs = std::dynamic_pointer_cast<BinaryStream>(mSource);
  if (!mInflater || !bs) return false;
  const qint64 p = bs->Position();
  zlib::Inflater searcher(-15);
  if (searcher.SyncToNextFlush(*bs, largestCount)) {
    // If the search began at 1000 and consumed 300 bytes, the resume point is 1300.
    const qint64 q = p + searcher.Total_In();
    bs->SetPosition(q);
    QByteArray scratch;
    AppendWriter w(scratch);
    // A trial decompression confirms the point; it consumes input, hence the second move to q.
    if (searcher.Inflate(bs.get(), w, 1024)) {
      bs->SetPosition(q);
      // Mid-stream there is no header to parse, so decoding continues raw, and a checksum over the
      // whole data could not match once a part is skipped.
      mInflater->Reset(-15);
      mInflater->IgnoreChecksums = true;
      mReadBuffer.clear();
      return true;
    }
  }
  bs->SetPosition(p);
  return false;
}

// Without a flush zlib may hold output back, so the destination is complete only after Close.
void ZStream::WriteBytes(const char* data, qint64 len) {
  if (!mDeflater) throw noEngine();
  if (!mDeflater->DeflateBytes(data, len, *mDestination, Z_NO_FLUSH))
    throw zlibException(mDeflater->LastError());
}

// An empty ending means a carriage return, not none; use Write for text without a terminator.
void ZStream::WriteLine(const QByteArray& text, const QByteArray& lineEnding) {
  if (!mDeflater) throw noEngine();
  Write(text + (lineEnding.isEmpty() ? QByteArray("\r") : lineEnding));
}

void ZStream::Flush(int mode) {
  if (!mDeflater) throw noEngine();
  if (!mDeflater->Deflate(nullptr, *mDestination, mode, -1)) throw zlibException(mDeflater->LastError());
}

// A second call finds no engine and does nothing; later reads and writes raise IOException. The
// destination is only released, not closed, so another holder can go on using it.
void ZStream::Close() {
  std::exception_ptr failure;
  if (mDeflater) {
    try {
      Flush(Z_FINISH);
    } catch (...) {
      failure = std::current_exception();
    }
  }
  mSource.reset();
  mDestination.reset();
  mDeflater.reset();
  mInflater.reset();
  mSourceMB.reset();
  mReadBuffer.clear();
  if (failure) std::rethrow_exception(failure);
}

// The streams keep their positions; a caller starting over must reposition them itself.
void ZStream::Reset() {
  if (mDeflater) mDeflater->Reset();
  if (mInflater) mInflater->Reset(0);
  mReadBuffer.clear();
}

// Switching off drops decompressed bytes the source has already moved past, so they cannot be read
// again.
void ZStream::SetBufferedReading(bool on) {
  if (!on) mReadBuffer.clear();
  mBufferedReading = on;
}

QByteArray ZStream::Dictionary() const {
  if (mDeflater) return mDeflater->Dictionary();
  if (mInflater) return mInflater->Dictionary();
  return QByteArray();
}

void ZStream::SetDictionary(const QByteArray& dict) {
  if (mDeflater) mDeflater->SetDictionary(dict);
  if (mInflater) mInflater->SetDictionary(dict);
}

int ZStream::Encoding() const {
  if (mDeflater) return mDeflater->Encoding();
  if (mInflater) return mInflater->Encoding();
  return 0;
}

std::int32_t ZStream::LastError() const {
  if (mInflater) return mInflater->LastError();
  if (mDeflater) return mDeflater->LastError();
  return 0;
}

void ZStream::SetLevel(int level) {
  if (mDeflater) mDeflater->SetLevel(level);
}

void ZStream::SetStrategy(int strategy) {
  if (mDeflater) mDeflater->SetStrategy(strategy);
}

float ZStream::Ratio() const {
  if (mDeflater) {
    // Compressed size as a percentage of the plain size: 1000 bytes packed into 250 give 25 in
    // either direction. Widening comes first because a 32-bit product would wrap above 42,949,672
    // bytes. Before any data the result is NaN.
    return static_cast<float>(static_cast<double>(static_cast<qint64>(mDeflater->Total_Out()) * 100) /
                              static_cast<double>(mDeflater->Total_In()));
  }
  if (mInflater) {
    return static_cast<float>(static_cast<double>(static_cast<qint64>(mInflater->Total_In()) * 100) /
                              static_cast<double>(mInflater->Total_Out()));
  }
  return 0;
}

// Plain bytes when writing, compressed bytes when reading; TotalOut is the reverse.
std::uint32_t ZStream::TotalIn() const {
  if (mDeflater) return mDeflater->Total_In();
  if (mInflater) return mInflater->Total_In();
  return 0;
}

std::uint32_t ZStream::TotalOut() const {
  if (mDeflater) return mDeflater->Total_Out();
  if (mInflater) return mInflater->Total_Out();
  return 0;
}

}  // namespace zlib
