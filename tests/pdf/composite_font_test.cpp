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
QImage Reference(const QString& text, int size, QSize page, QPointF baseline, QString fontFile = {}) {
  const QRawFont raw(fontFile.isEmpty() ? Arial()->FontFile() : fontFile, size, QFont::PreferNoHinting);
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
            const QString& name, const QString& family = QStringLiteral("Arial")) {
  xPDFGraphics g(page.width(), page.height());
  g.TextFont = family;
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
  // Regular and bold, and one for each fallback font: the one that draws
  // the Chinese character, and a second only if that one lacks the
  // mathematical letter (a fallback in use is taken again where it can).
  for (const char32_t c : {U'\u4E2D', U'\U0001D400'}) EXPECT_FALSE(Arial()->HasGlyph(c)) << quint32(c);
  const auto chinese = Arial()->FallbackFor(U'\u4E2D');
  ASSERT_NE(chinese, nullptr) << "no installed font has U+4E2D (scripts/deps.sh installs one)";
  const bool oneForBoth = QRawFont(chinese->FontFile(), 12).supportsCharacter(0x1D400u);
  if (!oneForBoth) {
    ASSERT_NE(Arial()->FallbackFor(U'\U0001D400'), nullptr)
        << "no installed font has U+1D400 (scripts/deps.sh installs one)";
  }
  EXPECT_EQ(Count(ReadFile(path), "/Subtype /Type0"), oneForBoth ? 3 : 4) << chinese->FontFile().toStdString();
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

namespace {

// The first character of a text (a surrogate pair as one).
char32_t First(const QString& text) { return text.toUcs4().value(0); }

// A temporary font family whose file the test gives; the lookup of every
// other family is unchanged.
class FamilyFile {
 public:
  FamilyFile(const QString& family, const QString& file, int face = 0) {
    PDFFont::SetFileResolver([family, file, face](const QString& f, bool, bool, int* index) {
      *index = f == family ? face : 0;
      if (f == family) return file;
      // The families the tests use otherwise, as fontconfig finds them.
      const ToolResult r = pdftest::Run(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), f});
      return QString::fromUtf8(r.out);
    });
  }
  ~FamilyFile() {
    PDFFont::SetFileResolver(nullptr);
    PDFUtil::ClearFontCache();
  }
};

}  // namespace

