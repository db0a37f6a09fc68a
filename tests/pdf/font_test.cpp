// Fonts: standard fonts with their standard names and widths, other
// families as TrueType dictionaries, font errors, resource names and the
// font numbering of several writes in one run.
#include "PDFFont.h"
#include "PDFGraphics.h"
#include "PDFResources.h"
#include "pdf_test_util.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {
// Checks how a requested font name becomes a face, its widths and the font objects of a written
// file. Load takes the way through the shared font cache, so what it returns may come from an
// earlier request, and a font that cannot be loaded throws PDFDocumentException. Tests that
// replace the file lookup must therefore put it back and empty the cache. The later tests write
// whole documents and compare font dictionaries, resource names and object numbers as text.
std::shared_ptr<PDFFont> Load(const QString& name, bool bold = false, bool italic = false) {
  auto f = std::make_shared<PDFFont>(name, bold, italic);
  return PDFUtil::CreateOrGetCachedFont(f, PDFUtil::GenerateLongFontName(name, bold, italic));
}
}  // namespace

// Widths are in thousandths of the font size, so an A of 667 is 6.67 points wide at size 10. The
// cases also cover a lower-case family name, the euro sign, which lies outside Latin-1, and
// Courier, where i and W are equally wide.
TEST(PdfFont, StandardFontsCarryStandardNamesAndWidths) {
  struct Case {
    const char* family;
    bool bold, italic;
    const char* name;
    char32_t ch;
    double width;
  };
  const Case cases[] = {
      {"Helvetica", false, false, "Helvetica", U'A', 667},
      {"Helvetica", false, false, "Helvetica", U' ', 278},
      {"Helvetica", false, false, "Helvetica", U'€', 556},
      {"Helvetica", true, false, "Helvetica-Bold", U'A', 722},
      {"Helvetica", false, true, "Helvetica-Oblique", U'W', 944},
      {"helvetica", true, true, "Helvetica-BoldOblique", U'a', 556},
      {"Times", false, false, "Times-Roman", U'A', 722},
      {"Times", true, true, "Times-BoldItalic", U'A', 667},
      {"Courier", false, false, "Courier", U'i', 600},
      {"Courier", true, true, "Courier-BoldOblique", U'W', 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + " " + c.name);
    const auto f = Load(QString::fromLatin1(c.family), c.bold, c.italic);
    EXPECT_TRUE(f->IsStandardFont());
    EXPECT_EQ(f->PostScriptName(), QString::fromLatin1(c.name));
    EXPECT_EQ(f->GetCharacterWidth(c.ch), c.width);
  }
  // The two symbol fonts have no bold or italic face in the table above. The space in the second
  // request must be gone from the standard name.
  EXPECT_EQ(Load("Symbol")->PostScriptName(), QStringLiteral("Symbol"));
  EXPECT_EQ(Load("Zapf Dingbats")->PostScriptName(), QStringLiteral("ZapfDingbats"));
}

// Needs the Liberation fonts on the machine that runs it. The widths of A and the space equal
// those of Helvetica, but the font must not count as a standard font.
TEST(PdfFont, ArialResolvesToLiberationSans) {
  const auto f = Load(QStringLiteral("Arial"));
  EXPECT_FALSE(f->IsStandardFont());
  EXPECT_EQ(f->PostScriptName(), QStringLiteral("LiberationSans"));
  EXPECT_EQ(f->GetCharacterWidth(U'A'), 667);
  EXPECT_EQ(f->SpaceWidth(), 278);
  EXPECT_GT(f->GetFontMetrics().Ascent, 800);
  // Descent is negative because it is measured from the baseline, downwards.
  EXPECT_LT(f->GetFontMetrics().Descent, -150);
  EXPECT_EQ(Load(QStringLiteral("Arial"), true)->PostScriptName(), QStringLiteral("LiberationSans-Bold"));
}

TEST(PdfFont, CharactersOutsideTheCodePageAreMeasuredAndWrittenAsQuestionMark) {
  const auto f = Load(QStringLiteral("Helvetica"));
  EXPECT_EQ(f->GetCharacterWidth(U'中'), f->GetCharacterWidth(U'?'));
  EXPECT_EQ(f->GetNormalizedStringWidth(QStringLiteral("a中")),
            f->GetNormalizedStringWidth(QStringLiteral("a?")));
  // The emoji is two UTF-16 units but one character, so it must be measured as one question mark,
  // not two.
  EXPECT_EQ(f->GetNormalizedStringWidth(QString::fromUcs4(U"a😀")),
            f->GetNormalizedStringWidth(QStringLiteral("a?")));
  // The umlaut and the euro sign become the single bytes E4 and 80, the Chinese character a
  // question mark. Both brackets and the backslash get a backslash in front, as they would
  // otherwise end the PDF string or start an escape.
  EXPECT_EQ(PDFUtil::EncodeTextForPDFWithFont(QStringLiteral("ä€中(\\)"), *f),
            QByteArray("(\xE4\x80?\\(\\\\\\))"));
  EXPECT_EQ(PDFUtil::EncodeTextForPDFWithFont(QString::fromUcs4(U"😀"), *f), QByteArray("(?)"));
  // A lone surrogate half, at the end or before another character, is one "?".
  const QString lone = QString(QChar(0xD83D)) + QLatin1Char('a') + QChar(0xDE00) + QChar(0xD83D);
  // The literal is split because two question marks and a closing bracket in a row form a
  // trigraph, which some compiler modes read as another character.
  EXPECT_EQ(PDFUtil::EncodeTextForPDFWithFont(lone, *f), QByteArray("(?a?"
                                                                    "?)"));
}

