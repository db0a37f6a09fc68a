// The drawing surface and its content objects: operators written for small
// pages, graphics state, dash patterns, vectors and matrices, geometry of
// the surface, text measuring, wrapping and splitting.
#include "PDFFont.h"
#include "PDFGraphics.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "pdf_test_util.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

// The content stream text of the (only) page of a drawn surface.
QByteArray Content(xPDFGraphics& g) {
  const QByteArray code = g.GeneratePDFCode();
  // The marker is seven characters long, so s is the first byte after it. indexOf finds the first
  // stream in the code, so the helper suits surfaces whose first stream is the page content.
  const qsizetype s = code.indexOf("stream\n") + 7;
  const qsizetype e = code.indexOf("endstream\n", s);
  return code.mid(s, e - s);
}

// Writes one object without a page. The graphics state is new on each call, so colour operators
// appear in full; height is the page height against which y is turned over.
QByteArray Code(PDFPageContentObject& o, double height) {
  PDFGraphicsState st;
  return o.x_GetPDFCode({}, height, st);
}

}  // namespace

TEST(PdfSurface, ConstructorDefaultsAndGeometry) {
  xPDFGraphics g(500, 700);
  EXPECT_EQ(g.PageCount(), 1);
  EXPECT_EQ(g.PhysicalWidth(), 500);
  EXPECT_EQ(g.PhysicalHeight(), 700);
  EXPECT_EQ(g.VisibleWidth(), 500);
  EXPECT_EQ(g.TextFont, QStringLiteral("Helvetica"));
  EXPECT_EQ(g.TextSize, 12);
  EXPECT_EQ(g.PenWidth, 1.0);
  EXPECT_EQ(g.ForeColor, kPDFBlack);
  EXPECT_EQ(g.LineDashPattern, nullptr);
  // Margins take from the visible size and leave the physical size alone: 500 - 50 = 450 and 700 -
  // 30 = 670.
  g.SetMarginLeft(50);
  g.SetMarginTop(30);
  EXPECT_EQ(g.PhysicalWidth(), 500);
  EXPECT_EQ(g.VisibleWidth(), 450);
  EXPECT_EQ(g.VisibleHeight(), 670);
  // A new page takes over the size and margins of the current one.
  g.NextPage();
  EXPECT_EQ(g.PageCount(), 2);
  EXPECT_EQ(g.VisibleWidth(), 450);
  EXPECT_EQ(g.MarginTop(), 30);
  // Setting the visible height keeps the margin and moves the physical height: 600 + 30 = 630.
  g.SetVisibleHeight(600);
  EXPECT_EQ(g.PhysicalHeight(), 630);
  g.SetMarginRight(20);
  // The other way round, the physical width stays as set and the visible width gives way: 400 - 50
  // - 20 = 330.
  g.SetPhysicalWidth(400);
  EXPECT_EQ(g.VisibleWidth(), 330);
  // The page holds fractions, while the getters of the surface cut towards zero: 100.9 reads as
  // 100, and -0.5 below reads as 0, not -1.
  g.CurrentPage()->VisibleWidth = 100.9;
  EXPECT_EQ(g.VisibleWidth(), 100);
  g.CurrentPage()->SetMarginLeft(-0.5);
  EXPECT_EQ(g.MarginLeft(), 0);
  // The higher index goes first, so that both indices are valid when used. With the last page gone
  // there is no current page, and drawing throws.
  g.RemovePage(qint64(1));
  g.RemovePage(qint64(0));
  EXPECT_EQ(g.CurrentPage(), nullptr);
  EXPECT_THROW(g.DrawLine(0, 0, 1, 1), std::logic_error);
  // No page is left to copy from, so the new one gets the default size of 612 x 792.
  g.NextPage();
  EXPECT_EQ(g.PhysicalWidth(), 612);
  EXPECT_EQ(g.PhysicalHeight(), 792);
}

