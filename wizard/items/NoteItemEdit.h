// The item page of the document wizard ("Modul Vorgangsbearbeitung -
// Positionsbearbeitung", page 2): the item rows of the document are entered
// one at a time in the form, looked up among the products, changed,
// deleted, moved and handed back to the record when the page is left.
//
// The list `ListBoxItems` is the page's working copy of the items (30
// cells per row, the note-item field map's order). The record receives it
// when the page is left forwards or backwards, and a new page shows the
// record's rows again. A row taken into the form for editing is tracked by
// its identity, so moving rows never makes a change land on another row.
#pragma once

#include "WizardPage.h"

#include "global/FieldTable.h"

#include <functional>

class AlternateList;
class MaskedField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class NoteItemEdit : public WizardPage {
  Q_OBJECT
 public:
  // Keeps the record and builds the page (controls, their open steps, the
  // window's open step). The caller places and shows it modally.
  explicit NoteItemEdit(Note& note, QWidget* parent = nullptr);

  // The product search dialog of "?": shows it modally over `target`, which
  // receives the chosen article number. Unset: CashierProductSearch.
  static std::function<void(QLineEdit* target)> productSearchDialog;

  bool EditingItem = false;

  // ---- the form ----
  QComboBox* PopupItemtypeSel = nullptr;
  QLineEdit* EditPosition = nullptr;
  QLabel* StaticText23 = nullptr;
  QLineEdit* EditItemRebate = nullptr;
  QLineEdit* EditNumber = nullptr;
  QPushButton* PushProductSearch = nullptr;
  QLineEdit* EditEAN = nullptr;
  MaskedField* EditQuantity = nullptr;
  QComboBox* PopupUnitSel = nullptr;
  QLineEdit* EditNetSellingPrice = nullptr;
  QLineEdit* EditItemNetPrice = nullptr;
  QLineEdit* EditName1 = nullptr;
  QLineEdit* EditName2 = nullptr;
  QPlainTextEdit* EditText = nullptr;
  QPushButton* PushMoveUp = nullptr;
  QPushButton* PushMoveDown = nullptr;
  QPushButton* PushNew = nullptr;
  QPushButton* PushTransfer = nullptr;
  QPushButton* PushDelete = nullptr;
  AlternateList* ListBoxItems = nullptr;
  QPushButton* PushAbort = nullptr;
  QPushButton* PushBackward = nullptr;
  QPushButton* PushForward = nullptr;
  // Hidden carriers of the item's values.
  QLineEdit* EditItemTypeID = nullptr;
  QLineEdit* EditID = nullptr;
  QLineEdit* EditGrossPrice = nullptr;
  QLineEdit* EditTaxAmount = nullptr;
  QLineEdit* EditItemID = nullptr;
  QLineEdit* EditUnitID = nullptr;
  QLineEdit* EditUnitName = nullptr;
  QLineEdit* EditSortPosition = nullptr;
  QLineEdit* EditItemRebateAmount = nullptr;
  QLineEdit* EditItemGrossPrice = nullptr;
  QLineEdit* EditStatisticalRelevant = nullptr;
  AlternateList* ListBoxProducts = nullptr;

  // ---- methods ----
  void FillPopupUnitSel();
  // Fills the form from row `row` of ListBoxProducts and selects its unit.
  void CopyFields(int row);
  // Looks the product up by article number (column 6) or GTIN/EAN (column
  // 1), letter case ignored; the first hit is copied into the form.
  bool SearchProductNumber(const QString& text);
  bool SearchEANNumber(const QString& text);
  // The line amounts from gross price, tax rate, quantity and rebate; the
  // derived net selling price with them.
  void Recalculate();
  void newItem();
  void modifyItem();
  void deleteItem();
  void RecalculateItemPositions();
  // Hands the list to the record: its rows become the record's items.
  void PreSaveItems();

  // ---- handlers ----
  void PopupItemtypeSel_Change();
  void ListBoxItems_CellClick(int row, int column);
  void ListBoxItems_Change();
  void EditNumber_LostFocus();
  void EditEAN_LostFocus();
  void PushProductSearch_Action();
  void PushNew_Action();
  void PushTransfer_Action();
  void PushDelete_Action();
  void PushMoveUp_Action();
  void PushMoveDown_Action();
  void PushAbort_Action();
  void PushBackward_Action();
  void PushForward_Action();

 private:
  void ListBoxItems_Open();
  void ListBoxProducts_Open();
  void Event_Open();
  void clearForm();
  void lookup(QLineEdit* field, QLineEdit* other, int column);
  void writeRow(int row, bool rewriting);
  void moveRow(int from, int to);
  int rowOfEditedItem() const;
  int newRowId();

  FieldTable itemMap_;  // the note-item map with this page's list widths
  int editedRowId_ = -1;
  int nextRowId_ = 1;
};
