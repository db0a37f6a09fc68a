// Write-then-read-back: every file written here passes qpdf --check, and the
// poppler tools read back its text, page count, page sizes and pixels.
#include "PDFGraphics.h"
#include "PDFPicture.h"
#include "pdf_test_util.h"

#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {
// Writes documents to a temporary folder and lets outside programs judge them, so mistakes that
// the library would make alike in writing and checking still show. Save writes through SavePDF,
// runs qpdf over the result and returns the path, which the tests then give to pdftotext, pdfinfo
// or pdftoppm, or read as bytes. Two tests look at generated code without a file, and the last one
// uses the document writer directly to switch compression on.
QString Save(xPDFGraphics& g, const QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  // A failed save is recorded but does not stop the test, as a function with a return value cannot
  // use ASSERT. The path comes back in any case.
  EXPECT_TRUE(g.SavePDF(path));
  ExpectValid(path);
  return path;
}
}  // namespace

TEST(PdfReadBack, GermanTextIsExtractedIntact) {
  QTemporaryDir dir;
  xPDFGraphics g(595, 842);
  // The euro sign, the dash and the low quotation marks lie outside Latin-1 but inside the WinAnsi
  // code page, so each must survive as one byte and be mapped back by the reader.
  const QString line = QStringLiteral("Grüße aus Köln: Maß für 12,50 € – „Äpfel“");
  g.DrawString(line, 50, 100, 0);
  g.TextFont = QStringLiteral("Arial");
  g.Bold = true;
  g.DrawString(QStringLiteral("Straße ÖÜß"), 50, 150, 0);
  g.TextFont = QStringLiteral("Times");
  // TextFont and Bold stay set on the document until changed, so bold has to be switched off again
  // for the Times line.
  g.Bold = false;
  // Brackets and backslash have a meaning inside PDF strings; they come back unchanged only if
  // they were escaped.
  g.DrawString(QStringLiteral("Rechnung (Kopie) \\ Ende"), 50, 200, 0);
  const QString path = Save(g, dir, QStringLiteral("text.pdf"));
  const QString text = PdfToText(path);
  EXPECT_TRUE(text.contains(line)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Straße ÖÜß"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Rechnung (Kopie) \\ Ende"))) << text.toStdString();
}

TEST(PdfReadBack, PageCountSizesAndInfo) {
  QTemporaryDir dir;
  xPDFGraphics g(421, 298);
  g.Title = QStringLiteral("Etiketten (Test)");
  g.CreatorApp = QStringLiteral("Ventorix");
  for (int i = 0; i < 3; ++i) {
    g.DrawString(QStringLiteral("Seite %1").arg(i + 1), 20, 40, 0);
    // A new page only between two texts, so that no empty fourth page follows the last one.
    if (i < 2) g.NextPage();
  }
  const QString path = Save(g, dir, QStringLiteral("info.pdf"));
  const QString info = PdfInfo(path);
  // pdfinfo pads its columns with blanks, hence the pattern instead of a fixed text.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n")))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("421 x 298 pts"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("Etiketten (Test)"))) << info.toStdString();
  // The value set as CreatorApp is expected in the Producer entry.
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Producer:\\s+Ventorix"))))
      << info.toStdString();
  const QString text = PdfToText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("Seite 3")));
}

