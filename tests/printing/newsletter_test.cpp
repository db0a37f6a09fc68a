// The newsletter print.
#include "CashierForms.h"
#include "PDFPicture.h"
#include "PDFText.h"
#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"
#include "PrinterPreview.h"
#include "db/PrefDoc.h"
#include "print_support.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace CashierReport;
using printtest::squeezed;

// Adds newsletters to the test database and reads back where pictures were placed. A test stores
// its own row and prints it by the returned ID; rows 1 and 2 are expected to be there already, the
// first sent and the second unsent.
class NewsletterTest : public printtest::PrintFixture {
 protected:
  // A new newsletter row; returns its ID.
  qint64 insert(const QJsonObject& content, const QVariant& sendDate = QVariant()) {
    return insertRaw(QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)), sendDate);
  }
  // A row whose `Content` holds exactly this text.
  qint64 insertRaw(const QVariant& content, const QVariant& sendDate = QVariant()) {
    auto db = Datenbank::db();
    // A helper that returns a value cannot use the fatal assertions of GoogleTest, so a failed
    // insert is recorded and the function goes on. The send date is null unless given.
    EXPECT_TRUE(db->ExecuteSQL(
        QStringLiteral(
            "insert into Newsletter (Subject, Content, CreationDate, SendDate) values (?, ?, ?, ?)"),
        {QStringLiteral("Test"), content, QStringLiteral("2026-12-01 10:00:00"), sendDate}));
    // The ID belongs to the last insert on this connection, so it is read directly after it.
    return db->LastRowID();
  }
  // Saves a picture of one colour in the test's output folder and returns its path, which goes
  // into the attachment list of a newsletter.
  QString picture(const QString& name, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    const QString path = out.filePath(name);
    EXPECT_TRUE(img.save(path));
    return path;
  }
  // Returns the top left corners of the pictures on one page, counted from 0, in the order they
  // were drawn. Text and other objects fail the cast and are left out.
  static std::vector<std::pair<double, double>> pictures(const xPDFGraphics& pdf, int page) {
    std::vector<std::pair<double, double>> out;
    const auto p = pdf.Page(page);
    for (qint64 i = 0; i < p->Count(); ++i)
      if (const auto t = std::dynamic_pointer_cast<PDFPictureImage>(p->Item(i)))
        out.emplace_back(t->GetTopLeftPoint()->X, t->GetTopLeftPoint()->Y);
    return out;
  }
};

// Newsletter 1 must give four pages, one letter for each recipient, and every letter carries the
// full head, the body and the footer.
TEST_F(NewsletterTest, SentNewsletterGivesOneCopyPerRecipient) {
  const QString path = savePdf(21, QStringLiteral("newsletter.pdf"), 1);
  EXPECT_EQ(printtest::pdfPages(path), 4);
  for (int page = 1; page <= 4; ++page) {
    const QString text = squeezed(printtest::pdfText(path, page));
    for (const char* expected :
         {"An: ", "Gesendet am: 10.11.2026 11:45:00", "Betreff: Herbstaktion: 15 % auf Laufschuhe",
          "Von: info@freiraum-sport.example", "Liebe Kundinnen und Kunden,", "Impressum:", "Abbestellen",
          "FreiRaum Sport & Freizeit GmbH", "Geschäftsinhaber: Sabine Hartmann", "Tel.: 0123 456780",
          "E-Mail: info@freiraum-sport.example"}) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << page << ": " << expected << "\n"
                                                              << text.toStdString();
    }
    // The content is stored as JSON; a quotation mark in the print would mean that a value was
    // written out with its JSON quotes.
    EXPECT_FALSE(text.contains(QLatin1Char('"')));
  }
  // The letters must not be four copies of the same page.
  EXPECT_NE(printtest::pdfText(path, 1), printtest::pdfText(path, 2));
}

