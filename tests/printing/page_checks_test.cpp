// Every printed kind drawn through its print path into a PDF file and read
// back with poppler's word boxes: each text lies inside its page, inside its
// column or label, and no row of the data is missing. Also the printer of
// the report interval dialog draws where the preview and the PDF do.
#include "CashierForms.h"
#include "Note.h"
#include "PdfTextBoxes.h"
#include "print_support.h"
#include "reports/ReportCommands.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using pdfboxes::Boxes;
using pdfboxes::Word;

// The page x of a report column (the reports' left margin plus c points).
double column(double c) { return Vazizodu::reportLeftMargin + c; }

class PageChecks : public printtest::PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    Printing::registerReportRoutines();
  }

  void setItem(int row, const char* control, const QString& value) {
    const int c = Vazizodu::noteitemstablefields.fieldOfControl(QString::fromLatin1(control));
    ASSERT_GE(c, 0) << control;
    Vazizodu::dummyNote->setItem(row, c, value);
  }

  // Sales of `count` articles on 1 March 2030, article i numbered 70000 + i;
  // the first one with a name far wider than its column.
  void manyArticleSales(int count) {
    ls.exec(QStringLiteral("delete from cashsaleitems"));
    for (int i = 0; i < count; ++i)
      ls.exec(
          QStringLiteral("insert into cashsaleitems (datest, number, name1, quantity, itemprice, taxamount, "
                         "netprice, grossprice) values ('2030-03-01', ?, ?, 2, 23.80, 19, 6.5, 11.90)"),
          {QString::number(70000 + i),
           i == 0 ? QStringLiteral("Trainingsanzug Kinder Polyester mit Reißverschlusstaschen und Kapuze")
                  : QStringLiteral("Artikel %1").arg(i)});
  }

  const QDateTime march1{QDate(2030, 3, 1), QTime(0, 0)};
};

// The distinct pages on which the words with this text stand.
std::set<int> pagesOf(const Boxes& boxes, const QString& text) {
  std::set<int> pages;
  for (const Word& w : boxes.all(text)) pages.insert(w.page);
  return pages;
}

