// Object model and writer: byte-exact frame (header, objects, cross-reference
// table, trailer), pages, outline, page list, saving and the write listener.
#include "PDFDocument.h"
#include "PDFGraphics.h"
#include "PDFPicture.h"
#include "global/VexaTime.h"
#include "pdf_test_util.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace pdftest;

namespace {

// The length is given explicitly: 9 bytes for the first line and 6 for the second. The bytes above
// 127 in the second line mark the file as binary for programs that move it.
const QByteArray kHeader("%PDF-1.5\n%\x82\x9D\xF3\xC7\n", 15);
// Year to second in fourteen digits. Tests that compare it have to pin the clock first.
const QByteArray kStamp = "20260107090503";

// The cross-reference table and trailer for objects at the given offsets.
QByteArray Tail(const std::vector<qint64>& offsets, qint64 xrefOffset, int root, int info) {
  // The count is one more than the number of objects, because entry 0 heads the list of free
  // entries.
  QByteArray s = "xref\n0 " + QByteArray::number(qint64(offsets.size()) + 1) + "\n0000000000 65535 f \n";
  // Each entry must be exactly 20 bytes, blank before the line end included, since readers compute
  // an entry's position from its number.
  for (const qint64 o : offsets) s += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
  s += "trailer\n<< /Size " + QByteArray::number(qint64(offsets.size()) + 1) + " /Root " +
       QByteArray::number(root) + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" +
       QByteArray::number(xrefOffset) + "\n%%EOF";
  return s;
}

// Concatenates numbered object texts after the header and appends the tail.
QByteArray File(const std::vector<QByteArray>& objects, int root, int info) {
  QByteArray body = kHeader;
  std::vector<qint64> offsets;
  for (const QByteArray& o : objects) {
    // The offset is taken before the text is appended, so it names the object's first byte. The
    // vector index plus one is the object number, which means objects must be passed in the order
    // of their numbers.
    offsets.push_back(body.size());
    body += o;
  }
  return body + Tail(offsets, body.size(), root, info);
}

const QByteArray kCatalog = "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n";
const QByteArray kResources = "3 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] >> endobj\n";

// The extra text goes before the closing brackets and has to bring its own trailing blank.
QByteArray InfoObject(int n, const QByteArray& extra = {}) {
  return QByteArray::number(n) + " 0 obj << /CreationDate (D:" + kStamp + ") /ModDate (D:" + kStamp + ") " +
         extra + ">> endobj\n";
}

}  // namespace

TEST(PdfWriter, EmptyDocumentIsTheExactFrame) {
  // The information object carries the time of writing; with a running clock no byte-exact
  // comparison would hold.
  FixedClock clock;
  xPDFDocument doc;
  const QByteArray expected =
      File({kCatalog, "2 0 obj << /Type /Pages /Resources 3 0 R /Kids [ ] /Count 0 >> endobj\n", kResources,
            InfoObject(4)},
           1, 4);
  EXPECT_EQ(doc.GeneratePDFCode(), expected);
  // The expected file comes from the helpers above, so two fixed lengths guard the helpers
  // themselves against slips.
  EXPECT_EQ(kCatalog.size(), 49);
  EXPECT_EQ(InfoObject(7).size(), 82);
}

TEST(PdfWriter, PageWithMarginsWritesShiftClipAndPageObject) {
  FixedClock clock;
  xPDFDocument doc;
  // After the size come the left, right, top and bottom margins: 595 - 36 - 36 = 523 and 842 - 18
  // - 18 = 806.
  auto page = std::make_shared<xPDFPage>(595, 842, 36, 36, 18, 18);
  EXPECT_EQ(page->VisibleWidth, 523);
  EXPECT_EQ(page->VisibleHeight, 806);
  doc.AppendPage(page);
  // The origin moves to the lower left corner of the visible area first, so the clip rectangle can
  // start at 0 0. The two lines have 17 and 19 bytes with their line ends, which gives the 36 in
  // /Length.
  const QByteArray content = "1 0 0 1 36 18 cm\n0 0 523 806 re W n\n";
  const QByteArray expected =
      File({kCatalog, "2 0 obj << /Type /Pages /Resources 3 0 R /Kids [ 5 0 R ] /Count 1 >> endobj\n",
            kResources, "4 0 obj << /Length 36 >>\nstream\n" + content + "endstream\nendobj\n",
            "5 0 obj << /Type /Page /Parent 2 0 R /MediaBox [ 0 0 595 842 ] /Contents 4 0 R /Resources 3 0 R "
            ">> endobj\n",
            InfoObject(6)},
           1, 6);
  EXPECT_EQ(doc.GeneratePDFCode(), expected);
}

