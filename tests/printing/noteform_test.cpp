// The business-document form from the template's documents.
#include "CashierForms.h"
#include "Note.h"
#include "PDFText.h"
#include "db/PrefDoc.h"
#include "PdfTextBoxes.h"
#include "print_support.h"

#include <algorithm>

namespace {

using namespace CashierReport;
using printtest::squeezed;

// Tests share the global note buffer: loadInvoice fills Vazizodu::dummyNote and notetablefields, a
// test overwrites single fields, and printing as form 15 then reads what the fields hold at that
// moment. Changes therefore have to come after loadInvoice and before savePdf or drawPdf.
class NoteFormTest : public printtest::PrintFixture {
 protected:
  // The template's invoice 5001 (row 4) in the buffer and as the current
  // document, with the type set to `type`.
  void loadInvoice(int type = 5) {
    ASSERT_TRUE(Printing::loadNoteForPrint(4));
    ASSERT_TRUE(Vazizodu::dummyNote);
    ASSERT_EQ(Vazizodu::dummyNote->Itemcount(), 4);
    // Only the type is replaced; the rest stays as loaded. That is why other types still print the
    // number 5001, as in "Angebot Nr. 5001" for type 1. Field values are texts, so the number 5
    // goes in as "5".
    Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditNoteTypeID"), QString::number(type));
  }
  // Rows count from 0. Needs a loaded note, since dummyNote is dereferenced. The helper returns
  // void because the ASSERT_ macros leave the function with a plain return.
  void setItem(int row, const char* control, const QString& value) {
    const int column = Vazizodu::noteitemstablefields.fieldOfControl(QString::fromLatin1(control));
    // A control name without a column gives a negative number. Stopping here names the misspelt
    // control instead of writing to an invalid column.
    ASSERT_GE(column, 0) << control;
    Vazizodu::dummyNote->setItem(row, column, value);
  }
};

// The plain case, type 5: a whole invoice on one page, compared piece by piece with the text read
// back from the PDF.
TEST_F(NoteFormTest, InvoiceShowsHeadItemsAndTotals) {
  loadInvoice();
  const QString path = savePdf(15, QStringLiteral("rechnung.pdf"));
  EXPECT_EQ(printtest::pdfPages(path), 1);
  const QString text = squeezed(printtest::pdfText(path));
  // The amounts hang together: 768,57 less 5 % (38,43) is 730,14, which splits into 646,24 and
  // 83,90. 19 % of the first is 122,79 and 7 % of the second 5,87, so the total is 858,80, and 2 %
  // of that is 17,18. A position price need not equal quantity times the printed unit price: 10
  // times 29,40 is 294,00, but the row shows 294,03.
  for (const char* expected : {"FreiRaum Sport & Freizeit GmbH",
                               "TSV Musterstadt 1899 e.V.",
                               "Sportplatzweg 1",
                               "12349 Musterstadt",
                               "Rechnungsdatum: 2026-11-19",
                               "Rechnung Nr. 5001",
                               "Rechnung Trainingsausstattung",
                               "Pos. Art.-Nr.",
                               "Bezeichnung 1",
                               "Menge",
                               "Einheit",
                               "Einzelpreis",
                               "Positionspreis",
                               "Bezeichnung 2",
                               "11101 Fußball „Match Pro“ 10 Stück 29,40 € 294,03 €",
                               "Größe 5, handgenäht",
                               "12301 Proteinriegel Schoko 5 Stück 17,66 € 88,32 €",
                               "Netto-Betrag: 768,57 €",
                               "abzüglich: 5,00 % Rabatt - 38,43 €",
                               "Netto-Betrag (nach Rabatt): 730,14 €",
                               "19,00 % USt. von 646,24 € + 122,79 €",
                               "7,00 % USt. von 83,90 € + 5,87 €",
                               "Rechnungsbetrag: 858,80 €",
                               "Zahlungsart: Rechnung",
                               "Zahlungsbedingungen:",
                               "Skonto: 2,00 % 17,18 €",
                               "Lieferbedingungen: Lieferung frei Haus",
                               "Ust.-ID: DE123456789",
                               "BIC: MUSTDEX1XXX"}) {
    // The expected literals hold umlauts and the euro sign as UTF-8 bytes, hence fromUtf8. A
    // failure prints the whole page text, because the missing piece alone does not show what was
    // printed instead.
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  }
  // An ordinary invoice must print without reporting anything to the user.
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

// Wholesale: every item row shows its rebate under the unit price, a zero
// one too, without "%" (the heading says "Rabatt %").
TEST_F(NoteFormTest, WholesaleItemRebateOnEveryRowWithoutPercent) {
  loadInvoice();
  // Must be set before savePdf, as the mode decides how the item rows are drawn.
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("true"));
  // Given with one decimal and expected as "12,50"; the plain "0" of the other rows is expected as
  // "0,00". The form formats the rebate itself and does not copy the field's text.
  setItem(0, "EditItemRebate", QStringLiteral("12,5"));
  for (int row = 1; row < 4; ++row) setItem(row, "EditItemRebate", QStringLiteral("0"));
  const QString text = printtest::pdfText(savePdf(15, QStringLiteral("grosshandel.pdf")));
  EXPECT_TRUE(squeezed(text).contains(QStringLiteral("Rabatt %"))) << text.toStdString();
  // Split from the unsqueezed text, because the count below goes by lines.
  const QStringList lines = text.split(QLatin1Char('\n'));
  // Counts lines that consist of the value or end with it as a separate word. The blank put before
  // the value matters: "10,00" ends with "0,00" but not with " 0,00", so it is not taken for a
  // zero rebate. Prices do not count either, since their lines end with the euro sign.
  const auto rebateLines = [&](const QString& value) {
    int n = 0;
    for (const QString& l : lines)
      if (l.simplified() == value || l.simplified().endsWith(QLatin1Char(' ') + value)) ++n;
    return n;
  };
  EXPECT_EQ(rebateLines(QStringLiteral("12,50")), 1) << text.toStdString();
  // Rows 1 to 3 carry a zero rebate and row 0 the 12,5, so one line and three lines make up the
  // four items.
  EXPECT_EQ(rebateLines(QStringLiteral("0,00")), 3) << text.toStdString();
  EXPECT_FALSE(squeezed(text).contains(QStringLiteral("12,50 %"))) << text.toStdString();
  // Switches the mode off again. The checks above are EXPECT_, which let the test run on after a
  // failure, so this line is still reached; an ASSERT_ in the test body could skip it.
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("false"));
}