TEST_F(PageChecks, GrossProfitReportsGoOnToFurtherPagesWithHeadsRowsAndTotals) {
  manyArticleSales(90);
  for (const int kind : {8, 9}) {
    SCOPED_TRACE(kind);
    const Boxes boxes =
        drawn(PrintJob{kind, march1, march1, {}, {}, false}, QStringLiteral("roh%1.pdf").arg(kind));
    ASSERT_GE(boxes.pages.size(), 2u) << boxes.text().toStdString();
    // No row is dropped, and the totals line comes after the last row.
    for (int i = 0; i < 90; ++i) EXPECT_EQ(boxes.all(QString::number(70000 + i)).size(), 1u) << 70000 + i;
    const Word* total = boxes.find(kind == 8 ? QStringLiteral("Durchschnitt") : QStringLiteral("Gesamt"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->page, int(boxes.pages.size()));
    // The column heads stand on every page.
    EXPECT_EQ(pagesOf(boxes, QStringLiteral("Art.Nr.")).size(), boxes.pages.size());
    // Article names end before the first figure column.
    for (const Word& w : boxes.words) {
      const Word* head = boxes.find(QStringLiteral("Art.Nr."), w.page);
      ASSERT_NE(head, nullptr) << "page " << w.page;
      const bool row = w.yMin > head->yMax + 12;  // below both lines of the heads
      if (row && w.xMin >= column(100) - 0.5 && w.xMin < column(200) - 0.5) {
        EXPECT_LE(w.xMax, column(200)) << w.text.toStdString();
      }
    }
    EXPECT_NE(boxes.text().indexOf(QStringLiteral("Trainingsanzug")), -1);
  }
}

TEST_F(PageChecks, ReportsWithManyRowsKeepEveryRow) {
  // Sellers and persons: 40 cashiers' sales; order suggestion: 40 articles
  // at their alert stock.
  ls.exec(QStringLiteral("delete from cashsales"));
  for (int i = 0; i < 40; ++i)
    ls.exec(QStringLiteral("insert into cashsales (datest, timest, totalamount, itemcount, userID, username) "
                           "values ('2030-03-01', '10:00', 10, 1, ?, ?)"),
            {100 + i, QStringLiteral("Kassierer%1").arg(100 + i)});
  ls.exec(QStringLiteral("update products set actualstock = 0, alertstock = 5, maximumstock = 10"));
  ls.exec(QStringLiteral(
      "with recursive k(n) as (select 1 union all select n + 1 from k where n < 40) "
      "insert into products (number, name1, name2, grossprice, supplierID, taxID, UnitID, ordernumber, "
      "minimumstock, actualstock, maximumstock, alertstock) "
      "select 'V' || (800 + n), 'Vorschlag ' || n, 'Zweite Zeile', 9.99, supplierID, taxID, UnitID, 'B' || "
      "n, "
      "1, 0, 10, 5 from k, (select supplierID, taxID, UnitID from products order by number limit 1)"));
  struct Case {
    int kind;
    const char* file;
    QString word;  // of each row, with %1 = 0..39
    int base;
  };
  const Case cases[] = {
      {2, "verkaeufer.pdf", QStringLiteral("Kassierer%1"), 100},
      {6, "leistung.pdf", QStringLiteral("Kassierer%1"), 100},
      {5, "bestellvorschlag.pdf", QStringLiteral("V%1"), 801},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Boxes boxes = drawn(PrintJob{c.kind, march1, march1, {}, {}, false}, QString::fromLatin1(c.file));
    for (int i = 0; i < 40; ++i) EXPECT_NE(boxes.find(c.word.arg(c.base + i)), nullptr) << i;
    if (c.kind != 6) {
      EXPECT_GE(boxes.pages.size(), 2u);
    }
    if (c.kind == 5) {
      EXPECT_EQ(pagesOf(boxes, QStringLiteral("Lieferant")).size(), boxes.pages.size());
    }
  }
}

TEST_F(PageChecks, BusinessDocumentsOfOneAndOfFivePagesKeepEachItemsLinesTogether) {
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditNoteTypeID"), QStringLiteral("5"));
  {
    const Boxes one = drawn(PrintJob{15, {}, {}, {}, {}, false}, QStringLiteral("rechnung.pdf"));
    EXPECT_EQ(one.pages.size(), 1u);
    EXPECT_NE(one.text().indexOf(QStringLiteral("Größe 5, handgenäht")), -1) << one.text().toStdString();
  }
  // Two lines per item; with one or two text lines more on the first item
  // the page breaks fall at every place within an item.
  for (int extra = 0; extra < 3; ++extra) {
    SCOPED_TRACE(extra);
    const int items = 120;
    Vazizodu::dummyNote->setItemcount(items);
    for (int row = 0; row < items; ++row) {
      setItem(row, "EditItemTypeID", QStringLiteral("1"));
      setItem(row, "EditPosition", QString::number(row + 1));
      setItem(row, "EditNumber", QString::number(20000 + row));
      setItem(row, "EditName1", QStringLiteral("Artikel A%1").arg(row + 1));
      setItem(row, "EditName2", QStringLiteral("Ausführung B%1").arg(row + 1));
      setItem(row, "EditQuantity", QStringLiteral("1"));
      setItem(row, "EditNetSellingPrice", QStringLiteral("10,00"));
      setItem(row, "EditItemNetprice", QStringLiteral("10,00"));
      setItem(row, "EditText",
              row == 0 && extra > 0 ? (extra == 1 ? QStringLiteral("eins") : QStringLiteral("eins\nzwei"))
                                    : QString());
    }
    const Boxes five = drawn(PrintJob{15, {}, {}, {}, {}, false}, QStringLiteral("lang%1.pdf").arg(extra));
    EXPECT_GE(five.pages.size(), 5u);
    for (int row = 0; row < items; ++row) {
      const Word* name = five.find(QStringLiteral("A%1").arg(row + 1));
      const Word* name2 = five.find(QStringLiteral("B%1").arg(row + 1));
      ASSERT_NE(name, nullptr) << row;
      ASSERT_NE(name2, nullptr) << row;
      EXPECT_EQ(name->page, name2->page) << "item " << row + 1 << " is split over two pages";
    }
  }
}

TEST_F(PageChecks, EveryColumnOfTheItemTableKeepsItsText) {
  // Names and numbers wider than their columns, in the priced and unpriced
  // forms, the return note and the dunning letter.
  for (const int type : {5, 4, 11, 7}) {
    SCOPED_TRACE(type);
    ASSERT_TRUE(Printing::loadNoteForPrint(4));
    Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditNoteTypeID"), QString::number(type));
    ASSERT_EQ(Vazizodu::dummyNote->Itemcount(), 4);
    for (int row = 0; row < 4; ++row) setItem(row, "EditText", QString());
    setItem(0, "EditName1", QStringLiteral("Kinderrucksack \u201EKleiner Wanderer\u201C"));
    setItem(1, "EditName1",
            QStringLiteral("Trainingsanzug Kinder Polyester mit Rei\u00DFverschlusstaschen und Kapuze"));
    setItem(1, "EditNumber", QStringLiteral("SP-2026-4711-XL Sonderposten"));
    setItem(2, "EditName1", QStringLiteral("Donaudampfschifffahrtsgesellschaftskapit\u00E4nsm\u00FCtzenband"));
    setItem(2, "EditName2", QStringLiteral("Zweite Bezeichnung, die ebenfalls viel breiter ist als ihre Spalte"));
    const Boxes boxes =
        drawn(PrintJob{15, {}, {}, {}, {}, false}, QStringLiteral("spalten%1.pdf").arg(type));
    ASSERT_FALSE(boxes.pages.empty());
    // The heads of the columns, on the line of "Bezeichnung 1" (a "Menge"
    // may stand in the text above too).
    const std::vector<Word> second = boxes.all(QStringLiteral("Bezeichnung"));
    ASSERT_EQ(second.size(), 2u);
    const Word names = second[0];
    auto head = [&](const char* text) {
      Word found;
      for (const Word& w : boxes.onPage(1))
        if (w.text == QLatin1String(text) && std::abs(w.yMin - names.yMin) < 1) found = w;
      return found;
    };
    const Word number = head("Art.-Nr."), quantity = head("Menge");
    ASSERT_EQ(number.page, 1);
    ASSERT_EQ(quantity.page, 1);
    // The rows: below the heading's second line, above what follows the
    // items (all on the first page).
    double end = boxes.pages[0].height;
    for (const char* after : {"Netto-Betrag:", "Lieferbedingungen:", "R\u00FCcksendegrund:"})
      if (const Word* w = boxes.find(QString::fromUtf8(after), 1)) end = std::min(end, w->yMin);
    std::vector<Word> rows;
    for (const Word& w : boxes.onPage(1))
      if (w.yMin > second[1].yMax && w.yMax < end) rows.push_back(w);
    for (const Word& w : rows) {
      if (w.xMin < number.xMin - 0.5) {
        EXPECT_LE(w.xMax, number.xMin) << w.text.toStdString();
      } else if (w.xMin < names.xMin - 0.5) {
        EXPECT_LE(w.xMax, names.xMin) << w.text.toStdString();
      } else if (w.xMin < quantity.xMin - 0.5) {
        EXPECT_LE(w.xMax, quantity.xMin) << w.text.toStdString();
      }
    }
    // No word lies over another.
    for (size_t i = 0; i < rows.size(); ++i)
      for (size_t k = i + 1; k < rows.size(); ++k) {
        const Word& a = rows[i];
        const Word& b = rows[k];
        const bool apart = a.xMax <= b.xMin + 0.5 || b.xMax <= a.xMin + 0.5 || a.yMax <= b.yMin + 0.5 ||
                           b.yMax <= a.yMin + 0.5;
        EXPECT_TRUE(apart) << a.text.toStdString() << " / " << b.text.toStdString();
      }
    // Nothing of the broken numbers and names is lost: each column read
    // from top to bottom holds them whole.
    auto column = [&rows](double from, double to) {
      std::vector<Word> in;
      for (const Word& w : rows)
        if (w.xMin >= from - 0.5 && w.xMin < to - 0.5) in.push_back(w);
      std::sort(in.begin(), in.end(), [](const Word& a, const Word& b) {
        return std::make_pair(std::round(a.yMin), a.xMin) < std::make_pair(std::round(b.yMin), b.xMin);
      });
      QString text;
      for (const Word& w : in) text += w.text;
      return text;
    };
    const QString numbers = column(number.xMin, names.xMin);
    const QString nameText = column(names.xMin, quantity.xMin);
    EXPECT_TRUE(numbers.contains(QStringLiteral("SP-2026-4711-XLSonderposten"))) << numbers.toStdString();
    for (const char* name : {"Kinderrucksack\u201EKleinerWanderer\u201C",
                             "TrainingsanzugKinderPolyestermitRei\u00DFverschlusstaschenundKapuze",
                             "Donaudampfschifffahrtsgesellschaftskapit\u00E4nsm\u00FCtzenband",
                             "ZweiteBezeichnung,dieebenfallsvielbreiteristalsihreSpalte"})
      EXPECT_TRUE(nameText.contains(QString::fromUtf8(name))) << name << "\n" << nameText.toStdString();
    // On the rendered page no ink falls into the gap before a column, from
    // the first row's top to the last row's bottom.
    const QString base = out.filePath(QStringLiteral("spalten%1").arg(type));
    const printtest::ToolResult r = printtest::run(
        QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                     QStringLiteral("1"), QStringLiteral("-singlefile"), base + QStringLiteral(".pdf"),
                                     base});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(rows.empty());
    double top = rows.front().yMin, bottom = rows.front().yMax;
    for (const Word& w : rows) top = std::min(top, w.yMin), bottom = std::max(bottom, w.yMax);
    for (const double edge : {number.xMin, names.xMin, quantity.xMin}) {
      int dark = 0;
      for (int x = int(edge) - 2; x < int(edge); ++x)
        for (int y = int(top); y <= int(bottom); ++y) dark += qGray(page.pixel(x, y)) < 128;
      EXPECT_EQ(dark, 0) << "before x " << edge;
    }
  }
}

