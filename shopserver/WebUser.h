// The shop customer of one browser session: the customers row of the
// customer who logged in (none while logged out) and the cart, an ordered
// list of cart lines addressed by position.
#pragma once

#include "CartItem.h"
#include "db/RowSet.h"

#include <QString>

#include <optional>
#include <vector>

namespace shop {

class WebUser {
 public:
  // Logged out, empty cart.
  WebUser() = default;
  // Logged in with the row (the row set's current row), empty cart.
  explicit WebUser(const RowSet& row);

  // Appends a new line made from the tile (equal products are not merged),
  // unless its gross total or the cart's gross sum with it is an amount the
  // program cannot carry: then the cart stays as it was and the result is
  // the message that refuses it (amountRefusal); empty when added.
  QString AddToCart(const ProductTile& tile);
  // Gives the line at the index the quantity, refused in the same way (the
  // line's total at that quantity, the cart's sum with it); throws
  // std::out_of_range outside the range. Empty when set.
  QString setQuantity(int index, qint64 quantity);
  // The line at the zero-based index; throws std::out_of_range outside
  // 0 .. CartitemCount() - 1.
  CartItem& cartItem(int index);
  // Removes the line at the index (the lines behind move up); throws
  // std::out_of_range outside the range and leaves the cart unchanged.
  void removecartitem(int index);
  void EmptyCart();
  // Moves the cart's lines into LastOrder (the lines of the order just
  // placed); the cart is empty afterwards.
  void takeCart();
  const std::vector<CartItem>& LastOrder() const { return lastOrder_; }
  // Login (a row: the cart stays) or logout (none: the cart is emptied).
  void setRS(const std::optional<RowSet>& row);

  int CartitemCount() const { return static_cast<int>(cart_.size()); }
  bool LoggedIn() const { return mrs_.has_value(); }
  const std::optional<RowSet>& rs() const { return mrs_; }

  // The sum of the lines' gross totals.
  Currency GrossTotal() const;
  // GrossTotal plus the delivery costs when it lies below the free-delivery
  // limit ("company.EditDeliveryCostLimit"; without it no costs at all).
  // Throws std::invalid_argument for a preference that is no amount.
  Currency GrossTotalAndShipping() const;

  // Columns of the customer's row ("" / 0 / false while logged out).
  QString Salutation() const { return text(QStringLiteral("salutation")); }
  QString FirstName() const { return text(QStringLiteral("name")); }
  QString LastName() const { return text(QStringLiteral("lastname")); }
  QString Street() const { return text(QStringLiteral("street")); }
  QString ZIP() const { return text(QStringLiteral("postcode")); }
  QString City() const { return text(QStringLiteral("city")); }
  QString Email() const { return text(QStringLiteral("email")); }
  QString CorporateName() const { return text(QStringLiteral("CorporateName")); }
  QString CorporateAddition() const { return text(QStringLiteral("CorporateAddressAddition")); }
  qint64 CustomerNumber() const { return integer(QStringLiteral("number")); }
  qint64 DBUserID() const { return integer(QStringLiteral("_rowid")); }
  bool isCompany() const { return boolean(QStringLiteral("CorporateClient")); }
  // The column `sex` as it is stored; false while logged out.
  bool Female() const { return boolean(QStringLiteral("sex")); }

 private:
  QString text(const QString& column) const;
  qint64 integer(const QString& column) const;
  bool boolean(const QString& column) const;
  // The refusal of the cart with the line at `index` (-1: a new line)
  // totalling `total`; empty when every amount is carried.
  QString refusalWith(int index, Currency total) const;

  std::optional<RowSet> mrs_;
  std::vector<CartItem> cart_;
  std::vector<CartItem> lastOrder_;
};

}  // namespace shop
