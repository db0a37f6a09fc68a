// The purchasing rules without windows: order amounts, order numbers, the
// save checks, the overdue test and the bookings against the database.
#include "PurchaseRules.h"
#include "purchasing_support.h"

#include "db/Datenbank.h"

using namespace PurchaseRules;

namespace {

// One worked order. The expected amounts are texts because the test compares the exact decimal
// form, in which 5.00 reads "5" and 1.6875 keeps all four places.
struct AmountCase {
  const char* what;
  // list and costs are totals for the whole quantity, not unit prices: 4 x 12.50 = 50.00 and 4 x
  // 0.75 = 3.00. rebate and discount are percentages.
  double list, rebate, discount, costs;
  const char* rebateAmount;
  const char* discountAmount;
  const char* orderAmount;
};

// The worked examples: 4 and then 5 units of a product at 12.50 with
// purchasing costs of 0.75, rebate 10 %, cash discount 3 %.
const AmountCase kAmounts[] = {
    {"4 units", 50.00, 10, 3, 3.00, "5", "1.35", "46.65"},
    {"5 units", 62.50, 10, 3, 3.75, "6.25", "1.6875", "58.3125"},
    {"no rebate, no discount", 50.00, 0, 0, 3.00, "0", "0", "53"},
    {"zero list price", 0.00, 10, 3, 2.00, "0", "0", "2"},
    {"full rebate", 80.00, 100, 3, 0.00, "80", "0", "0"},
};

TEST(OrderAmounts, CashDiscountIsTakenAfterTheRebateAndCostsAreAddedLast) {
  for (const AmountCase& c : kAmounts) {
    const OrderAmounts a =
        Recalculate(Currency::fromDouble(c.list), c.rebate, c.discount, Currency::fromDouble(c.costs));
    EXPECT_EQ(a.rebateAmount.toSqlText(), QString::fromLatin1(c.rebateAmount)) << c.what;
    EXPECT_EQ(a.discountAmount.toSqlText(), QString::fromLatin1(c.discountAmount)) << c.what;
    EXPECT_EQ(a.orderAmount.toSqlText(), QString::fromLatin1(c.orderAmount)) << c.what;
  }
}

// Input and expected outcome of one CheckOrder call. Three outcomes occur: accepted, refused with
// a title and a field, and refused for an amount over the limit, which names a field but has no
// title.
struct CheckCase {
  const char* what;
  QVariant quantity, list, rebate, discount, costs;
  const char* title;  // empty with an empty field: accepted
  const char* field;
  // Only a switch: when set, the failure's message must equal kMoneyLimit. The text "limit" itself
  // is never compared.
  const char* message = nullptr;  // the message, where the case asserts it
};

// The program's refusal of an amount beyond 999.999.999,99 €.
const QString kMoneyLimit = Currency::inputRefusal(1e12);

// Several cases break more than one rule, so they pin the order as well: with quantity 0 and
// everything else missing, only the quantity is reported.
TEST(OrderChecks, RunInTheirOrderAndStopAtTheFirstFailure) {
  // An invalid QVariant stands for a field without a value, which is different from a 0.
  const QVariant none;
  // A percentage over 100 is not refused as such; only the resulting amount counts. 120 % of 10.00
  // passes, while 150 % of 999999999.00 exceeds the limit and is reported at the rebate. Each
  // amount is tested by itself and then the sum: 600000000 list price plus 600000000 costs fit
  // singly, but the order amount of 1200000000 does not.
  const CheckCase cases[] = {
      {"no quantity", none, 10.0, 0.0, 0.0, 0.0, "Bestellmenge fehlt", "EditQuantity"},
      {"quantity 0", qint64(0), none, none, none, none, "Bestellmenge fehlt", "EditQuantity"},
      {"no product chosen", qint64(3), none, none, none, none, "Listenpreis fehlt", "EditListPrice"},
      {"negative list price", qint64(3), -1.0, 0.0, 0.0, 0.0, "Listenpreis fehlt", "EditListPrice"},
      {"no rebate", qint64(3), 10.0, none, 0.0, 0.0, "Rabatt fehlt", "EditRebate"},
      {"rebate of 120 %", qint64(3), 10.0, 120.0, 0.0, 0.0, "", ""},
      {"negative discount", qint64(3), 10.0, 0.0, -2.0, 0.0, "Skonto fehlt", "EditCashDiscount"},
      {"discount above 100", qint64(3), 10.0, 0.0, 100.5, 0.0, "", ""},
      {"negative costs", qint64(3), 10.0, 0.0, 0.0, -1.0, "Bezugskoten fehlen", "EditPurchasingCosts"},
      {"zeros", qint64(1), 0.0, 0.0, 0.0, 0.0, "", ""},
      {"100 percent", qint64(1), 5.0, 100.0, 100.0, 0.0, "", ""},
      // Amounts beyond what the program holds, after the checks above.
      {"list price of 100.000.000 x 12,50", qint64(100000000), 1250000000.0, 10.0, 3.0, 75000000.0, "",
       "EditListPrice", "limit"},
      {"list price of 80.000.000 x 12,50", qint64(80000000), 1000000000.0, 0.0, 0.0, 0.0, "", "EditListPrice",
       "limit"},
      {"list price of 79.999.999 x 12,50", qint64(79999999), 999999987.5, 10.0, 3.0, 59999999.25, "", ""},
      {"list price at the limit", qint64(1), 999999999.99, 0.0, 0.0, 0.0, "", ""},
      {"costs beyond", qint64(1), 10.0, 0.0, 0.0, 1000000000.0, "", "EditPurchasingCosts", "limit"},
      {"rebate amount beyond", qint64(1), 999999999.0, 150.0, 0.0, 0.0, "", "EditRebate", "limit"},
      {"cash-discount amount beyond", qint64(1), 999999999.0, 0.0, 150.0, 0.0, "", "EditCashDiscount",
       "limit"},
      {"order amount beyond", qint64(1), 600000000.0, 0.0, 0.0, 600000000.0, "", "EditOrderAmount", "limit"},
      {"negative quantity before the amounts", qint64(-100000000), 1250000000.0, 0.0, 0.0, 0.0,
       "Bestellmenge fehlt", "EditQuantity"},
  };
  for (const CheckCase& c : cases) {
    const std::optional<CheckFailure> f = CheckOrder({c.quantity, c.list, c.rebate, c.discount, c.costs});
    // Both texts have to be tested. A refusal for the limit has no title either and would
    // otherwise be taken for an accepted case.
    if (!*c.title && !*c.field) {
      EXPECT_FALSE(f.has_value()) << c.what;
      continue;
    }
    // ASSERT rather than EXPECT, because the lines below dereference f. A failure here ends the
    // whole test, so later cases do not run.
    ASSERT_TRUE(f.has_value()) << c.what;
    EXPECT_EQ(f->title, QString::fromUtf8(c.title)) << c.what;
    EXPECT_EQ(f->field, QString::fromLatin1(c.field)) << c.what;
    if (c.message) {
      EXPECT_EQ(f->message, kMoneyLimit) << c.what;
    }
  }
  const std::optional<CheckFailure> q = CheckOrder({QVariant(), 1.0, 0.0, 0.0, 0.0});
  ASSERT_TRUE(q);
  EXPECT_EQ(q->message,
            QStringLiteral(
                "Zur Speicherung der Bestellung muss eine positive Menge größer als Null angegeben werden."));
}

// googletest builds a new fixture object for each test, so the orders changed here do not reach
// another test.
class OrderNumbers : public ::testing::Test {
 protected:
  ptest::LearningSituation ls;
  // Makes the stored numbers the only orders in the table. Rows left from the situation or the
  // previous case could otherwise supply the highest number.
  void numbers(const QStringList& stored) {
    ls.exec(QStringLiteral("delete from orders"));
    for (const QString& n : stored)
      ls.exec(QStringLiteral("insert into orders (OrderNumberInternal) values (?)"), {n});
  }
};

// The result is the highest stored number plus one, but not less than the minimum. With 57 stored,
// a minimum of 1000 gives 1000 and a minimum of 10 gives 58. The numbers are stored as text, where
// "9" sorts after "10"; a text maximum would yield 10 again, a number already in use.
TEST_F(OrderNumbers, NumbersCompareAsNumbersAndTheMinimumStartsTheRange) {
  struct {
    QStringList stored;
    qint64 minimum;
    qint64 expected;
  } cases[] = {
      {{}, 10000, 10000},    // the first order of the range
      {{}, 0, 1},            // no range at all
      {{"57"}, 1000, 1000},  // below the minimum
      {{"57"}, 10, 58},      // above it
      {{"9", "10"}, 0, 11},  // 10 is higher than 9
      {{"999", "1000"}, 0, 1001},
      {{"10001", "10002", ""}, 10000, 10003},
  };
  for (const auto& c : cases) {
    numbers(c.stored);
    EXPECT_EQ(NextOrderNumber(ls.db(), c.minimum), c.expected)
        << c.stored.join(QLatin1Char(',')).toStdString();
  }
}

// The limit is order time plus delivery days plus one day, and the exact moment already counts as
// overdue. Ordered on 1 December at 10:00 with 3 days, delivery is expected on the 4th at 10:00,
// so the order turns overdue on the 5th at 10:00 and not at 9:59.
TEST(OpenOrderState, OverdueAfterOneFullDayPastTheExpectedDelivery) {
  const QDateTime ordered(QDate(2026, 12, 1), QTime(10, 0));
  EXPECT_FALSE(IsOverdue(ordered, 3, QDateTime(QDate(2026, 12, 5), QTime(9, 59))));
  EXPECT_TRUE(IsOverdue(ordered, 3, QDateTime(QDate(2026, 12, 5), QTime(10, 0))));
  EXPECT_FALSE(IsOverdue(ordered, 0, QDateTime(QDate(2026, 12, 2), QTime(9, 0))));
  EXPECT_TRUE(IsOverdue(ordered, 0, QDateTime(QDate(2026, 12, 2), QTime(10, 0))));
  // An order without a readable date is never overdue.
  EXPECT_FALSE(IsOverdue(std::nullopt, 0, QDateTime(QDate(2030, 1, 1), QTime(0, 0))));
  EXPECT_FALSE(ParseStoredDate(QStringLiteral("irgendwann")).has_value());
  EXPECT_FALSE(ParseStoredDate(QString()).has_value());
  // Stored dates come with or without a time, and a bare date means midnight. The bookings tested
  // below write both forms to the delivery date.
  EXPECT_EQ(ParseStoredDate(QStringLiteral("2026-11-26 10:15:00")),
            QDateTime(QDate(2026, 11, 26), QTime(10, 15)));
  EXPECT_EQ(ParseStoredDate(QStringLiteral("2026-11-26")), QDateTime(QDate(2026, 11, 26), QTime(0, 0)));
  // The leading number counts and the words after it are ignored. Without a number the result is 0
  // days, so such an order is overdue one day after it was placed.
  EXPECT_EQ(DeliveryDays(QStringLiteral("5 Werktage")), 5);
  EXPECT_EQ(DeliveryDays(QStringLiteral("14")), 14);
  EXPECT_EQ(DeliveryDays(QVariant()), 0);
  EXPECT_EQ(DeliveryDays(QStringLiteral("bald")), 0);
}

// The date is red while supplied is below ordered. The supplied quantity is red at 0, orange while
// partly delivered and normal from the ordered quantity upwards. The 0/0 row keeps these rules
// apart: nothing is outstanding, so the date stays normal, yet the supplied cell is red and a
// reminder is allowed.
TEST(OpenOrderState, ColoursAndReminderByDeliveryState) {
  struct {
    qint64 ordered, supplied;
    CellColour date, supplied_;
    bool reminder;
  } cases[] = {
      {10, 0, CellColour::Red, CellColour::Red, true},          // nothing supplied
      {0, 0, CellColour::Normal, CellColour::Red, true},        // nothing supplied, nothing outstanding
      {10, 4, CellColour::Red, CellColour::Orange, true},       // partly supplied
      {10, 10, CellColour::Normal, CellColour::Normal, false},  // complete
      {10, 12, CellColour::Normal, CellColour::Normal, false},  // over-supplied
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OrderDateColour(true, c.ordered, c.supplied), c.date) << c.ordered << "/" << c.supplied;
    EXPECT_EQ(SuppliedColour(true, c.ordered, c.supplied), c.supplied_) << c.ordered << "/" << c.supplied;
    EXPECT_EQ(ReminderAllowed(true, c.ordered, c.supplied), c.reminder) << c.ordered << "/" << c.supplied;
    // With false as first argument the quantities no longer matter: no colour and no reminder,
    // even for 10 ordered and 0 supplied.
    EXPECT_EQ(OrderDateColour(false, c.ordered, c.supplied), CellColour::Normal);
    EXPECT_EQ(SuppliedColour(false, c.ordered, c.supplied), CellColour::Normal);
    EXPECT_FALSE(ReminderAllowed(false, c.ordered, c.supplied));
  }
}

