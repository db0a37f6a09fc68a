// The supplier editor's design, field table and save checks.
#include "SupplierEdit.h"

#include "AlternateList.h"
#include "RecordEngine.h"

#include <QLineEdit>

namespace {

using K = MasterDataFrame::Kind;
// Describes the supplier window as two tables and adds the few steps that are special to it.
// `kDesign` lists the controls that build() receives, and `kFields` ties the input controls to
// columns of the supplier table and to the list. initialize() turns `kFields` into the field table
// that SaveRecord() hands to the record engine. The control names link all of this, so a renamed
// control must change in both tables and in the lookups by name.
constexpr int kHiddenOff = MasterDataFrame::Hidden | MasterDataFrame::Disabled;

// Rows 1 to 4 of every page.
constexpr int R1 = 58, R2 = 87, R3 = 116, R4 = 145;

// A row holds kind, object name, caption, x, y, width, height and parent. "TabPanel1:2" as parent
// means the third page, "Bankverbindung", since pages count from 0. Positions on a page use the
// same origin as those outside it: the tab panel spans y 14 to 181, the fourth row ends at 145 +
// 22 = 167, and the buttons follow at 189.
const MasterDataFrame::ControlDesign kDesign[] = {
    {K::List, "ListBoxAlle", "", 20, 231, 568, 149, "", 0, 0},
    {K::Tabs, "TabPanel1", "Stammdaten|Kommunikation|Bankverbindung|Finanzbuchhaltung", 19, 14, 568, 167, "",
     0, 0},
    // Page "Stammdaten"; the right-hand fields sit 3 points right of the
    // design and 3 narrower, and the left-hand fields are 7 narrower, so
    // "Sachbearbeiter/in" fits at 13 px with room to the field on its left.
    {K::Text, "EditID", "", 500, 30, 60, 22, "TabPanel1:0", 0, kHiddenOff},
    {K::Label, "StaticText2", "Suchbegriff", 36, R1, 86, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditMatchcode", "", 123, R1, 170, 22, "TabPanel1:0", 0, 0},
    {K::Label, "StaticText3", "Name 1", 36, R2, 86, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditName1", "", 123, R2, 170, 22, "TabPanel1:0", 0, 0},
    {K::Label, "StaticText1", "Name 2", 36, R3, 86, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditName2", "", 123, R3, 170, 22, "TabPanel1:0", 0, 0},
    {K::Label, "StaticText4", "Name 3", 36, R4, 86, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditName3", "", 123, R4, 170, 22, "TabPanel1:0", 0, 0},
    {K::Label, "StaticText5", "Anrede", 300, R1, 103, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditSalutation", "", 405, R1, 174, 22, "TabPanel1:0", 0, 0},
    {K::Label, "StaticText6", "Sachbearbeiter/in", 300, R2, 103, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditClerk", "", 405, R2, 174, 22, "TabPanel1:0", 0, 0},
    {K::Label, "StaticText7", "Stra\u00DFe", 300, R3, 103, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditStreet", "", 405, R3, 174, 22, "TabPanel1:0", 0, 0},
    {K::Label, "StaticText8", "PLZ / Ort", 300, R4, 103, 20, "TabPanel1:0", 0, 0},
    {K::Text, "EditPostcode", "", 405, R4, 47, 22, "TabPanel1:0", 0, 0},
    {K::Text, "EditCity", "", 456, R4, 123, 22, "TabPanel1:0", 0, 0},
    // Page "Kommunikation"
    {K::Label, "StaticText10", "Telefon", 36, R1, 100, 20, "TabPanel1:1", 0, 0},
    {K::Text, "EditTelephone", "", 137, R1, 177, 22, "TabPanel1:1", 0, 0},
    {K::Label, "StaticText9", "Telefax", 36, R2, 100, 20, "TabPanel1:1", 0, 0},
    {K::Text, "EditTelefax", "", 137, R2, 177, 22, "TabPanel1:1", 0, 0},
    {K::Label, "StaticText11", "E-Mail", 36, R3, 100, 20, "TabPanel1:1", 0, 0},
    {K::Text, "EditEmail", "", 137, R3, 177, 22, "TabPanel1:1", 0, 0},
    {K::Label, "StaticText12", "Webseite", 36, R4, 100, 20, "TabPanel1:1", 0, 0},
    {K::Text, "EditWebsite", "", 137, R4, 177, 22, "TabPanel1:1", 0, 0},
    {K::Label, "StaticText13", "Bemerkungen", 330, R1, 120, 20, "TabPanel1:1", 0, 0},
    {K::Area, "EditRemarks", "", 330, 78, 245, 90, "TabPanel1:1", 0, 0},
    // Page "Bankverbindung"
    {K::Label, "StaticText15", "Bankverbindung", 36, R1, 100, 20, "TabPanel1:2", 0, 0},
    {K::Text, "EditBankData", "", 137, R1, 177, 22, "TabPanel1:2", 0, 0},
    {K::Label, "StaticText14", "Kontonummer", 36, R2, 100, 20, "TabPanel1:2", 0, 0},
    {K::Text, "EditAccountNumber", "", 137, R2, 177, 22, "TabPanel1:2", 0, 0},
    {K::Label, "StaticText16", "Bankleitzahl", 36, R3, 100, 20, "TabPanel1:2", 0, 0},
    {K::Text, "EditBankCode", "", 137, R3, 177, 22, "TabPanel1:2", 0, 0},
    {K::Label, "StaticText17", "Steuernummer", 36, R4, 100, 20, "TabPanel1:2", 0, 0},
    {K::Text, "EditTaxNumber", "", 137, R4, 177, 22, "TabPanel1:2", 0, 0},
    {K::Label, "Label01", "IBAN", 326, R2, 70, 20, "TabPanel1:2", 0, 0},
    {K::Text, "EditBankIBAN", "", 399, R2, 177, 22, "TabPanel1:2", 0, 0},
    {K::Label, "Label02", "BIC", 327, 115, 70, 20, "TabPanel1:2", 0, 0},
    {K::Text, "EditBankBIC", "", 400, 115, 177, 22, "TabPanel1:2", 0, 0},
    {K::Label, "StaticSalesTaxID", "UStID", 327, R4, 70, 20, "TabPanel1:2", 0, 0},
    {K::Text, "EditSalesTaxID", "", 400, R4, 177, 22, "TabPanel1:2", 0, 0},
    // Page "Finanzbuchhaltung"
    {K::Label, "StaticText18", "Lieferantenkonto", 36, R1, 100, 20, "TabPanel1:3", 0, 0},
    {K::Text, "EditAccountPayable", "", 137, R1, 177, 22, "TabPanel1:3", 0, 0},
    // Buttons
    {K::Button, "PushNew", "Neu", 305, 189, 90, 22, "", 0, 0},
    {K::Button, "PushDelete", "L\u00F6schen", 401, 189, 90, 22, "", 0, 0},
    {K::Button, "PushSave", "Speichern", 498, 189, 90, 22, "", 0, MasterDataFrame::DefaultButton},
    {K::Button, "PushButton4", "Schlie\u00DFen", 498, 387, 90, 22, "", 0, MasterDataFrame::CancelButton},
};

// Field table: control name, list width, list header ("" for none).
struct SupplierField {
  // Must equal an object name in `kDesign`. What follows the first four characters also serves as
  // the column name, except in the first row.
  const char* control;
  // Share of the list's width as text. The five filled entries add up to 100%: 20 + 25 + 25 + 13 +
  // 17. A new visible column has to take its share from these.
  const char* width;
  // May be filled although the width is empty, as for "Name 2" and "Name 3".
  const char* header;
};
// The key must stay in row 0, because initialize() treats that index specially. One row too many
// does not compile, but a missing row does: its pointers are then null and the field gets an empty
// control name. Change kFieldCount together with the rows.
const SupplierField kFields[SupplierEdit::kFieldCount] = {
    {"EditID", "", ""},
    {"EditMatchcode", "20%", "Suchbegriff"},
    {"EditName1", "25%", "Name 1"},
    {"EditName2", "", "Name 2"},
    {"EditName3", "", "Name 3"},
    {"EditSalutation", "", ""},
    {"EditClerk", "", ""},
    {"EditStreet", "25%", "Stra\u00DFe"},
    {"EditPostcode", "13%", "Postleitzahl"},
    {"EditCity", "17%", "Stadt"},
    {"EditTelefax", "", ""},
    {"EditTelephone", "", ""},
    {"EditEmail", "", ""},
    {"EditWebsite", "", ""},
    {"EditBankData", "", ""},
    {"EditBankCode", "", ""},
    {"EditAccountNumber", "", ""},
    {"EditTaxNumber", "", ""},
    {"EditAccountPayable", "", ""},
    {"EditRemarks", "", ""},
    {"EditSalesTaxID", "", ""},
    {"EditBankIBAN", "", ""},
    {"EditBankBIC", "", ""},
};

}  // namespace

// build() comes first so that the controls exist when the window opens. openWindow() is called
// here and not left to the base constructor, because virtual calls reach this class's overrides
// only once the base part is complete.
SupplierEdit::SupplierEdit(QWidget* parent)
    : MasterDataFrame(parent, QStringLiteral("Stammdaten - Lieferantendaten bearbeiten"), QSize(607, 418),
                      false, kFieldCount) {
  build(kDesign);
  openWindow();
}

// Turns row i of `kFields` into entry i of the field table. For i = 1 this gives control
// "EditMatchcode", column "Matchcode", width "20%" and header "Suchbegriff".
void SupplierEdit::initialize() {
  tablename = QStringLiteral("supplier");
  tableorder = QStringLiteral("matchcode");
  for (int i = 0; i < kFieldCount; ++i) {
    const QString control = QString::fromUtf8(kFields[i].control);
    tablefields.setCell(FieldTable::Width, i, QString::fromUtf8(kFields[i].width));
    tablefields.setCell(FieldTable::Header, i, QString::fromUtf8(kFields[i].header));
    tablefields.setCell(FieldTable::ControlName, i, control);
    // Cutting four characters removes the "Edit" prefix. Row 0 is the exception: "EditID" would
    // yield "ID", but the key column is `_rowid`.
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : control.mid(4));
    // All 23 fields share one type code, so a field of another kind would need its own entry in
    // `kFields`.
    tablefields.setCell(FieldTable::TypeCode, i, QStringLiteral("S"));
  }
  // Table name and order are held twice, in the window's members and in the field table, and are
  // set from the same values here so that they agree.
  tablefields.setTableName(tablename);
  tablefields.setOrder(tableorder);
}

// The checks run in display order and stop at the first failure, so the user sees one message at a
// time and nothing is written. The texts are not trimmed: a single space counts as filled.
void SupplierEdit::SaveRecord() {
  // Both lookups are used without a null check and rely on these names being in `kDesign`.
  auto* matchcode = controlAs<QLineEdit>(QStringLiteral("EditMatchcode"));
  auto* name1 = controlAs<QLineEdit>(QStringLiteral("EditName1"));
  if (matchcode->text().isEmpty()) {
    failCheck(
        QStringLiteral("Bitte geben Sie einen eindeutigen Suchbegriff f\u00FCr den Lieferanten an, damit "
                       "dieser in Auswahlen eindeutig identifiziert werden kann.\r"),
        matchcode);
    return;
  }
  if (name1->text().isEmpty()) {
    failCheck(QStringLiteral("Bitte geben Sie mind. einen Namen f\u00FCr den Lieferanten im Feld an."),
              name1);
    return;
  }
  Datenbank::SaveRecord(tablename, fieldCount(), tablefields, this);
  ReadList();
}

void SupplierEdit::PushDelete_Action() {
  bool refused = false;
  deleteShownRow(refused);
  // After a refusal the row still exists, so the list is not read again and stays as the user left
  // it.
  if (refused) return;
  ReadList();
}
