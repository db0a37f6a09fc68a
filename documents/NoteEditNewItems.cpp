// The document editor's "Artikel" tab: the item list over the document
// row, the item and product fields, the product selector and the price
// derivation, and storing, starting, deleting and moving item rows.
#include "NoteEditNew.h"

#include "EnhancedLabel.h"
#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "GenericProductSearchNew.h"
#include "NoteItemRows.h"
#include "db/Datenbank.h"
#include "db/cSmartSQL.h"
#include "global/Currency.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

struct ItemColumn {
  const char* field;
  const char* header;
  const char* width;
  const char* code;
};

const ItemColumn kItemColumns[] = {
    {"Position", "Pos.", "38", "I"},
    {"productnumber", "Art-Nr.", "80", "S"},
    {"quantity", "Menge", "55", "I"},
    {"productname1", "Bezeichung", "160", "S"},
    {"netsellingprice", "Nettostückpreis", "115", "C"},
    {"itemnetprice", "Nettosumme", "115", "C"},
    {"text", "Anmerkung", "*", "S"},
};

const ItemColumn* columnOf(const QString& field) {
  for (const ItemColumn& c : kItemColumns)
    if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

qint64 integerOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toLongLong() : 0; }
Currency currencyOf(const QVariant& v) {
  return v.isValid() && !v.isNull() ? Currency::fromDouble(v.toDouble()) : Currency();
}

QString groupedInteger(const QVariant& v) {
  const qint64 n = integerOf(v);
  return n == 0 ? QString() : QLocale(QStringLiteral("de_DE")).toString(n);
}

}  // namespace

