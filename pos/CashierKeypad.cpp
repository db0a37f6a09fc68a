// The keypad state machine: normalising raw keys, the commands valid in
// every state, one block per state, and the three field-editing operations.
#include "CashierKeypad.h"

#include "global/Currency.h"
#include "global/NumberFormat.h"

#include <cmath>

namespace {

// Runs the register's keys through a state machine that holds no widgets and works on entry fields
// through host_. evaluateKey turns away keys while locked, normalises the token, handles the
// commands common to all states and then dispatches on cursorFocus_ to one state method. A state
// method first offers the token to editField; what editing does not take is matched against that
// state's confirming tokens. Item entry runs from article to quantity, optionally through a
// discount, and back to the EAN state; a subtotal leads to payment.
bool isDigitToken(const QString& t) {
  // The double zero is one key that appends two characters, so "5" followed by it becomes "500" in
  // a single step.
  if (t == QLatin1String("00")) return true;
  // The size test comes first, so an empty token is never indexed. The range comparison admits
  // just the ASCII digits; QChar::isDigit would also let through digits of other scripts.
  return t.size() == 1 && t[0] >= QLatin1Char('0') && t[0] <= QLatin1Char('9');
}

}  // namespace

QString CashierKeypad::lockedText() {
  return QStringLiteral(
      "Da noch keine Artikel angelegt wurden, k\u00F6nnen keine Kassiervorg\u00E4nge durchgef\u00FChrt "
      "werden.");
}

// Gives 0 for an empty token, which has no first character to read. For a word token it is the
// code of the first letter: "ENTER" gives 69, so the logged ASCII value identifies typed
// characters, not command tokens.
int CashierKeypad::code(const QString& t) { return t.isEmpty() ? 0 : t.at(0).unicode(); }

// Drops the parser's success flag, so a caller cannot tell unreadable text from a real value.
// Where that matters, discountReadable has to run before this.
double CashierKeypad::number(Field field) const { return NumberFormat::parseDouble(host_.text(field)); }

QString CashierKeypad::normalise(const QString& key) {
  const int c = code(key);
  // The size test limits the control codes to single characters; a longer text that merely begins
  // with one is passed through unchanged. Tokens that are already normalised also come back as
  // they are, which lets evaluateKey be called again with "ENTER".
  if (key.size() == 1 && (c == 3 || c == 13 || c == 9)) return QStringLiteral("ENTER");
  if (key == QLatin1String(",")) return QStringLiteral(".");
  if (key.size() == 1 && c == 27) return QStringLiteral("CL");
  if (key.size() == 1 && c == 8) return QStringLiteral("BACKSP");
  if (key == QLatin1String("+")) return QStringLiteral("TM");
  return key;
}

// Has to stay in step with fieldOf: a new state with an entry field needs an entry in both.
bool CashierKeypad::hasField(int state) {
  return state == cursorNumber || state == cursorQuantity || state == cursorEAN || state == cursorCash ||
         state == cursorDiscountItemPrice || state == cursorDiscountItemPercent;
}

// The default branch answers EAN for cursorNone and unknown values too, so the result means
// something only when hasField is true for the state.
CashierKeypad::Field CashierKeypad::fieldOf(int state) {
  switch (state) {
    case cursorNumber:
      return Field::Number;
    case cursorQuantity:
      return Field::Quantity;
    case cursorCash:
      return Field::Cash;
    case cursorDiscountItemPrice:
      return Field::DiscountPrice;
    case cursorDiscountItemPercent:
      return Field::DiscountPercent;
    default:
      return Field::EAN;
  }
}

// Moves the state and the marker but not the keyboard focus, which needs a separate focusField.
// The new state is stored before the host is called, so a host that asks cursorFocus() while
// marking sees the new value. Old and new may be equal, as when "?" is pressed in the EAN state.
void CashierKeypad::setCursor(int state) {
  const int old = cursorFocus_;
  cursorFocus_ = state;
  host_.markField(old, state);
}

void CashierKeypad::setDiscountEnabled(bool enabled) {
  mDiacountEnabled = enabled;
  host_.setDiscountControlsEnabled(enabled);
}

// Reads the fields afresh on each call and also withdraws the permission: with an article number
// present, quantity "2" enables the discount, while "0" or an emptied quantity disables it.
void CashierKeypad::EnableDiscount() {
  const bool allowed = !host_.text(Field::Quantity).isEmpty() && !host_.text(Field::Number).isEmpty() &&
                       number(Field::Quantity) > 0;
  setDiscountEnabled(allowed);
}