// Starting point of each booking test: product 11101 with a stock of 20, and order 700 with 4 of
// 10 supplied, so 6 are open.
class Bookings : public ::testing::Test {
 protected:
  // Declared before ls, so it is constructed first and outlives the learning situation.
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  qint64 productId = 0;
  void SetUp() override {
    ls.exec(QStringLiteral("update products set actualstock = 20 where number = '11101'"));
    // BookStockMovement takes the product by row id, BookGoodsReceipt by its number.
    productId = ls.value(QStringLiteral("select _rowid from products where number = '11101'")).toLongLong();
    ls.exec(
        QStringLiteral("insert into orders (OrderNumberInternal, ProductNumber, Quantity, SuppliedQuantity) "
                       "values ('700', '11101', 10, 4)"));
  }
  // Reads the table anew at each call, so the expectations check what was really written.
  qint64 stock() {
    return ls.value(QStringLiteral("select actualstock from products where number = '11101'")).toLongLong();
  }
  qint64 supplied() {
    return ls.value(QStringLiteral("select SuppliedQuantity from orders where OrderNumberInternal = '700'"))
        .toLongLong();
  }
};

// 5 in and 2 out are a net 3, added to both sides: stock 20 to 23, supplied 4 to 7.
TEST_F(Bookings, StockMovementAgainstAnOrderChangesBothRelatively) {
  // This choice still says 4 supplied in the later calls. The second booking is nevertheless
  // refused with 3 open, so the limit comes from the stored order and not from these values.
  const OrderChoice order{QStringLiteral("700"), 10, 4};
  BookingResult r = BookStockMovement(ls.db(), productId, 5, 2, order, QDate(2026, 12, 17));
  EXPECT_TRUE(r.booked);
  EXPECT_EQ(stock(), 23);
  EXPECT_EQ(supplied(), 7);
  EXPECT_EQ(ls.value(QStringLiteral("select DeliveryDate from orders where OrderNumberInternal = '700'"))
                .toString(),
            QStringLiteral("2026-12-17"));
  // The open quantity is now 3: 4 more are refused, nothing is written.
  r = BookStockMovement(ls.db(), productId, 4, 0, order, QDate(2026, 12, 18));
  EXPECT_FALSE(r.booked);
  EXPECT_TRUE(r.overDelivery);
  EXPECT_EQ(r.message,
            QStringLiteral("Bestellmenge überschritten\n\nDie ausgewählte Bestellung kann um höchstens 3 "
                           "gelieferte Artikel reduziert werden."));
  EXPECT_EQ(stock(), 23);
  EXPECT_EQ(supplied(), 7);
  // A net outward movement leaves the order alone.
  r = BookStockMovement(ls.db(), productId, 0, 4, order, QDate(2026, 12, 18));
  EXPECT_TRUE(r.booked);
  // 0 in and 4 out lower the stock from 23 to 19, while the supplied quantity stays at 7.
  EXPECT_EQ(stock(), 19);
  EXPECT_EQ(supplied(), 7);
  // Neither a completed nor a refused booking may leave its transaction open on the shared
  // connection.
  EXPECT_FALSE(ls.db().InTransaction());
}

