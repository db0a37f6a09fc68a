// Compressed stream: buffered and unbuffered reading, writing, closing
// (with its failure report), direction choice over a binary stream.
#include "zip/ZStream.h"
#include "zip_test_util.h"

#include <gtest/gtest.h>

using namespace zlib;

namespace {

// Tests ZStream in both directions over memory. Readers mostly get their input from compress(),
// which writes through a ZStream into a shared block and returns a copy; it has to close the
// stream first, because the end of the compressed data is written by Close(). A reader is then
// opened with the same encoding, or with 47 where the stream is to find the encoding itself.
QByteArray compress(const QByteArray& data, int encoding = -15) {
  auto block = std::make_shared<QByteArray>();
  auto z = ZStream::Create(std::make_shared<BinaryStream>(block), 6, 0, encoding, 8);
  z->Write(data);
  z->Close();
  return *block;
}

// A destination that refuses every write.
class BrokenSink : public Writable {
 public:
  // The exception surfaces when the stream first hands compressed bytes on, which for a short text
  // is not before Close().
  void WriteBytes(const char*, qint64) override { throw IOException(QStringLiteral("Datenträger voll")); }
};

}  // namespace

TEST(ZipZStream, BufferedReadReturnsExactCounts) {
  const QByteArray data("abcdefghijklmnopqrstuvwxy");  // 25 bytes
  auto z = ZStream::Open(std::make_shared<BinaryStream>(compress(data)), -15);
  EXPECT_EQ(z->Read(0), QByteArray());
  EXPECT_EQ(z->Read(10), data.left(10));
  EXPECT_EQ(z->Read(10), data.mid(10, 10));
  // Only 5 of the 25 bytes are left, so a request for 10 returns those 5 instead of failing.
  EXPECT_EQ(z->Read(10), data.mid(20));
  EXPECT_TRUE(z->EndOfFile());
}

TEST(ZipZStream, LookaheadAndReadAll) {
  const QByteArray data = ziptest::sampleBytes(70000, 3);
  auto z = ZStream::Open(std::make_shared<BinaryStream>(compress(data)), -15);
  const QByteArray peek = z->Lookahead();
  ASSERT_GE(peek.size(), 5);
  // Lookahead() must not consume anything: the same five bytes come again, and ReadAll() goes on
  // at offset 5.
  EXPECT_EQ(z->Read(5), peek.left(5));
  EXPECT_EQ(z->ReadAll(), data.mid(5));
  EXPECT_TRUE(z->BufferedReading());
}

TEST(ZipZStream, UnbufferedReadConsumesInputCount) {
  const QByteArray data = ziptest::sampleBytes(40000, 4);
  const QByteArray packed = compress(data);
  auto src = std::make_shared<BinaryStream>(packed);
  auto z = ZStream::Open(src, -15);
  // From here the count given to Read() limits the compressed bytes taken from the source, not the
  // bytes returned. One call may return many bytes or none, so the loop goes by EndOfFile().
  z->SetBufferedReading(false);
  QByteArray got;
  while (!z->EndOfFile()) {
    const qint64 before = src->Position();
    got += z->Read(10);
    EXPECT_LE(src->Position() - before, 10);
  }
  EXPECT_EQ(got, data);
}

TEST(ZipZStream, WriteLineAndCloseTwice) {
  auto block = std::make_shared<QByteArray>();
  auto z = ZStream::Create(std::make_shared<BinaryStream>(block), 6, 0, 15, 8);
  // A null delimiter stands for a single carriage return, as the "abc\r" below shows.
  z->WriteLine("abc", QByteArray());
  z->Close();
  const QByteArray once = *block;
  // The second Close() must not append another stream end, and writing afterwards has to throw.
  z->Close();
  EXPECT_EQ(*block, once);
  EXPECT_THROW(z->Write("x"), IOException);
  Inflater i(15);
  EXPECT_EQ(i.Inflate(once), QByteArray("abc\r"));
}

TEST(ZipZStream, CloseReportsAFailedFinalFlush) {
  auto z = ZStream::Create(std::make_shared<BrokenSink>(), 6, 0, -15, 8);
  z->Write("small");  // held back by the library, nothing written yet
  EXPECT_THROW(z->Close(), IOException);
  EXPECT_FALSE(z->IsWriteable()) << "the stream is released all the same";
}

TEST(ZipZStream, DirectionFromBinaryStream) {
  const QByteArray data("hello hello hello");
  {
    BinaryStream* raw = nullptr;
    auto zl = std::make_shared<BinaryStream>(compress(data, 15));
    raw = zl.get();
    // With 47 the stream settles on an encoding by its input: 15, 31 and -15 in the three reading
    // cases here. Encoding() returns the one found, not 47.
    ZStream z(zl, 6, 0, 47, 8);
    EXPECT_TRUE(z.IsReadable());
    EXPECT_EQ(z.Encoding(), 15);
    EXPECT_EQ(z.ReadAll(), data);
    EXPECT_TRUE(raw->EndOfFile());
  }
  {
    ZStream z(std::make_shared<BinaryStream>(compress(data, 31)), 6, 0, 47, 8);
    EXPECT_EQ(z.Encoding(), 31);
    EXPECT_EQ(z.ReadAll(), data);
  }
  {
    ZStream z(std::make_shared<BinaryStream>(compress(data, -15)), 6, 0, 47, 8);
    EXPECT_EQ(z.Encoding(), -15);
    EXPECT_EQ(z.ReadAll(), data);
  }
  {
    auto block = std::make_shared<QByteArray>();
    // An empty block has nothing to read, so the stream opens for writing and 47 becomes 15.
    ZStream z(block, 6, 0, 47, 8);
    EXPECT_TRUE(z.IsWriteable());
    EXPECT_EQ(z.Encoding(), 15);
  }
  // A default-constructed MemoryBlock, unlike the empty block above, is refused.
  EXPECT_THROW(ZStream(MemoryBlock(), 6, 0, 15, 8), zlibException);
}

TEST(ZipZStream, CorruptDataRaisesWithLibraryMessage) {
  QByteArray bad = compress(ziptest::sampleBytes(5000), 15);
  bad[0] = 0x00;
  auto z = ZStream::Open(std::make_shared<BinaryStream>(bad), 15);
  try {
    z->ReadAll();
    FAIL() << "corrupt data read";
  } catch (const zlibException& e) {
    EXPECT_EQ(e.ErrorNumber(), -3);
    // The standard text for -3 is followed by a further part from the library, so the test looks
    // for the joining words and not for the whole message.
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\nAdditional info: "))) << e.Message().toStdString();
  }
}

TEST(ZipZStream, RatioAndTotals) {
  auto block = std::make_shared<QByteArray>();
  auto z = ZStream::Create(std::make_shared<BinaryStream>(block), 6, 0, -15, 8);
  // Nothing has gone in yet, so there is no ratio to give; callers have to expect NaN.
  EXPECT_TRUE(std::isnan(z->Ratio()));
  z->Write(QByteArray(10000, 'a'));
  // Compressed output may be held back until a flush, so the figures are read after it.
  z->Flush();
  EXPECT_EQ(z->TotalIn(), 10000u);
  EXPECT_LT(z->Ratio(), 5.0f);
}

TEST(ZipZStream, SyncNeedsABinarySource) {
  class Plain : public Readable {
   public:
    qint64 ReadInto(char*, qint64) override { return 0; }
    bool EndOfFile() override { return true; }
  };
  auto z = ZStream::Open(std::make_shared<Plain>(), -15);
  // Plain offers no position to move, so Sync() answers false instead of throwing.
  EXPECT_FALSE(z->Sync(-1));
}
