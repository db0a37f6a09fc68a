// The decompression engine: one zlib inflate stream, pumped from a readable
// stream into a writable stream in 16 KiB steps.
#pragma once

#include "zip/Zlib.h"

#include <memory>
#include <vector>

namespace zlib {

class Inflater : public FlateEngine {
 public:
  // Opens a decompression stream (encoding: 15 zlib, 31 gzip, 47 either,
  // -15 raw). Raises zlibException when the library refuses.
  explicit Inflater(int encoding);
  explicit Inflater(const Inflater& other);
  ~Inflater() override;

  // Decompresses up to readCount bytes (negative: all) of source into
  // destination. True when what was decompressed so far is sound (result 0,
  // 1 or -5, or -3 with IgnoreChecksums); LastError tells whether the
  // stream ended (1). Raises nothing itself; stream errors pass through.
  bool Inflate(Readable* source, Writable& destination, qint64 readCount);
  // Decompresses a whole buffer; null on failure or when not open.
  QByteArray Inflate(const QByteArray& data);

  std::uint32_t InflateMark();
  // Starts a new stream; encoding 0 keeps the current one.
  void Reset(int encoding);
  // Searches source (at most largestCount bytes, negative: no limit) for a
  // point where decompression can resume. Total_In then counts the bytes
  // up to it.
  bool SyncToNextFlush(Readable& source, qint64 largestCount);

  QByteArray Dictionary();
  void SetDictionary(const QByteArray& dict);
  int Encoding() const { return mEncoding; }
  gz_headerp GZHeader() const { return mGZHeader; }
  bool HasHeader() const { return mGZHeader.done == 1; }
  bool IgnoreChecksums = false;

 protected:
  int mEncoding = 0;

 private:
  gz_headerp mGZHeader{};
  std::vector<char> in_;
  std::unique_ptr<char[]> out_;
};

}  // namespace zlib
