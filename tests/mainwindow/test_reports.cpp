// The report dispatch and the printing of a new purchase order.
#include "Main.h"
#include "Recorder.h"
#include "ReportDispatch.h"
#include "system/VexaSystem.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ReportDispatch;

// The mode alone does not tell a known kind from an unknown one. Kind 5 and the kinds 0 and 12 all
// give mode 3, but 5 has a routine and the other two have none. Kinds 10 and 11 are the reverse
// case: they ask for an interval in mode 1 like most reports, yet have no routine to print with.
TEST(ReportDispatchTable, ModesAndRoutinesPerKind) {
  struct Case {
    int kind, mode;
    Routine routine;
  } cases[] = {
      {1, 1, Routine::FinancialReport},
      {2, 1, Routine::SellerReport},
      {3, 1, Routine::ClassOfGoodsReport},
      {4, 2, Routine::HourlyReport},
      {5, 3, Routine::OrderSuggestionReport},
      {6, 1, Routine::PerformanceReport},
      {7, 1, Routine::TurnoverRanking},
      {8, 1, Routine::GrossProfitPerPiece},
      {9, 1, Routine::GrossProfitPerPieceTurnover},
      {10, 1, Routine::None},
      {11, 1, Routine::None},
      {16, 1, Routine::AktionswareReport},
      {0, 3, Routine::None},
      {12, 3, Routine::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dialogMode(c.kind), c.mode) << c.kind;
    EXPECT_EQ(routine(c.kind), c.routine) << c.kind;
    // The expected filter flag is computed from the kind, not listed in the table, so a second
    // kind with a product filter means changing this line and the two checks against 16 in the
    // menu test.
    EXPECT_EQ(hasProductFilter(c.kind), c.kind == 16) << c.kind;
  }
}

// One object stands for one print job. It writes into a vector and a counter that the fixture
// owns, because the code under test owns the printer and has destroyed it by the time a test looks
// at the result.
struct FakePrinter : Printer {
  struct Draw {
    Routine routine;
    QDateTime start, end;
    QString filter;
    double sx, sy;
  };
  std::vector<Draw>* draws;
  int* jobs;
  FakePrinter(std::vector<Draw>* d, int* j) : draws(d), jobs(j) {}
  // Counting here and not in draw() makes the counter prove that the printer was released, so a
  // job left open after PrintReports would show as a count that is too low.
  ~FakePrinter() override { ++*jobs; }
  void draw(Routine r, const QDateTime& s, const QDateTime& e, const QString& f, double x,
            double y) override {
    draws->push_back({r, s, e, f, x, y});
  }
};

class ReportsTest : public ::testing::Test {
 protected:
  // The hooks capture the fixture and read its members when they are called. A test can therefore
  // still change answer or cancelPrinter after SetUp, as long as it does so before the command
  // runs.
  void SetUp() override {
    main = std::make_unique<Main>();
    main->setMarkChanged([this] { ++changedMarks; });
    Services s;
    // The two arguments are recorded before the prepared answer is returned. In these tests an
    // actionType of 1 leads to the preview, 2 to the printer and 0 to nothing; each test that
    // reaches this hook sets it first.
    s.askInterval = [this](int mode, bool filter) {
      asked.push_back({mode, filter});
      return answer;
    };
    s.openPreview = [this](const PreviewRequest& r) { previews.push_back(r); };
    // A null pointer stands for a cancelled dialog. The counter rises before that check, so
    // cancelled dialogs are counted too.
    s.choosePrinter = [this]() -> std::unique_ptr<Printer> {
      ++printerDialogs;
      if (cancelPrinter) return nullptr;
      return std::make_unique<FakePrinter>(&draws, &jobs);
    };
    main->setReportServices(s);
    answer.startDate = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    answer.endDate = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
    answer.filter = "Alle";
  }

  // Declared before main, so the recorder exists before Main is built and is destroyed after it.
  PlatformRecorder rec;
  std::unique_ptr<Main> main;
  int changedMarks = 0;
  Choice answer;
  std::vector<std::pair<int, bool>> asked;
  std::vector<PreviewRequest> previews;
  std::vector<FakePrinter::Draw> draws;
  int jobs = 0;
  int printerDialogs = 0;
  bool cancelPrinter = false;
};

TEST_F(ReportsTest, MenuCommandsPassTheirKindToThePreview) {
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"ReportFinancial", 1},
               {"ReportSeller", 2},
               {"ReportClassOfGoods", 3},
               {"ReportHourly", 4},
               {"ReportOrderSuggestion", 5},
               {"ReportPerformance", 6},
               {"ReportTurnOverRanking", 7},
               {"ReportGrossProfitPerPiece", 8},
               {"ReportGrossProfitPerPieceTurnover", 9},
               {"ReportAktionsware", 16},
               {"ReportGrossProfitClassOfGoodsTurnover", 10},
               {"ReportGrossProfitDepartmentTurnover", 11}};
  answer.actionType = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recordings are emptied for each row so that index 0 belongs to the current command.
    // changedMarks is left to add up and is compared with the number of rows at the end.
    previews.clear();
    asked.clear();
    // False is the expected return value even though the command has opened its preview, so it
    // must not be read as a failure.
    EXPECT_FALSE(main->runCommand(c.name));
    // A fatal check, because the next lines read element 0.
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].openType, c.kind);
    EXPECT_EQ(previews[0].firstDate, answer.startDate);
    EXPECT_EQ(previews[0].secondDate, answer.endDate);
    // A report over an interval has no row id. The purchase order preview is the one that carries
    // an id here.
    EXPECT_TRUE(previews[0].rowId.isNull());
    // The answer holds "Alle" for every row, so the empty filter of the other kinds shows that it
    // is dropped on the way to the preview.
    EXPECT_EQ(previews[0].filter, c.kind == 16 ? QString("Alle") : QString());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, dialogMode(c.kind));
    EXPECT_EQ(asked[0].second, c.kind == 16);
  }
  EXPECT_EQ(changedMarks, static_cast<int>(std::size(cases)));
}