TEST(PdfWriter, MarginCasesGiveShiftAndClipLines) {
  struct Case {
    qint64 l, r, t, b;
    bool shift, clip;
  };
  // PDF counts from the lower left corner, so only a left or bottom margin needs the shift. A
  // margin on any side needs the clip.
  const Case cases[] = {{0, 0, 0, 0, false, false},
                        {0, 0, 0, 10, true, true},
                        {0, 0, 10, 0, false, true},
                        {0, 10, 0, 0, false, true},
                        {10, 0, 0, 0, true, true}};
  for (const Case& c : cases) {
    xPDFDocument doc;
    doc.AppendPage(std::make_shared<xPDFPage>(100, 100, c.l, c.r, c.t, c.b));
    const QByteArray code = doc.GeneratePDFCode();
    EXPECT_EQ(code.contains(" cm\n"), c.shift) << c.l << c.r << c.t << c.b;
    EXPECT_EQ(code.contains(" re W n\n"), c.clip) << c.l << c.r << c.t << c.b;
  }
}

TEST(PdfWriter, MarginAndSizeSettersKeepTheOtherValues) {
  xPDFPage page(612, 792, 0, 0, 0, 0);
  // The margin is taken from the visible width, 612 - 20 = 592. A new physical width then keeps
  // the margin: 700 - 20 = 680.
  page.SetMarginLeft(20);
  EXPECT_EQ(page.PhysicalWidth(), 612);
  EXPECT_EQ(page.VisibleWidth, 592);
  page.SetPhysicalWidth(700);
  EXPECT_EQ(page.VisibleWidth, 680);
  EXPECT_EQ(page.MarginLeft(), 20);
}

TEST(PdfWriter, DescriptiveStringsInOrderAndProducerFallsBackToCreator) {
  FixedClock clock;
  xPDFDocument doc;
  doc.Author = QStringLiteral("A");
  // No producer is set, so the creator's text has to appear in both entries. Its parentheses also
  // show that the encoding escapes them.
  doc.CreatorApp = QStringLiteral("Ventorix (Test)");
  const QByteArray code = doc.GeneratePDFCode();
  const QByteArray creator = PDFUtil::EncodeStringForPDF(QStringLiteral("Ventorix (Test)"));
  EXPECT_TRUE(code.contains("/ModDate (D:" + kStamp + ") /Author (" + PDFUtil::EncodeStringForPDF("A") +
                            ") /Creator (" + creator + ") /Producer (" + creator + ") >> endobj\n"));
  EXPECT_TRUE(creator.contains("\\(") && creator.contains("\\)"));
}

// The file's own dates name the moment of writing by the system clock, not
// the program time with its offset.
TEST(PdfWriter, TheDocumentDatesFollowTheSystemClockNotTheProgramTime) {
  // Offset and clock are shared by the whole process. Both are put back before the check, so later
  // tests do not inherit them.
  const double offset = VexaTime::offset.load();
  VexaTime::setSystemClock([] { return QDateTime(QDate(2026, 1, 7), QTime(9, 5, 3)); });
  // The offset is in seconds, here 400 days back. Dates taken from the program time would miss the
  // stamp by far.
  VexaTime::offset = -400.0 * 86400;
  xPDFDocument doc;
  const QByteArray code = doc.GeneratePDFCode();
  VexaTime::offset = offset;
  VexaTime::setSystemClock({});
  EXPECT_TRUE(code.contains("/CreationDate (D:" + kStamp + ") /ModDate (D:" + kStamp + ")"));
}

