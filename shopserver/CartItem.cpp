// Cart lines and the shared tax rates.
#include "CartItem.h"

#include "ShopDatabase.h"
#include "db/Datenbank.h"

#include <sqlite3.h>

#include <atomic>
#include <cmath>
#include <mutex>

namespace shop {
namespace {

// Turns a product tile into a cart line with its own identity and computes totals and net prices
// from it. Net prices need the rate from a process-wide table, which is read from the database on
// first use and then shared. The mutex here guards the slot holding that table, not the table
// itself, which stays unchanged once published.
std::mutex& taxMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const std::map<qint64, double>>& taxSlot() {
  static std::shared_ptr<const std::map<qint64, double>> slot;
  return slot;
}

std::uint64_t nextLineID() {
  // The atomic counter gives threads distinct numbers without a lock. It starts at 1, so 0 is
  // never handed out first.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

}  // namespace

CartItem::CartItem(const ProductTile& t)
    : mArticleNumber(t.ArticleNumber),
      mDBArticleID(t.rowId),
      mDetails(t.Details),
      mGrossPrice(t.GrossPrice),
      mName1(t.Name1),
      mname2(t.name2),
      mname3(t.Name3),
      mNetprice(t.Netprice),
      mProductPhoto(t.ProductPhoto),
      mQuantity(t.Quantity),
      mTaxID(t.TaxID),
      mLineID(nextLineID()) {}

double CartItem::TaxRate() const {
  const auto& d = TaxDictionary();
  const auto it = d.find(mTaxID);
  return it == d.end() ? 0.0 : it->second;
}

Currency CartItem::TotalGrossPrice() const { return lineTotal(mGrossPrice, mQuantity); }

Currency lineTotal(Currency grossPrice, qint64 quantity) {
  return grossPrice * static_cast<std::int64_t>(quantity);
}

QString amountRefusal(Currency amount) { return Currency::inputRefusal(amount.toDouble()); }

// For 119.99 at 19 percent the division gives 100.83193..., kept as 100.8319; times 100 that is
// 10083.19, rounded to 10083, so the result is 100.83. A rate of -100 would make the divisor zero.
Currency CartItem::netOf(Currency gross, double rate) {
  const double divisor = rate / 100.0 + 1.0;
  const Currency n = Currency::fromDouble(gross.toDouble() / divisor);
  const double c = (n * std::int64_t{100}).toDouble();
  const double r = std::round(c);  // half away from zero
  return Currency::fromDouble(r / 100.0);
}

Currency CartItem::NetSellingPrice() const { return netOf(mGrossPrice, TaxRate()); }

Currency CartItem::TotalNetSellingPrice() const { return netOf(TotalGrossPrice(), TaxRate()); }

const std::map<qint64, double>& CartItem::TaxDictionary() {
  {
    std::lock_guard<std::mutex> lock(taxMutex());
    if (taxSlot()) return *taxSlot();
  }
  // Filled completely before it becomes the shared table.
  auto table = std::make_shared<std::map<qint64, double>>();
  {
    // The tax mutex is free during the query, so it is never held together with the database lock
    // here.
    DatabaseLock db;
    const auto conn = Datenbank::db();
    if (!conn) throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
    const RowSet rs = conn->SelectSQLOrThrow(QStringLiteral("Select _rowid, amount from tax"));
    const int id = rs.ColumnIndex(QStringLiteral("_rowid"));
    const int amount = rs.ColumnIndex(QStringLiteral("amount"));
    if (id < 0 || amount < 0)
      throw DatabaseException(SQLITE_ERROR, QStringLiteral("Tabelle tax ohne _rowid oder amount."));
    for (int r = 0; r < rs.RowCount(); ++r)
      (*table)[rs.Value(r, id).toLongLong()] = rs.Value(r, amount).toDouble();
  }
  std::lock_guard<std::mutex> lock(taxMutex());
  // Two threads may both have loaded a table; the first to arrive stores its own and the other's
  // is dropped, so references already returned stay valid.
  if (!taxSlot()) taxSlot() = table;
  return *taxSlot();
}

void CartItem::resetTaxDictionary() {
  // Releases the slot's hold on the table, so references obtained earlier from TaxDictionary must
  // no longer be in use.
  std::lock_guard<std::mutex> lock(taxMutex());
  taxSlot().reset();
}

}  // namespace shop
