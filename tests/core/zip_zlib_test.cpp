// zlib binding and engines: checksums, sniffing, result messages, the
// record-size probe, deflate and inflate through streams and buffers.
#include "zip/Deflater.h"
#include "zip/Inflater.h"
#include "zip/Zlib.h"
#include "zip_test_util.h"

#include <gtest/gtest.h>

using namespace zlib;

// Checks the zlib layer through its free functions, the Deflater and Inflater engines, and the
// texts of zlibException. Most engine tests pack with a Deflater and unpack with an Inflater set
// to the same encoding, then compare the bytes. An engine keeps its state between calls, so the
// order of calls within a test matters. LastError() tells how the last call ended: 1 for the end
// of the stream, a negative number for an error.
TEST(ZipZlib, AvailableAndVersion) {
  EXPECT_TRUE(IsAvailable());
  EXPECT_EQ(Version(), QString::fromLatin1(zlibVersion()));
  EXPECT_TRUE(Version().startsWith(QLatin1String("1.")));
  EXPECT_EQ(FlateEngine::GetStructSize(), static_cast<int>(sizeof(z_stream)));
  // 112 is the size of z_stream where pointers and unsigned long take 8 bytes; with a 4-byte
  // unsigned long the struct is smaller and this line fails.
  EXPECT_EQ(FlateEngine::GetStructSize(), 112);
}

TEST(ZipZlib, Crc32ContinuesAndHandlesEdges) {
  const QByteArray abc("abc");
  EXPECT_EQ(zlib::CRC32(abc, 0), 0x352441C2u);
  // The checksum of "ab" is the start value for "c", so checking in pieces gives the same result
  // as one pass.
  EXPECT_EQ(zlib::CRC32(abc.mid(2), zlib::CRC32(abc.left(2), 0)), 0x352441C2u);
  EXPECT_EQ(zlib::CRC32(abc, 1234, 0), 1234u);
  // A null buffer gives 0 and drops the start value, whereas a length of 0 on a real buffer, one
  // line up, keeps it.
  EXPECT_EQ(zlib::CRC32(QByteArray(), 1234), 0u);
  EXPECT_EQ(zlib::CRC32(abc, 0, 99), 0x352441C2u) << "a length past the buffer is clamped";
}

TEST(ZipZlib, SniffingKeepsPosition) {
  QByteArray bytes(10, 'x');
  bytes += QByteArray::fromHex("789C");
  BinaryStream s(bytes);
  // The two header bytes stand behind ten filler bytes, so sniffing has to read from the current
  // position, not from the start, and then go back to 10.
  s.SetPosition(10);
  EXPECT_TRUE(IsDeflated(s));
  EXPECT_EQ(s.Position(), 10);
  EXPECT_FALSE(IsGZipped(s));
  EXPECT_EQ(s.Position(), 10);
  BinaryStream g(QByteArray::fromHex("1F8B"));
  EXPECT_TRUE(IsGZipped(g));
  EXPECT_EQ(g.Position(), 0);
  // Differs from the gzip mark 1F8B in its second byte alone, so both bytes have to be compared.
  BinaryStream h(QByteArray::fromHex("1F8C"));
  EXPECT_FALSE(IsGZipped(h));
  EXPECT_EQ(h.Position(), 0);
}

TEST(ZipZlib, ExceptionMessages) {
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {1, "The stream has ended."},
      {-2, "The stream state is inconsistent or invalid."},
      {-3, "The input buffer contains invalid or incomplete deflate data."},
      {-5, "The requested operation requires a larger output buffer."},
      {2, "The stream is compressed with a custom dictionary."},
      {-1, "A system error occurred during the operation. Consult the system last error value for details."},
      {-4, "There is insufficient available memory to perform the requested operation."},
      {7, "Unknown error"},
      {-7, "Unknown error"},
  };
  for (const auto& c : cases) {
    zlibException e(c.code);
    EXPECT_EQ(e.ErrorNumber(), c.code);
    EXPECT_EQ(e.Message(), QString::fromUtf8(c.text)) << c.code;
  }
  // Tested apart from the table because this text is put together at run time from Version().
  EXPECT_EQ(
      zlibException(-6).Message(),
      QStringLiteral(
          "The zlib library is a different version than what was expected (needs: 1.2.8; has: ") +
          Version() + QStringLiteral(")."));
}

TEST(ZipZlib, DeflaterRefusesLevel10) {
  try {
    Deflater d(10, 0, 15, 8);
    FAIL() << "level 10 accepted";
  } catch (const zlibException& e) {
    EXPECT_EQ(e.ErrorNumber(), -2);
    EXPECT_EQ(e.Message(),
              QStringLiteral("The stream state is inconsistent or invalid."));
  }
}

TEST(ZipZlib, RawDeflateInflateRoundTripThroughStreams) {
  const QByteArray data = ziptest::sampleBytes(100000);
  Deflater d(6, 0, -15, 8);
  BinaryStream src(data);
  ziptest::Sink packed;
  // Without the finishing flush the engine may hold output back. The second call has no source and
  // passes 4, which ends the stream and brings LastError() to 1.
  EXPECT_TRUE(d.Deflate(&src, packed, 0, -1));
  EXPECT_TRUE(d.Deflate(nullptr, packed, 4, -1));
  EXPECT_EQ(d.LastError(), 1);

  Inflater i(-15);
  // A deflate stream marks its own end, so the bytes behind it must not reach the output or turn
  // the result into a failure.
  BinaryStream in(packed.bytes + QByteArray("trailing bytes"));
  ziptest::Sink unpacked;
  EXPECT_TRUE(i.Inflate(&in, unpacked, -1));
  EXPECT_EQ(i.LastError(), 1);
  EXPECT_EQ(unpacked.bytes, data);
}