TEST(PdfReadBack, APictureOnThreePagesIsStoredOnce) {
  QTemporaryDir dir;
  QImage logo(40, 20, QImage::Format_ARGB32);
  logo.fill(QColor(0, 128, 0));
  xPDFGraphics g(200, 200);
  for (int i = 0; i < 3; ++i) {
    if (i) g.NextPage();
    PDFGUIOnlyFunctions::DrawPicture(g, logo, 10, 10);
  }
  const QString path = Save(g, dir, QStringLiteral("logo.pdf"));
  const QByteArray bytes = ReadFile(path);
  EXPECT_EQ(Count(bytes, "/Subtype /Image"), 1);
  // All three pages must draw it under the same resource name.
  EXPECT_EQ(Count(bytes, "/XObj0 Do Q"), 3);
  // The 40 x 20 x 3 samples once, packed.
  EXPECT_EQ(Count(bytes, "/BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 "), 1);

  // Another QImage with the same pixels is the same image; other pixels
  // are another.
  xPDFGraphics h(200, 200);
  PDFGUIOnlyFunctions::DrawPicture(h, logo, 10, 10);
  QImage twin = logo.copy();
  // Makes sure the comparison below means something: with equal cache keys, one image object would
  // not show that the pixels were compared.
  ASSERT_NE(twin.cacheKey(), logo.cacheKey());
  PDFGUIOnlyFunctions::DrawPicture(h, twin, 10, 100);
  EXPECT_EQ(Count(h.GeneratePDFCode(), "/Subtype /Image"), 1);
  xPDFGraphics k(200, 200);
  PDFGUIOnlyFunctions::DrawPicture(k, logo, 10, 10);
  QImage other = logo.copy();
  // A single changed pixel must be enough to make a second image object.
  other.setPixelColor(3, 3, Qt::red);
  PDFGUIOnlyFunctions::DrawPicture(k, other, 10, 150);
  EXPECT_EQ(Count(k.GeneratePDFCode(), "/Subtype /Image"), 2);
}

TEST(PdfReadBack, APictureKeepsItsPixelsAndIsScaledByTheDrawingMatrix) {
  // A logo of 400 x 250 pixels shown 80 x 50 points large: the file holds
  // all of its pixels, placed by the matrix.
  QImage logo(400, 250, QImage::Format_RGB32);
  logo.fill(QColor(0, 0, 200));
  xPDFGraphics g(200, 200);
  // The size is given in points and is a fifth of the pixel size in both directions.
  PDFGUIOnlyFunctions::DrawPicture(g, logo, 10, 20, 80, 50);
  const QByteArray code = g.GeneratePDFCode();
  EXPECT_EQ(Count(code, "/Width 400"), 1) << code.left(2000).toStdString();
  EXPECT_EQ(Count(code, "/Height 250"), 1);
  // 80 and 50 are the display size, and y is 200 - 20 - 50 = 130. Scaling the pixels down before
  // storing them would keep this line but lose the width of 400 checked above.
  EXPECT_EQ(Count(code, "80 0 0 50 10 130 cm"), 1) << code.left(4000).toStdString();
}

// Both rounds use the same two fonts but a different number of lines. Whatever the first document
// leaves behind in the process, such as cached fonts, must not disturb the second.
TEST(PdfReadBack, TwoDocumentsInOneProcessAreBothValid) {
  QTemporaryDir dir;
  for (int round = 0; round < 2; ++round) {
    xPDFGraphics g(595, 842);
    g.TextFont = QStringLiteral("Arial");
    for (int i = 0; i <= round; ++i) g.DrawLine(0, i * 10, 100, i * 10);
    g.DrawString(QStringLiteral("Dokument %1").arg(round + 1), 50, 100, 0);
    g.TextFont = QStringLiteral("Helvetica");
    g.DrawString(QStringLiteral("Zweite Schrift"), 50, 130, 0);
    const QString path = Save(g, dir, QStringLiteral("doc%1.pdf").arg(round));
    const QString text = PdfToText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Dokument %1").arg(round + 1))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zweite Schrift"))) << text.toStdString();
  }
}

