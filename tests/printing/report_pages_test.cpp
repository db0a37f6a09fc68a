// The sales reports drawn as PDF pages from the template data and from small
// fixtures, read back with qpdf and pdftotext.
#include "HookScope.h"
#include "PDFGraphics.h"
#include "TemplateSituation.h"
#include "UniversalGraphics.h"
#include "reports/CashierReportIntervalSelect.h"
#include "reports/ReportPages.h"
#include "global/VazizoduState.h"

#include <QDateEdit>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What a finished tool gave back. out holds standard output followed by standard error, so one
// string serves both as the text to check and as the explanation of a failed check. exitCode stays
// -1 until a result is filled in.
struct Tool {
  int exitCode = -1;
  QString out;
};

// Blocks until the program ends, for at most 60000 ms, and collects both output streams only
// afterwards. They are joined, not interleaved: a warning of pdftotext would stand after the whole
// page text.
Tool run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// Draws one report onto a fresh A4 PDF surface in Arial at scale 1, saves
// it and returns the text pdftotext reads (layout kept); the file passes
// qpdf --check.
QString reportText(const std::function<void(UniversalGraphics&)>& draw, QString* bboxes = nullptr) {
  // The folder and the PDF in it live until the function returns, so all tools must run in here;
  // callers get only text, never a path.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.pdf"));
  // 595 by 842 points is A4 upright. The surface is shared with g, and this pointer is kept
  // because the file is saved through it after drawing.
  auto pdf = std::make_shared<xPDFGraphics>(595, 842);
  pdf->TextFont = QStringLiteral("Arial");
  UniversalGraphics g(pdf);
  draw(g);
  EXPECT_TRUE(pdf->SavePDF(path));
  const Tool check = run(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  EXPECT_EQ(check.exitCode, 0) << check.out.toStdString();
  // A second pdftotext run over the same file, made only for callers that check positions, so the
  // boxes and the returned text describe one and the same drawing.
  if (bboxes) *bboxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")}).out;
  return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}).out;
}

// The x of the left edge and the y of the baseline region of the first word
// box holding `word` (pdftotext -bbox), or (-1, -1).
std::pair<double, double> wordAt(const QString& bboxes, const QString& word) {
  // The captures are xMin, yMin, xMax and yMax in that order. The word must fill the whole box
  // text, so one with a space in it finds nothing. Escaping makes the point in "1.000,00" match a
  // point and not just any character.
  const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                             "yMax=\"([0-9.]+)\">%1</word>")
                                  .arg(QRegularExpression::escape(word)));
  const auto m = re.match(bboxes);
  if (!m.hasMatch()) return {-1, -1};
  // Capture 4 is yMax, the lower edge of the box, as pdftotext counts y downwards from the top of
  // the page.
  return {m.captured(1).toDouble(), m.captured(4).toDouble()};
}

// Gives each test its own learning situation and records the messages shown to the user. hooks_ is
// declared last on purpose: members are built in order of declaration and destroyed in reverse, so
// messages exists before the hook that is built on it and outlives it.
class ReportPagesTest : public ::testing::Test {
 protected:
  ReportPagesTest() : hooks_(messagesInto(messages), {}) {}
  testsupport::LearningSituation ls;
  QStringList messages;
  // Both ends of the interval are midnights. The end names the last day to be included, as the
  // heading "bis Montag, 30. November 2026" expects.
  const QDateTime nov1{QDate(2026, 11, 1), QTime(0, 0)};
  const QDateTime nov30{QDate(2026, 11, 30), QTime(0, 0)};

 private:
  HookScope hooks_;
};

// Works on its own copy. Line breaks stay, so an expected text of several columns matches only if
// pdftotext puts them all on one line.
QString squeezed(QString s) { return s.replace(QRegularExpression(QStringLiteral("[ \t]+")), QStringLiteral(" ")); }