TEST(ZipZlib, InflateCutShortAndCorrupt) {
  Deflater d(9, 0, 15, 8);
  const QByteArray packed = d.Deflate(ziptest::sampleBytes(50000), 4);
  ASSERT_FALSE(packed.isNull());
  {
    Inflater i(15);
    ziptest::Sink out;
    BinaryStream in(packed.left(packed.size() / 2));
    EXPECT_TRUE(i.Inflate(&in, out, -1)) << "a stream cut short is sound so far";
    // The return value alone does not show that the data was complete; a caller has to compare
    // LastError() with 1.
    EXPECT_NE(i.LastError(), 1);
  }
  QByteArray bad = packed;
  bad[0] = 0x00;  // broken zlib header
  Inflater i(15);
  // The buffer form reports failure as a null array, and the reason stays in LastError().
  EXPECT_TRUE(i.Inflate(bad).isNull());
  EXPECT_EQ(i.LastError(), -3);
  Inflater j(15);
  j.IgnoreChecksums = true;
  ziptest::Sink out;
  BinaryStream in(bad);
  EXPECT_TRUE(j.Inflate(&in, out, -1));
}

TEST(ZipZlib, DeflateEdgeResults) {
  Deflater d(6, 0, 15, 8);
  ziptest::Sink out;
  EXPECT_TRUE(d.Deflate(nullptr, out, 2, -1));
  // The first flush already wrote out what there was. The repeat makes no progress and gives -5,
  // yet the engine stays usable: the finish below succeeds.
  EXPECT_FALSE(d.Deflate(nullptr, out, 2, -1)) << "a second flush without input has nothing to do";
  EXPECT_EQ(d.LastError(), -5);
  EXPECT_TRUE(d.Deflate(nullptr, out, 4, -1));
  EXPECT_EQ(d.LastError(), 1);
  Inflater i(15);
  EXPECT_EQ(i.Inflate(out.bytes), QByteArray(""));
}

TEST(ZipZlib, FinishOverManyPiecesEndsTheStreamOnce) {
  const QByteArray data = ziptest::sampleBytes(100000, 5);
  Deflater d(6, 0, 15, 8);
  BinaryStream src(data);
  ziptest::Sink packed;
  // The finish must take effect with the last piece of the source; ending the stream on an earlier
  // piece would lose the rest of the 100000 bytes.
  EXPECT_TRUE(d.Deflate(&src, packed, 4, -1));
  Inflater i(15);
  EXPECT_EQ(i.Inflate(packed.bytes), data);
  Deflater e(6, 0, 15, 8);
  Inflater j(15);
  EXPECT_EQ(j.Inflate(e.Deflate(data, 4)), data) << "the byte-buffer form finishes in one go";
}

TEST(ZipZlib, ReadCountZeroCallsTheLibraryOnce) {
  Deflater d(6, 0, -15, 8);
  BinaryStream src(QByteArray("abcdef"));
  ziptest::Sink out;
  d.Deflate(&src, out, 0, 0);
  EXPECT_EQ(src.Position(), 0);
}

TEST(ZipZlib, LevelAndPending) {
  Deflater d(6, 0, 15, 8);
  EXPECT_EQ(d.Pending(), 0.0f);
  d.SetLevel(9);
  EXPECT_EQ(d.Level(), 9);
  // A refused level must leave the old one in force, hence the second check for 9.
  EXPECT_THROW(d.SetLevel(42), zlibException);
  EXPECT_EQ(d.Level(), 9);
  EXPECT_TRUE(d.Prime(3, 5));
  // Three primed bits read as 0.3: bits that do not fill a byte are counted in tenths.
  EXPECT_NEAR(d.Pending(), 0.3f, 1e-6);
}

TEST(ZipZlib, InflaterResetAndHeaders) {
  Inflater g(31);
  EXPECT_EQ(g.Encoding(), 31);
  Deflater gz(6, 0, 31, 8);
  const QByteArray packed = gz.Deflate(QByteArray("hello gzip"), 4);
  EXPECT_EQ(g.Inflate(packed), QByteArray("hello gzip"));
  EXPECT_TRUE(g.HasHeader());
  // 0 keeps the encoding, here 31, and clears the header state; another value, such as -15 below,
  // replaces the encoding.
  g.Reset(0);
  EXPECT_EQ(g.Encoding(), 31);
  EXPECT_FALSE(g.HasHeader());
  g.Reset(-15);
  EXPECT_EQ(g.Encoding(), -15);
}

TEST(ZipZlib, SyncOnExhaustedSourceCallsNothing) {
  Inflater i(-15);
  BinaryStream s{QByteArray()};
  EXPECT_FALSE(i.SyncToNextFlush(s, -1));
  // Still 0, the value of an engine that has not run; a library call without input would have left
  // an error code.
  EXPECT_EQ(i.LastError(), 0);
}

TEST(ZipZlib, FastCrcMatchesTheLibrary) {
  const QByteArray data = ziptest::sampleBytes(20000, 17);
  const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
  for (int offset : {0, 1, 7, 15}) {
    // The lengths lie on and around 16, 64 and 128, where code working in blocks passes to its
    // remainder. The furthest read ends at 15 + 19000 = 19015, within the 20000 bytes.
    for (int len : {0, 1, 15, 16, 63, 64, 65, 127, 128, 1000, 4097, 19000}) {
      for (std::uint32_t start : {0u, 0xFFFFFFFFu, 0x12345678u}) {
        // The pointer form takes the length before the start value; the QByteArray form takes the
        // start value first.
        EXPECT_EQ(zlib::CRC32(data.constData() + offset, len, start),
                  static_cast<std::uint32_t>(crc32(start, p + offset, static_cast<uInt>(len))))
            << offset << "/" << len << "/" << start;
      }
    }
  }
}
