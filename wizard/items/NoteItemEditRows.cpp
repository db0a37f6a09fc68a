// The item page of the document wizard: the item list, the item commands
// and the page buttons.
#include "NoteItemEdit.h"

#include "AlternateList.h"
#include "FieldControl.h"
#include "FieldListStyle.h"
#include "FieldValues.h"
#include "MaskedField.h"
#include "Note.h"
#include "PreSave.h"
#include "RecordEngine.h"
#include "global/VazizoduFieldTables.h"
#include "global/VexaTime.h"
#include "items/ItemRules.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kFields = Vazizodu::kNoteItemFieldCount;
constexpr int kPositionCell = 1;
constexpr int kDateCell = 17;
constexpr int kTimeCell = 18;
constexpr int kSortPositionCell = 22;
// Item data of a row's first cell: the row's identity on this page, and
// the record's row it came from (-1: entered on this page).
constexpr int kRowIdRole = Qt::UserRole + 100;
constexpr int kOriginRole = Qt::UserRole + 101;
constexpr int kRebateWidthFields[] = {8, 9};

QString cellText(const QTableWidget* list, int row, int column) {
  const QTableWidgetItem* item = list->item(row, column);
  return item ? item->text() : QString();
}

void setCell(QTableWidget* list, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = list->item(row, column)) {
    item->setText(text);
  } else {
    list->setItem(row, column, new QTableWidgetItem(text));
  }
}

}  // namespace

int NoteItemEdit::newRowId() { return nextRowId_++; }

void NoteItemEdit::ListBoxItems_Open() {
  if (Vazizodu::noteitemstablefields.fieldCount() == 0) Vazizodu::initializeNoteItems();
  // The rebate columns show in wholesale mode only; their widths go into
  // the shared map, so every later user of it lists them so too.
  if (const std::optional<bool> wholesale = wholesaleMode()) {
    for (int f : kRebateWidthFields)
      Vazizodu::noteitemstablefields.setCell(FieldTable::Width, f,
                                             *wholesale ? QStringLiteral("10%") : QStringLiteral("0%"));
  }
  itemMap_ = Vazizodu::noteitemstablefields;
  ListBoxItems->setRowCount(0);
  Vazizodu::ListStyle(ListBoxItems, kFields, itemMap_);
  // Amounts line up on their decimal comma a little further in, so that
  // the two decimals always fit beside it.
  for (int k = 0; k < kFields; ++k)
    if (FieldValues::is(itemMap_.typeCode(k), "D")) ListBoxItems->setColumnLayout(k, {true, -26});
  if (!n.NoteItemAlreadyFilled && n.Itemcount() == 0) return;
  int highestPosition = 0;
  for (int i = 0; i < n.Itemcount(); ++i) {
    QStringList cells;
    for (int k = 0; k < kFields; ++k) cells << n.Item(i, k);
    const int row = ListBoxItems->AddRow(cells);
    for (int k = 0; k < kFields; ++k)
      if (!ListBoxItems->item(row, k)) ListBoxItems->setItem(row, k, new QTableWidgetItem());
    ListBoxItems->item(row, 0)->setData(kRowIdRole, newRowId());
    ListBoxItems->item(row, 0)->setData(kOriginRole, i);
    highestPosition = std::max<int>(highestPosition, FieldValues::leadingNumber(cells[kPositionCell]));
  }
  // Stored items continue the counters.
  n.SortPosition = std::max(n.SortPosition, n.Itemcount() + 1);
  n.Position = std::max(n.Position, highestPosition + 1);
}

void NoteItemEdit::writeRow(int row, bool rewriting) {
  for (int k = 1; k < kFields; ++k) {
    const QString name = itemMap_.controlName(k);
    if (name.isEmpty()) continue;
    QWidget* w = control(name);
    const FieldControl c(w);
    if (!w || !c.isTextControl()) continue;
    const QString text = c.text();
    const QString& code = itemMap_.typeCode(k);
    if (FieldValues::is(code, "S") || FieldValues::is(code, "I")) {
      setCell(ListBoxItems, row, k, text);
    } else if (FieldValues::is(code, "D")) {
      setCell(ListBoxItems, row, k, FieldValues::amountText(FieldValues::readDouble(text)));
    } else if (FieldValues::is(code, "B")) {
      if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
        setCell(ListBoxItems, row, k, QStringLiteral("Ja"));
      } else if (!rewriting || text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
        setCell(ListBoxItems, row, k, QStringLiteral("Nein"));
      } else {
        Platform::message(QStringLiteral("(NoteItemEdit.NewItem) Unbekannter Bool Wert "));
      }
    } else {
      Platform::message(QStringLiteral("Unbekannter Feldtyp Feld [") + QString::number(k) +
                        QStringLiteral("] ") + name);
    }
  }
  // The stamp: the program clock's date (SQL form) and time.
  const QDateTime now = VexaTime::getDate();
  setCell(ListBoxItems, row, kDateCell, now.date().toString(Qt::ISODate));
  setCell(ListBoxItems, row, kTimeCell, now.time().toString(QStringLiteral("HH:mm:ss")));
}

