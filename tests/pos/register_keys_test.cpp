// The register as a cashier uses it: the window shown and active, keys typed
// into the focused field, the on-screen keys clicked. Each key does on the
// focused field what the keypad table says; Return and the on-screen Enter
// confirm a discount the same way; "+" typed into the window takes the
// subtotal, typed into a field it is typed there;
// after a discounted position the next scan goes into GTIN/EAN; a receipt
// that could not be stored shows nothing as paid and can be paid again; a
// cancellation after the subtotal replaces the sum on the customer display.
#include "CashierCustomerDisplay.h"
#include "CashierReturns.h"
#include "Insertion.h"
#include "MaskedField.h"
#include "pos_support.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

const QString kBall = QStringLiteral("2144711111018");  // 34,99
const QString kLimitMessage =
    QStringLiteral("Eine Rabattierung \u00FCber den Positionspreis hinaus ist nicht zul\u00E4ssig.");

class RegisterKeys : public RegisterTest {
 protected:
  // The register, shown and active, the focus in GTIN/EAN.
  std::unique_ptr<Cashier> openShown() {
    auto c = open();
    c->show();
    QApplication::setActiveWindow(c.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(c.get()));
    c->EditEAN->setFocus();
    EXPECT_EQ(focused(), c->EditEAN);
    return c;
  }
  static QWidget* focused() { return QApplication::focusWidget(); }
  // Keys typed on the keyboard go to the focused field.
  static void typeFocused(const QString& keys) { QTest::keyClicks(focused(), keys); }
  static void keyFocused(Qt::Key k) { QTest::keyClick(focused(), k); }
  // Scans the ball and types the quantity into "Menge" once it has the focus.
  static void scanWithQuantity(Cashier& c, const QString& quantity) {
    typeFocused(kBall);
    ASSERT_EQ(c.cursorFocus(), CashierKeypad::cursorQuantity);
    DeferredCall::advance(250);
    ASSERT_EQ(focused(), c.EditItemQuantity);
    typeFocused(quantity);
  }
};

// How the cashier confirms a typed discount.
enum class Confirm { Return, KeypadEnter, Tab, OnScreenEnter };

void confirm(Cashier& c, Confirm how) {
  switch (how) {
    case Confirm::Return:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      break;
    case Confirm::KeypadEnter:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
      break;
    case Confirm::Tab:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      break;
    case Confirm::OnScreenEnter:
      c.keyFor(QStringLiteral("ENTER"))->click();
      break;
  }
}

TEST_F(RegisterKeys, ADiscountIsConfirmedAlikeByEveryConfirmingKey) {
  const struct {
    const char* what;
    Confirm how;
    const char* discountKey;  // "$" in euro, "%" in percent
    const char* tooMuch;
    const char* discount;
    const char* price;
  } cases[] = {
      {"Return, euro", Confirm::Return, "$", "35,00", "5,00", "29,99"},
      {"keypad Enter, euro", Confirm::KeypadEnter, "$", "35,01", "34,99", "0,00"},
      {"Tab, euro", Confirm::Tab, "$", "35", "4,99", "30,00"},
      {"on-screen Enter, euro", Confirm::OnScreenEnter, "$", "35,00", "5,00", "29,99"},
      {"Return, percent", Confirm::Return, "%", "100,5", "10", "31,49"},
      {"on-screen Enter, percent", Confirm::OnScreenEnter, "%", "101", "10", "31,49"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    messages.clear();
    auto c = openShown();
    scanWithQuantity(*c, QStringLiteral("1"));
    const bool euro = QLatin1String(k.discountKey) == QLatin1String("$");
    QLineEdit* field = euro ? c->EditDiscountItemPrice : c->EditDiscountItemPercent;
    press(*c, QString::fromLatin1(k.discountKey));
    ASSERT_EQ(focused(), field);

    // More than the position price: the message, nothing booked, the
    // discount still there to be corrected.
    typeFocused(QString::fromLatin1(k.tooMuch));
    confirm(*c, k.how);
    EXPECT_EQ(messages.size(), 1);
    if (!messages.isEmpty()) {
      EXPECT_EQ(lastMessage(),
                euro ? kLimitMessage
                     : QStringLiteral("Eine Rabattierung \u00FCber 100% hinaus ist nicht zul\u00E4ssig."));
    }
    EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
    EXPECT_EQ(c->cursorFocus(),
              euro ? CashierKeypad::cursorDiscountItemPrice : CashierKeypad::cursorDiscountItemPercent);
    EXPECT_EQ(field->text(), QString::fromLatin1(k.tooMuch));

    // Corrected: booked at the discounted price, back to GTIN/EAN.
    field->selectAll();
    typeFocused(QString::fromLatin1(k.discount));
    confirm(*c, k.how);
    ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
    EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), QString::fromLatin1(k.price));
    EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
    EXPECT_EQ(messages.size(), 1);
    c->close();
  }
}

