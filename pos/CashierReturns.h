// "Retoure": the return dialog of the register. The cashier names the
// returned article by article number, GTIN/EAN or the product search, the
// quantity and the unit gross price to refund. The register reads the four
// result properties after the dialog has closed; the dialog writes nothing.
#pragma once

#include "global/Currency.h"

#include <QDialog>

#include <functional>

class MaskedField;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class CashierReturns : public QDialog {
  Q_OBJECT
 public:
  explicit CashierReturns(QWidget* parent = nullptr);

  // Results: `aborted` is false only after a confirmed "Speichern".
  bool aborted = true;
  Currency articleGrossPrice;
  QString articleNumber;
  qint64 articleQuantity = 0;

  // The product search ("?") runs through this hook; by default the modal
  // CashierProductSearch on the article-number field.
  using ProductSearch = std::function<void(QLineEdit* numberField, QWidget* parent)>;
  static void setProductSearch(ProductSearch search);

  // Lookups by article number and by EAN (run when their field loses the
  // focus): true when a product was found and copied into the fields.
  bool lookupNumber();
  bool lookupEAN();
  // "Speichern": confirms only while a found product is shown.
  void PushSave_Action();
  // "Schließen".
  void PushOK_Action();
  void PushButton2_Action();

  QLineEdit* EditNumber = nullptr;
  QPushButton* PushButton2 = nullptr;
  QLineEdit* EditEAN = nullptr;
  QLineEdit* EditName1 = nullptr;
  QLineEdit* EditName2 = nullptr;
  QComboBox* PopupUnitSel = nullptr;
  MaskedField* EditQuantity = nullptr;
  QLineEdit* EditGrossPrice = nullptr;
  QPushButton* PushOK = nullptr;
  QPushButton* PushSave = nullptr;
  QTableWidget* ListBoxProducts = nullptr;
  QLineEdit* EditID = nullptr;
  QLineEdit* EditUnitID = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The dialog has no cancel button: Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool lookup(int column, QLineEdit* field, const QString& notFound);
  void EditUnitID_TextChange();

  QString foundNumber_;  // the article number of the product shown; empty when none
};