TEST(PdfCompositeFont, CharactersTheFontLacksAreDrawnFromAnInstalledFallbackFont) {
  // The CJK name, a check mark and an emoji: Liberation Sans has none of
  // them; each is drawn from the font fontconfig chooses (the fallback fonts
  // the dependencies install), embedded as a subset, and extracts as written.
  QTemporaryDir dir;
  const QSize page(260, 120);
  const QPointF at(20, 90);
  const QImage missing = Reference(QString(QChar(0xE000)), 60, page, at);
  int tried = 0;
  for (const QString& text :
       {QStringLiteral("\u738B\u5C0F\u660E"), QStringLiteral("\u2713"), QString::fromUcs4(U"\U0001F600")}) {
    SCOPED_TRACE(text.toStdString());
    const auto fallback = Arial()->FallbackFor(First(text));
    // The fonts that draw them come with the dependencies: a missing one
    // is a failure, not a case passed unchecked.
    if (!fallback) {
      ADD_FAILURE() << "no installed font has " << text.toStdString() << " (scripts/deps.sh installs one)";
      continue;
    }
    ++tried;
    const QString name = QStringLiteral("fb%1").arg(tried);
    const auto shown = Ink(Page(text, 60, page, at, dir, name));
    EXPECT_GT(Overlap(shown, Ink(Reference(text, 60, page, at, fallback->FontFile()))), 0.7);
    EXPECT_LT(Overlap(shown, Ink(missing)), 0.5);
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    ExpectValid(path);
    EXPECT_EQ(PdfToText(path).trimmed(), text);
    const QString fonts = QString::fromUtf8(pdftest::Run(QStringLiteral("pdffonts"), {path}).out);
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("[A-Z]{6}\\+") +
                                                  QRegularExpression::escape(fallback->PostScriptName()) +
                                                  QStringLiteral("\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
        << fonts.toStdString();
    // Measured with the glyph that draws it.
    EXPECT_EQ(Arial()->GetCharacterWidth(First(text)), fallback->GlyphWidth(fallback->GlyphOf(First(text))));
  }
  EXPECT_EQ(tried, 3);
}

TEST(PdfCompositeFont, LinesMixingTheFontAndFallbacksExtractAsWritten) {
  FixedClock clock;
  QTemporaryDir dir;
  const QString lines[] = {
      QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e \u2013 Gr\u00F6\u00DFe XL \u2713"),
      QStringLiteral("Anna ") + QString::fromUcs4(U"\U0001F600"),
      QStringLiteral("\u738B\u5C0F\u660E, \u957F\u5B89\u8857 1\u53F7, \u5317\u4EAC"),
  };
  for (const QString& line : lines)
    for (const char32_t c : line.toUcs4())
      ASSERT_TRUE(Arial()->HasGlyph(c) || Arial()->FallbackFor(c))
          << "no installed font has U+" << std::hex << quint32(c) << " (scripts/deps.sh installs one)";
  xPDFGraphics g(595, 842);
  g.TextFont = QStringLiteral("Arial");
  qint64 y = 100;
  for (const QString& line : lines) g.DrawString(line, 50, y += 30, 0);
  // Wrapped in a box, bold too.
  g.Bold = true;
  g.DrawString(lines[0] + QStringLiteral(" ") + lines[2], 50, 300, 120);
  const QString path = Save(g, dir, QStringLiteral("mixed.pdf"));
  EXPECT_TRUE(g.MissingCharacters().isEmpty()) << g.MissingCharacters().toStdString();
  // Every font is embedded: Ghostscript, without the system's fonts,
  // substitutes none and draws the page without a complaint.
  EXPECT_FALSE(GhostscriptWithoutSystemFonts(path, dir).contains(QStringLiteral("substitute")));
  const QString text = PdfToText(path);
  for (const QString& line : lines) EXPECT_TRUE(text.contains(line)) << text.toStdString();
}

TEST(PdfCompositeFont, ACharacterNoFontHasKeepsItsPlaceInTheTextAndIsToldOnce) {
  FixedClock clock;
  QTemporaryDir dir;
  // Characters of a private-use plane that no font has.
  const QString a = QString::fromUcs4(U"\U0010FFFD"), b = QString::fromUcs4(U"\U0010FFFC");
  ASSERT_FALSE(Arial()->FallbackFor(First(a)) || Arial()->FallbackFor(First(b)))
      << "an installed font draws the private-use test characters";
  xPDFGraphics g(300, 300);
  g.TextFont = QStringLiteral("Arial");
  const QString line = QStringLiteral("Anna ") + a + QStringLiteral(" und ") + b + QStringLiteral(" \u0141");
  g.DrawString(line, 10, 40, 0);
  g.DrawString(b + a + a, 10, 80, 0);
  const QString path = Save(g, dir, QStringLiteral("missing.pdf"));
  const QString text = PdfToText(path);
  EXPECT_TRUE(text.contains(line)) << text.toStdString();
  EXPECT_TRUE(text.contains(b + a + a)) << text.toStdString();
  EXPECT_EQ(g.MissingCharacters(), a + b);
  // A write whose texts are all drawn tells nothing.
  xPDFGraphics plain(300, 300);
  plain.TextFont = QStringLiteral("Arial");
  plain.DrawString(QStringLiteral("\u0141\u00F3d\u017A"), 10, 40, 0);
  plain.GeneratePDFCode();
  EXPECT_TRUE(plain.MissingCharacters().isEmpty());
}

TEST(PdfCompositeFont, SubsetHoldsOnlyTheGlyphsShownRenumberedAndDrawnAlike) {
  const QByteArray font = ReadFile(Arial()->FontFile());
  ASSERT_FALSE(font.isEmpty());
  const QString chars = QStringLiteral("\u015E\u0131\u0141\u011F\u0151\u00C5\u01FA\u1EA0");
  std::vector<quint16> order{0};
  for (const char32_t c : chars.toUcs4()) order.push_back(Arial()->GlyphOf(c));
  quint32 count = 0;
  const QByteArray subset = TrueTypeSubset::Subset(font, 0, order, &count);
  ASSERT_FALSE(subset.isEmpty());
  EXPECT_GE(count, order.size());
  EXPECT_LT(count, order.size() + 12);  // the parts of composite glyphs
  // No entries for the glyphs left out: the hinting programs and a few
  // hundred bytes per glyph.
  EXPECT_LT(subset.size(), 16000) << subset.size();
  const QRawFont before(font, 100, QFont::PreferNoHinting), after(subset, 100, QFont::PreferNoHinting);
  ASSERT_TRUE(after.isValid());
  for (size_t i = 1; i < order.size(); ++i) {
    SCOPED_TRACE(i);
    const QPainterPath want = before.pathForGlyph(order[i]), got = after.pathForGlyph(quint32(i));
    EXPECT_FALSE(got.isEmpty());
    EXPECT_EQ(got.boundingRect(), want.boundingRect());
    EXPECT_EQ(got.elementCount(), want.elementCount());
    EXPECT_EQ(after.advancesForGlyphIndexes({quint32(i)}), before.advancesForGlyphIndexes({order[i]}));
  }
  // Written: the file stays small.
  FixedClock clock;
  QTemporaryDir dir;
  xPDFGraphics g(300, 300);
  g.TextFont = QStringLiteral("Arial");
  g.DrawString(chars, 10, 40, 0);
  const QString path = Save(g, dir, QStringLiteral("small.pdf"));
  EXPECT_EQ(PdfToText(path).trimmed(), chars);
  EXPECT_LT(ReadFile(path).size(), 14000);
}

// The name drawn in the family `family`, served by the font `file`: it looks
// as Qt draws it from that file, the PDF is valid and extracts as written,
// and pdffonts lists the font as `fontsLine` matches. Returns the PDF's path.
static QString DrawnInFamily(const QString& file, const QString& family, const QString& base, QTemporaryDir& dir,
                      const QString& fontsLine) {
  FamilyFile served(family, file);
  FixedClock clock;
  const QSize page(560, 60);
  const auto shown = Ink(Page(kName, 30, page, QPointF(20, 40), dir, base, family));
  EXPECT_GT(Overlap(shown, Ink(Reference(kName, 30, page, QPointF(20, 40), file))), 0.75);
  const QString path = dir.filePath(base + QStringLiteral(".pdf"));
  ExpectValid(path);
  EXPECT_EQ(PdfToText(path).trimmed(), kName);
  const QString fonts = QString::fromUtf8(pdftest::Run(QStringLiteral("pdffonts"), {path}).out);
  EXPECT_TRUE(fonts.contains(QRegularExpression(fontsLine))) << fonts.toStdString();
  return path;
}

TEST(PdfCompositeFont, AFontThatMayNotBeSubsetIsEmbeddedWhole) {
  // Liberation Sans with fsType "no subsetting" (0x0100).
  QByteArray font = ReadFile(Arial()->FontFile());
  ASSERT_GT(font.size(), 12);
  const auto u16 = [&](qint64 at) { return quint32(quint8(font[at])) << 8 | quint8(font[at + 1]); };
  const auto u32 = [&](qint64 at) { return u16(at) << 16 | u16(at + 2); };
  qint64 os2 = -1;
  for (quint32 i = 0; i < u16(4); ++i)
    if (font.mid(12 + 16 * i, 4) == "OS/2") os2 = u32(12 + 16 * i + 8);
  ASSERT_GT(os2, 0);
  font[os2 + 8] = 0x01, font[os2 + 9] = 0x00;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("whole.ttf"));
  ASSERT_TRUE(WriteFile(file, font));
  const QString path = DrawnInFamily(file, QStringLiteral("Ganz"), QStringLiteral("whole"), dir,
                                     QStringLiteral("\\nLiberationSans\\s+CID TrueType\\s+Identity-H\\s+yes\\s+no\\s+yes"));
  const QByteArray bytes = ReadFile(path);
  EXPECT_TRUE(bytes.contains("/CIDToGIDMap "));
  EXPECT_FALSE(bytes.contains("/CIDToGIDMap /Identity"));
  const QRegularExpressionMatch length1 =
      QRegularExpression(QStringLiteral("/Length1 (\\d+)")).match(QString::fromLatin1(bytes));
  ASSERT_TRUE(length1.hasMatch());
  EXPECT_GE(length1.captured(1).toLongLong(), font.size());
}