// A discount that reads as no number (pasted, as no key types it) is told as
// such when it is confirmed: nothing is booked, the text stays to be
// corrected, and corrected it is taken. A percentage with a currency sign
// is none, as one with "%" is none.
TEST_F(RegisterKeys, ADiscountThatReadsAsNoNumberIsToldAndBooksNothing) {
  const struct {
    const char* key;
    const char* pasted;
  } cases[] = {{"$", "1'2"}, {"%", "1'2"}, {"%", "10 €"}, {"%", "€10"}, {"%", "10 %"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.key) + " " + k.pasted);
    messages.clear();
    auto c = openShown();
    scanWithQuantity(*c, QStringLiteral("1"));
    QLineEdit* field = *k.key == '$' ? c->EditDiscountItemPrice : c->EditDiscountItemPercent;
    press(*c, QString::fromLatin1(k.key));
    ASSERT_EQ(focused(), field);
    const QString pasted = QString::fromUtf8(k.pasted);
    ASSERT_TRUE(testsupport::insertBy(field, pasted, testsupport::Insertion::CtrlV));
    ASSERT_EQ(field->text(), pasted);
    keyFocused(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(lastMessage(), QString::fromUtf8("Der Preisnachlass „") + pasted +
                                 QString::fromUtf8("“ ist keine gültige Zahl."));
    EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
    EXPECT_EQ(field->text(), pasted);
    EXPECT_EQ(focused(), field);

    field->setText(QStringLiteral("1"));
    keyFocused(Qt::Key_Return);
    ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
    EXPECT_EQ(messages.size(), 1);
    c->close();
  }
}

