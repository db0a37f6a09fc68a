// The drawing interface over a painter and over the PDF surface.
#include "PDFGraphics.h"
#include "PDFPicture.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "UniversalGraphics.h"
#include "zip/Exceptions.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<xPDFGraphics> a4() { return std::make_shared<xPDFGraphics>(595, 842); }

// Fetches the object drawn last on the current page. The page must already hold one, because the
// index is the count less 1. If the object is of another type the cast gives null, which the tests
// assert against before they use it.
template <typename T>
std::shared_ptr<T> lastObject(xPDFGraphics& pdf) {
  const auto page = pdf.CurrentPage();
  return std::dynamic_pointer_cast<T>(page->Item(page->Count() - 1));
}

TEST(UniversalGraphicsPdf, RoundsCoordinatesToWholePoints) {
  auto pdf = a4();
  UniversalGraphics g(pdf);
  g.DrawLine(10.4, 20.6, 300.2, 20.6);
  const auto line = lastObject<xPDFLine>(*pdf);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->PointA->X, 10);
  EXPECT_EQ(line->PointA->Y, 21);
  EXPECT_EQ(line->PointB->X, 300);
  EXPECT_EQ(line->PointB->Y, 21);
}

// The font size follows the same rounding, 10.4 to 10, and so does the left edge, 50.7 to 51. The
// last argument of the call asks for condensed text; the position is the same with it.
TEST(UniversalGraphicsPdf, TextSizeRoundsAndStringDropsCondense) {
  auto pdf = a4();
  UniversalGraphics g(pdf);
  g.TextSize(10.4);
  EXPECT_EQ(pdf->TextSize, 10);
  g.DrawString(QStringLiteral("Hallo"), 50.7, 100, 0, true);
  const auto text = lastObject<PDFText>(*pdf);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Left, 51);
  EXPECT_EQ(text->Top, 100);
}

TEST(UniversalGraphicsPdf, StyleGoesToTheSurface) {
  auto pdf = a4();
  UniversalGraphics g(pdf);
  g.Bold(true);
  g.TextFont(QStringLiteral("Arial"));
  g.ForeColor(QColor(255, 0, 0));
  EXPECT_TRUE(pdf->Bold);
  EXPECT_EQ(pdf->TextFont, QStringLiteral("Arial"));
  // The colour arrives on the surface as its three components, in the order red, green, blue.
  EXPECT_EQ(pdf->ForeColor, (PDFColor{255, 0, 0}));
}

TEST(UniversalGraphicsPdf, HeightIsTheVisibleHeightAndNextPageAddsOne) {
  auto pdf = a4();
  UniversalGraphics g(pdf);
  EXPECT_EQ(g.Height(), 842);
  g.NextPage();
  EXPECT_EQ(pdf->PageCount(), 2);
  // The height is that of one page and does not grow with the page count. The line cursor relies
  // on this when it works out the bottom limit.
  EXPECT_EQ(g.Height(), 842);
  auto sticker = std::make_shared<xPDFGraphics>(421, 298);
  EXPECT_EQ(UniversalGraphics(sticker).Height(), 298);
}

TEST(UniversalGraphicsPdf, TextHeightCutsTheWrapWidth) {
  auto pdf = a4();
  UniversalGraphics g(pdf);
  const QString text = QStringLiteral("ein zwei drei vier fuenf sechs sieben acht neun zehn elf zwoelf");
  // Unlike coordinates, a wrap width is cut and not rounded: 120.9 is measured as 120. Rounding up
  // to 121 could let a word fit that does not fit in the real width.
  EXPECT_EQ(g.TextHeight(text, 120.9), double(pdf->StringHeight(text, 120)));
  EXPECT_GT(g.TextHeight(text, 120.9), g.TextHeight(QStringLiteral("ein"), 120.9));
}

// The pixels and the shown size are kept apart: the image stays at 200 x 100 while it is displayed
// at 100 x 50 points, so a smaller display loses no detail.
TEST(UniversalGraphicsPdf, PictureKeepsItsPixelsAndIsShownAtTheDestinationSize) {
  auto pdf = a4();
  UniversalGraphics g(pdf);
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  g.DrawPicture(picture, 10.2, 20.7, 100, 50, 0, 0, 200, 100);
  const auto page = pdf->CurrentPage();
  ASSERT_EQ(page->Count(), 1);
  const auto image = std::dynamic_pointer_cast<PDFPictureImage>(page->Item(0));
  ASSERT_TRUE(image);
  ASSERT_TRUE(image->Image);
  EXPECT_EQ(image->Image->size(), QSize(200, 100));
  EXPECT_EQ(image->DisplayWidth(), 100);
  EXPECT_EQ(image->DisplayHeight(), 50);
  EXPECT_EQ(image->GetTopLeftPoint()->X, 10);
  // A null picture adds no object, hence the count of 1 below.
  g.DrawPicture(QImage(), 0, 0, 10, 10, 0, 0, 10, 10);
  EXPECT_EQ(page->Count(), 1);
}

