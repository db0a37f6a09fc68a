// The customer editor's window design as data (window coordinates, one
// point = one pixel; the design's font is 11 px).
#include "CustomerEdit.h"

#include "Anchors.h"

namespace {

using K = MasterDataFrame::Kind;
// Shorthand for the flags column at the end of a row. Rows with this flag are built like the
// others and stay reachable by name through control(), so code can fill, read or show them later.
constexpr int kHidden = MasterDataFrame::Hidden;
// For bound fields that code fills and the user does not type into: EditID and EditAgentID. Being
// hidden does not take a field's value away, since textOf() reads the widget whether it shows or
// not.
constexpr int kHiddenOff = MasterDataFrame::Hidden | MasterDataFrame::Disabled;
// A parent of the form "name:index" is split at the colon by containerFor(): the part before it
// names a tab panel, the part after it a page counted from 0. "TabPanel1:0" therefore means the
// page "Stammdaten". The panel is looked up among the controls built so far, so the TabPanel1 row
// has to stand before the first row that uses one of these constants.
constexpr const char* P0 = "TabPanel1:0";
constexpr const char* P1 = "TabPanel1:1";
constexpr const char* P2 = "TabPanel1:2";
constexpr const char* P3 = "TabPanel1:3";
// The index is the position of the title in the text of the TabPanel1 row, here the fifth,
// "Attribute". Inserting or reordering titles there changes which page each of the five constants
// means.
constexpr const char* P4 = "TabPanel1:4";

// Columns of the pages: labels at 34 and 337, fields at 141 and 445 (444
// on "Bankverbindung"); label width up to the field.
constexpr int LL = 34, LF = 141, RL = 337, RF = 445, LW = 105, FW = 177;

// The order of the rows matters: build() creates them from top to bottom, and a parent must exist
// before its children. openWindow() runs the open handlers in the same order, so the list is set
// up before PushDelete looks at its selection. Positions are window coordinates even inside a
// group: RadioSex at 43, 91 in GroupBoxSex at 34, 81 sits at 9, 10 within the box. An anchors
// value of 0 means left and top. The list ends at 313 + 122 = 435 and PushButton4 starts at 444;
// their anchors keep this gap of 9 when the window grows.
const MasterDataFrame::ControlDesign kDesign[] = {
    // The list grows and shrinks with the window's height; "Schließen"
    // keeps its distance to the bottom.
    {K::List, "ListBoxAlle", "", 20, 313, 612, 122, "", ui::Anchors::All, 0},
    {K::Label, "StaticText2", "Kundennummer", 20, 16, 100, 20, "", 0, 0},
    {K::Text, "EditNumber", "", 121, 16, FW, 22, "", 0, 0},
    {K::Tabs, "TabPanel1", "Stammdaten|Kommunikation|Bankverbindung|Finanzbuchhaltung|Attribute", 20, 46, 612,
     219, "", 0, 0},
    // Page "Stammdaten"
    {K::Group, "GroupBoxSex", "", LL, 81, 170, 34, P0, 0, 0},
    {K::Radio, "RadioSex", "m\u00E4nnlich", 43, 91, 80, 20, "GroupBoxSex", 0, 0},
    {K::Radio, "RadioSex", "weiblich", 125, 91, 68, 20, "GroupBoxSex", 0, 0},
    {K::Check, "CheckCorporateClient", "Unternehmenskunde", 216, 91, 142, 20, P0, 0, 0},
    {K::Label, "StaticSalutation", "Anrede", LL, 120, LW, 20, P0, 0, 0},
    {K::Text, "EditSalutation", "", LF, 120, FW, 22, P0, 0, 0},
    {K::Label, "StaticName", "Vorname", LL, 149, LW, 20, P0, 0, 0},
    {K::Text, "EditName", "", LF, 149, FW, 22, P0, 0, 0},
    {K::Label, "StaticLastName", "Nachname", LL, 178, LW, 20, P0, 0, 0},
    {K::Text, "EditLastName", "", LF, 178, FW, 22, P0, 0, 0},
    // The contact's label shows only with its field (the company layout).
    {K::Label, "StaticCorporateName", "Nachname", LL, 207, LW, 20, P0, 0, kHidden},
    {K::Text, "EditCorporateName", "", LF, 207, FW, 22, P0, 0, kHidden},
    {K::Text, "EditCorporateAddressAddition", "", LF, 236, FW, 22, P0, 0, kHidden},
    {K::Label, "StaticStreet", "Stra\u00DFe", RL, 120, LW, 20, P0, 0, 0},
    {K::Text, "EditStreet", "", RF, 120, FW, 22, P0, 0, 0},
    {K::Label, "StaticPostcodeCity", "PLZ / Ort", RL, 149, LW, 20, P0, 0, 0},
    {K::Text, "EditPostcode", "", RF, 149, 47, 22, P0, 0, 0},
    {K::Text, "EditCity", "", 496, 149, 126, 22, P0, 0, 0},
    {K::Label, "StaticLastName1", "Online-Username", RL, 180, LW, 20, P0, 0, 0},
    {K::Text, "EditWebUserName", "", RF, 178, FW, 22, P0, 0, 0},
    {K::Label, "StaticLastName2", "Online-Passwort", RL, 207, LW, 20, P0, 0, 0},
    {K::Password, "EditWebPassword", "", RF, 207, FW, 22, P0, 0, 0},
    {K::Text, "EditID", "", 542, 89, 80, 22, P0, 0, kHiddenOff},
    // Page "Kommunikation"
    {K::Label, "StaticText10", "Telefon", LL, 91, LW, 20, P1, 0, 0},
    {K::Text, "EditTelephone", "", LF, 91, FW, 22, P1, 0, 0},
    {K::Label, "StaticText9", "Telefax", LL, 120, LW, 20, P1, 0, 0},
    {K::Text, "EditTelefax", "", LF, 120, FW, 22, P1, 0, 0},
    {K::Label, "StaticText11", "E-Mail", LL, 149, LW, 20, P1, 0, 0},
    {K::Text, "EditEmail", "", LF, 149, FW, 22, P1, 0, 0},
    {K::Label, "StaticText21", "Mobilfunk", LL, 178, LW, 20, P1, 0, 0},
    {K::Text, "EditMobile", "", LF, 178, FW, 22, P1, 0, 0},
    {K::Label, "StaticText12", "Webseite", LL, 207, LW, 20, P1, 0, 0},
    {K::Text, "EditWebsite", "", LF, 207, FW, 22, P1, 0, 0},
    {K::Label, "StaticText13", "", RL, 91, 200, 20, P1, 0, 0},
    {K::Area, "EditRemarks", "", RL, 111, 282, 118, P1, 0, 0},
    // Page "Bankverbindung"
    {K::Label, "StaticText15", "Bankverbindung", LL, 91, LW, 20, P2, 0, 0},
    {K::Text, "EditBankData", "", LF, 91, FW, 22, P2, 0, 0},
    {K::Label, "StaticText14", "Kontonummer", LL, 120, LW, 20, P2, 0, 0},
    {K::Text, "EditAccountNumber", "", LF, 120, FW, 22, P2, 0, 0},
    {K::Label, "StaticText16", "Bankleitzahl", LL, 149, LW, 20, P2, 0, 0},
    {K::Text, "EditBankCode", "", LF, 149, FW, 22, P2, 0, 0},
    {K::Label, "StaticText17", "Steuernummer", LL, 178, LW, 20, P2, 0, 0},
    {K::Text, "EditTaxNumber", "", LF, 178, FW, 22, P2, 0, 0},
    {K::Label, "Label01", "IBAN", RL, 120, LW, 20, P2, 0, 0},
    {K::Text, "EditBankIBAN", "", 444, 120, FW, 22, P2, 0, 0},
    {K::Label, "Label02", "BIC", RL, 149, LW, 20, P2, 0, 0},
    {K::Text, "EditBankBIC", "", 444, 149, FW, 22, P2, 0, 0},
    {K::Label, "StaticSalesTaxID", "UStID", RL, 178, LW, 20, P2, 0, 0},
    {K::Text, "EditSalesTaxID", "", 444, 178, FW, 22, P2, 0, 0},
    // Page "Finanzbuchhaltung"
    {K::Label, "StaticAccountReceivable", "Debitoren-Konten", LL, 91, LW, 20, P3, 0, 0},
    {K::Text, "EditAccountReceivable", "", LF, 91, 100, 22, P3, 0, 0},
    {K::Label, "StaticText22", "Gesamtumsatz", LL, 120, LW, 20, P3, 0, 0},
    {K::Text, "EditTurnover", "", LF, 120, 100, 22, P3, 0, 0},
    {K::Label, "StaticText61", "\u20AC\u20AC", 243, 118, 25, 21, P3, 0, 0},
    {K::Label, "StaticText4", "Skonto", LL, 149, LW, 20, P3, 0, 0},
    {K::Text, "EditCashDiscount", "", LF, 149, 100, 22, P3, 0, 0},
    {K::Label, "StaticText55", "%", 243, 149, 25, 21, P3, 0, 0},
    {K::Label, "StaticText1", "Agent", LL, 178, LW, 20, P3, 0, 0},
    {K::Popup, "PopupAgentSel", "", LF, 177, FW, 22, P3, 0, 0},
    {K::Label, "StaticText3", "Standard-Provision", LL, 207, LW, 20, P3, 0, 0},
    {K::Text, "EditCommission", "", LF, 207, 100, 22, P3, 0, 0},
    {K::Label, "StaticText5", "%", 243, 207, 25, 21, P3, 0, 0},
    {K::Text, "EditAgentID", "", 330, 163, 80, 22, P3, 0, kHiddenOff},
    // Page "Attribute"
    {K::Check, "checkAttribute1", "Preisbewusst", LL, 91, 157, 20, P4, 0, 0},
    {K::Check, "checkAttribute2", "Qualit\u00E4tsorientiert", LL, 120, 160, 20, P4, 0, 0},
    {K::Check, "checkAttribute3", "Trendbewusst / innovativ", LL, 149, 190, 20, P4, 0, 0},
    {K::Check, "checkAttribute4", "Konservativ", LL, 179, 160, 20, P4, 0, 0},
    {K::Check, "checkAttribute5", "Optikorientiert", LL, 208, 134, 20, P4, 0, 0},
    {K::Check, "checkAttribute6", "Kundenkarte", RL, 91, 189, 20, P4, 0, 0},
    {K::Check, "checkAttribute7", "Keine Werbung", RL, 120, 189, 20, P4, 0, 0},
    // Buttons below the tab panel and the list
    {K::Button, "PushNew", "Neu", 338, 274, 90, 22, "", 0, 0},
    {K::Button, "PushDelete", "L\u00F6schen", 440, 274, 90, 22, "", 0, 0},
    {K::Button, "PushSave", "Speichern", 542, 274, 90, 22, "", 0, MasterDataFrame::DefaultButton},
    {K::Button, "PushButton4", "Schlie\u00DFen", 542, 444, 90, 22, "",
     ui::Anchors::Right | ui::Anchors::Bottom, MasterDataFrame::CancelButton},
    // Outside the visible area
    {K::Group, "GroupBoxNonCompany", "", 50, -265, 551, 247, "", 0, 0},
    {K::Group, "GroupBoxAttributes", "", 388, -250, 149, 185, "GroupBoxNonCompany", 0, 0},
    {K::Check, "CheckSex", "", 837, -154, 100, 20, "", 0, 0},
};

}  // namespace

// The span takes its length from the array, so a new row needs no count to be updated. The array
// lives as long as the program, which means a caller may keep the span. Names are matched without
// regard to case, and control() finds only the first of several equal names: for RadioSex that is
// the "männlich" button, and the second one has to be reached another way.
std::span<const MasterDataFrame::ControlDesign> CustomerEdit::design() { return kDesign; }