TEST_F(PageChecks, TheLabelsTextStaysInsideTheLabel) {
  Vazizodu::notetablefields.clearPreSaveValues();
  const auto set = [](const char* control, const QString& value) {
    ASSERT_TRUE(Vazizodu::notetablefields.setPreSaveValueOf(QString::fromLatin1(control), value)) << control;
  };
  set("EditCompanyName1", QStringLiteral("Abteilung Fußball TSV Musterstadt 1899 e.V. Jugendförderung"));
  set("CheckCorporateClient", QStringLiteral("Ja"));
  set("EditCorporateName", QStringLiteral("Frau Dr. Annegret Musterfrau-Beispielhausen"));
  set("EditCompanyStreet", QStringLiteral("Sportplatzweg 1"));
  set("EditCompanyPostcode", QStringLiteral("12349"));
  set("EditCompanyCity", QStringLiteral("Musterstadt"));
  const Boxes boxes = drawn(PrintJob{20, {}, {}, {}, {}, false}, QStringLiteral("etikett.pdf"));
  ASSERT_FALSE(boxes.pages.empty());
  EXPECT_NEAR(boxes.pages[0].width, CashierReport::kStickerWidth, 1);
  for (const Word& w : boxes.words)
    EXPECT_LE(w.xMax, CashierReport::kStickerWidth - 20 + 1) << w.text.toStdString();
  // Set smaller, and shortened only where even that is too wide.
  for (const char* word : {"Abteilung", "Fußball", "Musterfrau-Beispielhausen", "Sportplatzweg", "12349"})
    EXPECT_NE(boxes.find(QString::fromUtf8(word)), nullptr) << word << "\n" << boxes.text().toStdString();
  EXPECT_EQ(boxes.pages.size(), 1u);
}

