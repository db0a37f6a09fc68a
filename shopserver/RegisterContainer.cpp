// Registration page.
#include "RegisterContainer.h"

#include "Registration.h"

namespace shop {

using namespace web;

// Builds the page from a message dialog, an e-mail dialog and the form, and steers the sequence by
// swapping the OKClicked handler of StdDialog1. A successful registration fills both dialogs and
// shows the message; its OK opens the e-mail, and the e-mail's link reuses the same StdDialog1 for
// the closing message, whose OK raises showShop. The handler is therefore set before each show and
// cleared when it fires. Cancelling skips the dialogs and raises showShop directly.
RegisterContainer::RegisterContainer(QString name) : Container(std::move(name)) {
  // The page's own design.
  style = QStringLiteral("styBGMain");
  setBounds(0, 0, 772, 300);
  scroll = Scroll::Automatic;
  z = 1;

  // The controls, in creation order.
  auto std1 = std::make_unique<StdDialog>(QStringLiteral("StdDialog1"));
  std1->setBounds(20, 20, 388, 214);
  std1->style = QStringLiteral("styBGMain");
  std1->kind = Dialog::Kind::Sheet;
  std1->locks = 0;
  std1->z = 2;
  StdDialog1 = add(std::move(std1));

  auto mail = std::make_unique<EmailNewUser>(QStringLiteral("EmailNewUser1"));
  mail->setBounds(40, 40, 672, 378);
  mail->style = QStringLiteral("styBGEMAil");
  mail->kind = Dialog::Kind::Modal;
  mail->resizable = true;
  mail->title = QStringLiteral("Untitled");
  mail->locks = 0;
  mail->z = 3;
  EmailNewUser1 = add(std::move(mail));

  auto form = std::make_unique<RegisterContentContainer>(QStringLiteral("RegisterContentContainer1"));
  // Replaces the bounds the form set in its own constructor. Left 61 centres it on the page: (772
  // - 650) / 2 = 61.
  form->setBounds(61, 0, 650, 300);
  form->style.clear();
  form->locks = LockTop | LockBottom;
  form->centreHorizontally = true;
  form->scroll = Scroll::Automatic;
  form->z = 1;
  RegisterContentContainer1 = add(std::move(form));

  // Handlers of the children's events.
  RegisterContentContainer1->NewUser = [this](RegisterContentContainer*, const QString& stem,
                                              const QString& s, const QString& n, const QString& e) {
    RegisterContentContainer1_NewUser(stem, s, n, e);
  };
  RegisterContentContainer1->CancelRegistration = [this](RegisterContentContainer*) {
    RegisterContentContainer1_CancelRegistration();
  };
  EmailNewUser1->LinkClicked = [this](EmailNewUser*) { EmailNewUser1_LinkClicked(); };
  EmailNewUser1->ShowDSGVO = [this](EmailNewUser*) { EmailNewUser1_ShowDSGVO(); };
}

// Static and free of page state: the text depends on its four arguments alone. The greeting lands
// between "Vielen Dank, " and "!", so it needs no punctuation of its own.
QString RegisterContainer::successMessage(const QString& stem, const QString& salutation, const QString& name,
                                          const QString& email) {
  return QStringLiteral("Vielen Dank, ") + greeting(stem, salutation, name) +
         QStringLiteral(
             "!\nIhr Benutzerkonto wurde erfolgreich angelegt. Sie erhalten in Kürze eine E-Mail an ") +
         email +
         QStringLiteral(
             " mit einem Bestätigungslink. Klicken Sie diesen bitte an, um die Registrierung "
             "abzuschließen.");
}

// Both dialogs are filled here because the page keeps no copy of the customer's data:
// showNewUserMail later receives only the dialog, and the form clears its fields as soon as this
// handler returns.
void RegisterContainer::RegisterContentContainer1_NewUser(const QString& stem, const QString& salutation,
                                                          const QString& name, const QString& email) {
  StdDialog1->setProperties(QStringLiteral("Konto erfolgreich angelegt"),
                            successMessage(stem, salutation, name, email), QStringLiteral("OK"), QString());
  StdDialog1->OKClicked = [this](StdDialog* d) { return showNewUserMail(d); };
  EmailNewUser1->setProperties(stem, salutation, name, email);
  StdDialog1->show();
}

// Second step, run by OK on the success message. The e-mail was given its data beforehand, so it
// only has to be shown.
bool RegisterContainer::showNewUserMail(StdDialog* dialog) {
  dialog->OKClicked = nullptr;
  EmailNewUser1->show();
  return false;
}

void RegisterContainer::EmailNewUser1_LinkClicked() {
  StdDialog1->setProperties(
      QStringLiteral("Registrierung abgeschlossen"),
      QStringLiteral("Ihr Kundenkonto steht Ihnen ab sofort unter der von Ihnen gewählten "
                     "Benutzernamen-/Passwortkombination zur Verfügung."),
      QStringLiteral("OK"), QString());
  // The handler from the success message was cleared in showNewUserMail; this one makes the same
  // OK button lead to the shop.
  StdDialog1->OKClicked = [this](StdDialog* d) { return callShop(d); };
  StdDialog1->show();
}

bool RegisterContainer::callShop(StdDialog* dialog) {
  dialog->OKClicked = nullptr;
  // Calls a copy, so the callable stays alive even if the handler replaces or clears showShop
  // while it runs.
  const auto handler = showShop;
  if (handler) handler(this);
  return false;
}

// The form has already emptied its fields when it raises this, so leaving the page is all that
// remains.
void RegisterContainer::RegisterContentContainer1_CancelRegistration() {
  const auto handler = showShop;
  if (handler) handler(this);
}

// Changes no dialog and no handler, so the registration sequence stays at the step it had reached.
void RegisterContainer::EmailNewUser1_ShowDSGVO() {
  const auto handler = ShowCompliance;
  if (handler) handler(this);
}

}  // namespace shop
