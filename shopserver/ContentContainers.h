// The page's four content containers and the order-confirmation e-mail, as
// far as the page frame uses them: their events, the members the page
// calls, and the delivery-cost preferences the cart and the checkout read
// when they open. The catalogue, the cart, the checkout and the
// registration fill them with their own controls.
#pragma once

#include "CartContainer.h"
#include "CartItem.h"
#include "CashierContainer.h"
#include "EmailConfirmation.h"
#include "MainContainer.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class WebUser;

class RegisterContainer : public web::Container {
 public:
  explicit RegisterContainer(QString name);
  std::function<void(RegisterContainer*)> showShop, ShowCompliance;
};

}  // namespace shop
