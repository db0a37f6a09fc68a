// The rules of purchasing without any window.
#include "PurchaseRules.h"

#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"
#include "db/StockBooking.h"
#include "db/Transaction.h"
#include "db/cSmartSQL.h"
#include "global/VazizoduFormat.h"
#include "system/VexaSystem.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace PurchaseRules {

namespace {

// A preference's text as a double (German or plain notation; empty: 0). A
// missing key shows the preference store's notice and counts as 0.
double prefDouble(const QString& key) {
  // Without initialised preferences the rate counts as 0, so InsertOrder still gets a number for
  // its column.
  if (!PrefDoc::initialized()) return 0.0;
  QString text = PrefDoc::get(key).trimmed();
  text.remove(QLatin1Char('%')).remove(QChar(0x20AC));
  text = text.trimmed();
  if (text.isEmpty()) return 0.0;
  // A comma marks German notation: the points are thousands separators and go first, then the
  // comma becomes the decimal point, so "1.234,5" gives 1234.5. Without a comma a point stays the
  // decimal point, and "12.5" gives 12.5.
  if (text.contains(QLatin1Char(',')))
    text = text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = text.toDouble(&ok);
  // A text that is still no number counts as 0 and does not stop the insert that asked for the
  // rate.
  return ok ? v : 0.0;
}

bool hasValue(const QVariant& v) { return v.isValid() && !v.isNull(); }

// A missing value reads as 0 here, so a caller that has to tell it from a typed 0 asks hasValue
// first, as CheckOrder does.
double asDouble(const QVariant& v) {
  if (!hasValue(v)) return 0.0;
  // The exact type is compared as well, because canConvert alone also holds for types that can
  // merely be converted to Currency.
  if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
    return v.value<Currency>().toDouble();
  return v.toDouble();
}

QString dbAlert(int code, const QString& message) {
  return QStringLiteral("Fehler ") + QString::number(code) +
         QStringLiteral(" beim Speichern des Datensatzes.\n\n") + message;
}

}  // namespace

// The aggregate query returns one row even without orders, and its NULL reads as 0. A highest
// number of 999 with a minimum of 500 gives 1000; no orders with the same minimum give 500; a
// minimum of 0 or less still gives 1.
qint64 NextOrderNumber(SQLiteDatabase& db, qint64 minimum) {
  // The column is text; the highest number is taken as a number.
  const RowSet rows =
      db.SelectSQLOrThrow(QStringLiteral("select max(cast(OrderNumberInternal as integer)) from orders where "
                                         "trim(coalesce(OrderNumberInternal, '')) <> ''"));
  const qint64 highest = rows.RowCount() > 0 ? rows.Value(0, 0).toLongLong() : 0;
  return std::max({minimum, highest + 1, qint64(1)});
}

OrderAmounts Recalculate(Currency listPrice, double rebatePercent, double discountPercent,
                         Currency purchasingCosts) {
  OrderAmounts a;
  const double list = listPrice.toDouble();
  a.rebateAmount = Currency::fromDouble((rebatePercent * list) / 100.0);
  const Currency afterRebate = listPrice - a.rebateAmount;
  a.discountAmount = Currency::fromDouble((afterRebate.toDouble() * discountPercent) / 100.0);
  // The purchasing costs join last, so neither percentage reduces them.
  a.orderAmount = purchasingCosts + (afterRebate - a.discountAmount);
  return a;
}

