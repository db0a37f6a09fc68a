// The picking-list page standalone: its list, the CSV file read back by
// Python's csv module, and the PDF and printout checked with qpdf and
// pdftotext.
#include "PickingList.h"
#include "PdfTextBoxes.h"
#include "db/PrefDoc.h"
#include "purchasing_support.h"

#include "smartSQLListbox.h"
#include "smartSQLTextField.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>
#include <cmath>

namespace {

class PickingListPage : public ::testing::Test {
 protected:
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  QTemporaryDir dir;
  qint64 note = 0;

  void SetUp() override {
    ls.exec(
        QStringLiteral("insert into notes (NoteTypeID, Notenumber, ProjectID, NoteDate) values (3, 4711, 77, "
                       "'2026-12-17')"));
    note = ls.db().LastRowID();
    // The customer's order of the deal.
    ls.exec(
        QStringLiteral("insert into notes (NoteTypeID, Notenumber, ProjectID, NoteDate) values (30, 11005, "
                       "77, '2026-12-03 08:15:00')"));
    // A return slip of the same deal must not be taken for the order.
    ls.exec(QStringLiteral(
        "insert into notes (NoteTypeID, Notenumber, ProjectID, NoteDate) values (11, 9, 77, '2026-01-01')"));
    item(1, "11101", 3);
    item(2, "11102", 12);
    item(4, "11103", 1);
    ls.exec(QStringLiteral("insert into noteitems (Position, ProductName1, Quantity, NoteID) values (3, 'Nur "
                           "ein Text', 0, ?)"),
            {note});
    ls.exec(QStringLiteral("update products set rackposition = 'Regal A, Fach 3' where number = '11101'"));
    ls.exec(QStringLiteral("update products set externalstock = 'true' where number = '11102'"));
  }
  void item(int position, const char* number, int quantity) {
    ls.exec(QStringLiteral(
                "insert into noteitems (Position, Productnumber, ProductName1, productName2, Quantity, "
                "unitID, NoteID) select ?, number, name1, 'Zweite Zeile', ?, unitID, ? from products "
                "where number = ?"),
            {position, quantity, note, QString::fromLatin1(number)});
  }
  static PickingListHeader header() {
    PickingListHeader h;
    h.typeName = QStringLiteral("Kommissionierliste");
    h.noteNumber = QStringLiteral("4711");
    h.noteDate = QDate(2026, 12, 17);
    h.customerNumber = QStringLiteral("10020");
    h.orderNumber = QStringLiteral("B-815");
    h.projectId = QStringLiteral("77");
    h.firstName = QStringLiteral("Erika");
    h.lastName = QStringLiteral("Musterfrau");
    h.street = QStringLiteral("Hauptstraße 1");
    h.postcode = QStringLiteral("12345");
    h.city = QStringLiteral("Musterstadt");
    h.deliveryTerms = QStringLiteral("frei Haus");
    return h;
  }
  static QStringList column(const PickingList& p, const QString& field) {
    QStringList out;
    const int c = p.ListboxCommisioning->ColumnPosition(field);
    for (int r = 0; r < p.ListboxCommisioning->rowCount(); ++r) out << p.ListboxCommisioning->CellText(r, c);
    return out;
  }
  static QStringList headers(const PickingList& p) {
    QStringList out;
    for (int c = 0; c < p.ListboxCommisioning->columnCount(); ++c) out << p.ListboxCommisioning->Heading(c);
    return out;
  }
  QString pdfText(const QString& file) {
    return ptest::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  }
};

TEST_F(PickingListPage, ListsTheItemsWithExtraLinesAndColumns) {
  PickingList p;
  p.setDocument(note, header);
  EXPECT_EQ(headers(p), (QStringList{"Pos.", "Art-Nr.", "Bezeichnung", "Bezeichnung 2", "Menge", "Einheit",
                                     "Lager", "Bemerkung            "}));
  EXPECT_EQ(column(p, QStringLiteral("Position")), (QStringList{"1", "2", "3", "4"}));
  EXPECT_EQ(column(p, QStringLiteral("rackposition")).value(0), QStringLiteral("Regal A, Fach 3"));
  EXPECT_EQ(column(p, QStringLiteral("name")).value(2), QString());  // the text line has no unit
  EXPECT_FALSE(column(p, QStringLiteral("name")).value(0).isEmpty());
  p.setExtraLines(3);
  EXPECT_EQ(column(p, QStringLiteral("Position")), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
  p.CheckShowExternal->setChecked(true);
  EXPECT_EQ(headers(p).value(7), QStringLiteral("extern"));
  p.CheckShowExternal->setChecked(false);
  EXPECT_FALSE(headers(p).contains(QStringLiteral("extern")));
  // Remark columns: one per non-empty line, any text, quotes included.
  p.EditCommisionRemarkfields->setPlainText(QStringLiteral("Geprüft\n   \nO'Brien's \"Notiz\""));
  EXPECT_EQ(headers(p).mid(7), (QStringList{"Geprüft", "O'Brien's \"Notiz\""}));
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 7);
  // A header click sorts; a sort column that is gone falls back to the positions.
  p.ListboxCommisioning->setSortField(QStringLiteral("quantity"), true);
  p.RebuildCommsionigList();
  EXPECT_EQ(column(p, QStringLiteral("Position")).mid(0, 4), (QStringList{"2", "1", "4", "3"}));
  p.CheckShowExternal->setChecked(true);
  p.ListboxCommisioning->setSortField(QStringLiteral("externalstock"), false);
  p.CheckShowExternal->setChecked(false);
  EXPECT_EQ(column(p, QStringLiteral("Position")).mid(0, 4), (QStringList{"1", "2", "3", "4"}));
  // The cell-height setting gives the row height.
  p.setCellHeight(3);
  EXPECT_EQ(p.ListboxCommisioning->verticalHeader()->defaultSectionSize(), 34);
  // No document: an empty list.
  p.setDocument(std::nullopt, header);
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 0);
}