// An amount the calculations cannot carry, typed as the euro discount or as
// "Gegeben", is refused with the reason when it is confirmed: nothing is
// booked or paid and the field is empty for the amount meant.
TEST_F(RegisterKeys, AnAmountBeyondTheLimitIsRefusedInTheAmountFields) {
  const struct {
    const char* what;
    bool cash;  // "Gegeben" after the subtotal, else the euro discount
    const char* accepted;
  } cases[] = {{"discount in euro", false, "5,00"}, {"Gegeben", true, "50"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    messages.clear();
    const qint64 receipts = count("select count(*) from cashsales");
    auto c = openShown();
    scanWithQuantity(*c, QStringLiteral("1"));
    QLineEdit* field = c->EditDiscountItemPrice;
    if (k.cash) {
      keyFocused(Qt::Key_Return);
      press(*c, "TM");
      field = c->TextFieldCash;
      field->setFocus();
    } else {
      press(*c, "$");
    }
    ASSERT_EQ(focused(), field);
    typeFocused(QStringLiteral("999999999999999"));
    keyFocused(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Der Betrag ist zu gro\u00DF.")))
        << lastMessage().toStdString();
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(c->ListBoxItems->rowCount(), k.cash ? 1 : 0);
    EXPECT_EQ(count("select count(*) from cashsales"), receipts);

    // The amount meant is taken.
    field->setFocus();
    typeFocused(QString::fromLatin1(k.accepted));
    keyFocused(Qt::Key_Return);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
    EXPECT_EQ(count("select count(*) from cashsales"), receipts + (k.cash ? 1 : 0));
    c->close();
  }
}

TEST_F(RegisterKeys, AfterADiscountedPositionTheNextScanGoesIntoTheEANField) {
  auto c = openShown();
  scanWithQuantity(*c, QStringLiteral("1"));
  press(*c, "$");
  typeFocused(QStringLiteral("5"));
  keyFocused(Qt::Key_Return);
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(focused(), c->EditEAN);
  // The next scan, typed at once: an article found, nothing in "Menge".
  typeFocused(kBall);
  EXPECT_EQ(c->EditEAN->text(), kBall);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
  EXPECT_TRUE(c->EditItemQuantity->text().isEmpty());
}

// A scanner types the next code within milliseconds: however the quantity
// was confirmed, the keys are in GTIN/EAN as soon as the item is booked,
// and no focus move still pending from the scan takes them away again.
TEST_F(RegisterKeys, AfterABookedItemTheNextScanGoesIntoTheEANFieldAtOnce) {
  const struct {
    const char* what;
    Confirm how;
    bool quantityOnScreen;  // the quantity clicked on the on-screen keys before the field took the focus
  } cases[] = {
      {"on-screen Enter", Confirm::OnScreenEnter, false},
      {"on-screen quantity and Enter at once", Confirm::OnScreenEnter, true},
      {"Return", Confirm::Return, false},
      {"keypad Enter", Confirm::KeypadEnter, false},
      {"Tab", Confirm::Tab, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    auto c = openShown();
    if (k.quantityOnScreen) {
      typeFocused(kBall);
      ASSERT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
      press(*c, QStringLiteral("3"));
      ASSERT_EQ(c->EditItemQuantity->text(), "3");
    } else {
      scanWithQuantity(*c, QStringLiteral("3"));
    }
    confirm(*c, k.how);
    ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
    EXPECT_EQ(c->ListBoxItems->item(0, 9)->text(), "104,97");
    // No time passes before the next scan.
    EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
    EXPECT_EQ(focused(), c->EditEAN);
    DeferredCall::advance(250);
    EXPECT_EQ(focused(), c->EditEAN);
    typeFocused(kBall);
    EXPECT_EQ(c->EditEAN->text(), kBall);
    EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
    EXPECT_TRUE(c->EditItemQuantity->text().isEmpty());
    EXPECT_EQ(c->ListBoxItems->rowCount(), 1);
    c->close();
  }
}

// A returned article is copied into the fields like a found one; after the
// return the next scan still goes into the EAN field, also later.
TEST_F(RegisterKeys, AfterAReturnTheNextScanGoesIntoTheEANField) {
  Cashier::setReturnsRunner([](CashierReturns& d) {
    d.EditNumber->setText("11102");
    ASSERT_TRUE(d.lookupNumber());
    d.EditQuantity->setText("1");
    d.PushSave_Action();
  });
  auto c = openShown();
  press(*c, "RETOURE");
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(focused(), c->EditEAN);
  DeferredCall::advance(250);
  EXPECT_EQ(focused(), c->EditEAN);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  typeFocused(kBall);
  EXPECT_EQ(c->EditEAN->text(), kBall);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
  EXPECT_EQ(beeps, 0);
}

// "+" typed into an entry field is typed there; "+" typed into the window
// itself takes the subtotal, as the key "Abschluss" does.
TEST_F(RegisterKeys, PlusTypedIntoAFieldIsTypedThereAndIntoTheWindowTakesTheSubtotal) {
  auto c = openShown();
  scanWithQuantity(*c, QStringLiteral("2"));
  keyFocused(Qt::Key_Return);
  DeferredCall::advance(250);
  ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
  ASSERT_EQ(focused(), c->EditEAN);
  typeFocused(QStringLiteral("+"));
  EXPECT_EQ(c->EditEAN->text(), QStringLiteral("+"));
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_TRUE(c->TextFieldTotal->text().isEmpty());
  c->EditEAN->clear();

  type(*c, QStringLiteral("+"));
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorCash);
  EXPECT_EQ(c->TextFieldTotal->text(), "69,98");
  EXPECT_EQ(focused(), c->TextFieldCash);
  typeFocused(QStringLiteral("100"));
  keyFocused(Qt::Key_Return);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
  EXPECT_EQ(c->TextFieldChange->text(), "30,02");
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_EQ(focused(), c->EditEAN);
}

TEST_F(RegisterKeys, TheAmountGivenTakesTheKeysTypedStraightAfterTheSubtotal) {
  const struct {
    const char* how;
    bool clicked;  // "Abschluss" clicked, else "+" typed into the window
  } cases[] = {{"Abschluss clicked", true}, {"+ typed into the window", false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.how);
    auto c = openShown();
    scanWithQuantity(*c, QStringLiteral("2"));
    keyFocused(Qt::Key_Return);
    DeferredCall::advance(250);
    ASSERT_EQ(focused(), c->EditEAN);
    if (k.clicked)
      press(*c, QStringLiteral("TM"));
    else
      type(*c, QStringLiteral("+"));
    ASSERT_EQ(c->cursorFocus(), CashierKeypad::cursorCash);
    // No time passes: the cashier types the amount at once.
    EXPECT_EQ(focused(), c->TextFieldCash);
    typeFocused(QStringLiteral("150"));
    EXPECT_EQ(c->TextFieldCash->text(), "150");
    EXPECT_EQ(c->EditEAN->text(), QString());
    EXPECT_EQ(c->EditItemQuantity->text(), QString());
    keyFocused(Qt::Key_Return);
    EXPECT_EQ(c->TextFieldChange->text(), "80,02");
    EXPECT_EQ(focused(), c->EditEAN);
    c->close();
  }
}

TEST_F(RegisterKeys, AReceiptNumberTakenMeanwhileDoesNotBlockThePayment) {
  const qint64 receipts = count("select count(*) from cashsales");
  auto c = openShown();
  scanWithQuantity(*c, QStringLiteral("1"));
  keyFocused(Qt::Key_Return);
  press(*c, "TM");
  ASSERT_NE(c->currentSale(), nullptr);
  // Another register stores a receipt under the number this one saw free.
  const qint64 seen = c->currentSale()->number;
  ASSERT_TRUE(ls.db().ExecuteSQL("insert into cashsales (number, totalamount) values (?, 1)", {seen}));
  press(*c, "CH1");
  EXPECT_EQ(count("select count(*) from cashsales"), receipts + 2);
  EXPECT_EQ(count("select count(*) from cashsales where number = " + QString::number(seen)), 1);
  EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
  EXPECT_FALSE(messages.contains(QStringLiteral("Fehler: Der Bon konnte nicht gespeichert werden!")));
}

TEST_F(RegisterKeys, ARefusedStoreShowsNothingAsPaidAndTheRetryIsStored) {
  const qint64 receipts = count("select count(*) from cashsales");
  auto c = openShown();
  scanWithQuantity(*c, QStringLiteral("1"));
  keyFocused(Qt::Key_Return);
  press(*c, "TM");
  EXPECT_EQ(c->customerDisplay()->line1(), "SUMME");
  ASSERT_TRUE(ls.db().ExecuteSQL("alter table cashsaleitems rename to cashsaleitems_away"));
  c->TextFieldCash->setFocus();
  typeFocused(QStringLiteral("50"));
  keyFocused(Qt::Key_Return);
  EXPECT_EQ(lastMessage(), "Fehler: Der Bon konnte nicht gespeichert werden!");
  EXPECT_EQ(c->customerDisplay()->line1(), "SUMME");
  EXPECT_TRUE(c->TextFieldChange->text().isEmpty());
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorCash);
  EXPECT_EQ(count("select count(*) from cashsales"), receipts);

  ASSERT_TRUE(ls.db().ExecuteSQL("alter table cashsaleitems_away rename to cashsaleitems"));
  c->TextFieldCash->setFocus();
  keyFocused(Qt::Key_Return);
  EXPECT_EQ(count("select count(*) from cashsales"), receipts + 1);
  EXPECT_EQ(c->customerDisplay()->line1(), QStringLiteral("Gegeben: 50,00 \u20AC"));
  EXPECT_EQ(c->customerDisplay()->line2(), QStringLiteral("R\u00FCck: 15,01"));
  EXPECT_EQ(c->TextFieldChange->text(), "15,01");
}

// A cancellation leaves the customer display as it was, before and after
// the subtotal; the sale has to be closed again.
TEST_F(RegisterKeys, ACancellationLeavesTheCustomerDisplayUntouched) {
  auto c = openShown();
  scanWithQuantity(*c, QStringLiteral("1"));
  keyFocused(Qt::Key_Return);
  DeferredCall::advance(250);
  scanWithQuantity(*c, QStringLiteral("2"));
  keyFocused(Qt::Key_Return);
  c->customerDisplay()->setDisplay(QStringLiteral("Ball"), QStringLiteral("34,99"));
  c->ListBoxItems->selectRow(0);
  press(*c, "STORNO");
  EXPECT_EQ(c->ListBoxItems->rowCount(), 3);
  EXPECT_EQ(c->customerDisplay()->line1(), "Ball");
  EXPECT_EQ(c->customerDisplay()->line2(), "34,99");
  press(*c, "TM");
  EXPECT_EQ(c->customerDisplay()->line1(), "SUMME");
  EXPECT_EQ(c->TextFieldTotal->text(), "69,98");
  const QString sum = c->customerDisplay()->line2();
  c->ListBoxItems->selectRow(1);
  press(*c, "STORNO");
  EXPECT_EQ(c->ListBoxItems->rowCount(), 4);
  EXPECT_EQ(c->customerDisplay()->line1(), "SUMME");
  EXPECT_EQ(c->customerDisplay()->line2(), sum);
  // The subtotal is void: the sale has to be closed again.
  EXPECT_TRUE(c->TextFieldTotal->text().isEmpty());
  EXPECT_TRUE(c->PushButtonSubtotal->isEnabled());
  EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorEAN);
}