TEST(PdfFont, MissingOrBrokenFontFileIsAnErrorEveryTimeAndNotCached) {
  // Puts back the lookup and empties the font cache however the test ends, so no other test meets
  // the resolver below or the font loaded at the end.
  ResolverGuard guard;
  QTemporaryDir dir;
  const QString junk = dir.filePath(QStringLiteral("junk.ttf"));
  ASSERT_TRUE(WriteFile(junk, QByteArray(200, 'x')));
  QString answer;
  // The resolver holds answer by reference, so assigning to answer later changes what the lookup
  // finds without setting a new resolver.
  PDFFont::SetFileResolver([&answer](const QString&, bool, bool, int* index) {
    *index = 0;
    return answer;
  });
  // The second round must fail just like the first. A failed font left in the cache would be
  // handed out here without an error.
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      Load(QStringLiteral("Kaputt"));
      ADD_FAILURE() << "no error";
    } catch (const PDFDocumentException& e) {
      EXPECT_EQ(e.ErrorNumber, 1);
      EXPECT_EQ(e.Message, QStringLiteral("Could not find font file for font \"Kaputt\"."));
    }
  }
  // Now the lookup gives a file that exists but holds no font, and the error changes from 1 to 10.
  answer = junk;
  try {
    Load(QStringLiteral("Kaputt"));
    ADD_FAILURE() << "no error";
  } catch (const PDFDocumentException& e) {
    EXPECT_EQ(e.ErrorNumber, 10);
    EXPECT_EQ(e.Message, QStringLiteral("Could not parse font file for font \"Kaputt\"."));
  }
  // A drawing in that font fails the save cleanly, and measuring raises the error.
  xPDFGraphics g(100, 100);
  g.TextFont = QStringLiteral("Kaputt");
  g.DrawString(QStringLiteral("x"), 1, 20, 0);
  // SavePDF turns the font error into a false result, whereas StringWidth lets the exception
  // through to its caller.
  EXPECT_FALSE(g.SavePDF(dir.filePath(QStringLiteral("x.pdf"))));
  EXPECT_THROW(g.StringWidth(QStringLiteral("x")), PDFDocumentException);
  // Once the file is there, the same name loads.
  PDFFont::SetFileResolver(nullptr);
  // With the usual lookup back, the name that failed three times under Load succeeds, so none of
  // the failures was remembered.
  EXPECT_TRUE(Load(QStringLiteral("Kaputt"))->IsLoaded());
}

// Constructing a PDFFont does not load it; Load does that through the cache. Asking too early is a
// std::logic_error, not the PDFDocumentException used for font files.
TEST(PdfFont, UnloadedFontHasNoMetrics) {
  PDFFont f(QStringLiteral("Helvetica"), false, false);
  EXPECT_THROW(f.GetFontMetrics(), std::logic_error);
}

// Both family names lead to the same face, yet each request gets its own resource. Without the
// suffix +2 both would use one key in the font dictionary. The Tf operators must use the same two
// names as that dictionary.
TEST(PdfFont, TwoRequestsForOneFaceGetDistinctResourceNames) {
  FixedClock clock;
  xPDFGraphics g(300, 300);
  g.TextFont = QStringLiteral("Arial");
  g.DrawString(QStringLiteral("eins"), 10, 20, 0);
  g.TextFont = QStringLiteral("Liberation Sans");
  g.DrawString(QStringLiteral("zwei"), 10, 40, 0);
  const QByteArray code = g.GeneratePDFCode();
  EXPECT_TRUE(code.contains("/Font << /LiberationSans "));
  EXPECT_TRUE(code.contains("/LiberationSans+2 "));
  EXPECT_TRUE(code.contains("/LiberationSans 12 Tf"));
  EXPECT_TRUE(code.contains("/LiberationSans+2 12 Tf"));
}