TEST(PdfWriter, UtilityTexts) {
  // Numbers are rounded to three decimals, trailing zeros are dropped and a value that rounds to
  // zero loses its minus sign. 1.0625 can be stored exactly and is a true tie, which goes to the
  // even digit 2; 0.0005 is stored slightly above the tie and goes up.
  const std::pair<double, QByteArray> numbers[] = {
      {0, "0"},
      {-0.0001, "0"},
      {1.5, "1.5"},
      {2.25, "2.25"},
      {10.0, "10"},
      {-1.5, "-1.5"},
      {1234567, "1234567"},
      {0.1 + 0.2, "0.3"},
      {99.9996, "100"},
      {-0.0004, "0"},
      // Near and at a tie the stored binary value decides; large values.
      {1.0625, "1.062"},
      {0.0005, "0.001"},
      {-2.0005, "-2.001"},
      {123456.7895, "123456.789"},
      {1e12 + 0.25, "1000000000000.25"},
      {1e15, "1000000000000000"}};
  for (const auto& [v, text] : numbers) {
    EXPECT_EQ(PDFUtil::FStr(v, 3), text) << v;
    // AppendNumber has to give the same text as FStr and keep what the array already holds.
    QByteArray appended = "x";
    PDFUtil::AppendNumber(appended, v);
    EXPECT_EQ(appended, "x" + text) << v;
  }
  // The text is UTF-16 with the high byte first, after the mark FE FF. The backslash stands
  // directly before the byte of the parenthesis, after its zero byte. The literal is split because
  // \x00 would otherwise take the letter a as a further hex digit, and the length is needed
  // because of the zero bytes.
  EXPECT_EQ(PDFUtil::EncodeStringForPDF(QStringLiteral("a(")), QByteArray("\xFE\xFF\x00"
                                                                          "a\x00\\(",
                                                                          7));
  EXPECT_EQ(PDFUtil::GenerateLongFontName("Arial", true, true), "Arial Bold Italic");
}

TEST(PdfWriter, EveryOffsetInTheTableIsTheObjectsPosition) {
  FixedClock clock;
  xPDFGraphics g(300, 300);
  g.Title = QStringLiteral("Größe");
  g.DrawString(QStringLiteral("Grüße aus Köln"), 10, 50, 0);
  g.NextPage();
  g.DrawLine(0, 0, 100, 100);
  const QByteArray code = g.GeneratePDFCode();
  // The leading line break keeps the search from matching the end of startxref, and + 1 steps over
  // it. If nothing is found, the result is 0 and the assertion below stops the test.
  const qsizetype xref = code.lastIndexOf("\nxref\n") + 1;
  ASSERT_GT(xref, 0);
  EXPECT_TRUE(code.endsWith("startxref\n" + QByteArray::number(xref) + "\n%%EOF"));
  const QList<QByteArray> lines = code.mid(xref).split('\n');
  const int count = lines[1].mid(2).toInt();
  for (int n = 1; n < count; ++n) {
    const qint64 off = lines[2 + n].left(10).toLongLong();
    EXPECT_TRUE(code.mid(off).startsWith(QByteArray::number(n) + " 0 obj")) << n;
  }
}

TEST(PdfWriter, OutlineTreeIsNumberedAndLinked) {
  FixedClock clock;
  xPDFDocument doc;
  // The document title becomes the entry at the top of the outline, object 5 here, and both
  // appended entries hang below it.
  doc.Title = QStringLiteral("Bericht");
  auto page = std::make_shared<xPDFPage>(595, 842, 0, 0, 0, 0);
  doc.AppendPage(page);
  auto a = std::make_shared<PDFDocumentOutlineEntry>(QStringLiteral("A"), page);
  // The position counts from the top of the page, the destination from the bottom: 842 - 72 = 770.
  a->PositionOnPage = MakeVector(36, 72);
  // An entry without a page is only a heading and gets no /Dest.
  auto b = std::make_shared<PDFDocumentOutlineEntry>(QStringLiteral("B"), nullptr);
  b->Append(std::make_shared<PDFDocumentOutlineEntry>(QStringLiteral("B1"), nullptr));
  doc.Outline->Append(a);
  doc.Outline->Append(b);
  const QByteArray code = doc.GeneratePDFCode();
  auto t = [](const char* s) { return PDFUtil::EncodeStringForPDF(QString::fromLatin1(s)); };
  EXPECT_TRUE(code.contains("1 0 obj << /Type /Catalog /Pages 2 0 R /Outlines 4 0 R >> endobj\n"));
  EXPECT_TRUE(code.contains("4 0 obj\n<< /Type /Outlines /First 5 0 R /Last 5 0 R >>\nendobj\n"));
  // A negative count marks a closed entry. It covers what opening this entry would show, A and B;
  // B1 stays hidden below the closed B and is not counted.
  EXPECT_TRUE(code.contains("5 0 obj\n<< /Title (" + t("Bericht") +
                            ") /Parent 4 0 R /First 6 0 R /Last 7 0 R /Count -2 >>\nendobj\n"));
  // The destination refers forward: the outline takes objects 4 to 8, content and page follow as 9
  // and 10. Page numbers must therefore be known before the outline is written.
  EXPECT_TRUE(code.contains("6 0 obj\n<< /Title (" + t("A") +
                            ") /Parent 5 0 R /Next 7 0 R /Dest [ 10 0 R /XYZ 36 770 0 ]>>\nendobj\n"));
  EXPECT_TRUE(code.contains("7 0 obj\n<< /Title (" + t("B") +
                            ") /Parent 5 0 R /Prev 6 0 R /First 8 0 R /Last 8 0 R /Count -1 >>\nendobj\n"));
  EXPECT_TRUE(code.contains("8 0 obj\n<< /Title (" + t("B1") + ") /Parent 7 0 R >>\nendobj\n"));
  // Writing also stores the title in the document's own outline object.
  EXPECT_EQ(doc.Outline->Title, QStringLiteral("Bericht"));
}