void NoteItemEdit::newItem() {
  n.SortPosition += 1;
  // Every new row but one whose position reads "-1" advances the next
  // position, a text line (empty position) too.
  if (EditPosition->text() == QStringLiteral("-1")) {
    EditPosition->clear();
  } else {
    n.Position += 1;
  }
  QStringList cells;
  cells << EditItemID->text();
  for (int k = 1; k < kFields; ++k) cells << QString();
  const int row = ListBoxItems->AddRow(cells);
  for (int k = 0; k < kFields; ++k)
    if (!ListBoxItems->item(row, k)) ListBoxItems->setItem(row, k, new QTableWidgetItem());
  ListBoxItems->item(row, 0)->setData(kRowIdRole, newRowId());
  ListBoxItems->item(row, 0)->setData(kOriginRole, -1);
  writeRow(row, false);
  setCell(ListBoxItems, row, kSortPositionCell, QString::number(row + 1));
}

int NoteItemEdit::rowOfEditedItem() const {
  for (int r = 0; r < ListBoxItems->rowCount(); ++r) {
    const QTableWidgetItem* key = ListBoxItems->item(r, 0);
    if (key && key->data(kRowIdRole).toInt() == editedRowId_) return r;
  }
  return -1;
}

void NoteItemEdit::modifyItem() {
  // The row the user clicked, wherever it stands now.
  const int row = rowOfEditedItem();
  // The other rows keep their numbers; the counters do not change. The row
  // keeps the sort position of its place, also when it was moved after the
  // click that filled the form.
  if (row >= 0) {
    writeRow(row, true);
    setCell(ListBoxItems, row, kSortPositionCell, QString::number(row + 1));
  }
  VexaSystem::DebugLog(QStringLiteral("EditingItem = False"));
  EditingItem = false;
  editedRowId_ = -1;
}

void NoteItemEdit::deleteItem() {
  const int row = ListBoxItems->currentRow();
  if (row < 0) return;
  const QTableWidgetItem* key = ListBoxItems->item(row, 0);
  if (key && key->data(kRowIdRole).toInt() == editedRowId_) editedRowId_ = -1;
  ListBoxItems->removeRow(row);
  n.SortPosition -= 1;
  RecalculateItemPositions();
}

void NoteItemEdit::RecalculateItemPositions() {
  QStringList positions;
  for (int r = 0; r < ListBoxItems->rowCount(); ++r) positions << cellText(ListBoxItems, r, kPositionCell);
  n.Position = ItemRules::renumber(positions);
  for (int r = 0; r < ListBoxItems->rowCount(); ++r) {
    if (cellText(ListBoxItems, r, kPositionCell) != positions[r])
      setCell(ListBoxItems, r, kPositionCell, positions[r]);
    setCell(ListBoxItems, r, kSortPositionCell, QString::number(r + 1));
  }
}

void NoteItemEdit::PreSaveItems() {
  // The record's rows follow the list (rows that came from the record keep
  // what they remember of a load).
  std::vector<int> origin;
  for (int r = 0; r < ListBoxItems->rowCount(); ++r) {
    const QTableWidgetItem* key = ListBoxItems->item(r, 0);
    origin.push_back(key ? key->data(kOriginRole).toInt() : -1);
  }
  n.ArrangeItems(origin);
  for (int r = 0; r < ListBoxItems->rowCount(); ++r) {
    for (int k = 0; k < ListBoxItems->columnCount() && k < Note::kMaxColumns; ++k)
      if (n.Item(r, k) != cellText(ListBoxItems, r, k)) n.setItem(r, k, cellText(ListBoxItems, r, k));
    if (QTableWidgetItem* key = ListBoxItems->item(r, 0)) key->setData(kOriginRole, r);
  }
}