void NoteEditNew::wireItems() {
  // The item list: columns, loading from the document row, selection.
  ListboxItems->OnGetDatabase = [] { return Datenbank::db(); };
  ListboxItems->OnCellTypeID = [](const QString& field, QString& code) {
    const ItemColumn* c = columnOf(field);
    code = c ? QString::fromLatin1(c->code) : QStringLiteral("S");
  };
  ListboxItems->OnColumnWidth = [](const QString& field) {
    const ItemColumn* c = columnOf(field);
    return c ? QString::fromLatin1(c->width) : QString();
  };
  ListboxItems->OnLocalizedName = [](const QString& field) {
    const ItemColumn* c = columnOf(field);
    return c ? QString::fromUtf8(c->header) : QString();
  };
  ListboxItems->OnControllerRowsetChanged = [this](const smartSQLRowsetRef&) { LoadItems(); };
  ListboxItems->OnChanged = [this] { ListboxItems_Changed(); };
  // Every way to another item (or none) asks before a change of the item
  // shown that "Artikel speichern" would store is dropped: the list's keys,
  // a click, a column head and "Neuer Artikel". A button left enabled over
  // unchanged fields (by leaving "Menge", or by a row loaded after an
  // answer to drop a change) has nothing to lose.
  ListboxItems->OnMayLeaveRecord = [this] {
    return !PushArticleSave->isEnabled() || ListboxItems->DirtyControls().isEmpty() ||
           smartSQLListbox::AskToDropChanges(QStringLiteral("am angezeigten Artikel"));
  };
  ListboxItems->OnHeaderPressed = [this](int) { ListboxItems->UpdateControllerDisplay(); };
  ListboxItems->OnControlDirtyChanged = [this](smartSQLControl*, bool) {
    ListboxItems_ControlDirtyChanged();
  };

  // Type codes and the columns the fields are stored under.
  for (smartSQLTextField* f : {EditQuantity, EditPosition, EditUnitID})
    f->OnCustomizeType = [](QString& code) { code = QStringLiteral("I"); };
  for (const char* n : {"EditListPrice", "EditItemNetPrice", "EditNetPrice", "EditGrossSellingPrice"})
    field(QString::fromLatin1(n))->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };
  const std::pair<const char*, const char*> renames[] = {
      {"EditProductNumber", "ProductNumber"}, {"EditEAN", "productEAN"},
      {"EditListPrice", "netsellingprice"},   {"EditItemNetPrice", "itemnetprice"},
      {"EditProductID", "productid"},         {"EditProductDivision", "productdivision"},
      {"EditProductClass", "productclass"},   {"EditGrossSellingPrice", "grosssellingprice"}};
  for (const auto& [fieldName, column] : renames) {
    const QString name = QString::fromLatin1(column);
    field(QString::fromLatin1(fieldName))->OnDatabaseSaveFieldValue = [name](QString& f, QVariant&) {
      f = name;
    };
  }
  EditNoteItemType->OnDatabaseSaveFieldValue = [this](QString& f, QVariant& value) {
    f = QStringLiteral("itemTypeID");
    const int i = EditNoteItemType->ListIndex();
    value = i < 0 ? QVariant() : EditNoteItemType->RowTag(i);
  };

  // Entry fields.
  EditProductNumber->installEventFilter(this);
  connect(PushShowList, &QPushButton::clicked, this, [this] { ShowProductSelector(); });
  EditQuantity->OnTextChange = [this] {
    ErrorProvider1->Clear(EditQuantity);
    // A quantity whose amount the program cannot carry is refused as typed:
    // the field goes back to the row's value, nothing is computed or stored.
    if (const QString refusal = QuantityRefusal(integerOf(EditQuantity->smartSQLValue()));
        !refusal.isEmpty()) {
      EditQuantity->SetTextImmediately(EditQuantity->LoadedText());
      Platform::message(refusal);
      return;
    }
    if (integerOf(EditQuantity->smartSQLValue()) > 0) UpdateNetSaleSumPrice();
  };
  EditQuantity->OnNewValue = [this](const QVariant& v, QString& text) {
    ErrorProvider1->Clear(EditQuantity);
    text = groupedInteger(v);
  };
  EditQuantity->OnLostFocus = [this] {
    UpdateNetSaleSumPrice();
    PushArticleSave->setEnabled(integerOf(EditQuantity->smartSQLValue()) > 0);
  };
  unitLabel->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    if (rowset && rowset->FirstItem())
      EditUnitID->setValue(rowset->FirstItem()->Value(QStringLiteral("unitID")), false, true);
    return false;
  };
  unitLabel->OnRowsetChangeDone = [this] { CheckUnitLabel(); };
  EditListPrice->OnTextChange = [this] { UpdateNetSaleSumPrice(); };
  EditListPrice->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    const DictionaryRef row = rowset ? rowset->FirstItem() : nullptr;
    if (!row) return false;
    return EditListPrice_RowSetChanged(row->Value(QStringLiteral("taxID")),
                                       row->Value(QStringLiteral("grossprice")));
  };
  EditPosition->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    PositionArrows->setEnabled(rowset != nullptr);
    return false;
  };
  EditText->OnRowSetChanged = [this](const smartSQLRowsetRef&) {
    ErrorProvider1->Clear(EditText);
    return false;
  };
  EditText->OnTextChange = [this] { ErrorProvider1->Clear(EditText); };
  EditUnitID->OnTextChange = [this] { UpdateNetSaleSumPrice(); };
  EditUnitID->OnNewValue = [](const QVariant& v, QString& text) { text = groupedInteger(v); };

  // Buttons and arrows.
  connect(PushNewItem, &QPushButton::clicked, this, [this] {
    if (ListboxItems->MayLeaveRecord()) PushNewItem_Action();
  });
  connect(PushArticleDelete, &QPushButton::clicked, this, [this] { PushArticleDelete_Action(); });
  connect(PushArticleSave, &QPushButton::clicked, this, [this] { PushArticleSave_Action(); });
  connect(PositionArrows, &QSpinBox::valueChanged, this, [this](int value) {
    {
      const QSignalBlocker block(PositionArrows);
      PositionArrows->setValue(0);
    }
    if (value > 0) PositionArrows_Up();
    if (value < 0) PositionArrows_Down();
  });
  PositionArrows->setEnabled(false);
}

