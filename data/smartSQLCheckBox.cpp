// smartSQLCheckBox: loads, clicks, bold marking and the Boolean hand-over.
#include "smartSQLCheckBox.h"

#include "db/mSmartSQL.h"

// Shows a stored yes/no value in the box and tells user changes apart from loads. RowsetChanged
// sets the state while DataBaseChange is true, so Action, which runs on each state change, then
// only refreshes the font. Outside a load, Action compares the state with RSSetValue and reports a
// difference to the controller.
smartSQLCheckBox::smartSQLCheckBox(QWidget* parent) : smartSQLCheckBox(QString(), parent) {}

smartSQLCheckBox::smartSQLCheckBox(const QString& caption, QWidget* parent)
    : smartSQLBound<QCheckBox>(caption, parent) {
  // Every change of the state, clicked or set, runs the action handling.
  connect(this, &QCheckBox::stateChanged, this, [this] { Action(); });
}

smartSQLCheckBox::~smartSQLCheckBox() {
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
}

void smartSQLCheckBox::nextCheckState() {
  // A mixed box is not Checked, so a click checks it; Qt's own tristate cycle would let clicks
  // reach the mixed state.
  setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void smartSQLCheckBox::Action() {
  if (DataBaseChange) {
    UpdateTextColor();
    return;
  }
  // With a stored 1, unchecking gives false != true, so dirty; checking again clears mDirty
  // without a report to the controller.
  mDirty = (checkState() == Qt::Checked) != mSmartSQL::IsTrue(RSSetValue);
  if (mDirty) {
    if (smartSQLController* c = Controller()) c->FieldDirtied(this, true);
  }
  if (OnAction) OnAction();
  UpdateTextColor();
}

void smartSQLCheckBox::GetData() {
  if (smartSQLController* c = Controller()) RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLCheckBox::RowsetChanged(const smartSQLRowsetRef& rowset) {
  DataBaseChange = true;
  mDirty = false;
  mLoaded = false;
  try {
    if (!(OnRowSetChanged && OnRowSetChanged(rowset))) {
      if (!rowset) {
        setTristate(true);
        setCheckState(Qt::PartiallyChecked);
      } else {
        QVariant value = smartSQLKit::FirstRowValue(rowset, FieldName);
        // Kept before OnNewValue runs, so a handler that alters the value changes the state shown
        // but not the value later changes are compared with.
        RSSetValue = value;
        mLoaded = true;
        if (OnNewValue) OnNewValue(value);
        setCheckState(mSmartSQL::IsTrue(value) ? Qt::Checked : Qt::Unchecked);
        setTristate(false);
      }
    }
  } catch (...) {
    // The flag must fall before the rethrow, or later clicks would pass for loads and never become
    // dirty.
    DataBaseChange = false;
    UpdateTextColor();
    throw;
  }
  DataBaseChange = false;
  UpdateTextColor();
}

void smartSQLCheckBox::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

void smartSQLCheckBox::UpdateTextColor() {
  if (!ShowChanges) return;
  QFont f = font();
  f.setBold(isDirty());
  setFont(f);
}

smartSQLFieldValue smartSQLCheckBox::smartSQLDatabaseFieldValue() {
  QString name = FieldName;
  QVariant value = smartSQLValue();
  if (OnDatabaseSaveFieldValue) OnDatabaseSaveFieldValue(name, value);
  return {name, value};
}

void smartSQLCheckBox::Close() {
  if (mClosed) return;
  mClosed = true;
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}
