// smartSQLLabel: a label showing one column of the selected row as plain
// text (the unit beside a quantity). It never counts as changed.
#pragma once

#include "smartSQLBound.h"

#include "EnhancedLabel.h"

#include <functional>

class smartSQLLabel : public smartSQLBound<EnhancedLabel> {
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

  void GetData() override;
  bool isDirty() override { return false; }
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override { return {FieldName, smartSQLValue()}; }
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return QString(); }
  // The loaded value, unchanged, while the label shows the text it was
  // loaded with (a save of every control writes it back as stored, NULL
  // included); otherwise the text shown.
  QVariant smartSQLValue() const override {
    return mLoaded && text() == mLoadedText ? mLoadedValue : QVariant(text());
  }

 private:
  bool mClosed = false;
  bool mLoaded = false;
  QString mLoadedText;
  QVariant mLoadedValue;
};