TEST_F(PickingListPage, CsvFileWithHeadersAndQuoting) {
  PickingList p;
  p.show();
  p.setDocument(note, header);
  p.setExtraLines(1);
  rec.saveFile = dir.filePath(QStringLiteral("Kommissionierliste.csv"));
  QTest::mouseClick(p.PushSaveCommissionCSV, Qt::LeftButton);
  EXPECT_EQ(rec.saveDialogs, QStringList{QStringLiteral("CSV-Datei exportieren|Kommissionierliste.csv")});
  QFile f(rec.saveFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString raw = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(raw.startsWith(QStringLiteral(
      "Pos.,Art-Nr.,Bezeichnung,\"Bezeichnung 2\",Menge,Einheit,Lager,\"Bemerkung            \"\n")))
      << raw.toStdString();
  const QStringList rows = ptest::csvRows(rec.saveFile).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 6) << rows.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(rows.at(1).startsWith(QStringLiteral("1 | 11101 | "))) << rows.at(1).toStdString();
  EXPECT_TRUE(rows.at(1).contains(QStringLiteral("| Zweite Zeile | 3 | ")));
  EXPECT_TRUE(rows.at(1).contains(QStringLiteral("Regal A, Fach 3")));
  EXPECT_EQ(rows.at(5), QStringLiteral("5 |  |  |  |  |  |  | "));  // the extra line: its position only
}