// Prints the same note under different types and checks for each entry one text that belongs to
// the type and one that must not appear.
TEST_F(NoteFormTest, TitlesLabelsAndBlocksByType) {
  // A type may have several entries, each adding another pair of texts. Types 6, 7 and 8 are
  // titled without a number, so "Mahnung" must be there and "Mahnung Nr." must not. Types 4, 11
  // and 35 show no unit price. Type 15 shows the total but neither payment terms nor cash
  // discount.
  const struct {
    int type;
    const char* present;
    const char* absent;
  } cases[] = {
      {1, "Angebot Nr. 5001", "Zahlungsart:"},
      {1, "vielen Dank für Ihre Anfrage. Wir bieten Ihnen an:", "Rücksendegrund:"},
      {1, "Angebotsdatum: 2026-11-19", "Rechnungsdatum"},
      {2, "Auftragsbestätigung Nr. 5001", "Zahlungsart:"},
      {4, "Lieferschein Nr. 5001", "Einzelpreis"},
      {4, "Lieferbedingungen:", "Rechnungsbetrag:"},
      {6, "Zahlungserinnerung", "Zahlungserinnerung Nr."},
      {6, "Skonto:", "Rechnung Nr. 5001"},
      {7, "Mahnung", "Mahnung Nr."},
      {8, "Letzte Mahnung", "Letzte Mahnung Nr."},
      {8, "Rechnung Nr. ", "Zahlungsart:"},
      {10, "Storno Nr. 5001", "Zahlungsart:"},
      {10, "Storno-Datum:", "Rechnungsdatum"},
      {11, "Retourenschein Nr. 5001", "Einzelpreis"},
      {11, "Rücksendemenge", "Lieferbedingungen:"},
      {11, "Retourenannahme", "Rechnung Trainingsausstattung"},
      {11, "Rücksendegrund:", "Rechnungsbetrag:"},
      {11, "Datum: __________________ Unterschrift:", "Skonto:"},
      {11, "Bitte tragen Sie bei Warenrücksendungen die Menge der zurückgesandten Waren ein", "Zahlungsart:"},
      {12, "Retorendatum:", "Zahlungsart:"},
      {15, "Gutschrift Nr. 5001", "Zahlungsbedingungen:"},
      {15, "Rechnungsbetrag: 858,80 €", "Lieferbedingungen:"},
      {15, "Gutschriftdatum:", "Skonto:"},
      {30, "Onlinebestellung Nr. 5001", "Zahlungsart:"},
      {35, "Ihr Kaufvertrag ist mit dieser E-Mail zustande gekommen.", "Versandmitteilung Nr."},
      {35, "Ihre Sendung befindet sich auf dem Versandweg.", "Einzelpreis"},
  };
  for (const auto& c : cases) {
    // Loading again for each entry starts it from the template's values with its own type.
    loadInvoice(c.type);
    // Entries of the same type share a file name, so the text has to be read before the next entry
    // is printed.
    const QString path = savePdf(15, QStringLiteral("typ%1.pdf").arg(c.type));
    const QString text = squeezed(printtest::pdfText(path));
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.present))) << c.type << ": " << c.present << "\n"
                                                             << text.toStdString();
    EXPECT_FALSE(text.contains(QString::fromUtf8(c.absent))) << c.type << ": " << c.absent;
  }
  // None of the listed types may be reported as unknown, the way type 9 is in
  // UnknownTypeIsReportedAndPrintedWithoutPrices.
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(NoteFormTest, ReturnNotePlacesCompanyBlockAndCarrierBox) {
  loadInvoice(11);
  // Drawn in memory and not saved, because the test needs the exact positions of the text items,
  // which the extracted page text does not give.
  auto pdf = Printing::drawPdf(PrintJob{15, {}, {}, {}, {}, false});
  // Position by text, with the pair turned round. emplace keeps the first position when a text
  // occurs twice. Keys are the exact texts, so "Absender: " needs its trailing blank.
  std::map<QString, double> top;
  for (const auto& [y, t] : printtest::pageTexts(*pdf, 0)) top.emplace(t, y);
  // The seven texts stand 15 apart from 105 to 195: company block, carrier box, then the sender.
  // Looking up a text that was not drawn yields 0, so a missing line fails its comparison too.
  EXPECT_EQ(top[QStringLiteral("Retourenannahme")], 105);
  EXPECT_EQ(top[QStringLiteral("Am Sportpark 12")], 120);
  EXPECT_EQ(top[QStringLiteral("12345 Musterstadt")], 135);
  EXPECT_EQ(top[QStringLiteral("Absender: ")], 180);
  EXPECT_EQ(top[QStringLiteral("TSV Musterstadt 1899 e.V.")], 195);
  EXPECT_EQ(top[QString::fromUtf8(kReturnsLabel)], 150);
  EXPECT_EQ(top[QString::fromUtf8(kCarrierName)], 165);
}

