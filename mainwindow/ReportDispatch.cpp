// Report kinds, dialog modes and drawing routines.
#include "ReportDispatch.h"

namespace ReportDispatch {

// Kinds 10 and 11 ask for both dates although routine() has no drawing for them. A new kind needs
// a case in both switches, or it falls to mode 3 and Routine::None.
int dialogMode(int kind) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 16:
      return 1;
    case 4:
      return 2;
    default:
      return 3;
  }
}

bool hasProductFilter(int kind) { return kind == 16; }

// The numbers must match reportKind in the command table: ReportHourly carries 4 and so reaches
// HourlyReport.
Routine routine(int kind) {
  switch (kind) {
    case 1:
      return Routine::FinancialReport;
    case 2:
      return Routine::SellerReport;
    case 3:
      return Routine::ClassOfGoodsReport;
    case 4:
      return Routine::HourlyReport;
    case 5:
      return Routine::OrderSuggestionReport;
    case 6:
      return Routine::PerformanceReport;
    case 7:
      return Routine::TurnoverRanking;
    case 8:
      return Routine::GrossProfitPerPiece;
    case 9:
      return Routine::GrossProfitPerPieceTurnover;
    case 16:
      return Routine::AktionswareReport;
    default:
      return Routine::None;
  }
}

}  // namespace ReportDispatch