TEST(PdfWriter, OutlineEntryForAPageOutsideTheDocumentHasNoDestination) {
  QTemporaryDir dir;
  xPDFGraphics g(100, 100);
  g.Title = QStringLiteral("T");
  // This page was never added to the document and has no object number to refer to. The entry
  // stays in the outline, but only the second one gets a destination.
  g.Outline->Append(std::make_shared<PDFDocumentOutlineEntry>(QStringLiteral("fremd"),
                                                              std::make_shared<xPDFPage>(1, 1, 0, 0, 0, 0)));
  g.Outline->Append(std::make_shared<PDFDocumentOutlineEntry>(QStringLiteral("eigen"), g.Page(0)));
  const QString path = dir.filePath(QStringLiteral("o.pdf"));
  ASSERT_TRUE(g.SavePDF(path));
  ExpectValid(path);
  EXPECT_EQ(Count(ReadFile(path), "/Dest ["), 1);
}

TEST(PdfWriter, NoTitleMeansNoOutline) {
  xPDFDocument doc;
  doc.AppendPage(std::make_shared<xPDFPage>(100, 100, 0, 0, 0, 0));
  const QByteArray code = doc.GeneratePDFCode();
  EXPECT_FALSE(code.contains("/Outlines"));
  // Without outline objects the numbers close up: catalog, pages and resources are 1 to 3, the
  // content is 4 and the page 5.
  EXPECT_TRUE(code.contains("5 0 obj << /Type /Page "));
}

TEST(PdfWriter, PageListOperations) {
  xPDFDocument doc;
  auto p1 = std::make_shared<xPDFPage>(100, 100, 0, 0, 0, 0);
  auto p2 = std::make_shared<xPDFPage>(100, 100, 0, 0, 0, 0);
  auto p3 = std::make_shared<xPDFPage>(100, 100, 0, 0, 0, 0);
  doc.AppendPages({p1, p2});
  // An empty list changes nothing.
  doc.AppendPages({});
  doc.InsertPage(0, p3);
  // An index equal to the page count is allowed and appends. The same page may occur twice; the
  // list is now p3, p1, p2, p1.
  doc.InsertPage(doc.PageCount(), p1);
  EXPECT_EQ(doc.PageCount(), 4);
  EXPECT_EQ(doc.Page(0), p3);
  EXPECT_EQ(doc.PageIndex(p1), 1);
  // Only the first occurrence goes, which leaves p3, p2, p1.
  doc.RemovePage(p1);
  EXPECT_EQ(doc.PageIndex(p1), 2);
  // Removing a page that is not in the list does nothing, whereas a bad index throws and leaves
  // the list as it was.
  doc.RemovePage(std::make_shared<xPDFPage>(1, 1, 0, 0, 0, 0));
  EXPECT_EQ(doc.PageCount(), 3);
  EXPECT_THROW(doc.Page(3), std::out_of_range);
  EXPECT_THROW(doc.InsertPage(5, p1), std::out_of_range);
  EXPECT_THROW(doc.RemovePage(qint64(-1)), std::out_of_range);
  EXPECT_EQ(doc.PageCount(), 3);
}

TEST(PdfWriter, SavingConsumesContentButKeepsPages) {
  xPDFGraphics g(100, 100);
  g.DrawLine(0, 0, 10, 10);
  EXPECT_FALSE(g.GeneratePDFCode().isEmpty());
  EXPECT_EQ(g.PageCount(), 1);
  // Writing takes the content objects off their pages, so a second run on the same surface would
  // give empty pages.
  EXPECT_EQ(g.Page(0)->Count(), 0);
}