TEST(PdfReadBack, RenderedPixelsAreWhereTheDrawingIs) {
  QTemporaryDir dir;
  xPDFGraphics g(200, 200);
  // The margins are added to the coordinates of the drawing calls, so a y of 40 lands at 50 on the
  // page. The page positions noted below already include them.
  g.SetMarginLeft(10);
  g.SetMarginTop(10);
  g.ForeColor = {255, 0, 0};
  g.PenWidth = 4;
  g.DrawLine(10, 40, 170, 40);  // page y 50
  g.ForeColor = {0, 0, 255};
  g.FillRect(10, 90, 60, 40);  // page 20..80 x 100..140
  QImage pic(40, 40, QImage::Format_ARGB32);
  pic.fill(QColor(0, 160, 0));
  {
    QPainter p(&pic);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(0, 0, 10, 10, Qt::transparent);  // transparent corner
  }
  PDFGUIOnlyFunctions::DrawPicture(g, pic, 110, 110);  // page 120..160 x 120..160
  g.ForeColor = {0, 0, 0};
  // The first entry is no coordinate; the three corners follow as x and y pairs. On the page they
  // are (110,20), (150,20) and (130,50).
  std::vector<qint64> tri{0, 100, 10, 140, 10, 120, 40};  // page 110..150 x 20..50
  g.FillPolygon(tri);
  const QString path = Save(g, dir, QStringLiteral("pixels.pdf"));
  const QImage img = Render(path, dir.filePath(QStringLiteral("page")));
  // Has to hold before any pixel is read: it stops the test if rendering gave no image or one of
  // another size.
  ASSERT_EQ(img.size(), QSize(200, 200));
  // Allows a difference of less than 40 in each colour, so slight variations in rendering do not
  // matter.
  auto near = [&](int x, int y, QColor want) {
    const QColor c = img.pixelColor(x, y);
    return std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
           std::abs(c.blue() - want.blue()) < 40;
  };
  EXPECT_TRUE(near(100, 50, Qt::red));
  // The pen is 4 wide, so the line covers y 48 to 52 and row 45 is just above it.
  EXPECT_TRUE(near(100, 45, Qt::white));
  EXPECT_TRUE(near(50, 120, Qt::blue));
  EXPECT_TRUE(near(85, 120, Qt::white));
  EXPECT_TRUE(near(140, 140, QColor(0, 160, 0)));
  EXPECT_TRUE(near(123, 123, Qt::white));  // the transparent corner is white
  EXPECT_TRUE(near(130, 40, Qt::black));
  // Inside the box around the triangle but outside the triangle: at y 44 its left edge is at x =
  // 110 + 20 * 24 / 30 = 126. A filled rectangle would fail here.
  EXPECT_TRUE(near(112, 44, Qt::white));
  EXPECT_TRUE(near(5, 5, Qt::white));
}

TEST(PdfReadBack, CompressedWriteIsValidAndReadsBack) {
  QTemporaryDir dir;
  QImage logo(30, 30, QImage::Format_RGB32);
  logo.fill(QColor(200, 0, 0));
  xPDFGraphics g(200, 200);
  g.DrawString(QStringLiteral("Gepackt: Größe 5 €"), 10, 20, 0);
  PDFGUIOnlyFunctions::DrawPicture(g, logo, 100, 100);
  PDFDocumentWriter w;
  w.SourceDocument = &g;
  // SavePDF offers no such switch in these tests, so the writer is used directly, with g as its
  // source.
  w.Compress = true;
  const QString path = dir.filePath(QStringLiteral("z.pdf"));
  ASSERT_TRUE(w.WriteToFile(path, nullptr));
  ExpectValid(path);
  const QByteArray bytes = ReadFile(path);
  // One for the picture, which is packed without the switch too, and one for the page content,
  // which is packed only because of it.
  EXPECT_EQ(Count(bytes, "/Filter /FlateDecode"), 2);
  EXPECT_TRUE(PdfToText(path).contains(QStringLiteral("Gepackt: Größe 5 €")));
  const QImage img = Render(path, dir.filePath(QStringLiteral("z")));
  // An exact comparison works here because the picture is stored without loss and the pixel is
  // well inside its area, 100 to 130 in both directions.
  EXPECT_EQ(img.pixelColor(115, 115), QColor(200, 0, 0));
}