std::optional<CheckFailure> CheckOrder(const OrderInput& in) {
  // A missing quantity needs no test of its own: asDouble makes it 0, and 0 is refused here.
  if (asDouble(in.quantity) <= 0.0)
    return CheckFailure{
        QStringLiteral("EditQuantity"),
        QStringLiteral("Zur Speicherung der Bestellung muss eine positive Menge größer als Null "
                       "angegeben werden."),
        QStringLiteral("Bestellmenge fehlt")};
  // The test for a value comes first because a missing price would read as 0, which is allowed. An
  // empty field is refused while a typed 0 passes; the three checks below work the same way.
  if (!hasValue(in.listPrice) || asDouble(in.listPrice) < 0.0)
    return CheckFailure{
        QStringLiteral("EditListPrice"),
        QStringLiteral("Zur Speicherung der Bestellung muss ein positiver Listenpreis oder Null "
                       "angegeben werden."),
        QStringLiteral("Listenpreis fehlt")};
  // A rebate or cash discount above 100 % passes: the order amount then
  // comes out negative, as calculated.
  if (!hasValue(in.rebate) || asDouble(in.rebate) < 0.0)
    return CheckFailure{
        QStringLiteral("EditRebate"),
        QStringLiteral("Zur Speicherung der Bestellung muss ein positiver Prozentwert oder Null als "
                       "Rabatt angegeben werden."),
        QStringLiteral("Rabatt fehlt")};
  if (!hasValue(in.cashDiscount) || asDouble(in.cashDiscount) < 0.0)
    return CheckFailure{
        QStringLiteral("EditCashDiscount"),
        QStringLiteral("Zur Speicherung der Bestellung muss ein positiver Pronzentwert oder Null als "
                       "Skonto angegeben werden."),
        QStringLiteral("Skonto fehlt")};
  if (!hasValue(in.purchasingCosts) || asDouble(in.purchasingCosts) < 0.0)
    return CheckFailure{
        QStringLiteral("EditPurchasingCosts"),
        QStringLiteral("Zur Speicherung der Bestellung müssen positive Bezugskosten oder Null "
                       "angegeben werden."),
        QStringLiteral("Bezugskoten fehlen")};
  // Every amount of the order stays within what the program can hold and
  // print: the list price and the purchasing costs of the whole quantity,
  // and the rebate, cash-discount and order amounts calculated from them.
  const OrderAmounts a =
      Recalculate(Currency::fromDouble(asDouble(in.listPrice)), asDouble(in.rebate),
                  asDouble(in.cashDiscount), Currency::fromDouble(asDouble(in.purchasingCosts)));
  // The calculated amounts are tested under the field whose percentage produced them, since that
  // is where the user can change something. The first two entries test the input values as they
  // came, not their Currency form.
  const std::pair<const char*, double> amounts[] = {
      {"EditListPrice", asDouble(in.listPrice)},     {"EditPurchasingCosts", asDouble(in.purchasingCosts)},
      {"EditRebate", a.rebateAmount.toDouble()},     {"EditCashDiscount", a.discountAmount.toDouble()},
      {"EditOrderAmount", a.orderAmount.toDouble()},
  };
  for (const auto& [field, amount] : amounts) {
    // An empty refusal text means the amount fits. The first amount that does not fit ends the
    // check, so the order of the table decides which field is named when several are too large.
    const QString refusal = Currency::inputRefusal(amount);
    if (!refusal.isEmpty()) return CheckFailure{QString::fromLatin1(field), refusal, QString()};
  }
  return std::nullopt;
}

// The statement is put together before the transaction starts, so the transaction spans just the
// insert and the reading of the new id. A DatabaseException from there on becomes the alert text;
// one thrown while the statement is being built goes to the caller.
SaveResult InsertOrder(SQLiteDatabase& db, const QList<std::pair<QString, QVariant>>& pairs) {
  SaveResult result;
  cSmartSQL sql;
  sql.AddTable(QStringLiteral("ORDERS"));
  sql.StatementType = mSmartSQL::eStatementType::InsertStatement;
  for (const auto& p : pairs) {
    QVariant v = p.second;
    // A Currency is handed to the statement as a plain double, like the other numbers.
    if (v.metaType() == QMetaType::fromType<Currency>()) v = v.value<Currency>().toDouble();
    sql.AddFieldValue(p.first, v);
  }
  // The removal has to follow the loop, because it takes out a pair the loop has just added.
  sql.DeleteValuePair(QStringLiteral("unitname"));
  Datenbank::AddCompanyInfo(sql, true);
  sql.AddFieldValue(QStringLiteral("generalexpenseoverhead"),
                    prefDouble(QStringLiteral("pref.EditGeneralExpenseOverhead")));
  sql.AddFieldValue(QStringLiteral("profitmargin"), prefDouble(QStringLiteral("pref.EditProfitMargin")));
  // A new order starts with an explicit 0, so the supplied quantity can be compared with the
  // ordered one from the first booking on.
  sql.AddFieldValue(QStringLiteral("suppliedquantity"), qint64(0));
  try {
    Transaction t(db);
    Datenbank::ExecuteSQL(db, sql);
    // The id is read inside the transaction but reaches the result after the commit. If the commit
    // throws, rowId stays -1 and the caller sees an alert instead of an id that was rolled back.
    const qint64 id = db.LastRowID();
    t.commit();
    result.rowId = id;
  } catch (const DatabaseException& e) {
    result.alert = dbAlert(e.code(), e.message());
  }
  return result;
}