// Returning true means the key was consumed, even when it was refused with a beep; the caller must
// then not try it as a command. With decimal false the point is appended as typed, so "12" becomes
// "12."; with decimal true it is stored as a comma, so "12" becomes "12,".
bool CashierKeypad::handledKeyNumeric(const QString& t, Field field, bool decimal) {
  const QString before = host_.text(field);
  if (!decimal) {
    if (t != QLatin1String(".") && !isDigitToken(t)) return false;
    host_.setText(field, before + t);
    host_.log(QStringLiteral("Cashier ::  handledKeyNumeric : Editfiled = ") + host_.text(field));
    return true;
  }
  if (isDigitToken(t)) {
    host_.setText(field, before + t);
    return true;
  }
  // Other tokens, such as "ENTER" or "%", are left to the state method.
  if (t != QLatin1String(".")) return false;
  // The quantity is a whole number: no decimal comma there.
  if (field == Field::Quantity || before.contains(QLatin1Char(','))) {
    host_.beep();
    return true;
  }
  // An empty field accepts the comma as well: the keys "." and "5" give ",5".
  host_.setText(field, before + QLatin1Char(','));
  return true;
}

// An empty field still consumes the key, with a beep, so it does not reach the unhandled-key
// branch of the state.
bool CashierKeypad::handledKeyBackspace(const QString& t, Field field) {
  if (t != QLatin1String("BACKSP")) return false;
  const QString text = host_.text(field);
  if (text.isEmpty())
    host_.beep();
  else
    host_.setText(field, text.left(text.size() - 1));
  return true;
}

bool CashierKeypad::handledKeyClear(const QString& t, Field field) {
  if (t != QLatin1String("CL")) return false;
  host_.setText(field, QString());
  host_.log(QStringLiteral("Cashier ::  HandledKeyClear : cleared"));
  return true;
}

// The three handlers accept different tokens, so at most one of them acts on a key and the
// short-circuit stops there. False means that the token is no editing key in any of them.
bool CashierKeypad::editField(const QString& t, Field field, bool decimal, bool backspaceFirst) {
  if (backspaceFirst)
    return handledKeyBackspace(t, field) || handledKeyNumeric(t, field, decimal) || handledKeyClear(t, field);
  return handledKeyNumeric(t, field, decimal) || handledKeyClear(t, field) || handledKeyBackspace(t, field);
}

void CashierKeypad::evaluateKey(const QString& token) {
  host_.log(QStringLiteral("Cashier :: EvaluateKey()"));
  // Tested before everything else, so a locked register refuses the commands common to all states
  // as well, cancellation included.
  if (locked_) {
    host_.message(lockedText());
    host_.log(QStringLiteral("Cashier :: Cashier was locked"));
    return;
  }
  host_.log(QStringLiteral("Cashier :: ASCII(key) = ") + QString::number(code(token)) +
            QStringLiteral("  CursorFocus = ") + QString::number(cursorFocus_));
  const QString t = normalise(token);
  host_.log(QStringLiteral("Cashier :: nach Umwandlung KEY = ") + t);

  // Commands of every state.
  if (t == QLatin1String("STORNO")) {
    host_.log(QStringLiteral("Cashier :: Storno"));
    // A cancellation voids a subtotal taken before: back to item entry, so
    // the stale sum can never be paid.
    if (host_.cancelItem() && cursorFocus_ == cursorCash) setCursor(cursorEAN);
    return;
  }
  // Ends whatever entry was in progress: product fields and quantity are emptied and the state
  // becomes EAN, whichever state the key came from.
  if (t == QLatin1String("RETOURE")) {
    host_.log(QStringLiteral("Cashier :: Retoure"));
    host_.returnItem();
    host_.clearProductFields();
    host_.setText(Field::Quantity, QString());
    setCursor(cursorEAN);
    return;
  }
  // Unlike a return, the two cash dialogs leave state and fields alone, so an entry in progress
  // can go on afterwards.
  if (t == QLatin1String("RMV")) {
    host_.log(QStringLiteral("Cashier :: CashRemoval"));
    host_.cashDialog(false);
    return;
  }
  if (t == QLatin1String("DIS")) {
    host_.log(QStringLiteral("Cashier :: CashDisposal"));
    host_.cashDialog(true);
    return;
  }

  // The state is read here, after the common commands. cursorNone and values without a block fall
  // through to the final log line and change nothing.
  switch (cursorFocus_) {
    case cursorNumber:
      stateNumber(t);
      return;
    case cursorEAN:
      stateEAN(t);
      return;
    case cursorQuantity:
      stateQuantity(t);
      return;
    case cursorDiscountItemPercent:
      stateDiscountPercent(t);
      return;
    case cursorDiscountItemPrice:
      stateDiscountPrice(t);
      return;
    case cursorCash:
      stateCash(t);
      return;
    default:
      break;
  }
  host_.log(QStringLiteral("Cashier :: Reached End of EvaluateKey() --- weird?"));
}