TEST_F(RegisterKeys, TheRegisterIsModalWithinItsParentWithoutBeingShownTwice) {
  QWidget parent;
  parent.show();
  auto c = open(&parent);
  c->show();
  struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Hide) ++hides;
      return false;
    }
  } counter;
  c->installEventFilter(&counter);
  DeferredCall::advance(100);
  EXPECT_EQ(c->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(counter.hides, 0);
  c->removeEventFilter(&counter);
}

}  // namespace

// A position or a receipt whose amount the program cannot carry is refused
// with the reason before anything is booked or stored; the quantity is typed
// again and the amount meant is booked.
TEST_F(RegisterKeys, APositionOrReceiptBeyondTheAmountLimitIsRefusedBeforeItIsBooked) {
  const struct {
    const char* what;
    const char* first;   // quantity booked first ("" for none)
    const char* second;  // the quantity refused
    const char* message;
  } cases[] = {
      {"position", "", "99999999", "Der Betrag der Position ist zu gro\u00DF."},
      {"receipt", "17000000", "17000000", "Die Summe des Bons w\u00E4re zu gro\u00DF."},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    messages.clear();
    const qint64 receipts = count("select count(*) from cashsales");
    const double stockBefore = stock(1);
    auto c = openShown();
    int rows = 0;
    if (*k.first) {
      scanWithQuantity(*c, QString::fromLatin1(k.first));
      keyFocused(Qt::Key_Return);
      DeferredCall::advance(250);
      ASSERT_EQ(c->ListBoxItems->rowCount(), ++rows);
    }
    scanWithQuantity(*c, QString::fromLatin1(k.second));
    keyFocused(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(k.message))) << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("999.999.999,99"))) << lastMessage().toStdString();
    EXPECT_EQ(c->ListBoxItems->rowCount(), rows);
    EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
    EXPECT_EQ(focused(), c->EditItemQuantity);
    EXPECT_TRUE(c->EditItemQuantity->text().isEmpty());
    EXPECT_EQ(c->EditNumber->text(), QStringLiteral("11101"));

    // The quantity meant is booked and paid.
    typeFocused(QStringLiteral("1"));
    keyFocused(Qt::Key_Return);
    EXPECT_EQ(c->ListBoxItems->rowCount(), rows + 1);
    press(*c, "TM");
    typeFocused(QStringLiteral("999999999"));
    keyFocused(Qt::Key_Return);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(count("select count(*) from cashsales"), receipts + 1);
    EXPECT_DOUBLE_EQ(stock(1), stockBefore - 1 - QString::fromLatin1(k.first).toDouble());
    c->close();
  }
}

