// smartSQLLabel: a label showing one column of the selected row as plain
// text (the unit beside a quantity). It never counts as changed.
#pragma once

#include "smartSQLControl.h"

#include "EnhancedLabel.h"

#include <functional>

class smartSQLLabel : public EnhancedLabel, public smartSQLControl {
  Q_OBJECT
 public:
  explicit smartSQLLabel(QWidget* parent = nullptr);
  ~smartSQLLabel() override;

  QString FieldName;  // the column shown

  std::function<void()> OnClose;
  std::function<void(const QVariant& value)> OnNewValue;
  std::function<bool(const smartSQLRowsetRef& rowset)> OnRowSetChanged;
  std::function<void()> OnRowsetChangeDone;

  // The close step: leaves the controller, OnClose.
  void Close();

  smartSQLController* Controller() const override { return mController.get(); }
  void setController(smartSQLController* controller) override { mController.set(controller); }
  QString ControlName() const override { return objectName(); }
  void GetData() override;
  bool isDirty() override { return false; }
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override { return {FieldName, smartSQLValue()}; }
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return QString(); }
  QVariant smartSQLValue() const override { return QVariant(text()); }
  QObject* controlObject() override { return this; }

 private:
  smartSQLKit::ControllerRef mController;
  bool mClosed = false;
};
