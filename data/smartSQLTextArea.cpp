// smartSQLTextArea: loads, change reports and hand-over of a text column.
#include "smartSQLTextArea.h"

#include "NSColorAddition.h"

smartSQLTextArea::smartSQLTextArea(QWidget* parent) : smartSQLBound<QPlainTextEdit>(parent) {
  // textChanged also fires for setPlainText, so the flag keeps loads from being reported as edits.
  // Dirty is worked out anew at each edit: typing back to the loaded text reports false.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (DataBaseChange) return;
    if (smartSQLController* c = Controller()) c->FieldDirtied(this, Dirty());
    if (OnTextChange) OnTextChange();
  });
}

smartSQLTextArea::~smartSQLTextArea() {
  // After Close the controller has already been left. Destruction alone does not raise OnClose.
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
}

void smartSQLTextArea::Open() {
  QPalette p = palette();
  p.setColor(QPalette::Base, NSColorAddition::TextBackground_Color());
  p.setColor(QPalette::Text, NSColorAddition::Text_Color());
  setPalette(p);
  if (OnOpen) OnOpen();
}

void smartSQLTextArea::GetData() {
  if (smartSQLController* c = Controller()) RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLTextArea::RowsetChanged(const smartSQLRowsetRef& rowset) {
  DataBaseChange = true;
  try {
    // A handler that returns true replaces the whole default load, and RSSetText then keeps its
    // earlier reference.
    if (!(OnRowSetChanged && OnRowSetChanged(rowset))) {
      if (!rowset) {
        setPlainText(QString());
      } else {
        const QVariant value = smartSQLKit::FirstRowValue(rowset, FieldName);
        // A NULL value shows as empty text and is handed over as an empty string, not as NULL.
        setPlainText(value.toString());
      }
      // The reference is the text as the control holds it.
      RSSetText = toPlainText();
      if (OnNewValue) OnNewValue(RSSetText);
    }
  } catch (...) {
    // Without this reset a failed load would silence every later edit.
    DataBaseChange = false;
    throw;
  }
  DataBaseChange = false;
}

void smartSQLTextArea::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

smartSQLFieldValue smartSQLTextArea::smartSQLDatabaseFieldValue() {
  QString name = FieldName;
  QVariant value = smartSQLValue();
  // The handler may change both name and value; AddFieldValues skips the pair if the name ends up
  // empty.
  if (OnDatabaseSaveFieldValue) OnDatabaseSaveFieldValue(name, value);
  return {name, value};
}

void smartSQLTextArea::Close() {
  if (mClosed) return;
  // Set first, so that a repeated Close or the destructor does not leave the controller again.
  mClosed = true;
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}