TEST_F(PickingListPage, PdfIsALandscapeA4PageWithTheDocumentsData) {
  PickingList p;
  p.setDocument(note, header);
  const QString file = dir.filePath(QStringLiteral("Kommissionierliste.pdf"));
  ASSERT_TRUE(p.exportPdf(file));
  int exitCode = -1;
  ptest::run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  const QString info = ptest::run(QStringLiteral("pdfinfo"), {file});
  EXPECT_TRUE(info.contains(QStringLiteral("Kommissionierliste"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
  const QString text = pdfText(file);
  for (const char* expected :
       {"Kommissionierliste 4711", "Belegdatum 17.12.2026", "Kundennummer", "10020",
        "Erika Musterfrau, Hauptstraße 1, 12345 Musterstadt", "B-815", "03.12.2026", "Nur ein Text",
        "Regal A, Fach 3", "Lieferbedingungen", "frei Haus", "Unterschrift:"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

// The "extern" column prints the products' flag as the list's yes/no
// code gives it.
TEST_F(PickingListPage, TheExternalStockColumnPrintsTicksAndCrosses) {
  ls.exec(QStringLiteral("update products set externalstock = 'false' where number in ('11101', '11103')"));
  PickingList p;
  p.setDocument(note, header);
  p.CheckShowExternal->setChecked(true);
  const QString file = dir.filePath(QStringLiteral("extern.pdf"));
  ASSERT_TRUE(p.exportPdf(file));
  const QString text = pdfText(file);
  EXPECT_EQ(text.count(QStringLiteral("✔")), 1) << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("✘")), 2) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Nein"))) << text.toStdString();
}

// Every text filled to more than its room stays on the page and in its
// column or box, ending in "…" where it is shortened; both company foot
// lines stay between the margins.
TEST_F(PickingListPage, LongTextsStayOnThePageAndInTheirColumns) {
  const QString longName =
      QStringLiteral("Şükrü Yılmaz-Łukasiewicz Großhandel für Sportbedarf und Freizeit ") +
      QString(QStringLiteral("Erweiterung ")).repeated(6);
  PrefDoc::set(QStringLiteral("company.EditName1"), longName);
  PrefDoc::set(QStringLiteral("company.EditAddress"), QString(QStringLiteral("Lange Straße ")).repeated(12));
  PrefDoc::set(QStringLiteral("company.EditIBAN"), QString(QStringLiteral("DE00 1234 ")).repeated(15));
  ls.exec(QStringLiteral("update noteitems set ProductName1 = ?, productName2 = ?, Quantity = 999999999 "
                         "where NoteID = ? and Position = 1"),
          {QString(QStringLiteral("Trainingsball ")).repeated(20),
           QString(QStringLiteral("Zweite ")).repeated(9), note});
  ls.exec(QStringLiteral("update products set rackposition = ? where number = '11101'"),
          {QString(QStringLiteral("Regal ")).repeated(10)});
  PickingList p;
  p.setDocument(note, [] {
    PickingListHeader h = header();
    h.orderNumber = QStringLiteral("BESTELLUNG-0123456789-0123456789-0123456789");
    h.customerNumber = QStringLiteral("999999999999999999");
    h.deliveryTerms = QString(QStringLiteral("frei Haus ")).repeated(30);
    return h;
  });
  const QString file = dir.filePath(QStringLiteral("lang.pdf"));
  ASSERT_TRUE(p.exportPdf(file));
  const pdfboxes::Boxes boxes = pdfboxes::read(file);
  ASSERT_TRUE(boxes.ok);
  EXPECT_TRUE(pdfboxes::outsideThePage(boxes).isEmpty())
      << pdfboxes::outsideThePage(boxes).join('\n').toStdString();
  const double pageWidth = boxes.pages.at(0).width;
  // The left and right margins of the page (the title starts at the one,
  // the date ends at the other).
  const pdfboxes::Word* date = boxes.find(QStringLiteral("17.12.2026"));
  ASSERT_NE(date, nullptr);
  for (const pdfboxes::Word& w : boxes.words) EXPECT_LE(w.xMax, date->xMax + 1) << w.text.toStdString();
  // Column edges from the table header: the next header's left edge bounds
  // the texts of the column before it.
  std::vector<pdfboxes::Word> heads;
  for (const char* h : {"Pos.", "Art-Nr.", "Bezeichnung", "Menge", "Einheit", "Lager", "Bemerkung"})
    for (const pdfboxes::Word& w : boxes.all(QString::fromLatin1(h))) heads.push_back(w);
  std::sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
  ASSERT_GE(heads.size(), 8u);
  const auto columnOf = [&](double x) {
    int c = -1;
    for (size_t i = 0; i < heads.size(); ++i)
      if (x >= heads[i].xMin - 8) c = int(i);
    return c;
  };
  // The rows lie between the table header and the delivery terms; the
  // words come in poppler's reading order, so each is placed by its box.
  // The header's words stand on the heads' line (their top and bottom);
  // the first row's box reaches up into the header's, so only that line,
  // not the header's lower edge, tells a head from a row.
  const pdfboxes::Word* terms = boxes.find(QStringLiteral("Lieferbedingungen"), 1);
  ASSERT_NE(terms, nullptr) << boxes.text().toStdString();
  ASSERT_GT(terms->yMin, heads[0].yMax);
  const auto onHeadLine = [&](const pdfboxes::Word& w) {
    return std::abs(w.yMin - heads[0].yMin) < 1 && std::abs(w.yMax - heads[0].yMax) < 1;
  };
  int checked = 0;
  QStringList rowWords;
  for (const pdfboxes::Word& w : boxes.words) {
    if (w.page != 1 || w.yMin < heads[0].yMin || onHeadLine(w) || w.yMin > terms->yMin - 5)
      continue;  // not a row
    ++checked;
    rowWords << w.text;
    const int c = columnOf(w.xMin);
    if (c + 1 < int(heads.size())) {
      EXPECT_LT(w.xMax, heads[c + 1].xMin - 3) << w.text.toStdString();
    }
  }
  // The words of the rows were there to be checked, the first row's too:
  // its product name, second name and rack position, each shortened.
  EXPECT_GE(checked, 10);
  EXPECT_EQ(rowWords.filter(QStringLiteral("…")).size(), 3) << rowWords.join(' ').toStdString();
  const QString text = boxes.text();
  // Shortened texts end in "…" (the company's name, the order number, the
  // product names, the rack position, the delivery terms); the quantity
  // keeps every digit.
  EXPECT_GE(text.count(QStringLiteral("…")), 6) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("999.999.999"))) << text.toStdString();
  // The delivery terms stay in their box, left of "Sonstiges".
  const pdfboxes::Word* other = boxes.find(QStringLiteral("Sonstiges"));
  ASSERT_NE(other, nullptr);
  for (const pdfboxes::Word& w : boxes.all(QStringLiteral("Haus"))) EXPECT_LT(w.xMax, other->xMin) << w.xMax;
  EXPECT_LT(date->xMax, pageWidth);
}

// The company's two foot lines: each centred on half the band width,
// measured from the page's left edge, line 2 at the page's bottom margin
// and line 1 one line step above it.
TEST_F(PickingListPage, TheFootLinesStandCentredOnHalfTheBandWidth) {
  PrefDoc::set(QStringLiteral("company.EditName1"), QStringLiteral("Sportladen"));
  PrefDoc::set(QStringLiteral("company.EditAddress"), QStringLiteral("Am Markt 1"));
  PrefDoc::set(QStringLiteral("company.EditSalesTaxIDNumber"), QStringLiteral("DE999"));
  PrefDoc::set(QStringLiteral("company.EditIBAN"), QStringLiteral("DE11"));
  PrefDoc::set(QStringLiteral("company.EditBIC"), QStringLiteral("MUSTDE"));
  PickingList p;
  p.setDocument(note, header);
  const QString file = dir.filePath(QStringLiteral("fuss.pdf"));
  ASSERT_TRUE(p.exportPdf(file));
  const pdfboxes::Boxes boxes = pdfboxes::read(file);
  ASSERT_TRUE(boxes.ok);
  // The band of the PDF export: 9 mm in from either edge of the 842-point page.
  const double mm = 72 / 25.4, bandWidth = 842 - 2 * 9 * mm;
  const auto lineOf = [&](const QString& first) {
    // The lowest word of that text on the page (the name also heads the page).
    const pdfboxes::Word* start = nullptr;
    for (const pdfboxes::Word& w : boxes.words)
      if (w.text == first && (!start || w.yMax > start->yMax)) start = &w;
    EXPECT_NE(start, nullptr) << first.toStdString() << "\n" << boxes.text().toStdString();
    pdfboxes::Word line = start ? *start : pdfboxes::Word{};
    for (const pdfboxes::Word& w : boxes.words)
      if (start && std::abs(w.yMax - start->yMax) < 1) {
        line.xMin = std::min(line.xMin, w.xMin);
        line.xMax = std::max(line.xMax, w.xMax);
      }
    return line;
  };
  const pdfboxes::Word one = lineOf(QStringLiteral("Sportladen"));
  const pdfboxes::Word two = lineOf(QStringLiteral("UStID"));
  EXPECT_NEAR((one.xMin + one.xMax) / 2, bandWidth / 2, 2) << one.xMin << " " << one.xMax;
  EXPECT_NEAR((two.xMin + two.xMax) / 2, bandWidth / 2, 2) << two.xMin << " " << two.xMax;
  EXPECT_NEAR(two.yMax - one.yMax, 4 * mm, 1.5);
  // Line 2's baseline lies a descent below the bottom margin (12 mm).
  EXPECT_GT(two.yMax, 595 - 12 * mm);
  EXPECT_LT(two.yMax, 595 - 12 * mm + 8);
}

TEST_F(PickingListPage, ALongListContinuesOnFurtherPagesWithTheHeaderRepeated) {
  for (int i = 0; i < 60; ++i)
    ls.exec(QStringLiteral("insert into noteitems (Position, Productnumber, ProductName1, Quantity, NoteID) "
                           "values (?, ?, 'Posten', 1, ?)"),
            {10 + i, QStringLiteral("N%1").arg(1000 + i), note});
  PickingList p;
  p.setDocument(note, header);
  const QString file = dir.filePath(QStringLiteral("lang.pdf"));
  ASSERT_TRUE(p.exportPdf(file));
  int exitCode = -1;
  ptest::run(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  const int pages =
      ptest::run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), file}).trimmed().toInt();
  EXPECT_GE(pages, 2);
  const QString text = pdfText(file);
  for (int i = 0; i < 60; ++i)
    EXPECT_TRUE(text.contains(QStringLiteral("N%1").arg(1000 + i))) << i;  // no row is lost
  EXPECT_EQ(text.count(QStringLiteral("Art-Nr.")), pages);
  EXPECT_EQ(text.count(QStringLiteral("Unterschrift:")), 1);
  // The printout draws the same pages.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageOrientation(QPageLayout::Landscape);
  const QString printed = dir.filePath(QStringLiteral("druck.pdf"));
  printer.setOutputFileName(printed);
  p.print(printer);
  const QString printedText = pdfText(printed);
  for (int i = 0; i < 60; i += 7) EXPECT_TRUE(printedText.contains(QStringLiteral("N%1").arg(1000 + i))) << i;
  EXPECT_GE(ptest::run(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), printed}).trimmed().toInt(),
            2);
}

