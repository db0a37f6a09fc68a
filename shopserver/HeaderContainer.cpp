// Header and footer of the shop's page.
#include "HeaderContainer.h"

#include "Session.h"
#include "ShopApp.h"

namespace shop {

using namespace web;

namespace {

void raise(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

HeaderContainer::HeaderContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 860, 148);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Automatic;
  z = 1;

  auto rect = std::make_unique<Rectangle>(QStringLiteral("Rectangle1"));
  rect->setBounds(0, 123, 860, 25);
  rect->locks = LockLeft | LockRight | LockBottom;
  rect->style = QStringLiteral("styFooterTableRow");
  rect->z = 1;
  Rectangle1 = add(std::move(rect));

  auto shopRow = std::make_unique<SegmentedControl>(QStringLiteral("SegmentedControl1"));
  shopRow->setBounds(419, 125, 416, 23);
  shopRow->locks = LockRight | LockBottom;
  shopRow->style = QStringLiteral("styFooterTableRow");
  shopRow->captions = {QStringLiteral("First"), QStringLiteral("Second"), QString()};
  shopRow->z = 4;
  shopRow->onAction = [this](int i) { SegmentedControl1_Action(i); };
  shopRow->onShown = [this] { SegmentedControl1_Shown(); };
  SegmentedControl1 = add(std::move(shopRow));

  auto loginRow = std::make_unique<SegmentedControl>(QStringLiteral("LoginSegment"));
  loginRow->setBounds(0, 125, 208, 23);
  loginRow->locks = LockLeft | LockBottom;
  loginRow->style = QStringLiteral("styFooterTableRow");
  loginRow->captions = {QStringLiteral("First"), QStringLiteral("Second")};
  loginRow->z = 5;
  loginRow->onAction = [this](int i) { LoginSegment_Action(i); };
  loginRow->onShown = [this] { LoginSegment_Shown(); };
  LoginSegment = add(std::move(loginRow));

  auto canvas = std::make_unique<PictureCanvas>(QStringLiteral("Canvas1"));
  canvas->setBounds(697, 13, 138, 98);
  canvas->locks = LockTop | LockRight;
  canvas->z = 6;
  Canvas1 = add(std::move(canvas));

  auto company = std::make_unique<Label>(QStringLiteral("CompanyLabel"));
  company->setBounds(13, 8, 677, 62);
  company->locks = LockLeft | LockTop | LockRight;
  company->style = QStringLiteral("StyCompanyHeader");
  company->text = QStringLiteral("Firmenname");
  company->alignment = QStringLiteral("center");
  company->z = 2;
  CompanyLabel = add(std::move(company));

  auto online = std::make_unique<Label>(QStringLiteral("OnlineShoeLabel"));
  online->setBounds(13, 62, 677, 45);
  online->locks = LockLeft | LockTop | LockRight;
  online->style = QStringLiteral("StyOnlineshopHeader");
  online->text = QStringLiteral("Onlineshop");
  online->alignment = QStringLiteral("center");
  online->z = 3;
  OnlineShoeLabel = add(std::move(online));
}

void HeaderContainer::SegmentedControl1_Action(int index) {
  switch (index) {
    case 0:
      raise(ShowCart);
      break;
    case 1:
      raise(GoCashier);
      break;
    case 2:
      raise(QuitShop);
      break;
    default:
      break;
  }
}

void HeaderContainer::SegmentedControl1_Shown() {
  SegmentedControl1->captions = {QStringLiteral("Warenkorb"), QStringLiteral("Kasse"),
                                 QStringLiteral("Onlineshop verlassen")};
  // Shown again for a reloaded page: the cart still counts its lines.
  if (Session* s = Session::of(this)) UpdateCart(s->User().CartitemCount());
}

void HeaderContainer::LoginSegment_Action(int index) {
  Session* s = Session::of(this);
  const bool loggedIn = s && s->User().LoggedIn();
  if (index == 0) {
    raise(loggedIn ? LogoutUser : LoginUser);
  } else if (index == 1) {
    if (loggedIn) {
      if (s)
        s->messageBox(
            QStringLiteral("Bereits angemeldet\nBitte melden Sie sich zunächst ab, um einen neuen "
                           "Benutzer zu registrieren."));
    } else {
      raise(RegisterUser);
    }
  }
  ShowUserState();
}

void HeaderContainer::LoginSegment_Shown() {
  // Shown again for a reloaded page: a logged-in customer still sees
  // "Abmelden".
  LoginSegment->captions = {QStringLiteral("Anmelden"), QStringLiteral("Registrieren")};
  ShowLoginCaption();
}

void HeaderContainer::shown() {
  Container::shown();
  raise(Shown);
  WebSession* s = session();
  if (!s || logoPending_ || logoAsked_) return;
  logoPending_ = s->callLater(200, [this] {
    logoPending_ = false;
    logoAsked_ = true;
    initImage();
  });
}

void HeaderContainer::initImage() {
  try {
    const PicturePtr logo = App::Logo();
    if (!logo) return;
    Canvas1->setImage(logo);
  } catch (...) {
    // A logo that cannot be loaded leaves the canvas as it was.
  }
}

void HeaderContainer::ShowUserState() {
  ShowLoginCaption();
  if (!Canvas1->Image()) initImage();
}

void HeaderContainer::ShowLoginCaption() {
  Session* s = Session::of(this);
  const bool loggedIn = s && s->User().LoggedIn();
  if (!LoginSegment->captions.isEmpty())
    LoginSegment->captions[0] = loggedIn ? QStringLiteral("Abmelden") : QStringLiteral("Anmelden");
}

void HeaderContainer::UpdateCart(qint64 count) {
  const QString suffix = count > 0 ? QStringLiteral(": ") + QString::number(count) : QString();
  if (!SegmentedControl1->captions.isEmpty())
    SegmentedControl1->captions[0] = QStringLiteral("Warenkorb") + suffix;
}

// ---- Footer ----

FooterContainer::FooterContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 938, 28);
  style = QStringLiteral("styBGFooter");
  z = 1;
  auto row = std::make_unique<SegmentedControl>(QStringLiteral("SegmentedControl1"));
  row->setBounds(0, 0, 938, 28);
  row->locks = LockLeft | LockRight | LockBottom;
  row->style = QStringLiteral("styFooterTableRow");
  row->captions = {QStringLiteral("First"), QStringLiteral("Second"), QString(), QString(), QString()};
  row->z = 1;
  row->onAction = [this](int i) { SegmentedControl1_Action(i); };
  row->onShown = [this] { SegmentedControl1_Shown(); };
  SegmentedControl1 = add(std::move(row));
}

void FooterContainer::SegmentedControl1_Action(int index) {
  switch (index) {
    case 0:
      raise(ShowImprint);
      break;
    case 1:
      raise(ShowCompliance);
      break;
    case 2:
      raise(ShowContract);
      break;
    case 3:
      raise(ShowRevocation);
      break;
    case 4:
      raise(ShowContact);
      break;
    default:
      break;
  }
}

void FooterContainer::SegmentedControl1_Shown() {
  SegmentedControl1->captions = {QStringLiteral("Impressum"), QStringLiteral("Datenschutz"),
                                 QStringLiteral("AGB"), QStringLiteral("Widerrufsbelehrung"),
                                 QStringLiteral("Kontakt")};
}

}  // namespace shop
