// The simulated order-confirmation e-mail: sender, recipient and subject
// like an opened mail, the greeting, the ordered lines with their prices,
// the shipping and total rows, the closing text and the two attachment
// icons (terms and revocation). No mail is sent.
#pragma once

#include "PictureCanvas.h"
#include "ShopControls.h"
#include "global/Currency.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class WebUser;

class EmailConfirmation : public web::Dialog {
 public:
  explicit EmailConfirmation(QString name);
  // Stores the order number and delivery values and fills the e-mail from
  // the session's customer and the ordered lines (the lines the order took
  // from the cart; while the cart still holds lines, those).
  void setProperties(const QString& orderNumber, Currency deliveryCosts, Currency deliveryCostLimit);
  void RefreshCustomerData();
  void OrderListbox_Shown();
  void Button1_Action();
  void closeBoxPressed() override;

  // The greeting line: "Sehr geehrte" + "r " for "Herr" (else " ") +
  // salutation and name, by the customer kind.
  static QString greeting(const WebUser& user);
  // The PDF attachment icon (177 x 210) under the picture's name.
  static web::PicturePtr pdfIcon();

  QString orderNumber;
  Currency deliveryCosts, deliveryCostLimit;
  int cartLinesAtFill = -1;  // lines the e-mail was filled from
  std::function<bool(EmailConfirmation*)> CloseDialog;
  std::function<void(EmailConfirmation*)> showAGB, showRevocation;

  PictureCanvas* PictureCanvas1;
  PictureCanvas* PictureCanvas2;
  web::Label* FromLabel;
  web::Label* Label2;
  web::Label* ToLabel;
  web::Label* Label4;
  web::Label* Label5;
  web::Label* ReLabel;
  web::Label* IntroLabel;
  web::Label* ReLabel2;
  ListBox* OrderListbox;
  web::Button* Button1;
  web::Label* Label1;
  ClickArea* AGBArea;
  ClickArea* RevocationArea;
};

}  // namespace shop
