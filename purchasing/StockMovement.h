// "Lagerbewegungen": books a manual stock movement of one product, found
// by article number, EAN or the product search, optionally against one of
// its open purchase orders. Shown as a sheet of the main window.
#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class StockMovement : public QDialog {
  Q_OBJECT
 public:
  explicit StockMovement(QWidget* parent = nullptr);

  // Lets tests answer the product search ("?"): called with the article-
  // number field instead of showing the search dialog.
  static void setProductSearchHook(std::function<void(QLineEdit* target)> hook);

  QLineEdit* EditNumber = nullptr;
  QPushButton* PushButton2 = nullptr;  // "?"
  QLineEdit* EditEAN = nullptr;
  QLineEdit* EditName1 = nullptr;
  QLineEdit* EditName2 = nullptr;
  QComboBox* PopupUnitSel = nullptr;
  QLineEdit* EditGrossPrice = nullptr;
  QLineEdit* EditActualStock = nullptr;
  QLineEdit* EditInward = nullptr;
  QComboBox* OrdersPopup = nullptr;
  QLineEdit* EditOutward = nullptr;
  QLineEdit* EditBalance = nullptr;
  QPushButton* PushOK = nullptr;       // "Schließen"
  QPushButton* PushButton1 = nullptr;  // "Neu"
  QPushButton* PushSave = nullptr;     // "Speichern"
  QLineEdit* EditID = nullptr;
  QLineEdit* EditUnitID = nullptr;
  QTableWidget* ListBoxProducts = nullptr;

  void PushSave_Action();
  void PushButton1_Action() { clearFields(); }
  void PushButton2_Action();
  void EditNumber_LostFocus();
  void EditEAN_LostFocus();
  void EditUnitID_TextChange();
  void CalculateBalance();
  void clearFields();
  void FillPopupUnitSel();
  void SaveRecord();
  // Reloads the hidden product list.
  void ListBoxProducts_Open();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void leaving(QObject* field);
  // The open orders of the product in EditNumber; throws DatabaseException
  // when they cannot be read (the list is then left as it was).
  void FillOrders();
  int findProduct(int column, const QString& text) const;

  bool inHandler_ = false;
};
