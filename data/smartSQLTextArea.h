// smartSQLTextArea: a multi-line text area bound to one text column. It
// shows the value as plain text, reports every edit to its controller and
// hands its plain text over for saving.
#pragma once

#include "smartSQLBound.h"

#include <QPlainTextEdit>

#include <functional>

class smartSQLTextArea : public smartSQLBound<QPlainTextEdit> {
  Q_OBJECT
 public:
  explicit smartSQLTextArea(QWidget* parent = nullptr);
  ~smartSQLTextArea() override;

  QString FieldName;  // the bound column

  // The text differs from the loaded one; a change of letter case alone is
  // a change too (the user typed it).
  bool Dirty() const { return toPlainText() != RSSetText; }

  std::function<void()> OnClose;
  std::function<void(QString& field, QVariant& value)> OnDatabaseSaveFieldValue;
  std::function<void(const QString& text)> OnNewValue;
  std::function<void()> OnOpen;
  std::function<bool(const smartSQLRowsetRef& rowset)> OnRowSetChanged;
  std::function<void()> OnRowsetChangeDone;
  std::function<void()> OnTextChange;

  // The open step: takes the text colours, OnOpen.
  void Open();
  // The close step: leaves the controller, OnClose.
  void Close();

  void GetData() override;
  bool isDirty() override { return Dirty(); }
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override;
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return QString(); }
  QVariant smartSQLValue() const override { return QVariant(toPlainText()); }

 private:
  bool DataBaseChange = false;
  QString RSSetText;
  bool mClosed = false;
};
