// The main menu bar's design and the main window's command table.
#include "MenuTable.h"

#include <QStringList>

namespace MenuTable {

namespace {

using K = EntryKind;

// clang-format off
const std::vector<Entry> kEntries = {
  {"FileMenu", "", K::Menu, "&Lernsituation", "", true},
  {"FileNew", "FileMenu", K::Command, "&Neu", "Cmd+N", false},
  {"FileOpen", "FileMenu", K::Command, "&\u00D6ffnen \u2026", "Cmd+O", false},
  {"FileSave", "FileMenu", K::Command, "Speichern ", "Cmd+S", false},
  {"FileSaveAs", "FileMenu", K::Command, "&Speichern als \u2026", "Cmd+Shift+S", false},
  {"FileClose", "FileMenu", K::Command, "Sch&lie\u00DFen", "Cmd+W", false},
  {"FileQuit", "FileMenu", K::QuitItem, "&Quit", "Cmd+Q", true},

  {"EditMenu", "", K::Menu, "&Bearbeiten", "", true},
  {"EditUndo", "EditMenu", K::Command, "R\u00FCc&kg\u00E4ngig", "Cmd+Z", true},
  {"UntitledMenu1", "EditMenu", K::Separator, "-", "", true},
  {"EditCut", "EditMenu", K::Command, "A&usschneiden", "Cmd+X", true},
  {"EditCopy", "EditMenu", K::Command, "K&opieren", "Cmd+C", true},
  {"EditPaste", "EditMenu", K::Command, "E&inf\u00FCgen", "Cmd+V", true},
  {"EditClear", "EditMenu", K::Command, "L\u00F6schen", "", true},
  {"UntitledSeparator5", "EditMenu", K::Separator, "-", "", true},
  {"EditSelectAll", "EditMenu", K::Command, "&Alles ausw\u00E4hlen", "Cmd+A", true},

  {"GeneralMenu", "", K::Menu, "&Stammdaten", "", true},
  {"GeneralCompany", "GeneralMenu", K::Command, "Unternehmen", "Cmd+Option+U", false},
  {"GeneralUser", "GeneralMenu", K::Command, "Benutzer", "Cmd+Option+B", false},
  {"GeneralCashier", "GeneralMenu", K::Command, "Kassen", "Cmd+Option+K", false},
  {"UntitledSeparator", "GeneralMenu", K::Separator, "-", "", true},
  {"GeneralAssortment", "GeneralMenu", K::Command, "Sortimentsstruktur", "Cmd+Option+S", false},
  {"GeneralProduct", "GeneralMenu", K::Command, "Artikel", "Cmd+Option+A", false},
  {"GeneralSupplier", "GeneralMenu", K::Command, "Lieferanten", "Cmd+Option+L", false},
  {"GeneralCustomer", "GeneralMenu", K::Command, "Kunden", "Cmd+Shift+Option+K", false},
  {"UntitledSeparator0", "GeneralMenu", K::Separator, "-", "", true},
  {"GeneralTax", "GeneralMenu", K::Command, "Steuers\u00E4tze", "Cmd+Option+T", false},
  {"GeneralUnit", "GeneralMenu", K::Command, "Einheiten", "Cmd+Option+E", false},

  {"ModuleMenu", "", K::Menu, "&Module", "", true},
  {"ModuleCashier", "ModuleMenu", K::Command, "&Kasse", "Cmd+K", false},
  {"ModuleStockMovement", "ModuleMenu", K::Command, "Lagerbewegungen", "Cmd+L", true},
  {"EInka", "ModuleMenu", K::Submenu, "Einkauf", "", true},
  {"ModuleNewOrder", "EInka", K::Command, "Neue Bestellung", "Cmd+Shift+N", true},
  {"ModuleOpenOrders", "EInka", K::Command, "Offene Bestellungen", "Cmd+Shift+O", true},
  {"ModuleVerkauf", "ModuleMenu", K::Submenu, "Verkauf", "", true},
  {"ModuleNewNote", "ModuleVerkauf", K::Command, "Neuer Vorgang", "Cmd+Option+V", true},
  {"ModuleNoteManagement", "ModuleVerkauf", K::Command, "Vorgangsverwaltung", "Cmd+Shift+Option+v", true},
  {"ModuleNewsletter", "ModuleMenu", K::Command, "Newsletter", "", true},

  {"ReportMenu", "", K::Menu, "&Auswertungen", "", true},
  {"ReportFinancial", "ReportMenu", K::Command, "Finanzbericht", "", false},
  {"ReportClassOfGoods", "ReportMenu", K::Command, "Warengruppenbericht", "", false},
  {"ReportSeller", "ReportMenu", K::Command, "Verk\u00E4uferbericht", "", false},
  {"ReportHourly", "ReportMenu", K::Command, "Stundenfrequenz", "", false},
  {"ReportAktionsware", "ReportMenu", K::Command, "Aktionsware", "", true},
  {"UntitledSeparator1", "ReportMenu", K::Separator, "-", "", true},
  {"ReportTurnOverRanking", "ReportMenu", K::Command, "Umsatzranking", "", true},
  {"ReportGrossProfit", "ReportMenu", K::Submenu, "Rohergebnis", "", true},
  {"ReportGrossProfitPerPiece", "ReportGrossProfit", K::Command, "St\u00FCck", "", true},
  {"ReportGrossProfitPerPieceTurnover", "ReportGrossProfit", K::Command, "St\u00FCck/Umsatz", "", true},
  {"ReportPerformance", "ReportMenu", K::Command, "Leistungskennzahlen", "", true},
  {"UntitledSeparator2", "ReportMenu", K::Separator, "-", "", true},
  {"ReportOrderSuggestion", "ReportMenu", K::Command, "Bestellvorschl\u00E4ge", "", true},

  {"ExtrasMenu", "", K::Menu, "E&xtras", "", true},
  {"Info", "ExtrasMenu", K::AboutItem, "\u00DCber VENTORIX \u2026", "", true},
  {"ExtrasCurrencyConverter", "ExtrasMenu", K::Command, "&W\u00E4hrungsrechner", "", true},
  {"ExtrasSystemtime", "ExtrasMenu", K::Command, "Programmzeit", "", true},
  {"UntitledSeparator3", "ExtrasMenu", K::Separator, "-", "", true},
  {"ExtrasOptions", "ExtrasMenu", K::Command, "&Optionen \u2026", "", false},
  {"ExtrasConfiguration", "ExtrasMenu", K::PreferencesItem, "&Einstellungen \u2026", "Cmd+,", true},
  {"ExtrasAdmin", "ExtrasMenu", K::Command, "Admin", "", true},
  {"UntitledSeparator4", "ExtrasMenu", K::Separator, "-", "", true},
  {"ExtrasUpdate", "ExtrasMenu", K::Command, "&Update", "", true},

  {"WebShopMenu", "", K::Menu, "Onlineshop", "", true},
  {"LaunchWebshop", "WebShopMenu", K::Command, "Onlineshop starten", "Cmd+Option+W", true},
};

using C = CommandKind;
using S = ShowKind;

// The name ties a row to the entry of the same name in kEntries, to its handler in MenuCommands
// and to the enabling lists, so a rename has to reach all of them. The window text may hold two
// classes, as "CashierLogin, Cashier" does, and is therefore not usable as one class name. The
// reportKind numbers are the cases of ReportDispatch and do not follow the menu order:
// ReportClassOfGoods carries 3 and comes before ReportSeller with 2. Rows of another kind carry 0,
// which ReportDispatch treats as an unknown report.
const std::vector<Command> kCommands = {
  {"FileNew", C::NewOrOpen, false, 0, "", S::None, true},
  {"FileOpen", C::NewOrOpen, false, 0, "", S::None, true},
  {"FileSave", C::SaveOrSaveAs, false, 0, "", S::None, true},
  {"FileSaveAs", C::SaveOrSaveAs, false, 0, "", S::None, true},
  {"FileClose", C::Close, false, 0, "", S::None, true},
  {"FileQuit", C::Quit, false, 0, "", S::None, true},
  {"GeneralCompany", C::Window, true, 0, "CompanyEdit", S::Sheet, true},
  {"GeneralUser", C::Window, true, 0, "UserEdit", S::Sheet, true},
  {"GeneralCashier", C::Window, true, 0, "CashierEdit", S::Sheet, true},
  {"GeneralAssortment", C::Window, true, 0, "AssortmentEdit", S::Sheet, true},
  {"GeneralProduct", C::Window, true, 0, "ProductEdit", S::Sheet, true},
  {"GeneralSupplier", C::Window, true, 0, "SupplierEdit", S::Sheet, true},
  {"GeneralCustomer", C::Window, true, 0, "CustomerEdit", S::Sheet, true},
  {"GeneralTax", C::Window, true, 0, "TaxEdit", S::Sheet, true},
  {"GeneralUnit", C::Window, true, 0, "UnitEdit", S::Sheet, true},
  {"ModuleCashier", C::Window, true, 0, "CashierLogin, Cashier", S::Sheet, true},
  {"ModuleStockMovement", C::Window, true, 0, "StockMovement", S::Sheet, true},
  {"ModuleNewOrder", C::Window, false, 0, "OrderEdit", S::Free, true},
  {"ModuleOpenOrders", C::Window, false, 0, "OpenOrders", S::Free, true},
  {"ModuleNewNote", C::Window, false, 0, "NoteEditNew, NoteManagement", S::Free, true},
  {"ModuleNoteManagement", C::Window, false, 0, "NoteManagement", S::Free, true},
  {"ModuleNewsletter", C::Window, false, 0, "NewsletterManagement", S::AppModal, true},
  {"ReportFinancial", C::Report, false, 1, "", S::None, true},
  {"ReportClassOfGoods", C::Report, false, 3, "", S::None, true},
  {"ReportSeller", C::Report, false, 2, "", S::None, true},
  {"ReportHourly", C::Report, false, 4, "", S::None, true},
  {"ReportAktionsware", C::Report, false, 16, "", S::None, true},
  {"ReportTurnOverRanking", C::Report, false, 7, "", S::None, true},
  {"ReportGrossProfitPerPiece", C::Report, false, 8, "", S::None, true},
  {"ReportGrossProfitPerPieceTurnover", C::Report, false, 9, "", S::None, true},
  {"ReportPerformance", C::Report, false, 6, "", S::None, true},
  {"ReportOrderSuggestion", C::Report, false, 5, "", S::None, true},
  {"Info", C::About, false, 0, "About", S::AppModal, true},
  {"ExtrasCurrencyConverter", C::Window, false, 0, "CurrencyConverter", S::OnCreation, true},
  {"ExtrasSystemtime", C::Window, false, 0, "SystemTime", S::Sheet, true},
  {"ExtrasOptions", C::Window, true, 0, "PrefEdit", S::Sheet, true},
  {"ExtrasConfiguration", C::Window, true, 0, "ConfigEdit", S::Sheet, true},
  {"ExtrasAdmin", C::Admin, true, 0, "AdminWindow", S::Sheet, true},
  {"ExtrasUpdate", C::Window, false, 0, "Update", S::Sheet, true},
  {"LaunchWebshop", C::Window, false, 0, "WebshopControl", S::Sheet, true},
  {"GeneralAgent", C::Window, true, 0, "AgentsEdit", S::OnCreation, false},
  {"ExtrasTasks", C::Window, true, 0, "TasksEdit", S::OnCreation, false},
  {"ModuleImportCalculation", C::Window, false, 0, "ImportCalculation", S::Sheet, false},
  {"ReportGrossProfitClassOfGoodsTurnover", C::Report, false, 10, "", S::None, false},
  {"ReportGrossProfitDepartmentTurnover", C::Report, false, 11, "", S::None, false},
};
// clang-format on

}  // namespace

// The vector is filled during static initialization, so a static object in another source file
// must not call this from its constructor: the table could still be empty then. After start-up it
// is constant, and references into it stay valid until the program ends.
const std::vector<Entry>& entries() { return kEntries; }

// Searches the table from the top and returns a pointer into it, which the caller must not delete.
// Separators, menus and submenus are found as well as commands, so a caller that needs a clickable
// entry has to check the kind.
const Entry* entry(const QString& name) {
  // The loop variable must stay a reference: the address of a copy would dangle as soon as the
  // function returns.
  for (const Entry& e : kEntries) {
    // The comparison is case-sensitive and takes the whole name, so "fileopen" does not find
    // "FileOpen". Reading the name as Latin-1 is enough because the names are plain ASCII, unlike
    // the captions.
    if (name == QLatin1String(e.name)) return &e;
  }
  // An empty name also ends here, since no entry has one; only the parent field uses the empty
  // text, for top-level menus.
  return nullptr;
}

// Translates the text part by part and lets Qt parse the result. "Cmd+Shift+Option+v" is split
// into four parts, becomes "Ctrl+Shift+Alt+V" and gives one key combination. The order of the
// modifiers is kept as written. On macOS Qt maps Ctrl to the Command key, so the design's Cmd
// keeps its meaning there.
QKeySequence toKeySequence(const QString& shortcut) {
  // Many entries have no shortcut, and Menueleiste::build passes their empty text too; the empty
  // sequence leaves such an action without a key.
  if (shortcut.isEmpty()) return QKeySequence();
  QStringList parts = shortcut.split(QLatin1Char('+'));
  // "Cmd+," splits into "Cmd", "": the key itself is the "+"-free last part,
  // except for a shortcut on the plus key, which the design does not use.
  QStringList out;
  // The index is needed because the position decides what a part means: the last one is the key,
  // and those before it are modifiers.
  for (int i = 0; i < parts.size(); ++i) {
    const QString p = parts.at(i);
    // With "Cmd+S", i = 0 satisfies 1 < 2 and is handled as a modifier, while i = 1 fails 2 < 2
    // and is the key. A text of one part is therefore a key without modifiers.
    if (i + 1 < parts.size()) {
      // Only the two names that differ from Qt's are replaced. Shift already has Qt's spelling and
      // passes unchanged, as would a misspelt modifier, which Qt then has to parse.
      if (p == QLatin1String("Cmd"))
        out << QStringLiteral("Ctrl");
      else if (p == QLatin1String("Option"))
        out << QStringLiteral("Alt");
      else
        out << p;
    } else {
      // The design writes both "Cmd+Option+V" and "Cmd+Shift+Option+v"; upper case gives them the
      // same letter key. A comma has no upper case, so "Cmd+," becomes "Ctrl+,".
      out << p.toUpper();
    }
  }
  // PortableText matches the English names put together above. NativeText would expect the names
  // of the platform and its language, so the same table could parse differently from one computer
  // to another.
  return QKeySequence::fromString(out.join(QLatin1Char('+')), QKeySequence::PortableText);
}

// Rows with hasMenuEntry false are included, so a caller that looks up each name with
// Menueleiste::find must expect nullptr for them. The start-up condition of entries() applies here
// too.
const std::vector<Command>& commands() { return kCommands; }

// A name known to entry() need not be known here, nor the reverse. EditUndo is a menu entry
// without a command row, and GeneralAgent is a command without a menu entry, so a result from one
// lookup does not replace a check of the other.
const Command* command(const QString& name) {
  for (const Command& c : kCommands) {
    // Exact and case-sensitive as in entry(), which keeps one spelling valid for both tables.
    if (name == QLatin1String(c.name)) return &c;
  }
  return nullptr;
}

}  // namespace MenuTable
