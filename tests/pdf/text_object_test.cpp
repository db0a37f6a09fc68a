// Texts written one after another share one text object and the text state
// in force: each text still shows where, how and in what colour it shows
// when it is the only thing on its page.
#include "PDFGraphics.h"
#include "PDFPicture.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "pdf_test_util.h"

#include <QDir>

#include <gtest/gtest.h>
#include <functional>

using namespace pdftest;

namespace {

using Draw = std::function<void(xPDFGraphics&)>;

std::shared_ptr<PDFText> Text(const QString& text, const QString& font, double size, double left,
                              double top) {
  return std::make_shared<PDFText>(text, font, size, left, top);
}

// What the page shows, drawn in this order; no two of them overlap.
std::vector<Draw> Contents() {
  std::vector<Draw> d;
  d.push_back([](xPDFGraphics& g) { g.DrawObject(Text("Kopfzeile", "Helvetica", 12, 40, 40)); });
  // Straight down by the same step three times, then by another step.
  for (int i = 0; i < 3; ++i)
    d.push_back([i](xPDFGraphics& g) {
      g.DrawObject(Text(QStringLiteral("Zeile %1").arg(i + 1), "Helvetica", 12, 40, 60 + 14 * i));
    });
  d.push_back([](xPDFGraphics& g) { g.DrawObject(Text("Abstand", "Helvetica", 12, 40, 120)); });
  // Lines of a text go down by its own leading, an empty first line too.
  d.push_back([](xPDFGraphics& g) {
    auto t = Text("\neins\n\nzwei", "Courier", 10, 40, 140);
    t->LineSpacing = 1.5;
    g.DrawObject(t);
  });
  // Wider spacing and a colour, then the defaults again.
  d.push_back([](xPDFGraphics& g) {
    auto t = Text("gesperrt", "Helvetica", 11, 40, 230);
    t->CharacterSpacing = 2.5;
    t->WordSpacing = 3;
    t->SetFillColor({200, 0, 0});
    g.DrawObject(t);
  });
  d.push_back([](xPDFGraphics& g) { g.DrawObject(Text("normal danach", "Helvetica", 11, 40, 250)); });
  // A rule between texts.
  d.push_back([](xPDFGraphics& g) { g.DrawLine(40, 262, 250, 262); });
  // Right-aligned and centred wrapped texts.
  d.push_back([](xPDFGraphics& g) {
    auto t = Text("rechts buendig gesetzter Text", "Helvetica", 10, 150, 40);
    t->Width = 90;
    t->Alignment = 1;
    g.DrawObject(t);
  });
  d.push_back([](xPDFGraphics& g) {
    auto t = Text("mittig gesetzter Absatz hier", "Times", 9, 150, 100);
    t->Width = 80;
    t->Alignment = 2;
    g.DrawObject(t);
  });
  // Outlined text, then an underlined one (its own graphics state), then
  // a plain one in a fraction of a point.
  d.push_back([](xPDFGraphics& g) {
    auto t = Text("Kontur", "Helvetica", 14, 150, 160);
    t->SetStroke(true);
    t->SetFill(false);
    t->SetStrokeColor({0, 0, 160});
    g.DrawObject(t);
  });
  d.push_back([](xPDFGraphics& g) {
    g.Underline = true;
    g.DrawString("unterstrichen", 150, 185, 0);
    g.Underline = false;
  });
  d.push_back([](xPDFGraphics& g) { g.DrawObject(Text("krumm", "Helvetica", 10.5, 150.25, 205.125)); });
  d.push_back([](xPDFGraphics& g) {
    g.Bold = true;
    g.DrawString("fett", 150, 225, 0);
    g.Bold = false;
  });
  return d;
}

// The darkest value of each pixel over the pictures (white background).
QImage Darkest(const std::vector<QImage>& pictures) {
  QImage out = pictures.front().convertToFormat(QImage::Format_RGB32);
  for (size_t i = 1; i < pictures.size(); ++i) {
    const QImage p = pictures[i].convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        const QRgb a = out.pixel(x, y), b = p.pixel(x, y);
        out.setPixel(
            x, y,
            qRgb(std::min(qRed(a), qRed(b)), std::min(qGreen(a), qGreen(b)), std::min(qBlue(a), qBlue(b))));
      }
  }
  return out;
}

}  // namespace

