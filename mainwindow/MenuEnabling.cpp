// The enabling rules: open and new always; the learning-situation, master
// data, module, report and option entries with a learning situation open;
// most of them disabled again while the cash register is open.
#include "MenuEnabling.h"

#include "Menueleiste.h"

#include <QAction>
#include <QHash>

namespace MenuEnabling {

namespace {

const char* const kFileEntries[] = {"FileSave", "FileSaveAs", "FileClose"};
const char* const kMasterData[] = {"GeneralCompany",    "GeneralUser",    "GeneralCashier",
                                   "GeneralAssortment", "GeneralProduct", "GeneralSupplier",
                                   "GeneralCustomer",   "GeneralTax",     "GeneralUnit"};
const char* const kRegisterBlocked[] = {"ModuleCashier", "ModuleStockMovement", "ModuleNewNote",
                                        "ModuleNoteManagement"};
const char* const kFreeModules[] = {"ModuleNewOrder", "ModuleOpenOrders", "ModuleNewsletter",
                                    "LaunchWebshop"};
const char* const kReports[] = {
    "ReportFinancial",   "ReportClassOfGoods",        "ReportSeller",
    "ReportHourly",      "ReportAktionsware",         "ReportTurnOverRanking",
    "ReportGrossProfit", "ReportGrossProfitPerPiece", "ReportGrossProfitPerPieceTurnover",
    "ReportPerformance", "ReportOrderSuggestion"};
const char* const kExtras[] = {"ExtrasOptions", "ExtrasCurrencyConverter"};

}  // namespace

std::vector<MenuEntryState> compute(const MenuEnablingState& state) {
  std::vector<MenuEntryState> out;
  QHash<QString, std::size_t> index;
  auto set = [&](const char* name, bool enabled) {
    const QString n = QString::fromLatin1(name);
    auto it = index.find(n);
    if (it == index.end()) {
      index.insert(n, out.size());
      out.push_back({n, enabled});
    } else {
      out[*it].enabled = enabled;
    }
  };

  // 1. Open and new are always available.
  set("FileOpen", true);
  set("FileNew", true);

  // 2. The learning-situation state decides the rest.
  const bool open = state.fileOpen;
  for (const char* n : kFileEntries) set(n, open);
  set("FileQuit", !open);
  for (const char* n : kMasterData) set(n, open);
  for (const char* n : kRegisterBlocked) set(n, open);
  for (const char* n : kFreeModules) set(n, open);
  for (const char* n : kReports) set(n, open);
  for (const char* n : kExtras) set(n, open);
  if (state.adminMode) set("ExtrasAdmin", open);

  // 3. An open cash register blocks most of it again.
  if (state.cashierWindowOpen) {
    for (const char* n : kFileEntries) set(n, false);
    set("FileQuit", false);
    for (const char* n : kMasterData) set(n, false);
    for (const char* n : kRegisterBlocked) set(n, false);
    for (const char* n : kReports) set(n, false);
    for (const char* n : kExtras) set(n, false);
  }
  return out;
}

void apply(Menueleiste& bar, const MenuEnablingState& state) {
  for (const MenuEntryState& s : compute(state)) {
    if (QAction* a = bar.find(s.name)) a->setEnabled(s.enabled);
  }
}

}  // namespace MenuEnabling