// ---- the item list ------------------------------------------------------------

void NoteEditNew::LoadItems() {
  ListboxItems->DeleteAllRows();
  const smartSQLRowsetRef rowset = DocumentList()->SelectionRowSet();
  if (!rowset || !rowset->FirstItem()) return;
  const auto db = Datenbank::forAction(QStringLiteral("Die Artikel des Vorgangs werden nicht angezeigt."));
  if (!db) return;
  cSmartSQL s;
  s.AddTable(QStringLiteral("noteitems"));
  for (const char* f : {"_rowid", "Position", "productnumber", "quantity", "productname1", "netsellingprice",
                        "itemnetprice", "text"})
    s.AddField(QString::fromLatin1(f));
  s.AddBoundWhereClause(QStringLiteral("noteID"), ItemOwner(), QStringLiteral("noteitems"));
  if (!ListboxItems->AddSortOrder(s, QStringLiteral("noteitems")))
    s.AddOrderClause(QStringLiteral("Position"), false, QStringLiteral("noteitems"));
  ListboxItems->ShowRowset(db->SelectSQLOrThrow(s.SQL(), s.Values()), -1);
}

void NoteEditNew::ListboxItems_Changed() {
  const smartSQLRowsetRef rowset = ListboxItems->SelectionRowSet();
  static const char* const kShown[] = {"EditProductNumber", "EditListPrice", "EditEAN", "EditName1",
                                       "EditName2"};
  if (!rowset) {
    for (const char* n : kShown) field(QString::fromLatin1(n))->setValue(QVariant(), true, true);
    PushArticleDelete->setEnabled(false);
    PushArticleSave->setEnabled(false);
    EnableArticleFields(false);
    return;
  }
  EnableArticleFields(true);
  // The stored item shows its own product data and prices, exactly as stored.
  const DictionaryRef row = rowset->FirstItem();
  const std::pair<const char*, const char*> fill[] = {{"EditProductNumber", "productnumber"},
                                                      {"EditListPrice", "netsellingprice"},
                                                      {"EditEAN", "productean"},
                                                      {"EditName1", "productname1"},
                                                      {"EditName2", "productname2"},
                                                      {"EditProductID", "productid"},
                                                      {"EditProductDivision", "productdivision"},
                                                      {"EditProductKind", "productkind"},
                                                      {"EditProductClass", "productclass"},
                                                      {"EditNetPrice", "netprice"},
                                                      {"EditGrossSellingPrice", "grosssellingprice"},
                                                      {"EditTaxId", "taxid"},
                                                      {"EditTaxAmount", "producttaxamount"},
                                                      {"EditUnitID", "unitID"}};
  for (const auto& [fieldName, column] : fill)
    field(QString::fromLatin1(fieldName))->setValue(row->Value(QString::fromLatin1(column)), true, true);
  unitLabel->setText(row->Value(QStringLiteral("Unitname")).toString());
  // Start or discard: a selection row of its own can always be deleted.
  PushArticleDelete->setEnabled(true);
  CheckUnitLabel();
}

void NoteEditNew::ListboxItems_ControlDirtyChanged() {
  const bool enable = ListboxItems->DirtyControls().size() > 1 &&
                      integerOf(EditPosition->smartSQLValue()) > 0 && EditNoteItemType->ListIndex() >= 0;
  PushArticleSave->setEnabled(enable);
}

void NoteEditNew::EnableArticleFields(bool enable) {
  for (const char* n :
       {"PositionLabel", "EditPosition", "PositiontypeLabel", "EditNoteItemType", "QuantityLabel",
        "EditQuantity", "VKLabel", "VKPosLabel", "ArtNrLabel", "PushShowList", "EditProductNumber",
        "EANLabel", "NameLabel", "textLabel", "EditText", "unitLabel"})
    control(QString::fromLatin1(n))->setEnabled(enable);
}

