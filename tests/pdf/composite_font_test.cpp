// Texts beyond Windows-1252: written in the composite companion of their
// TrueType font with the glyphs embedded as a subset and a ToUnicode map,
// so that they show and extract as written; texts that fit the code page
// keep the simple font and their bytes.
#include "PDFCompositeFont.h"
#include "PDFFont.h"
#include "PDFGraphics.h"
#include "TrueTypeSubset.h"
#include "pdf_test_util.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>

#include <vector>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

const QString kName = QStringLiteral("\u015E\u00FCkr\u00FC Y\u0131lmaz-\u0141ukasiewicz");

std::shared_ptr<PDFFont> Arial() {
  auto f = std::make_shared<PDFFont>(QStringLiteral("Arial"), false, false);
  return PDFUtil::CreateOrGetCachedFont(f, QStringLiteral("Arial"));
}

QString Save(xPDFGraphics& g, QTemporaryDir& dir, const QString& name) {
  const QString path = dir.filePath(name);
  EXPECT_TRUE(g.SavePDF(path));
  ExpectValid(path);
  return path;
}

// The dark pixels of an image (page or reference) as a mask.
std::vector<bool> Ink(const QImage& img) {
  std::vector<bool> mask(size_t(img.width() * img.height()));
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) mask[size_t(y * img.width() + x)] = qGray(img.pixel(x, y)) < 128;
  return mask;
}

// Intersection over union of two ink masks of the same size.
double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? double(both) / either : 0;
}

// The text drawn by Qt in the same font file at the same size and place,
// one pixel per point: what the page must show.
QImage Reference(const QString& text, int size, QSize page, QPointF baseline) {
  const QRawFont raw(Arial()->FontFile(), size, QFont::PreferNoHinting);
  EXPECT_TRUE(raw.isValid());
  QImage img(page, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QList<quint32> glyphs = raw.glyphIndexesForString(text);
  QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
  QPointF pen = baseline;
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    QPainterPath path = raw.pathForGlyph(glyphs[i]);
    path.translate(pen);
    p.fillPath(path, Qt::black);
    pen += advances[i];
  }
  return img;
}

QImage Page(const QString& text, int size, QSize page, QPointF baseline, QTemporaryDir& dir,
            const QString& name) {
  xPDFGraphics g(page.width(), page.height());
  g.TextFont = QStringLiteral("Arial");
  g.TextSize = size;
  g.DrawString(text, qint64(baseline.x()), qint64(baseline.y()), 0);
  const QString path = Save(g, dir, name + QStringLiteral(".pdf"));
  return Render(path, dir.filePath(name));
}

}  // namespace

