// The band at the top of the shop's page: company name over "Onlineshop",
// the logo, and the two rows of command segments. It decides nothing: each
// click raises one of its events for the page.
#pragma once

#include "PictureCanvas.h"
#include "web/Control.h"

#include <functional>

namespace shop {

class HeaderContainer : public web::Container {
 public:
  explicit HeaderContainer(QString name);

  std::function<void()> GoCashier, LoginUser, LogoutUser, QuitShop, RegisterUser, ShowCart, Shown;

  void SegmentedControl1_Action(int index);
  void SegmentedControl1_Shown();
  void LoginSegment_Action(int index);
  void LoginSegment_Shown();
  // Puts the application's logo into the canvas (nothing without a logo).
  void initImage();
  // "Abmelden" / "Anmelden" by the session's login state; retries a
  // missing logo.
  void ShowUserState();
  // The login button's caption for the customer's state.
  void ShowLoginCaption();
  // "Warenkorb", with ": " and the count when it is above 0.
  void UpdateCart(qint64 count);
  void shown() override;

  web::Rectangle* Rectangle1;
  web::SegmentedControl* SegmentedControl1;
  web::SegmentedControl* LoginSegment;
  PictureCanvas* Canvas1;
  web::Label* CompanyLabel;
  web::Label* OnlineShoeLabel;

 private:
  // The logo's load is on its way to the browser: showing the page again
  // does not queue another.
  bool logoPending_ = false;
  // The logo was asked for once: the server's logo never changes, so a
  // page shown again (a reload) asks for nothing more.
  bool logoAsked_ = false;
};

// The strip at the bottom: five segments for the legal texts.
class FooterContainer : public web::Container {
 public:
  explicit FooterContainer(QString name);
  std::function<void()> ShowCompliance, ShowContact, ShowContract, ShowImprint, ShowRevocation;
  void SegmentedControl1_Action(int index);
  void SegmentedControl1_Shown();
  web::SegmentedControl* SegmentedControl1;
};

}  // namespace shop