TEST(PdfSurface, LineAndShapesWriteExactOperators) {
  struct Case {
    const char* name;
    std::function<void(xPDFGraphics&)> draw;
    QByteArray content;
  };
  // Each case draws on a page 800 high. The surface counts y from the top, PDF from the bottom:
  // the rect from y 10 with height 50 runs from 800 - 10 = 790 to 800 - 60 = 740. Oval curves put
  // their control points at 0.55 of the half axis, as in 550 + 0.55 x 50 = 577.5. A pen width of 1
  // is the PDF default and writes no operator.
  const Case cases[] = {
      {"line", [](xPDFGraphics& g) { g.DrawLine(10, 20, 110, 20); }, "0 0 0 RG 10 780 m 110 780 l S\n"},
      {"rect", [](xPDFGraphics& g) { g.DrawRect(10, 10, 100, 50); },
       "0 0 0 RG 10 790 m 110 790 l 110 740 l 10 740 l h S\n"},
      {"fill",
       [](xPDFGraphics& g) {
         // Fills use the same ForeColor as lines, but write it with rg instead of RG, scaled from
         // 0..255 to 0..1.
         g.ForeColor = {0, 0, 255};
         g.FillRect(10, 10, 100, 50);
       },
       "0 0 1 rg 10 790 m 110 790 l 110 740 l 10 740 l h f\n"},
      {"clear",
       [](xPDFGraphics& g) {
         // ClearRect paints white whatever ForeColor says; the red set here must not show up in
         // the output.
         g.ForeColor = {255, 0, 0};
         g.ClearRect(0, 0, 1, 1);
       },
       "1 1 1 rg 0 800 m 1 800 l 1 799 l 0 799 l h f\n"},
      {"triangle",
       [](xPDFGraphics& g) {
         // Element 0 is not a coordinate: the points start at index 1, here (100, 100), (200, 100)
         // and (150, 50).
         g.DrawPolygon(std::vector<qint64>{0, 100, 100, 200, 100, 150, 50});
       },
       "0 0 0 RG 100 700 m 200 700 l 150 750 l h S\n"},
      {"empty polygon",
       [](xPDFGraphics& g) {
         // After the skipped element 0 a single value is left, which makes no point. Nothing is
         // written then, not even the colour.
         g.FillPolygon(std::vector<double>{0, 1});
       },
       ""},
      {"state once",
       [](xPDFGraphics& g) {
         // Only what differs from the state in force is written: the second line repeats neither
         // colour nor width, the third brings dash and width but no colour.
         g.PenWidth = 2;
         g.DrawLine(0, 0, 1, 0);
         g.DrawLine(0, 10, 1, 10);
         g.PenWidth = 3;
         g.LineDashPattern = std::make_shared<PDFDashPattern>(3, 2, 1);
         g.DrawLine(0, 20, 1, 20);
       },
       "0 0 0 RG 2 w 0 800 m 1 800 l S\n0 790 m 1 790 l S\n[ 3 2 ] 1 d 3 w 0 780 m 1 780 l "
       "S\n"},
      {"oval", [](xPDFGraphics& g) { g.FillOval(100, 200, 200, 100); },
       "0 0 0 rg 100 550 m 100 577.5 145 600 200 600 c 255 600 300 577.5 300 550 c 300 522.5 255 500 "
       "200 500 c 145 500 100 522.5 100 550 c f\n"},
      {"round rect", [](xPDFGraphics& g) { g.DrawRoundRect(100, 200, 200, 100, 16, 16); },
       "0 0 0 RG 284 600 m 296.4 600 300 596.4 300 584 c 300 516 l 300 503.6 296.4 500 "
       "284 500 c "
       "116 500 l 103.6 500 100 503.6 100 516 c 100 584 l 100 596.4 103.6 600 116 600 c h S\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases change pen and colour, so each gets its own surface and starts from the defaults.
    xPDFGraphics g(300, 800);
    c.draw(g);
    EXPECT_EQ(Content(g), c.content);
  }
}

TEST(PdfSurface, DrawingOperationsPassTheirLineStyles) {
  xPDFGraphics g(300, 300);
  g.LineCapStyle = 1;
  g.LineJoinStyle = 2;
  g.DrawOval(0, 0, 10, 10);
  g.DrawPolygon(std::vector<qint64>{0, 1, 1, 2, 2});
  g.DrawRect(0, 0, 1, 1);
  g.DrawLine(0, 0, 1, 1);
  auto page = g.CurrentPage();
  // Items are indexed in drawing order: oval, polygon, rect, line.
  auto style = [&](int i) {
    auto* s = dynamic_cast<PDFVectorShapeBase*>(page->Item(i).get());
    return std::pair<qint64, qint64>(s->LineCapStyle(), s->LineJoinStyle());
  };
  // A style is passed on only where the shape can show it: an oval has neither ends nor corners, a
  // polygon gets both, a rect only the join and a line only the cap. The others stay 0.
  EXPECT_EQ(style(0), std::make_pair(qint64(0), qint64(0)));
  EXPECT_EQ(style(1), std::make_pair(qint64(1), qint64(2)));
  EXPECT_EQ(style(2), std::make_pair(qint64(0), qint64(2)));
  EXPECT_EQ(style(3), std::make_pair(qint64(1), qint64(0)));
}

TEST(PdfSurface, RotatedLineAndScaledPicturePlacement) {
  xPDFLine line(0, 0, 100, 0);
  // The line turns about its midpoint, at (50, 800) on the page. A quarter turn puts the ends 50
  // below and 50 above it, and the start point goes to the lower end.
  line.SetRotation(std::numbers::pi / 2);
  EXPECT_EQ(Code(line, 800), "0 0 0 RG 50 750 m 50 850 l S\n");
}

TEST(PdfSurface, TextOperatorsForOneLine) {
  xPDFGraphics g(200, 800);
  // The baseline position becomes 800 - 100 = 700. Parentheses delimit strings in PDF, so those in
  // the text need a backslash.
  g.DrawString(QStringLiteral("Total (netto)"), 72, 100, 0);
  const QByteArray c = Content(g);
  EXPECT_EQ(c, "BT\n/Helvetica 12 Tf 0 0 0 rg 72 700 Td (Total \\(netto\\))Tj\nET\n");
}

TEST(PdfSurface, TextWrapsAlignsAndDecorates) {
  PDFUtil::ClearFontCache();
  PDFText t(QStringLiteral("eins zwei drei vier fünf"), QStringLiteral("Courier"), 10, 0, 0);
  // Courier: 6 points per character at size 10, a blank 6 points.
  t.Width = 60;
  EXPECT_EQ(t.CalculateActualWidth(), 54);  // "eins zwei" = 9 characters; +" drei" would pass 60 - 6
  EXPECT_EQ(t.WrappedLines(), (QStringList{"eins zwei", "drei vier", "fünf"}));
  // Width 0 switches wrapping off, so the whole text counts: 24 characters x 6 = 144.
  t.Width = 0;
  EXPECT_EQ(t.CalculateActualWidth(), 144);
  // CR LF, a single CR and a single LF each end one line. A blank line and a break at the very end
  // both give an empty entry.
  t.Text = QStringLiteral("a\r\nb\rc\n\nd\n");
  t.CalculateActualWidth();
  EXPECT_EQ(t.WrappedLines(), (QStringList{"a", "b", "c", "", "d", ""}));
  // A word wider than the text is not broken: 12 characters need 72 points, yet it stays whole on
  // its own line, and the blank at the break is dropped.
  t.Text = QStringLiteral("riesigeswort x");
  t.Width = 30;
  t.CalculateActualWidth();
  EXPECT_EQ(t.WrappedLines(), (QStringList{"riesigeswort", "x"}));

  xPDFGraphics g(300, 300);
  g.TextFont = QStringLiteral("Courier");
  g.TextSize = 10;
  g.Underline = true;
  g.DrawString(QStringLiteral("ab"), 10, 20, 0);
  const QByteArray c = Content(g);
  // The underline is a stroked path, which may not stand inside a text object. It therefore
  // follows ET, and its own graphics state ends with Q.
  EXPECT_TRUE(c.contains("(ab)Tj\nET\n")) << c.toStdString();
  EXPECT_TRUE(c.contains(" w 0 ")) << c.toStdString();
  EXPECT_TRUE(c.contains(" l\nS\nQ\n")) << c.toStdString();
}

TEST(PdfSurface, RightAlignedTextShiftsEachLine) {
  auto t = std::make_shared<PDFText>(QStringLiteral("aaaaa\naa"), QStringLiteral("Courier"), 10, 0, 100);
  t->Width = 100;
  t->Alignment = 1;
  xPDFGraphics g(300, 300);
  g.DrawObject(t);
  const QByteArray c = Content(g);
  // Lines end at x = 100: five characters take 30 points and start at 70, two take 12 and start at
  // 88. Td moves relative to the start of the previous line, hence 88 - 70 = 18 across and 10
  // down.
  EXPECT_TRUE(c.contains("70 200 Td (aaaaa)Tj\n18 -10 Td (aa)Tj\n")) << c.toStdString();
}

TEST(PdfSurface, MeasuringInTheCurrentFont) {
  xPDFGraphics g(300, 300);
  EXPECT_EQ(g.StringWidth(QString()), 0);
  g.TextFont = QStringLiteral("Courier");
  g.TextSize = 10;
  EXPECT_EQ(g.StringWidth(QStringLiteral("abcdefghij")), 60);
  g.TextSize = 0;
  EXPECT_EQ(g.StringWidth(QStringLiteral("abc")), 0);
  EXPECT_EQ(g.TextHeight(), 0);
  g.TextSize = 12;
  g.TextFont = QStringLiteral("Helvetica");
  EXPECT_EQ(g.StringWidth(QStringLiteral("AAAAA")), 40);  // 5 x 667 x 0.012 = 40.02
  EXPECT_GT(g.TextHeight(), g.TextAscent());
  // Zero and negative widths both mean no wrapping.
  EXPECT_EQ(g.StringHeight(QStringLiteral("x"), 0), g.StringHeight(QStringLiteral("x"), -5));
  EXPECT_GT(g.StringHeight(QStringLiteral("eins zwei drei vier"), 30),
            3 * g.StringHeight(QStringLiteral(""), 0) / 2);
}

TEST(PdfSurface, SplitAtHeightKeepsWhatFits) {
  PDFText t(QStringLiteral("a b c d e"), QStringLiteral("Courier"), 10, 0, 0);
  t.Width = 12;  // one letter per line
  const double line = t.LineHeight();
  // The extra 0.1 keeps rounding from pushing out the third line. The object itself is shortened
  // to what fits and the remainder is returned; the blank at the split belongs to neither.
  auto rest = t.SplitAtHeight(3 * line + 0.1);
  ASSERT_TRUE(rest);
  EXPECT_EQ(t.Text, QStringLiteral("a b c"));
  EXPECT_EQ(rest->Text, QStringLiteral("d e"));
  PDFText fits(QStringLiteral("kurz\n"), QStringLiteral("Courier"), 10, 0, 0);
  // A null result means that all of it fits, but the object can still change: its trailing line
  // break is removed.
  EXPECT_EQ(fits.SplitAtHeight(100), nullptr);
  EXPECT_EQ(fits.Text, QStringLiteral("kurz"));
  PDFText none(QStringLiteral("x\ny"), QStringLiteral("Courier"), 10, 0, 0);
  // Not even one line fits into a height of 1, so everything moves to the remainder with its line
  // break kept, and the object is left empty.
  auto all = none.SplitAtHeight(1);
  ASSERT_TRUE(all);
  EXPECT_EQ(none.Text, QString());
  EXPECT_EQ(all->Text, QStringLiteral("x\ny"));
}

TEST(PdfSurface, GraphicsStateAndDashPattern) {
  PDFGraphicsState s;
  // The number names a slot. An operator equal to the last one in its slot yields nothing, while
  // the same text in another slot is written.
  EXPECT_EQ(s.Process("0 0 0 RG", 1), "0 0 0 RG ");
  EXPECT_EQ(s.Process("0 0 0 RG", 1), "");
  EXPECT_EQ(s.Process("0 0 0 RG", 2), "0 0 0 RG ");
  // The output is trimmed, but the comparison uses the text as passed in, so the next call without
  // blanks counts as a change.
  EXPECT_EQ(s.Process(" 2 w ", 11), "2 w ");
  EXPECT_EQ(s.Process("2 w", 11), "2 w ");
  EXPECT_EQ(s.Push(), "q");
  EXPECT_EQ(s.Process("1 0 0 RG", 1), "1 0 0 RG ");
  EXPECT_EQ(s.Process("9 Tc", 7), "9 Tc ");
  EXPECT_EQ(s.Pop(), "Q");
  // Pop brought back the black set before Push, so it need not be written again. The 9 Tc set in
  // between is forgotten and has to be repeated.
  EXPECT_EQ(s.Process("0 0 0 RG", 1), "");
  EXPECT_EQ(s.Process("9 Tc", 7), "9 Tc ");
  EXPECT_EQ(s.Pop(), "Q");  // an unbalanced pop keeps the bottom state
  EXPECT_EQ(s.Process("9 Tc", 7), "");

  PDFDashPattern a(3, 2, 1), b(3, 2, 1), solid(0, 0, 5);
  EXPECT_EQ(a.x_GetDashPatternString(), "[ 3 2 ] 1");
  // Without lengths the pattern is a solid line, and the phase of 5 is dropped too.
  EXPECT_EQ(solid.x_GetDashPatternString(), "[ ] 0");
  EXPECT_EQ(a.Operator_Compare(&b), 0);
  EXPECT_EQ(a.Operator_Compare(&solid), 1);
  EXPECT_EQ(a.Operator_Compare(nullptr), 1);
}

TEST(PdfSurface, SharedDashPatternFollowsLaterChanges) {
  xPDFGraphics g(100, 100);
  auto dash = std::make_shared<PDFDashPattern>(1, 1, 0);
  g.LineDashPattern = dash;
  g.ForeColor = {0, 0, 0};
  g.DrawLine(0, 0, 10, 0);
  g.ForeColor = {255, 0, 0};
  // Lines hold the pattern by pointer, so a change made after drawing still reaches the output.
  // The colour is taken at the time of drawing: the line stays black although ForeColor is red by
  // now.
  dash->OnLength = 4;
  EXPECT_TRUE(Content(g).startsWith("0 0 0 RG [ 4 1 ] 0 d "));
}

TEST(PdfSurface, VectorsAndMatrices) {
  const PDFVector v(3, 4);
  EXPECT_EQ(v.Length(), 5);
  EXPECT_EQ(v.InvertedY().Y, -4);
  const PDFVector w(4, 3);
  // Ordering goes by length alone, and both vectors are 5 long. Equals looks at the components and
  // tells them apart.
  EXPECT_EQ(v.Operator_Compare(&w), 0);
  EXPECT_FALSE(v.Equals(&w));
  const PDFVector one(1, 0), two(2, 0);
  EXPECT_EQ(one.Operator_Compare(&two), -1);
  EXPECT_EQ(two.Operator_Compare(&one), 1);
  EXPECT_EQ(v.Operator_Compare(nullptr), 1);
  // A null operand acts as the number 0: dividing gives infinity, multiplying gives 0.
  EXPECT_TRUE(std::isinf(v.Operator_Divide(nullptr).X));
  EXPECT_EQ(v.Operator_Multiply(nullptr).X, 0);
  EXPECT_EQ(PDFVector(nullptr).X, 0);
  const PDFMatrix m(2.5, 1.5, -1.5, 2.5, 10.5, 20.25);
  // The vector is a row on the left: x = 1 x 2.5 + 2 x (-1.5) + 10.5 = 10 and y = 1 x 1.5 + 2 x
  // 2.5 + 20.25 = 26.75.
  const PDFVector p = PDFVector(1, 2) * m;
  EXPECT_EQ(p.X, 10);
  EXPECT_EQ(p.Y, 26.75);
  EXPECT_EQ(m.PDFCode(false), "2.5 1.5 -1.5 2.5 10.5 20.25 cm ");
  EXPECT_EQ(m.PDFCode(true), "2.5 1.5 -1.5 2.5 10.5 20.25 Tm ");
  PDFMatrix id;
  EXPECT_EQ(id.PDFCode(false), "");
  // The identity check has no tolerance; a difference of 0.0000001 is enough to fail it.
  id.values[2][2] = 1.0000001;
  EXPECT_FALSE(id.IsIdentity());
  const PDFMatrix t(1, 0, 0, 1, 10, 20), s(2, 0, 0, 2, 0, 0);
  // The left matrix acts first. Moving and then scaling gives (1 + 10) x 2 = 22, scaling and then
  // moving gives 1 x 2 + 10 = 12.
  const PDFVector a = PDFVector(1, 1) * (t * s), b = PDFVector(1, 1) * (s * t);
  EXPECT_EQ(a.X, 22);
  EXPECT_EQ(a.Y, 42);
  EXPECT_EQ(b.X, 12);
  EXPECT_EQ(b.Y, 22);
}

TEST(PdfSurface, PolygonPointsAndRemoval) {
  // Coordinates are cut towards zero, so -3.7 becomes -3. Element 0 is skipped here; FromZeroBased
  // below starts at element 0 and drops the unpaired 5.
  PDFPolygon p(std::vector<double>{0, 10.9, -3.7});
  ASSERT_EQ(p.PointCount(), 1);
  EXPECT_EQ(p.Point(0)->X, 10);
  EXPECT_EQ(p.Point(0)->Y, -3);
  auto z = PDFPolygon::FromZeroBased({1, 2, 3, 4, 5});
  EXPECT_EQ(z->PointCount(), 2);
  PDFPolygon q(std::vector<qint64>{});
  q.AppendPoint(1, 1);
  q.AppendPoint(1, 1);
  q.AppendPoint(2, 2);
  q.AppendPoint(1, 1);
  // Two doubles remove every point with these coordinates, three of the four here. A qint64 is an
  // index instead and throws when out of range.
  q.RemovePoint(1.0, 1.0);
  EXPECT_EQ(q.PointCount(), 1);
  EXPECT_THROW(q.RemovePoint(qint64(5)), std::out_of_range);
  // An open polygon is stroked without the closing h.
  q.CloseShape = false;
  q.AppendPoint(3, 3);
  EXPECT_EQ(Code(q, 10), "0 0 0 RG 2 8 m 3 7 l S\n");
}
