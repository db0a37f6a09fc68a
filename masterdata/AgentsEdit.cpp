// The sales-agent editor window: its design as a table, its field table and
// its save checks.
#include "AgentsEdit.h"

#include "AlternateList.h"
#include "RecordEngine.h"

#include <QLineEdit>
#include <QTabWidget>

namespace {

using K = MasterDataFrame::Kind;
// Describes the agent form as data and hands it to the MasterDataFrame base: the constructor
// builds the controls from kDesign, and initialize supplies the table name, the sort column and
// the field table. Row clicks, deleting and saving then go through inherited helpers, and a save
// or an accepted delete ends by reading the list again. Control names tie the parts together, so
// the design, the field table and the lookups by name must spell them alike. The page strings join
// the tab control's name to a page number, counted from zero in the order of its captions.
constexpr const char* kPage0 = "TabPanel1:0";
constexpr const char* kPage1 = "TabPanel1:1";
constexpr const char* kPage2 = "TabPanel1:2";
constexpr const char* kPage3 = "TabPanel1:3";

// clang-format off
const MasterDataFrame::ControlDesign kDesign[] = {
  {K::Tabs, "TabPanel1", "Stammdaten|Kommunikation|Bankverbindung|Finanzbuchhaltung", 20, 14, 568, 180, "", 0, 0},
  {K::Text, "EditID", "", 27, 167, 80, 22, kPage0, 0, MasterDataFrame::Hidden},
  {K::Label, "StaticText2", "Suchbegriff", 37, 58, 80, 20, kPage0, 0, 0},
  {K::Text, "EditMatchcode", "", 124, 58, 177, 22, kPage0, 0, 0},
  {K::Label, "StaticText3", "Name 1", 37, 87, 80, 20, kPage0, 0, 0},
  {K::Text, "EditName1", "", 124, 87, 177, 22, kPage0, 0, 0},
  {K::Label, "StaticText1", "Name 2", 37, 115, 80, 20, kPage0, 0, 0},
  {K::Text, "EditName2", "", 124, 115, 177, 22, kPage0, 0, 0},
  {K::Label, "StaticText4", "Name 3", 37, 148, 80, 20, kPage0, 0, 0},
  {K::Text, "EditName3", "", 124, 146, 177, 22, kPage0, 0, 0},
  {K::Label, "StaticText5", "Anrede", 316, 59, 80, 20, kPage0, 0, 0},
  {K::Text, "EditSalutation", "", 403, 59, 177, 22, kPage0, 0, 0},
  // 5 points further left and 12 wider than its neighbours, so
  // "Sachbearbeiter/in" is not cut off at 13 px.
  {K::Label, "StaticText6", "Sachbearbeiter/in", 311, 88, 92, 20, kPage0, 0, 0},
  {K::Text, "EditClerk", "", 403, 88, 177, 22, kPage0, 0, 0},
  {K::Label, "StaticText7", "Stra\u00DFe", 316, 117, 82, 20, kPage0, 0, 0},
  {K::Text, "EditStreet", "", 403, 117, 177, 22, kPage0, 0, 0},
  {K::Label, "StaticText8", "PLZ / Ort", 316, 146, 81, 20, kPage0, 0, 0},
  {K::Text, "EditPostcode", "", 403, 146, 47, 22, kPage0, 0, 0},
  {K::Text, "EditCity", "", 454, 146, 126, 22, kPage0, 0, 0},
  {K::Label, "StaticText10", "Telefon", 37, 58, 89, 20, kPage1, 0, 0},
  {K::Text, "EditTelephone", "", 124, 58, 177, 22, kPage1, 0, 0},
  {K::Label, "StaticText9", "Telefax", 37, 87, 89, 20, kPage1, 0, 0},
  {K::Text, "EditTelefax", "", 124, 87, 177, 22, kPage1, 0, 0},
  {K::Label, "StaticText11", "E-Mail", 37, 115, 89, 20, kPage1, 0, 0},
  {K::Text, "EditEmail", "", 124, 115, 177, 22, kPage1, 0, 0},
  {K::Label, "StaticText12", "Webseite", 37, 148, 89, 20, kPage1, 0, 0},
  {K::Text, "EditWebsite", "", 124, 146, 177, 22, kPage1, 0, 0},
  {K::Label, "StaticText13", "Bemerkungen", 316, 58, 89, 20, kPage1, 0, 0},
  {K::Area, "EditRemarks", "", 316, 78, 260, 90, kPage1, 0, 0},
  {K::Label, "StaticText15", "Bankverbindung", 37, 58, 89, 20, kPage2, 0, 0},
  {K::Text, "EditBankData", "", 124, 58, 177, 22, kPage2, 0, 0},
  {K::Label, "StaticText14", "Kontonummer", 37, 87, 89, 20, kPage2, 0, 0},
  {K::Text, "EditAccountNumber", "", 124, 87, 177, 22, kPage2, 0, 0},
  {K::Label, "StaticText16", "Bankleitzahl", 37, 115, 89, 20, kPage2, 0, 0},
  {K::Text, "EditBankCode", "", 124, 115, 177, 22, kPage2, 0, 0},
  {K::Label, "StaticText17", "Steuernummer", 37, 144, 89, 20, kPage2, 0, 0},
  {K::Text, "EditTaxNumber", "", 124, 144, 177, 22, kPage2, 0, 0},
  {K::Label, "StaticText18", "Lieferantenkonto", 37, 58, 100, 20, kPage3, 0, 0},
  {K::Text, "EditAccountPayable", "", 142, 58, 177, 22, kPage3, 0, 0},
  {K::Label, "StaticText19", "Standard-Provision", 37, 87, 100, 20, kPage3, 0, 0},
  {K::Text, "EditCommission", "", 142, 87, 177, 22, kPage3, 0, 0},
  {K::Button, "PushNew", "Neu", 304, 206, 90, 22, "", 0, 0},
  {K::Button, "PushDelete", "L\u00F6schen", 400, 206, 90, 22, "", 0, 0},
  {K::Button, "PushSave", "Speichern", 497, 206, 90, 22, "", 0, 0},
  {K::List, "ListBoxAlle", "", 19, 233, 568, 133, "", 0, 0},
  // Neither the default nor the cancel button: Return and Escape do nothing.
  {K::Button, "PushButton4", "Schlie\u00DFen", 497, 378, 90, 22, "", 0, 0},
};

// Keep the number of entries equal to kFields: a surplus entry does not compile, but a missing one
// leaves an empty entry at the end without any error. The entries with a heading also carry a
// width, and these add up to 100% (20 + 25 + 25 + 0 + 8 + 22), so widening one means narrowing
// another.
const MasterDataFrame::FieldDesign kFieldDesign[AgentsEdit::kFields] = {
  {"EditID", "", "", "S"},                   {"EditMatchcode", "20%", "Suchbegriff", "S"},
  {"EditName1", "25%", "Name 1", "S"},        {"EditName2", "25%", "Name 2", "S"},
  {"EditName3", "0%", "Name 3", "S"},         {"EditSalutation", "", "", "S"},
  {"EditClerk", "", "", "S"},                 {"EditStreet", "", "", "S"},
  {"EditPostcode", "8%", "Postleitzahl", "S"}, {"EditCity", "22%", "Stadt", "S"},
  {"EditTelefax", "", "", "S"},               {"EditTelephone", "", "", "S"},
  {"EditEmail", "", "", "S"},                 {"EditWebsite", "", "", "S"},
  {"EditBankData", "", "", "S"},              {"EditBankCode", "", "", "S"},
  {"EditAccountNumber", "", "", "S"},         {"EditTaxNumber", "", "", "S"},
  {"EditAccountPayable", "", "", "S"},        {"EditCommission", "", "", "D"},
  {"EditRemarks", "", "", "S"},
};
// clang-format on

}  // namespace

