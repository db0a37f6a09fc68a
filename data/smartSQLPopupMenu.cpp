// smartSQLPopupMenu: building the entries, loading from the controller's
// row, the change handling with its lookup row, and both protocol roles.
#include "smartSQLPopupMenu.h"

#include "db/Datenbank.h"
#include "db/mSmartSQL.h"

using smartSQLKit::KitError;

smartSQLPopupMenu::smartSQLPopupMenu(QWidget* parent) : smartSQLBound<QComboBox>(parent) {
  setEditable(false);
  // Every selection change the popup does not make itself is a user's choice.
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (mInternal == 0) HandleChange();
  });
}

smartSQLPopupMenu::~smartSQLPopupMenu() {
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
  // Controls that outlive the popup must not call into it any more.
  mReceivers.ReleaseAll(this, QStringLiteral("%1.Close").arg(QLatin1String(metaObject()->className())));
}

// ---- entries and selection ---------------------------------------------------

void smartSQLPopupMenu::AddRow(const QString& text, const QVariant& tag) {
  const int before = currentIndex();
  ++mInternal;
  addItem(text, tag);
  // The toolkit selects the first entry of an empty list by itself; the
  // popup keeps "none selected" until it selects an entry.
  if (currentIndex() != before) setCurrentIndex(before);
  --mInternal;
}

void smartSQLPopupMenu::DeleteAllRows() {
  const int before = currentIndex();
  ++mInternal;
  clear();
  --mInternal;
  if (before >= 0) HandleChange();
}

void smartSQLPopupMenu::setListIndex(int index) {
  if (index < -1 || index >= count()) index = -1;
  if (index == currentIndex()) return;
  ++mInternal;
  setCurrentIndex(index);
  --mInternal;
  HandleChange();
}

void smartSQLPopupMenu::HandleChange() {
  const int index = ListIndex();
  try {
    if (!DataBaseChange) {
      smartSQLKit::Log(ControlName() + QStringLiteral("Change event, LI: ") + QString::number(index) +
                       QStringLiteral(" RI: ") + QString::number(RSSetRowIndex) + QStringLiteral(" D:") +
                       (Dirty() ? QStringLiteral("True") : QStringLiteral("False")));
      if (smartSQLController* c = Controller()) c->FieldDirtied(this, Dirty());
      if (OnChange) OnChange();
    }
    if (index >= 0) {
      cSmartSQL statement;
      statement.AddTable(TableName);
      statement.AddField(QStringLiteral("*"));
      statement.AddBoundWhereClause(idName, RowTag(index), TableName);
      const std::shared_ptr<SQLiteDatabase> db = Database();
      if (!db) throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
      const RowSet rows = db->SelectSQLOrThrow(statement.SQL(), statement.Values());
      setSelectionRowSet(mSmartSQL::toDictionary(smartSQLKit::QueryResultOf(rows), idName));
    } else {
      setSelectionRowSet(nullptr);
    }
    UpdateTextColor();
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLPopupMenu.Change"));
  }
}

void smartSQLPopupMenu::ShowRowset(const std::optional<RowSet>& given, const QVariant& value) {
  DataBaseChange = true;
  try {
    DeleteAllRows();
    smartSQLKit::Log(ControlName() + QStringLiteral(" Showrowset started"));
    std::optional<RowSet> rows = given;
    bool stop = false;
    if (!rows) {
      cSmartSQL statement;
      statement.AddTable(TableName);
      statement.AddField(FieldName);
      statement.AddField(idName);
      if (!OrderFieldName.isEmpty()) statement.AddOrderClause(OrderFieldName);
      if (OnCustomizeSQL && OnCustomizeSQL(statement)) {
        stop = true;
      } else {
        const std::shared_ptr<SQLiteDatabase> db = Database();
        if (!db) throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
        rows = db->SelectSQLOrThrow(statement.SQL(), statement.Values());
      }
    }
    if (!stop) {
      if (!(OnCustomizeListBuild && OnCustomizeListBuild(*rows, value))) {
        const int textColumn = rows->ColumnIndex(FieldName);
        const int keyColumn = rows->ColumnIndex(idName);
        if (textColumn < 0 || keyColumn < 0)
          throw KitError(smartSQLKit::kKeyNotFound,
                         QStringLiteral("Spalte nicht gefunden: ") + (textColumn < 0 ? FieldName : idName));
        const auto& all = rows->Rows();
        int n = 0;
        for (std::size_t p = static_cast<std::size_t>(std::max(0, rows->RowPosition())); p < all.size();
             ++p, ++n) {
          QString text = all[p].value(textColumn).toString();
          const QVariant tag = all[p].value(keyColumn);
          if (OnCustomizeText) OnCustomizeText(text);
          AddRow(text, tag);
          if (smartSQLKit::SameKey(tag, value)) setListIndex(n);
        }
      }
      RSSetRowIndex = ListIndex();
      smartSQLKit::Log(ControlName() + QStringLiteral(" Listindex: ") + QString::number(ListIndex()));
    }
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLPopupMenu.ShowRowset"));
  }
  // The guard is cleared on every exit.
  DataBaseChange = false;
}

void smartSQLPopupMenu::SelectRowWithTag(const QVariant& value) {
  try {
    for (int n = count() - 1; n >= 0; --n) {
      if (smartSQLKit::SameKey(RowTag(n), value)) {
        RSSetRowIndex = n;
        setListIndex(n);
        return;
      }
    }
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLPopupMenu.SelectRowWithTag"));
  }
}

