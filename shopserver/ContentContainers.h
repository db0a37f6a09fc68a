// The page's four content containers and the order-confirmation e-mail, as
// far as the page frame uses them: their events, the members the page
// calls, and the delivery-cost preferences the cart and the checkout read
// when they open. The catalogue, the cart, the checkout and the
// registration fill them with their own controls.
#pragma once

#include "CartItem.h"
#include "RegisterContainer.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class WebUser;

// The shop area: assortment tree, search and product tiles.
class MainContainer : public web::Container {
 public:
  explicit MainContainer(QString name);
  std::function<void(MainContainer*, const ProductTile&)> AddtoCart;
  std::function<void(MainContainer*)> ShowCashier;
  // The tile area, standing at left 264.
  web::Container* OverviewContainer1;
};

class CartContainer : public web::Container {
 public:
  explicit CartContainer(QString name);
  // Reads the delivery costs and their limit from the preferences; throws
  // for a preference that is no amount (the value read so far stays).
  void open();
  // Redraws the cart lines and the totals from the customer's cart.
  void ShowCart(WebUser& user);
  void UpdateTotals();
  Currency DeliveryCosts, DeliveryCostLimit;
  std::function<void(CartContainer*)> GoShop, GoCashier;
  std::function<void(CartContainer*, int line)> RemoveFromCart, ChangeQuantity;
  int shownLines = -1;  // lines drawn by the last ShowCart
};

class CashierContainer : public web::Container {
 public:
  explicit CashierContainer(QString name);
  void open();
  // Refills the checkout from the session's customer and cart.
  void RefreshCustomerData();
  Currency DeliveryCosts, DeliveryCostLimit;
  int refreshCount = 0;
  std::function<void(CashierContainer*)> showCart;
  std::function<void(CashierContainer*, const QString& orderNumber, bool quitAfterwards)> OrderSuccessful;
};

// The simulated order-confirmation e-mail, a palette.
class EmailConfirmation : public web::Dialog {
 public:
  explicit EmailConfirmation(QString name);
  // Stores the order number and delivery values and fills the e-mail from
  // the session's customer and the still full cart.
  void setProperties(const QString& orderNumber, Currency deliveryCosts, Currency deliveryCostLimit);
  QString orderNumber;
  Currency deliveryCosts, deliveryCostLimit;
  int cartLinesAtFill = -1;  // cart lines the e-mail was filled from
  std::function<bool(EmailConfirmation*)> CloseDialog;
  std::function<void(EmailConfirmation*)> showAGB, showRevocation;
  void closeBoxPressed() override;
};

}  // namespace shop
