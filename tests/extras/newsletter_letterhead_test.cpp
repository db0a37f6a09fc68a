// The letterhead the newsletter editor carries: where the footer's texts
// and line go, which values it takes, and how the logo fits its square.
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VazizoduFieldTables.h"
#include "newsletter/NewsletterLetterhead.h"
#include "newsletter_support.h"

#include <QDir>
#include <QPainter>

namespace {

using NewsletterLetterhead::FooterValues;

// Turns each text into "text@x,y", so that a whole layout compares as one list and a failure shows
// text and position together. The order is that of the layout's list.
QStringList placed(const NewsletterLetterhead::FooterLayout& l) {
  QStringList out;
  for (const auto& t : l.texts) out << QStringLiteral("%1@%2,%3").arg(t.text).arg(t.x).arg(t.y);
  return out;
}

// At scale 1 the numbers can be followed directly: the line runs from 50 to 400 + 100, the first
// text stands 15 below it and each further one 10 lower. The right column starts at 400 - 40 =
// 360, level with the first name.
TEST(NewsletterLetterhead, FooterAtScaleOneWithAllNames) {
  const FooterValues v{"N1", "N2", "N3", "Kontakt", "Stra\u00DFe 1", "12345", "Ort", "DE1", "IBAN1", "BIC1"};
  const auto l = NewsletterLetterhead::footerLayout(v, 50, 400, 700, 1, 1);
  EXPECT_EQ(l.line, QLineF(50, 700, 500, 700));
  EXPECT_FLOAT_EQ(l.fontSize, 8);
  EXPECT_EQ(placed(l), (QStringList{"N1@50,715", "N2@50,725", "N3@50,735", "Kontakt@50,745",
                                    "Stra\u00DFe 1@50,755", "12345 Ort@50,765", "Ust.-ID: DE1@360,715",
                                    "IBAN: IBAN1@360,725", "BIC: BIC1@360,735"}));
}

// Unequal scales show which one acts where. Across, 2 gives the line's end 301 + 200 = 501 and the
// right column 301 - 80 = 221; the left edge 10.5 is not scaled. Down, 1.5 gives 100 * 1.5 = 150,
// the font 8 * 1.5 = 12 and steps of 15. The left column keeps its halves (172.5), the right one
// has whole numbers (172).
TEST(NewsletterLetterhead, EmptySecondAndThirdNamesTakeNoLineOtherEmptyValuesDo) {
  const FooterValues v{"N1", "", "", "", "", "", "", "", "", ""};
  const auto l = NewsletterLetterhead::footerLayout(v, 10.5, 301, 100, 2, 1.5);
  EXPECT_EQ(l.line, QLineF(10.5, 150, 501, 150));
  EXPECT_FLOAT_EQ(l.fontSize, 12);
  EXPECT_EQ(placed(l), (QStringList{"N1@10.5,172.5", "@10.5,187.5", "@10.5,202.5", " @10.5,217.5",
                                    "Ust.-ID: @221,172", "IBAN: @221,187", "BIC: @221,202"}));
}

TEST(NewsletterLetterhead, ValuesComeFromTheOrderFieldsElseFromThePreferences) {
  nltest::Fixture f;
  Vazizodu::initializeOrders();
  // The field is found by its control name, so the test does not depend on its place in the table;
  // -1 means there is none.
  const int field = [] {
    for (int i = 0; i < Vazizodu::ordertablefields.fieldCount(); ++i)
      if (Vazizodu::ordertablefields.controlName(i) == QLatin1String("EditCompanyName1")) return i;
    return -1;
  }();
  ASSERT_GE(field, 0);
  // The table is shared by the whole program. Emptying it first makes sure that only the one value
  // set below comes from the order.
  Vazizodu::ordertablefields.clearPreSaveValues();
  Vazizodu::ordertablefields.setPreSaveValue(field, QStringLiteral("Aus dem Auftrag"));
  const FooterValues v = NewsletterLetterhead::footerValues();
  EXPECT_EQ(v.name1, QStringLiteral("Aus dem Auftrag"));
  EXPECT_EQ(v.contact, QStringLiteral("Sabine Hartmann"));
  EXPECT_EQ(v.city, QStringLiteral("Musterstadt"));
  EXPECT_EQ(v.iban, QStringLiteral("DE32990707000012345678"));
  EXPECT_EQ(v.name2, QStringLiteral("Sport \u00B7 Outdoor \u00B7 Freizeit"));
  EXPECT_TRUE(v.name3.isEmpty());  // an empty value and an empty preference
  // Emptied again, or later tests in the same process would find this company name.
  Vazizodu::ordertablefields.clearPreSaveValues();
}

TEST(NewsletterLetterhead, LogoFillsItsSquareAsFarAsItsProportionsAllow) {
  struct Case {
    QSize picture;
    int size;
    QSize fitted;
  };
  // Small pictures are enlarged too: 20 x 40 becomes 25 x 50. The shorter side is rounded, 10 * 3
  // / 7 = 4.28 to 4. An empty picture or a square of size 0 gives a default QSize, which is
  // invalid (-1 x -1).
  const Case cases[] = {{{200, 100}, 50, {50, 25}}, {{20, 40}, 50, {25, 50}}, {{30, 30}, 90, {90, 90}},
                        {{3, 7}, 10, {4, 10}},      {{0, 10}, 50, {}},        {{10, 10}, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height() << " in " << c.size);
    EXPECT_EQ(NewsletterLetterhead::fittedLogoSize(c.picture, c.size), c.fitted);
  }
}

TEST(NewsletterLetterhead, LogoIsFoundIgnoringLetterCaseAndItsAbsenceIsLogged) {
  nltest::Fixture f;
  QTemporaryDir dir;
  EXPECT_TRUE(NewsletterLetterhead::loadLogo(dir.path()).isNull());
  QImage logo(200, 100, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(QDir(dir.path()).filePath(QStringLiteral("Logo.png")), "PNG"));
  EXPECT_EQ(NewsletterLetterhead::loadLogo(dir.path()).size(), QSize(200, 100));

  // Drawn from the working folder: without a logo one log line, nothing drawn.
  Pathkit::setAppSupportOverride(f.ls.tmp.filePath(QStringLiteral("support")));
  QImage canvas(100, 100, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    // The inner block ends the painter before the canvas is read and before the second painter
    // starts on it; an image takes only one painter at a time.
    QPainter g(&canvas);
    NewsletterEdit w;
    w.DrawLogo(g, 0, 0, 50);
  }
  EXPECT_EQ(f.log.count(QStringLiteral("DrawLogo: Logo konnte nicht gefunden werden!")), 1);
  EXPECT_EQ(canvas.pixelColor(10, 10), QColor(Qt::white));
  const QString work = Vazizodu::WorkingDirectory().nativePath();
  ASSERT_TRUE(logo.save(QDir(work).filePath(QStringLiteral("Logo.png")), "PNG"));
  {
    QPainter g(&canvas);
    NewsletterEdit w;
    w.DrawLogo(g, 10, 20, 50);
  }
  // The logo sits at the top of its square. Centred in it, the logo would start at about y = 32
  // and leave this point white. The second point (30, 50) lies inside the 50 x 50 square but below
  // the logo's 25 rows, so it shows that the proportions are kept.
  EXPECT_EQ(canvas.pixelColor(30, 30), QColor(Qt::red));    // inside 50 x 25 at (10, 20)
  EXPECT_EQ(canvas.pixelColor(30, 50), QColor(Qt::white));  // below it
  Pathkit::setAppSupportOverride(QString());
}

}  // namespace