void CashierKeypad::stateNumber(const QString& t) {
  host_.log(QStringLiteral("Cashier :: Focus auf ProductNumber"));
  if (editField(t, Field::Number, false, false)) return;
  if (t == QLatin1String("ENTER")) {
    const QString nr = host_.text(Field::Number);
    // The number is copied before the search because the message below still needs it after a
    // failure. A failed search empties the field and keeps the state, so the next digits start a
    // new number.
    if (host_.searchProductNumber(nr)) {
      host_.log(QStringLiteral("Cashier ::  ProductNumber : ENTER : Artikel gefunden"));
      setCursor(cursorQuantity);
      host_.log(QStringLiteral("Cashier ::  ProductNumber : ENTER : Cursor auf Menge gesetzt"));
    } else {
      host_.log(QStringLiteral("Cashier ::  ProductNumber : ENTER : Artikel nicht gefunden"));
      host_.beep();
      host_.message(QStringLiteral("Artikelnummer ") + nr + QStringLiteral(" nicht gefunden:"));
      host_.setText(Field::Number, QString());
    }
    return;
  }
  if (t == QLatin1String("RCPT")) {
    host_.redoLastReceipt();
    return;
  }
  if (t == QLatin1String("TM")) {
    // A refused subtotal leaves the state unchanged; the host has already told the user why.
    if (!host_.subtotalItems()) return;
    host_.setReturnsEnabled(false);
    takeCash();
    host_.log(QStringLiteral(
        "Cashier ::  ProductNumber : TM : Zwischensumme berechnet und Cursor auf Gegeben gesetzt"));
    return;
  }
  if (t == QLatin1String("?")) {
    host_.productSearch(true);
    host_.log(QStringLiteral("Cashier ::  ProductNumber : ? : Artikel ausgew\u00E4hlt oder abgebrochen"));
    // Takes up the search's choice through the normal lookup. The nested call checks the lock and
    // reads cursorFocus_ again, so "ENTER" acts in whichever state holds after the search.
    evaluateKey(QStringLiteral("ENTER"));
    return;
  }
  host_.log(QStringLiteral("Cashier ::  ProductNumber : NICHT ABGEFANGENER KEY"));
  host_.beep();
  host_.log(QStringLiteral("Cashier :: Reached End of EvaluateKey() --- weird?"));
}

void CashierKeypad::stateEAN(const QString& t) {
  if (editField(t, Field::EAN, false, false)) return;
  // Looks up the Number field although this state edits EAN; the typed code is looked up by
  // "ENTEREAN" instead. A blank number is passed over silently, so "ENTER" after a search without
  // a choice raises no error.
  if (t == QLatin1String("ENTER")) {
    const QString nr = host_.text(Field::Number);
    if (host_.searchProductNumber(nr)) {
      setCursor(cursorQuantity);
    } else if (!nr.trimmed().isEmpty()) {
      host_.beep();
      host_.message(QStringLiteral("Artikel mit Produktnummer ") + nr + QStringLiteral(" nicht gefunden:"));
      host_.setText(Field::Number, QString());
    }
    return;
  }
  // On failure just the EAN text is emptied and the state stays, ready for the next code.
  if (t == QLatin1String("ENTEREAN")) {
    const QString ean = host_.text(Field::EAN);
    if (host_.searchProductEAN(ean)) {
      setCursor(cursorQuantity);
    } else if (!ean.trimmed().isEmpty()) {
      host_.beep();
      host_.message(QStringLiteral("Artikel mit Produkt-EAN ") + ean + QStringLiteral(" nicht gefunden:"));
      host_.setText(Field::EAN, QString());
    }
    return;
  }
  if (t == QLatin1String("TM")) {
    if (!host_.subtotalItems()) return;
    takeCash();
    return;
  }
  if (t == QLatin1String("?")) {
    setCursor(cursorEAN);
    host_.productSearch(false);
    host_.log(QStringLiteral("Cashier ::  ProductEAN : ? : Artikel ausgew\u00E4hlt oder abgebrochen"));
    evaluateKey(QStringLiteral("ENTER"));
    return;
  }
  host_.beep();
  host_.log(QStringLiteral("Cashier :: Reached End of EvaluateKey() --- weird?"));
}

