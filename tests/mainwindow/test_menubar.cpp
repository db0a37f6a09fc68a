// The main menu bar: every entry with its place, caption and shortcut, the
// shared instance, name searches and removal of the administration entry.
#include "MenuTable.h"
#include "Menueleiste.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// One row for each entry, in build order, so a menu stands before its entries. An empty parent
// means the entry sits directly on the bar, and the caption "-" marks a separator.
struct Expected {
  const char* name;
  const char* parent;
  const char* caption;
  const char* keys;  // Qt portable text, empty for none
};

// clang-format off
const Expected kExpected[] = {
  {"FileMenu", "", "&Lernsituation", ""},
  {"FileNew", "FileMenu", "&Neu", "Ctrl+N"},
  {"FileOpen", "FileMenu", "&\u00D6ffnen \u2026", "Ctrl+O"},
  {"FileSave", "FileMenu", "Speichern ", "Ctrl+S"},
  {"FileSaveAs", "FileMenu", "&Speichern als \u2026", "Ctrl+Shift+S"},
  {"FileClose", "FileMenu", "Sch&lie\u00DFen", "Ctrl+W"},
  {"FileQuit", "FileMenu", "&Quit", "Ctrl+Q"},
  {"EditMenu", "", "&Bearbeiten", ""},
  {"EditUndo", "EditMenu", "R\u00FCc&kg\u00E4ngig", "Ctrl+Z"},
  {"UntitledMenu1", "EditMenu", "-", ""},
  {"EditCut", "EditMenu", "A&usschneiden", "Ctrl+X"},
  {"EditCopy", "EditMenu", "K&opieren", "Ctrl+C"},
  {"EditPaste", "EditMenu", "E&inf\u00FCgen", "Ctrl+V"},
  {"EditClear", "EditMenu", "L\u00F6schen", ""},
  {"UntitledSeparator5", "EditMenu", "-", ""},
  {"EditSelectAll", "EditMenu", "&Alles ausw\u00E4hlen", "Ctrl+A"},
  {"GeneralMenu", "", "&Stammdaten", ""},
  {"GeneralCompany", "GeneralMenu", "Unternehmen", "Ctrl+Alt+U"},
  {"GeneralUser", "GeneralMenu", "Benutzer", "Ctrl+Alt+B"},
  {"GeneralCashier", "GeneralMenu", "Kassen", "Ctrl+Alt+K"},
  {"UntitledSeparator", "GeneralMenu", "-", ""},
  {"GeneralAssortment", "GeneralMenu", "Sortimentsstruktur", "Ctrl+Alt+S"},
  {"GeneralProduct", "GeneralMenu", "Artikel", "Ctrl+Alt+A"},
  {"GeneralSupplier", "GeneralMenu", "Lieferanten", "Ctrl+Alt+L"},
  {"GeneralCustomer", "GeneralMenu", "Kunden", "Ctrl+Shift+Alt+K"},
  {"UntitledSeparator0", "GeneralMenu", "-", ""},
  {"GeneralTax", "GeneralMenu", "Steuers\u00E4tze", "Ctrl+Alt+T"},
  {"GeneralUnit", "GeneralMenu", "Einheiten", "Ctrl+Alt+E"},
  {"ModuleMenu", "", "&Module", ""},
  {"ModuleCashier", "ModuleMenu", "&Kasse", "Ctrl+K"},
  {"ModuleStockMovement", "ModuleMenu", "Lagerbewegungen", "Ctrl+L"},
  {"EInka", "ModuleMenu", "Einkauf", ""},
  {"ModuleNewOrder", "EInka", "Neue Bestellung", "Ctrl+Shift+N"},
  {"ModuleOpenOrders", "EInka", "Offene Bestellungen", "Ctrl+Shift+O"},
  {"ModuleVerkauf", "ModuleMenu", "Verkauf", ""},
  {"ModuleNewNote", "ModuleVerkauf", "Neuer Vorgang", "Ctrl+Alt+V"},
  {"ModuleNoteManagement", "ModuleVerkauf", "Vorgangsverwaltung", "Ctrl+Shift+Alt+V"},
  {"ModuleNewsletter", "ModuleMenu", "Newsletter", ""},
  {"ReportMenu", "", "&Auswertungen", ""},
  {"ReportFinancial", "ReportMenu", "Finanzbericht", ""},
  {"ReportClassOfGoods", "ReportMenu", "Warengruppenbericht", ""},
  {"ReportSeller", "ReportMenu", "Verk\u00E4uferbericht", ""},
  {"ReportHourly", "ReportMenu", "Stundenfrequenz", ""},
  {"ReportAktionsware", "ReportMenu", "Aktionsware", ""},
  {"UntitledSeparator1", "ReportMenu", "-", ""},
  {"ReportTurnOverRanking", "ReportMenu", "Umsatzranking", ""},
  {"ReportGrossProfit", "ReportMenu", "Rohergebnis", ""},
  {"ReportGrossProfitPerPiece", "ReportGrossProfit", "St\u00FCck", ""},
  {"ReportGrossProfitPerPieceTurnover", "ReportGrossProfit", "St\u00FCck/Umsatz", ""},
  {"ReportPerformance", "ReportMenu", "Leistungskennzahlen", ""},
  {"UntitledSeparator2", "ReportMenu", "-", ""},
  {"ReportOrderSuggestion", "ReportMenu", "Bestellvorschl\u00E4ge", ""},
  {"ExtrasMenu", "", "E&xtras", ""},
  {"Info", "ExtrasMenu", "\u00DCber VENTORIX \u2026", ""},
  {"ExtrasCurrencyConverter", "ExtrasMenu", "&W\u00E4hrungsrechner", ""},
  {"ExtrasSystemtime", "ExtrasMenu", "Programmzeit", ""},
  {"UntitledSeparator3", "ExtrasMenu", "-", ""},
  {"ExtrasOptions", "ExtrasMenu", "&Optionen \u2026", ""},
  {"ExtrasConfiguration", "ExtrasMenu", "&Einstellungen \u2026", "Ctrl+,"},
  {"ExtrasAdmin", "ExtrasMenu", "Admin", ""},
  {"UntitledSeparator4", "ExtrasMenu", "-", ""},
  {"ExtrasUpdate", "ExtrasMenu", "&Update", ""},
  {"WebShopMenu", "", "Onlineshop", ""},
  {"LaunchWebshop", "WebShopMenu", "Onlineshop starten", "Ctrl+Alt+W"},
};
// clang-format on

