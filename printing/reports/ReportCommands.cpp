/*
 * Connects the sales reports to the print dispatch. Each report kind gets a routine that hands the
 * job's data and the scale to its drawing function, and the interval question gets a handler that
 * runs the dialog and returns the user's choice.
 */
#include "ReportCommands.h"

#include "CashierReportIntervalSelect.h"
#include "Main.h"
#include "PrintKinds.h"
#include "RegisterPrinting.h"
#include "ReportDispatch.h"
#include "ReportPages.h"

#include <QPointer>

namespace Printing {

void registerReportRoutines() {
  using namespace CashierReport;
  using Interval = void (*)(UniversalGraphics&, const QDateTime&, const QDateTime&, double, double);
  const std::pair<int, Interval> interval[] = {
      {1, PrintFinancialReport},     {2, PrintSellerReport},         {3, PrintClassOfGoodsReport},
      {4, PrintHourlyReport},        {6, PrintPerformanceReport},    {7, PrintTurnoverRanking},
      {8, PrintGrossProfitPerPiece}, {9, PrintGrossProfitPerPieceTurnover},
      // The ranking's two orders are one report with both tables.
      {10, PrintTurnoverRanking},    {11, PrintTurnoverRanking},
  };
  for (const auto& [kind, print] : interval)
    registerRoutine(kind, [print](UniversalGraphics& g, const PrintJob& job, double sx, double sy) {
      print(g, job.d1, job.d2, sx, sy);
    });
  registerRoutine(5, [](UniversalGraphics& g, const PrintJob&, double sx, double sy) {
    PrintOrderSuggestionReport(g, sx, sy);
  });
  registerRoutine(16, [](UniversalGraphics& g, const PrintJob& job, double sx, double sy) {
    PrintAktionswareReport(g, job.d1, job.d2, job.filter, sx, sy);
  });
}

void registerReports(Main& main) {
  registerReportRoutines();
  // Becomes null when the main window is destroyed; a dialog opened after that simply has no
  // parent.
  QPointer<Main> window(&main);
  setAskInterval([window](int mode, bool productFilter) {
    CashierReportIntervalSelect dialog(mode, window);
    if (productFilter) dialog.showProductFilter();
    dialog.setWindowModality(Qt::WindowModal);
    dialog.exec();
    ReportDispatch::Choice choice;
    choice.actionType = dialog.getActionType();
    choice.startDate = dialog.getStartDate();
    choice.endDate = dialog.getEndDate();
    // The dialog's filter starts as "Alle" even when it was not offered, so reports without a
    // product filter get an empty string.
    choice.filter = productFilter ? dialog.getFilter() : QString();
    return choice;
  });
}

}  // namespace Printing