void CashierKeypad::stateQuantity(const QString& t) {
  if (editField(t, Field::Quantity, true, true)) return;
  if (t == QLatin1String("ENTER")) {
    if (!host_.text(Field::Quantity).isEmpty()) {
      // Books before anything is cleared, so a refused position keeps its article and just the
      // quantity has to be typed again. An empty quantity skips booking and clearing and simply
      // goes back to the EAN state.
      if (!host_.newItem()) {
        quantityAgain();
        return;
      }
      host_.clearProductFields();
      host_.setText(Field::Quantity, QString());
    }
    setCursor(cursorEAN);
    // The next scan follows within milliseconds (a scanner types that fast):
    // the keys are in GTIN/EAN as soon as the item is booked.
    host_.focusField(Field::EAN);
    return;
  }
  if (t == QLatin1String("%") || t == QLatin1String("$")) {
    const bool percent = t == QLatin1String("%");
    if (number(Field::Quantity) >= 0) {
      // Page and controls are made ready before the focus goes to the discount field. The state
      // set afterwards has to match that field, since it decides where the following digits are
      // written.
      setDiscountEnabled(true);
      host_.showTabPage(3);
      const Field field = percent ? Field::DiscountPercent : Field::DiscountPrice;
      host_.focusField(field);
      setCursor(percent ? cursorDiscountItemPercent : cursorDiscountItemPrice);
    } else {
      if (!percent) setDiscountEnabled(false);
      host_.beep();
    }
    return;
  }
  host_.log(QStringLiteral("Cashier :: CursorQuantity Key nicht abgefangen ") + QString::number(code(t)));
  host_.beep();
  host_.log(QStringLiteral("Cashier :: Reached End of EvaluateKey() --- weird?"));
}

// An empty refusal text means the amount is accepted. Unlike the two discount checks below, a
// refusal here also empties the field.
bool CashierKeypad::amountAccepted(Field field) {
  const QString refusal = Currency::inputRefusal(number(field));
  if (refusal.isEmpty()) return true;
  host_.beep();
  host_.message(refusal);
  host_.setText(field, QString());
  return false;
}

void CashierKeypad::quantityAgain() {
  host_.setText(Field::Quantity, QString());
  host_.showTabPage(0);
  setCursor(cursorQuantity);
  host_.focusField(Field::Quantity);
}

// Must come before the checks that use number(), which ignores a failed parse. Blank text passes,
// so "ENTER" without a discount is not reported as a bad number.
bool CashierKeypad::discountReadable(Field field) {
  const QString typed = host_.text(field).trimmed();
  bool read = false;
  // A percentage carries no currency sign.
  NumberFormat::parseDouble(
      typed, &read,
      field == Field::DiscountPercent ? NumberFormat::Unit::Other : NumberFormat::Unit::Currency);
  if (typed.isEmpty() || read) return true;
  host_.beep();
  host_.message(QStringLiteral("Der Preisnachlass \u201E") + typed +
                QStringLiteral("\u201C ist keine g\u00FCltige Zahl."));
  return false;
}

bool CashierKeypad::discountNotNegative(Field field) {
  if (number(field) >= 0) return true;
  host_.beep();
  host_.message(QStringLiteral("Eine negative Rabattierung ist nicht zul\u00E4ssig."));
  return false;
}

// The order matters: the other discount is emptied before booking so that one discount applies,
// while the own field stays filled until newItem has run. With "10" typed as percent, then "$",
// "2" and "ENTER", the 10 is dropped and the 2 is used. After a refusal both discounts are gone,
// and quantityAgain returns to the quantity with the article kept.
void CashierKeypad::bookDiscounted(Field other, Field own) {
  host_.disableDiscountField(other);
  if (!host_.newItem()) {
    host_.disableDiscountField(own);
    quantityAgain();
    return;
  }
  host_.clearProductFields();
  host_.setText(Field::Quantity, QString());
  host_.disableDiscountField(own);
  host_.showTabPage(0);
  setCursor(cursorEAN);
  // The next scan goes where the marker is.
  host_.focusField(Field::EAN);
}

