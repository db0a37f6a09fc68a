// A compressed stream: a writing ZStream compresses what is written to it
// into a destination stream, a reading ZStream decompresses what it reads
// from a source stream, a pipe does both. It is itself a readable and a
// writable stream.
#pragma once

#include "global/FolderItem.h"
#include "zip/Deflater.h"
#include "zip/Inflater.h"
#include "zip/Streams.h"

#include <memory>

namespace zlib {

class ZStream : public Readable, public Writable {
 public:
  // A reading stream when bytes remain after the stream's position (47 is
  // recognised from the data), else a writing stream into it (47 becomes 15).
  ZStream(std::shared_ptr<BinaryStream> stream, int level, int strategy, int encoding, int memoryLevel);
  // Over a byte buffer: empty gives a writing stream into it, non-empty a
  // reading stream over it. A null block raises zlibException -3.
  ZStream(MemoryBlock buffer, int level, int strategy, int encoding, int memoryLevel);
  ZStream(std::shared_ptr<Deflater> engine, std::shared_ptr<Writable> destination);
  ZStream(std::shared_ptr<Inflater> engine, std::shared_ptr<Readable> source);
  // Finishes a writing stream like Close, but cannot report a failure.
  ~ZStream() override;

  // Creates (overwrite: replaces) a file and returns a writing stream into it.
  static std::shared_ptr<ZStream> Create(const FolderItem& file, int level, int strategy, bool overwrite,
                                         int encoding, int memoryLevel);
  static std::shared_ptr<ZStream> Create(std::shared_ptr<Writable> destination, int level, int strategy,
                                         int encoding, int memoryLevel);
  static std::shared_ptr<ZStream> CreatePipe(std::shared_ptr<Readable> source,
                                             std::shared_ptr<Writable> destination, int level, int strategy,
                                             int encoding, int memoryLevel);
  static std::shared_ptr<ZStream> Open(const FolderItem& file, int encoding);
  static std::shared_ptr<ZStream> Open(std::shared_ptr<Readable> source, int encoding);

  // Reading. Buffered: exactly count bytes unless the data ends. Unbuffered:
  // count is the number of compressed bytes consumed, the result whatever
  // they decompress to. Raises IOException without an Inflater and
  // zlibException (with the library's message) on damaged data.
  QByteArray Read(qint64 count) override;
  QByteArray ReadAll();
  // Unbuffered read straight into a stream: decompresses up to inputCount
  // compressed bytes into destination without an intermediate buffer.
  // Raises like Read.
  void ReadTo(Writable& destination, qint64 inputCount);
  QByteArray Lookahead();
  bool EOF_() { return EndOfFile(); }
  bool EndOfFile() override;
  bool ReadError() const override;
  qint64 ReadInto(char* dst, qint64 max) override;
  // Re-synchronises after damaged data; false when no resume point is found.
  bool Sync(qint64 largestCount);

  // Writing. Raise IOException without a Deflater, zlibException when the
  // library fails.
  void WriteBytes(const char* data, qint64 len) override;
  void WriteLine(const QByteArray& text, const QByteArray& lineEnding);
  void Flush(int mode);
  void Flush() override { Flush(2); }
  bool WriteError() const override;

  // Finishes a writing stream (finish flush) and lets go of everything. A
  // failure of the final flush is raised after the stream is released, so a
  // caller can tell a finished stream from a broken one.
  void Close();
  void Reset();

  bool BufferedReading() const { return mBufferedReading; }
  void SetBufferedReading(bool on);
  std::shared_ptr<zlib::Deflater> GetDeflater() const { return mDeflater; }
  std::shared_ptr<zlib::Inflater> GetInflater() const { return mInflater; }
  QByteArray Dictionary() const;
  void SetDictionary(const QByteArray& dict);
  int Encoding() const;
  bool IsReadable() const { return mInflater != nullptr; }
  bool IsWriteable() const { return mDeflater != nullptr; }
  std::int32_t LastError() const;
  int Level() const { return mDeflater ? mDeflater->Level() : 0; }
  void SetLevel(int level);
  int Strategy() const { return mDeflater ? mDeflater->Strategy() : 0; }
  void SetStrategy(int strategy);
  float Ratio() const;
  std::uint32_t TotalIn() const;
  std::uint32_t TotalOut() const;

 private:
  void readChunk(qint64 inputAmount, QByteArray& out);
  void inflateInto(qint64 inputAmount, Writable& out);

  bool mBufferedReading = true;
  std::shared_ptr<zlib::Deflater> mDeflater;
  std::shared_ptr<Writable> mDestination;
  std::shared_ptr<zlib::Inflater> mInflater;
  QByteArray mReadBuffer;
  std::shared_ptr<Readable> mSource;
  MemoryBlock mSourceMB;
};

}  // namespace zlib
