// Picture and text content details: placement text, sharing of image
// objects, JPEG and raw data, transparency, colour spaces, text state.
#include "PDFGraphics.h"
#include "PDFPicture.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "pdf_test_util.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {
// Checks the code that pictures, shapes and texts turn into, at three levels. Some tests search
// the uncompressed output of GeneratePDFCode, which keeps the page operators readable; some call
// one object directly for its bytes; the rest save a file, let qpdf check it and sample pixels of
// the rendered page. Coordinates given to the drawing calls count down from the top of the page,
// while the expected operators count up from the bottom, so the page size of each test is part of
// its expected numbers.
std::shared_ptr<QImage> Picture(int w, int h, QColor c) {
  auto img = std::make_shared<QImage>(w, h, QImage::Format_ARGB32);
  img->fill(c);
  return img;
}

// The content stream of a one-page document without pictures.
QByteArray OnlyContent(const QByteArray& code) {
  // The marker is 10 bytes long, so at is the first byte after it. The search takes the first
  // stream in the file, which is why the document must hold no picture: an image stream could be
  // found instead of the page.
  const qsizetype at = code.indexOf(">>\nstream\n") + 10;
  return code.mid(at, code.indexOf("endstream\n", at) - at);
}
}  // namespace

TEST(PdfContent, PicturePlacementText) {
  xPDFGraphics g(595, 842);
  QImage img(120, 80, QImage::Format_RGB32);
  img.fill(Qt::gray);
  // The matrix holds the lower left corner, so y is the page height less the top edge less the
  // picture height: 842 - 21 - 80 = 741.
  PDFGUIOnlyFunctions::DrawPicture(g, img, 10, 21);
  const QByteArray code = g.GeneratePDFCode();
  const qsizetype page = code.indexOf("q 120 ");
  ASSERT_GT(page, 0);
  // The expected text is exactly 35 bytes with its line break, so this also fixes that Do and Q
  // follow on the same line.
  EXPECT_EQ(code.mid(page, 35), "q 120 0 0 80 10 741 cm /XObj0 Do Q\n");
}

// Draws one shared source image on two pages and counts the image objects. Equal display widths, 0
// and 0 or 50 and 50, give one object that both pages name /XObj0. Widths of 100 and 0 give two,
// although the source is the same.
TEST(PdfContent, PicturesShareImageObjectsBySourceAndDisplaySize) {
  const auto img = Picture(10, 10, Qt::blue);
  struct Case {
    double w1, w2;
    int images;
  };
  for (const Case c : {Case{0, 0, 1}, Case{100, 0, 2}, Case{50, 50, 1}}) {
    xPDFGraphics g(200, 200);
    g.DrawObject(std::make_shared<PDFPictureImage>(img, 0, 0, c.w1, 0));
    g.NextPage();
    g.DrawObject(std::make_shared<PDFPictureImage>(img, 0, 0, c.w2, 0));
    const QByteArray code = g.GeneratePDFCode();
    EXPECT_EQ(Count(code, "/Subtype /Image"), c.images) << c.w1 << " " << c.w2;
    if (c.images == 1) {
      EXPECT_EQ(Count(code, "/XObj0 Do"), 2);
    }
  }
}

