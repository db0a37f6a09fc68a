// The main window's report dispatch and new-order question through the
// printing services.
#include "Main.h"
#include "PrinterPreview.h"
#include "UniversalGraphics.h"
#include "print_support.h"

#include <QApplication>
#include <QPrinter>

namespace {

using printtest::squeezed;

// A closed preview can stay in the application's list of top-level widgets until its deferred
// deletion runs, so the visibility check is what makes a closed window count as gone.
QList<PrinterPreview*> openPreviews() {
  QList<PrinterPreview*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<PrinterPreview*>(w); p && p->isVisible()) out << p;
  return out;
}

class DispatchTest : public printtest::PrintFixture {
 protected:
  // Kind 1 is given a probe routine that notes the job and both scales and draws one line of text.
  // The routine table is reached through static calls and outlives the test, so the routine found
  // there is kept first and put back in TearDown.
  void SetUp() override {
    PrintFixture::SetUp();
    saved_ = Printing::routineOf(1);
    Printing::registerRoutine(1, [this](UniversalGraphics& g, const PrintJob& job, double sx, double sy) {
      jobs << job;
      scales << std::make_pair(sx, sy);
      g.TextSize(12 * sy);
      g.DrawString(QStringLiteral("Finanzbericht Probe"), 60 * sx, 100 * sy);
    });
    Platform::Hooks h = messagesInto(messages);
    // Both question hooks answer from the one field: this one hands the number on as it is, the
    // dialog hook below turns 6 into the action button and any other number into cancel. A test
    // therefore sets the answer once, whichever kind of question the main window asks.
    h.messageRK = [this](const QString& text, int, int, const QString&) {
      messages << text;
      return answer;
    };
    h.messageDialog = [this](int, const QString&, const QString&, const QString& explanation, const QString&,
                             const QString&, const QString&) {
      messages << explanation;
      return answer == 6 ? int(Platform::ActionButton) : int(Platform::CancelButton);
    };
    Platform::install(h);
    Printing::registerPrinting(main);
  }
  void TearDown() override {
    Main::ClosePrinterPreview();
    // Deferred deletions normally wait for the event loop, which does not run here. Sending them
    // now removes the closed previews while the probe routine, which refers to this fixture, is
    // still registered.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Printing::registerRoutine(1, saved_);
    // Empty functions replace the lambdas the tests installed. Those refer to local variables of a
    // finished test and must not be called afterwards.
    Printing::setAskInterval({});
    Printing::setPrinterDialog({});
    PrintFixture::TearDown();
  }

  Main main;
  int answer = 6;
  QList<PrintJob> jobs;
  QList<std::pair<double, double>> scales;
  DrawRoutine saved_;
};

TEST_F(DispatchTest, PreviewOfAReportOpensAFreeWindowThatTheMainWindowCloses) {
  const QDateTime from(QDate(2026, 11, 1), QTime(0, 0));
  const QDateTime to(QDate(2026, 11, 30), QTime(0, 0));
  // The first value of the choice selects the way out: 1 opens a preview, 2 in the next test
  // prints directly. The dates must reach the window unchanged.
  Printing::setAskInterval([&](int mode, bool filter) {
    EXPECT_EQ(mode, 1);
    EXPECT_FALSE(filter);
    return ReportDispatch::Choice{1, from, to, QString()};
  });
  main.PrintReports(1);
  const auto previews = openPreviews();
  ASSERT_EQ(previews.size(), 1);
  EXPECT_EQ(previews[0]->openType(), 1);
  EXPECT_EQ(previews[0]->d1(), from);
  EXPECT_EQ(previews[0]->d2(), to);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].preview);
  Main::ClosePrinterPreview();
  EXPECT_TRUE(openPreviews().isEmpty());
}

TEST_F(DispatchTest, DirectPrintDrawsTheReportWithScaleOne) {
  Printing::setAskInterval([](int, bool) {
    return ReportDispatch::Choice{2, QDateTime(), QDateTime(), QString()};
  });
  const QString path = out.filePath(QStringLiteral("direkt.pdf"));
  // This takes the place of the printer dialog: it points the printer at a PDF file, so that the
  // result can be read back, and returns true for an accepted dialog.
  Printing::setPrinterDialog([&path](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
  });
  main.PrintReports(1);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_FALSE(jobs[0].preview);
  EXPECT_EQ(scales[0], std::make_pair(1.0, 1.0));
  EXPECT_TRUE(openPreviews().isEmpty());
  printtest::expectValidPdf(path);
  EXPECT_TRUE(printtest::pdfText(path).contains(QStringLiteral("Finanzbericht Probe")));
  // A cancelled printer dialog prints nothing.
  Printing::setPrinterDialog([](QPrinter&, QWidget*) { return false; });
  main.PrintReports(1);
  // The count stays at the one job of the first print, so after a cancel the routine is not even
  // called.
  EXPECT_EQ(jobs.size(), 1);
}

TEST_F(DispatchTest, NewOrderAnsweredYesLoadsTheOrderAndOpensItsForm) {
  answer = 6;
  main.HandleNewOrder(2);
  EXPECT_TRUE(messages.contains(QStringLiteral("M\u00F6chten Sie die Bestellung jetzt ausdrucken?")));
  // Answering yes has two effects: the order with row ID 2 is loaded into the shared order buffer,
  // where its internal number is 10002, and a preview of kind 14 opens for the same row.
  EXPECT_EQ(Vazizodu::ordertablefields.preSaveValueOf(QStringLiteral("EditOrderNumberInternal")),
            QStringLiteral("10002"));
  const auto previews = openPreviews();
  ASSERT_EQ(previews.size(), 1);
  EXPECT_EQ(previews[0]->openType(), 14);
  EXPECT_EQ(previews[0]->rowID().toLongLong(), 2);
}

TEST_F(DispatchTest, NewOrderAnsweredNoOpensNothing) {
  answer = 7;
  main.HandleNewOrder(2);
  EXPECT_TRUE(openPreviews().isEmpty());
}

TEST_F(DispatchTest, OrderByInternalNumber) {
  ASSERT_TRUE(Printing::loadOrderForPrintByNumber(QStringLiteral("10001")));
  EXPECT_EQ(Vazizodu::ordertablefields.preSaveValueOf(QStringLiteral("EditSupplierName1")),
            QStringLiteral("FitForm Trainingsbedarf KG"));
  // An unknown number also returns true, so the result does not tell whether the order was found.
  // What shows it is the emptied buffer: the supplier of order 10001, loaded just before, must be
  // gone.
  ASSERT_TRUE(Printing::loadOrderForPrintByNumber(QStringLiteral("99999")));
  EXPECT_TRUE(Vazizodu::ordertablefields.preSaveValueOf(QStringLiteral("EditSupplierName1")).isEmpty());
}

}  // namespace