TEST_F(PickingListPage, PrintedThroughTheButtonEveryTextLiesInsideThePaper) {
  // "Drucken …" on a printer whose output is a PDF file: the printer's
  // page margin must not push the band past the paper's right edge.
  for (int i = 0; i < 30; ++i)
    ls.exec(QStringLiteral("insert into noteitems (Position, Productnumber, ProductName1, Quantity, NoteID) "
                           "values (?, ?, 'Posten', 1, ?)"),
            {10 + i, QStringLiteral("N%1").arg(1000 + i), note});
  PickingList p;
  p.setDocument(note, header);
  const QString printed = dir.filePath(QStringLiteral("gedruckt.pdf"));
  PickingList::setPrintDialogHook([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    return true;
  });
  QTest::mouseClick(p.PushPrintCommission1, Qt::LeftButton);
  PickingList::setPrintDialogHook({});
  const pdfboxes::Boxes boxes = pdfboxes::read(printed);
  ASSERT_TRUE(boxes.ok);
  ASSERT_GE(boxes.pages.size(), 1u);
  EXPECT_NEAR(boxes.pages[0].width, 842, 1);
  EXPECT_TRUE(pdfboxes::outsideThePage(boxes).isEmpty())
      << pdfboxes::outsideThePage(boxes).join('\n').toStdString();
  // The document date ends 9 mm inside the paper's right edge, as in the
  // PDF export.
  const pdfboxes::Word* date = boxes.find(QStringLiteral("17.12.2026"));
  ASSERT_NE(date, nullptr) << boxes.text().toStdString();
  EXPECT_NEAR(date->xMax, 842 - 9 * 72 / 25.4, 3);
  for (int i = 0; i < 30; ++i) EXPECT_NE(boxes.find(QStringLiteral("N%1").arg(1000 + i)), nullptr) << i;
}