TEST_F(NewsletterTest, UnsentNewsletterSaysSoInRed) {
  // The fourth value of the job is the row ID, here the unsent newsletter 2, whose three letters
  // make three pages.
  auto pdf = Printing::drawPdf(PrintJob{21, {}, {}, 2, {}, false});
  EXPECT_EQ(pdf->PageCount(), 3);
  bool found = false;
  const auto p = pdf->Page(0);
  for (qint64 i = 0; i < p->Count(); ++i) {
    const auto t = std::dynamic_pointer_cast<PDFText>(p->Item(i));
    if (t && t->Text == QStringLiteral("Die E-Mail wurde nicht versendet.")) {
      found = true;
      EXPECT_EQ(t->FillColor(), (PDFColor{255, 0, 0}));
      EXPECT_EQ(t->Top, 36);
      // The notice is set flush right. Its left edge plus its width should reach 595 - 36 = 559;
      // the tolerance allows for the left edge being rounded to a whole point.
      EXPECT_NEAR(t->Left + pdf->StringWidth(t->Text), 559, 1.5);
    }
  }
  EXPECT_TRUE(found);
}

// The same newsletter fills four pages in the PDF but a single picture on the screen, 595 x 842
// pixels at scale 1.
TEST_F(NewsletterTest, PreviewShowsOnlyTheFirstCopy) {
  std::vector<QImage> pages;
  Printing::drawScreenPages(PrintJob{21, {}, {}, 1, {}, false}, 1, pages);
  EXPECT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].size(), QSize(595, 842));
}