// 9 stands for a type the form does not know. It must still give a page with the document number,
// but without totals.
TEST_F(NoteFormTest, UnknownTypeIsReportedAndPrintedWithoutPrices) {
  loadInvoice(9);
  const QString path = savePdf(15, QStringLiteral("typ9.pdf"));
  // Compares the whole list, so a second message would fail as well. The user's message leaves out
  // the type; the log entry checked next names it.
  EXPECT_EQ(messages, QStringList{QStringLiteral("Fehler Unbekannter Vorgangstyp")});
  EXPECT_TRUE(log.contains(QStringLiteral("(CashierReport.PrintNoteForm :: Unbekannter Vorgangstyp :9")));
  const QString text = squeezed(printtest::pdfText(path));
  EXPECT_TRUE(text.contains(QStringLiteral("Nr. 5001")));
  EXPECT_FALSE(text.contains(QStringLiteral("Rechnungsbetrag:")));
}

// Calls GetAnrede directly, so no note is loaded. The flag chooses which name is used: with true
// the second argument, with false the third.
TEST_F(NoteFormTest, Salutations) {
  EXPECT_EQ(GetAnrede(true, QStringLiteral("Meier"), QStringLiteral("X GmbH"), QStringLiteral("Herr")),
            QStringLiteral("Sehr geehrter Herr Meier,"));
  // With true and an empty second argument the general salutation is used; neither the third
  // argument nor the title shows up in it.
  EXPECT_EQ(GetAnrede(true, QString(), QStringLiteral("X GmbH"), QStringLiteral("Herr")),
            QStringLiteral("Sehr geehrte Damen und Herren,"));
  EXPECT_EQ(GetAnrede(false, QString(), QStringLiteral("Schulz"), QStringLiteral("Frau")),
            QStringLiteral("Sehr geehrte Frau Schulz,"));
  // Without a title the ending is that of "geehrte", and no double blank remains where the title
  // would stand.
  EXPECT_EQ(GetAnrede(false, QString(), QStringLiteral("Schulz"), QString()),
            QStringLiteral("Sehr geehrte Schulz,"));
  // The title is matched regardless of case to choose "geehrter", but is printed as it was given.
  EXPECT_EQ(GetAnrede(false, QString(), QStringLiteral("Schulz"), QStringLiteral("HERR")),
            QStringLiteral("Sehr geehrter HERR Schulz,"));
}

