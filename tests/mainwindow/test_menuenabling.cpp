// The enabling rules: the full table of entry states for the four
// combinations of open learning situation and open cash register, the
// administration entry, and their application to a bar.
#include "MenuEnabling.h"
#include "Menueleiste.h"

#include <QAction>
#include <QHash>

#include <gtest/gtest.h>

namespace {

// One entry with its expected state in each of the four situations. The 1 and 0 in the table
// convert to bool.
struct Row {
  const char* name;
  bool closed, open, openRegister, closedRegister;
};

// clang-format off
const Row kTable[] = {
  {"FileNew", 1, 1, 1, 1}, {"FileOpen", 1, 1, 1, 1},
  {"FileSave", 0, 1, 0, 0}, {"FileSaveAs", 0, 1, 0, 0}, {"FileClose", 0, 1, 0, 0},
  {"FileQuit", 1, 0, 0, 0},
  {"GeneralCompany", 0, 1, 0, 0}, {"GeneralUser", 0, 1, 0, 0}, {"GeneralCashier", 0, 1, 0, 0},
  {"GeneralAssortment", 0, 1, 0, 0}, {"GeneralProduct", 0, 1, 0, 0}, {"GeneralSupplier", 0, 1, 0, 0},
  {"GeneralCustomer", 0, 1, 0, 0}, {"GeneralTax", 0, 1, 0, 0}, {"GeneralUnit", 0, 1, 0, 0},
  {"ModuleCashier", 0, 1, 0, 0}, {"ModuleStockMovement", 0, 1, 0, 0},
  {"ModuleNewOrder", 0, 1, 1, 0}, {"ModuleOpenOrders", 0, 1, 1, 0},
  {"ModuleNewNote", 0, 1, 0, 0}, {"ModuleNoteManagement", 0, 1, 0, 0},
  {"ModuleNewsletter", 0, 1, 1, 0},
  {"ReportFinancial", 0, 1, 0, 0}, {"ReportClassOfGoods", 0, 1, 0, 0}, {"ReportSeller", 0, 1, 0, 0},
  {"ReportHourly", 0, 1, 0, 0}, {"ReportAktionsware", 0, 1, 0, 0}, {"ReportTurnOverRanking", 0, 1, 0, 0},
  {"ReportGrossProfit", 0, 1, 0, 0}, {"ReportGrossProfitPerPiece", 0, 1, 0, 0},
  {"ReportGrossProfitPerPieceTurnover", 0, 1, 0, 0}, {"ReportPerformance", 0, 1, 0, 0},
  {"ReportOrderSuggestion", 0, 1, 0, 0},
  {"ExtrasCurrencyConverter", 0, 1, 0, 0}, {"ExtrasOptions", 0, 1, 0, 0},
  {"LaunchWebshop", 0, 1, 1, 0},
};
// clang-format on

QHash<QString, bool> asMap(const std::vector<MenuEntryState>& states) {
  QHash<QString, bool> m;
  for (const MenuEntryState& s : states) {
    // Checked before inserting, because insert() would silently replace the earlier state of a
    // name listed twice.
    EXPECT_FALSE(m.contains(s.name)) << "listed twice: " << s.name.toStdString();
    m.insert(s.name, s.enabled);
  }
  return m;
}

// Ties a state to the table column that holds its expected results, so one loop can check all four
// columns.
struct Column {
  const char* label;
  MenuEnablingState state;
  // A pointer to a member of Row. For the label "open" the expression r.*c.expected reads r.open.
  bool Row::*expected;
};

// The three flags of the state are, in order, the open learning situation, the open cash register
// and the administrator mode.
const Column kColumns[] = {
    {"closed", {false, false, false}, &Row::closed},
    {"open", {true, false, false}, &Row::open},
    {"open + register", {true, true, false}, &Row::openRegister},
    {"closed + register", {false, true, false}, &Row::closedRegister},
};

TEST(MenuEnabling, TruthTableWithoutAdministratorMode) {
  for (const Column& c : kColumns) {
    SCOPED_TRACE(c.label);
    const QHash<QString, bool> m = asMap(MenuEnabling::compute(c.state));
    // Equal sizes, together with the check that every row is present, prove that compute() returns
    // no entry beyond the table. The cast is there because size() is signed and std::size is not.
    EXPECT_EQ(m.size(), static_cast<qsizetype>(std::size(kTable)));
    for (const Row& r : kTable) {
      // value() returns false for a missing name, which would pass as a disabled entry, so
      // presence has to be checked first.
      ASSERT_TRUE(m.contains(r.name)) << r.name;
      EXPECT_EQ(m.value(r.name), r.*c.expected) << r.name;
    }
    EXPECT_FALSE(m.contains("ExtrasAdmin"));
  }
}

TEST(MenuEnabling, EntriesLeftToTheToolkitAreNotTouched) {
  // Uses an open situation in administrator mode, so the administration entry is part of the
  // result as well. The submenus EInka and ModuleVerkauf must be absent, while ReportGrossProfit,
  // also a submenu, is listed in the table.
  const QHash<QString, bool> m = asMap(MenuEnabling::compute({true, false, true}));
  for (const char* n : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll", "Info",
                        "ExtrasSystemtime", "ExtrasConfiguration", "ExtrasUpdate", "EInka", "ModuleVerkauf",
                        "FileMenu", "ReportMenu"}) {
    EXPECT_FALSE(m.contains(n)) << n;
  }
}

