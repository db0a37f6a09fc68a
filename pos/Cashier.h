// "Kasse": the point-of-sale window. Articles are rung up by GTIN/EAN or
// article number with a quantity and an optional discount, cancelled,
// returned, summed, paid in cash or by card and stored as a receipt that
// books the stock; cash deposits and removals open from the keypad. The
// customer display and the on-screen receipt printer stand beside it while
// their configuration switches are on.
//
// The window only builds its form, feeds every key to its keypad state
// machine (CashierKeypad) and carries out what that asks of it; the
// positions of the sale live in CashierItems, the receipt in `cashsale`.
#pragma once

#include "CashierCustomerDisplay.h"
#include "CashierItems.h"
#include "CashierKeypad.h"
#include "CashierPrinter.h"
#include "cashsale.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class CashRemovalInputDialog;
class CashierReturns;
class DeferredCall;
class MaskedField;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class Cashier : public QWidget, private CashierKeypad::Host {
  Q_OBJECT
 public:
  // The user and register chosen at the login (names as shown, row ids as
  // text) and the main window, within which the register makes itself
  // modal shortly after it was built.
  Cashier(const QString& userName, const QString& userId, const QString& cashierName,
          const QString& cashierId, QWidget* parentWindow);
  ~Cashier() override;

  static constexpr int kWidth = 604;
  static constexpr int kHeight = 539;

  // What was not done when the subtotal or the payment of a sale finds no
  // receipt number (the store closed, none free): told after the cause.
  static QString notSubtotalledText() { return QStringLiteral("Die Zwischensumme wurde nicht gebildet."); }
  static QString notStoredText() { return QStringLiteral("Der Bon wurde nicht gespeichert."); }

  // ---- hooks (the program installs them once; tests replace them) ----
  // A configuration value ("config.checkCustomerDisplayOn", ...).
  static void setConfigLookup(std::function<QString(const QString& key)> lookup);
  // The product search on the article-number field (a sheet of the register
  // or application-modal). Default: CashierProductSearch.
  static void setProductSearch(std::function<void(QLineEdit* field, QWidget* parent, bool asSheet)> search);
  // Runs the return dialog modally. Default: exec().
  static void setReturnsRunner(std::function<void(CashierReturns& dialog)> runner);
  // Runs the cash deposit or removal dialog modally. Default: exec().
  static void setCashDialogRunner(std::function<void(CashRemovalInputDialog& dialog)> runner);

  // ---- the keypad ----
  void evaluateKey(const QString& token);
  // What a key of the register does, whether it is pressed on screen or
  // typed (raw key texts such as "+" or Return are normalised first): the
  // token goes to the keypad, and the subtotal moves the focus into the
  // amount given afterwards.
  void keyAction(const QString& key);
  // Gives the keyboard focus to the field of the keypad's state (none for
  // a state without a field or a disabled field).
  void focusCurrentField();
  // The key text of a typed key for the keypad: Return, keypad Enter, Tab,
  // Escape and Backspace as their character codes, else the typed text.
  static QString keyText(const QKeyEvent* event);
  CashierKeypad& keypad() { return keypad_; }
  int cursorFocus() const { return keypad_.cursorFocus(); }
  bool locked() const { return keypad_.locked(); }
  bool DiscountEnabled() const { return keypad_.discountEnabled(); }

  // ---- state for tests and companions ----
  const CashierItems& items() const { return items_; }
  const cashsale* currentSale() const { return currentSale_.get(); }
  bool customerDisplayOn() const { return customerDisplayOn_; }
  bool printerOn() const { return printerOn_; }
  CashierCustomerDisplay* customerDisplay() const { return customerDisplay_; }
  CashierPrinter* printer() const { return printer_; }
  const std::array<double, 4>& taxRates() const { return taxRates_; }
  QWidget* parentWindow() const { return ParentWindow; }

  // The window makes itself modal within its parent (100 ms after it was
  // built, through a deferred call).
  void ShowModalTimer_Action();
  // Gives the keyboard focus to a field (the deferred focus moves call these).
  void setEANFocus();
  void setQuantityFocus();
  void setTextfieldCashFocus();
  void setNumberFocus();