void CashierKeypad::stateDiscountPercent(const QString& t) {
  if (editField(t, Field::DiscountPercent, true, true)) return;
  // Switches the state alone; the text typed so far stays in its field until bookDiscounted
  // empties it.
  if (t == QLatin1String("$")) {
    setCursor(cursorDiscountItemPrice);
    return;
  }
  if (t == QLatin1String("ENTER")) {
    if (!discountReadable(Field::DiscountPercent) || !discountNotNegative(Field::DiscountPercent)) return;
    // Exactly 100 passes. A higher value stays in the field to be corrected.
    if (number(Field::DiscountPercent) > 100) {
      host_.message(QStringLiteral("Eine Rabattierung \u00FCber 100% hinaus ist nicht zul\u00E4ssig."));
      return;
    }
    bookDiscounted(Field::DiscountPrice, Field::DiscountPercent);
    return;
  }
  host_.log(QStringLiteral("Cashier :: CursorDiscountItemPercent Key nicht abgefangen ") +
            QString::number(code(t)));
  host_.beep();
  host_.log(QStringLiteral("Cashier :: Reached End of EvaluateKey() --- weird?"));
}

void CashierKeypad::stateDiscountPrice(const QString& t) {
  if (editField(t, Field::DiscountPrice, true, true)) return;
  if (t == QLatin1String("%")) {
    setCursor(cursorDiscountItemPercent);
    return;
  }
  if (t == QLatin1String("ENTER")) {
    if (!discountReadable(Field::DiscountPrice) || !amountAccepted(Field::DiscountPrice)) return;
    if (!discountNotNegative(Field::DiscountPrice)) return;
    // Three pieces at 0,70 multiply to slightly less than 2.1 in binary, so a plain comparison
    // would refuse a discount of 2,10. Rounded to cents both sides are 210 and it passes; 2,11
    // gives 211 and is refused.
    const double gross = number(Field::GrossPrice);
    const double quantity = number(Field::Quantity);
    const double discount = number(Field::DiscountPrice);
    // Compared in cents, so a discount equal to the position price passes
    // whatever the binary rounding of the product.
    if (std::llround(discount * 100) > std::llround(quantity * gross * 100)) {
      host_.message(
          QStringLiteral("Eine Rabattierung \u00FCber den Positionspreis hinaus ist nicht zul\u00E4ssig."));
      return;
    }
    bookDiscounted(Field::DiscountPercent, Field::DiscountPrice);
    return;
  }
  host_.log(QStringLiteral("Cashier :: CursorDiscountItemPrice Key nicht abgefangen ") +
            QString::number(code(t)));
  host_.beep();
  host_.log(QStringLiteral("Cashier :: Reached End of EvaluateKey() --- weird?"));
}

// To be called after subtotalItems has succeeded; it takes no subtotal itself.
void CashierKeypad::takeCash() {
  setCursor(cursorCash);
  // The amount given takes the keys as soon as the marker shows it: the
  // cashier types it straight after the subtotal, and no key may still go
  // into the field the subtotal was taken from.
  host_.focusField(Field::Cash);
}

void CashierKeypad::stateCash(const QString& t) {
  if (editField(t, Field::Cash, true, true)) return;
  if (t == QLatin1String("ENTER") || t == QLatin1String("CH1") || t == QLatin1String("CH2") ||
      t == QLatin1String("CH3")) {
    // The amount given is checked for "ENTER" alone; the CH tokens go to totalItems without a look
    // at the Cash field.
    if (t == QLatin1String("ENTER") && !amountAccepted(Field::Cash)) return;
    // The next receipt is started after the sale is complete. If totalItems returns false, the
    // payment state and the typed amount stay, so another payment token can follow.
    if (host_.totalItems(t)) {
      host_.headerPrint();
      setCursor(cursorEAN);
      host_.focusField(Field::EAN);
    }
    return;
  }
  host_.log(QStringLiteral("Cashier :: cursorCash Key nicht abgefangen ") + QString::number(code(t)));
  host_.beep();
  host_.log(QStringLiteral("Cashier :: Reached End of EvaluateKey() --- weird?"));
}
