// The document forms' frame: line cursor, logo, letterhead and footer.
#include "CashierForms.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "UniversalGraphics.h"
#include "db/PrefDoc.h"
#include "print_support.h"

#include <QImage>
#include <QPainter>

namespace {

using namespace CashierReport;
using printtest::PrintFixture;

// The start position is 40 times the scale: 80 at scale 2 and 40 at scale 1. From there a step of
// 15 leads to 55. The cursor is a shared variable, so each test sets it before use.
TEST(LineCursor, ResetAndSteps) {
  auto pdf = std::make_shared<xPDFGraphics>(595, 842);
  UniversalGraphics g(pdf);
  const BottomLimitScope limit(0);
  resetlf(2);
  EXPECT_EQ(lin, 80);
  resetlf(1);
  lf(15, g, 1);
  EXPECT_EQ(lin, 55);
}

// With the limit at 0, the last permitted position is the page height less 40, here 842 - 40 =
// 802. The step from 700 by 102 lands exactly on it and still fits. The further 0.01 goes past it,
// yet only asking for the next line's position starts the new page and returns 40.
TEST(LineCursor, BreaksOnlyPastTheLimitAndOnlyWhenALineFollows) {
  auto pdf = std::make_shared<xPDFGraphics>(595, 842);
  UniversalGraphics g(pdf);
  const BottomLimitScope limit(0);
  lin = 700;
  lf(102, g, 1);  // exactly page height - 40
  EXPECT_EQ(lineY(g, 1), 802);
  EXPECT_EQ(pdf->PageCount(), 1);
  lf(0.01, g, 1);
  EXPECT_EQ(pdf->PageCount(), 1);  // no line yet, no page
  // Asking for the position is what breaks the page, so the page count is read both before and
  // after this call.
  EXPECT_EQ(lineY(g, 1), 40);
  EXPECT_EQ(pdf->PageCount(), 2);
}

TEST(LineCursor, PageBreakUsesTheScaledTopMargin) {
  QImage page(1190, 1684, QImage::Format_ARGB32_Premultiplied);
  auto painter = std::make_shared<QPainter>(&page);
  int pages = 1;
  // On a painter a new page is only a call of this hook, so the test counts the calls, starting
  // from the one page it already has.
  UniversalGraphics g(painter, [&pages](QPainter&) { ++pages; });
  const BottomLimitScope limit(0);
  // At scale 2 the bottom margin is 2 x 40 = 80, which puts the limit at 1684 - 80 = 1604. That
  // position is still used. One step later the line moves to the top of a new page, at 80 and not
  // at 40.
  lin = 1684 - 80;  // the limit at scale 2
  EXPECT_EQ(lineY(g, 2), 1604);
  lf(1, g, 2);
  EXPECT_EQ(lineY(g, 2), 80);
  EXPECT_EQ(pages, 2);
}

TEST(LineCursor, BottomLimitKeepsLinesAboveTheFooter) {
  auto pdf = std::make_shared<xPDFGraphics>(595, 842);
  UniversalGraphics g(pdf);
  // A limit above 0 replaces the one taken from the page height. A line at 730 still fits, while
  // 730 + 15 = 745 goes to the next page although the paper would reach to 802.
  const BottomLimitScope limit(730);
  lin = 730;
  EXPECT_EQ(lineY(g, 1), 730);
  lf(15, g, 1);
  EXPECT_EQ(lineY(g, 1), 40);
  EXPECT_EQ(pdf->PageCount(), 2);
}

class FrameFixture : public PrintFixture {
 protected:
  // Writes a logo of the given size and colour into the working folder.
  void writeLogo(const QString& name, QSize size, QColor colour) {
    QImage logo(size, QImage::Format_RGB32);
    logo.fill(colour);
    // A failed assertion here leaves only this helper; the calling test runs on and then fails at
    // its own checks.
    ASSERT_TRUE(logo.save(QDir(Vazizodu::WorkingDirectory().nativePath()).filePath(name)));
  }
  void removeLogos() {
    QDir dir(Vazizodu::WorkingDirectory().nativePath());
    // Names are compared without regard to case because the tests write both Logo.png and
    // LOGO.JPG. A logo left in the folder could be drawn in place of the one a test has just
    // written.
    for (const QString& f : dir.entryList(QDir::Files))
      if (f.startsWith(QLatin1String("logo"), Qt::CaseInsensitive)) dir.remove(f);
  }
  // The logo's painted box on a white 595 x 842 picture.
  QRect drawnLogo(int box) {
    QImage page(595, 842, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
      // The inner block ends the painter before the pixels are read.
      auto painter = std::make_shared<QPainter>(&page);
      UniversalGraphics g(painter);
      DrawLogo(g, 100, 50, box);
    }
    // The rectangle starts out null, and uniting a null rectangle with a pixel gives that pixel.
    // The result is the bounding box of everything that is not white, or a null rectangle if
    // nothing was drawn.
    QRect r;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x)
        if (page.pixelColor(x, y) != QColor(Qt::white)) r |= QRect(x, y, 1, 1);
    return r;
  }
};