TEST(PdfContent, JpegRawTransparencyAndFormatErrors) {
  QTemporaryDir dir;
  auto img = Picture(20, 20, QColor(0, 0, 255));
  {
    // The painter lives in its own block so that it has finished with the image before the pixels
    // are read below.
    QPainter p(img.get());
    // With the default mode, painting a transparent colour would change nothing and the top half
    // would stay blue. Source mode replaces the pixels, alpha included.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, 20, 10, Qt::transparent);
  }
  PDFPictureImage raw(img, 0, 0, 0, 0);
  const QByteArray data = raw.CreateMemoryblockWithBitmapData();
  // Three bytes a pixel, so the raw data has no alpha channel: 20 x 20 x 3 = 1200.
  ASSERT_EQ(data.size(), 20 * 20 * 3);
  EXPECT_EQ(data.left(3), QByteArray("\xFF\xFF\xFF"));      // transparent: white
  // The length is given because the text starts with a zero byte, at which a plain C string would
  // end.
  EXPECT_EQ(data.right(3), QByteArray("\x00\x00\xFF", 3));  // opaque blue

  xPDFGraphics g(100, 100);
  auto jpeg = std::make_shared<PDFPictureImage>(img, 0, 0, 0, 0);
  jpeg->SetImageFormat(1);
  g.DrawPicture(jpeg, 10, 10);
  const QString path = dir.filePath(QStringLiteral("j.pdf"));
  ASSERT_TRUE(g.SavePDF(path));
  ExpectValid(path);
  const QByteArray bytes = ReadFile(path);
  EXPECT_TRUE(bytes.contains("/BitsPerComponent 8 /Filter /DCTDecode /Length "));
  // FF D8 is the start marker of every JPEG, so the stream holds the JPEG file itself with nothing
  // before it.
  EXPECT_TRUE(bytes.contains("stream\n\xFF\xD8"));
  const QImage shown = Render(path, dir.filePath(QStringLiteral("j")));
  // The picture covers 10 to 30 in both directions and changes colour at y 20. Rows 13 and 27 stay
  // clear of that edge, where JPEG blurs the colours, and the limits below leave room for its
  // loss.
  const QColor top = shown.pixelColor(20, 13), bottom = shown.pixelColor(20, 27);
  EXPECT_GT(top.red(), 230);
  EXPECT_LT(bottom.red(), 40);
  EXPECT_GT(bottom.blue(), 200);

  struct Case {
    qint64 format, colorSpace;
    int error;
  };
  // The setters and DrawObject take these values without complaint; the error shows only when the
  // document is written. Format 5 with colour space 7 must report 9, format 0 with colour space 2
  // must report 11.
  for (const Case c : {Case{5, 7, 9}, Case{0, 2, 11}}) {
    xPDFGraphics bad(100, 100);
    auto pic = std::make_shared<PDFPictureImage>(img, 0, 0, 0, 0);
    pic->SetImageFormat(c.format);
    pic->SetColorSpace(c.colorSpace);
    bad.DrawObject(pic);
    PDFDocumentWriter w;
    w.SourceDocument = &bad;
    struct L : PDFWriteEventListener {
      void ErrorOccurred(const PDFDocumentException& e) override { number = e.ErrorNumber; }
      bool UpdateProgress(double) override { return false; }
      // Starts at 0, so a write that fails without telling the listener does not match either
      // expected number.
      int number = 0;
    } listener;
    QByteArray out;
    EXPECT_FALSE(w.WriteToString(out, &listener));
    EXPECT_EQ(listener.number, c.error);
  }
}

// Strokes the same red line in three colour spaces: 0 writes RGB with RG, 1 writes CMYK with K,
// where red becomes 0 1 1 0, and 2 writes no colour operator at all.
TEST(PdfContent, ColourSpacesOfShapes) {
  struct Case {
    qint64 colorSpace;
    QByteArray code;
  };
  const Case cases[] = {
      {0, "1 0 0 RG 0 100 m 10 100 l S\n"},
      {1, "0 1 1 0 K 0 100 m 10 100 l S\n"},
      {2, "0 100 m 10 100 l S\n"},
  };
  for (const Case& c : cases) {
    xPDFLine line(0, 0, 10, 0);
    line.SetStrokeColor({255, 0, 0});
    line.SetColorSpace(c.colorSpace);
    // A new state for each case, so that nothing one case has set can change what the next one
    // writes.
    PDFGraphicsState st;
    // The second argument is the page height, which turns y 0 into 100.
    EXPECT_EQ(line.x_GetPDFCode({}, 100, st), c.code) << c.colorSpace;
  }
}