TEST(MenuEnabling, AdministrationEntryFollowsTheOpenStateOnlyInAdministratorMode) {
  struct Case {
    MenuEnablingState state;
    bool expected;
  } cases[] = {
      {{false, false, true}, false},
      {{true, false, true}, true},
      {{true, true, true}, true},  // the register leaves it alone
      {{false, true, true}, false},
  };
  for (const Case& c : cases) {
    const QHash<QString, bool> m = asMap(MenuEnabling::compute(c.state));
    // Without this check a missing entry would look like a disabled one in the two cases that
    // expect false.
    ASSERT_TRUE(m.contains("ExtrasAdmin"));
    EXPECT_EQ(m.value("ExtrasAdmin"), c.expected);
  }
}

TEST(MenuEnabling, ApplySetsTheBarAndSkipsARemovedAdministrationEntry) {
  Menueleiste bar;
  // The entry is removed before administrator mode is applied. compute() then still lists
  // ExtrasAdmin although the bar no longer has it, and apply() has to pass over it.
  ASSERT_TRUE(bar.removeEntry("ExtrasMenu", "ExtrasAdmin"));
  MenuEnabling::apply(bar, {true, false, true});
  EXPECT_TRUE(bar.find("FileSave")->isEnabled());
  // Quitting is enabled only when both the learning situation and the register are closed.
  EXPECT_FALSE(bar.find("FileQuit")->isEnabled());
  EXPECT_TRUE(bar.find("ReportGrossProfit")->isEnabled());
  // The same bar is used again without a reset, so apply() must also switch off what the call
  // before switched on, such as ModuleCashier.
  MenuEnabling::apply(bar, {true, true, false});
  EXPECT_FALSE(bar.find("ModuleCashier")->isEnabled());
  EXPECT_FALSE(bar.find("ReportGrossProfit")->isEnabled()) << "the submenu itself";
  // New orders stay available with an open register, unlike the cash desk.
  EXPECT_TRUE(bar.find("ModuleNewOrder")->isEnabled());
  EXPECT_TRUE(bar.find("EInka")->isEnabled()) << "submenus Einkauf/Verkauf stay";
  // Back to the closed state: the master data entry goes off and quitting comes on again.
  MenuEnabling::apply(bar, {false, false, false});
  EXPECT_FALSE(bar.find("GeneralCompany")->isEnabled());
  EXPECT_TRUE(bar.find("FileQuit")->isEnabled());
}

}  // namespace
