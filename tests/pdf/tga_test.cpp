// TGA reader: header checks, both pixel encodings, row order, alpha, and the
// seed and fuzz corpora replayed under the sanitizers.
#include "PDFPicture.h"
#include "TGAPicture.h"
#include "pdf_test_util.h"
#include "TestPaths.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

// A TGA file: header, then the given pixel bytes.
QByteArray Tga(int type, int w, int h, int depth, int descriptor, const QByteArray& pixels, int idLength = 0,
               int mapType = 0, int mapLength = 0, int mapBits = 0) {
  QByteArray b(18, '\0');
  b[0] = char(idLength);
  b[1] = char(mapType);
  b[2] = char(type);
  // Two-byte header fields are stored low byte first.
  b[5] = char(mapLength & 0xFF);
  b[6] = char(mapLength >> 8);
  b[7] = char(mapBits);
  b[12] = char(w & 0xFF);
  b[13] = char(w >> 8);
  b[14] = char(h & 0xFF);
  b[15] = char(h >> 8);
  b[16] = char(depth);
  b[17] = char(descriptor);
  // The identification field and the colour map lie between header and pixels. The filler makes a
  // reader that fails to skip them return wrong pixels.
  b += QByteArray(idLength + mapLength * mapBits / 8, 'z');
  return b + pixels;
}

// Takes ints, so that byte values above 127 can be listed without a cast for each.
QByteArray Bytes(std::initializer_list<int> v) {
  QByteArray b;
  for (const int x : v) b += char(x);
  return b;
}

}  // namespace

TEST(PdfTga, HeaderChecksGiveResultCodes) {
  struct Case {
    const char* name;
    QByteArray file;
    int code;
  };
  const QByteArray px4 = QByteArray(2 * 2 * 3, '\1');
  // The codes seen here are 2 for too few bytes, 3 for a type other than 2 and 10, and 4 for a bad
  // size or depth. The huge case lacks pixel data as well but must give 4: the size is judged
  // before the length. In the raw packet case, the 3 announces four pixels, 12 bytes, and only 4
  // follow.
  const Case cases[] = {
      {"short", QByteArray(17, '\0'), 2},
      {"type 1", Tga(1, 2, 2, 24, 0, px4), 3},
      {"type 3", Tga(3, 2, 2, 24, 0, px4), 3},
      {"type 11", Tga(11, 2, 2, 24, 0, px4), 3},
      {"width 0", Tga(2, 0, 2, 24, 0, px4), 4},
      {"height 0", Tga(2, 2, 0, 24, 0, px4), 4},
      {"depth 16", Tga(2, 2, 2, 16, 0, px4), 4},
      {"depth 8", Tga(10, 2, 2, 8, 0, px4), 4},
      {"huge", Tga(2, 65535, 65535, 32, 0, px4), 4},
      {"truncated", Tga(2, 2, 2, 24, 0, px4.left(11)), 2},
      {"rle too short for its size", Tga(10, 4000, 4000, 24, 0, Bytes({255, 1, 2, 3})), 2},
      {"rle raw packet past the end", Tga(10, 2, 2, 24, 0, Bytes({3, 1, 2, 3, 4})), 2},
      {"map past the end", Tga(2, 2, 2, 24, 0, {}, 0, 1, 1000, 24).left(40), 2},
      {"ok 24", Tga(2, 2, 2, 24, 0, px4), 0},
      {"ok id and map", Tga(2, 2, 2, 24, 0, px4, 5, 1, 256, 24), 0},
  };
  for (const Case& c : cases) {
    TGAPicture t;
    EXPECT_EQ(t.LoadFromBytes(c.file, false), c.code) << c.name;
  }
  TGAPicture t;
  // A file that cannot be opened has its own code, 1.
  EXPECT_EQ(t.LoadFile(QStringLiteral("/nonexistent/x.tga"), false), 1);
}

