// The compression engine: one zlib deflate stream, pumped from a readable
// stream into a writable stream in 16 KiB steps.
#pragma once

#include "zip/Zlib.h"

#include <vector>

namespace zlib {

class Deflater : public FlateEngine {
 public:
  // Opens a compression stream (level -1..9, strategy 0..4, encoding as
  // zlib's window bits: 15 zlib, 31 gzip, -15 raw; memory level 1..9).
  // Raises zlibException when the library refuses the parameters.
  Deflater(int level, int strategy, int encoding, int memoryLevel);
  // A copy of another engine's current stream. Raises zlibException.
  explicit Deflater(const Deflater& other);
  ~Deflater() override;

  // Compresses up to readCount bytes (negative: all) of source (null: no
  // further input) into destination with the flush mode (0 none, 2 sync,
  // 4 finish). True when all input was consumed and the library reported
  // success or the end of the stream. Finish without reaching the end
  // raises zlibException; errors of the streams pass through.
  bool Deflate(Readable* source, Writable& destination, int flushMode, qint64 readCount);
  // The same over a block of memory (all of it).
  bool DeflateBytes(const char* data, qint64 len, Writable& destination, int flushMode);
  // Compresses a whole buffer; a null buffer on failure or when not open.
  QByteArray Deflate(const QByteArray& data, int flushMode);

  // Upper bound of the compressed size of length bytes; 0 when not open.
  std::uint32_t CompressBound(std::uint32_t length);
  bool Prime(int bits, int value);
  void Reset();
  // The header must stay valid until the next Deflate; the engine keeps a copy.
  bool SetHeader(const gz_headerp& header);
  bool Tune(int goodLength, int maxLazy, int niceLength, int maxChain);

  QByteArray Dictionary() const { return mDictionary; }
  // Hands a preset dictionary to the library; raises zlibException when refused.
  void SetDictionary(const QByteArray& dict);
  int Encoding() const { return mEncoding; }
  int Level() const { return mLevel; }
  // Changes the running stream's level; NilObjectException when not open,
  // zlibException (old value kept) when refused.
  void SetLevel(int level);
  int Strategy() const { return mStrategy; }
  void SetStrategy(int strategy);
  // Held-back output: bytes plus a tenth of the bit count (5 bytes 3 bits: 5.3).
  float Pending();

 protected:
  int mLevel = -1;
  int mStrategy = 0;
  int mEncoding = 0;

 private:
  bool pump(Readable* source, const char* mem, qint64 memLen, Writable& destination, int flushMode,
            qint64 readCount);
  std::vector<char> in_;
  std::vector<char> out_;
  gz_headerp header_{};
};

}  // namespace zlib