TEST_F(NoteFormTest, DunningLetterShowsInvoiceLineAndWrappedText) {
  loadInvoice(7);
  auto& f = Vazizodu::notetablefields;
  // The invoice the letter refers to comes from fields of its own, not from the number and date of
  // the note being printed.
  f.setPreSaveValueOf(QStringLiteral("EditInvoiceNr"), QStringLiteral("5001"));
  // Entered in digits and expected written out: "19.11.2026" becomes "19. November 2026".
  f.setPreSaveValueOf(QStringLiteral("EditInvoiceDate"), QStringLiteral("19.11.2026"));
  f.setPreSaveValueOf(
      QStringLiteral("EditWarningText"),
      QStringLiteral("leider konnten wir bis heute keinen Zahlungseingang feststellen. Wir bitten "
                     "Sie, den offenen Betrag innerhalb von sieben Tagen zu begleichen, damit "
                     "weitere Kosten vermieden werden."));
  const QString text = squeezed(printtest::pdfText(savePdf(15, QStringLiteral("mahnung.pdf"))));
  EXPECT_TRUE(text.contains(QStringLiteral("Rechnung Nr. 5001 vom 19. November 2026")));
  // Looks for the opening words of the warning text; the text as a whole is too long for one line.
  EXPECT_TRUE(text.contains(QStringLiteral("leider konnten wir bis heute keinen Zahlungseingang")));
  // Also matches "Sehr geehrter", so the check holds for either form of address.
  EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte")));
}