TEST_F(Bookings, GoodsReceiptAddsTheReceivedQuantityAndRefusesAVanishedProduct) {
  const QDateTime now(QDate(2026, 12, 17), QTime(11, 30));
  BookingResult r = BookGoodsReceipt(ls.db(), QStringLiteral("700"), QStringLiteral("11101"), 5, 1, now);
  EXPECT_TRUE(r.booked);
  // The two quantities are treated differently here: stock gets 5 - 1 = 4 more, but the order gets
  // the full 5, from 4 to 9. A stock movement would add only the net quantity to the order.
  EXPECT_EQ(stock(), 24);
  EXPECT_EQ(supplied(), 9);
  // A goods receipt stores date and time, a stock movement the date alone.
  EXPECT_EQ(ls.value(QStringLiteral("select deliverydate from orders where OrderNumberInternal = '700'"))
                .toString(),
            QStringLiteral("2026-12-17 11:30:00"));
  ls.exec(
      QStringLiteral("insert into orders (OrderNumberInternal, ProductNumber, Quantity, SuppliedQuantity) "
                     "values ('701', 'weg', 10, 0)"));
  r = BookGoodsReceipt(ls.db(), QStringLiteral("701"), QStringLiteral("weg"), 5, 0, now);
  EXPECT_FALSE(r.booked);
  EXPECT_TRUE(r.message.contains(QStringLiteral("existiert nicht mehr"))) << r.message.toStdString();
  // The refusal has to cover the order too, otherwise it would show 5 supplied articles that never
  // reached a stock.
  EXPECT_EQ(ls.value(QStringLiteral("select SuppliedQuantity from orders where OrderNumberInternal = '701'"))
                .toLongLong(),
            0);
  EXPECT_FALSE(ls.db().InTransaction());
}

