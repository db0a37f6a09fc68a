// smartSQLLabel: loads a column's plain text.
#include "smartSQLLabel.h"

smartSQLLabel::smartSQLLabel(QWidget* parent) : smartSQLBound<EnhancedLabel>(parent) {}

smartSQLLabel::~smartSQLLabel() {
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
}

void smartSQLLabel::GetData() {
  if (smartSQLController* c = Controller()) RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLLabel::RowsetChanged(const smartSQLRowsetRef& rowset) {
  // A handler that answers true takes over the load: text and remembered value stay as they are.
  if (OnRowSetChanged && OnRowSetChanged(rowset)) return;
  QVariant value;
  mLoaded = false;
  if (rowset) value = smartSQLKit::FirstRowValue(rowset, FieldName);
  setText(value.toString());
  if (OnNewValue) OnNewValue(value);
  // Remembered only after OnNewValue, so a text the handler formats counts as the loaded one: for
  // a stored 2.5 shown as "2,50", smartSQLValue still returns 2.5. Without a row, it returns the
  // text shown.
  mLoaded = rowset != nullptr;
  mLoadedText = text();
  mLoadedValue = value;
}

void smartSQLLabel::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

void smartSQLLabel::Close() {
  if (mClosed) return;
  mClosed = true;
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}