TEST(PdfContent, TextStateClipAndDecorations) {
  xPDFGraphics g(300, 300);
  auto t = std::make_shared<PDFText>(QStringLiteral("ab"), QStringLiteral("Courier"), 10, 5, 50);
  t->CharacterSpacing = 1.5;
  t->Clip = true;
  t->Width = 100;
  t->StrikeThrough = true;
  t->Underline = true;
  t->SetStroke(true);
  g.DrawObject(t);
  // An empty text, and below it one with neither fill nor stroke, must leave no trace: the count
  // of BT stays at 1.
  g.DrawObject(std::make_shared<PDFText>(QString(), QStringLiteral("Courier"), 10, 5, 50));
  auto none = std::make_shared<PDFText>(QStringLiteral("x"), QStringLiteral("Courier"), 10, 5, 50);
  none->SetFill(false);
  g.DrawObject(none);
  const QByteArray c = OnlyContent(g.GeneratePDFCode());
  // The clip rectangle must come before BT. A CharacterSpacing of 1.5 arrives as 0.5 Tc, and 2 Tr
  // means fill and stroke together.
  EXPECT_TRUE(c.contains(" re W n\nBT\n/Courier 10 Tf 0.5 Tc 2 Tr ")) << c.toStdString();
  EXPECT_TRUE(c.contains(" 2 Tr ")) << c.toStdString();
  // One stroke each for the underline and the strike-through.
  EXPECT_EQ(Count(c, "\nS\n"), 2) << c.toStdString();
  EXPECT_EQ(Count(c, "BT\n"), 1) << c.toStdString();
  // The closing Q takes the clip back, so it cannot cut off what is drawn later.
  EXPECT_TRUE(c.endsWith("Q\n"));
}

TEST(PdfContent, OnlyAColourJpegOfThePicturesSizeStandsInForIt) {
  QImage photo(64, 48, QImage::Format_RGB32);
  photo.fill(QColor(30, 120, 200));
  auto encode = [](const QImage& img) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT rather than ASSERT, since ASSERT can only be used in functions that return nothing.
    EXPECT_TRUE(img.save(&buffer, "JPEG", 90));
    return bytes;
  };
  const QByteArray colour = encode(photo);
  const QByteArray grey = encode(photo.convertToFormat(QImage::Format_Grayscale8));
  const QByteArray png = [&photo] {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    return bytes;
  }();
  // Decoded from the JPEG rather than taken from photo, so the picture and the file belong
  // together.
  const QImage decoded = QImage::fromData(colour);
  const struct {
    const char* what;
    QByteArray file;
    QImage picture;
    bool passes;
  } cases[] = {
      {"colour JPEG", colour, decoded, true},
      {"grey JPEG", grey, QImage::fromData(grey), false},
      {"PNG", png, QImage::fromData(png), false},
      {"other size", colour, decoded.scaled(32, 24), false},
      {"no picture", colour, QImage(), false},
      {"cut before the frame", colour.left(20), decoded, false},
      {"empty", QByteArray(), decoded, false},
  };
  // The grey JPEG and the PNG match their pictures in size, so only the kind of file can turn them
  // down. The scaled picture is 32 x 24 against 64 x 48 in the file. The first 20 bytes still
  // begin like a JPEG but end before the header that holds its size.
  for (const auto& c : cases)
    EXPECT_EQ(PDFGUIOnlyFunctions::JpegPassesThrough(c.file, c.picture), c.passes) << c.what;

  // Drawn with its file: the file is the image's data, once.
  QTemporaryDir dir;
  xPDFGraphics g(200, 200);
  PDFGUIOnlyFunctions::DrawPicture(g, decoded, 10, 10, 64, 48, 0, 0, -1, -1, colour);
  PDFGUIOnlyFunctions::DrawPicture(g, decoded, 10, 100, 64, 48, 0, 0, -1, -1, colour);
  const QString path = dir.filePath(QStringLiteral("foto.pdf"));
  ASSERT_TRUE(g.SavePDF(path));
  ExpectValid(path);
  const QByteArray bytes = ReadFile(path);
  // Searches for the whole JPEG byte for byte, so encoding the picture anew, or storing it for
  // each of the two drawings, would fail here.
  EXPECT_EQ(Count(bytes, colour), 1);
  EXPECT_EQ(Count(bytes, "/Filter /DCTDecode"), 1);
  const QImage shown = Render(path, dir.filePath(QStringLiteral("foto")));
  // Inside the first drawing, which covers x 10 to 74 and y 10 to 58. The tolerance of 12 is for
  // the JPEG loss.
  const QColor c = shown.pixelColor(40, 30);
  EXPECT_NEAR(c.red(), 30, 12);
  EXPECT_NEAR(c.green(), 120, 12);
  EXPECT_NEAR(c.blue(), 200, 12);
}