TEST_F(ReportPagesTest, EveryReportDrawsItsTitleAndFiguresFromTheTemplateSales) {
  // title is UTF-8 and serves both as the trace label and as a text the page must show; texts may
  // be empty, and then only the title and the search for "nan" are checked.
  struct Case {
    const char* title;
    std::function<void(UniversalGraphics&)> draw;
    QStringList texts;
  };
  // The lambdas below hold references to these two locals, so they may run only inside this test.
  const QDateTime start = nov1, end = nov30;
  // The row of article 11101 can be checked by hand: 29,40 less 19,62 leaves 9,78, and 9,78 /
  // 29,40 is 33,27 %. The hourly report gets the 30th as its end like the others, yet its heading
  // names just the start day, 7 November.
  const Case cases[] = {
      {"Finanzbericht", [&](UniversalGraphics& g) { CashierReport::PrintFinancialReport(g, start, end, 1, 1); },
       {QStringLiteral("Von Sonntag, 1. November 2026 bis Montag, 30. November 2026"),
        QStringLiteral("Gesamtbetrag brutto"), QStringLiteral("Preisänderungen."), QStringLiteral("% der Brutto-Umsätze"),
        QStringLiteral("Kundenzahl"), QStringLiteral("Bruttoumsatz Lastschriftzahlung"), QStringLiteral("Nr.")}},
      {"Verkäuferbericht", [&](UniversalGraphics& g) { CashierReport::PrintSellerReport(g, start, end, 1, 1); },
       {QStringLiteral("Verkäufer(in)"), QStringLiteral("Gesamtbetrag brutto"), QStringLiteral("Anzahl Artikel")}},
      {"Warengruppenbericht", [&](UniversalGraphics& g) { CashierReport::PrintClassOfGoodsReport(g, start, end, 1, 1); },
       {QStringLiteral("WG "), QStringLiteral("Umsatz %"), QStringLiteral("Gesamt")}},
      {"Stundenfrequenz",
       [&](UniversalGraphics& g) { CashierReport::PrintHourlyReport(g, QDateTime(QDate(2026, 11, 7), QTime()), end, 1, 1); },
       {QStringLiteral("Am Samstag, 7. November 2026"), QStringLiteral("Stunde"), QStringLiteral("08:00 – 09:00"),
        QStringLiteral("19:00 – 20:00"), QStringLiteral("Kundenanzahl"), QStringLiteral("Gesamt")}},
      {"Bestellvorschlag", [&](UniversalGraphics& g) { CashierReport::PrintOrderSuggestionReport(g, 1, 1); },
       {}},
      {"Leistungskennzahlen", [&](UniversalGraphics& g) { CashierReport::PrintPerformanceReport(g, start, end, 1, 1); },
       {QStringLiteral("1. Umsatz"), QStringLiteral("– pro Person"), QStringLiteral("3. Flächenleistung"),
        QStringLiteral("€/m²")}},
      {"Umsatz-Ranking", [&](UniversalGraphics& g) { CashierReport::PrintTurnoverRanking(g, start, end, 1, 1); },
       {QStringLiteral("Top 10"), QStringLiteral("Flop 10"), QStringLiteral("Umsatz (€)"), QStringLiteral("Gesamt")}},
      {"Rohergebnis Stück", [&](UniversalGraphics& g) { CashierReport::PrintGrossProfitPerPiece(g, start, end, 1, 1); },
       {QStringLiteral("in % des NVP"), QStringLiteral("11101 Fußball „Match Pro“ 29,40 19,62 9,78 33,27")}},
      {"Rohergebnis Stück/Umsatz",
       [&](UniversalGraphics& g) { CashierReport::PrintGrossProfitPerPieceTurnover(g, start, end, 1, 1); },
       {QStringLiteral("erlöse (NUE)"), QStringLiteral("in % der NUE")}},
      {"Aktionsware – Alle Artikel",
       [&](UniversalGraphics& g) { CashierReport::PrintAktionswareReport(g, start, end, QStringLiteral("Alle"), 1, 1); },
       {QStringLiteral("Gesamtbetrag Ust."), QStringLiteral("Bruttoumsatz pro Kunde"), QStringLiteral("Zeit")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    const QString text = squeezed(reportText(c.draw));
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << text.toStdString();
    for (const QString& t : c.texts) EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    // Catches a division of zero by zero that was printed as a number. The word boundaries are
    // needed because "Finanzbericht" itself contains "nan".
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\bnan\\b"), QRegularExpression::CaseInsensitiveOption)));
  }
  // Messages pile up over all the cases, so one from any report fails here, without the trace of
  // its title.
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ReportPagesTest, FinancialReportFiguresAndPositions) {
  // Both tables are emptied so that the figures below come from the two inserted rows alone.
  ls.exec(QStringLiteral("delete from cashsales"));
  ls.exec(QStringLiteral("delete from cashsaleitems"));
  // Net is the total less the tax: 1000 - 159,66 = 840,34. The itemcount of 1234 differs on
  // purpose from the quantity sold: the report must show 10, the sum from the sale items.
  ls.exec(QStringLiteral("insert into cashsales (datest, timest, totalamount, taxamount1, cashyes, electroniccashYES, "
                         "electroniccashamount, directdebitYES, itemcount) values "
                         "('2030-03-01', '10:00', 1000, 159.66, 'true', 'false', 0, 'false', 1234)"));
  // itemprice is the amount for the whole line, not for a piece: 10 pieces at 10 would be 100, 50
  // was taken, and the missing 50 is 5,00 % of the turnover of 1000.
  ls.exec(QStringLiteral("insert into cashsaleitems (datest, quantity, grossprice, itemprice) values "
                         "('2030-03-01', 10, 10, 50)"));
  // The same midnight serves as start and end, and the sale at 10:00 must still count: the end day
  // is included in full.
  const QDateTime d(QDate(2030, 3, 1), QTime(0, 0));
  QString boxes;
  const QString text =
      squeezed(reportText([&](UniversalGraphics& g) { CashierReport::PrintFinancialReport(g, d, d, 1, 1); }, &boxes));
  EXPECT_TRUE(text.contains(QStringLiteral("Gesamtbetrag brutto 1.000,00 €"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Gesamtbetrag netto 840,34 €")));
  EXPECT_TRUE(text.contains(QStringLiteral("Preisänderungen. 5,00 % der Brutto-Umsätze")));
  EXPECT_TRUE(text.contains(QStringLiteral("Anzahl Artikel 10")));
  EXPECT_TRUE(text.contains(QStringLiteral("Bruttoumsatz bar 1.000,00 €")));
  // Labels at x 60; the decimal comma of the amounts at x 300.
  const auto label = wordAt(boxes, QStringLiteral("Gesamtbetrag"));
  EXPECT_NEAR(label.first, 60, 1.0);
  const auto amount = wordAt(boxes, QStringLiteral("1.000,00"));
  // wordAt gives -1 for a missing word; stopping here keeps the upper bound below from passing on
  // it.
  ASSERT_GT(amount.first, 0);
  // The box starts left of x 300 because the amount is aligned at its comma, with "1.000" standing
  // before it.
  EXPECT_LT(amount.first, 300);
  EXPECT_GT(amount.first, 270);
}

// The title is drawn although the query fails, but no totals follow, and the user sees exactly one
// message.
TEST_F(ReportPagesTest, AFailingQueryShowsTheErrorAndDrawsNoFigures) {
  ls.exec(QStringLiteral("drop table cashsaleitems"));
  const QString text = squeezed(reportText([&](UniversalGraphics& g) {
    CashierReport::PrintTurnoverRanking(g, nov1, nov30, 1, 1);
  }));
  EXPECT_TRUE(text.contains(QStringLiteral("Umsatz-Ranking")));
  EXPECT_FALSE(text.contains(QStringLiteral("Gesamt")));
  // Must stop the test on a mismatch, since the next line reads the first element.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
}

// The date lies outside the template's sales. The per-person line still appears with 0,00 instead
// of a failed division, while the section on areas is left out.
TEST_F(ReportPagesTest, PerformanceWithoutSalesSaysSoAndShowsZeroPerPerson) {
  const QDateTime d(QDate(2031, 1, 1), QTime(0, 0));
  const QString text = squeezed(reportText([&](UniversalGraphics& g) {
    CashierReport::PrintPerformanceReport(g, d, d, 1, 1);
  }));
  EXPECT_TRUE(text.contains(QStringLiteral("– pro Person 0,00 €"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("3. Flächenleistung")));
  EXPECT_EQ(messages, QStringList{QStringLiteral("Keine Umsätze in der gegeben Periode enthalten.")});
}

// "3. Flächenleistung" divides each register's turnover by its area, a
// negative area too; only a register without an area (0 or empty) shows
// no quotient.
TEST_F(ReportPagesTest, PerformanceDividesByEveryAreaButNone) {
  ls.exec(QStringLiteral("delete from cashsales"));
  ls.exec(QStringLiteral("delete from cashier"));
  // Each register sells for 100, so the quotients are 100 / 40 = 2,50 and 100 / -20 = -5,00. An
  // area of 0 and an empty one both show 0,00.
  struct Case {
    const char* name;
    QVariant sqm;
    const char* shown;
  } cases[] = {{"Kasse A", 40, "Kasse A 2,50 €/m²"},
               {"Kasse B", -20, "Kasse B -5,00 €/m²"},
               {"Kasse C", 0, "Kasse C 0,00 €/m²"},
               {"Kasse D", QVariant(), "Kasse D 0,00 €/m²"}};
  qint64 id = 0;
  for (const Case& c : cases) {
    // The row id is set by hand so that the sale's cashierID can point to the register just
    // inserted.
    ++id;
    ls.exec(QStringLiteral("insert into cashier (_rowid, location, SQM) values (?, ?, ?)"),
            {id, QString::fromUtf8(c.name), c.sqm});
    ls.exec(QStringLiteral("insert into cashsales (datest, timest, totalamount, itemcount, cashyes, userID, "
                           "username, cashierID, cashierName) values ('2030-03-01', '10:00', 100, 1, 'true', 1, "
                           "'Anna', ?, ?)"),
            {id, QString::fromUtf8(c.name)});
  }
  const QDateTime d(QDate(2030, 3, 1), QTime(0, 0));
  const QString text = squeezed(reportText([&](UniversalGraphics& g) {
    CashierReport::PrintPerformanceReport(g, d, d, 1, 1);
  }));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
  }
  EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// The dialogs share the interval through the two Vazizodu dates. Each block closes its dialog
// before the next one opens, and later blocks rely on the dates left by earlier ones, so their
// order matters.
TEST_F(ReportPagesTest, IntervalDialogKeepsTheIntervalForTheNextReport) {
  Vazizodu::reportStartDate = QDateTime(QDate(2026, 11, 2), QTime(0, 0));
  Vazizodu::reportEndDate = QDateTime(QDate(2026, 11, 9), QTime(0, 0));
  {
    CashierReportIntervalSelect dialog(1);
    EXPECT_EQ(dialog.StartDateControl->date(), QDate(2026, 11, 2));
    dialog.StartDateControl->setDate(QDate(2026, 11, 4));
    // "Abbruch" stores the visible dates all the same, with no action.
    dialog.CancelPushButton->click();
    EXPECT_EQ(dialog.getActionType(), 0);
  }
  EXPECT_EQ(Vazizodu::reportStartDate.date(), QDate(2026, 11, 4));
  {
    CashierReportIntervalSelect dialog(2);
    // isHidden is asked rather than isVisible because the dialog is never shown: isVisible would
    // be false for every control in it.
    EXPECT_TRUE(dialog.EndDateControl->isHidden());
    dialog.EndDateControl->setDate(QDate(2030, 1, 1));  // hidden: not stored
    dialog.PreviewPushButton->click();
    // The action types are 0 for cancelled, 1 for preview and 2 for print.
    EXPECT_EQ(dialog.getActionType(), 1);
    EXPECT_EQ(dialog.getStartDate().date(), QDate(2026, 11, 4));
  }
  // Still the 9th set at the start: neither the first dialog nor the date put into the hidden
  // control has changed it.
  EXPECT_EQ(Vazizodu::reportEndDate.date(), QDate(2026, 11, 9));
  {
    CashierReportIntervalSelect dialog(3);
    EXPECT_EQ(dialog.StaticMessage->text(), QStringLiteral("Bitte wählen Sie die Anzeigeart"));
    EXPECT_TRUE(dialog.StartDateControl->isHidden());
    QTest::keyClick(&dialog, Qt::Key_Escape);  // Escape is "Abbruch"
    EXPECT_EQ(dialog.getActionType(), 0);
  }
  {
    CashierReportIntervalSelect dialog(1);
    dialog.showProductFilter();
    EXPECT_FALSE(dialog.SelectPopup->isHidden());
    // The choice is static and stands in for the user picking from the menu. It applies to every
    // dialog, so it is taken back right after the action.
    CashierReportIntervalSelect::setMenuChoice([] { return QStringLiteral("Alle"); });
    dialog.SelectPopup_Action();
    CashierReportIntervalSelect::setMenuChoice({});
    EXPECT_EQ(dialog.getFilter(), QStringLiteral("Alle"));
    dialog.PrintPushButton->click();
    EXPECT_EQ(dialog.getActionType(), 2);
  }
}

}  // namespace
