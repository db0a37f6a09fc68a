// The shop's one page per browser session: header, footer, four content
// containers on one rectangle (exactly one visible), the message dialog, the
// legal-text dialog, the order-confirmation e-mail and the welcome timer;
// and the page's answers to their events: navigation, the checkout gate,
// login and logout, the order's end, legal texts and quitting.
#pragma once

#include "ContentContainers.h"
#include "HTMLDialog.h"
#include "HeaderContainer.h"
#include "LoginDialog.h"
#include "StdDialog.h"
#include "web/Control.h"

namespace shop {

class WebUser;

class MainPage : public web::Page {
 public:
  MainPage();
  // Attaches nothing further: raises the controls' open events (an error
  // there goes to the unhandled-error handler and the next control opens).
  void open();

  HeaderContainer* HeaderContainer1;
  FooterContainer* FooterContainer1;
  MainContainer* MainContainer1;
  CartContainer* CartContainer1;
  StdDialog* StdDialog1;
  CashierContainer* CashierContainer1;
  web::Timer* showLoginSuccesTimer;
  HTMLDialog* HTMLDialog1;
  EmailConfirmation* EmailConfirmation1;
  RegisterContainer* RegisterContainer1;
  bool ShowCashierAfterLogin = false;

  // Content switching.
  void showShopContainer();
  void showCartContainer();
  void showCashierContainer();
  void showRegisterContainer();

  // Navigation and cart.
  void HeaderContainer1_ShowCart();
  void HeaderContainer1_GoCashier();
  void HeaderContainer1_RegisterUser();
  void MainContainer1_Shown();
  // The message that refused the line, or empty when it went in.
  QString MainContainer1_AddtoCart(const ProductTile& tile);
  void MainContainer1_ShowCashier();
  void CartContainer1_GoShop();
  void CartContainer1_GoCashier();
  void CartContainer1_RemoveFromCart();
  void CashierContainer1_showCart();
  void RegisterContainer1_showShop();
  void Event_Shown();
  void Event_Resized();

  // Login, checkout gate, logout, order, quitting.
  void HandleGoCashier();
  void HeaderContainer1_LoginUser();
  void LoginUserHandler(LoginDialog* dialog, const RowSet& customer);
  void showLoginSuccesTimer_Action();
  void HeaderContainer1_LogoutUser();
  bool LogoutUserHandler(StdDialog* dialog);
  bool RemoveLogoutHandler(StdDialog* dialog);
  void CashierContainer1_OrderSuccessful(const QString& orderNumber, bool quitAfterwards);
  bool QuitShop(EmailConfirmation* unused);
  bool DoQuitShop(StdDialog* dialog);
  bool CancelQuitShop(StdDialog* dialog);

  // Legal texts.
  void FooterContainer1_ShowContact();
  void FooterContainer1_ShowImprint();
  void FooterContainer1_ShowCompliance();
  void FooterContainer1_ShowContract();
  void FooterContainer1_ShowRevocation();
  void EmailConfirmation1_showAGB();
  void EmailConfirmation1_showRevocation();
  void RegisterContainer1_ShowCompliance();
  void ShowCompliance();

 private:
  WebUser& user();
  // Logs the customer in (a row) or out (none); the session gets a new id.
  void setCustomer(const std::optional<RowSet>& customer);
  void showContent(web::Container* visibleOne);
  void showLegalText(const QString& key, const QString& name, const QString& missingMessage);
  void message(const QString& text);
  LoginDialog* newLoginDialog();
  int loginDialogs_ = 0;
};

}  // namespace shop