// The printout measures from the printer's printable area: the company's
// name stands 16.9 mm plus half the printer's top margin below the paper's
// top edge, so a printer with margins prints it lower by half its top
// margin than one without.
TEST_F(PickingListPage, ThePrintoutPlacesTheCompanyNameByHalfThePrintersTopMargin) {
  PrefDoc::set(QStringLiteral("company.EditName1"), QStringLiteral("Sportladen"));
  PickingList p;
  p.setDocument(note, header);
  const double mm = 72 / 25.4;
  const auto nameTop = [&](double marginMm) {
    const QString printed = dir.filePath(QStringLiteral("rand%1.pdf").arg(marginMm));
    PickingList::setPrintDialogHook([&](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(printed);
      printer.setPageSize(QPageSize(QPageSize::A4));
      printer.setPageOrientation(QPageLayout::Landscape);
      printer.setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
      return true;
    });
    QTest::mouseClick(p.PushPrintCommission1, Qt::LeftButton);
    PickingList::setPrintDialogHook({});
    const pdfboxes::Boxes boxes = pdfboxes::read(printed);
    EXPECT_TRUE(boxes.ok);
    EXPECT_TRUE(pdfboxes::outsideThePage(boxes).isEmpty())
        << pdfboxes::outsideThePage(boxes).join('\n').toStdString();
    // The highest "Sportladen" on the page (the foot lines name it too).
    double top = -1;
    for (const pdfboxes::Word& w : boxes.words)
      if (w.text == QLatin1String("Sportladen") && (top < 0 || w.yMin < top)) top = w.yMin;
    EXPECT_GE(top, 0) << boxes.text().toStdString();
    return top;
  };
  const double without = nameTop(0), with8 = nameTop(8);
  EXPECT_NEAR(with8 - without, 4 * mm, 0.5);
}