TEST_F(Bookings, AFailingStatementWritesNothing) {
  // A trigger makes the stock update fail after the order was updated.
  ls.exec(QStringLiteral(
      "create trigger nostock before update on products begin select raise(abort, 'gesperrt'); end"));
  // 3 is within the open 6, so the booking passes the quantity check and fails only at the
  // trigger.
  const BookingResult r = BookStockMovement(ls.db(), productId, 3, 0,
                                            OrderChoice{QStringLiteral("700"), 10, 4}, QDate(2026, 12, 17));
  EXPECT_FALSE(r.booked);
  EXPECT_TRUE(r.message.startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")))
      << r.message.toStdString();
  // SQLite's abort undoes just the failing statement and keeps the transaction with its earlier
  // changes. The 4 therefore shows that the booking rolled back its order update; without that it
  // would be 7.
  EXPECT_EQ(supplied(), 4);
  EXPECT_EQ(stock(), 20);
  const BookingResult g = BookGoodsReceipt(ls.db(), QStringLiteral("700"), QStringLiteral("11101"), 3, 0,
                                           QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
  EXPECT_FALSE(g.booked);
  // The two bookings report a database error with different opening words, so each is checked for
  // its own.
  EXPECT_TRUE(g.message.startsWith(QStringLiteral("Fehler "))) << g.message.toStdString();
  EXPECT_EQ(supplied(), 4);
}

}  // namespace
