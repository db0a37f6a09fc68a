// smartSQLDateControl: the date picker bound to one date column. It shows
// the column's date (or nothing: the picker has an empty state), counts as
// changed while its date differs from the loaded one, and hands the column
// and the date-time (Nil when empty) over for saving; stored, the value is
// the SQL text "yyyy-MM-dd HH:mm:ss" that a load reads back.
#pragma once

#include "smartSQLBound.h"

#include <QDateTimeEdit>

#include <functional>
#include <optional>

class smartSQLDateControl : public smartSQLBound<QDateTimeEdit> {
  Q_OBJECT
 public:
  explicit smartSQLDateControl(QWidget* parent = nullptr);
  ~smartSQLDateControl() override;

  QString FieldName;  // the bound column

  // The picker's date-time, or nothing when it is empty.
  std::optional<QDateTime> Value() const;
  // Shows a date-time (nothing: empty) as a program change: OnNewValue runs.
  void setValue(const std::optional<QDateTime>& value);
  bool IsEmpty() const;
  // The value of the last load (the reference of isDirty).
  std::optional<QDateTime> LoadedValue() const { return RSSetValue; }

  // Reads a stored value as a date: a date or date-time value unchanged, a
  // text in the SQL date or date-time form, Nil and empty text as nothing.
  // Throws KitError for anything else.
  static std::optional<QDateTime> DateOf(const QVariant& stored);

  std::function<void()> OnClose;
  std::function<void(QString& field, QVariant& value)> OnDatabaseSaveFieldValue;
  std::function<void(const QVariant& value)> OnNewValue;
  std::function<bool(const smartSQLRowsetRef& rowset)> OnRowSetChanged;
  std::function<void()> OnRowsetChangeDone;

  // The close step: leaves the controller, OnClose.
  void Close();

  void GetData() override;
  bool isDirty() override;
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override;
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return QString(); }
  // The picker's date-time; while it still shows the loaded date, the
  // stored value unchanged (a stored "2024-03-06" stays that text).
  QVariant smartSQLValue() const override;

 private:
  void SetPicker(const std::optional<QDateTime>& value);
  QVariant PickerValue() const;

  std::optional<QDateTime> RSSetValue;
  bool mLoaded = false;  // RSSetValue came from a row, whose value is:
  QVariant mLoadedValue;
  int mInternal = 0;
  bool mClosed = false;
};