namespace {
// Records what the writer reports and can ask it to stop.
class Listener : public PDFWriteEventListener {
 public:
  void ErrorOccurred(const PDFDocumentException& e) override {
    errors.push_back(e.ErrorNumber), message = e.Message;
  }
  bool UpdateProgress(double f) override {
    fractions.push_back(f);
    // Returning true cancels the write. cancelAt is the number of calls let through: with 2 the
    // third call cancels, with -1 none does.
    return cancelAt >= 0 && int(fractions.size()) > cancelAt;
  }
  std::vector<int> errors;
  QString message;
  std::vector<double> fractions;
  int cancelAt = -1;
};

std::unique_ptr<xPDFGraphics> DocWithBadPicture() {
  auto g = std::make_unique<xPDFGraphics>(100, 100);
  QImage img(4, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  auto pic = std::make_shared<PDFPictureImage>(std::make_shared<QImage>(img), 0, 0, 0, 0);
  // Neither this call nor drawing the picture fails; the format is refused only when the document
  // is written, which gives the tests an error in the middle of writing.
  pic->SetImageFormat(2);
  g->DrawPicture(pic, 1, 1);
  return g;
}
}  // namespace

TEST(PdfWriter, ListenerSeesProgressAndCanCancel) {
  xPDFGraphics g(100, 100);
  PDFDocumentWriter w;
  w.SourceDocument = &g;
  Listener l;
  QByteArray out = "keep";
  EXPECT_TRUE(w.WriteToString(out, &l));
  ASSERT_FALSE(l.fractions.empty());
  EXPECT_EQ(l.fractions.front(), 0.0);
  EXPECT_EQ(l.fractions.back(), 1.0);

  xPDFGraphics g2(100, 100);
  w.SourceDocument = &g2;
  Listener cancel;
  cancel.cancelAt = 2;
  out = "keep";
  EXPECT_FALSE(w.WriteToString(out, &cancel));
  // The target is replaced only by a complete document, so a cancelled write leaves the old text
  // in place.
  EXPECT_EQ(out, "keep");
}

TEST(PdfWriter, LibraryErrorReachesListenerAndFailsTheWrite) {
  auto g = DocWithBadPicture();
  PDFDocumentWriter w;
  w.SourceDocument = g.get();
  Listener l;
  QByteArray out;
  // The error does not leave the writer as an exception: the listener hears of it once and the
  // call returns false.
  EXPECT_FALSE(w.WriteToString(out, &l));
  ASSERT_EQ(l.errors.size(), 1u);
  EXPECT_EQ(l.errors[0], 9);
  EXPECT_EQ(l.message, QStringLiteral("Invalid image format 2."));
  // GeneratePDFCode has no listener and no result flag; an empty array is its sign of failure.
  EXPECT_TRUE(DocWithBadPicture()->GeneratePDFCode().isEmpty());
}

TEST(PdfWriter, FailedSaveLeavesExistingFileUntouchedAndNoPartialFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("alt.pdf"));
  ASSERT_TRUE(WriteFile(path, "old content"));
  EXPECT_FALSE(DocWithBadPicture()->SavePDF(path));
  EXPECT_EQ(ReadFile(path), "old content");
  // The folder may hold nothing but the old file, so a temporary file left behind would fail here
  // as well.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.pdf")});

  const QString fresh = dir.filePath(QStringLiteral("neu.pdf"));
  EXPECT_FALSE(DocWithBadPicture()->SavePDF(fresh));
  EXPECT_FALSE(QFileInfo::exists(fresh));

  xPDFGraphics good(100, 100);
  // Saving into a folder that does not exist fails, and the same surface can still be saved
  // elsewhere afterwards.
  EXPECT_FALSE(good.SavePDF(dir.filePath(QStringLiteral("fehlt/x.pdf"))));
  EXPECT_TRUE(good.SavePDF(path));
  EXPECT_TRUE(ReadFile(path).startsWith("%PDF-1.5"));
}

TEST(PdfWriter, SavedFileEqualsGeneratedText) {
  FixedClock clock;
  QTemporaryDir dir;
  auto draw = [](xPDFGraphics& g) {
    g.DrawRect(10, 10, 50, 50);
    g.DrawString(QStringLiteral("Hallo"), 10, 80, 0);
  };
  // Two surfaces with equal drawings are needed, because saving the first uses up its content. The
  // pinned clock keeps their dates equal.
  xPDFGraphics a(200, 200), b(200, 200);
  draw(a);
  draw(b);
  const QString path = dir.filePath(QStringLiteral("a.pdf"));
  ASSERT_TRUE(a.SavePDF(path));
  EXPECT_EQ(ReadFile(path), b.GeneratePDFCode());
}
