// "Modul – Neue Bestellung": the purchase-order editor. One product, chosen
// in the floating product selector whose list is the controller of every
// data field, bought from that product's supplier in one quantity. Saving
// inserts one row of `orders` from the fields' (column, value) pairs and
// announces it with NewData after the commit.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class EnhancedLabel;
class EnhancedTabPanel;
class GenericProductSearchNew;
class QLineEdit;
class QPushButton;
class smartSQLCombobox;
class smartSQLDateControl;
class smartSQLLabel;
class smartSQLTextArea;
class smartSQLTextField;

class OrderEdit : public QWidget {
  Q_OBJECT
 public:
  explicit OrderEdit(QWidget* parent = nullptr);
  ~OrderEdit() override;

  // Shows the open editor, or creates one (its NewData going to the main
  // window's handler) and shows it as a free window. Returns the editor.
  static OrderEdit* OpenEditor(QWidget* parent);
  // The open editor among the top-level windows, from the last; nullptr.
  static OrderEdit* findOpen();
  // Lets tests stand in for the modal showing of the selector: called with
  // the selector instead of exec().
  static void setSelectorShowHook(std::function<void(GenericProductSearchNew*)> hook);

  // --- Bestelldaten
  smartSQLTextField* EditOrderNumberInternal = nullptr;
  smartSQLDateControl* EditOrderDate = nullptr;
  QLineEdit* EditUserName = nullptr;
  EnhancedLabel* StaticText38 = nullptr;
  EnhancedLabel* StaticNoteDate = nullptr;
  // --- Lieferant
  EnhancedTabPanel* TabPanel1 = nullptr;
  // --- Artikel
  smartSQLTextField* EditProductNumber = nullptr;
  QPushButton* PushShowList = nullptr;
  smartSQLTextField* EditEAN = nullptr;
  smartSQLTextField* EditOrderNumber = nullptr;
  smartSQLTextField* EditQuantity = nullptr;
  smartSQLLabel* smartSQLLabel1 = nullptr;
  smartSQLTextField* EditName1 = nullptr;
  smartSQLTextField* EditName2 = nullptr;
  smartSQLTextField* EditListPrice = nullptr;
  smartSQLTextField* EditDeliveryTime = nullptr;
  smartSQLTextField* EditRebate = nullptr;
  smartSQLTextField* EditRebateCopy = nullptr;
  smartSQLCombobox* EditPaymentPeriod = nullptr;
  smartSQLTextField* EditCashDiscount = nullptr;
  smartSQLTextField* EditDiscountCopy = nullptr;
  smartSQLCombobox* EditTerms = nullptr;
  smartSQLTextField* EditPurchasingCosts = nullptr;
  smartSQLTextArea* Editdescription = nullptr;
  smartSQLTextField* EditOrderAmount = nullptr;
  QPushButton* PushSave = nullptr;
  QPushButton* PushAbort = nullptr;

  // The selector, created on first use.
  GenericProductSearchNew* ProductSelector();
  // Places the selector under the article-number field and shows it modally.
  void ShowProductSelector();
  void EnableDisableFields(bool enable);
  // Rebate amount, cash-discount amount and order amount from the fields.
  // No amount is worked out from an earlier value: while quantity, list
  // price, rebate, cash discount or purchasing costs shows a text it
  // refused, the amounts that depend on it show nothing ("Speichern" stays
  // as it was, so that it can tell the refusal and lead to the field).
  void RecalculateOrder();
  void PushSave_Action();
  void PushAbort_Action();

  // A control of the window by name (any case); nullptr when none.
  QWidget* control(const QString& name) const;

 signals:
  // The row id of the order just saved (after the commit).
  void NewData(qint64 rowId);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildForm();
  // The form's controls from the design table (creation order is focus and
  // opening order), the supplier data and hidden carriers registered with
  // the product list, then the article group's tab order.
  void buildControls();
  // The handlers of the price and percent fields, then those of the product
  // and quantity fields with the fields' registration.
  void wirePriceFields();
  void wireProductFields();
  // The next order number, today's date and the user field.
  void startOrder();
  void registerField(QObject* field);
  bool productSelected();
  void releaseSelector();
  // After a field refused a text or took one again: the amounts follow
  // (a list price typed otherwise starts no recalculation).
  void followRefusals();

  QPointer<GenericProductSearchNew> mProductSelector;
  QList<QWidget*> mPriceLabels;
  bool mAmountsWithheld = false;  // amounts left empty for a refused text
  QWidget* content_ = nullptr;
};