QString OverDeliveryText(qint64 open) {
  return QStringLiteral("Bestellmenge überschritten\n\nDie ausgewählte Bestellung kann um höchstens ") +
         QString::number(open) + QStringLiteral(" gelieferte Artikel reduziert werden.");
}

// The stock and the order are written in one transaction, so a failure in either takes back both.
// Without a chosen order, or when no more comes in than goes out, the order part is skipped and
// just the stock is booked.
BookingResult BookStockMovement(SQLiteDatabase& db, qint64 productRowId, qint64 inward, qint64 outward,
                                const std::optional<OrderChoice>& order, const QDate& today) {
  BookingResult r;
  // The sign is turned round: `net` is what leaves the stock, so 10 in and 3 out give -7, and -net
  // is the net arrival of 7 used below.
  const qint64 net = outward - inward;
  try {
    Transaction t(db);
    if (net < 0 && order) {
      // The open quantity as stored now: another booking since the list was
      // read counts.
      const RowSet rows = db.SelectSQLOrThrow(
          QStringLiteral("select coalesce(Quantity, 0), coalesce(SuppliedQuantity, 0) from orders "
                         "where OrderNumberInternal = ?"),
          {order->orderNumber});
      // When the query finds no row for the number, the quantities the order list showed stand in.
      const qint64 quantity = rows.RowCount() > 0 ? WholeQuantity(rows.Value(0, 0)) : order->quantity;
      const qint64 supplied = rows.RowCount() > 0 ? WholeQuantity(rows.Value(0, 1)) : order->supplied;
      const qint64 open = quantity - supplied;
      // With 20 ordered and 15 supplied, 5 are open: a net arrival of 7 is refused, while one of
      // exactly 5 passes and completes the order.
      if (open < -net) {
        r.message = OverDeliveryText(open);
        r.overDelivery = true;
        return r;  // the transaction rolls back; nothing was written
      }
      // The sum is formed in the database from the stored value, and coalesce lets an order whose
      // supplied quantity is NULL start from 0.
      db.ExecuteSQLOrThrow(
          QStringLiteral(
              "update orders set DeliveryDate = ?, SuppliedQuantity = coalesce(SuppliedQuantity, 0) + ? "
              "where OrderNumberInternal = ?"),
          {today.toString(QStringLiteral("yyyy-MM-dd")), -net, order->orderNumber});
    }
    VexaSystem::DebugLog(QStringLiteral("(StockMovement.SaveRecord) Lagerbuchung ") + QString::number(-net) +
                         QStringLiteral(" ") + QString::number(productRowId));
    StockBooking::Book(db, productRowId, static_cast<double>(-net));
    t.commit();
    // The flag is set after the commit, so an exception from the commit leaves it false and the
    // message filled.
    r.booked = true;
  } catch (const DatabaseException& e) {
    r.message = QStringLiteral("Im System trat ein Datenbankfehler auf : ") + e.message();
  }
  return r;
}

// Stock and order move by different amounts: with 10 in and 2 out the stock rises by 8, but the
// order counts all 10 as supplied. BookStockMovement uses the net amount for both.
BookingResult BookGoodsReceipt(SQLiteDatabase& db, const QString& orderNumber, const QString& productNumber,
                               qint64 inward, qint64 outward, const QDateTime& now) {
  BookingResult r;
  try {
    Transaction t(db);
    const RowSet product = db.SelectSQLOrThrow(
        QStringLiteral("select _rowid from products where number = ? limit 2"), {productNumber});
    // The limit of 2 is enough to tell one match from several. No match and two matches both
    // refuse the receipt, so stock is booked when the number names exactly one product.
    if (product.RowCount() != 1) {
      r.message = QStringLiteral("Der Artikel \"") + productNumber +
                  QStringLiteral(
                      "\" dieser Bestellung existiert nicht mehr.\n\nDer Wareneingang wurde nicht gebucht.");
      return r;
    }
    StockBooking::Book(db, product.Value(0, 0).toLongLong(), static_cast<double>(inward - outward));
    db.ExecuteSQLOrThrow(
        QStringLiteral(
            "update orders set suppliedquantity = coalesce(suppliedquantity, 0) + ?, deliverydate = ? "
            "where OrderNumberInternal = ?"),
        {inward, now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), orderNumber});
    t.commit();
    r.booked = true;
  } catch (const DatabaseException& e) {
    r.message = dbAlert(e.code(), e.message());
    // This alert differs from the one of InsertOrder in its first sentence, which loses its full
    // stop; both line breaks stay.
    r.message.replace(QStringLiteral("Datensatzes.\n"), QStringLiteral("Datensatzes\n"));
  }
  return r;
}