TEST_F(FrameFixture, LogoFillsItsBoxKeepingItsProportions) {
  removeLogos();
  writeLogo(QStringLiteral("Logo.png"), QSize(40, 20), Qt::red);
  // The box gives the width and the proportions give the height: 40 x 20 is enlarged to 80 x 40.
  EXPECT_EQ(drawnLogo(80), QRect(100, 50, 80, 40));
  removeLogos();
  writeLogo(QStringLiteral("Logo.png"), QSize(300, 100), Qt::blue);
  // The height would be 80 x 100 / 300 = 26.67 and comes out as 26 painted rows.
  EXPECT_EQ(drawnLogo(80), QRect(100, 50, 80, 26));
  removeLogos();
}

// Both halves place a PNG beside a JPEG and tell by the colour at the centre which one was drawn.
// Blue means the PNG, used when the JPEG cannot be decoded; red means the JPEG, found here under a
// name in capitals.
TEST_F(FrameFixture, JpegWinsAndAnUnreadableJpegFallsBackToPng) {
  removeLogos();
  writeLogo(QStringLiteral("Logo.png"), QSize(40, 40), Qt::blue);
  {
    // The file object lives in its own block so that it is closed, and its text written to disk,
    // before the logo is looked for.
    QFile bad(QDir(Vazizodu::WorkingDirectory().nativePath()).filePath(QStringLiteral("Logo.jpg")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("kein Bild");
  }
  QImage page(200, 200, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  {
    auto painter = std::make_shared<QPainter>(&page);
    UniversalGraphics g(painter);
    DrawLogo(g, 0, 0, 80);
  }
  EXPECT_EQ(page.pixelColor(40, 40), QColor(Qt::blue));
  removeLogos();
  writeLogo(QStringLiteral("Logo.png"), QSize(40, 40), Qt::blue);
  writeLogo(QStringLiteral("LOGO.JPG"), QSize(40, 40), Qt::red);
  page.fill(Qt::white);
  {
    auto painter = std::make_shared<QPainter>(&page);
    UniversalGraphics g(painter);
    DrawLogo(g, 0, 0, 80);
  }
  const QColor c = page.pixelColor(40, 40);
  // JPEG does not keep colours exactly, so the red is checked by thresholds rather than by
  // equality.
  EXPECT_GT(c.red(), 200);
  EXPECT_LT(c.blue(), 60);
  removeLogos();
}

TEST_F(FrameFixture, NoLogoWritesTheLogLineAndDrawsNothing) {
  removeLogos();
  // No changed pixel leaves the bounding box null, which equals a default rectangle.
  EXPECT_EQ(drawnLogo(80), QRect());
  EXPECT_TRUE(log.contains(QStringLiteral("DrawLogo: Logo konnte nicht gefunden werden!")));
}

TEST_F(FrameFixture, FooterReadsTheCompanyPreferences) {
  auto pdf = std::make_shared<xPDFGraphics>(595, 842);
  pdf->TextFont = QStringLiteral("Arial");
  UniversalGraphics g(pdf);
  DrawFooter(g, 60, 450, 745, 1, 1);
  // The rule from the left x to the right anchor + 100.
  const auto page = pdf->CurrentPage();
  // The rule has to be the first object the footer draws, since it is looked up at index 0.
  const auto rule = std::dynamic_pointer_cast<xPDFLine>(page->Item(0));
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->PointA->X, 60);
  EXPECT_EQ(rule->PointB->X, 550);
  EXPECT_EQ(rule->PointA->Y, 745);
  const QString path = out.filePath(QStringLiteral("footer.pdf"));
  ASSERT_TRUE(pdf->SavePDF(path));
  printtest::expectValidPdf(path);
  const QString text = printtest::squeezed(printtest::pdfText(path));
  for (const char* expected :
       {"FreiRaum Sport & Freizeit GmbH", "Sport · Outdoor · Freizeit", "Sabine Hartmann", "Am Sportpark 12",
        "12345 Musterstadt", "Ust.-ID: DE123456789", "IBAN: DE32990707000012345678", "BIC: MUSTDEX1XXX"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  }
}

// The order buffer is shared by the whole program and keeps its values after a print. The same
// footer is therefore drawn twice in one file, from the preferences on the first page and from the
// buffer on the second, and the stale company may appear on the second only.
TEST_F(FrameFixture, FooterOfADocumentIgnoresAnEarlierOrder) {
  // An order printed earlier leaves its copy of the company data behind.
  Vazizodu::ordertablefields.setPreSaveValueOf(QStringLiteral("EditCompanyName1"),
                                               QStringLiteral("Alte Firma"));
  Vazizodu::ordertablefields.setPreSaveValueOf(QStringLiteral("EditBankIBAN"), QStringLiteral("DE00ALT"));
  auto pdf = std::make_shared<xPDFGraphics>(595, 842);
  pdf->TextFont = QStringLiteral("Arial");
  UniversalGraphics g(pdf);
  DrawFooter(g, 60, 450, 745, 1, 1, CompanySource::Preferences);
  pdf->NextPage();
  DrawFooter(g, 60, 385, 745, 1, 1, CompanySource::OrderBuffer);
  const QString path = out.filePath(QStringLiteral("footers.pdf"));
  ASSERT_TRUE(pdf->SavePDF(path));
  // The text tool counts pages from 1, whereas the pages of the PDF object count from 0.
  const QString document = printtest::pdfText(path, 1);
  EXPECT_FALSE(document.contains(QStringLiteral("Alte Firma")));
  EXPECT_TRUE(document.contains(QStringLiteral("DE32990707000012345678")));
  const QString orderPage = printtest::pdfText(path, 2);
  EXPECT_TRUE(orderPage.contains(QStringLiteral("Alte Firma")));
  EXPECT_TRUE(orderPage.contains(QStringLiteral("DE00ALT")));
  // Empty order values fall back to the preferences.
  EXPECT_TRUE(orderPage.contains(QStringLiteral("MUSTDEX1XXX")));
}

// The column runs from 405 to 450, so its middle is (405 + 450) / 2 = 427.5. The text starts to
// the left of it by the width of the part before the comma, rounded to a whole point. A number
// without a comma ends at the middle, which keeps its units in line with those of the other rows.
TEST(NumberColumns, CommaStandsOnTheMiddleOfTheColumn) {
  auto pdf = std::make_shared<xPDFGraphics>(595, 842);
  pdf->TextFont = QStringLiteral("Arial");
  pdf->TextSize = 10;
  UniversalGraphics g(pdf);
  DrawDoubleString(g, QStringLiteral("1.234,50"), 405, 450, 100);
  auto text = std::dynamic_pointer_cast<PDFText>(pdf->CurrentPage()->Item(0));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Left, std::round(427.5 - pdf->StringWidth(QStringLiteral("1.234"))));
  DrawDoubleString(g, QStringLiteral("1.234,50"), 405, 450, 100, QStringLiteral("\u20AC"));
  text = std::dynamic_pointer_cast<PDFText>(pdf->CurrentPage()->Item(1));
  ASSERT_TRUE(text);
  // The currency sign is appended after a space and must not move the number: the left edge is the
  // same as without it.
  EXPECT_EQ(text->Left, std::round(427.5 - pdf->StringWidth(QStringLiteral("1.234"))));
  EXPECT_EQ(text->Text, QStringLiteral("1.234,50 \u20AC"));
  DrawDoubleString(g, QStringLiteral("12"), 405, 450, 100);
  text = std::dynamic_pointer_cast<PDFText>(pdf->CurrentPage()->Item(2));
  EXPECT_EQ(text->Left, std::round(427.5 - pdf->StringWidth(QStringLiteral("12"))));
}

TEST(NumberColumns, AmountTextAndValue) {
  EXPECT_EQ(AmountText(1234.5), QStringLiteral("1.234,50"));
  EXPECT_EQ(AmountText(-0.5), QStringLiteral("-0,50"));
  EXPECT_EQ(AmountValue(QStringLiteral("1.234,50")), 1234.5);
  EXPECT_EQ(AmountValue(QStringLiteral("2,5")), 2.5);
  // Text that is no number counts as 0, so a caller cannot tell it from a real zero amount.
  EXPECT_EQ(AmountValue(QStringLiteral("Not found")), 0);
  EXPECT_EQ(AmountValue(QString()), 0);
  // Grouping points survive in a whole number, while text without a number becomes the text 0.
  EXPECT_EQ(WholeNumberText(QStringLiteral("1.234")), QStringLiteral("1.234"));
  EXPECT_EQ(WholeNumberText(QStringLiteral("12")), QStringLiteral("12"));
  EXPECT_EQ(WholeNumberText(QStringLiteral("abc")), QStringLiteral("0"));
}

}  // namespace
