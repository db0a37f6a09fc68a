// smartSQLCheckBox: a check box bound to one yes/no column. Checked,
// unchecked, or mixed while there is no row; a click that leaves it
// different from the loaded value makes it dirty (bold caption with
// ShowChanges) and is reported to the controller; it saves a Boolean.
#pragma once

#include "smartSQLBound.h"

#include "db/mSmartSQL.h"

#include <QCheckBox>

#include <functional>

class smartSQLCheckBox : public smartSQLBound<QCheckBox> {
  Q_OBJECT
 public:
  explicit smartSQLCheckBox(QWidget* parent = nullptr);
  explicit smartSQLCheckBox(const QString& caption, QWidget* parent = nullptr);
  ~smartSQLCheckBox() override;

  QString FieldName;         // the bound column
  bool ShowChanges = false;  // bold caption while dirty

  bool Dirty() const { return mDirty; }

  std::function<void()> OnAction;
  std::function<void()> OnClose;
  std::function<void(QString& field, QVariant& value)> OnDatabaseSaveFieldValue;
  // The loaded value by reference: the state is set from what the handler leaves.
  std::function<void(QVariant& value)> OnNewValue;
  std::function<bool(const smartSQLRowsetRef& rowset)> OnRowSetChanged;
  std::function<void()> OnRowsetChangeDone;

  void UpdateTextColor();
  // The close step: leaves the controller, OnClose.
  void Close();

  void GetData() override;
  bool isDirty() override { return Dirty(); }
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override;
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return QString(); }
  // Yes/no of the box; while a box loaded from a stored yes/no value shows
  // that value, the stored value unchanged (a stored "1" stays "1"). A new
  // row's box (no stored value) hands over its state.
  QVariant smartSQLValue() const override {
    const bool on = checkState() == Qt::Checked;
    const bool keep = mLoaded && !mSmartSQL::IsNil(RSSetValue) && on == mSmartSQL::IsTrue(RSSetValue);
    return keep ? RSSetValue : QVariant(on);
  }

 protected:
  // A click on a mixed box checks it; otherwise it toggles.
  void nextCheckState() override;

 private:
  void Action();

  bool DataBaseChange = false;
  bool mDirty = false;
  QVariant RSSetValue;
  bool mLoaded = false;  // RSSetValue came from a row
  bool mClosed = false;
};