TEST_F(PickingListPage, TheTitleCarriesTheNumberInPlainDigitsAnEmptyOneAsZero) {
  const struct {
    const char* stored;
    const char* title;
  } cases[] = {{"3000", "Kommissionierliste 3000"},
               {"1000000", "Kommissionierliste 1000000"},
               {"", "Kommissionierliste 0"}};
  for (const auto& c : cases) {
    PickingList p;
    p.setDocument(note, [&c] {
      PickingListHeader h = header();
      h.noteNumber = QString::fromLatin1(c.stored);
      return h;
    });
    const QString file = dir.filePath(QStringLiteral("titel.pdf"));
    ASSERT_TRUE(p.exportPdf(file));
    const QString text = pdfText(file);
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.title))) << c.stored << "\n" << text.toStdString();
  }
}

// The two hidden print settings: their opening values, the arrows and
// their bounds, typed values taken unclamped.
TEST_F(PickingListPage, ThePrintSettingsStartAtOneAndZeroAndTheArrowsKeepTheirBounds) {
  PickingList p;
  p.setDocument(note, header);
  const auto rowHeight = [&p] { return p.ListboxCommisioning->verticalHeader()->defaultSectionSize(); };
  for (QWidget* w :
       std::initializer_list<QWidget*>{p.PositionLabel1, p.PositionLabel2, p.EditCommisionCellHeight,
                                       p.EditCommisionExtralines, p.CommisionArrows, p.CommisionArrows1})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  EXPECT_EQ(p.PositionLabel2->text(), QStringLiteral("Zellenhöhe:"));
  EXPECT_EQ(p.PositionLabel1->text(), QStringLiteral("Weitere Listenzeilen:"));
  EXPECT_EQ(p.cellHeight(), 1);
  EXPECT_EQ(rowHeight(), 22);
  EXPECT_EQ(p.extraLines(), 0);
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 4);

  // Cell height: a press on the arrows (the spin box's step) goes through
  // the handlers; 0 to 5 by the arrows.
  const struct {
    int start;
    int step;  // +1 up, -1 down
    int shown;
    int height;
  } cells[] = {{0, -1, 0, 16}, {1, -1, 0, 16}, {4, 1, 5, 46}, {5, 1, 5, 46}, {7, 1, 7, 58}, {7, -1, 6, 52}};
  for (const auto& c : cells) {
    p.EditCommisionCellHeight->setValue(c.start, true, false);
    p.CommisionArrows1->stepBy(c.step);
    EXPECT_EQ(p.cellHeight(), c.shown) << c.start << " " << c.step;
    EXPECT_EQ(p.EditCommisionCellHeight->text(), QString::number(c.shown)) << c.start;
    EXPECT_EQ(rowHeight(), c.height) << c.start << " " << c.step;
    EXPECT_EQ(p.CommisionArrows1->value(), 0);
  }
  // An empty field counts as 0.
  p.EditCommisionCellHeight->setValue(QVariant(), true, false);
  p.CommisionArrows1_Up();
  EXPECT_EQ(rowHeight(), 22);
  p.EditCommisionCellHeight->setValue(QVariant(), true, false);
  p.CommisionArrows1_Down();
  EXPECT_EQ(rowHeight(), 16);
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 4);  // the cell height never rebuilds

  // Extra lines: 0 to 10 by the arrows, each press rebuilds the list.
  p.CommisionArrows->stepBy(-1);
  EXPECT_EQ(p.extraLines(), 0);
  for (int i = 0; i < 12; ++i) p.CommisionArrows->stepBy(1);
  EXPECT_EQ(p.extraLines(), 10);
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 14);
  EXPECT_EQ(column(p, QStringLiteral("Position")).last(), QStringLiteral("14"));
  p.CommisionArrows_Down();
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 13);
  // A typed value above the arrows' range is used as typed.
  p.EditCommisionExtralines->SetTextImmediately(QStringLiteral("12"));
  p.EditCommisionExtralines->HandleChange();
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 16);
  p.CommisionArrows_Up();
  EXPECT_EQ(p.extraLines(), 12);
  EXPECT_EQ(p.ListboxCommisioning->rowCount(), 16);

  // Another page starts again from 1 and 0.
  PickingList other;
  EXPECT_EQ(other.cellHeight(), 1);
  EXPECT_EQ(other.extraLines(), 0);
}

