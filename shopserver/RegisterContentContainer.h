// The registration form: a new customer's company (optional), salutation,
// names, shop login, e-mail address, address, phone numbers and bank data.
// "Registrieren" runs the checks and the duplicate tests in their order and
// shows the summary; confirming the summary stores the new customer and
// raises NewUser; "Abbrechen" empties the form and raises
// CancelRegistration. Messages of the checks appear in the form's own
// StdDialog1, the summary in its HTMLDialog1. Storing (the password's hash
// first) runs aside from the session (WebSession::aside): the summary's
// press is answered when it is done, and no request thread waits for it.
//
// The entries are taken from the fields once, at the press on
// "Registrieren"; the summary shows them and the confirmation stores
// exactly them.
#pragma once

#include "HTMLDialog.h"
#include "Registration.h"
#include "StdDialog.h"
#include "web/Control.h"
#include "web/FormControls.h"

#include <functional>
#include <optional>

namespace shop {

class RegisterContentContainer : public web::Container {
 public:
  explicit RegisterContentContainer(QString name);

  // Raised after the customer has been stored: greeting stem, salutation,
  // name for the greeting, e-mail address.
  std::function<void(RegisterContentContainer*, const QString& stem, const QString& salutation,
                     const QString& name, const QString& email)>
      NewUser;
  std::function<void(RegisterContentContainer*)> CancelRegistration;

  // Handlers.
  void SexPopup_Shown();
  void Button1_Action();
  void HTMLDialog1_Shown();
  void HTMLDialog1_Open();
  void Button2_Action();
  void isCompanyBox_ValueChanged();
  bool HandleRegister(HTMLDialog* dialog);
  void ResetFields();
  // Stores the entries confirmed in the summary; see storeNewCustomer.
  StoreResult SaveNewUser();

  // The entries as the fields hold them now, trimmed.
  RegistrationEntries entries() const;

  StdDialog* StdDialog1;
  HTMLDialog* HTMLDialog1;
  web::Label* Label1;
  web::Label* Label2;
  web::CheckBox* isCompanyBox;
  web::TextField* CorpNameField;
  web::TextField* CorpAdditionField;
  web::Label* ASPLabel;
  web::PopupMenu* SexPopup;
  web::TextField* FirstNameField;
  web::TextField* LastNameField;
  web::TextField* UserNameField;
  web::TextField* Passwordfield;
  web::TextField* Passwordfield1;
  web::TextField* EMailField;
  web::TextField* EMailField1;
  web::TextField* Streetfield;
  web::TextField* PLZField;
  web::TextField* CityField;
  web::TextField* TelField;
  web::TextField* MobileField;
  web::TextField* FaxField;
  web::TextField* BankField;
  web::TextField* IBANField;
  web::TextField* BIcField;
  web::Button* Button2;
  web::Button* Button1;

 private:
  // Tells the outcome of storing the confirmed entries; false when the
  // summary is to close.
  bool registered(const StoreResult& r);
  bool storing_ = false;
  // Shows a refusal in StdDialog1; its control gets the focus when the
  // message is closed.
  void refuse(const RegistrationFault& fault);
  void focusControl(const QString& name);
  // The entries shown in the open summary.
  std::optional<RegistrationEntries> confirmed_;
};

}  // namespace shop
