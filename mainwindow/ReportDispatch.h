// The report dispatch: which interval-dialog mode and which drawing routine
// belong to a report kind, and the services through which the main window
// asks for the interval, opens the print preview or prints directly.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace ReportDispatch {

// The drawing routines of the sales reports.
enum class Routine {
  None,  // no routine: printing shows "Print-Implementation fehlt!"
  FinancialReport,
  SellerReport,
  ClassOfGoodsReport,
  HourlyReport,
  OrderSuggestionReport,  // takes no dates
  PerformanceReport,
  TurnoverRanking,
  GrossProfitPerPiece,
  GrossProfitPerPieceTurnover,
  AktionswareReport,  // takes the product filter
};

// The interval dialog's mode for a kind: 1 both dates (kinds 1-3, 6-11, 16),
// 2 start date only (kind 4), 3 no dates (kind 5 and any other number).
int dialogMode(int kind);

// True for the kind whose dialog offers the product filter (16).
bool hasProductFilter(int kind);

// The drawing routine of a kind; Routine::None for 10, 11 and unknown kinds.
Routine routine(int kind);

// The preview's open type of a purchase order form.
constexpr int kPurchaseOrderOpenType = 14;

// The user's answer in the interval dialog.
struct Choice {
  int actionType = 0;  // 0 cancelled, 1 preview, 2 print
  QDateTime startDate;
  QDateTime endDate;
  QString filter;  // "Alle" or "Art. " + product number for kind 16
};

// What the preview is opened with.
struct PreviewRequest {
  int openType = 0;
  QDateTime firstDate;
  QDateTime secondDate;
  QVariant rowId;  // null for reports
  QString filter;
};

// A printer chosen in the printer dialog. Drawing happens on it; destroying
// it hands the page to the printer as one job.
class Printer {
 public:
  virtual ~Printer() = default;
  // Draws the routine's page. `filter` only for the promotional-goods
  // report; the order suggestion ignores the dates.
  virtual void draw(Routine routine, const QDateTime& start, const QDateTime& end, const QString& filter,
                    double scaleX, double scaleY) = 0;
};

// The windows the dispatch needs; each is optional until its window lands.
struct Services {
  // Shows the interval dialog as a sheet of the main window in `mode`, with
  // the product filter when `productFilter` is set, and returns the answer.
  std::function<Choice(int mode, bool productFilter)> askInterval;
  // Opens a non-modal print preview.
  std::function<void(const PreviewRequest&)> openPreview;
  // Shows the printer dialog; nullptr when the user cancelled.
  std::function<std::unique_ptr<Printer>()> choosePrinter;
};

}  // namespace ReportDispatch