// A price reduction below zero would raise the price: it is refused like
// one above 100 % or above the position price, and nothing is booked.
TEST_F(RegisterKeys, ANegativeDiscountIsRefused) {
  for (const char* token : {"%", "$"}) {
    SCOPED_TRACE(token);
    messages.clear();
    auto c = openShown();
    scanWithQuantity(*c, QStringLiteral("1"));
    press(*c, QString::fromLatin1(token));
    QLineEdit* field = *token == '%' ? c->EditDiscountItemPercent : c->EditDiscountItemPrice;
    ASSERT_EQ(focused(), field);
    typeFocused(QStringLiteral("-50"));
    keyFocused(Qt::Key_Return);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(lastMessage(), QStringLiteral("Eine negative Rabattierung ist nicht zul\u00E4ssig."));
    EXPECT_EQ(c->ListBoxItems->rowCount(), 0);
    EXPECT_EQ(focused(), field);
    EXPECT_EQ(field->text(), QStringLiteral("-50"));
    c->close();
  }
}

// Whatever had the keyboard before a key (the item list a row was chosen
// in), afterwards it is in the field of the keypad's state.
TEST_F(RegisterKeys, AfterEveryKeyTheKeyboardIsInTheFieldOfTheCurrentState) {
  const struct {
    const char* token;
    int state;
  } cases[] = {{"STORNO", CashierKeypad::cursorEAN},
               {"7", CashierKeypad::cursorEAN},
               {"CL", CashierKeypad::cursorEAN},
               {"TM", CashierKeypad::cursorCash}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.token);
    auto c = openShown();
    scanWithQuantity(*c, QStringLiteral("1"));
    keyFocused(Qt::Key_Return);
    DeferredCall::advance(250);
    ASSERT_EQ(c->ListBoxItems->rowCount(), 1);
    c->ListBoxItems->setFocus();
    c->ListBoxItems->selectRow(0);
    ASSERT_EQ(focused(), c->ListBoxItems);
    press(*c, QString::fromLatin1(k.token));
    EXPECT_EQ(c->cursorFocus(), k.state);
    EXPECT_EQ(focused(), k.state == CashierKeypad::cursorCash ? static_cast<QWidget*>(c->TextFieldCash)
                                                              : static_cast<QWidget*>(c->EditEAN));
    // The next scan goes into GTIN/EAN.
    if (k.state == CashierKeypad::cursorEAN) {
      c->EditEAN->clear();
      typeFocused(kBall);
      EXPECT_EQ(c->cursorFocus(), CashierKeypad::cursorQuantity);
    }
    c->close();
  }
}