TEST_F(PickingListPage, WithoutAProjectThereIsNoOrderDate) {
  PickingList p;
  p.setDocument(note, [] {
    PickingListHeader h = header();
    h.projectId.clear();
    return h;
  });
  const QString file = dir.filePath(QStringLiteral("ohne.pdf"));
  ASSERT_TRUE(p.exportPdf(file));
  const QString text = pdfText(file);
  EXPECT_TRUE(text.contains(QStringLiteral("Bestelldatum")));
  EXPECT_FALSE(text.contains(QStringLiteral("03.12.2026")));
  EXPECT_FALSE(text.contains(QStringLiteral("01.01.2026")));
}

TEST_F(PickingListPage, WhileTheShopHoldsTheStoreEachActionIsToldAndTheListStays) {
  // The page open while the web shop runs (the store closed and held by the
  // shop): every action that needs the store says so once and leaves the
  // list, the fields and the folder as they were; after the shop it works.
  PickingList p;
  p.show();
  p.setDocument(note, header);
  const QStringList positions = column(p, QStringLiteral("Position"));
  const QStringList headings = headers(p);
  ASSERT_EQ(positions.size(), 4);
  rec.saveFile = dir.filePath(QStringLiteral("liste.pdf"));
  int printAsked = 0;
  PickingList::setPrintDialogHook([&](QPrinter&, QWidget*) {
    ++printAsked;
    return false;
  });
  Datenbank::deinitialize();
  Datenbank::setHeldByShop(true);

  const QString why = Datenbank::closedText();
  ASSERT_TRUE(why.contains(QStringLiteral("R\u00FCckkehr zu VENTORIX")));
  const QString listStays = QStringLiteral("Die Kommissionierliste bleibt, wie sie ist.\n\n") + why;
  struct Case {
    const char* action;
    std::function<void()> run;
    QString told;
  };
  const std::vector<Case> cases = {
      {"externe Lager anzeigen", [&] { QTest::mouseClick(p.CheckShowExternal, Qt::LeftButton); }, listStays},
      {"a remark typed", [&] { QTest::keyClicks(p.EditCommisionRemarkfields, QStringLiteral("x")); },
       listStays},
      {"a header clicked", [&] { p.ListboxCommisioning->OnHeaderPressed(4); }, listStays},
      {"PDF-Export", [&] { QTest::mouseClick(p.PushPDFCommission, Qt::LeftButton); },
       QStringLiteral("Die Kommissionierliste wurde nicht exportiert.\n\n") + why},
      {"Drucken", [&] { QTest::mouseClick(p.PushPrintCommission1, Qt::LeftButton); },
       QStringLiteral("Die Kommissionierliste wurde nicht gedruckt.\n\n") + why},
      {"Vorschau", [&] { p.PushPrintCommission2_Action(); },
       QStringLiteral("Die Vorschau der Kommissionierliste wurde nicht ge\u00F6ffnet.\n\n") + why},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    rec.messages.clear();
    c.run();
    EXPECT_EQ(rec.messages, QStringList{c.told});
    EXPECT_EQ(column(p, QStringLiteral("Position")), positions);
    EXPECT_EQ(headers(p), headings);
  }
  EXPECT_TRUE(rec.saveDialogs.isEmpty());
  EXPECT_EQ(printAsked, 0);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(p.CheckShowExternal->isChecked());
  EXPECT_TRUE(p.EditCommisionRemarkfields->toPlainText().contains(QLatin1Char('x')));

  // Back from the shop: what the page holds now is shown and written.
  Datenbank::setHeldByShop(false);
  Datenbank::initializeA();
  rec.messages.clear();
  p.RebuildCommsionigList();
  EXPECT_EQ(headers(p).value(7), QStringLiteral("extern"));
  QTest::mouseClick(p.PushPDFCommission, Qt::LeftButton);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(pdfText(rec.saveFile).contains(QStringLiteral("03.12.2026")));
  PickingList::setPrintDialogHook({});
}