TEST(PdfFont, TrueTypeFontHasWidthsAndDescriptorStandardFontHasNone) {
  FixedClock clock;
  xPDFGraphics g(300, 300);
  g.TextFont = QStringLiteral("Arial");
  g.DrawString(QStringLiteral("A"), 10, 20, 0);
  g.TextFont = QStringLiteral("Helvetica");
  g.DrawString(QStringLiteral("A"), 10, 40, 0);
  const QByteArray code = g.GeneratePDFCode();
  // Fonts are numbered in the order of their use. The TrueType font takes two objects, 4 for
  // itself and 5 for its descriptor, so Helvetica follows as 6. Both width lists begin at
  // character 32, the space, with 278.
  EXPECT_TRUE(
      code.contains("4 0 obj << /Type /Font /Subtype /TrueType /BaseFont /LiberationSans /FirstChar 32 "
                    "/LastChar 255 /Widths [ 278 278 355 "));
  EXPECT_TRUE(code.contains("/Encoding /WinAnsiEncoding /FontDescriptor 5 0 R >> endobj\n"));
  EXPECT_TRUE(
      code.contains("5 0 obj << /Type /FontDescriptor /FontName /LiberationSans /Flags 32 /FontWeight 400 "
                    "/StemV 86 /FontBBox [ "));
  EXPECT_TRUE(
      code.contains("6 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 255 "
                    "/Widths [ 278 278 355 "));
  // The pattern matches the descriptor object only, not the reference to it in the font
  // dictionary.
  EXPECT_EQ(Count(code, "/Type /FontDescriptor "), 1);
}

TEST(PdfFont, DescriptorSaysWeightAndStyleSoAReaderWithoutTheFontKeepsThem) {
  // Fonts written without their file: a reader that substitutes another
  // font chooses it by these entries, so a bold heading stays bold.
  // Ghostscript without the system's fonts picks the face of its own set.
  FixedClock clock;
  QTemporaryDir dir;
  // Flags is a sum of bits: 32 for a font with the usual Latin letters, 64 for italic and 262144
  // for forced bold. Bold alone gives 262176, italic alone 96 and both together 262240.
  struct Case {
    bool bold, italic;
    const char* name;
    const char* style;
    const char* substitute;
  };
  const Case cases[] = {
      {false, false, "/LiberationSans ", "/Flags 32 /FontWeight 400 /StemV 86 ", "NimbusSans-Regular"},
      {true, false, "/LiberationSans-Bold ", "/Flags 262176 /FontWeight 700 /StemV 159 ", "NimbusSans-Bold"},
      {false, true, "/LiberationSans-Italic ", "/Flags 96 /FontWeight 400 /StemV 86 ", "NimbusSans-Italic"},
      {true, true, "/LiberationSans-BoldItalic ", "/Flags 262240 /FontWeight 700 /StemV 159 ",
       "NimbusSans-BoldItalic"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xPDFGraphics g(300, 300);
    g.TextFont = QStringLiteral("Arial");
    g.Bold = c.bold;
    g.Italic = c.italic;
    g.DrawString(QStringLiteral("\u00DCberschrift"), 10, 20, 0);
    const QByteArray code = g.GeneratePDFCode();
    // The blank at the end of each name keeps /LiberationSans from matching the longer names of
    // the other styles.
    EXPECT_TRUE(code.contains(QByteArray("/Type /FontDescriptor /FontName ") + c.name + c.style)) << code.constData();
    const QString path = dir.filePath(QStringLiteral("style.pdf"));
    ASSERT_TRUE(WriteFile(path, code));
    const QString said = GhostscriptWithoutSystemFonts(path, dir);
    // The word boundary matters: without it the pattern for NimbusSans-Bold would also accept
    // NimbusSans-BoldItalic.
    EXPECT_TRUE(said.contains(QRegularExpression(QStringLiteral("/%1\\b").arg(QLatin1String(c.substitute)))))
        << said.toStdString();
  }
}

TEST(PdfFont, EachWriteNumbersItsFontsAfresh) {
  FixedClock clock;
  // The extra lines make the second document's page content longer but add no font. The font is
  // never set, so the text uses the default, Helvetica.
  auto make = [](int extraLines) {
    auto g = std::make_unique<xPDFGraphics>(300, 300);
    for (int i = 0; i < extraLines; ++i) g->DrawLine(0, i, 10, i);
    g->DrawString(QStringLiteral("Text"), 10, 100, 0);
    return g;
  };
  const QByteArray first = make(0)->GeneratePDFCode();
  const QByteArray second = make(3)->GeneratePDFCode();
  EXPECT_TRUE(first.contains("/Font << /Helvetica 4 0 R >>"));
  // A font counter that ran on from the first write would give a number other than 4 here.
  EXPECT_TRUE(second.contains("/Font << /Helvetica 4 0 R >>"));
  EXPECT_TRUE(second.contains("4 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "));
}
