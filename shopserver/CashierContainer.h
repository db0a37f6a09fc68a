// The checkout page: who orders and where the goods go, the cart as an
// order list with shipping and total rows, the payment type, the two
// confirmations, the way back to the cart and the order button with its
// checks, the confirmation question and the order itself.
#pragma once

#include "CartItem.h"
#include "ShopControls.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class StdDialog;
class WebUser;

class CashierContainer : public web::Container {
 public:
  explicit CashierContainer(QString name);
  // Reads the delivery costs and their limit from the preferences; throws
  // for a preference that is no amount (the value read so far stays).
  void open();
  // Refills the customer labels and the order list from the session's
  // customer and cart (and, the first time, the payment types and the
  // list's headings).
  void RefreshCustomerData();
  // Writes the order (see PlaceOnlineOrder); "" when nothing was stored.
  QString PlaceOrder();

  void Button1_Action();
  void Button2_Action();
  void PaymenTypeChooser_Shown();
  void OrderListbox_Shown();
  bool SetFocustoPayment(StdDialog* dialog);
  bool SetFocustoAGB(StdDialog* dialog);
  bool SetFocustoRecall(StdDialog* dialog);
  bool OrderHandler(StdDialog* dialog);
  bool HandleOrderDone(StdDialog* dialog);

  Currency DeliveryCosts, DeliveryCostLimit;
  QString CurrentOrderNumber;
  int refreshCount = 0;
  std::function<void(CashierContainer*)> showCart;
  std::function<void(CashierContainer*, const QString& orderNumber, bool quitAfterwards)> OrderSuccessful;

  web::Label* CustomerNameLabel;
  web::Label* CustomerAddressLabel;
  PopupMenu* PaymenTypeChooser;
  web::Button* Button1;
  web::Button* Button2;
  ListBox* OrderListbox;
  CheckBox* AGBCheck;
  CheckBox* RecallCheck;
  web::Label* Label1;

  // The customer's name line as the checkout and the e-mail show it.
  static QString customerNameLine(const WebUser& user);

 private:
  WebUser* user();
  StdDialog* message(const QString& title, const QString& text, const QString& ok, const QString& cancel);
  bool filled_ = false;
  int dialogNumber_ = 0;
};

}  // namespace shop