  // ---- controls (names as the field tables use them) ----
  QTabWidget* TabPanel1 = nullptr;
  QLineEdit* EditEAN = nullptr;
  QPushButton* PushButton11 = nullptr;
  QLineEdit* EditNumber = nullptr;
  MaskedField* EditItemQuantity = nullptr;
  QComboBox* PopupUnitSel = nullptr;
  QLineEdit* EditGrossPrice = nullptr;
  QLineEdit* EditName1 = nullptr;
  QLineEdit* EditName2 = nullptr;
  QLineEdit* EditNetPrice = nullptr;
  QLineEdit* EditTaxAmount = nullptr;
  QLineEdit* EditItemPrice = nullptr;
  QLineEdit* EditID = nullptr;
  QLineEdit* EditItemID = nullptr;
  QLineEdit* EditUnitID = nullptr;
  QLineEdit* EditDivision = nullptr;
  QLineEdit* EditProductClass = nullptr;
  QLineEdit* EditProductKind = nullptr;
  QLineEdit* EditDiscountItemPrice = nullptr;
  QLineEdit* EditDiscountItemPercent = nullptr;
  QTableWidget* ListBoxItems = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QGroupBox* GroupBox4 = nullptr;
  QPushButton* PushButtonReturns = nullptr;
  QPushButton* PushButtonCancellation = nullptr;
  QPushButton* PushButtonSubtotal = nullptr;
  QPushButton* PushButtonDecimalSeperator = nullptr;
  QPushButton* PushButtonDiscountCash = nullptr;
  QPushButton* PushButtonDiscountPercent = nullptr;
  QLineEdit* TextFieldTotal = nullptr;
  QLineEdit* TextFieldCash = nullptr;
  QLineEdit* TextFieldChange = nullptr;
  QLineEdit* EditUserID = nullptr;
  QLineEdit* EditDateTime = nullptr;
  QLineEdit* EditUser = nullptr;
  QLineEdit* EditCashierName = nullptr;
  QPushButton* PushButtonClose = nullptr;
  QComboBox* PopupTax = nullptr;
  QLineEdit* EditElectronicCash = nullptr;
  QLineEdit* EditDirectDebit = nullptr;
  QLineEdit* EditCustomerCard = nullptr;
  QLineEdit* EditCashierID = nullptr;
  QTableWidget* ListBoxProducts = nullptr;

  // The on-screen key that sends `token` (nullptr when none).
  QPushButton* keyFor(const QString& token) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // CashierKeypad::Host
  QString text(CashierKeypad::Field field) const override;
  void setText(CashierKeypad::Field field, const QString& text) override;
  void markField(int oldState, int newState) override;
  bool searchProductNumber(const QString& number) override;
  bool searchProductEAN(const QString& ean) override;
  void clearProductFields() override;
  bool newItem() override;
  bool subtotalItems() override;
  bool totalItems(const QString& token) override;
  void headerPrint() override;
  bool cancelItem() override;
  void returnItem() override;
  void cashDialog(bool isInput) override;
  void productSearch(bool asSheet) override;
  void redoLastReceipt() override;
  void setReturnsEnabled(bool enabled) override;
  void setDiscountControlsEnabled(bool enabled) override;
  void disableDiscountField(CashierKeypad::Field field) override;
  void showTabPage(int page) override;
  void focusField(CashierKeypad::Field field) override;
  void beep() override;
  void message(const QString& text) override;
  void log(const QString& text) override;

  // Form (CashierForm.cpp).
  void buildForm();
  void openControls();
  QLineEdit* fieldOf(CashierKeypad::Field field) const;
  // Life cycle.
  void PerformOpen();
  // Puts the register centred over the main window and its companions
  // beside it, all wholly on the screen (CashierPlacement).
  void placeWindows();
  void FillPopupUnitSel();
  void Event_Close();
  // Control events.
  void EditEAN_TextChange();
  bool EditEAN_KeyDown(int code);
  void EditNumber_TextChange();
  bool EditItemQuantity_KeyDown(int code);
  void EditItemQuantity_LostFocus();
  bool confirmKeyDown(int code);
  void TabPanel1_Change(int page);
  void ListBoxItems_Change();
  void selectUnit(const QString& tag);
  // Positions (CashierSale.cpp).
  void resetPaymentArea();
  // Says why a position priced `price` cannot be booked (with a beep) and
  // returns true; false when it can be booked.
  bool refusedPosition(double price);
  // Takes the next free receipt number for `sale`. Without one, false and
  // `refusal` the register's sentence saying why, for the caller to show
  // with what it did not do; empty after a failed query, whose database
  // error the search has shown, and when the store is closed (the web shop
  // holds it), which has been told with `notDone`.
  bool takeReceiptNumber(cashsale& sale, QString& refusal, const QString& notDone);
  void runReturns(CashierReturns& dialog);
  void showItems();
  bool searchProduct(int column, const QString& text);
  // Receipt lines (CashierReceipt.cpp).
  void tearLinePrint();
  void newItemPrint();
  void cancelItemPrint();
  void subtotalItemsPrint();
  void totalItemsPrint();
  void totalItemsPrintTotal(const QString& label, const QString& fieldText);
  void totalItemsPrintVAT();

  CashierKeypad keypad_{*this};
  CashierItems items_;
  std::unique_ptr<cashsale> currentSale_;
  bool customerDisplayOn_ = false;
  bool printerOn_ = false;
  QPointer<CashierCustomerDisplay> customerDisplay_;
  QPointer<CashierPrinter> printer_;
  std::array<double, 4> taxRates_{};
  std::array<Currency, 4> taxSums_{};
  QPointer<QWidget> ParentWindow;
  QWidget* content_ = nullptr;
  DeferredCall* showModal_ = nullptr;
  DeferredCall* quantityFocus_ = nullptr;
  int keypadDepth_ = 0;     // > 0 while a token is processed
  int copyingProduct_ = 0;  // > 0 while a found product is copied into the fields
  bool closed_ = false;
};
