// The online order writer.
#include "OnlineOrder.h"

#include "ShopDatabase.h"
#include "WebUser.h"
#include "db/Datenbank.h"
#include "db/DocumentNumbers.h"
#include "db/PrefDoc.h"
#include "db/Transaction.h"
#include "global/VexaTime.h"
#include "system/VexaSystem.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <vector>

namespace shop {
namespace {

const QString kCounterKey = QStringLiteral("pref.EditOnlineOrderActual");

// A whole number stored as text (a negative one too), or empty.
std::optional<qint64> counterValue() {
  if (!PrefDoc::initialized() || !PrefDoc::exists(kCounterKey)) return std::nullopt;
  bool ok = false;
  const qint64 v = PrefDoc::get(kCounterKey).trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return v;
}

double taxRate(SQLiteDatabase& conn, const QString& type) {
  const RowSet rs =
      conn.SelectSQLOrThrow(QStringLiteral("select amount, _rowid from tax where type = ?"), {type});
  if (rs.RowCount() == 0) throw DatabaseException(1, QStringLiteral("Kein Steuersatz ") + type);
  return rs.Column(QStringLiteral("amount")).DoubleValue();
}

// The counter as stored in the preference file, read back after writing.
bool counterStored(qint64 expected) {
  const auto conn = PrefDoc::db();
  if (!conn) return false;
  const std::optional<RowSet> rs = conn->SelectSQL(
      QStringLiteral("select value from preferences where name = ?"), {PrefDoc::prepareName(kCounterKey)});
  return rs && rs->RowCount() > 0 &&
         rs->Column(QStringLiteral("value")).StringValue().trimmed() == QString::number(expected);
}

// Orders are placed one at a time, from reading the counter to storing it
// again; the database's lock is held only for the order's transaction, so
// catalogues, registrations and logins do not wait while the counter is
// written to the preference file.
std::mutex& orderMutex() {
  static std::mutex m;
  return m;
}

}  // namespace

QString onlineOrderNumber(const QDateTime& date, qint64 counter) {
  const QDate d = date.date();
  // The year's last two characters; month and day as they are, unpadded
  // (the 1st of November and the 11th of January give the same digits).
  return QStringLiteral("O%1%2%3%4")
      .arg(d.year() % 100, 2, 10, QLatin1Char('0'))
      .arg(d.month())
      .arg(d.day())
      .arg(counter);
}

QString PlaceOnlineOrder(WebUser& user, const QString& paymentMode, Currency deliveryCosts,
                         Currency deliveryCostLimit) {
  const std::lock_guard<std::mutex> order(orderMutex());
  std::optional<DatabaseLock> lock(std::in_place);
  const auto conn = Datenbank::db();
  // Without an open main database nothing is stored. An empty cart still
  // makes its document (without items) and takes a number.
  if (!conn) return QString();
  const QDateTime date = VexaTime::getDate();
  const QString dateText = date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

  // The lines and their sums, per tax class: the reduced rate in class 1,
  // every other rate in class 2.
  std::vector<CartItem> lines;
  for (int i = 0; i < user.CartitemCount(); ++i) lines.push_back(user.cartItem(i));
  try {
    Transaction transaction(*conn);
    // Counter, rates, document type and project number: read inside the
    // locked transaction, so no other order can take the same values.
    std::optional<qint64> counter = counterValue();
    if (!counter) throw DatabaseException(1, QStringLiteral("Kein gültiger Zähler ") + kCounterKey);
    const double reduced = taxRate(*conn, QStringLiteral("USt vermindert"));
    const double normal = taxRate(*conn, QStringLiteral("USt normal"));
    const RowSet type = conn->SelectSQLOrThrow(QStringLiteral("select sindex from notetypes where Name = ?"),
                                               {QStringLiteral("Onlinebestellung")});
    if (type.RowCount() == 0) throw DatabaseException(1, QStringLiteral("Keine Belegart Onlinebestellung"));
    const qint64 noteType = type.Column(QStringLiteral("sindex")).IntegerValue();
    const RowSet project = conn->SelectSQLOrThrow(QStringLiteral("select max(projectid) as top from notes"));
    const qint64 projectId = project.Column(QStringLiteral("top")).IntegerValue() + 1;
    // The counter's number, unless a stored online order already carries it
    // (a counter not advanced after an earlier order, its write failed, or
    // set back onto a number in use): then the next number no online order
    // carries.
    counter = DocumentNumbers::FirstFree(*conn, {noteType}, *counter);
    if (!counter) throw DatabaseException(1, QStringLiteral("Keine freie Nummer ") + kCounterKey);

    Currency gross, net1, tax1, net2, tax2;
    for (const CartItem& line : lines) {
      const Currency g = line.TotalGrossPrice();
      const Currency n = line.TotalNetSellingPrice();
      gross += g;
      if (std::abs(line.TaxRate() - reduced) < 1e-9 && std::abs(reduced - normal) > 1e-9) {
        net1 += n;
        tax1 += g - n;
      } else {
        net2 += n;
        tax2 += g - n;
      }
    }
    const Currency netSum = net1 + net2;
    const Currency shipping =
        deliveryCostLimit > Currency() && gross < deliveryCostLimit ? deliveryCosts : Currency();
    const QString number = onlineOrderNumber(date, *counter);
    // The customer's number as stored (a number with letters stays whole).
    const QVariant customerNumber =
        user.rs() ? user.rs()->Column(QStringLiteral("number")).Value() : QVariant(qint64{0});

    // The document row first, then its items with its row id.
    conn->ExecuteSQLOrThrow(
        QStringLiteral(
            "Insert into notes (notetypeID, notenumber, notedate, description, OrderNumber, customerID, "
            "Number, "
            "CompanyName1, CompanyName2, CompanyName3, CompanyStreet, CompanyPostcode, CompanyCity, "
            "Netamountprerebate, tax1, TaxNet1, Taxamount1, Taxnet2, taxamount2, tax2, totalamount, "
            "paymentmode, "
            "netamountpostrebate, shippingcosts, projectid, CorporateClient, CorporateName, "
            "CorporateAddressAddition) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, "
            "?, ?, ?, ?, ?, ?)"),
        {noteType,
         *counter,
         dateText,
         QStringLiteral("Onlinebestellung"),
         number,
         user.DBUserID(),
         customerNumber,
         user.LastName(),
         user.FirstName(),
         user.Salutation(),
         user.Street(),
         user.ZIP(),
         user.City(),
         netSum.toDouble(),
         reduced,
         net1.toDouble(),
         tax1.toDouble(),
         net2.toDouble(),
         tax2.toDouble(),
         normal,
         (gross + shipping).toDouble(),
         paymentMode,
         netSum.toDouble(),
         shipping.toDouble(),
         projectId,
         user.isCompany(),
         user.CorporateName(),
         user.CorporateAddition()});
    const qint64 noteId = conn->LastRowID();
    const QString itemSql = QStringLiteral(
        "Insert into noteitems (noteID, itemtypeID, SortPosition, Position, Statisticalrelevant, quantity, "
        "productID, productnumber, productdivision, productclass, productkind, productname1, productname2, "
        "netprice, netsellingprice, grosssellingprice, producttaxamount, itemnetprice, itemGrossprice, "
        "productEAN, datest, unitid, taxid) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, "
        "?, ?, ?)");
    int position = 0;
    for (const CartItem& line : lines) {
      ++position;
      const RowSet p = conn->SelectSQLOrThrow(
          QStringLiteral("Select number, division, productclass, productkind, name1, name2, ean, unitID from "
                         "products where _rowid = ?"),
          {line.DBArticleID()});
      if (p.RowCount() == 0)
        throw DatabaseException(1, QStringLiteral("Artikel %1 nicht gefunden").arg(line.DBArticleID()));
      auto text = [&p](const char* c) { return p.Column(QLatin1String(c)).StringValue(); };
      conn->ExecuteSQLOrThrow(itemSql, {noteId,
                                        1,
                                        position,
                                        position,
                                        true,
                                        line.Quantity(),
                                        line.DBArticleID(),
                                        text("number"),
                                        text("division"),
                                        text("productclass"),
                                        text("productkind"),
                                        text("name1"),
                                        text("name2"),
                                        line.Netprice().toDouble(),
                                        line.NetSellingPrice().toDouble(),
                                        line.GrossPrice().toDouble(),
                                        line.TaxRate(),
                                        line.TotalNetSellingPrice().toDouble(),
                                        line.TotalGrossPrice().toDouble(),
                                        text("ean"),
                                        dateText,
                                        p.Column(QStringLiteral("unitID")).IntegerValue(),
                                        line.TaxID()});
    }
    transaction.commit();

    // Committed: the cart becomes the last order, and the counter moves on
    // before the next order may read it (that order waits for this one).
    lock.reset();
    user.takeCart();
    PrefDoc::set(kCounterKey, QString::number(*counter + 1));
    if (!counterStored(*counter + 1))
      VexaSystem::DebugLog(0, QStringLiteral("Onlinebestellung ") + number +
                                  QStringLiteral(": Zähler konnte nicht gespeichert werden"));
    return number;
  } catch (const DatabaseException& e) {
    VexaSystem::DebugLog(
        1, QStringLiteral("commit error %1 in %2: %3").arg(e.code()).arg(conn->DatabaseName(), e.message()));
    return QString();
  }
}

}  // namespace shop
