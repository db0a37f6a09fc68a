// Writing a customer's cart as one online order into the main database:
// the document row of type "Onlinebestellung" first, then one item row per
// cart line carrying the document's row id, all in one transaction under
// the database lock. Orders are placed one at a time under an order lock
// of their own, from reading the counter to writing it again after the
// commit (outside the database lock); the cart is taken from the customer
// only when the order is committed.
#pragma once

#include "global/Currency.h"

#include <QDateTime>
#include <QString>

namespace shop {

class WebUser;

// The order number: "O", the year's last two digits, the month and the day
// without padding, and the counter ("O243517"; counter -3 gives "O2435-3").
QString onlineOrderNumber(const QDateTime& date, qint64 counter);

// Writes the order of the customer's cart with the payment type's text and
// the shop's shipping settings (costs charged when the cart's gross sum is
// strictly below a limit above 0). An empty cart is written as any other:
// its document without items, and it takes a number and moves the counter
// on. Returns the order number, or "" when nothing was stored: no open
// main database, a missing document type, tax rate or counter (a counter
// that is no whole number), or any failed statement (then rolled back,
// with a "commit error" line in the debug log). The order takes the
// counter "pref.EditOnlineOrderActual" as its number, or, where a stored
// online order already carries that number, the next number none carries.
// On success the cart lines move to the customer's last order and the
// counter holds the number after the order's before the next order may
// read it.
QString PlaceOnlineOrder(WebUser& user, const QString& paymentMode, Currency deliveryCosts,
                         Currency deliveryCostLimit);

}  // namespace shop