// Typed values are taken as they are, and texts are tried as ISO first, then as a German date. A
// date without a time becomes midnight of that day, which IsOverdue then counts from.
std::optional<QDateTime> ParseStoredDate(const QVariant& stored) {
  if (!stored.isValid() || stored.isNull()) return std::nullopt;
  if (stored.metaType() == QMetaType::fromType<QDateTime>()) {
    const QDateTime dt = stored.toDateTime();
    return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
  }
  if (stored.metaType() == QMetaType::fromType<QDate>()) {
    const QDate d = stored.toDate();
    return d.isValid() ? std::optional<QDateTime>(QDateTime(d, QTime(0, 0))) : std::nullopt;
  }
  const QString text = stored.toString().trimmed();
  if (text.isEmpty()) return std::nullopt;
  QString iso = text;
  // Position 10 is where the time part starts: "2026-11-26 10:15:00" becomes
  // "2026-11-26T10:15:00", the ISO form Qt reads.
  if (iso.size() > 10 && iso.at(10) == QLatin1Char(' ')) iso[10] = QLatin1Char('T');
  if (iso.size() > 10) {
    const QDateTime dt = QDateTime::fromString(iso, Qt::ISODate);
    if (dt.isValid()) return dt;
  } else {
    // "26.11.2026" also has ten characters and comes through here; it fails as ISO and falls
    // through to the German pattern below.
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    if (day.isValid()) return QDateTime(day, QTime(0, 0));
  }
  const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
  if (d.isValid()) return QDateTime(d, QTime(0, 0));
  return std::nullopt;
}

std::optional<RuntimeException> StoredDateError(const QVariant& stored) {
  // Only an empty date is no error: blanks alone are a text that is no date.
  if (!stored.isValid() || stored.isNull() || stored.toString().isEmpty()) return std::nullopt;
  // The same parser decides here and for the overdue test, so a date cannot count as readable in
  // one place and as an error in the other.
  if (ParseStoredDate(stored)) return std::nullopt;
  return Vazizodu::NotADateError(stored.toString());
}

// "10-14 Tage" gives 10 and "ca. 5 Tage" gives 0, because the number has to stand at the start. At
// most nine digits are taken, so the conversion cannot overflow.
qint64 DeliveryDays(const QVariant& stored) {
  static const QRegularExpression lead(QStringLiteral("^\\s*(\\d{1,9})"));
  const QRegularExpressionMatch m = lead.match(stored.toString());
  return m.hasMatch() ? m.captured(1).toLongLong() : 0;
}

// An order of 1 November, 10:15, with 5 delivery days is expected on 6 November, 10:15, and counts
// as overdue from 7 November, 10:15, on.
bool IsOverdue(const std::optional<QDateTime>& orderDate, qint64 deliveryDays, const QDateTime& now) {
  if (!orderDate || !orderDate->isValid()) return false;
  const QDateTime expected = orderDate->addDays(deliveryDays);
  // At least one full day since the expected delivery.
  return expected.addDays(1) <= now;
}

// Nothing supplied is enough by itself, even when the ordered quantity reads as 0; otherwise
// something has to be outstanding.
bool ReminderAllowed(bool overdue, qint64 ordered, qint64 supplied) {
  return overdue && (supplied == 0 || ordered - supplied > 0);
}

CellColour OrderDateColour(bool overdue, qint64 ordered, qint64 supplied) {
  return overdue && ordered - supplied > 0 ? CellColour::Red : CellColour::Normal;
}

// The order of the tests matters: nothing supplied is red before the outstanding rest is looked
// at, so 0 of 10 is red, 4 of 10 orange and 10 of 10 normal.
CellColour SuppliedColour(bool overdue, qint64 ordered, qint64 supplied) {
  if (!overdue) return CellColour::Normal;
  if (supplied == 0) return CellColour::Red;
  if (ordered - supplied > 0) return CellColour::Orange;
  return CellColour::Normal;
}

qint64 WholeQuantity(const QVariant& stored) {
  if (!stored.isValid() || stored.isNull()) return 0;
  bool ok = false;
  const double v = stored.toDouble(&ok);
  // NaN and infinity have no whole number to be cast to, so they count as 0 like a text that is no
  // number. Otherwise 2.9 gives 2 and -2.9 gives -2.
  if (!ok || !std::isfinite(v)) return 0;
  return static_cast<qint64>(std::trunc(v));
}

}  // namespace PurchaseRules