class MenueleisteTest : public ::testing::Test {
 protected:
  // Each test gets a bar of its own and not the shared one, so removing or disabling entries has
  // no effect on other tests.
  std::unique_ptr<Menueleiste> bar = std::make_unique<Menueleiste>();
};

TEST_F(MenueleisteTest, EveryEntryHasItsPlaceCaptionAndShortcut) {
  // Guards the table itself: a row added or dropped by mistake stops the test before the
  // comparison.
  ASSERT_EQ(std::size(kExpected), 64u);
  QStringList names;
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.name);
    const QString name = QString::fromUtf8(e.name);
    names << name;
    QAction* a = bar->find(name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), name);
    EXPECT_TRUE(a->isVisible());
    const QString caption = QString::fromUtf8(e.caption);
    // For separators only the kind is checked, since they have no caption of their own to compare.
    if (caption == QLatin1String("-")) {
      EXPECT_TRUE(a->isSeparator());
    } else {
      // The comparison is exact. It covers the & that marks the access key and the space at the
      // end of "Speichern ".
      EXPECT_EQ(a->text(), caption);
    }
    // Portable text is read the same way in every language setting. An empty text gives an empty
    // sequence, which equals the shortcut of an action without one.
    EXPECT_EQ(a->shortcut(), QKeySequence::fromString(QString::fromUtf8(e.keys), QKeySequence::PortableText));
    // Looks at the first character of the parent name, which is the terminating zero for menus on
    // the bar. For the others childOf() must return the very same action that find() returned.
    if (*e.parent) {
      EXPECT_EQ(bar->childOf(QString::fromUtf8(e.parent), name), a);
    } else {
      EXPECT_TRUE(bar->actions().contains(a)) << "menu directly on the bar";
    }
  }
  // The names come as one flat list in which the entries of a submenu follow it directly: EInka,
  // ModuleNewOrder, ModuleOpenOrders, then ModuleVerkauf.
  EXPECT_EQ(bar->entryNames(), names) << "build order";
}

