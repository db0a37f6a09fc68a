// The rules of purchasing without any window: the next internal order
// number, the order amount, the checks before an order is saved, the
// insert of a new order, the manual stock movement, the goods receipt and
// the overdue test of the open-order list. The windows only feed these and
// show their answers.
#pragma once

#include "global/Currency.h"
#include "zip/Exceptions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <utility>

class SQLiteDatabase;

namespace PurchaseRules {

// ---- Order numbers ------------------------------------------------------

// The next internal order number: the larger of the highest stored number
// plus 1 (compared as numbers, so 10 follows 9 and 1000 follows 999) and
// `minimum`. Without stored orders the first order gets `minimum` (at least
// 1). Throws DatabaseException when the query fails.
qint64 NextOrderNumber(SQLiteDatabase& db, qint64 minimum);

// ---- Order amount -------------------------------------------------------

struct OrderAmounts {
  Currency rebateAmount;    // list price x rebate % / 100
  Currency discountAmount;  // (list price - rebate amount) x cash discount % / 100
  Currency orderAmount;     // list price - rebate amount - discount amount + purchasing costs
};

// The amounts for the list price and purchasing costs of the whole quantity.
OrderAmounts Recalculate(Currency listPrice, double rebatePercent, double discountPercent,
                         Currency purchasingCosts);

// ---- Checks before saving -----------------------------------------------

struct CheckFailure {
  QString field;  // control to focus
  QString message;
  QString title;
};

// The input of an order as the fields hold it (an invalid QVariant: no value).
struct OrderInput {
  QVariant quantity;
  QVariant listPrice;
  QVariant rebate;
  QVariant cashDiscount;
  QVariant purchasingCosts;
};

// The checks in their fixed order; the first failure, or nothing. After
// the checks of the single fields, an amount beyond what the program can
// hold (Currency::inputRefusal) is refused with that message and no title,
// naming the field that shows it: the list price or the purchasing costs
// of the whole quantity, the rebate or cash discount (for their amounts),
// or the order amount.
std::optional<CheckFailure> CheckOrder(const OrderInput& input);

// ---- Saving an order ----------------------------------------------------

struct SaveResult {
  qint64 rowId = -1;  // the new row's id; -1 when nothing was stored
  QString alert;      // the alert text when nothing was stored
};

// Inserts one row of `orders` from the fields' (column, value) pairs (the
// pair "unitname" left out), the company data of the preferences, the two
// calculation rates and a supplied quantity of 0, in one transaction.
// Column names come from the window's field design only.
SaveResult InsertOrder(SQLiteDatabase& db, const QList<std::pair<QString, QVariant>>& pairs);

// ---- Manual stock movement ----------------------------------------------

// The order the receipt is booked against, as the order list showed it.
struct OrderChoice {
  QString orderNumber;  // OrderNumberInternal
  qint64 quantity = 0;
  qint64 supplied = 0;
};

struct BookingResult {
  bool booked = false;
  QString message;            // what the user is told when nothing was booked
  bool overDelivery = false;  // refused: more comes in than the order still expects
};

// Books `inward` and `outward` of the product with `productRowId`: the
// stock changes by inward - outward relative to the stored value; with an
// order and more coming in than going out, the order's supplied quantity
// rises by the net inward (relative to the stored value) and its delivery
// date becomes `today`. An order that still expects less than the net
// inward refuses the booking. Everything in one transaction.
BookingResult BookStockMovement(SQLiteDatabase& db, qint64 productRowId, qint64 inward, qint64 outward,
                                const std::optional<OrderChoice>& order, const QDate& today);

// The over-delivery notice.
QString OverDeliveryText(qint64 open);

// ---- Goods receipt --------------------------------------------------------

// Books a goods receipt against the order `orderNumber` of product
// `productNumber`: the product's stock changes by inward - outward, the
// order's supplied quantity rises by inward (both relative to the stored
// values) and its delivery date becomes `now`, in one transaction. A
// product that no longer exists refuses the receipt with a message and
// nothing is written.
BookingResult BookGoodsReceipt(SQLiteDatabase& db, const QString& orderNumber, const QString& productNumber,
                               qint64 inward, qint64 outward, const QDateTime& now);

// ---- Open-order list ------------------------------------------------------

// Whether an order is overdue at `now`: at least one full day has passed
// since its expected delivery (order date plus `deliveryDays`). An order
// without a readable date is not overdue.
bool IsOverdue(const std::optional<QDateTime>& orderDate, qint64 deliveryDays, const QDateTime& now);

// An order date as stored ("2026-11-26", "2026-11-26 10:15:00",
// "2026-11-26T10:15:00", and "26.11.2026", the form the opening rewrites
// old order dates to); nothing when it is empty or no date.
std::optional<QDateTime> ParseStoredDate(const QVariant& stored);

// The error of an order date that is stored but cannot be read
// (RuntimeException 2, "Kein Datum: " and the stored text, as the
// display formatting names it); nothing for an empty or readable date
// (blanks alone are not empty).
std::optional<RuntimeException> StoredDateError(const QVariant& stored);

// The delivery days of a stored delivery time: its leading whole number
// ("5 Werktage" gives 5); 0 when it has none.
qint64 DeliveryDays(const QVariant& stored);

// The reminder is offered for an overdue order with nothing supplied or
// something still outstanding.
bool ReminderAllowed(bool overdue, qint64 ordered, qint64 supplied);

// Colour kinds of the two coloured cells of an overdue row.
enum class CellColour { Normal, Red, Orange };
CellColour OrderDateColour(bool overdue, qint64 ordered, qint64 supplied);
CellColour SuppliedColour(bool overdue, qint64 ordered, qint64 supplied);

// A whole number of a stored quantity (fractions cut toward zero; NULL 0).
qint64 WholeQuantity(const QVariant& stored);

}  // namespace PurchaseRules