TEST_F(PageChecks, ALongNewsletterKeepsEveryLineInsideItsPages) {
  QStringList body;
  for (int i = 1; i <= 130; ++i)
    body << (i == 7 ? QStringLiteral(
                          "Zeile 7 mit einem sehr langen Text, der weit über die rechte Kante der Seite "
                          "hinausreichen würde, wenn er nicht umbrochen wird, und noch weiter")
                    : QStringLiteral("Zeile %1").arg(i));
  const QJsonObject content{{QStringLiteral("Text"), body.join(QLatin1Char('\n'))},
                            {QStringLiteral("From"), QStringLiteral("a@b.example")},
                            {QStringLiteral("Recipients"), QJsonArray{QStringLiteral("x@y.example")}}};
  ls.exec(
      QStringLiteral("insert into Newsletter (Subject, Content, CreationDate, SendDate) values (?, ?, ?, ?)"),
      {QStringLiteral("Test"), QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact)),
       QStringLiteral("2026-12-01 10:00:00"), QStringLiteral("2026-12-02 10:00:00")});
  const qint64 id = ls.db().LastRowID();
  const Boxes boxes = drawn(PrintJob{21, {}, {}, id, {}, false}, QStringLiteral("newsletter.pdf"));
  EXPECT_GE(boxes.pages.size(), 3u);
  for (int i = 1; i <= 130; ++i) EXPECT_EQ(pagesOf(boxes, QString::number(i)).empty(), false) << "line " << i;
}

