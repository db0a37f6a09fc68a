// The page's four content containers and the order-confirmation e-mail:
// the shop area, the cart, the checkout and the registration each live in
// their own files; the page frame includes them all through this header.
#pragma once

#include "CartContainer.h"
#include "CartItem.h"
#include "CashierContainer.h"
#include "EmailConfirmation.h"
#include "MainContainer.h"
#include "RegisterContainer.h"
#include "web/Control.h"