void smartSQLPopupMenu::setRowIndex(int index, int loadedIndex, const QVariant&) {
  setListIndex(index);
  RSSetRowIndex = loadedIndex;
}

void smartSQLPopupMenu::setSelectionRowSet(const smartSQLRowsetRef& rowset) {
  mSelectionRowSet = rowset;
  for (smartSQLControl* key : mReceivers.Snapshot()) {
    if (smartSQLControl* control = mReceivers.Resolve(key)) control->RowsetChanged(rowset);
  }
}

// ---- bound control -------------------------------------------------------------

void smartSQLPopupMenu::GetData() {
  smartSQLController* c = Controller();
  if (!c) return;
  ShowRowset(std::nullopt, -1);
  RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLPopupMenu::RowsetChanged(const smartSQLRowsetRef& rowset) {
  DataBaseChange = true;
  try {
    smartSQLKit::Log(ControlName() + QStringLiteral(" RowsetChanged started"));
    QVariant value;
    if (OnRowSetChanged && OnRowSetChanged(rowset)) {
      RSSetRowIndex = ListIndex();
    } else if (!rowset) {
      RSSetRowIndex = -1;
      setListIndex(-1);
    } else {
      value = smartSQLKit::FirstRowValue(rowset, RegistrationField);
      SelectRowWithTag(value);
      RSSetRowIndex = ListIndex();
    }
    smartSQLKit::Log(ControlName() + QStringLiteral(" Listindex: ") + QString::number(ListIndex()));
    if (OnNewValue) OnNewValue(value);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLPopupMenu.RowsetChanged"));
  }
  DataBaseChange = false;
  UpdateTextColor();
}

void smartSQLPopupMenu::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

smartSQLFieldValue smartSQLPopupMenu::smartSQLDatabaseFieldValue() {
  QString name = RegistrationField.isEmpty() ? FieldName : RegistrationField;
  QVariant value = smartSQLValue();
  if (OnDatabaseSaveFieldValue) OnDatabaseSaveFieldValue(name, value);
  return {name, value};
}

void smartSQLPopupMenu::UpdateTextColor() {
  try {
    if (!ShowChanges) return;
    QFont f = font();
    f.setBold(isDirty());
    setFont(f);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLPopupMenu.UpdateTextColor"));
  }
}

// ---- controller ---------------------------------------------------------------------

void smartSQLPopupMenu::addDataNotificationReceiver(smartSQLControl* control) {
  if (!control) return;
  mReceivers.Add(control);
  control->setController(this);
}

void smartSQLPopupMenu::removeDataNotificationReceiver(smartSQLControl* control) {
  if (!mReceivers.Remove(control)) {
    smartSQLKit::Log(QStringLiteral("Fehler ") + QString::number(smartSQLKit::kKeyNotFound) +
                     QStringLiteral(" in smartSQLPopupMenu.removeDataNotificationReceiver: ") +
                     QStringLiteral("Das Steuerelement ist nicht registriert"));
  }
}

QList<smartSQLControl*> smartSQLPopupMenu::Gather(bool dirtyOnly) {
  QList<smartSQLControl*> result;
  for (smartSQLControl* key : mReceivers.Snapshot()) {
    smartSQLControl* control = mReceivers.Resolve(key);
    if (!control || control == this) continue;
    if (dirtyOnly && !control->isDirty()) continue;
    if (auto* child = dynamic_cast<smartSQLController*>(control)) {
      result << (dirtyOnly ? child->DirtyControls() : child->AllControls());
      continue;
    }
    result << control;
  }
  // The popup itself only while its choice differs from the loaded one.
  if (Dirty()) result << this;
  return result;
}

QList<smartSQLControl*> smartSQLPopupMenu::AllControls() { return Gather(false); }

QList<smartSQLControl*> smartSQLPopupMenu::DirtyControls() { return Gather(true); }

void smartSQLPopupMenu::FieldDirtied(smartSQLControl* control, bool dirty) {
  if (OnControlDirtied) OnControlDirtied(control, dirty);
  if (smartSQLController* c = Controller()) c->FieldDirtied(control, dirty);
}

QLocale smartSQLPopupMenu::ParentLocale() {
  if (smartSQLController* c = Controller()) return c->ParentLocale();
  return smartSQLKit::GermanLocale();
}

std::shared_ptr<SQLiteDatabase> smartSQLPopupMenu::Database() {
  if (std::shared_ptr<SQLiteDatabase> db = mDatabase.lock()) return db;
  if (OnGetDatabase) {
    if (std::shared_ptr<SQLiteDatabase> answer = OnGetDatabase()) mDatabase = answer;
  }
  if (mDatabase.expired()) {
    if (smartSQLController* c = Controller()) mDatabase = c->smartDataBase();
  }
  return mDatabase.lock();
}

void smartSQLPopupMenu::Close() {
  if (mClosed) return;
  mClosed = true;
  mReceivers.Clear();
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}

smartSQLPopupMenu* smartSQLPopupFromDesign(const QString& spec, bool showChanges, QWidget* parent) {
  auto* p = new smartSQLPopupMenu(parent);
  const QStringList parts = spec.split(QLatin1Char('|'));
  p->TableName = parts.value(0);
  p->FieldName = parts.value(1);
  p->idName = parts.value(2);
  p->RegistrationField = parts.value(3);
  p->OrderFieldName = parts.value(4);
  p->ShowChanges = showChanges;
  p->OnGetDatabase = [] { return Datenbank::db(); };
  return p;
}
