// The shop's login: user name and password of a customer of the learning
// situation. Exactly one customer whose web user name matches and whose
// stored password (an Argon2id hash, or a legacy clear value) verifies is
// handed to the owner through UserLogin, and the dialog closes; every other
// outcome is told in the session's message box and the dialog stays open.
// A failed login never says whether the name or the password was wrong;
// after repeated failures the name is locked for a while and says so.
// The check (a password hash) runs aside from the session (WebSession::
// aside): the press is answered when it is done, and no request thread
// waits for it.
#pragma once

#include "db/RowSet.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class LoginDialog : public web::Dialog {
 public:
  explicit LoginDialog(QString name);
  std::function<void(LoginDialog*, const RowSet& customer)> UserLogin;

  void Passwordfield_LostFocus();
  void OKButton_Action();
  void Button2_Action();

  // The outcome of checking a name and password against table customers.
  enum class Outcome { Found, Unknown, Ambiguous, DatabaseError };
  // Looks the pair up (name trimmed, password as given); on Found `row`
  // stands on the customer's row.
  static Outcome lookup(const QString& userName, const QString& password, RowSet& row);

  web::Label* Label1;
  web::Label* Label4;
  web::Label* Label2;
  web::TextField* UserNameField;
  web::Label* Label3;
  web::TextField* Passwordfield;
  web::Button* OKButton;
  web::Button* Button2;

 private:
  // Hands the customer over and closes, or tells the outcome.
  void loginChecked(Outcome outcome, const RowSet& row);
  // A check is on its way (a second press waits for its outcome).
  bool checking_ = false;
};

}  // namespace shop