// Static, like nameMessage, so the text can be had without opening a window.
QString AgentsEdit::matchcodeMessage() {
  return QStringLiteral(
      "Bitte geben Sie einen eindeutigen Suchbegriff für den Vertreter ein, damit er in "
      "Auswahllisten eindeutig identifiziert werden kann.");
}

QString AgentsEdit::nameMessage() {
  return QStringLiteral("Bitte geben Sie im Feld \"Name 1\" mindestens einen Namen für den Vertreter ein.");
}

AgentsEdit::AgentsEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Stammdaten - Vertreter bearbeiten"), QSize(607, 416), false,
                      kFields) {
  setObjectName(QStringLiteral("AgentsEdit"));
  // Replaces the whole set of flags, so a button not listed here is not requested. Changing the
  // flags hides a visible widget, which is why this comes before openWindow.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
  useSmallFont();
  build(kDesign);
  // The lookup has to follow build, which creates the controls from the design; until here the
  // pointer is null.
  TabPanel1 = controlAs<QTabWidget>(QStringLiteral("TabPanel1"));
  // The pages' fields, then the list, "Speichern", "Löschen", "Neu", "Schließen".
  setTabOrder(listBoxAlle(), pushSave());
  // Each call links one pair, so it must start at the widget where the previous call ended. The
  // buttons are visited from right to left: "Speichern" at x 497, "Löschen" at 400, "Neu" at 304.
  setTabOrder(pushSave(), pushDelete());
  setTabOrder(pushDelete(), pushNew());
  setTabOrder(pushNew(), pushClose());
  openWindow();
}

// SaveRecord passes on the table name and field table set up here, so this must have run before
// the first save.
void AgentsEdit::initialize() {
  tablename = QStringLiteral("agents");
  tableorder = QStringLiteral("matchcode");
  setFields(kFieldDesign);
}

// The column is ignored: a click on any cell of a row shows the whole agent.
void AgentsEdit::ListBoxAlle_CellClick(int row, int /*column*/) { showListRow(row, fieldCount()); }

void AgentsEdit::PushDelete_Action() {
  bool refused = false;
  deleteShownRow(refused);
  // A refused delete ends here, without reading the list again.
  if (refused) return;
  ReadList();
}

// The checks run in order and stop at the first failure, so with both fields empty the user is
// told about the search term alone. Each failure hands over the field concerned along with its
// message.
void AgentsEdit::SaveRecord() {
  auto* matchcode = controlAs<QLineEdit>(QStringLiteral("EditMatchcode"));
  auto* name1 = controlAs<QLineEdit>(QStringLiteral("EditName1"));
  if (matchcode->text().isEmpty()) {
    failCheck(matchcodeMessage(), matchcode);
    return;
  }
  if (name1->text().isEmpty()) {
    failCheck(nameMessage(), name1);
    return;
  }
  // The qualifier is needed: inside this class a plain SaveRecord names the method itself, which
  // takes no arguments.
  Datenbank::SaveRecord(tablename, fieldCount(), tablefields, this);
  ReadList();
}