// ---- product selector and prices ------------------------------------------------

GenericProductSearchNew* NoteEditNew::ProductSelector() {
  if (mProductSelector) return mProductSelector;
  mProductSelector = new GenericProductSearchNew(this);
  mProductSelector->OnCancelClose = [this](bool) {
    EditQuantity->setFocus();
    return false;
  };
  // Keys typed meanwhile into another field would land in the quantity and
  // change it: the user's own click or key in the editor drops the move.
  connect(mProductSelector, &GenericProductSearchNew::Hidden, this, [this] {
    focusQuantityCall_.schedule(2000);
    focusQuantityWatch_.arm();
  });
  return mProductSelector;
}

void NoteEditNew::ShowProductSelector() {
  ErrorProvider1->Clear(PushShowList);
  GenericProductSearchNew* selector = ProductSelector();
  // A showing that runs already is not started a second time.
  if (selector->isVisible()) return;
  const QPoint below = EditProductNumber->mapTo(this, QPoint(0, EditProductNumber->height() + 1));
  selector->setGeometry(x() + 10, y() + below.y(), width() - 20, 291);
  selector->Unhide();
  selector->exec();
  FocusQuantity();
}

void NoteEditNew::FocusQuantity() { EditQuantity->setFocus(); }

bool NoteEditNew::EditListPrice_RowSetChanged(const QVariant& taxId, const QVariant& gross) {
  const auto db = Datenbank::forAction(QStringLiteral("Der Preis des Artikels wurde nicht übernommen."));
  if (!db) return false;
  const RowSet rate =
      db->SelectSQLOrThrow(QStringLiteral("SELECT amount FROM tax WHERE _rowid = ?"), {integerOf(taxId)});
  if (rate.RowCount() == 0) {
    // Without a tax rate no net price can be derived; the field stays as it was.
    ErrorProvider1->ShowError(EditListPrice,
                              QStringLiteral("Zu diesem Artikel ist kein Steuersatz hinterlegt."));
    return true;
  }
  ErrorProvider1->Clear(EditListPrice);
  SetListPrice(rate.Value(0, 0).toDouble(), gross);
  return true;
}

void NoteEditNew::UpdateListPrice() {
  EditListPrice_RowSetChanged(EditTaxId->smartSQLValue(), EditGrossSellingPrice->smartSQLValue());
}

void NoteEditNew::SetListPrice(double rate, const QVariant& gross) {
  EditTaxAmount->setValue(rate, false, true);
  // net = gross * 100 / (100 + rate), held to four decimals.
  const double hundredfold = (currencyOf(gross) * std::int64_t{100}).toDouble();
  const Currency net = Currency::fromDouble(hundredfold / (100.0 + rate));
  EditListPrice->setValue(net.toDouble(), true, false);
  netSumCall_.schedule(10);
}

QString NoteEditNew::QuantityRefusal(qint64 quantity) const {
  return NoteItemRows::QuantityRefusal(quantity, {currencyOf(EditListPrice->smartSQLValue()),
                                                  currencyOf(EditGrossSellingPrice->smartSQLValue())});
}

void NoteEditNew::UpdateNetSaleSumPrice() {
  const Currency price = currencyOf(EditListPrice->smartSQLValue());
  const qint64 quantity = integerOf(EditQuantity->smartSQLValue());
  const Currency sum = price * static_cast<std::int64_t>(quantity);
  if (sum == currencyOf(EditItemNetPrice->smartSQLValue())) return;
  // Shown and taken as the row's sum, without a report of a changed field:
  // "Artikel speichern" follows the quantity when it is left.
  EditItemNetPrice->setValue(sum.toDouble(), true, false);
}

