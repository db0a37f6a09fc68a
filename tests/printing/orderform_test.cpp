// The purchase-order form from the template's orders.
#include "CashierForms.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "PdfTextBoxes.h"
#include "print_support.h"

namespace {

using namespace CashierReport;
using printtest::squeezed;

// Tests load an order into the global ordertablefields, change single fields with setOrder and
// print as form 14. What is printed is checked either in the saved PDF or, for exact positions, in
// the document drawn in memory.
class OrderFormTest : public printtest::PrintFixture {
 protected:
  // Call it after loadOrderForPrint and before drawing. An unknown control makes setPreSaveValueOf
  // return false, and the failure then names the control.
  void setOrder(const char* control, const QString& value) {
    ASSERT_TRUE(Vazizodu::ordertablefields.setPreSaveValueOf(QString::fromLatin1(control), value)) << control;
  }
  // Maps each text of a page, counted from 0, to its top. Items that are not text, such as lines,
  // fail the cast and are skipped. When a text occurs twice, emplace keeps the position of the
  // first one drawn.
  static std::map<QString, double> tops(const xPDFGraphics& pdf, int page = 0) {
    std::map<QString, double> out;
    const auto p = pdf.Page(page);
    for (qint64 i = 0; i < p->Count(); ++i)
      if (const auto t = std::dynamic_pointer_cast<PDFText>(p->Item(i))) out.emplace(t->Text, t->Top);
    return out;
  }
};

TEST_F(OrderFormTest, OrderFromTheTemplate) {
  ASSERT_TRUE(Printing::loadOrderForPrint(1));
  const QString path = savePdf(14, QStringLiteral("bestellung.pdf"));
  EXPECT_EQ(printtest::pdfPages(path), 1);
  const QString text = squeezed(printtest::pdfText(path));
  for (const char* expected : {"FreiRaum Sport & Freizeit GmbH",
                               "FitForm Trainingsbedarf KG",
                               "Firma Frau Selin Acar",
                               "Gewerbering 21",
                               "44567 Übungsheim",
                               "Bestellung Nr. 10001",
                               "Sehr geehrte Damen und Herren,",
                               "hiermit bestellen wir: FF-0142 (Art.-Nr. Ihres Hauses)",
                               "Menge: 30 Stück",
                               "Bezeichnung 1: Isotonisches Getränkepulver",
                               "Bezeichnung 2: Zitrone, 500 g",
                               "EAN: 2144711123028",
                               "Art.-Nr.: 12302 (Art.-Nr. unseres Hauses)",
                               "Listeneinkaufspreis: 222,00 €",
                               "Rabatt: 10,00 %",
                               "Skonto: 3,00 %",
                               "Bezugskosten: 0,40 €",
                               "Einkaufsbetrag (netto): 205,80 €",
                               "Lieferzeit: 5 Werktage",
                               "Lieferbedingung: 30 Tage netto, 10 Tage 3 % Skonto",
                               "Zahlungsfrist: 30 Tage",
                               "Bemerkungen: Nachbestellung unter Mindestbestand",
                               "Unterschrift",
                               "IBAN: DE32990707000012345678"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  }
  // The template's delivery time already contains its unit, "5 Werktage", so the form must not add
  // "Tage" to it.
  EXPECT_FALSE(text.contains(QStringLiteral("Werktage Tage")));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderFormTest, LinesStandWhereTheLetterPutsThem) {
  ASSERT_TRUE(Printing::loadOrderForPrint(1));
  // A bare number, in contrast to the template's "5 Werktage"; here the form adds the unit and
  // prints "5 Tage".
  setOrder("EditDeliveryTime", QStringLiteral("5"));
  auto pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  auto top = tops(*pdf);
  // The drawn text has two blanks after "Bestellung", and the map needs the exact text.
  // OrderFromTheTemplate finds it with one blank because it compares squeezed text. A text that
  // was not drawn would give 0 here and fail.
  EXPECT_EQ(top[QStringLiteral("Bestellung  Nr. 10001")], 195);
  EXPECT_EQ(top[QStringLiteral("Menge:")], 255);
  EXPECT_EQ(top[QStringLiteral("Art.-Nr.:")], 315);
  EXPECT_EQ(top[QStringLiteral("Listeneinkaufspreis:")], 330);
  EXPECT_EQ(top[QStringLiteral("Einkaufsbetrag (netto):")], 395);
  EXPECT_EQ(top[QStringLiteral("Lieferzeit:")], 425);
  // The value stands at the same height as its label, "Lieferzeit:".
  EXPECT_EQ(top[QStringLiteral("5 Tage")], 425);
  EXPECT_EQ(top[QStringLiteral("Bemerkungen:")], 470);
  EXPECT_EQ(top[QStringLiteral("Unterschrift")], 715);

  // Both optional supplier lines: two more address lines, the title stays.
  setOrder("EditSupplierName2", QStringLiteral("Abteilung Einkauf"));
  setOrder("EditSupplierName3", QStringLiteral("Lager Nord"));
  // The fields are read while drawing, so the document has to be drawn again to show the two added
  // names.
  pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  top = tops(*pdf);
  EXPECT_EQ(top[QStringLiteral("Lager Nord")], 120);
  // The title keeps its place at 195: the longer address uses room kept free above it and does not
  // push the letter down.
  EXPECT_EQ(top[QStringLiteral("Bestellung  Nr. 10001")], 195);
}

TEST_F(OrderFormTest, LongRemarksContinueOnANewPageAboveTheSignature) {
  ASSERT_TRUE(Printing::loadOrderForPrint(2));
  QStringList remark;
  // Thirty separate lines are more than the space between the remarks' start and the signature can
  // take, which forces the second page.
  for (int i = 1; i <= 30; ++i) remark << QStringLiteral("Bemerkungszeile %1").arg(i);
  setOrder("Editdescription", remark.join(QLatin1Char('\n')));
  auto pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  ASSERT_EQ(pdf->PageCount(), 2);
  for (int page = 0; page < 2; ++page) {
    for (const auto& [text, y] : tops(*pdf, page)) {
      if (text.startsWith(QLatin1String("Bemerkungszeile"))) {
        // The limit applies on both pages. It leaves 30 above the signature, which stands at 715
        // in LinesStandWhereTheLetterPutsThem.
        EXPECT_LE(y, 685) << text.toStdString();
      }
    }
  }
  const auto second = tops(*pdf, 1);
  EXPECT_TRUE(second.count(QStringLiteral("Unterschrift")));
  EXPECT_TRUE(second.count(QStringLiteral("Bemerkungszeile 30")));
  // The continued remarks must start below the upper margin of the new page.
  EXPECT_EQ(second.at(QStringLiteral("Bemerkungszeile 30")) > 40, true);
  // The signature belongs under the end of the remarks, so the first page must not have one.
  EXPECT_FALSE(tops(*pdf, 0).count(QStringLiteral("Unterschrift")));
  const QString path = out.filePath(QStringLiteral("bemerkungen.pdf"));
  // Saves the very document whose positions were checked, so the validity check covers the page
  // break too.
  ASSERT_TRUE(pdf->SavePDF(path));
  printtest::expectValidPdf(path);
}

TEST_F(OrderFormTest, EmptyCompanyCopyPrintsNoTitleButTheFooterFallsBack) {
  ASSERT_TRUE(Printing::loadOrderForPrint(1));
  // Empties the order's own copy of the company data. The letter's head uses this copy, while the
  // footer must still find a name and an IBAN elsewhere.
  for (const char* c : {"EditCompanyName1", "EditCompanyName2", "EditCompanyStreet", "EditBankIBAN"})
    setOrder(c, QString());
  auto pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  const auto top = tops(*pdf);
  // The company name appears only in the footer.
  ASSERT_TRUE(top.count(QStringLiteral("FreiRaum Sport & Freizeit GmbH")));
  // tops keeps the first position drawn, so a name in the head, drawn before the footer, would
  // show up here with a value far below 760.
  EXPECT_GE(top.at(QStringLiteral("FreiRaum Sport & Freizeit GmbH")), 760);
  // Printed although EditBankIBAN was emptied above.
  EXPECT_TRUE(top.count(QStringLiteral("IBAN: DE32990707000012345678")));
}

TEST_F(OrderFormTest, LongTextsWrapInTheirColumnsAndStayOnThePage) {
  // Each text filled beyond its column: every word stays on the page and
  // ends with the document's texts, and nothing is lost on the way.
  ASSERT_TRUE(Printing::loadOrderForPrint(1));
  const QString orderNumber = QStringLiteral("BW-SUPPLIER-ORDER-NUMBER-0123456789-LONG");
  const QString name1 = QStringLiteral("Trainingsanzug Kinder Polyester mit Rei\u00DFverschlusstaschen und Kapuze, grau");
  // Pins the length of the text, so that a later edit cannot quietly shorten it until it fits its
  // column.
  ASSERT_EQ(name1.size(), 74);
  // Seventy wide letters without a blank: wrapping at blanks does not help, the form has to split
  // the word itself.
  const QString wide = QString(70, QLatin1Char('W'));
  const QString customer = QStringLiteral("\u015E\u00FCkr\u00FC Y\u0131lmaz-\u0141ukasiewicz Gro\u00DFhandel f\u00FCr "
                                          "Sportbedarf und Freizeitartikel GmbH & Co. KG");
  setOrder("EditOrderNumber", orderNumber);
  setOrder("EditName1", name1);
  setOrder("EditName2", wide);
  setOrder("EditSupplierName1", customer);
  setOrder("EditSupplierStreet", QStringLiteral("Industriestra\u00DFe ") + wide);
  setOrder("EditTerms", QStringLiteral("Lieferung frei Haus innerhalb von 30 Tagen nach Eingang der Bestellung, "
                                       "Teillieferungen nur nach R\u00FCcksprache"));
  // Two unbreakable lines joined by a line break, so both the given break and the forced ones are
  // tried.
  setOrder("Editdescription", wide + QStringLiteral("\n") + QString(60, QLatin1Char('M')));
  setOrder("EditListPrice", QStringLiteral("999.999.999,99"));
  setOrder("EditOrderAmount", QStringLiteral("999.999.999,99"));
  const QString path = savePdf(14, QStringLiteral("lang.pdf"));
  const pdfboxes::Boxes boxes = pdfboxes::read(path);
  ASSERT_TRUE(boxes.ok);
  EXPECT_TRUE(pdfboxes::outsideThePage(boxes).isEmpty()) << pdfboxes::outsideThePage(boxes).join('\n').toStdString();
  const double textEnd = Vazizodu::reportLeftMargin + 500;
  QString all;
  for (const pdfboxes::Word& w : boxes.words) {
    // Holds for every word on every page, the footer included.
    EXPECT_LE(w.xMax, textEnd + 1) << w.text.toStdString();
    // Joins the words without blanks in the order they were read. A text wrapped over several
    // lines becomes one run again, provided no foreign word comes between its pieces.
    all += w.text;
  }
  // Every text whole, its pieces in order (the words without blanks).
  for (const QString& t : {orderNumber + QStringLiteral("(Art.-Nr.IhresHauses)"), name1, wide, customer,
                           QString(60, QLatin1Char('M'))}) {
    QString squeezedText = t;
    squeezedText.remove(QLatin1Char(' '));
    EXPECT_TRUE(all.contains(squeezedText)) << t.toStdString() << "\n" << all.toStdString();
  }
  // The euro sign follows the amount directly because the blank between them was dropped in the
  // joining.
  EXPECT_TRUE(all.contains(QStringLiteral("999.999.999,99\u20AC"))) << all.toStdString();
  // No two words of a line touch.
  for (const pdfboxes::Word& w : boxes.words)
    for (const pdfboxes::Word& v : boxes.words) {
      // boxes.words holds all pages, so the page is compared as well; otherwise words at equal
      // height on different pages would count as neighbours.
      if (&v == &w || v.page != w.page || std::abs(v.yMin - w.yMin) > 2 || v.xMin < w.xMin) continue;
      EXPECT_LE(w.xMax, v.xMin + 0.5) << w.text.toStdString() << " runs into " << v.text.toStdString();
    }
}

}  // namespace