TEST_F(PageChecks, TheLogoKeepsItsOwnPixels) {
  // A logo of 400 x 250 pixels in the working folder; the document shows it
  // 80 points wide.
  QImage logo(400, 250, QImage::Format_RGB32);
  logo.fill(QColor(20, 90, 160));
  ASSERT_TRUE(
      logo.save(QDir(Vazizodu::WorkingDirectory().nativePath()).filePath(QStringLiteral("logo.png"))));
  ASSERT_TRUE(Printing::loadNoteForPrint(4));
  const auto pdf = Printing::drawPdf(PrintJob{15, {}, {}, {}, {}, false});
  const QString path = out.filePath(QStringLiteral("logo.pdf"));
  ASSERT_TRUE(pdf->SavePDF(path));
  const printtest::ToolResult list =
      printtest::run(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
  ASSERT_EQ(list.exitCode, 0);
  const QStringList lines = QString::fromUtf8(list.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_GE(lines.size(), 3) << list.out.toStdString();
  const QStringList first = lines[2].simplified().split(QLatin1Char(' '));
  // page num type width height ...
  ASSERT_GE(first.size(), 5);
  EXPECT_EQ(first[3], QStringLiteral("400")) << lines[2].toStdString();
  EXPECT_EQ(first[4], QStringLiteral("250")) << lines[2].toStdString();
}

TEST_F(PageChecks, TheReportPrinterDrawsWhereThePdfDoes) {
  // "Drucken" from the report interval dialog on a printer writing a PDF:
  // the printer's page margin must not shift the page.
  manyArticleSales(5);
  const QString printed = out.filePath(QStringLiteral("gedruckt.pdf"));
  Printing::setPrinterDialog([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return true;
  });
  {
    std::unique_ptr<ReportDispatch::Printer> printer = Printing::chooseReportPrinter(nullptr);
    Printing::setPrinterDialog({});
    ASSERT_TRUE(printer);
    printer->draw(ReportDispatch::Routine::GrossProfitPerPiece, march1, march1, QString(), 1, 1);
  }
  const Boxes onPaper = pdfboxes::read(printed);
  ASSERT_TRUE(onPaper.ok);
  const Boxes inPdf = drawn(PrintJob{8, march1, march1, {}, {}, false}, QStringLiteral("pdf.pdf"));
  for (const char* word : {"Rohergebnis", "Art.Nr.", "70003", "Durchschnitt"}) {
    SCOPED_TRACE(word);
    const Word* a = onPaper.find(QString::fromLatin1(word));
    const Word* b = inPdf.find(QString::fromLatin1(word));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(a->xMin, b->xMin, 2);
    EXPECT_NEAR(a->yMax, b->yMax, 3);
  }
}

}  // namespace