// The drawing interface does not keep its surface alive; the caller owns it. Once the last owner
// lets go, drawing throws instead of reaching a dead object, and the getter returns null.
TEST(UniversalGraphicsPdf, ReleasedSurfaceThrows) {
  auto pdf = a4();
  UniversalGraphics g(pdf);
  pdf.reset();
  EXPECT_THROW(g.DrawString(QStringLiteral("x"), 0, 0), NilObjectException);
  EXPECT_EQ(g.PDFGraphics(), nullptr);
}

TEST(UniversalGraphicsPainter, KeepsFractionsAndSizes) {
  QImage page(595, 842, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  auto painter = std::make_shared<QPainter>(&page);
  UniversalGraphics g(painter);
  g.TextSize(10.4);
  // The size counts in device units whatever the device's resolution.
  EXPECT_NEAR(painter->font().pointSizeF() * page.logicalDpiY() / 72.0, 10.4, 1e-4);
  EXPECT_EQ(g.Height(), 842);
  EXPECT_EQ(g.Graphics(), painter.get());
  EXPECT_EQ(g.PDFGraphics(), nullptr);
  g.ForeColor(Qt::black);
  g.FillRect(10, 10, 100, 50);
  // Painting must be finished before the image is read.
  painter->end();
  EXPECT_EQ(page.pixelColor(50, 30), QColor(Qt::black));
  EXPECT_EQ(page.pixelColor(150, 30), QColor(Qt::white));
}

TEST(UniversalGraphicsPainter, PictureIsScaledIntoTheDestination) {
  QImage page(300, 300, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  auto painter = std::make_shared<QPainter>(&page);
  UniversalGraphics g(painter);
  QImage picture(200, 100, QImage::Format_RGB32);
  picture.fill(Qt::red);
  g.DrawPicture(picture, 0, 0, 100, 50, 0, 0, 200, 100);
  painter->end();
  // The destination covers x 0 to 99 and y 0 to 49. The first point lies inside, the second to the
  // right of it and the third below it, so a picture drawn unscaled would colour the last two.
  EXPECT_EQ(page.pixelColor(90, 40), QColor(Qt::red));
  EXPECT_EQ(page.pixelColor(110, 40), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(90, 60), QColor(Qt::white));
}

TEST(UniversalGraphicsPainter, WrapsAtTheWrapWidth) {
  QImage page(600, 600, QImage::Format_ARGB32_Premultiplied);
  auto painter = std::make_shared<QPainter>(&page);
  UniversalGraphics g(painter);
  g.TextFont(QStringLiteral("Arial"));
  g.TextSize(10);
  const QString text = QStringLiteral("ein zwei drei vier fuenf sechs sieben acht neun zehn");
  const double one = g.TextHeight(QStringLiteral("ein"), 0);
  EXPECT_GT(one, 0);
  // A wrap width of 0 means no wrapping, so the long text is as high as a single word. At a width
  // of 60 it needs at least three lines.
  EXPECT_NEAR(g.TextHeight(text, 0), one, 1e-9);
  EXPECT_GE(g.TextHeight(text, 60), 3 * one);
  // Each line break starts a new line, and a carriage return with its line feed counts as one
  // break: three lines, not four.
  EXPECT_NEAR(g.TextHeight(QStringLiteral("a\nb\r\nc"), 0), 3 * one, 1e-9);
}

// A painter that was given and then released is an error, even for a mere height query. It must
// not be treated like an interface built with no surface at all, which ignores drawing and
// measures 0, as the next test shows.
TEST(UniversalGraphicsPainter, ReleasedContextThrowsAndDoesNotFallThrough) {
  QImage page(10, 10, QImage::Format_ARGB32_Premultiplied);
  auto painter = std::make_shared<QPainter>(&page);
  UniversalGraphics g(painter);
  painter->end();
  painter.reset();
  EXPECT_THROW(g.DrawString(QStringLiteral("x"), 0, 0), NilObjectException);
  EXPECT_THROW(g.Height(), NilObjectException);
}

TEST(UniversalGraphicsNone, IgnoresDrawingAndMeasuresZero) {
  UniversalGraphics g;
  g.DrawString(QStringLiteral("x"), 1, 2);
  g.NextPage();
  EXPECT_EQ(g.Height(), 0);
  EXPECT_EQ(g.StringWidth(QStringLiteral("abc")), 0);
  EXPECT_EQ(g.TextHeight(QStringLiteral("abc"), 10), 0);
}

TEST(UniversalGraphicsPainter, NextPageCallsTheHookWithThePainter) {
  QImage page(10, 10, QImage::Format_ARGB32_Premultiplied);
  auto painter = std::make_shared<QPainter>(&page);
  int calls = 0;
  // The hook gets the very painter the interface was built with, and runs once for each page
  // change.
  UniversalGraphics g(painter, [&calls, &painter](QPainter& p) {
    EXPECT_EQ(&p, painter.get());
    ++calls;
  });
  g.NextPage();
  g.NextPage();
  EXPECT_EQ(calls, 2);
}

}  // namespace