void NoteEditNew::CheckUnitLabel() {
  const qint64 unit = integerOf(EditUnitID->smartSQLValue());
  if (!unitLabel->text().isEmpty() || unit <= 0) return;
  const auto db = Datenbank::forAction(QStringLiteral("Die Einheit des Artikels wird nicht angezeigt."));
  if (!db) return;
  const RowSet rows = db->SelectSQLOrThrow(QStringLiteral("SELECT name FROM units WHERE _rowid = ?"), {unit});
  if (rows.RowCount() == 0) {
    ErrorProvider1->ShowError(unitLabel, QStringLiteral("Diese Einheit existiert nicht mehr."));
    return;
  }
  unitLabel->setText(rows.Value(0, 0).toString());
}

// ---- item rows -----------------------------------------------------------------------

void NoteEditNew::PushArticleSave_Action() {
  ErrorProvider1->Clear(PushArticleSave);
  std::vector<std::pair<QString, QVariant>> columns;
  const auto add = [&columns](const smartSQLFieldValue& pair) {
    for (const auto& c : columns)
      if (c.first.compare(pair.first, Qt::CaseInsensitive) == 0) return;
    columns.push_back(pair);
  };
  for (smartSQLControl* c : ListboxItems->AllControls()) add(c->smartSQLDatabaseFieldValue());
  for (const char* n : {"EditProductNumber", "EditListPrice", "EditEAN", "EditName1", "EditName2"})
    add(field(QString::fromLatin1(n))->smartSQLDatabaseFieldValue());
  add(EditNoteItemType->smartSQLDatabaseFieldValue());
  add(EditItemNetPrice->smartSQLDatabaseFieldValue());
  add({QStringLiteral("UnitName"), unitLabel->text()});
  for (const char* n : {"EditProductID", "EditProductDivision", "EditProductKind", "EditProductClass",
                        "EditUnitID", "EditNetPrice", "EditGrossSellingPrice", "EditTaxId"})
    add(field(QString::fromLatin1(n))->smartSQLDatabaseFieldValue());
  add({QStringLiteral("producttaxamount"), EditTaxAmount->smartSQLValue()});

  const auto valueOf = [&columns](const char* name) {
    for (const auto& c : columns)
      if (c.first.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return c.second;
    return QVariant();
  };
  const qint64 position = integerOf(EditPosition->smartSQLValue());
  const qint64 type = integerOf(valueOf("itemTypeID"));
  const qint64 quantity = integerOf(valueOf("quantity"));
  const QString text = valueOf("text").toString();
  const Currency gross = currencyOf(valueOf("grosssellingprice"));
  if (quantity < 1 && type < 3) {
    ErrorProvider1->ShowError(EditQuantity, QStringLiteral("Bitte wählen Sie eine Menge"));
    return;
  }
  if (const QString refusal = QuantityRefusal(quantity); !refusal.isEmpty()) {
    ErrorProvider1->ShowError(EditQuantity, refusal);
    Platform::message(refusal);
    return;
  }
  if (type == 3 && text.isEmpty()) {
    ErrorProvider1->ShowError(EditText, QStringLiteral("Bitte geben Sie den Text ein."));
    EditText->setFocus();
    return;
  }
  columns.push_back(
      {QStringLiteral("itemGrossprice"), (gross * static_cast<std::int64_t>(quantity)).toDouble()});
  columns.push_back(
      {QStringLiteral("StatisticalRelevant"), type < 3 ? QStringLiteral("true") : QStringLiteral("false")});

  const smartSQLRowsetRef selection = ListboxItems->SelectionRowSet();
  const qint64 itemId = selection && selection->FirstItem()
                            ? integerOf(selection->FirstItem()->Value(QStringLiteral("_rowid")))
                            : -1;
  const auto db = Datenbank::forAction(QStringLiteral("Der Artikel wurde nicht gespeichert."));
  if (!db) return;
  const NoteItemRows::Outcome out =
      NoteItemRows::Save(*db, columns, itemId, ItemOwner(), position < 1 ? 1 : position);
  if (!out.ok) {
    ShowDatabaseError(QStringLiteral("Fehler beim Update der Positionsnummern"), out.error);
    return;
  }
  ItemsWritten();
  PushForward->setEnabled(true);
  ListboxItems->UpdateControllerDisplay();
  ListboxItems->SelectRowWithTag(out.id);
}

void NoteEditNew::PushNewItem_Action() {
  EnableArticleFields(true);
  const auto db = Datenbank::forAction(QStringLiteral("Es wurde kein neuer Artikel begonnen."));
  if (!db) return;
  const RowSet columns = db->SelectSQLOrThrow(QStringLiteral("SELECT * FROM noteitems LIMIT 0"));
  const smartSQLRowsetRef rowset =
      mSmartSQL::toEmptyDictionary(smartSQLKit::QueryResultOf(columns), QStringLiteral("_rowid"), qint64{-1});
  const DictionaryRef row = rowset->FirstItem();
  row->SetValue(QStringLiteral("noteID"), ItemOwner());
  row->SetValue(QStringLiteral("position"), qint64{ListboxItems->rowCount() + 1});
  row->SetValue(QStringLiteral("itemTypeID"), qint64{1});
  ListboxItems->setSelectionRowSet(rowset);
  EditQuantity->setFocus();
  PushShowList->click();
}

void NoteEditNew::PushArticleDelete_Action() {
  const smartSQLRowsetRef selection = ListboxItems->SelectionRowSet();
  if (!selection || !selection->FirstItem()) return;
  const qint64 id = integerOf(selection->FirstItem()->Value(QStringLiteral("_rowid")));
  if (id < 1) {
    // The row begun with "Neuer Artikel" was never stored: it is discarded.
    ListboxItems->setListIndex(-1);
    ListboxItems->setSelectionRowSet(nullptr);
    return;
  }
  const auto db = Datenbank::forAction(QStringLiteral("Der Artikel wurde nicht gelöscht."));
  if (!db) return;
  const NoteItemRows::Outcome out = NoteItemRows::Delete(*db, id, ItemOwner(), copy_ ? &*copy_ : nullptr);
  if (!out.ok) {
    ShowDatabaseError(out.renumbering ? QStringLiteral("Fehler beim Sortieren des Artikels")
                                      : QStringLiteral("Fehler beim Löschen des Artikels"),
                      out.error);
    return;
  }
  ItemsWritten();
  ListboxItems->UpdateControllerDisplay();
}

void NoteEditNew::ItemsWritten() {
  // Written item rows are kept by "Speichern" only (a stored document gets
  // its rows back at any other closing), so it can be pressed now.
  itemsWritten_ = true;
  PushSave->setEnabled(true);
}

void NoteEditNew::PositionArrows_Up() { MoveItem(1); }
void NoteEditNew::PositionArrows_Down() { MoveItem(-1); }

void NoteEditNew::MoveItem(int step) {
  const smartSQLRowsetRef selection = ListboxItems->SelectionRowSet();
  if (!selection || !selection->FirstItem()) return;
  // The move shows the item again from its stored row: a change typed into
  // it is asked about first, as at any other way the form is loaded anew.
  if (!ListboxItems->MayLeaveRecord()) return;
  const qint64 id = integerOf(selection->FirstItem()->Value(QStringLiteral("_rowid")));
  const qint64 position = integerOf(EditPosition->smartSQLValue());
  const qint64 target = position + step;
  if (id < 1 || target < 1 || (step > 0 && position >= ListboxItems->rowCount())) return;
  const auto db = Datenbank::forAction(QStringLiteral("Die Reihenfolge der Artikel wurde nicht geändert."));
  if (!db) return;
  const NoteItemRows::Outcome out = NoteItemRows::Move(*db, id, ItemOwner(), position, target);
  if (!out.ok) {
    ShowDatabaseError(QStringLiteral("Fehler beim Ändern der Reihenfolge"), out.error);
    return;
  }
  if (out.id < 1) return;  // no neighbour at the target
  ItemsWritten();
  ListboxItems->UpdateControllerDisplay();
  ListboxItems->SelectRowWithTag(id);
}
