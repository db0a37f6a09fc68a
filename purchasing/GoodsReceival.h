// "Wareneingang": books one delivery against the purchase order selected in
// the open-order list (its controller). Shows the order, the product's
// stock and, while the user types, the stock after the booking ("Saldo")
// and the quantity still open on the order ("noch offen").
#pragma once

#include <QDialog>
#include <QPointer>

class smartSQLController;
class smartSQLLabel;
class smartSQLTextField;
class QPushButton;

class GoodsReceival : public QDialog {
  Q_OBJECT
 public:
  explicit GoodsReceival(smartSQLController* controller, QWidget* parent = nullptr);
  ~GoodsReceival() override;

  // The controller while it lives, else nullptr (held weakly).
  smartSQLController* Controller() const;

  smartSQLTextField* EditOrderNumberInternal = nullptr;
  smartSQLTextField* EditDeliveryDate = nullptr;
  smartSQLTextField* EditNumber = nullptr;
  smartSQLTextField* EditEAN = nullptr;
  smartSQLTextField* EditName1 = nullptr;
  smartSQLTextField* EditName2 = nullptr;
  smartSQLTextField* EditOrderquantity = nullptr;
  smartSQLLabel* EditUnit1 = nullptr;
  smartSQLTextField* EditSuppliedQuantity = nullptr;  // shows "noch offen"
  smartSQLLabel* EditUnit2 = nullptr;
  smartSQLTextField* EditActualStock = nullptr;
  smartSQLLabel* EditUnit = nullptr;
  smartSQLTextField* EditInward = nullptr;
  smartSQLTextField* EditOutward = nullptr;
  smartSQLTextField* EditBalance = nullptr;
  QPushButton* PushSave = nullptr;
  QPushButton* PushOK = nullptr;

  void CalculateBalance();
  // Books the receipt; closes the window on success.
  void SaveRecord();

 private:
  QVariant orderValue(const QString& column) const;
  void showOpen(const QVariant& supplied, QString& text);

  QPointer<QObject> controller_;
  smartSQLController* controllerIf_ = nullptr;
};