TEST_F(NoteFormTest, CustomerNamesAreReadWithoutTheModePreference) {
  loadInvoice(5);
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("false"));
  // A missing mode key must not blank the customer.
  {
    // Deletes the row through a separate connection to the preference file. The enclosing block
    // ends the life of that connection before the preferences are opened again.
    SQLiteDatabase file(ls.prefs);
    ASSERT_TRUE(file.Connect());
    file.ExecuteSQL(QStringLiteral("delete from preferences where name = 'pref.radiosystemmodewholesale'"));
  }
  // The row was deleted behind PrefDoc's back, so the preferences are reopened to make PrefDoc
  // work from the changed file.
  ls.reopenPrefs();
  // Guards the point of the test: with the key still present, the checks below would pass without
  // trying the missing case.
  ASSERT_FALSE(PrefDoc::exists(QStringLiteral("pref.radiosystemmodewholesale")));
  const QString text = squeezed(printtest::pdfText(savePdf(15, QStringLiteral("ohne-modus.pdf"))));
  EXPECT_TRUE(text.contains(QStringLiteral("TSV Musterstadt 1899 e.V.")));
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(NoteFormTest, NamesBeyondTheCodePageArePrintedAsWritten) {
  // The customer and an article named beyond Windows-1252: on paper as in
  // the windows, not as "?".
  loadInvoice(5);
  // The name mixes letters inside the code page (ü) with letters outside it (Ş, ı, Ł), so a text
  // that needs both kinds is covered. The article name does the same with ó and ź.
  const QString customer = QStringLiteral("\u015E\u00FCkr\u00FC Y\u0131lmaz-\u0141ukasiewicz");
  ASSERT_TRUE(Vazizodu::notetablefields.setPreSaveValueOf(QStringLiteral("EditCompanyName1"), customer));
  setItem(0, "EditName1", QStringLiteral("Wanderstock \u0141\u00F3d\u017A"));
  const QString path = savePdf(15, QStringLiteral("namen.pdf"));
  const QString text = squeezed(printtest::pdfText(path));
  EXPECT_TRUE(text.contains(customer)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Wanderstock \u0141\u00F3d\u017A"))) << text.toStdString();
  // Covers the whole page, so no other text of the template's invoice may contain a question mark.
  EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
  // The glyphs travel with the file, as a subset.
  const printtest::ToolResult fonts = printtest::run(QStringLiteral("pdffonts"), {path});
  // The "+" follows the tag that marks a subset font. The three "yes" are the pdffonts columns for
  // embedded, subset and Unicode map; without that map the names could not be read back reliably
  // from the file.
  EXPECT_TRUE(QString::fromUtf8(fonts.out)
                  .contains(QRegularExpression(QStringLiteral("\\+LiberationSans\\s+CID TrueType\\s+Identity-H\\s+yes\\s+yes\\s+yes"))))
      << fonts.out.toStdString();
}

TEST_F(NoteFormTest, AmountsAtTheLimitStayInTheirColumnsInItemsAndTotals) {
  // Every amount the program carries, up to 999.999.999,99: in the item
  // table and in the totals each stays a word of its own, no two words of a
  // line touch, and none passes the end of the rules.
  struct Case {
    const char* amount;
    const char* tax;
  };
  // A large everyday amount, the upper limit, and the limit with a minus sign, which is the widest
  // text because of the extra character.
  for (const Case& c : {Case{"8.403.361,34", "1.596.656,05"}, Case{"999.999.999,99", "999.999.999,99"},
                        Case{"-999.999.999,99", "99.999.999,99"}}) {
    SCOPED_TRACE(c.amount);
    loadInvoice(5);
    const QString amount = QString::fromLatin1(c.amount), tax = QString::fromLatin1(c.tax);
    for (int row = 0; row < 4; ++row) {
      setItem(row, "EditItemTypeID", QStringLiteral("1"));
      setItem(row, "EditNetSellingPrice", amount);
      setItem(row, "EditItemNetprice", amount);
    }
    // Eight totals fields receive the amount and the two tax fields the tax, so all columns are
    // under strain at once.
    for (const char* field : {"EditNetAmountPreRebate", "EditRebateAmount", "EditNetAmountPostRebate",
                              "EditTaxNet1", "EditTaxNet2", "EditShippingCosts", "EditTotalAmount",
                              "EditCashDiscountAmount"})
      ASSERT_TRUE(Vazizodu::notetablefields.setPreSaveValueOf(QString::fromLatin1(field), amount)) << field;
    for (const char* field : {"EditTaxamount1", "EditTaxamount2"})
      ASSERT_TRUE(Vazizodu::notetablefields.setPreSaveValueOf(QString::fromLatin1(field), tax)) << field;
    const QString path = savePdf(15, QStringLiteral("grenze.pdf"));
    const pdfboxes::Boxes boxes = pdfboxes::read(path);
    ASSERT_TRUE(boxes.ok);
    EXPECT_TRUE(pdfboxes::outsideThePage(boxes).isEmpty());
    const double ruleEnd = Vazizodu::reportLeftMargin + 500;
    // The amounts as words of their own: never run into "Stück", a sign or
    // a label.
    const QString shown = CashierReport::AmountText(CashierReport::AmountValue(amount));
    // Two fields in each of four rows and eight totals fields hold the amount, 16 places; at least
    // 12 must be found as separate words. A word run together with its neighbour would not be
    // counted.
    EXPECT_GE(boxes.all(shown).size(), 4u + 8u) << boxes.text().toStdString();
    EXPECT_GE(boxes.all(QStringLiteral("St\u00FCck")).size(), 4u) << boxes.text().toStdString();
    // One "+" and one "von" belong to each of the two tax lines, as in "19,00 % USt. von 646,24 €
    // + 122,79 €".
    EXPECT_GE(boxes.all(QStringLiteral("+")).size(), 2u) << boxes.text().toStdString();
    EXPECT_GE(boxes.all(QStringLiteral("von")).size(), 2u) << boxes.text().toStdString();
    // Line by line: the words stand apart and end with the rules.
    std::vector<pdfboxes::Word> words = boxes.onPage(1);
    for (const pdfboxes::Word& w : words) {
      if (w.yMin > 700) continue;  // the footer
      EXPECT_LE(w.xMax, ruleEnd + 1) << w.text.toStdString();
      for (const pdfboxes::Word& v : words) {
        // Compares a word with those on its own line that start at the same place or further
        // right. Tops up to 2 apart count as one line. The address comparison skips the word
        // itself and works because both loops take references into the same vector.
        if (&v == &w || std::abs(v.yMin - w.yMin) > 2 || v.xMin < w.xMin) continue;
        // Half a unit of overlap is allowed: a word ending at 300 passes if the next starts at
        // 299.6 and fails at 299.4.
        EXPECT_LE(w.xMax, v.xMin + 0.5) << w.text.toStdString() << " runs into " << v.text.toStdString();
      }
    }
  }
}

TEST_F(NoteFormTest, SeventyItemsRunOverSeveralPagesWithTotalsOnTheLast) {
  loadInvoice(5);
  // The loaded note has 4 items, so it must grow before rows 4 to 69 can be filled.
  Vazizodu::dummyNote->setItemcount(70);
  for (int row = 0; row < 70; ++row) {
    setItem(row, "EditItemTypeID", QStringLiteral("1"));
    setItem(row, "EditPosition", QString::number(row + 1));
    setItem(row, "EditNumber", QString::number(20000 + row));
    setItem(row, "EditName1", QStringLiteral("Artikel %1").arg(row + 1));
    // Every third row gets a second name line, which makes the row heights differ and the page
    // breaks fall less evenly.
    setItem(row, "EditName2", row % 3 == 0 ? QStringLiteral("Ausführung %1").arg(row + 1) : QString());
    setItem(row, "EditQuantity", QStringLiteral("2"));
    setItem(row, "EditNetSellingPrice", QStringLiteral("10,00"));
    setItem(row, "EditItemNetprice", QStringLiteral("20,00"));
    // One row carries a long text: 20 letters, a blank, then 109 letters without a place to break,
    // so the form has to split inside a word.
    setItem(row, "EditText",
            row == 40 ? QString(130, QLatin1Char('x')).replace(20, 1, QLatin1Char(' ')) : QString());
  }
  const QString path = savePdf(15, QStringLiteral("rechnung70.pdf"));
  const int pages = printtest::pdfPages(path);
  // With three pages there is at least one middle page, which must show neither the column heading
  // nor the totals.
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    const QString text = squeezed(printtest::pdfText(path, page));
    const bool last = page == pages;
    // Comparing with last checks both directions: present on the last page, absent on the others.
    // The total stays 858,80 although the rows add up to 70 times 20,00, as it comes from the
    // note's fields and is not summed from the items.
    EXPECT_EQ(text.contains(QStringLiteral("Rechnungsbetrag: 858,80 €")), last) << "page " << page;
    EXPECT_EQ(text.contains(QStringLiteral("Netto-Betrag:")), last) << "page " << page;
    EXPECT_EQ(text.contains(QStringLiteral("IBAN: DE32990707000012345678")), last) << "page " << page;
    EXPECT_EQ(text.contains(QStringLiteral("Positionspreis")), page == 1) << "page " << page;
  }
  // Every item once, in order, across the pages.
  const QString all = squeezed(printtest::pdfText(path));
  qsizetype at = 0;
  for (int row = 0; row < 70; ++row) {
    // Row 0 gives "1 20000 Artikel 1 2 Stück 10,00 € 20,00 €"; arg fills both places marked %1.
    const QString line =
        QStringLiteral("%1 %2 Artikel %1 2 Stück 10,00 € 20,00 €").arg(row + 1).arg(20000 + row);
    // The search starts behind the previous hit, so an item printed out of order is not found.
    const qsizetype found = all.indexOf(line, at);
    ASSERT_GE(found, 0) << line.toStdString();
    at = found + 1;
  }
  // The body stays above the footer's rule on every page.
  auto pdf = Printing::drawPdf(PrintJob{15, {}, {}, {}, {}, false});
  // The document is drawn a second time for its positions; the equal page count ties it to the
  // saved file. Pages count from 0 here, but from 1 in pdfText.
  ASSERT_EQ(pdf->PageCount(), pages);
  for (int page = 0; page < pages; ++page) {
    for (const auto& [top, t] : printtest::pageTexts(*pdf, page)) {
      // Footer texts are told apart by how they begin or by standing at 760 or lower on the page;
      // everything else has to respect kNoteBodyLimit.
      const bool footer = t.startsWith(QLatin1String("Ust.-ID")) || t.startsWith(QLatin1String("IBAN")) ||
                          t.startsWith(QLatin1String("BIC")) || top >= 760;
      if (!footer) {
        EXPECT_LE(top, kNoteBodyLimit) << "page " << page << ": " << t.toStdString();
      }
    }
  }
}

}  // namespace