TEST(PdfTga, UncompressedRowsColoursAndOrder) {
  // 2 x 2, stored bottom row first: row 0 of the file is the bottom row.
  const QByteArray px = Bytes({10, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  // Pixels are stored blue, green, red, so the bytes 10, 20, 30 are the colour (30, 20, 10). The
  // first pixel of the file belongs at (0, 1), the third at (0, 0).
  TGAPicture t;
  ASSERT_EQ(t.LoadFromBytes(Tga(2, 2, 2, 24, 0, px), false), 0);
  EXPECT_FALSE(t.InRGBOrder());
  EXPECT_EQ(t.Pixel(0, 1), (PDFColor{30, 20, 10}));
  EXPECT_EQ(t.Pixel(0, 0), (PDFColor{6, 5, 4}));
  // Coordinates outside the picture give black instead of an error.
  EXPECT_EQ(t.Pixel(5, 5), kPDFBlack);
  EXPECT_EQ(t.GetBGRMemoryBlock(), px);
  TGAPicture top;
  // Descriptor value 32 marks the top row as stored first, so the same bytes now start at (0, 0).
  ASSERT_EQ(top.LoadFromBytes(Tga(2, 2, 2, 24, 32, px), false), 0);
  EXPECT_EQ(top.Pixel(0, 0), (PDFColor{30, 20, 10}));
  // Swapping twice must restore both the bytes and the flag that tells their order.
  top.SwapRedAndBlueBytes();
  top.SwapRedAndBlueBytes();
  EXPECT_EQ(top.Data(), px);
  EXPECT_FALSE(top.InRGBOrder());
}

TEST(PdfTga, RunLengthPacketsAndAlpha) {
  TGAPicture t;
  // Run of 4 pixels, then bytes after the pixel data (a footer).
  ASSERT_EQ(t.LoadFromBytes(Tga(10, 2, 2, 24, 32, Bytes({131, 10, 20, 30, 0, 0, 0, 0})), false), 0);
  // Run-length data is turned into red, green, blue while unpacking, whereas uncompressed data
  // stays as stored; callers have to ask InRGBOrder. Packet byte 131 is 128 + 3, a run of 3 + 1 =
  // 4 pixels, and the zeros after it are ignored.
  EXPECT_TRUE(t.InRGBOrder());
  EXPECT_EQ(t.Data(), Bytes({30, 20, 10, 30, 20, 10, 30, 20, 10, 30, 20, 10}));
  EXPECT_EQ(t.GetBGRMemoryBlock(), Bytes({10, 20, 30, 10, 20, 30, 10, 20, 30, 10, 20, 30}));
  TGAPicture raw;
  // Without the 128 bit a packet holds separate pixels, again one more than its count: 1 means two
  // pixels.
  ASSERT_EQ(raw.LoadFromBytes(Tga(10, 2, 1, 24, 32, Bytes({1, 1, 2, 3, 4, 5, 6})), false), 0);
  EXPECT_EQ(raw.Data(), Bytes({3, 2, 1, 6, 5, 4}));
  TGAPicture alpha;
  // Red and blue change places, alpha stays the fourth byte.
  ASSERT_EQ(alpha.LoadFromBytes(Tga(10, 1, 1, 32, 32, Bytes({0, 1, 2, 3, 4})), false), 0);
  EXPECT_TRUE(alpha.HasAlphaChannel());
  EXPECT_EQ(alpha.Data(), Bytes({3, 2, 1, 4}));
  TGAPicture dropped;
  // With the second argument true the alpha byte is removed, which leaves three bytes per pixel.
  ASSERT_EQ(dropped.LoadFromBytes(Tga(2, 1, 1, 32, 32, Bytes({1, 2, 3, 4})), true), 0);
  EXPECT_FALSE(dropped.HasAlphaChannel());
  EXPECT_EQ(dropped.Data().size(), 3);
  // Data that stops at a packet boundary leaves the rest black.
  TGAPicture shortRle;
  // Packet byte 128 is a run of one pixel, so 199 of the 200 are absent. The load still succeeds.
  ASSERT_EQ(shortRle.LoadFromBytes(Tga(10, 4, 50, 24, 32, Bytes({128, 9, 9, 9})), false), 0);
  EXPECT_EQ(shortRle.Pixel(0, 0), (PDFColor{9, 9, 9}));
  EXPECT_EQ(shortRle.Pixel(3, 49), kPDFBlack);
}

TEST(PdfTga, PictureContentLoadsATgaFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.tga"));
  ASSERT_TRUE(WriteFile(path, Tga(2, 2, 2, 24, 32, Bytes({10, 20, 30, 1, 2, 3, 4, 5, 6, 7, 8, 9}))));
  PDFPictureImage pic(nullptr, 0, 0, 0, 0);
  // A failed load passes on the reader's code and leaves the picture without an image.
  EXPECT_EQ(pic.LoadTGA(dir.filePath(QStringLiteral("fehlt.tga"))), 1);
  EXPECT_EQ(pic.Image, nullptr);
  ASSERT_EQ(pic.LoadTGA(path), 0);
  ASSERT_TRUE(pic.Image);
  EXPECT_EQ(pic.Image->size(), QSize(2, 2));
  EXPECT_EQ(pic.Image->pixelColor(0, 0), QColor(30, 20, 10));
}

namespace {
// Loads each file of a folder with and without alpha. The result code is not checked, as broken
// files may be refused; the test fails on a crash or a sanitizer report.
void ReplayDir(const QString& folder, int minimum) {
  const QDir dir(folder);
  const QStringList files = dir.entryList(QDir::Files);
  // Without the minimum, a missing or empty folder would pass unnoticed.
  ASSERT_GE(files.size(), minimum) << folder.toStdString();
  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    const QByteArray bytes = ReadFile(dir.filePath(f));
    for (const bool drop : {false, true}) {
      TGAPicture t;
      if (t.LoadFromBytes(bytes, drop) == 0) {
        // Reading every seventh pixel in both directions touches about one in 49, which keeps
        // large pictures quick.
        for (qint64 y = 0; y < t.Height(); y += 7)
          for (qint64 x = 0; x < t.Width(); x += 7) (void)t.Pixel(x, y);
        (void)t.GetBGRMemoryBlock();
      }
    }
  }
}
}  // namespace

TEST(PdfTga, SeedCorpusIsHandledSafely) {
  ReplayDir(testpaths::testData(QStringLiteral("tga-corpus")), 5);
}

TEST(PdfTga, FuzzCorpusIsHandledSafely) {
  ReplayDir(testpaths::source(QStringLiteral("fuzz/tga-corpus")), 1);
}
