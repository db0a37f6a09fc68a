// The keypad state machine as a table: a start state, a sequence of tokens,
// and the state, field texts, positions and messages that result.
#include "CashierItems.h"
#include "CashierKeypad.h"
#include "global/NumberFormat.h"

#include <QMap>

#include <QStringList>
#include <cctype>

#include <gtest/gtest.h>

namespace {

using F = CashierKeypad::Field;

struct Product {
  QString number, ean, gross;
};

// A register on plain texts: two products, positions priced like the real
// register, payments checked against the total.
class FakeRegister : public CashierKeypad::Host {
 public:
  // The fields by their key. A field that was never set reads as an empty text.
  QMap<F, QString> fields;
  QList<Product> products{{"11101", "2144711111018", "34,99"}, {"20202", "4000000000002", "2,50"}};
  QStringList messages;
  // The host calls in the order they arrive, with their argument where it matters, so a test can
  // compare a whole sequence.
  QStringList calls;
  QStringList focusMoves;  // the fields given the keyboard focus, in order
  int beeps = 0;
  // One price per booked position. A completed payment empties the list, so zero positions can
  // mean paid as well as never booked.
  std::vector<double> prices;
  bool subtotalAllowed = true;
  double total = 0;

  QString text(F f) const override { return fields.value(f); }
  void setText(F f, const QString& t) override { fields[f] = t; }
  void markField(int, int) override {}
  // Fills the three product fields and leaves quantity and discounts alone. It returns true so
  // that the searches can pass its result straight on.
  bool copy(const Product& p) {
    fields[F::Number] = p.number;
    fields[F::EAN] = p.ean;
    fields[F::GrossPrice] = p.gross;
    return true;
  }
  // A miss changes no field and adds no message. The emptied field, the beep and the text that the
  // table expects for an unknown article come from the keypad.
  bool searchProductNumber(const QString& nr) override {
    for (const Product& p : products)
      if (p.number.compare(nr, Qt::CaseInsensitive) == 0) return copy(p);
    return false;
  }
  bool searchProductEAN(const QString& ean) override {
    for (const Product& p : products)
      if (p.ean.compare(ean, Qt::CaseInsensitive) == 0) return copy(p);
    return false;
  }
  void clearProductFields() override {
    fields[F::Number].clear();
    fields[F::EAN].clear();
    fields[F::GrossPrice].clear();
  }
  // Positions priced above this are refused, as the register refuses
  // amounts beyond its limit.
  double refuseAbove = 1e9;
  // Prices the position from the quantity, the gross price and both discount fields. The result
  // false tells the keypad that nothing was booked, and it goes back to the quantity. 999999999
  // pieces at 2,50 make 2499999997.50, which is above the limit and is refused.
  bool newItem() override {
    const double price = CashierItems::positionPrice(
        CashierItems::toNumber(fields[F::Quantity]), CashierItems::toNumber(fields[F::GrossPrice]),
        CashierItems::toNumber(fields[F::DiscountPrice]), CashierItems::toNumber(fields[F::DiscountPercent]));
    if (price > refuseAbove) {
      messages << "refused";
      return false;
    }
    prices.push_back(CashierItems::positionPrice(CashierItems::toNumber(fields[F::Quantity]),
                                                 CashierItems::toNumber(fields[F::GrossPrice]),
                                                 CashierItems::toNumber(fields[F::DiscountPrice]),
                                                 CashierItems::toNumber(fields[F::DiscountPercent])));
    return true;
  }
  bool subtotalItems() override {
    calls << "subtotal";
    // The sum starts from zero each time, so a repeated subtotal doesn't count positions twice.
    total = 0;
    for (double p : prices) total += p;
    return subtotalAllowed;
  }
  // Only ENTER, the cash payment, is checked against the total of the last subtotal; card tokens
  // pass. Four pieces at 2,50 make 10: with 5 given the payment is refused and the position stays,
  // with 20 it succeeds and the positions are cleared.
  bool totalItems(const QString& token) override {
    calls << "total " + token;
    if (token == "ENTER" && CashierItems::toNumber(fields[F::Cash]) < total) {
      messages << "Der gegebene Betrag ist zu niedrig.";
      return false;
    }
    prices.clear();
    return true;
  }
  void headerPrint() override { calls << "header"; }
  bool cancelItem() override {
    calls << "cancel";
    return true;
  }
  void returnItem() override { calls << "return"; }
  void cashDialog(bool isInput) override { calls << (isInput ? "deposit" : "removal"); }
  // Acts as if the second product had been picked, setting its number only. The keypad has to look
  // up the rest.
  void productSearch(bool asSheet) override {
    calls << (asSheet ? "search sheet" : "search modal");
    fields[F::Number] = "20202";
  }
  void redoLastReceipt() override { calls << "redo"; }
  void setReturnsEnabled(bool e) override { calls << (e ? "returns on" : "returns off"); }
  void setDiscountControlsEnabled(bool) override {}
  // Disabling also empties the field. newItem() reads both discount fields, so a value left behind
  // would be passed into the price.
  void disableDiscountField(F f) override { fields[f].clear(); }
  void showTabPage(int page) override { calls << QString("page %1").arg(page); }
  // Only the EAN and cash fields are recorded by name, as the tests need no others.
  void focusField(F f) override { focusMoves << (f == F::EAN ? "EAN" : f == F::Cash ? "Cash" : "other"); }
  void beep() override { ++beeps; }
  void message(const QString& t) override { messages << t; }
  void log(const QString&) override {}
};

// One row of the table. The start and end states are the keypad's state numbers: in the rows
// below, 1 takes the article number, 2 the quantity, 3 the EAN, 4 the cash, 8 a price discount and
// 9 a percentage.
struct Case {
  const char* name;
  int start;
  const char* tokens;  // blank-separated; "_" stands for a blank token
  int state;
  // The one field whose text is compared at the end. It need not be the field that the end state
  // writes to.
  F field;
  const char* fieldText;
  int positions;
  // Compared only if positions is above zero. Three pieces at 34,99 give 104.97, and two at 2,50
  // less 15 percent give 4.25.
  double lastPrice;
  int beeps;
  const char* message;  // the last message, "" for none
};

// clang-format off
const Case kCases[] = {
  {"digits go to the EAN field", 3, "4 0 0 6", 3, F::EAN, "4006", 0, 0, 0, ""},
  {"EAN found leads to the quantity", 3, "2 1 4 4 7 1 1 1 1 1 0 1 8 ENTEREAN", 2, F::Number, "11101", 0, 0, 0, ""},
  {"EAN unknown is refused and emptied", 3, "1 2 3 ENTEREAN", 3, F::EAN, "", 0, 0, 1,
   "Artikel mit Produkt-EAN 123 nicht gefunden:"},
  {"ENTER with an empty number does nothing", 3, "ENTER", 3, F::Number, "", 0, 0, 0, ""},
  {"quantity rings up", 3, "2 1 4 4 7 1 1 1 1 1 0 1 8 ENTEREAN 3 ENTER", 3, F::Quantity, "", 1, 104.97, 0, ""},
  {"decimal key refused in the quantity", 2, "3 . 5", 2, F::Quantity, "35", 0, 0, 1, ""},
  {"ENTER with empty quantity books nothing", 2, "ENTER", 3, F::Quantity, "", 0, 0, 0, ""},
  {"percent discount", 1, "2 0 2 0 2 ENTER 2 % 1 5 ENTER", 3, F::DiscountPercent, "", 1, 4.25, 0, ""},
  {"percent 100 accepted", 1, "2 0 2 0 2 ENTER 1 % 1 0 0 ENTER", 3, F::Quantity, "", 1, 0, 0, ""},
  {"percent above 100 refused", 1, "2 0 2 0 2 ENTER 1 % 1 0 0 . 5 ENTER", 9, F::DiscountPercent, "100,5", 0, 0, 0,
   "Eine Rabattierung \u00FCber 100% hinaus ist nicht zul\u00E4ssig."},
  {"price discount equal to the position accepted", 1, "2 0 2 0 2 ENTER 2 $ 5 ENTER", 3, F::Quantity, "", 1, 0, 0, ""},
  {"price discount a cent above refused", 1, "2 0 2 0 2 ENTER 2 $ 5 . 0 1 ENTER", 8, F::DiscountPrice, "5,01", 0, 0, 0,
   "Eine Rabattierung \u00FCber den Positionspreis hinaus ist nicht zul\u00E4ssig."},
  {"position beyond the limit refused, quantity again", 1, "2 0 2 0 2 ENTER 9 9 9 9 9 9 9 9 9 ENTER", 2,
   F::Quantity, "", 0, 0, 0, "refused"},
  {"discounted position beyond the limit refused", 1, "2 0 2 0 2 ENTER 9 9 9 9 9 9 9 9 9 % 1 ENTER", 2,
   F::DiscountPercent, "", 0, 0, 0, "refused"},
  {"switching between the discounts", 1, "2 0 2 0 2 ENTER 2 % $ % $", 8, F::Quantity, "2", 0, 0, 0, ""},
  {"second decimal comma beeps", 4, "1 . 5 . 0", 4, F::Cash, "1,50", 0, 0, 1, ""},
  {"comma normalised in the number field", 1, "1 ,", 1, F::Number, "1.", 0, 0, 0, ""},
  {"backspace on an empty field beeps", 3, "BACKSP", 3, F::EAN, "", 0, 0, 1, ""},
  {"escape clears", 3, "7 7 \x1b", 3, F::EAN, "", 0, 0, 0, ""},
  {"plus takes the subtotal", 3, "+", 4, F::Cash, "", 0, 0, 0, ""},
  {"plus in the quantity only beeps", 2, "+", 2, F::Quantity, "", 0, 0, 1, ""},
  {"cash payment completes", 1, "2 0 2 0 2 ENTER 4 ENTER TM 2 0 ENTER", 3, F::Cash, "20", 0, 0, 0, ""},
  {"too little cash stays in payment", 1, "2 0 2 0 2 ENTER 4 ENTER TM 5 ENTER", 4, F::Cash, "5", 1, 10, 0,
   "Der gegebene Betrag ist zu niedrig."},
  {"card payment completes", 3, "TM CH1", 3, F::Cash, "", 0, 0, 0, ""},
  {"cancellation after the subtotal returns to entry", 3, "TM STORNO", 3, F::Cash, "", 0, 0, 0, ""},
  {"receipt key in the EAN state beeps", 3, "RCPT", 3, F::EAN, "", 0, 0, 1, ""},
  {"payment key outside payment beeps", 3, "CH2", 3, F::EAN, "", 0, 0, 1, ""},
  {"product search from the number field", 1, "?", 2, F::Number, "20202", 0, 0, 0, ""},
  {"return ends in the EAN state", 2, "RETOURE", 3, F::Quantity, "", 0, 0, 0, ""},
  {"unknown article number", 1, "9 9 ENTER", 1, F::Number, "", 0, 0, 1, "Artikelnummer 99 nicht gefunden:"},
  {"digit before opening only logs", 0, "7", 0, F::EAN, "", 0, 0, 0, ""},
};
// clang-format on

class KeypadTable : public ::testing::TestWithParam<Case> {};

// Runs one row on a fresh register and keypad, so no row depends on another. The fake has no
// window, and everything the keypad does is read from its fields and lists.
TEST_P(KeypadTable, Sequence) {
  const Case& c = GetParam();
  FakeRegister reg;
  CashierKeypad keypad(reg);
  // Sets the state without the steps that lead to it, so a row can begin in the middle of a sale.
  keypad.setCursorFocusDirectly(c.start);
  // Blanks separate the tokens, and a token is a whole key: a single digit, but also ENTEREAN or
  // CH1. A blank as a key is therefore written as an underscore and turned back here.
  for (QString token : QString::fromUtf8(c.tokens).split(' ', Qt::SkipEmptyParts)) {
    if (token == "_") token = " ";
    keypad.evaluateKey(token);
  }
  EXPECT_EQ(keypad.cursorFocus(), c.state);
  EXPECT_EQ(reg.fields.value(c.field), QString::fromUtf8(c.fieldText));
  EXPECT_EQ(static_cast<int>(reg.prices.size()), c.positions);
  // back() must not be called on an empty list.
  if (c.positions > 0) {
    // The prices are doubles, and products such as 3 * 34.99 need not be exact, hence the small
    // tolerance.
    EXPECT_NEAR(reg.prices.back(), c.lastPrice, 1e-9);
  }
  EXPECT_EQ(reg.beeps, c.beeps);
  // Only the last message is compared, so an earlier one in the same sequence would go unnoticed.
  EXPECT_EQ(reg.messages.isEmpty() ? QString() : reg.messages.back(), QString::fromUtf8(c.message));
}

// GoogleTest allows only letters, digits and underscores in the name of a case, so other
// characters become underscores. Row names must also stay different after this, because duplicate
// names are rejected.
INSTANTIATE_TEST_SUITE_P(Cases, KeypadTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& param) {
                           std::string n;
                           // The cast is needed because isalnum() is undefined for negative
                           // values, which a plain char can hold.
                           for (const char ch : std::string(param.param.name))
                             n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

// While locked, each of the five tokens gives one message and nothing else: no host call is
// recorded and the digit doesn't reach the EAN field.
TEST(Keypad, LockedRefusesEveryToken) {
  FakeRegister reg;
  CashierKeypad keypad(reg);
  keypad.setCursorFocusDirectly(CashierKeypad::cursorEAN);
  keypad.setLocked(true);
  for (const char* t : {"7", "STORNO", "RETOURE", "DIS", "TM"}) keypad.evaluateKey(t);
  EXPECT_EQ(reg.messages.size(), 5);
  EXPECT_EQ(reg.messages.front(), CashierKeypad::lockedText());
  EXPECT_TRUE(reg.calls.isEmpty());
  EXPECT_EQ(reg.fields.value(F::EAN), QString());
}

TEST(Keypad, CommandsOfEveryState) {
  FakeRegister reg;
  CashierKeypad keypad(reg);
  // The state is payment, and both dialogs open from there without leaving it.
  keypad.setCursorFocusDirectly(CashierKeypad::cursorCash);
  keypad.evaluateKey("DIS");
  keypad.evaluateKey("RMV");
  EXPECT_EQ(keypad.cursorFocus(), CashierKeypad::cursorCash);
  EXPECT_EQ(reg.calls, (QStringList{"deposit", "removal"}));
}

TEST(Keypad, RefusedSubtotalStaysInEntry) {
  FakeRegister reg;
  // The host says no to the subtotal. The keypad must then keep its state and must not switch the
  // returns off, as it does after an accepted subtotal.
  reg.subtotalAllowed = false;
  CashierKeypad keypad(reg);
  keypad.setCursorFocusDirectly(CashierKeypad::cursorNumber);
  keypad.evaluateKey("TM");
  EXPECT_EQ(keypad.cursorFocus(), CashierKeypad::cursorNumber);
  EXPECT_FALSE(reg.calls.contains("returns off"));
}

TEST(Keypad, PaymentPrintsTheNextHeader) {
  FakeRegister reg;
  CashierKeypad keypad(reg);
  keypad.setCursorFocusDirectly(CashierKeypad::cursorNumber);
  keypad.evaluateKey("TM");
  keypad.evaluateKey("CH3");
  // The comparison covers order and completeness: returns go off only after the subtotal, and the
  // next header follows the finished payment.
  EXPECT_EQ(reg.calls, (QStringList{"subtotal", "returns off", "total CH3", "header"}));
}

// A scanner types the next code within milliseconds of the booking: the
// keypad hands the keys to GTIN/EAN at once, never through a later call.
TEST(Keypad, ABookedItemPutsTheKeysIntoTheEANFieldAtOnce) {
  // Each row ends with an ENTER that finishes a position. The second books nothing because the
  // quantity is empty, yet it must lead to the EAN field as well.
  const struct {
    const char* what;
    int start;
    const char* tokens;
    int positions;
  } cases[] = {
      {"quantity confirmed", 3, "2 1 4 4 7 1 1 1 1 1 0 1 8 ENTEREAN 3 ENTER", 1},
      {"empty quantity confirmed", 2, "ENTER", 0},
      {"percent discount confirmed", 1, "2 0 2 0 2 ENTER 2 % 1 5 ENTER", 1},
      {"price discount confirmed", 1, "2 0 2 0 2 ENTER 2 $ 1 ENTER", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeRegister reg;
    CashierKeypad keypad(reg);
    keypad.setCursorFocusDirectly(c.start);
    for (const QString& token : QString::fromUtf8(c.tokens).split(' ', Qt::SkipEmptyParts))
      keypad.evaluateKey(token);
    EXPECT_EQ(static_cast<int>(reg.prices.size()), c.positions);
    EXPECT_EQ(keypad.cursorFocus(), CashierKeypad::cursorEAN);
    // Stops before back() is called on an empty list.
    ASSERT_FALSE(reg.focusMoves.isEmpty());
    // The test runs no event loop after the last token, so a focus move put off to a later call
    // would be missing here. Earlier moves don't matter; the last one must be to the EAN field.
    EXPECT_EQ(reg.focusMoves.back(), "EAN") << reg.focusMoves.join(", ").toStdString();
  }
}

// Control characters and single signs become the named tokens that the state machine works with.
// The codes 13, 3 and 9 all count as ENTER.
TEST(Keypad, Normalise) {
  EXPECT_EQ(CashierKeypad::normalise(QString(QChar(13))), "ENTER");
  EXPECT_EQ(CashierKeypad::normalise(QString(QChar(3))), "ENTER");
  EXPECT_EQ(CashierKeypad::normalise(QString(QChar(9))), "ENTER");
  // Both decimal signs become the same token. The field decides how it is shown: the cash field
  // turns it into a comma, and the number field keeps the point.
  EXPECT_EQ(CashierKeypad::normalise(","), ".");
  EXPECT_EQ(CashierKeypad::normalise(QString(QChar(27))), "CL");
  EXPECT_EQ(CashierKeypad::normalise(QString(QChar(8))), "BACKSP");
  EXPECT_EQ(CashierKeypad::normalise("+"), "TM");
  // A token that already has its name passes through unchanged.
  EXPECT_EQ(CashierKeypad::normalise("STORNO"), "STORNO");
}

}  // namespace
