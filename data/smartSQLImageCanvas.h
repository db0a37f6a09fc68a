// smartSQLImageCanvas: the picture well bound to one picture column. The
// column holds the picture as one line of Base64 text of PNG bytes; a
// dropped picture becomes such text, and "Bild löschen" empties the value,
// so both count as changes that the save writes.
#pragma once

#include "smartSQLBound.h"

#include "ImageCanvas.h"

#include <functional>

class smartSQLImageCanvas : public smartSQLBound<ImageCanvas> {
  Q_OBJECT
 public:
  explicit smartSQLImageCanvas(QWidget* parent = nullptr);
  ~smartSQLImageCanvas() override;

  QString FieldName;  // the bound column

  // The current value (Base64 PNG text or Nil). Setting shows its picture;
  // a value that is no picture raises OnError and keeps the picture shown.
  QVariant Value() const { return mValue; }
  void setValue(const QVariant& value);

  std::function<void()> OnClose;
  // "Fehler <n> beim Decodieren der Bilddaten" and the error's message, or
  // the canvas's own drop error.
  std::function<void(const QString& message, const QString& detail)> OnError;
  std::function<void()> OnNewPicture;
  std::function<void()> OnRowsetChangeDone;

  // "Bild löschen" removes the picture and empties the value.
  void ContextualMenuAction(const QString& itemText);
  // The close step: leaves the controller, OnClose.
  void Close();

  // Base64 text (one line) of the PNG form of a picture.
  static QString EncodePicture(const QImage& picture);

  void GetData() override;
  // The value differs from the loaded one.
  bool isDirty() override;
  void RowsetChanged(const smartSQLRowsetRef& rowset) override;
  void RowsetChangeDone() override;
  smartSQLFieldValue smartSQLDatabaseFieldValue() override { return {FieldName, smartSQLValue()}; }
  QString smartSQLField() const override { return FieldName; }
  QString smartSQLTable() const override { return QString(); }
  QVariant smartSQLValue() const override { return mValue; }

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  QVariant mValue;
  QVariant RSSetValue;
  bool mClosed = false;
};
