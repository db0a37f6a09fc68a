// The keypad state machine of the cash register: every key of the register,
// on-screen or typed, arrives here as a keypad token ("7", "ENTER",
// "STORNO", ...). The state (`cursorFocus`) decides which entry field a
// token edits and what a confirming token does: look an article up, book it
// with its quantity and optional discount, take the subtotal, pay, cancel,
// take a return, open the cash dialogs or the product search.
//
// The class holds no widget. It reads and writes the entry fields and runs
// the register's operations through its Host, which the register window
// implements on its controls and tests implement on plain texts.
#pragma once

#include <QString>

class CashierKeypad {
 public:
  // Keypad states (values of `cursorFocus`).
  static constexpr int cursorNone = 0;
  static constexpr int cursorNumber = 1;
  static constexpr int cursorQuantity = 2;
  static constexpr int cursorEAN = 3;
  static constexpr int cursorCash = 4;
  static constexpr int cursorDiscountItemPrice = 8;
  static constexpr int cursorDiscountItemPercent = 9;

  // The fields the keypad reads and writes.
  enum class Field { EAN, Number, Quantity, DiscountPrice, DiscountPercent, Cash, GrossPrice };

  // What the keypad needs of the register. Every call runs synchronously.
  class Host {
   public:
    virtual ~Host() = default;
    virtual QString text(Field field) const = 0;
    virtual void setText(Field field, const QString& text) = 0;
    // Marks the input field of `newState` and unmarks that of `oldState`
    // (states without a field mark nothing).
    virtual void markField(int oldState, int newState) = 0;
    // Looks the article up in the register's product list and copies it
    // into the product fields; false (nothing changed) when not found.
    virtual bool searchProductNumber(const QString& number) = 0;
    virtual bool searchProductEAN(const QString& ean) = 0;
    // Empties the product fields.
    virtual void clearProductFields() = 0;
    // Rings up the current article as a new position; false (with a
    // message, nothing booked) when its amount or the receipt's total with
    // it would leave the amount limit.
    virtual bool newItem() = 0;
    // Takes the subtotal; false when it was refused (with a message) and
    // the sale stays in item entry.
    virtual bool subtotalItems() = 0;
    // Settles the payment of the token ("ENTER", "CH1", "CH2", "CH3");
    // true when the sale is complete and stored.
    virtual bool totalItems(const QString& token) = 0;
    // Starts the next receipt (tax rates, header).
    virtual void headerPrint() = 0;
    // Cancels the selected position; true when a position was cancelled.
    virtual bool cancelItem() = 0;
    // Asks for a returned article and books it.
    virtual void returnItem() = 0;
    // Shows the cash deposit (true) or removal (false) dialog modally.
    virtual void cashDialog(bool isInput) = 0;
    // Shows the product search on the article-number field, as a sheet of
    // the register or application-modal.
    virtual void productSearch(bool asSheet) = 0;
    // Prints the last receipt again (only while the receipt printer is on).
    virtual void redoLastReceipt() = 0;
    virtual void setReturnsEnabled(bool enabled) = 0;
    // Enables or disables the discount page, fields and keys.
    virtual void setDiscountControlsEnabled(bool enabled) = 0;
    // Empties and disables one of the two discount fields.
    virtual void disableDiscountField(Field field) = 0;
    virtual void showTabPage(int page) = 0;
    // Gives the keyboard focus to a field now; a focus move still pending
    // from an earlier key is dropped.
    virtual void focusField(Field field) = 0;
    virtual void beep() = 0;
    virtual void message(const QString& text) = 0;
    virtual void log(const QString& text) = 0;
  };

  explicit CashierKeypad(Host& host) : host_(host) {}

  // Runs one token through the state machine. Re-entrant (a product search
  // runs "ENTER" again).
  void evaluateKey(const QString& token);
  // Maps raw keys typed into the window to tokens: Return, keypad Enter and
  // Tab to "ENTER", "," to ".", Escape to "CL", Backspace to "BACKSP", "+"
  // to "TM"; any other text is returned unchanged.
  static QString normalise(const QString& key);

  int cursorFocus() const { return cursorFocus_; }
  // Stores the state without marking a field (the window's opening).
  void setCursorFocusDirectly(int state) { cursorFocus_ = state; }
  // Makes `state` the keypad state and marks its field.
  void setCursor(int state);

  bool locked() const { return locked_; }
  void setLocked(bool locked) { locked_ = locked; }

  bool discountEnabled() const { return mDiacountEnabled; }
  void setDiscountEnabled(bool enabled);
  // Discount allowed when the article number and the quantity are filled
  // and the quantity is above 0.
  void EnableDiscount();

  // The field-editing operations; true when the token was theirs.
  bool handledKeyNumeric(const QString& token, Field field, bool decimal);
  bool handledKeyBackspace(const QString& token, Field field);
  bool handledKeyClear(const QString& token, Field field);

  // The input field of a state (EAN for states without one is never used).
  static bool hasField(int state);
  static Field fieldOf(int state);
  // The texts the register shows when it is locked.
  static QString lockedText();

 private:
  void stateNumber(const QString& t);
  void stateEAN(const QString& t);
  void stateQuantity(const QString& t);
  void stateDiscountPercent(const QString& t);
  void stateDiscountPrice(const QString& t);
  void stateCash(const QString& t);
  // True when the amount typed into `field` is one the calculations can
  // carry; otherwise says why and empties the field.
  bool amountAccepted(Field field);
  // Books the discounted article: empties the other discount field first.
  void bookDiscounted(Field other, Field own);
  // After a position was refused: the quantity emptied and typed again.
  void quantityAgain();
  // True when the discount typed into `field` is not below zero; otherwise
  // says so and leaves the field as typed.
  // A discount typed that reads as no number ("1'2") is told as such and
  // stays to be corrected, not taken as no discount.
  bool discountReadable(Field field);
  bool discountNotNegative(Field field);
  // After the subtotal: the payment state, with the keyboard in "Gegeben".
  void takeCash();
  bool editField(const QString& t, Field field, bool decimal, bool backspaceFirst);
  static int code(const QString& t);
  double number(Field field) const;

  Host& host_;
  int cursorFocus_ = cursorNone;
  bool locked_ = false;
  bool mDiacountEnabled = false;
};
