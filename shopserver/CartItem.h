// The shop customer's cart line: a snapshot of a product tile taken when
// the customer pressed its buy button, with its line total and net prices
// computed from the tax rates of table tax (loaded once per process).
#pragma once

#include "global/Currency.h"
#include "web/Picture.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace shop {

// What a cart line copies from a product tile of the catalogue.
struct ProductTile {
  qint64 rowId = 0;
  QString ArticleNumber;
  QString Details;
  Currency GrossPrice;
  QString Name1;
  QString name2;
  QString Name3;
  Currency Netprice;
  web::PicturePtr ProductPhoto;
  qint64 Quantity = 0;
  qint64 TaxID = 0;
};

class CartItem {
 public:
  explicit CartItem(const ProductTile& tile);

  const QString& ArticleNumber() const { return mArticleNumber; }
  qint64 DBArticleID() const { return mDBArticleID; }
  const QString& Details() const { return mDetails; }
  Currency GrossPrice() const { return mGrossPrice; }
  void setGrossPrice(Currency v) { mGrossPrice = v; }
  const QString& Name1() const { return mName1; }
  void setName1(const QString& v) { mName1 = v; }
  const QString& name2() const { return mname2; }
  void setName2(const QString& v) { mname2 = v; }
  const QString& name3() const { return mname3; }
  Currency Netprice() const { return mNetprice; }
  const web::PicturePtr& ProductPhoto() const { return mProductPhoto; }
  qint64 Quantity() const { return mQuantity; }
  void setQuantity(qint64 v) { mQuantity = v; }
  qint64 TaxID() const { return mTaxID; }
  // The line's own identity: a number no other line of the process gets
  // (copies of the line keep it), so two lines of the same product and
  // quantity are told apart.
  std::uint64_t LineID() const { return mLineID; }

  // The line's rate in percent; 0 when TaxID is not in table tax.
  double TaxRate() const;
  // Quantity x GrossPrice.
  Currency TotalGrossPrice() const;
  // GrossPrice / (1 + rate / 100), rounded first to four decimals, then to
  // cents.
  Currency NetSellingPrice() const;
  // The same for the line total (divided and rounded once).
  Currency TotalNetSellingPrice() const;

  // The tax rates by row id of table tax, loaded on first use from the main
  // database (under the database lock) and kept for the process. Throws
  // DatabaseException when the table cannot be read; nothing is kept then.
  static const std::map<qint64, double>& TaxDictionary();
  // Forgets the loaded rates (tests).
  static void resetTaxDictionary();

  // The net-price rule for any gross amount and rate.
  static Currency netOf(Currency gross, double ratePercent);

 private:
  QString mArticleNumber;
  qint64 mDBArticleID = 0;
  QString mDetails;
  Currency mGrossPrice;
  QString mName1;
  QString mname2;
  QString mname3;
  Currency mNetprice;
  web::PicturePtr mProductPhoto;
  qint64 mQuantity = 0;
  qint64 mTaxID = 0;
  std::uint64_t mLineID = 0;
};

// The gross total of `quantity` pieces at `grossPrice` (saturating at the
// money type's ends, never wrapping).
Currency lineTotal(Currency grossPrice, qint64 quantity);

// The refusal of an amount of the cart (a line's gross total, the cart's
// gross sum) that the program cannot carry: Currency::inputRefusal's
// message; empty when it can be carried. A total that left the money
// type's range saturated at its end and is refused too.
QString amountRefusal(Currency amount);

}  // namespace shop