TEST_F(NewsletterTest, LongBodyContinuesAndTheFooterStandsOnceBelowTheContent) {
  QStringList body;
  for (int i = 1; i <= 130; ++i) body << QStringLiteral("Zeile %1").arg(i);
  const qint64 id =
      insert(QJsonObject{{QStringLiteral("Text"), body.join(QLatin1Char('\n'))},
                         {QStringLiteral("From"), QStringLiteral("a@b.example")},
                         {QStringLiteral("Recipients"), QJsonArray{QStringLiteral("x@y.example")}}});
  auto pdf = Printing::drawPdf(PrintJob{21, {}, {}, id, {}, false});
  ASSERT_EQ(pdf->PageCount(), 3);
  int footers = 0;
  for (int page = 0; page < 3; ++page) {
    // The start values lie beyond any real position, so a page without body lines or without a
    // footer passes the comparison below. Only a page that has both can fail it.
    double lowestBody = 0;
    double footerTop = 1e9;
    for (const auto& [y, t] : printtest::pageTexts(*pdf, page)) {
      if (t.startsWith(QLatin1String("Zeile"))) lowestBody = std::max(lowestBody, y);
      if (t == QStringLiteral("Impressum:")) {
        ++footers;
        footerTop = y;
      }
    }
    EXPECT_LT(lowestBody, footerTop) << "page " << page;
  }
  // There is one recipient and so one letter: the footer may not be repeated on its continuation
  // pages.
  EXPECT_EQ(footers, 1);
  const auto first = printtest::pageTexts(*pdf, 0);
  EXPECT_EQ(
      std::count_if(first.begin(), first.end(), [](const auto& p) { return p.second.startsWith("Zeile"); }),
      58);
  // The preview cuts the body and shows no footer.
  std::vector<QImage> pages;
  Printing::drawScreenPages(PrintJob{21, {}, {}, id, {}, false}, 1, pages);
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(NewsletterTest, PicturesFormRowsOfThree) {
  // Five attachments are listed but the second file does not exist. It must be skipped without
  // leaving a gap, so four pictures are placed and the row still holds three.
  QJsonArray attachments{
      picture(QStringLiteral("a.png"), {300, 200}), out.filePath(QStringLiteral("fehlt.png")),
      picture(QStringLiteral("b.png"), {300, 200}), picture(QStringLiteral("c.png"), {300, 200}),
      picture(QStringLiteral("d.png"), {300, 200})};
  const qint64 id =
      insert(QJsonObject{{QStringLiteral("Text"), QStringLiteral("Hallo")},
                         {QStringLiteral("From"), QStringLiteral("a@b.example")},
                         {QStringLiteral("Recipients"), QJsonArray{QStringLiteral("x@y.example")}},
                         {QStringLiteral("Attachments"), attachments}});
  auto pdf = Printing::drawPdf(PrintJob{21, {}, {}, id, {}, false});
  const auto placed = pictures(*pdf, 0);
  ASSERT_EQ(placed.size(), 4u);
  // Body line at 100, the grid 12 + 24 below.
  EXPECT_EQ(placed[0], std::make_pair(36.0, 136.0));
  // Pictures are 150 wide with a gap of 10, which gives the columns 36, 196 and 356.
  EXPECT_EQ(placed[1], std::make_pair(196.0, 136.0));
  EXPECT_EQ(placed[2], std::make_pair(356.0, 136.0));
  // A picture of 300 x 200 is 100 high at a width of 150. The next row starts at 136 + 100 + 20 =
  // 256.
  EXPECT_EQ(placed[3], std::make_pair(36.0, 256.0));
  const QString path = out.filePath(QStringLiteral("bilder.pdf"));
  ASSERT_TRUE(pdf->SavePDF(path));
  printtest::expectValidPdf(path);
}

TEST_F(NewsletterTest, EmptyRecipientsDrawNothingAndErrorsAreReported) {
  const qint64 id = insert(QJsonObject{{QStringLiteral("Text"), QStringLiteral("Hallo")},
                                       {QStringLiteral("From"), QStringLiteral("a@b.example")},
                                       {QStringLiteral("Recipients"), QJsonArray{}}});
  auto pdf = Printing::drawPdf(PrintJob{21, {}, {}, id, {}, false});
  // With no recipients there is no letter, but the document still has its one empty page. An ID
  // without a row ends the same way.
  EXPECT_EQ(pdf->PageCount(), 1);
  EXPECT_EQ(pdf->Page(0)->Count(), 0);
  auto missing = Printing::drawPdf(PrintJob{21, {}, {}, 9999, {}, false});
  EXPECT_EQ(missing->Page(0)->Count(), 0);
  // Dropping the table makes the query itself fail, which is different from finding no row.
  ASSERT_TRUE(Datenbank::db()->ExecuteSQL(QStringLiteral("drop table Newsletter")));
  Printing::drawPdf(PrintJob{21, {}, {}, 1, {}, false});
  // A count of one also shows that the two draws before this reported nothing.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Fehler beim Einlesen der Newsletter Daten: ")))
      << messages[0].toStdString();
}

// A content that is no JSON object, or lacks the body, the sender or the
// recipients, is an error the user is told of: the preview says so, and
// "Als PDF speichern" says so and writes no file.
TEST_F(NewsletterTest, ABrokenContentIsToldAndNoLetterIsSaved) {
  // The name labels a failing case and also names its file. The last column is the part of the
  // message that must appear: either that the content is no JSON object, or the quoted name of the
  // field that is missing or of the wrong type. A JSON list is valid JSON but still no object, and
  // a null content is refused in the same way.
  const struct {
    const char* name;
    QVariant content;
    const char* told;
  } cases[] = {
      {"kein-json", QStringLiteral("kein json"), "kein JSON-Objekt"},
      {"leer", QStringLiteral(""), "kein JSON-Objekt"},
      {"null", QVariant(), "kein JSON-Objekt"},
      {"liste", QStringLiteral(R"(["a@b.example"])"), "kein JSON-Objekt"},
      {"ohne-text", QStringLiteral(R"({"From":"a@b.example","Recipients":["x@y.example"]})"), "\u201EText\u201C"},
      {"ohne-absender", QStringLiteral(R"({"Text":"Hallo","Recipients":["x@y.example"]})"), "\u201EFrom\u201C"},
      {"ohne-empfaenger", QStringLiteral(R"({"Text":"Hallo","From":"a@b.example"})"), "\u201ERecipients\u201C"},
      {"empfaenger-kein-feld", QStringLiteral(R"({"Text":"Hallo","From":"a@b.example","Recipients":"x@y.example"})"),
       "\u201ERecipients\u201C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const qint64 id = insertRaw(c.content);
    const QString path = out.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
    // Collects what the program asks to have opened, so that the test can show that nothing was
    // opened after a failed save.
    QStringList opened;
    // The hooks are installed anew in each pass because they refer to the path and the list of
    // this pass, which end with it.
    Platform::Hooks h = messagesInto(messages);
    h.chooseSaveFile = [&path](const QString&, const QString&, const QString&, const QString&) { return path; };
    h.openUrl = [&opened](const QString& url) {
      opened << url;
      return true;
    };
    Platform::install(h);
    messages.clear();
    // Building the preview already draws the newsletter, so the error is told here, without the
    // window being shown.
    PrinterPreview w(21, QDateTime(), QDateTime(), id, QString());
    ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Exception "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.told))) << messages[0].toStdString();
    // Emptying the list first makes the next count belong to the save alone. Saving draws the
    // letter again and must tell of the error itself, once.
    messages.clear();
    w.PushPDFSave_Action();
    ASSERT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Exception "))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.told))) << messages[0].toStdString();
    // The save dialog did return a path, so a missing file means that the error came before
    // anything was written.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(opened.isEmpty());
  }
}

// Telephone and e-mail are asked of the preferences as they stand: a
// missing one is told by the store's own notice (once for the print, not
// once per letter), and the footer leaves its line out.
TEST_F(NewsletterTest, AMissingTelephoneOrEmailPreferenceIsTold) {
  // Each preference is paired with the label that starts its footer line; the label must vanish
  // along with the value.
  const struct {
    const char* key;
    const char* line;
  } cases[] = {{"company.EditTelephone", "Tel.: "}, {"company.EditEmail", "E-Mail: "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The value is kept because the row is deleted for real, and each pass must start with only
    // its own preference missing.
    const QString kept = PrefDoc::get(QString::fromLatin1(c.key));
    {
      // The row is deleted through a second connection to the preferences file, since the point is
      // a key that does not exist rather than one with no value. The block closes this connection
      // before the store is opened again.
      SQLiteDatabase file(ls.prefs);
      ASSERT_TRUE(file.Connect());
      ASSERT_TRUE(file.ExecuteSQL(QStringLiteral("delete from preferences where lower(name) = lower(?)"),
                                  {QString::fromLatin1(c.key)}));
    }
    ls.reopenPrefs();
    // Checks that the store really no longer knows the key; otherwise the print below would prove
    // nothing.
    ASSERT_FALSE(PrefDoc::exists(QString::fromLatin1(c.key)));
    messages.clear();
    const QString path = savePdf(21, QString::fromLatin1(c.key) + QStringLiteral(".pdf"), 1);
    // One notice for four letters: comparing the whole list rules out both a repeated notice and
    // any other message.
    EXPECT_EQ(messages, QStringList{QStringLiteral("Diese Voreinstellung existiert nicht :") +
                                    QString::fromLatin1(c.key)});
    EXPECT_EQ(printtest::pdfPages(path), 4);
    const QString text = squeezed(printtest::pdfText(path));
    EXPECT_FALSE(text.contains(QString::fromLatin1(c.line))) << text.toStdString();
    // Only the one line is missing. Each of the four letters still has its footer.
    EXPECT_EQ(text.count(QStringLiteral("Impressum:")), 4);
    // The screen picture asks once as well.
    messages.clear();
    std::vector<QImage> pages;
    Printing::drawScreenPages(PrintJob{21, {}, {}, 1, {}, false}, 1, pages);
    EXPECT_EQ(messages.size(), 1);
    // Puts the value back. Without this the second pass would lack both preferences and get two
    // notices instead of one.
    PrefDoc::set(QString::fromLatin1(c.key), kept);
  }
}

TEST_F(NewsletterTest, APictureKeepsItsOwnPixelsInThePdf) {
  // Two pictures of 600 x 400 and 90 x 60 pixels, both shown 150 points
  // wide: the PDF holds each with its own pixels.
  QJsonArray attachments{picture(QStringLiteral("gross.png"), {600, 400}),
                         picture(QStringLiteral("klein.png"), {90, 60})};
  const qint64 id =
      insert(QJsonObject{{QStringLiteral("Text"), QStringLiteral("Hallo")},
                         {QStringLiteral("From"), QStringLiteral("a@b.example")},
                         {QStringLiteral("Recipients"), QJsonArray{QStringLiteral("x@y.example")}},
                         {QStringLiteral("Attachments"), attachments}});
  const QString path = savePdf(21, QStringLiteral("bildpunkte.pdf"), id);
  // The pdfimages tool lists the pictures as they are stored in the file, independent of the size
  // at which they are shown.
  const printtest::ToolResult list =
      printtest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  ASSERT_EQ(list.exitCode, 0);
  QStringList sizes;
  // page num type width height ...; two heading lines first.
  const QStringList lines = QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
    // Only rows of the type image count; a mask would be listed as a row of its own. Fields 3 and
    // 4 are the width and the height in pixels.
    if (f.size() >= 5 && f[2] == QLatin1String("image")) sizes << f[3] + QLatin1Char('x') + f[4];
  }
  EXPECT_EQ(sizes, (QStringList{QStringLiteral("600x400"), QStringLiteral("90x60")}))
      << list.out.toStdString();
  // Both are placed 150 points wide, in proportion.
  auto pdf = Printing::drawPdf(PrintJob{21, {}, {}, id, {}, false});
  const auto placed = pictures(*pdf, 0);
  ASSERT_EQ(placed.size(), 2u);
  // Both pictures have the proportions 3 to 2 and are shown at 150 x 100: the large one is reduced
  // and the small one enlarged. The second stands at 36 + 150 + 10 = 196.
  EXPECT_EQ(placed[0], std::make_pair(36.0, 136.0));
  EXPECT_EQ(placed[1], std::make_pair(196.0, 136.0));
}

TEST_F(NewsletterTest, APictureIsStoredPackedWithoutLosingAPixel) {
  // One photo of 1200 x 800 pixels (2.88 MB of samples): the file stays
  // far below that, and the picture comes out of it pixel for pixel.
  QImage photo(1200, 800, QImage::Format_RGB32);
  // Red rises from left to right and green from top to bottom, reaching 255 at the last pixel
  // because of the divisors 1199 and 799. Blue adds a fine pattern of small blocks. The picture
  // thus has enough detail to show a lossy step, yet repeats enough to pack well.
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb(x * 255 / 1199, y * 255 / 799, ((x / 7) ^ (y / 5)) & 0xFF));
  const QString source = out.filePath(QStringLiteral("foto.png"));
  ASSERT_TRUE(photo.save(source));
  const qint64 id =
      insert(QJsonObject{{QStringLiteral("Text"), QStringLiteral("Hallo")},
                         {QStringLiteral("From"), QStringLiteral("a@b.example")},
                         {QStringLiteral("Recipients"), QJsonArray{QStringLiteral("x@y.example")}},
                         {QStringLiteral("Attachments"), QJsonArray{source}}});
  const QString path = savePdf(21, QStringLiteral("foto.pdf"), id);
  // The limit is 153,600 bytes, about a nineteenth of the 2,880,000 bytes of samples, so a picture
  // stored unpacked fails clearly.
  EXPECT_LT(QFileInfo(path).size(), 150 * 1024);
  // With -png the tool writes each picture to a file made of the given prefix and a running
  // number, hence bild-000.png for the first.
  const printtest::ToolResult r = printtest::run(
      QStringLiteral("pdfimages"), {QStringLiteral("-png"), path, out.filePath(QStringLiteral("bild"))});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  // Both images must have the same format, because the comparison takes whole pixel values
  // including the unused fourth byte.
  const QImage back = QImage(out.filePath(QStringLiteral("bild-000.png"))).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(back.size(), photo.size());
  // Differences are counted and checked once; a check per pixel could report up to 960,000
  // failures.
  int differing = 0;
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x) differing += back.pixel(x, y) != photo.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(NewsletterTest, AJpegPhotoIsStoredAsItsFile) {
  // A colour photo as JPEG goes into the PDF byte for byte; a grey one
  // (one component) is stored from its pixels, packed.
  QImage photo(1200, 800, QImage::Format_RGB32);
  // The same pattern as in the packing test, here saved as JPEG.
  for (int y = 0; y < photo.height(); ++y)
    for (int x = 0; x < photo.width(); ++x)
      photo.setPixel(x, y, qRgb(x * 255 / 1199, y * 255 / 799, ((x / 7) ^ (y / 5)) & 0xFF));
  const QString colour = out.filePath(QStringLiteral("foto.jpg"));
  const QString grey = out.filePath(QStringLiteral("grau.jpg"));
  ASSERT_TRUE(photo.save(colour, "JPEG", 90));
  // Saving an 8-bit grey image gives a JPEG with a single component, the case that is not passed
  // through as a file.
  ASSERT_TRUE(photo.convertToFormat(QImage::Format_Grayscale8).scaled(300, 200).save(grey, "JPEG", 90));
  QFile file(colour);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray jpeg = file.readAll();
  const qint64 id =
      insert(QJsonObject{{QStringLiteral("Text"), QStringLiteral("Hallo")},
                         {QStringLiteral("From"), QStringLiteral("a@b.example")},
                         {QStringLiteral("Recipients"), QJsonArray{QStringLiteral("x@y.example")}},
                         {QStringLiteral("Attachments"), QJsonArray{colour, grey}}});
  const QString path = savePdf(21, QStringLiteral("jpeg.pdf"), id);
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  // Finding the complete file as one unbroken run of bytes shows that the photo was neither
  // decoded nor compressed again, either of which would change it.
  EXPECT_TRUE(bytes.contains(jpeg));
  // The allowance of 61,440 bytes has to cover the rest of the document and the grey picture,
  // which has 300 x 200 = 60,000 bytes of samples before packing.
  EXPECT_LT(bytes.size(), jpeg.size() + 60 * 1024);
  const printtest::ToolResult list =
      printtest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  ASSERT_EQ(list.exitCode, 0);
  QStringList kinds;
  // page num type width height color comp bpc enc ...; two heading lines first.
  const QStringList lines = QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = 2; i < lines.size(); ++i) {
    const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
    // Field 8 is the encoding. The tool prints jpeg for a picture stored as JPEG data and image
    // for one stored as plain samples, whether packed or not.
    if (f.size() >= 9) kinds << f[3] + QLatin1Char('x') + f[4] + QLatin1Char(' ') + f[8];
  }
  EXPECT_EQ(kinds, (QStringList{QStringLiteral("1200x800 jpeg"), QStringLiteral("300x200 image")}))
      << list.out.toStdString();
}

// The height is the picture's height times the width asked for, divided by the picture's width,
// with the fraction cut off: 200 x 150 / 300 = 100, and 200 x 150 / 301 = 99.67 becomes 99. A null
// picture or a width of 0 gives 0 instead of a division by zero.
TEST(NewsletterPictures, HeightAtTheGridWidth) {
  EXPECT_EQ(PictureHeightAtWidth(QImage(), 150), 0);
  QImage p(300, 200, QImage::Format_RGB32);
  EXPECT_EQ(PictureHeightAtWidth(p, 0), 0);
  EXPECT_EQ(PictureHeightAtWidth(p, 150), 100);
  EXPECT_EQ(PictureHeightAtWidth(QImage(301, 200, QImage::Format_RGB32), 150), 99);
  // A very flat picture can also end at 0: 1 x 150 / 3000 = 0.05. A height of 0 therefore does not
  // always mean that the picture could not be read.
  EXPECT_EQ(PictureHeightAtWidth(QImage(3000, 1, QImage::Format_RGB32), 150), 0);
  // The function only calculates; the picture itself keeps its size.
  EXPECT_EQ(p.size(), QSize(300, 200));
}

}  // namespace