TEST(PdfCompositeFont, AFontWithCffOutlinesIsWrittenCompositeInsteadOfQuestionMarks) {
  const ToolResult r = pdftest::Run(QStringLiteral("fc-match"),
                                    {QStringLiteral("-f"), QStringLiteral("%{file}"), QStringLiteral("Nimbus Sans:fontformat=CFF")});
  const QString file = QString::fromUtf8(r.out);
  ASSERT_TRUE(ReadFile(file).startsWith("OTTO")) << "no OpenType font with CFF outlines installed (fonts-urw-base35): "
                                                 << file.toStdString();
  QTemporaryDir dir;
  DrawnInFamily(file, QStringLiteral("Kurven"), QStringLiteral("cff"), dir,
                QStringLiteral("CID Type 0C \\(OT\\)\\s+Identity-H\\s+yes\\s+no\\s+yes"));
}

namespace {

// The file fontconfig finds for a pattern.
QString Matched(const QString& pattern) {
  return QString::fromUtf8(pdftest::Run(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), pattern}).out);
}

// A TrueType collection ("ttcf") of the given font files, in that order:
// each font's table directory and tables as they are, its table offsets
// counted from the collection's start.
QByteArray Collection(const QList<QByteArray>& fonts) {
  const auto put32 = [](QByteArray& b, qint64 at, quint32 v) {
    for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (24 - 8 * i));
  };
  QByteArray out("ttcf");
  out.append(QByteArray::fromHex("00010000"));
  out.append(4 + 4 * fonts.size(), '\0');
  put32(out, 8, quint32(fonts.size()));
  for (qsizetype n = 0; n < fonts.size(); ++n) {
    while (out.size() % 4) out.append('\0');
    const quint32 base = quint32(out.size());
    put32(out, 12 + 4 * n, base);
    QByteArray font = fonts[n];
    const quint32 tables = quint32(quint8(font[4])) << 8 | quint8(font[5]);
    for (quint32 i = 0; i < tables; ++i) {
      const qint64 at = 12 + 16 * qint64(i) + 8;
      quint32 offset = 0;
      for (int k = 0; k < 4; ++k) offset = offset << 8 | quint8(font[at + k]);
      put32(font, at, offset + base);
    }
    out.append(font);
  }
  return out;
}

}  // namespace