TEST_F(PickingListPage, CancelledDialogsWriteAndPrintNothing) {
  PickingList p;
  p.show();
  p.setDocument(note, header);
  QTest::mouseClick(p.PushPDFCommission, Qt::LeftButton);
  QTest::mouseClick(p.PushSaveCommissionCSV, Qt::LeftButton);
  int asked = 0;
  PickingList::setPrintDialogHook([&](QPrinter& printer, QWidget*) {
    ++asked;
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    return false;
  });
  QTest::mouseClick(p.PushPrintCommission1, Qt::LeftButton);
  PickingList::setPrintDialogHook({});
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(rec.saveDialogs.size(), 2);
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(p.PushPrintCommission1->isVisible());
  EXPECT_FALSE(p.PushPrintCommission2->isVisibleTo(&p));
  EXPECT_EQ(p.PushSaveCommissionCSV->text(), QStringLiteral("CSV-Export …"));
}

}  // namespace

namespace {

TEST_F(PickingListPage, ThePreviewShowsThePageInItsWindow) {
  PickingList p;
  p.show();
  p.setDocument(note, header);
  QString title;
  QSize canvas;
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    title = w->windowTitle();
    if (QWidget* c = ptest::child<QWidget>(w, QStringLiteral("PreviewCanvas"))) {
      canvas = c->size();
      c->grab();  // paints the page
    }
    w->close();
  });
  p.PushPrintCommission2_Action();
  EXPECT_EQ(title, QStringLiteral("Exportvorschau"));
  EXPECT_EQ(canvas, QSize(742, 525));
}

}  // namespace