TEST(PdfCompositeFont, NameBeyondTheCodePageExtractsAsWrittenFromAnEmbeddedSubset) {
  FixedClock clock;
  QTemporaryDir dir;
  xPDFGraphics g(595, 842);
  g.TextFont = QStringLiteral("Arial");
  g.DrawString(kName, 50, 100, 0);
  g.DrawString(QStringLiteral("Rechnung Nr. 5001"), 50, 130, 0);
  const QString path = Save(g, dir, QStringLiteral("name.pdf"));
  const QString text = PdfToText(path);
  EXPECT_TRUE(text.contains(kName)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Rechnung Nr. 5001"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
  // pdffonts: the companion is embedded as a subset; the simple font as before.
  const ToolResult fonts = pdftest::Run(QStringLiteral("pdffonts"), {path});
  const QString list = QString::fromUtf8(fonts.out);
  EXPECT_TRUE(list.contains(QRegularExpression(
      QStringLiteral("[A-Z]{6}\\+LiberationSans\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
      << list.toStdString();
  EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("\\nLiberationSans\\s+TrueType\\s+WinAnsi\\s+no"))))
      << list.toStdString();
  // A subset: the embedded program is a small part of the font file.
  const QByteArray bytes = ReadFile(path);
  const QRegularExpressionMatch length1 =
      QRegularExpression(QStringLiteral("/Length1 (\\d+)")).match(QString::fromLatin1(bytes));
  ASSERT_TRUE(length1.hasMatch());
  const qint64 fontFileSize = QFileInfo(Arial()->FontFile()).size();
  EXPECT_LT(length1.captured(1).toLongLong() * 4, fontFileSize) << fontFileSize;
  EXPECT_LT(bytes.size(), 40000);
}

TEST(PdfCompositeFont, GlyphsAreDrawnAsQtDrawsThem) {
  // Each character alone at 100 points, and the whole name at 30 points:
  // the page's ink covers what Qt draws with the same font file, and not
  // what a "?" or the missing glyph would leave.
  QTemporaryDir dir;
  const QSize page(200, 160);
  const QPointF at(40, 120);
  const QImage question = Reference(QStringLiteral("?"), 100, page, at);
  const QImage missing = Reference(QString(QChar(0xE000)), 100, page, at);
  for (const QString& c : {QStringLiteral("\u015E"), QStringLiteral("\u0131"), QStringLiteral("\u0141"),
                           QStringLiteral("\u011F"), QStringLiteral("\u0151")}) {
    SCOPED_TRACE(c.toStdString());
    const auto shown = Ink(Page(c, 100, page, at, dir, QStringLiteral("c%1").arg(c.at(0).unicode())));
    const auto want = Ink(Reference(c, 100, page, at));
    EXPECT_GT(Overlap(shown, want), 0.8);
    EXPECT_LT(Overlap(shown, Ink(question)), 0.5);
    EXPECT_LT(Overlap(shown, Ink(missing)), 0.5);
  }
  const QSize wide(560, 60);
  const auto shown = Ink(Page(kName, 30, wide, QPointF(20, 40), dir, QStringLiteral("name")));
  EXPECT_GT(Overlap(shown, Ink(Reference(kName, 30, wide, QPointF(20, 40)))), 0.75);
}

TEST(PdfCompositeFont, CharactersAreMeasuredWithTheirOwnGlyphs) {
  const auto f = Arial();
  ASSERT_TRUE(f->CanWriteComposite());
  EXPECT_EQ(f->GetCharacterWidth(U'\u015E'), f->GetCharacterWidth(U'S'));
  EXPECT_EQ(f->GetCharacterWidth(U'\u0141'), f->GetCharacterWidth(U'L'));
  EXPECT_NE(f->GetCharacterWidth(U'\u015E'), f->GetCharacterWidth(U'?'));
  EXPECT_EQ(f->GetNormalizedStringWidth(QStringLiteral("\u015E\u00FC")),
            f->GetCharacterWidth(U'S') + f->GetCharacterWidth(U'u'));
  // The standard fonts are not embedded and keep the "?" of the code page.
  auto h = std::make_shared<PDFFont>(QStringLiteral("Helvetica"), false, false);
  h = PDFUtil::CreateOrGetCachedFont(h, QStringLiteral("Helvetica"));
  EXPECT_FALSE(h->CanWriteComposite());
}

TEST(PdfCompositeFont, TextsThatFitTheCodePageKeepTheSimpleFont) {
  FixedClock clock;
  auto draw = [](bool withName) {
    xPDFGraphics g(300, 300);
    g.TextFont = QStringLiteral("Arial");
    g.DrawString(QStringLiteral("Gr\u00F6\u00DFe \u201EMatch\u201C 5 \u20AC"), 10, 20, 0);
    if (withName) g.DrawString(kName, 10, 40, 0);
    return g.GeneratePDFCode();
  };
  const QByteArray plain = draw(false);
  EXPECT_FALSE(plain.contains("/Type0"));
  EXPECT_FALSE(plain.contains("/FontFile2"));
  EXPECT_TRUE(plain.contains("/LiberationSans 12 Tf"));
  EXPECT_TRUE(plain.contains("(Gr\xF6\xDF" "e \x84Match\x93 5 \x80)Tj"));
  const QByteArray mixed = draw(true);
  EXPECT_TRUE(mixed.contains("(Gr\xF6\xDF" "e \x84Match\x93 5 \x80)Tj"));
  EXPECT_TRUE(mixed.contains("/LiberationSans+U 12 Tf"));
  EXPECT_TRUE(mixed.contains("/Font << /LiberationSans 4 0 R /LiberationSans+U "));
  EXPECT_EQ(Count(mixed, "/Subtype /Type0"), 1);
  EXPECT_TRUE(mixed.contains("/ToUnicode "));
}

TEST(PdfCompositeFont, MissingCharactersAndSurrogatePairsGiveAValidFile) {
  FixedClock clock;
  QTemporaryDir dir;
  xPDFGraphics g(300, 300);
  g.TextFont = QStringLiteral("Arial");
  // A character the font lacks, one beyond the first plane, a lone half.
  const QString odd = QStringLiteral("a\u4E2Db") + QString::fromUcs4(U"\U0001D400") + QChar(0xD800) +
                      QStringLiteral(" \u0141");
  g.DrawString(odd, 10, 40, 0);
  g.Bold = true;
  g.DrawString(kName, 10, 80, 0);
  const QString path = Save(g, dir, QStringLiteral("odd.pdf"));
  const QString text = PdfToText(path);
  EXPECT_TRUE(text.contains(QStringLiteral("\u0141"))) << text.toStdString();
  EXPECT_TRUE(text.contains(kName)) << text.toStdString();
  // Regular and bold, and the fallbacks of the characters the font lacks.
  EXPECT_GE(Count(ReadFile(path), "/Subtype /Type0"), 2);
}

TEST(PdfCompositeFont, SubsetOfAFileThatIsNoTrueTypeFontIsEmpty) {
  const std::vector<quint16> glyphs{0, 1, 2};
  EXPECT_TRUE(TrueTypeSubset::Subset(QByteArray(300, 'x'), 0, glyphs).isEmpty());
  EXPECT_TRUE(TrueTypeSubset::Subset(QByteArray(), 0, glyphs).isEmpty());
  EXPECT_TRUE(TrueTypeSubset::WholeFace(QByteArray(300, 'x'), 0).isEmpty());
  const QByteArray font = ReadFile(Arial()->FontFile());
  ASSERT_FALSE(font.isEmpty());
  EXPECT_TRUE(TrueTypeSubset::Subset(font, 1, glyphs).isEmpty());
  // A cut file fails cleanly too.
  EXPECT_TRUE(TrueTypeSubset::Subset(font.left(font.size() / 2), 0, glyphs).isEmpty());
  quint32 count = 0;
  const QByteArray subset = TrueTypeSubset::Subset(font, 0, glyphs, &count);
  EXPECT_FALSE(subset.isEmpty());
  EXPECT_EQ(count, 3u);
}
