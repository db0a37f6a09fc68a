// The shop customer and the delivery-cost rule.
#include "WebUser.h"

#include "ShopDatabase.h"
#include "db/PrefDoc.h"

#include <stdexcept>

namespace shop {

// Guards the cart with an amount check: a new line or quantity first passes refusalWith, and the
// cart changes only when that returns an empty text. Totals are added up from the lines on each
// call, so no stored sum has to be kept in step. The customer's row is independent of the cart
// except at logout, when setRS clears both.
WebUser::WebUser(const RowSet& row) : mrs_(row) {}

QString WebUser::AddToCart(const ProductTile& tile) {
  CartItem line(tile);
  // Index -1 matches no line, so the whole existing cart counts along with the new line.
  if (QString refusal = refusalWith(-1, line.TotalGrossPrice()); !refusal.isEmpty()) return refusal;
  cart_.push_back(std::move(line));
  return QString();
}

QString WebUser::setQuantity(int index, qint64 quantity) {
  CartItem& line = cartItem(index);
  if (QString refusal = refusalWith(index, lineTotal(line.GrossPrice(), quantity));
      !refusal.isEmpty())
    return refusal;
  line.setQuantity(quantity);
  return QString();
}

QString WebUser::refusalWith(int index, Currency total) const {
  if (QString refusal = amountRefusal(total); !refusal.isEmpty()) return refusal;
  // Every other line is carried already; their sum saturates, never wraps.
  Currency sum = total;
  // The changed line's old total is left out: with lines of 10 and 20, raising the first to 30
  // checks 30 + 20 = 50, not 60.
  for (int i = 0; i < CartitemCount(); ++i)
    if (i != index) sum += cart_[static_cast<std::size_t>(i)].TotalGrossPrice();
  return amountRefusal(sum);
}

CartItem& WebUser::cartItem(int index) {
  if (index < 0 || index >= CartitemCount()) throw std::out_of_range("Warenkorb: Index außerhalb");
  return cart_[static_cast<std::size_t>(index)];
}

void WebUser::removecartitem(int index) {
  if (index < 0 || index >= CartitemCount()) throw std::out_of_range("Warenkorb: Index außerhalb");
  cart_.erase(cart_.begin() + index);
}

void WebUser::EmptyCart() { cart_.clear(); }

void WebUser::takeCart() {
  lastOrder_ = std::move(cart_);
  // A moved-from vector is only guaranteed to be valid, not empty, so it is cleared explicitly.
  cart_.clear();
}

void WebUser::setRS(const std::optional<RowSet>& row) {
  mrs_ = row;
  if (!row) EmptyCart();
}

Currency WebUser::GrossTotal() const {
  Currency sum;
  for (const CartItem& line : cart_) sum += line.TotalGrossPrice();
  return sum;
}

Currency WebUser::GrossTotalAndShipping() const {
  const Currency total = GrossTotal();
  const std::optional<Currency> limit = preferenceAmount(QStringLiteral("company.EditDeliveryCostLimit"));
  if (!limit) return total;
  Currency costs;
  if (PrefDoc::initialized()) {
    if (const auto c = preferenceAmount(QStringLiteral("company.editDeliveryCosts"))) costs = *c;
  }
  // Reaching the limit is enough: with a limit of 50 and costs of 5, 49 becomes 54 while 50 stays
  // 50.
  return total < *limit ? total + costs : total;
}

QString WebUser::text(const QString& column) const {
  return mrs_ ? mrs_->Column(column).StringValue() : QString();
}

qint64 WebUser::integer(const QString& column) const {
  return mrs_ ? mrs_->Column(column).IntegerValue() : 0;
}

bool WebUser::boolean(const QString& column) const { return mrs_ && mrs_->Column(column).BooleanValue(); }

}  // namespace shop