TEST(PdfTextObject, TextsTogetherShowAsEachAlone) {
  QTemporaryDir dir;
  const std::vector<Draw> contents = Contents();
  // Page 1: everything; then one page per content.
  xPDFGraphics g(300, 300);
  for (const Draw& d : contents) d(g);
  for (const Draw& d : contents) {
    g.NextPage();
    d(g);
  }
  const QString path = dir.filePath(QStringLiteral("t.pdf"));
  ASSERT_TRUE(g.SavePDF(path));
  ExpectValid(path);
  const ToolResult r = pdftest::Run(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"), path, dir.filePath("p")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList files = QDir(dir.path()).entryList({QStringLiteral("p-*.png")}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), qsizetype(contents.size() + 1));
  std::vector<QImage> alone;
  for (qsizetype i = 1; i < files.size(); ++i) alone.push_back(QImage(dir.filePath(files[i])));
  const QImage together = QImage(dir.filePath(files[0])).convertToFormat(QImage::Format_RGB32);
  const QImage expected = Darkest(alone);
  ASSERT_EQ(together.size(), expected.size());
  int differing = 0, inked = 0;
  for (int y = 0; y < together.height(); ++y)
    for (int x = 0; x < together.width(); ++x) {
      const QRgb a = together.pixel(x, y), b = expected.pixel(x, y);
      if (qGray(b) < 128) ++inked;
      if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
          std::abs(qBlue(a) - qBlue(b)) > 8)
        ++differing;
    }
  EXPECT_GT(inked, 1000);  // the texts did show
  EXPECT_EQ(differing, 0);
}

TEST(PdfTextObject, ConsecutiveTextsShareTheObjectAndTheState) {
  xPDFGraphics g(300, 300);
  g.TextSize = 10;
  for (int i = 0; i < 5; ++i) g.DrawString(QStringLiteral("Zeile %1").arg(i), 40, 50 + 12 * i, 0);
  g.DrawLine(40, 120, 200, 120);
  g.DrawString(QStringLiteral("danach"), 40, 140, 0);
  const QByteArray code = g.GeneratePDFCode();
  const qsizetype s = code.indexOf("stream\n") + 7;
  const QByteArray c = code.mid(s, code.indexOf("endstream\n", s) - s);
  EXPECT_EQ(c,
            "BT\n/Helvetica 10 Tf 0 0 0 rg 40 250 Td (Zeile 0)Tj\n12 TL (Zeile 1)'\n(Zeile 2)'\n(Zeile 3)'\n"
            "(Zeile 4)'\nET\n0 0 0 RG 40 180 m 200 180 l S\nBT\n40 160 Td (danach)Tj\nET\n");
}

TEST(PdfTextObject, APictureDrawnAgainAfterItChangedIsStoredAgain) {
  // The surface knows a picture drawn again by its identity; a picture
  // changed in between is another picture.
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(Qt::red);
  xPDFGraphics g(100, 100);
  PDFGUIOnlyFunctions::DrawPicture(g, img, 0, 0);
  PDFGUIOnlyFunctions::DrawPicture(g, img, 20, 0);
  img.fill(Qt::blue);
  PDFGUIOnlyFunctions::DrawPicture(g, img, 40, 0);
  PDFGUIOnlyFunctions::DrawPicture(g, QImage(img), 60, 0);
  const QByteArray code = g.GeneratePDFCode();
  EXPECT_EQ(Count(code, "/Subtype /Image"), 2);
  EXPECT_EQ(Count(code, "/XObj0 Do"), 2);
  EXPECT_EQ(Count(code, "/XObj1 Do"), 2);
}
