// The address sticker.
#include "CashierForms.h"
#include "PDFText.h"
#include "PdfTextBoxes.h"
#include "UniversalGraphics.h"
#include "print_support.h"

#include <QImage>

namespace {

using namespace CashierReport;
using printtest::squeezed;

// The tests share the customer values in Vazizodu::notetablefields, which live outside the fixture
// object, so each test must fill them by privateCustomer() or by loading a note before it prints.
class StickerTest : public printtest::PrintFixture {
 protected:
  // ASSERT_TRUE returns from this helper only: a control name the table does not accept marks the
  // test as failed, but the caller still runs on.
  void set(const char* control, const QString& value) {
    ASSERT_TRUE(Vazizodu::notetablefields.setPreSaveValueOf(QString::fromLatin1(control), value)) << control;
  }
  // Clears first, so that no field of an earlier note remains beside the ones set here. Surname,
  // first name and salutation are stored apart; the label joins them in another order, "Schulz",
  // "Peter", "Herr" giving "Herrn Peter Schulz".
  void privateCustomer() {
    Vazizodu::notetablefields.clearPreSaveValues();
    set("EditCompanyName1", QStringLiteral("Schulz"));
    set("EditCompanyName2", QStringLiteral("Peter"));
    set("EditCompanyName3", QStringLiteral("Herr"));
    set("CheckCorporateClient", QStringLiteral("Nein"));
    set("EditCompanyStreet", QStringLiteral("Lindenweg 3"));
    set("EditCompanyPostcode", QStringLiteral("12345"));
    set("EditCompanyCity", QStringLiteral("Musterstadt"));
  }
};

TEST_F(StickerTest, PrivateCustomerOnASmallPage) {
  privateCustomer();
  const QString path = savePdf(20, QStringLiteral("sticker.pdf"));
  EXPECT_EQ(printtest::pdfPages(path), 1);
  const printtest::ToolResult info = printtest::run(QStringLiteral("pdfinfo"), {path});
  EXPECT_TRUE(info.out.contains("421 x 298 pts")) << info.out.toStdString();
  const QString text = squeezed(printtest::pdfText(path));
  for (const char* expected : {"Absender", "FreiRaum Sport & Freizeit GmbH", "Am Sportpark 12",
                               "12345 Musterstadt", "Empfänger", "Herrn Peter Schulz", "Lindenweg 3"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  }
  // Drawn a second time in memory, because the line positions are read from the pages' text list.
  auto pdf = Printing::drawPdf(PrintJob{20, {}, {}, {}, {}, false});
  const auto t = printtest::pageTexts(*pdf, 0);
  std::vector<double> recipient;
  bool after = false;
  for (const auto& [y, s] : t) {
    // Tested before the heading is compared, so the heading's own 150 is not collected.
    if (after) recipient.push_back(y);
    if (s == QStringLiteral("Empf\u00E4nger")) {
      EXPECT_EQ(y, 150);
      after = true;
    }
  }
  // Name, street and town follow the heading in steps of 20. The exact comparison also fails if
  // anything is drawn after them.
  EXPECT_EQ(recipient, (std::vector<double>{170, 190, 210}));
}

TEST_F(StickerTest, NamesBeyondTheCodePageShowOnTheLabel) {
  privateCustomer();
  set("EditCompanyName1", QStringLiteral("Y\u0131lmaz-\u0141ukasiewicz"));
  set("EditCompanyName2", QStringLiteral("\u015E\u00FCkr\u00FC"));
  const QString path = savePdf(20, QStringLiteral("namen.pdf"));
  const QString name = QStringLiteral("Herrn \u015E\u00FCkr\u00FC Y\u0131lmaz-\u0141ukasiewicz");
  const QString text = squeezed(printtest::pdfText(path));
  EXPECT_TRUE(text.contains(name)) << text.toStdString();
  // The rendered label shows ink where the name stands.
  const pdfboxes::Boxes boxes = pdfboxes::read(path);
  const pdfboxes::Word* word = boxes.find(QStringLiteral("Y\u0131lmaz-\u0141ukasiewicz"));
  ASSERT_NE(word, nullptr) << boxes.text().toStdString();
  // At 72 dpi one pixel is one point, so the word's box indexes the image without scaling.
  const printtest::ToolResult r = printtest::run(
      QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), path, out.filePath(QStringLiteral("etikett"))});
  ASSERT_EQ(r.exitCode, 0);
  // pdftoppm adds ".png" to the name given to it.
  const QImage page(out.filePath(QStringLiteral("etikett.png")));
  ASSERT_FALSE(page.isNull());
  int dark = 0;
  for (int y = int(word->yMin); y <= int(word->yMax); ++y)
    for (int x = int(word->xMin); x <= int(word->xMax); ++x) dark += qGray(page.pixel(x, y)) < 128;
  // Extracted text can be right while the glyphs are missing from the page; only dark pixels prove
  // that they are drawn.
  EXPECT_GT(dark, 30);
}

TEST_F(StickerTest, FiveCorporateLinesLeaveNoBlankSecondLabel) {
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  ASSERT_EQ(StickerAddressLines().size(), 5);
  const QString path = savePdf(20, QStringLiteral("sticker5.pdf"));
  EXPECT_EQ(printtest::pdfPages(path), 1);
  const QString text = squeezed(printtest::pdfText(path));
  EXPECT_TRUE(text.contains(QStringLiteral("Sportplatzweg 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("12349 Musterstadt")));
}

TEST_F(StickerTest, ALineAfterTheLastGoesToTheNextLabel) {
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  auto sticker = std::make_shared<xPDFGraphics>(421, 298);
  UniversalGraphics g(sticker);
  PrintAdressSticker(g, 1, 1);
  ASSERT_EQ(sticker->PageCount(), 1);
  // A sixth line, as a longer address would have, starts the next label.
  g.DrawString(QStringLiteral("Zeile 6"), 220, lineY(g, 1), 0, false);
  ASSERT_EQ(sticker->PageCount(), 2);
  const auto second = printtest::pageTexts(*sticker, 1);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].first, 40);
}

TEST_F(StickerTest, NameLinesAreReadWithoutTheModeKey) {
  privateCustomer();
  {
    // The block destroys this connection before the preferences are reopened, so they are read
    // afresh with the key gone.
    SQLiteDatabase file(ls.prefs);
    ASSERT_TRUE(file.Connect());
    file.ExecuteSQL(QStringLiteral("delete from preferences where name = 'pref.radiosystemmodewholesale'"));
  }
  ls.reopenPrefs();
  // value(0) yields an empty text for an empty list, so that case fails the comparison instead of
  // reading out of range.
  EXPECT_EQ(StickerAddressLines().value(0), QStringLiteral("Herrn Peter Schulz"));
}

}  // namespace
