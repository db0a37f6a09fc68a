// The registration page: the registration form, the page's message dialog
// and the simulated registration e-mail. Once the form has stored a new
// customer the page leads through three steps: the success message, the
// e-mail, and (when its link is pressed) the completion message, after
// which it asks the main page to return to the shop (showShop). Cancelling
// the form returns to the shop at once; the e-mail's privacy attachment is
// passed on as ShowCompliance.
#pragma once

#include "EmailNewUser.h"
#include "RegisterContentContainer.h"
#include "StdDialog.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class RegisterContainer : public web::Container {
 public:
  explicit RegisterContainer(QString name);
  std::function<void(RegisterContainer*)> showShop, ShowCompliance;

  void RegisterContentContainer1_NewUser(const QString& stem, const QString& salutation, const QString& name,
                                         const QString& email);
  void RegisterContentContainer1_CancelRegistration();
  void EmailNewUser1_LinkClicked();
  void EmailNewUser1_ShowDSGVO();
  bool showNewUserMail(StdDialog* dialog);
  bool callShop(StdDialog* dialog);

  // "Vielen Dank, <greeting>!" and the account text naming the address.
  static QString successMessage(const QString& stem, const QString& salutation, const QString& name,
                                const QString& email);

  RegisterContentContainer* RegisterContentContainer1;
  StdDialog* StdDialog1;
  EmailNewUser* EmailNewUser1;
};

}  // namespace shop
