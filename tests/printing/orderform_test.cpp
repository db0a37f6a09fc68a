// The purchase-order form from the template's orders.
#include "CashierForms.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "print_support.h"

namespace {

using namespace CashierReport;
using printtest::squeezed;

class OrderFormTest : public printtest::PrintFixture {
 protected:
  void setOrder(const char* control, const QString& value) {
    ASSERT_TRUE(Vazizodu::ordertablefields.setPreSaveValueOf(QString::fromLatin1(control), value)) << control;
  }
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
  EXPECT_FALSE(text.contains(QStringLiteral("Werktage Tage")));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(OrderFormTest, LinesStandWhereTheLetterPutsThem) {
  ASSERT_TRUE(Printing::loadOrderForPrint(1));
  setOrder("EditDeliveryTime", QStringLiteral("5"));
  auto pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  auto top = tops(*pdf);
  EXPECT_EQ(top[QStringLiteral("Bestellung  Nr. 10001")], 195);
  EXPECT_EQ(top[QStringLiteral("Menge:")], 255);
  EXPECT_EQ(top[QStringLiteral("Art.-Nr.:")], 315);
  EXPECT_EQ(top[QStringLiteral("Listeneinkaufspreis:")], 330);
  EXPECT_EQ(top[QStringLiteral("Einkaufsbetrag (netto):")], 395);
  EXPECT_EQ(top[QStringLiteral("Lieferzeit:")], 425);
  EXPECT_EQ(top[QStringLiteral("5 Tage")], 425);
  EXPECT_EQ(top[QStringLiteral("Bemerkungen:")], 470);
  EXPECT_EQ(top[QStringLiteral("Unterschrift")], 715);

  // Both optional supplier lines: two more address lines, the title stays.
  setOrder("EditSupplierName2", QStringLiteral("Abteilung Einkauf"));
  setOrder("EditSupplierName3", QStringLiteral("Lager Nord"));
  pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  top = tops(*pdf);
  EXPECT_EQ(top[QStringLiteral("Lager Nord")], 120);
  EXPECT_EQ(top[QStringLiteral("Bestellung  Nr. 10001")], 195);
}

TEST_F(OrderFormTest, LongRemarksContinueOnANewPageAboveTheSignature) {
  ASSERT_TRUE(Printing::loadOrderForPrint(2));
  QStringList remark;
  for (int i = 1; i <= 30; ++i) remark << QStringLiteral("Bemerkungszeile %1").arg(i);
  setOrder("Editdescription", remark.join(QLatin1Char('\n')));
  auto pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  ASSERT_EQ(pdf->PageCount(), 2);
  for (int page = 0; page < 2; ++page) {
    for (const auto& [text, y] : tops(*pdf, page)) {
      if (text.startsWith(QLatin1String("Bemerkungszeile"))) {
        EXPECT_LE(y, 685) << text.toStdString();
      }
    }
  }
  const auto second = tops(*pdf, 1);
  EXPECT_TRUE(second.count(QStringLiteral("Unterschrift")));
  EXPECT_TRUE(second.count(QStringLiteral("Bemerkungszeile 30")));
  EXPECT_EQ(second.at(QStringLiteral("Bemerkungszeile 30")) > 40, true);
  EXPECT_FALSE(tops(*pdf, 0).count(QStringLiteral("Unterschrift")));
  const QString path = out.filePath(QStringLiteral("bemerkungen.pdf"));
  ASSERT_TRUE(pdf->SavePDF(path));
  printtest::expectValidPdf(path);
}

TEST_F(OrderFormTest, EmptyCompanyCopyPrintsNoTitleButTheFooterFallsBack) {
  ASSERT_TRUE(Printing::loadOrderForPrint(1));
  for (const char* c : {"EditCompanyName1", "EditCompanyName2", "EditCompanyStreet", "EditBankIBAN"})
    setOrder(c, QString());
  auto pdf = Printing::drawPdf(PrintJob{14, {}, {}, {}, {}, false});
  const auto top = tops(*pdf);
  // The company name appears only in the footer.
  ASSERT_TRUE(top.count(QStringLiteral("FreiRaum Sport & Freizeit GmbH")));
  EXPECT_GE(top.at(QStringLiteral("FreiRaum Sport & Freizeit GmbH")), 760);
  EXPECT_TRUE(top.count(QStringLiteral("IBAN: DE32990707000012345678")));
}

}  // namespace