// Reads the order from the actions of the bar and the menu, which is what the user sees, and not
// from entryNames().
TEST_F(MenueleisteTest, MenusAppearLeftToRightAndEntriesInOrder) {
  QStringList menus;
  for (QAction* a : bar->actions()) menus << a->objectName();
  // The extra parentheses are needed because the preprocessor would otherwise take the commas
  // inside the braces as separators of macro arguments.
  EXPECT_EQ(menus, (QStringList{"FileMenu", "EditMenu", "GeneralMenu", "ModuleMenu", "ReportMenu",
                                "ExtrasMenu", "WebShopMenu"}));
  QStringList extras;
  for (QAction* a : bar->menu("ExtrasMenu")->actions()) extras << a->objectName();
  EXPECT_EQ(extras, (QStringList{"Info", "ExtrasCurrencyConverter", "ExtrasSystemtime", "UntitledSeparator3",
                                 "ExtrasOptions", "ExtrasConfiguration", "ExtrasAdmin", "UntitledSeparator4",
                                 "ExtrasUpdate"}));
}

// The keys are spelled as key codes and not as text, so this check does not depend on parsing. If
// two entries had the same shortcut, Qt would treat it as ambiguous and trigger neither of them.
TEST_F(MenueleisteTest, ShortcutsThatDifferOnlyByShiftStayDistinct) {
  EXPECT_EQ(bar->find("ModuleNewNote")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
  EXPECT_EQ(bar->find("ModuleNoteManagement")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_V));
  EXPECT_EQ(bar->find("GeneralCashier")->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
  EXPECT_EQ(bar->find("GeneralCustomer")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_K));
  // The K key is used three times: with Ctrl for the cash desk, with Ctrl+Alt for the registers
  // and with Ctrl+Shift+Alt for the customers.
  EXPECT_EQ(bar->find("ModuleCashier")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
  EXPECT_EQ(bar->find("ExtrasConfiguration")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
}

TEST_F(MenueleisteTest, NamesAreFoundAnywhereBelowButNotAsDirectChildOfTheWrongMenu) {
  for (const char* n : {"ModuleNewOrder", "ModuleNoteManagement", "ReportGrossProfitPerPieceTurnover"}) {
    EXPECT_NE(bar->find(n), nullptr) << n;
  }
  // find() searches all levels, but childOf() looks only one level down. ModuleNewOrder lies in
  // EInka, which lies in ModuleMenu, so asking ModuleMenu for it gives nullptr.
  EXPECT_EQ(bar->childOf("ModuleMenu", "ModuleNewOrder"), nullptr);
  EXPECT_NE(bar->childOf("EInka", "ModuleNewOrder"), nullptr);
  // An unknown menu name also gives nullptr, even though the entry itself exists.
  EXPECT_EQ(bar->childOf("NoSuchMenu", "FileNew"), nullptr);
  // These names must not turn up at any level of the bar.
  for (const char* n : {"GeneralAgent", "ExtrasTasks", "ModuleImportCalculation",
                        "ReportGrossProfitClassOfGoodsTurnover", "ReportGrossProfitDepartmentTurnover"}) {
    EXPECT_EQ(bar->find(n), nullptr) << n;
  }
}

// Compares a newly built bar with the design table. MenuEnabling::apply() would change these
// states, so it must not run before this check.
TEST_F(MenueleisteTest, EntriesThatAreNotAutoEnabledStartDisabled) {
  for (const MenuTable::Entry& e : MenuTable::entries()) {
    // The result of find() is used without a check, which relies on every entry of the table being
    // on the bar.
    EXPECT_EQ(bar->find(QString::fromUtf8(e.name))->isEnabled(), e.autoEnabled) << e.name;
  }
}

TEST_F(MenueleisteTest, RemovingTheAdministrationEntryKeepsTheSeparators) {
  EXPECT_TRUE(bar->removeEntry("ExtrasMenu", "ExtrasAdmin"));
  EXPECT_EQ(bar->find("ExtrasAdmin"), nullptr);
  EXPECT_EQ(bar->childOf("ExtrasMenu", "ExtrasAdmin"), nullptr);
  // A second removal finds nothing and reports false.
  EXPECT_FALSE(bar->removeEntry("ExtrasMenu", "ExtrasAdmin"));
  QStringList extras;
  for (QAction* a : bar->menu("ExtrasMenu")->actions()) extras << a->objectName();
  // The separators on either side of the removed group remain, and ExtrasConfiguration now stands
  // directly before UntitledSeparator4.
  EXPECT_EQ(extras,
            (QStringList{"Info", "ExtrasCurrencyConverter", "ExtrasSystemtime", "UntitledSeparator3",
                         "ExtrasOptions", "ExtrasConfiguration", "UntitledSeparator4", "ExtrasUpdate"}));
}

// The shared bar is built on request and belongs to whoever deletes it. After the deletion the
// next request must build a complete new one and not return the old pointer.
TEST(MenueleisteShared, TwoRequestsReturnTheSameBarUntilItsOwnerDeletesIt) {
  Menueleiste* first = Menueleiste::shared();
  EXPECT_EQ(Menueleiste::shared(), first);
  delete first;
  Menueleiste* second = Menueleiste::shared();
  // The new pointer is not compared with the old one, because the allocator may hand out the same
  // address again. Finding an entry shows that the bar is usable.
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second->find("FileNew"), nullptr);
  // Leaves no shared bar behind for the tests that follow.
  delete second;
}

TEST(MenueleisteShared, StartUpRemovesTheAdministrationEntryUnlessInAdministratorMode) {
  // The call with true comes first because it only leaves the entry in place. Once the call with
  // false has removed it from this bar, it stays gone.
  Menueleiste::removeAdminEntryUnlessAdminMode(true);
  EXPECT_NE(Menueleiste::adminMenuItem(), nullptr);
  Menueleiste::removeAdminEntryUnlessAdminMode(false);
  EXPECT_EQ(Menueleiste::adminMenuItem(), nullptr);
  Menueleiste::removeAdminEntryUnlessAdminMode(false);  // gone already: nothing happens
  EXPECT_EQ(Menueleiste::shared()->find("ExtrasAdmin"), nullptr);
  // The shared bar now lacks the administration entry. Deleting it lets the next request build a
  // complete one.
  delete Menueleiste::shared();
}

TEST(MenuTableShortcut, DesignTextsBecomePlatformKeys) {
  EXPECT_EQ(MenuTable::toKeySequence(""), QKeySequence());
  // The design texts use Cmd and Option, which become Ctrl and Alt here, and the small letter v
  // gives the same key as a capital one.
  EXPECT_EQ(MenuTable::toKeySequence("Cmd+Shift+Option+v"),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_V));
  EXPECT_EQ(MenuTable::toKeySequence("Cmd+,"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
}

TEST(MenuTableCommands, FortyFiveCommandsFortyOnTheBar) {
  Menueleiste bar;
  int onBar = 0;
  for (const MenuTable::Command& c : MenuTable::commands()) {
    const bool found = bar.find(QString::fromUtf8(c.name)) != nullptr;
    // Checked in both directions: a command marked as having an entry must be on the bar, and one
    // without the mark must not be.
    EXPECT_EQ(found, c.hasMenuEntry) << c.name;
    onBar += found ? 1 : 0;
  }
  // With 45 commands and 40 of them found, five are left that have no menu entry.
  EXPECT_EQ(MenuTable::commands().size(), 45u);
  EXPECT_EQ(onBar, 40);
}

}  // namespace