TEST(PdfCompositeFont, AFaceOfATrueTypeCollectionIsReadDrawnAndEmbeddedAsItself) {
  // Liberation Sans Bold as the collection's first face, Regular as its
  // second; the family is served by the second.
  const QString regular = Matched(QStringLiteral("Liberation Sans:regular"));
  const QString bold = Matched(QStringLiteral("Liberation Sans:bold"));
  ASSERT_NE(regular, bold);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("sammlung.ttc"));
  ASSERT_TRUE(WriteFile(file, Collection({ReadFile(bold), ReadFile(regular)})));
  FamilyFile served(QStringLiteral("Sammlung"), file, 1);
  FixedClock clock;
  const QSize page(560, 60);
  const auto shown = Ink(Page(kName, 30, page, QPointF(20, 40), dir, QStringLiteral("ttc"), QStringLiteral("Sammlung")));
  const double asRegular = Overlap(shown, Ink(Reference(kName, 30, page, QPointF(20, 40), regular)));
  const double asBold = Overlap(shown, Ink(Reference(kName, 30, page, QPointF(20, 40), bold)));
  EXPECT_GT(asRegular, 0.75);
  EXPECT_LT(asBold, asRegular - 0.1) << asBold << " / " << asRegular;
  const QString path = dir.filePath(QStringLiteral("ttc.pdf"));
  ExpectValid(path);
  EXPECT_EQ(PdfToText(path).trimmed(), kName);
  // The second face, not the first, embedded as a subset.
  const QString fonts = QString::fromUtf8(pdftest::Run(QStringLiteral("pdffonts"), {path}).out);
  EXPECT_TRUE(fonts.contains(QRegularExpression(
      QStringLiteral("[A-Z]{6}\\+LiberationSans\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
      << fonts.toStdString();
  EXPECT_FALSE(fonts.contains(QStringLiteral("Bold"))) << fonts.toStdString();
}
