// smartSQLCombobox: an editable combo box bound to one text column. Its list
// suggests the distinct, non-empty values the column already holds in
// TableName (read when the box is attached to its controller); the box
// hands exactly the text shown over for saving.
#pragma once

#include "smartSQLBound.h"

#include <QComboBox>

#include <functional>

class smartSQLCombobox : public smartSQLBound<QComboBox> {
  Q_OBJECT
 public:
  explicit smartSQLCombobox(QWidget* parent = nullptr);
  ~smartSQLCombobox() override;

  QString FieldName;         // the bound column; the same column makes the list
  QString TableName;         // table the list is read from
  bool ShowChanges = false;  // kept for designs; the box marks nothing

  bool Initialized() const { return mInitialized; }
  // The text differs from the loaded one; a change of letter case alone is
  // a change too (the user typed it).
  bool Dirty() const { return currentText() != RSSetText; }

  std::function<void()> OnClose;
  std::function<void(QString& typeCode)> OnCustomizeType;
  std::function<void(QString& field, QVariant& value)> OnDatabaseSaveFieldValue;
  std::function<void(const QVariant& value, QString& text)> OnNewValue;
  std::function<bool(const smartSQLRowsetRef& rowset)> OnRowSetChanged;
  std::function<void()> OnRowsetChangeDone;
  std::function<void()> OnTextChange;

  // Appends the column's distinct values (SELECT DISTINCT ... ORDER BY) on
  // the controller's database. Throws KitError/DatabaseException.
  void BuildList();
  void UpdateTextColor() {}
  // The close step: leaves the controller, OnClose.
  void Close();

  // Stores the controller, then builds the list (errors go to the caller;
  // nullptr only forgets the controller).
  void setController(smartSQLController* controller) override;
  void GetData() override;
  bool isDirty() override { return Dirty(); }
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override;
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return TableName; }
  QVariant smartSQLValue() const override { return QVariant(currentText()); }

 private:
  void TextChanged();

  bool DataBaseChange = false;
  bool mInitialized = false;
  int mInternal = 0;
  QString RSSetText;
  QString mType;
  bool mClosed = false;
};
