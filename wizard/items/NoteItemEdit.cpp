// The item page of the document wizard: its design, its open steps, the
// entry of one item and the product lookup.
#include "NoteItemEdit.h"

#include "AlternateList.h"
#include "FieldListStyle.h"
#include "FieldValues.h"
#include "FillPopup.h"
#include "MaskedField.h"
#include "Note.h"
#include "RecordEngine.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduState.h"
#include "items/ItemRules.h"
#include "product/CashierProductSearch.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"
#include "WindowFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// Builds the item form from a table and carries one item at a time through it. Choosing an item
// type clears the form and unlocks the fields that type needs; leaving the article number or
// GTIN/EAN field looks the product up in a hidden list, copies it into the form and derives the
// line amounts. A click on an existing row loads that row into the same form, and EditingItem with
// editedRowId_ then tells the transfer step to rewrite it instead of adding a new one. Hidden line
// edits carry values between these steps, and the position and sort counters live in the shared
// record, not in the page.
std::function<void(QLineEdit*)> NoteItemEdit::productSearchDialog;

namespace {

using K = WizardPage::Kind;
constexpr int H = WizardPage::Hidden;
constexpr int D = WizardPage::Disabled;
constexpr int R = WizardPage::AlignRight;
constexpr const char* kGroup = "GroupBox1";
constexpr int kFields = Vazizodu::kNoteItemFieldCount;

// Columns of the product list and of the item rows.
constexpr int kProductEanColumn = 1;
// Also serves as the switch in lookup(), which searches by article number for this column and by
// GTIN/EAN for another.
constexpr int kProductNumberColumn = 6;
constexpr int kPositionCell = 1;

// The names tie the page together: the constructor fetches its controls by them, and the field map
// finds the control of a column by them when a row is written. A renamed entry must be renamed in
// those places too, because writeRow() skips a column whose control it cannot find.
const WizardPage::Design kDesign[] = {
    {K::Group, kGroup, "Position", 10, 8, 686, 254, "", 0},
    {K::Label, "StaticText4", "Positionstyp", 20, 30, 88, 20, kGroup, R},
    {K::Popup, "PopupItemtypeSel", "", 112, 28, 150, 24, kGroup, 0},
    {K::Label, "StaticText3", "Position", 270, 30, 64, 20, kGroup, R},
    {K::Text, "EditPosition", "", 338, 28, 50, 22, kGroup, 0},
    {K::Label, "StaticText23", "Rabatt", 560, 30, 60, 20, kGroup, R | H},
    {K::Text, "EditItemRebate", "", 624, 28, 35, 22, kGroup, R | H},
    {K::Label, "StaticText1", "Art.-Nr.", 20, 60, 88, 20, kGroup, R},
    {K::Text, "EditNumber", "", 112, 58, 120, 22, kGroup, 0},
    {K::Button, "PushProductSearch", "?", 236, 57, 28, 24, kGroup, 0},
    {K::Label, "StaticText5", "GTIN/EAN", 270, 60, 64, 20, kGroup, R},
    {K::Text, "EditEAN", "", 338, 58, 130, 22, kGroup, 0},
    {K::Label, "StaticText2", "Menge", 478, 60, 50, 20, kGroup, R},
    {K::Masked, "EditQuantity", "", 532, 58, 80, 22, kGroup, R},
    {K::Label, "StaticText10", "VK-Preis (netto)", 14, 90, 94, 20, kGroup, R},
    {K::Text, "EditNetSellingPrice", "", 112, 88, 90, 22, kGroup, R},
    {K::Label, "StaticText29", "\u20AC", 206, 90, 14, 20, kGroup, 0},
    {K::Label, "StaticText28", "=", 226, 90, 12, 20, kGroup, 0},
    {K::Label, "StaticText14", "VK-Preis Position", 240, 90, 110, 20, kGroup, R},
    {K::Text, "EditItemNetPrice", "", 354, 88, 90, 22, kGroup, R},
    {K::Label, "StaticText30", "\u20AC", 448, 90, 14, 20, kGroup, 0},
    {K::Label, "StaticText24", "Einheit", 478, 90, 50, 20, kGroup, R},
    {K::Popup, "PopupUnitSel", "", 532, 88, 150, 24, kGroup, D},
    {K::Label, "StaticText7", "Bezeichnung 1", 14, 120, 94, 20, kGroup, R},
    {K::Text, "EditName1", "", 112, 118, 300, 22, kGroup, 0},
    {K::Label, "StaticText8", "Bezeichnung 2", 14, 148, 94, 20, kGroup, R},
    {K::Text, "EditName2", "", 112, 146, 334, 22, kGroup, 0},
    {K::Label, "StaticText20", "Text", 22, 174, 100, 18, kGroup, 0},
    {K::Area, "EditText", "", 22, 194, 643, 55, kGroup, 0},
    {K::Button, "PushMoveUp", "Nach Oben", 10, 270, 100, 24, "", D},
    {K::Button, "PushMoveDown", "Nach Unten", 115, 270, 100, 24, "", D},
    {K::Button, "PushNew", "Neu", 386, 270, 100, 24, "", 0},
    {K::Button, "PushTransfer", "\u00DCbernehmen", 491, 270, 100, 24, "", D | WizardPage::DefaultButton},
    {K::Button, "PushDelete", "L\u00F6schen", 596, 270, 100, 24, "", D},
    {K::List, "ListBoxItems", "", 10, 302, 686, 136, "", 0},
    {K::Button, "PushAbort", "Abbrechen", 10, 446, 100, 24, "", WizardPage::CancelButton},
    {K::Button, "PushBackward", "< Zur\u00FCck", 486, 446, 100, 24, "", 0},
    {K::Button, "PushForward", "Weiter >", 596, 446, 100, 24, "", 0},
    // Hidden carriers of the item's values (never shown).
    {K::Text, "EditItemTypeID", "ID", 0, 0, 40, 22, "", H | D},
    {K::Text, "EditNoteID", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText11", "Product ID", 0, 0, 80, 20, "", H},
    {K::Text, "EditID", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText9", "Net Price", 0, 0, 80, 20, "", H},
    {K::Text, "EditNetPrice", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText12", "Tax Amount", 0, 0, 80, 20, "", H},
    {K::Text, "EditTaxAmount", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText13", "Item ID", 0, 0, 80, 20, "", H},
    {K::Text, "EditItemID", "ID", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText25", "Product Gross Price", 0, 0, 80, 20, "", H},
    {K::Text, "EditGrossPrice", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText15", "Unit ID", 0, 0, 80, 20, "", H},
    {K::Text, "EditUnitID", "ID", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText22", "UnitName", 0, 0, 80, 20, "", H},
    {K::Text, "EditUnitName", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText19", "Sort Position", 0, 0, 80, 20, "", H},
    {K::Text, "EditSortPosition", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText27", "Item Rebate Amount", 0, 0, 80, 20, "", H},
    {K::Text, "EditItemRebateAmount", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText26", "Item Gross Price", 0, 0, 80, 20, "", H},
    {K::Text, "EditItemGrossPrice", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText21", "StatisticalRelevant", 0, 0, 80, 20, "", H},
    {K::Text, "EditStatisticalRelevant", "Bool", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText16", "ProductDivision", 0, 0, 80, 20, "", H},
    {K::Text, "EditDivision", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText17", "ProductClass", 0, 0, 80, 20, "", H},
    {K::Text, "EditProductClass", "", 0, 0, 40, 22, "", H | D},
    {K::Label, "StaticText18", "ProductKind", 0, 0, 80, 20, "", H},
    {K::Text, "EditProductKind", "", 0, 0, 40, 22, "", H | D},
    {K::List, "ListBoxProducts", "", 0, 0, 100, 60, "", H},
};

// Writes the log line only; the caller sets EditingItem itself, so the two calls belong together.
void logEditing(bool on) {
  VexaSystem::DebugLog(on ? QStringLiteral("EditingItem = True") : QStringLiteral("EditingItem = False"));
}

}  // namespace

// The steps depend on their order: the controls are built, then fetched by name, then filled, and
// connected last. Because of that, filling the popups and lists here runs none of the page's
// handlers.
NoteItemEdit::NoteItemEdit(Note& note, QWidget* parent)
    : WizardPage(note, QStringLiteral("Modul Vorgangsbearbeitung - Positionsbearbeitung"), QSize(706, 478),
                 parent) {
  setObjectName(QStringLiteral("NoteItemEdit"));
  // No close button: the page ends through its navigation buttons.
  ui::frameWithoutButtons(this);
  logEditing(false);
  EditingItem = false;
  build(kDesign);

  // These lookups need the controls that build() has just made; the member pointers are null up to
  // this point.
  PopupItemtypeSel = controlAs<QComboBox>(QStringLiteral("PopupItemtypeSel"));
  EditPosition = controlAs<QLineEdit>(QStringLiteral("EditPosition"));
  StaticText23 = controlAs<QLabel>(QStringLiteral("StaticText23"));
  EditItemRebate = controlAs<QLineEdit>(QStringLiteral("EditItemRebate"));
  EditNumber = controlAs<QLineEdit>(QStringLiteral("EditNumber"));
  PushProductSearch = controlAs<QPushButton>(QStringLiteral("PushProductSearch"));
  EditEAN = controlAs<QLineEdit>(QStringLiteral("EditEAN"));
  EditQuantity = controlAs<MaskedField>(QStringLiteral("EditQuantity"));
  PopupUnitSel = controlAs<QComboBox>(QStringLiteral("PopupUnitSel"));
  EditNetSellingPrice = controlAs<QLineEdit>(QStringLiteral("EditNetSellingPrice"));
  EditItemNetPrice = controlAs<QLineEdit>(QStringLiteral("EditItemNetPrice"));
  EditName1 = controlAs<QLineEdit>(QStringLiteral("EditName1"));
  EditName2 = controlAs<QLineEdit>(QStringLiteral("EditName2"));
  EditText = controlAs<QPlainTextEdit>(QStringLiteral("EditText"));
  PushMoveUp = controlAs<QPushButton>(QStringLiteral("PushMoveUp"));
  PushMoveDown = controlAs<QPushButton>(QStringLiteral("PushMoveDown"));
  PushNew = controlAs<QPushButton>(QStringLiteral("PushNew"));
  PushTransfer = controlAs<QPushButton>(QStringLiteral("PushTransfer"));
  PushDelete = controlAs<QPushButton>(QStringLiteral("PushDelete"));
  ListBoxItems = controlAs<AlternateList>(QStringLiteral("ListBoxItems"));
  PushAbort = controlAs<QPushButton>(QStringLiteral("PushAbort"));
  PushBackward = controlAs<QPushButton>(QStringLiteral("PushBackward"));
  PushForward = controlAs<QPushButton>(QStringLiteral("PushForward"));
  EditItemTypeID = controlAs<QLineEdit>(QStringLiteral("EditItemTypeID"));
  EditID = controlAs<QLineEdit>(QStringLiteral("EditID"));
  EditGrossPrice = controlAs<QLineEdit>(QStringLiteral("EditGrossPrice"));
  EditTaxAmount = controlAs<QLineEdit>(QStringLiteral("EditTaxAmount"));
  EditItemID = controlAs<QLineEdit>(QStringLiteral("EditItemID"));
  EditUnitID = controlAs<QLineEdit>(QStringLiteral("EditUnitID"));
  EditUnitName = controlAs<QLineEdit>(QStringLiteral("EditUnitName"));
  EditSortPosition = controlAs<QLineEdit>(QStringLiteral("EditSortPosition"));
  EditItemRebateAmount = controlAs<QLineEdit>(QStringLiteral("EditItemRebateAmount"));
  EditItemGrossPrice = controlAs<QLineEdit>(QStringLiteral("EditItemGrossPrice"));
  EditStatisticalRelevant = controlAs<QLineEdit>(QStringLiteral("EditStatisticalRelevant"));
  ListBoxProducts = controlAs<AlternateList>(QStringLiteral("ListBoxProducts"));

  // The entries are control names from kDesign, so they have to follow a renaming there.
  setFocusOrder({"PushAbort",    "PushForward",      "PushBackward",        "PushDelete",
                 "ListBoxItems", "PushNew",          "PushMoveDown",        "PushMoveUp",
                 "PushTransfer", "EditItemNetPrice", "EditPosition",        "PopupUnitSel",
                 "EditName2",    "EditName1",        "PopupItemtypeSel",    "EditNumber",
                 "EditEAN",      "EditQuantity",     "EditNetSellingPrice", "EditItemRebate",
                 "EditText",     "PushProductSearch"});
  EditQuantity->setMask(QStringLiteral("########"));
  // The net selling price follows from gross price and tax rate; it is
  // shown, never typed.
  EditNetSellingPrice->setReadOnly(true);

  // The controls' open steps, then the window's.
  const QString sign = Vazizodu::currencySign.isEmpty() ? QStringLiteral("\u20AC") : Vazizodu::currencySign;
  controlAs<QLabel>(QStringLiteral("StaticText29"))->setText(sign);
  controlAs<QLabel>(QStringLiteral("StaticText30"))->setText(sign);
  // Without a value the design decides, and it hides the rebate label and field.
  if (const std::optional<bool> wholesale = wholesaleMode()) {
    StaticText23->setVisible(*wholesale);
    EditItemRebate->setVisible(*wholesale);
  }
  FillPopupUnitSel();
  // The id is selected first and the name second; the id comes back as the entry's item data,
  // which PopupItemtypeSel_Change() takes as the item type.
  Datenbank::FillPopup(QStringLiteral("select sindex,name from noteitemtypes order by sindex"),
                       PopupItemtypeSel);
  // Starting with no entry chosen matters for the first entry as well: currentIndexChanged fires
  // on a change only, so picking an entry that was already current would not open the form.
  PopupItemtypeSel->setCurrentIndex(-1);
  // Has to run before Event_Open(), since it fills itemMap_, the map by which the form is cleared
  // and disabled. It also raises the position counters past the rows already in the record.
  ListBoxItems_Open();
  ListBoxProducts_Open();
  // Called by hand because the selection signal is not connected yet; with no row selected it
  // disables the move and delete buttons.
  ListBoxItems_Change();
  Event_Open();

  connect(PopupItemtypeSel, &QComboBox::currentIndexChanged, this, [this] { PopupItemtypeSel_Change(); });
  connect(ListBoxItems, &QTableWidget::cellClicked, this, &NoteItemEdit::ListBoxItems_CellClick);
  connect(ListBoxItems, &QTableWidget::itemSelectionChanged, this, &NoteItemEdit::ListBoxItems_Change);
  connect(PushProductSearch, &QPushButton::clicked, this, &NoteItemEdit::PushProductSearch_Action);
  connect(PushNew, &QPushButton::clicked, this, &NoteItemEdit::PushNew_Action);
  connect(PushTransfer, &QPushButton::clicked, this, &NoteItemEdit::PushTransfer_Action);
  connect(PushDelete, &QPushButton::clicked, this, &NoteItemEdit::PushDelete_Action);
  connect(PushMoveUp, &QPushButton::clicked, this, &NoteItemEdit::PushMoveUp_Action);
  connect(PushMoveDown, &QPushButton::clicked, this, &NoteItemEdit::PushMoveDown_Action);
  connect(PushAbort, &QPushButton::clicked, this, &NoteItemEdit::PushAbort_Action);
  connect(PushBackward, &QPushButton::clicked, this, &NoteItemEdit::PushBackward_Action);
  connect(PushForward, &QPushButton::clicked, this, &NoteItemEdit::PushForward_Action);
  onFocusLost(EditNumber, [this] { EditNumber_LostFocus(); });
  onFocusLost(EditEAN, [this] { EditEAN_LostFocus(); });
  // Leaving one of these three fields refreshes the amounts. PushTransfer_Action() first leaves
  // the focused field for the same reason, so that a quantity typed just before the click is
  // counted in the row.
  onFocusLost(EditQuantity, [this] { Recalculate(); });
  onFocusLost(EditNetSellingPrice, [this] { Recalculate(); });
  onFocusLost(EditItemRebate, [this] { Recalculate(); });
}

// Leaves the item type as the way into the form: the bound fields are disabled until a type is
// chosen or a row is clicked, and transferring is blocked until then.
void NoteItemEdit::Event_Open() {
  Datenbank::ClearFields(kFields, itemMap_, this);
  Datenbank::DisableFields(kFields, itemMap_, this);
  PushTransfer->setEnabled(false);
  PopupItemtypeSel->setFocus();
}

// The item data of each entry is compared with EditUnitID to select the unit of a product or row;
// the popup itself is disabled by the design, so it follows the product.
void NoteItemEdit::FillPopupUnitSel() {
  Datenbank::FillPopup(QStringLiteral("select _rowid,name from units order by name"), PopupUnitSel);
  PopupUnitSel->setCurrentIndex(-1);
}

// Loads the hidden list that both product searches run over. This happens once, while the page is
// built; a lookup does not query again.
void NoteItemEdit::ListBoxProducts_Open() {
  Vazizodu::initializeProducts();
  Vazizodu::ListStyle(ListBoxProducts, Vazizodu::kProductFieldCount, Vazizodu::productstablefields);
  Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, this, ListBoxProducts);
  if (ListBoxProducts->rowCount() == 0) {
    Platform::message(QStringLiteral(
        "Es wurden noch keine Artikel angelegt, daher k\u00F6nnen keine Artikel fakturiert werden."));
    // A new item begins with its type, so this blocks new text lines along with product lines. A
    // click on an existing row still works, as it sets the popup from code.
    PopupItemtypeSel->setEnabled(false);
  }
}

// Besides the visible fields this brings in the hidden gross price, tax rate and unit id, on which
// the amounts and the unit selection depend.
void NoteItemEdit::CopyFields(int row) {
  Datenbank::CopyFields(Vazizodu::kProductFieldCount, Vazizodu::productstablefields, this, ListBoxProducts,
                        row);
  // Reset first, so that a product whose unit is not in the popup shows no unit instead of that of
  // the product before it.
  PopupUnitSel->setCurrentIndex(-1);
  for (int i = 0; i < PopupUnitSel->count(); ++i)
    if (PopupUnitSel->itemData(i).toString() == EditUnitID->text()) PopupUnitSel->setCurrentIndex(i);
}

// Compares the whole text, so "ab-1" finds "AB-1" but not "AB-10". On a miss it returns false and
// leaves the form untouched; emptying fields is left to lookup().
bool NoteItemEdit::SearchProductNumber(const QString& text) {
  for (int r = 0; r < ListBoxProducts->rowCount(); ++r) {
    const QTableWidgetItem* cell = ListBoxProducts->item(r, kProductNumberColumn);
    // A table cell that was never set is a null pointer, so the pointer is tested before its text
    // is read.
    if (cell && cell->text().compare(text, Qt::CaseInsensitive) == 0) {
      CopyFields(r);
      return true;
    }
  }
  return false;
}

// Works like SearchProductNumber() on the GTIN/EAN column: the first match fills the form, and a
// miss changes nothing.
bool NoteItemEdit::SearchEANNumber(const QString& text) {
  for (int r = 0; r < ListBoxProducts->rowCount(); ++r) {
    const QTableWidgetItem* cell = ListBoxProducts->item(r, kProductEanColumn);
    if (cell && cell->text().compare(text, Qt::CaseInsensitive) == 0) {
      CopyFields(r);
      return true;
    }
  }
  return false;
}

// Reads the hidden gross price and tax rate with the typed quantity and rebate, and writes result
// fields only, so running it again gives the same amounts. With a gross price of 11,90, a rate of
// 19, quantity 3 and a rebate of 10 percent, the line gross is 35,70, the net 30,00, the rebate
// 3,00 and the item net 27,00; the unit's net selling price is 10,00.
void NoteItemEdit::Recalculate() {
  // Despite its name, EditTaxAmount holds the tax rate in percent, not an amount of money.
  const double rate = ItemRules::readNumber(EditTaxAmount->text());
  const Currency gross = Currency::fromDouble(ItemRules::readNumber(EditGrossPrice->text()));
  const qint64 quantity = FieldValues::readInteger(EditQuantity->text());
  const ItemRules::LineAmounts a =
      ItemRules::lineAmounts(gross, quantity, rate, ItemRules::readNumber(EditItemRebate->text()));
  EditItemRebateAmount->setText(ItemRules::amountText(a.rebate));
  EditItemNetPrice->setText(ItemRules::amountText(a.netAfterRebate));
  EditItemGrossPrice->setText(ItemRules::amountText(a.gross));
  // Without a gross price there is nothing to derive from, so the field keeps its content instead
  // of showing zero.
  if (!EditGrossPrice->text().isEmpty())
    EditNetSellingPrice->setText(ItemRules::amountText(ItemRules::netSellingPrice(gross, rate)));
}

// Runs for a choice by the user and also when ListBoxItems_CellClick() sets the popup. Either way
// the form is emptied and then opened for the new type.
void NoteItemEdit::PopupItemtypeSel_Change() {
  // The commands set the index to -1 after clearing the form; that is no choice of a type and must
  // not open the form again.
  if (PopupItemtypeSel->currentIndex() < 0) return;
  // Both values are read before the clearing below would wipe them. They are put back only while a
  // row is being edited, so that a change of type does not cost the row its id and sort position.
  const QString keptSort = EditSortPosition->text();
  const QString keptId = EditItemID->text();
  Datenbank::ClearFields(kFields, itemMap_, this);
  Datenbank::DisableFields(kFields, itemMap_, this);
  EditQuantity->clear();
  // Set after the clearing so that it survives; the branches below and PushTransfer_Action() read
  // the type from this field, not from the popup.
  EditItemTypeID->setText(PopupItemtypeSel->currentData().toString());
  if (EditingItem) {
    EditSortPosition->setText(keptSort);
    EditItemID->setText(keptId);
  } else {
    EditSortPosition->setText(QString::number(n.SortPosition));
  }
  const qint64 type = FieldValues::leadingNumber(EditItemTypeID->text());
  // Types 1 and 2 are product lines: only the two lookup fields open now, and the remaining fields
  // follow once a product is found. Type 3 is a text line without product or position number.
  if (type == 1 || type == 2) {
    EditPosition->setVisible(true);
    EditPosition->setText(QString::number(n.Position));
    EditNumber->setEnabled(true);
    EditEAN->setEnabled(true);
    EditNumber->setFocus();
    // writeRow() expects the words "true" and "false" from a boolean field and turns them into
    // "Ja" and "Nein" for the list.
    EditStatisticalRelevant->setText(QStringLiteral("true"));
  } else if (type == 3) {
    EditPosition->setVisible(false);
    EditPosition->clear();
    EditText->setEnabled(true);
    EditText->setFocus();
    EditStatisticalRelevant->setText(QStringLiteral("false"));
  } else {
    Platform::message(QStringLiteral("*** Fehler Unbekannter Vorgangspositionstyp"));
  }
  if (type == 3) {
    // An empty position keeps the text line out of the numbering, because renumber() passes over
    // empty entries.
    EditPosition->clear();
  } else {
    QStringList positions;
    for (int r = 0; r < ListBoxItems->rowCount(); ++r) {
      const QTableWidgetItem* cell = ListBoxItems->item(r, kPositionCell);
      positions << (cell ? cell->text() : QString());
    }
    // The counter moves up past numbers already in the list; a gap below it is not reused. With
    // the counter at 3 and rows 1, 2 and 3 the result is 4; with rows 1 and 4 it stays 3. Choosing
    // a type repeatedly does not use up numbers, since the same rows give the same result.
    n.Position = ItemRules::freePosition(n.Position, positions);
    EditPosition->setText(QString::number(n.Position));
  }
  PushTransfer->setEnabled(true);
}

void NoteItemEdit::ListBoxItems_CellClick(int row, int) {
  if (row < 0 || row >= ListBoxItems->rowCount()) return;
  logEditing(true);
  // Must be set before the popup changes below, because PopupItemtypeSel_Change() then keeps the
  // row's id and sort position instead of giving out the next one.
  EditingItem = true;
  const QTableWidgetItem* key = ListBoxItems->item(row, 0);
  // The role must equal kRowIdRole in NoteItemEditRows.cpp, where the ids are stored. They count
  // from 1, so -1 matches no row. Remembering the id and not the row number lets modifyItem() find
  // the row after it was moved.
  editedRowId_ = key ? key->data(Qt::UserRole + 100).toInt() : -1;
  // This first copy is needed for the type id, by which the loop below finds the popup entry.
  Datenbank::CopyFields(kFields, itemMap_, this, ListBoxItems, row);
  VexaSystem::DebugLog(
      QStringLiteral(
          "(NoteItemEdit.ListBoxItems.CellClick()) Setze die Popups auf richtigen Wert. ItemTypeID=") +
      EditItemTypeID->text() + QStringLiteral(" UnitID=") + EditUnitID->text());
  // Setting a different index runs PopupItemtypeSel_Change() at once, inside this loop. It writes
  // the same type id back into EditItemTypeID, so the comparison stays valid for the remaining
  // entries.
  for (int i = 0; i < PopupItemtypeSel->count(); ++i)
    if (PopupItemtypeSel->itemData(i).toString() == EditItemTypeID->text())
      PopupItemtypeSel->setCurrentIndex(i);
  // The type change above cleared the form; the row comes back.
  Datenbank::CopyFields(kFields, itemMap_, this, ListBoxItems, row);
  // As in CopyFields(), a unit that is not in the popup leaves it empty instead of showing an
  // earlier one.
  PopupUnitSel->setCurrentIndex(-1);
  for (int i = 0; i < PopupUnitSel->count(); ++i)
    if (PopupUnitSel->itemData(i).toString() == EditUnitID->text()) PopupUnitSel->setCurrentIndex(i);
  const bool textLine = FieldValues::leadingNumber(EditItemTypeID->text()) == 3;
  EditPosition->setVisible(!textLine);
  if (!textLine) {
    // The row already carries its product, so these fields open without a new lookup, and a
    // quantity can be corrected directly.
    for (QWidget* w : std::initializer_list<QWidget*>{EditNumber, EditEAN, EditQuantity, EditNetSellingPrice,
                                                      EditItemRebate, EditName1, EditName2})
      w->setEnabled(true);
  }
  // Open for both kinds of line: it is the whole content of a text line and an addition to a
  // product line.
  EditText->setEnabled(true);
  PushTransfer->setEnabled(true);
}

void NoteItemEdit::ListBoxItems_Change() {
  // Both tests are needed, since a Qt table can keep a current cell while nothing is selected.
  const bool selected = ListBoxItems->currentRow() >= 0 && !ListBoxItems->selectedItems().isEmpty();
  PushMoveDown->setEnabled(selected);
  PushMoveUp->setEnabled(selected);
  PushDelete->setEnabled(selected);
}

// The shared path of both lookup fields. A hit fills the form, opens the remaining fields and
// recalculates; a miss empties the entry and sends the user back to the field.
void NoteItemEdit::lookup(QLineEdit* field, QLineEdit* other, int column) {
  const QString text = field->text();
  // Passing through an empty field is no search: it gives no message and changes nothing.
  if (text.isEmpty()) return;
  const bool found = column == kProductNumberColumn ? SearchProductNumber(text) : SearchEANNumber(text);
  if (found) {
    EditQuantity->setEnabled(true);
    EditNetSellingPrice->setEnabled(true);
    // Written here even when the product has no gross price, a case that Recalculate() skips; the
    // price of a product found earlier is thereby replaced by 0,00.
    EditNetSellingPrice->setText(ItemRules::amountText(
        ItemRules::netSellingPrice(Currency::fromDouble(ItemRules::readNumber(EditGrossPrice->text())),
                                   ItemRules::readNumber(EditTaxAmount->text()))));
    for (QWidget* w : std::initializer_list<QWidget*>{EditItemRebate, EditName1, EditName2, EditText})
      w->setEnabled(true);
    // A quantity or rebate entered before this lookup is applied to the new product's price.
    Recalculate();
    PushTransfer->setEnabled(true);
    return;
  }
  // The lookup fields, the quantity and the prices are emptied; the names,
  // hidden product values and unit of an earlier hit stay.
  other->clear();
  EditQuantity->clear();
  EditNetSellingPrice->clear();
  EditItemRebate->clear();
  // Emptied before the message appears: should the field lose the focus again meanwhile, the next
  // lookup stops at the empty text and does not report a second time.
  field->clear();
  Platform::message(QStringLiteral("*** Kein Produkt mit diesem Suchkriterium gefunden"));
  field->setFocus();
}

// The field just left decides the search; what the other one holds is not consulted, and it is
// emptied on a miss.
void NoteItemEdit::EditNumber_LostFocus() { lookup(EditNumber, EditEAN, kProductNumberColumn); }

void NoteItemEdit::EditEAN_LostFocus() { lookup(EditEAN, EditNumber, kProductEanColumn); }

void NoteItemEdit::PushProductSearch_Action() {
  // A dialog set from outside takes precedence. In both cases the number must be in EditNumber
  // when the call returns, because it is read right afterwards.
  if (productSearchDialog) {
    productSearchDialog(EditNumber);
  } else {
    CashierProductSearch dialog(EditNumber, this);
    dialog.exec();
  }
  // An empty number means that there is nothing to look up, so the form stays as it was.
  if (EditNumber->text().isEmpty()) return;
  EditQuantity->setEnabled(true);
  // The number is looked up as when the user leaves its field.
  EditNumber_LostFocus();
  if (EditQuantity->isEnabled()) EditQuantity->setFocus();
}