void NoteItemEdit::clearForm() {
  Datenbank::ClearFields(kFields, itemMap_, this);
  Datenbank::DisableFields(kFields, itemMap_, this);
  // The unit popup is no bound field: it keeps the unit it shows.
  PushTransfer->setEnabled(false);
}

void NoteItemEdit::PushNew_Action() {
  clearForm();
  PopupItemtypeSel->setCurrentIndex(-1);
  VexaSystem::DebugLog(QStringLiteral("EditingItem = False"));
  EditingItem = false;
  editedRowId_ = -1;
}

void NoteItemEdit::PushTransfer_Action() {
  // A lookup or recalculation of the field being left runs first.
  leaveFocusedField();
  const qint64 type = FieldValues::leadingNumber(EditItemTypeID->text());
  const double quantity = FieldValues::readDouble(EditQuantity->text());
  if ((type == 1 || type == 2) && quantity <= 0) {
    Platform::message(QStringLiteral("*** Zur \u00DCbernahme muss eine positive Menge angegeben werden"));
    EditQuantity->setFocus();
    return;
  }
  if (type == 3 && EditText->toPlainText().isEmpty()) {
    Platform::message(QStringLiteral("*** Zur \u00DCbernahme muss mind. ein Text angegeben werden"));
    EditText->setFocus();
    return;
  }
  if (FieldValues::readDouble(EditItemRebate->text()) == 0) EditItemRebate->setText(QStringLiteral("0,0"));
  if (EditingItem) {
    modifyItem();
  } else {
    newItem();
  }
  clearForm();
  PopupItemtypeSel->setCurrentIndex(-1);
  PopupItemtypeSel->setFocus();
  VexaSystem::DebugLog(QStringLiteral("EditingItem = False"));
  EditingItem = false;
  editedRowId_ = -1;
}

void NoteItemEdit::PushDelete_Action() {
  deleteItem();
  clearForm();
  PopupItemtypeSel->setCurrentIndex(-1);
  PopupItemtypeSel->setFocus();
  VexaSystem::DebugLog(QStringLiteral("EditingItem = False"));
  EditingItem = false;
  editedRowId_ = -1;
  ListBoxItems_Change();
}

void NoteItemEdit::moveRow(int from, int to) {
  for (int k = 0; k < ListBoxItems->columnCount(); ++k) {
    QTableWidgetItem* a = ListBoxItems->takeItem(from, k);
    QTableWidgetItem* b = ListBoxItems->takeItem(to, k);
    ListBoxItems->setItem(from, k, b);
    ListBoxItems->setItem(to, k, a);
  }
  RecalculateItemPositions();
  ListBoxItems->setCurrentCell(to, 0);
  ListBoxItems->selectRow(to);
  ListBoxItems_Change();
  PushDelete->setEnabled(false);
  PushTransfer->setEnabled(false);
}

void NoteItemEdit::PushMoveUp_Action() {
  const int s = ListBoxItems->currentRow();
  if (s < 1) {
    Platform::message(
        QStringLiteral("*** Die Zeile kann nicht nach oben verschoben werden, da Sie sich in der "
                       "obersten Zeile befinden"));
    return;
  }
  moveRow(s, s - 1);
}

void NoteItemEdit::PushMoveDown_Action() {
  const int s = ListBoxItems->currentRow();
  if (s < 0 || s > ListBoxItems->rowCount() - 2) {
    Platform::message(
        QStringLiteral("Die Zeile kann nicht nach unten verschoben werden, da Sie sich in der "
                       "untersten Zeile befinden"));
    return;
  }
  moveRow(s, s + 1);
}

void NoteItemEdit::PushAbort_Action() {
  Datenbank::PreClearFields(Vazizodu::kNoteFieldCount, Vazizodu::notetablefields);
  n.aborted = true;
  finish(0);
}

void NoteItemEdit::PushBackward_Action() {
  n.NoteItemAlreadyFilled = true;
  PreSaveItems();
  finish(1);
}

void NoteItemEdit::PushForward_Action() {
  if (ListBoxItems->rowCount() < 1) {
    Platform::message(QStringLiteral("*** Sie m\u00FCssen mindestens eine Position anlegen."));
    return;
  }
  n.NoteItemAlreadyFilled = true;
  PreSaveItems();
  finish(3);
}
