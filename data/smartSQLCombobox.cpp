// smartSQLCombobox: suggestion list, loads, change reports and hand-over.
#include "smartSQLCombobox.h"

#include "db/cSmartSQL.h"
#include "global/VazizoduFormat.h"

#include <QLineEdit>

using smartSQLKit::KitError;

// Offers the column's existing values as suggestions, shows the loaded row's text and reports
// edits. Attaching a controller builds the list through that controller's database; each load then
// writes the text and remembers it as the unchanged state that Dirty compares with. Text changes
// made by the code itself are muted by the counter mInternal, so only the remaining ones reach
// TextChanged and the controller.
smartSQLCombobox::smartSQLCombobox(QWidget* parent) : smartSQLBound<QComboBox>(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  connect(this, &QComboBox::editTextChanged, this, [this] {
    if (mInternal == 0) TextChanged();
  });
}

smartSQLCombobox::~smartSQLCombobox() {
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
}

void smartSQLCombobox::setController(smartSQLController* controller) {
  // The reference must be stored first, because BuildList gets its database through Controller().
  mController.set(controller);
  if (controller) BuildList();
}

void smartSQLCombobox::BuildList() {
  cSmartSQL statement;
  statement.AddTable(TableName);
  statement.AddField(FieldName);
  statement.AddOrderClause(FieldName);
  statement.Distinct = true;
  smartSQLController* c = Controller();
  const std::shared_ptr<SQLiteDatabase> db = c ? c->smartDataBase() : nullptr;
  // A throw here or in the query leaves mInitialized false, so the next load that has a row tries
  // to build the list again.
  if (!db) throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
  const RowSet rows = db->SelectSQLOrThrow(statement.SQL(), statement.Values());
  const int column = rows.ColumnIndex(FieldName);
  // Adding entries must not replace the text shown.
  const QString shown = currentText();
  // Qt selects the first item added to an empty combo box and so changes the edit text; the
  // counter keeps that from counting as typing.
  ++mInternal;
  for (const QVariantList& row : rows.Rows()) {
    const QString text = column >= 0 ? row.value(column).toString() : QString();
    if (!text.isEmpty()) addItem(text);
  }
  // Dropping the selection clears the edit text, so the saved text is put back after it.
  setCurrentIndex(-1);
  setEditText(shown);
  --mInternal;
  mInitialized = true;
}

void smartSQLCombobox::GetData() {
  if (smartSQLController* c = Controller()) RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLCombobox::RowsetChanged(const smartSQLRowsetRef& rowset) {
  DataBaseChange = true;
  // A counter rather than a flag, because BuildList may run inside this load: it goes from 1 to 2
  // and back to 1, and the signal stays muted until the load ends.
  ++mInternal;
  try {
    const bool handled = OnRowSetChanged && OnRowSetChanged(rowset);
    if (!handled) {
      if (!rowset || !rowset->FirstItem()) {
        setEditText(QString());
        RSSetText.clear();
      } else {
        if (!mInitialized) BuildList();
        const QVariant value = smartSQLKit::FirstRowValue(rowset, FieldName);
        mType = smartSQLKit::TypeCodeOf(rowset, FieldName);
        if (OnCustomizeType) OnCustomizeType(mType);
        QString text = Vazizodu::FormattedString(value, mType, QString(), Vazizodu::DateStyle::Medium,
                                                 Vazizodu::DateStyle::Medium);
        if (OnNewValue) OnNewValue(value, text);
        setEditText(text);
        RSSetText = text;
      }
    }
  } catch (...) {
    // Both marks are undone before the rethrow; otherwise the box would ignore all later typing.
    --mInternal;
    DataBaseChange = false;
    throw;
  }
  // Whatever the load shows (a window's own handler included) is the
  // unchanged state: the box counts as changed only after the user's edit.
  RSSetText = currentText();
  --mInternal;
  DataBaseChange = false;
  UpdateTextColor();
}

void smartSQLCombobox::TextChanged() {
  if (DataBaseChange) return;
  // Reports both directions: with "Abc" loaded, typing "Abcd" sends true and deleting the "d"
  // sends false.
  if (smartSQLController* c = Controller()) c->FieldDirtied(this, Dirty());
  if (OnTextChange) OnTextChange();
  UpdateTextColor();
}

void smartSQLCombobox::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

smartSQLFieldValue smartSQLCombobox::smartSQLDatabaseFieldValue() {
  QString name = FieldName;
  QVariant value = smartSQLValue();
  if (OnDatabaseSaveFieldValue) OnDatabaseSaveFieldValue(name, value);
  return {name, value};
}

void smartSQLCombobox::Close() {
  if (mClosed) return;
  // Set before anything else, so a second Close, or the destructor afterwards, neither unregisters
  // again nor raises OnClose again.
  mClosed = true;
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  if (OnClose) OnClose();
}