// The change is marked although the user cancelled, so the mark cannot depend on the answer of the
// dialog.
TEST_F(ReportsTest, CancellingStillMarksTheChangeAndShowsNothing) {
  answer.actionType = 0;
  main->PrintReports(1);
  EXPECT_EQ(changedMarks, 1);
  EXPECT_TRUE(previews.empty());
  EXPECT_EQ(printerDialogs, 0);
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST_F(ReportsTest, PrintingDrawsTheRoutineAtScaleOneAsOneJob) {
  answer.actionType = 2;
  answer.filter = "Art. 4711";
  main->PrintReports(16);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].routine, Routine::AktionswareReport);
  EXPECT_EQ(draws[0].filter, "Art. 4711");
  EXPECT_EQ(draws[0].sx, 1.0);
  EXPECT_EQ(draws[0].sy, 1.0);
  EXPECT_EQ(jobs, 1);

  // The answer still holds "Art. 4711" from the first run. The empty filter in the second draw
  // therefore comes from the kind, not from an empty answer.
  main->PrintReports(5);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].routine, Routine::OrderSuggestionReport);
  EXPECT_EQ(draws[1].filter, QString()) << "the filter belongs to kind 16 only";
  EXPECT_EQ(jobs, 2);
}

// Kind 10 maps to Routine::None. The user still gets the printer dialog once, and the message
// appears in place of a drawing.
TEST_F(ReportsTest, PrintingAKindWithoutRoutineSaysSoAfterThePrinterDialog) {
  answer.actionType = 2;
  main->PrintReports(10);
  EXPECT_EQ(printerDialogs, 1);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(rec.messages, QStringList{"Print-Implementation fehlt!"});
}

// Without a printer no FakePrinter is built, so the job count stays 0. Cancelling is silent,
// unlike a missing routine.
TEST_F(ReportsTest, CancelledPrinterDialogPrintsNothing) {
  answer.actionType = 2;
  cancelPrinter = true;
  main->PrintReports(1);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(jobs, 0);
  EXPECT_TRUE(rec.messages.isEmpty());
}

// With no report services set, PrintReports stops before the change is marked. That differs from a
// cancelled dialog, which marks it once.
TEST(ReportsWithoutDialog, AreAnUnsetHookShowNothingAndMarkNothing) {
  PlatformRecorder rec;
  Main main;
  EXPECT_TRUE(main.unsetHooks().contains("Berichte.askInterval"));
  int changed = 0;
  main.setMarkChanged([&] { ++changed; });
  main.PrintReports(1);
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_EQ(changed, 0);
}

TEST_F(ReportsTest, NewOrderAnsweredYesOpensThePurchaseOrderPreview) {
  QStringList log;
  VexaSystem::debuglevel = 1000;
  // The sink holds a reference to the local log. It is reset right after the call, together with
  // the debug level, because both are static and would otherwise reach into later tests with a
  // dangling reference.
  VexaSystem::setLogSink([&log](const QString& t) { log << t; });
  std::vector<qint64> loaded;
  int refreshed = 0;
  main->setOrderServices({[&](qint64 id) { loaded.push_back(id); }, [&] { ++refreshed; }});
  rec.dialogAnswer = Platform::ActionButton;
  main->HandleNewOrder(42);
  VexaSystem::setLogSink(nullptr);
  VexaSystem::debuglevel = 0;

  EXPECT_EQ(rec.dialogs, QStringList{QString::fromUtf8("Möchten Sie die Bestellung jetzt ausdrucken?")});
  EXPECT_EQ(rec.dialogTitles, QStringList{"Bestellung gespeichert"});
  EXPECT_TRUE(rec.alerts.isEmpty());
  EXPECT_TRUE(log.contains("OrderEdit.PushSave ::  Action :: Druckdialog wird aufgerufen "));
  EXPECT_EQ(loaded, std::vector<qint64>{42});
  ASSERT_EQ(previews.size(), 1u);
  // Type 14 is not among the kinds of the report menu. The order's id travels in rowId, from 42 in
  // HandleNewOrder to 42 in the preview.
  EXPECT_EQ(previews[0].openType, 14);
  EXPECT_EQ(previews[0].rowId.toLongLong(), 42);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(changedMarks, 1);
}

// Refreshing the list and marking the change happen with either answer; loading the order and
// opening the preview need a yes.
TEST_F(ReportsTest, NewOrderAnsweredNoOnlyRefreshesTheList) {
  int refreshed = 0;
  bool loaded = false;
  main->setOrderServices({[&](qint64) { loaded = true; }, [&] { ++refreshed; }});
  rec.dialogAnswer = Platform::CancelButton;  // "Nein", or the cancel key
  main->HandleNewOrder(7);
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(previews.empty());
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(changedMarks, 1);
}

// The memory of having run sits in the handler, not in Main: the call with 2 asks nothing, while a
// second handler from the same Main asks again.
TEST_F(ReportsTest, TheNewOrderHandlerRunsOncePerEditor) {
  auto handler = main->newOrderHandler();
  handler(1);
  handler(2);
  EXPECT_EQ(rec.dialogs.size(), 1);
  auto second = main->newOrderHandler();
  second(3);
  EXPECT_EQ(rec.dialogs.size(), 2);
}

}  // namespace
