// The shop's main page: design and handlers.
#include "MainPage.h"

#include "Session.h"
#include "ShopApp.h"
#include "ShopDatabase.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFormat.h"
#include "system/VexaSystem.h"
#include "web/WebServer.h"

#include <algorithm>
#include <stdexcept>

namespace shop {

using namespace web;

namespace {

// Sets the layout while the caller's pointer still owns the control, then moves it into the page
// and returns the raw pointer that add gives back, still typed as T, so the constructor can store
// it in a member. The visible argument also sets enabled, so a control that starts hidden starts
// disabled too, the same pair that showContent switches later.
template <class T>
T* place(MainPage* page, std::unique_ptr<T> c, const QString& style, int l, int t, int w, int h, int locks,
         bool visible, int z) {
  c->style = style;
  c->setBounds(l, t, w, h);
  c->locks = locks;
  c->visible = visible;
  c->enabled = visible;
  c->z = z;
  return page->add(std::move(c));
}

// All four edges locked, for the content containers between header and footer. The header leaves
// out the bottom lock and the footer the top one.
constexpr int kAll = LockLeft | LockTop | LockRight | LockBottom;

}  // namespace

// Builds the controls first and wires them second, because the handlers are set through the member
// pointers that place fills. The lambdas capture this, so they may run only while the page exists.
// Nothing here calls user(), which throws as long as the page has no Session as its owner.
MainPage::MainPage() : Page(QStringLiteral("MainPage")) {
  // The page's own design.
  style = QStringLiteral("styBGMain");
  // The design height adds up from the parts below: the content rectangle runs from 147 to 436
  // (147 + 289) and the footer from 438 to 466 (438 + 28).
  setBounds(0, 0, 950, 466);
  minimumWidth = 600;
  minimumHeight = 400;
  title = QStringLiteral("Onlineshop");
  z = 1;

  // The ten controls, in creation order.
  auto std1 = std::make_unique<StdDialog>(QStringLiteral("StdDialog1"));
  std1->kind = Dialog::Kind::Sheet;
  std1->title = QStringLiteral("Untitled");
  StdDialog1 = place(this, std::move(std1), QStringLiteral("styBGMain"), 0, 40, 950, 296, 0, true, 5);

  auto timer = std::make_unique<Timer>(QStringLiteral("showLoginSuccesTimer"));
  // Starts in mode 0. LoginUserHandler sets mode 1 after a login and the timer's action sets it
  // back to 0, so one login leads to one welcome message.
  timer->mode = 0;
  timer->period = 1;
  showLoginSuccesTimer = place(this, std::move(timer), QString(), 0, 0, 0, 0, 0, true, 7);

  auto html = std::make_unique<HTMLDialog>(QStringLiteral("HTMLDialog1"));
  html->kind = Dialog::Kind::Modal;
  html->resizable = true;
  HTMLDialog1 = place(this, std::move(html), QStringLiteral("styBGMain"), 20, 20, 580, 600, 0, true, 8);

  auto mail = std::make_unique<EmailConfirmation>(QStringLiteral("EmailConfirmation1"));
  mail->kind = Dialog::Kind::Palette;
  mail->resizable = true;
  mail->title = QStringLiteral("Bestelleingangsbestätigung");
  EmailConfirmation1 =
      place(this, std::move(mail), QStringLiteral("styBGEMAil"), 20, 20, 672, 522, 0, true, 9);

  HeaderContainer1 = place(this, std::make_unique<HeaderContainer>(QStringLiteral("HeaderContainer1")),
                           QString(), 0, 0, 950, 148, LockLeft | LockTop | LockRight, true, 1);
  FooterContainer1 = place(this, std::make_unique<FooterContainer>(QStringLiteral("FooterContainer1")),
                           QString(), 0, 438, 950, 28, LockLeft | LockRight | LockBottom, true, 2);
  MainContainer1 = place(this, std::make_unique<MainContainer>(QStringLiteral("MainContainer1")), QString(),
                         0, 147, 950, 289, kAll, true, 3);
  MainContainer1->scroll = Container::Scroll::Never;
  // Cart, cashier and registration get the same rectangle as the shop area but start hidden, so
  // the page opens with the one visible container that showContent keeps up afterwards. A further
  // content container needs the same bounds and an entry in showContent's list.
  CartContainer1 = place(this, std::make_unique<CartContainer>(QStringLiteral("CartContainer1")), QString(),
                         0, 147, 950, 289, kAll, false, 4);
  CashierContainer1 = place(this, std::make_unique<CashierContainer>(QStringLiteral("CashierContainer1")),
                            QString(), 0, 147, 950, 289, kAll, false, 6);
  RegisterContainer1 = place(this, std::make_unique<RegisterContainer>(QStringLiteral("RegisterContainer1")),
                             QString(), 0, 147, 950, 289, kAll, false, 10);

  // Handlers, control by control.
  HeaderContainer1->ShowCart = [this] { HeaderContainer1_ShowCart(); };
  HeaderContainer1->LoginUser = [this] { HeaderContainer1_LoginUser(); };
  HeaderContainer1->GoCashier = [this] { HeaderContainer1_GoCashier(); };
  HeaderContainer1->LogoutUser = [this] { HeaderContainer1_LogoutUser(); };
  HeaderContainer1->RegisterUser = [this] { HeaderContainer1_RegisterUser(); };
  HeaderContainer1->QuitShop = [this] { QuitShop(nullptr); };
  FooterContainer1->ShowContact = [this] { FooterContainer1_ShowContact(); };
  FooterContainer1->ShowImprint = [this] { FooterContainer1_ShowImprint(); };
  FooterContainer1->ShowCompliance = [this] { FooterContainer1_ShowCompliance(); };
  FooterContainer1->ShowContract = [this] { FooterContainer1_ShowContract(); };
  FooterContainer1->ShowRevocation = [this] { FooterContainer1_ShowRevocation(); };
  MainContainer1->onShown = [this] { MainContainer1_Shown(); };
  // The refusal text goes back to the shop area as the return value, so that container, not the
  // page, tells the customer about it.
  MainContainer1->AddtoCart = [this](MainContainer*, const ProductTile& t) {
    return MainContainer1_AddtoCart(t);
  };
  MainContainer1->ShowCashier = [this](MainContainer*) { MainContainer1_ShowCashier(); };
  CartContainer1->RemoveFromCart = [this](CartContainer*, int) { CartContainer1_RemoveFromCart(); };
  CartContainer1->GoShop = [this](CartContainer*) { CartContainer1_GoShop(); };
  CartContainer1->GoCashier = [this](CartContainer*) { CartContainer1_GoCashier(); };
  CashierContainer1->showCart = [this](CashierContainer*) { CashierContainer1_showCart(); };
  CashierContainer1->OrderSuccessful = [this](CashierContainer*, const QString& n, bool q) {
    CashierContainer1_OrderSuccessful(n, q);
  };
  showLoginSuccesTimer->onAction = [this] { showLoginSuccesTimer_Action(); };
  EmailConfirmation1->showAGB = [this](EmailConfirmation*) { EmailConfirmation1_showAGB(); };
  EmailConfirmation1->showRevocation = [this](EmailConfirmation*) { EmailConfirmation1_showRevocation(); };
  RegisterContainer1->showShop = [this](RegisterContainer*) { RegisterContainer1_showShop(); };
  RegisterContainer1->ShowCompliance = [this](RegisterContainer*) { RegisterContainer1_ShowCompliance(); };

  onPageShown = [this] { Event_Shown(); };
  onResized = [this] { Event_Resized(); };
}

void MainPage::open() {
  // Open events; an error in one goes to the unhandled-error handler and
  // the next control opens.
  const std::function<void()> opens[] = {[this] { CartContainer1->open(); },
                                         [this] { CashierContainer1->open(); }};
  // The try block stands inside the loop, so a cart container that fails to open does not keep the
  // cashier container from opening. Only exceptions derived from std::exception are caught here.
  for (const auto& o : opens) {
    try {
      o();
    } catch (const std::exception& e) {
      App::UnhandledException(&e);
    }
  }
}

WebUser& MainPage::user() {
  // The customer and the cart belong to the session, not to the page, so each handler fetches them
  // through the owner. With no owner, or one that is not a Session, the cast gives null and the
  // call throws instead of returning an invalid reference.
  Session* s = dynamic_cast<Session*>(owner);
  if (!s) throw std::logic_error("MainPage ohne Sitzung");
  return s->User();
}

void MainPage::message(const QString& text) {
  // Without an owner there is nowhere to show the text, and it is dropped silently.
  if (owner) owner->messageBox(text);
}

// ---- content and navigation ----

void MainPage::showContent(Container* visibleOne) {
  // The casts give the braced list one element type; the four pointers have different classes and
  // the list could not be deduced without them.
  for (Container* c :
       {static_cast<Container*>(MainContainer1), static_cast<Container*>(CashierContainer1),
        static_cast<Container*>(CartContainer1), static_cast<Container*>(RegisterContainer1)}) {
    // Comparing pointers shows one container and hides the other three in a single pass, whichever
    // was visible before. A container missing from the list would keep its state.
    c->visible = c == visibleOne;
    c->enabled = c == visibleOne;
  }
}

void MainPage::showShopContainer() { showContent(MainContainer1); }
void MainPage::showCartContainer() { showContent(CartContainer1); }
void MainPage::showRegisterContainer() {
  showContent(RegisterContainer1);
  // The registration page is shown now: its controls get their shown event.
  RegisterContainer1->shown();
}

void MainPage::showCashierContainer() {
  // The refresh comes with each switch to the cashier, since the customer may have logged in or
  // changed since the container was last shown.
  showContent(CashierContainer1);
  CashierContainer1->RefreshCustomerData();
}

void MainPage::HeaderContainer1_ShowCart() {
  // An empty cart is not opened: the visible container stays and the dialog explains why. With
  // items, the container is switched first and then filled from the session's cart.
  if (user().CartitemCount() > 0) {
    showCartContainer();
    CartContainer1->ShowCart(user());
  } else {
    StdDialog1->setProperties(QStringLiteral("Der Warenkorb ist leer."),
                              QStringLiteral("Bitte fügen Sie dem Warenkorb mindestens einen Artikel hinzu."),
                              QStringLiteral("OK"), QString());
    StdDialog1->show();
  }
}

// Header, shop area and cart all reach the cashier through HandleGoCashier, so none of these ways
// skips the cart, minimum and login checks.
void MainPage::HeaderContainer1_GoCashier() { HandleGoCashier(); }
void MainPage::HeaderContainer1_RegisterUser() { showRegisterContainer(); }

void MainPage::MainContainer1_Shown() {
  // The product list gets the container's width less 264: at the design width of 950 that is 686.
  MainContainer1->OverviewContainer1->width = MainContainer1->width - 264;
  MainContainer1->OverviewContainer1->locks = kAll;
}

QString MainPage::MainContainer1_AddtoCart(const ProductTile& tile) {
  const QString refusal = user().AddToCart(tile);
  // Runs after a refusal as well. The count is read from the cart again, not increased by one, so
  // the header shows what the cart really holds.
  HeaderContainer1->UpdateCart(user().CartitemCount());
  return refusal;
}

void MainPage::MainContainer1_ShowCashier() { HandleGoCashier(); }
void MainPage::CartContainer1_GoShop() { showShopContainer(); }
void MainPage::CartContainer1_GoCashier() { HandleGoCashier(); }

// Nothing is removed from the cart here; the handler only brings the header's count up to date.
void MainPage::CartContainer1_RemoveFromCart() { HeaderContainer1->UpdateCart(user().CartitemCount()); }

void MainPage::CashierContainer1_showCart() {
  showCartContainer();
  CartContainer1->ShowCart(user());
}

void MainPage::RegisterContainer1_showShop() { showShopContainer(); }

void MainPage::Event_Shown() {
  // Without a stored company name the title set in the constructor stays and the header label is
  // left alone.
  if (!PrefDoc::exists(QStringLiteral("company.EditName1"))) return;
  const QString name = PrefDoc::get(QStringLiteral("company.EditName1"));
  title = name + QStringLiteral(" Onlineshop");
  if (owner) owner->title = title;
  HeaderContainer1->CompanyLabel->text = name;
}

void MainPage::Event_Resized() {
  const int w = browserWidth, h = browserHeight;
  // The dialog is only made smaller, and not below 200. With its width of 580, a browser 500 wide
  // gives 400, and one 250 wide gives 200 because 150 would be too little; a browser 580 or wider
  // changes nothing.
  if (w < HTMLDialog1->width) HTMLDialog1->width = std::max(w - 100, 200);
  if (h < HTMLDialog1->height) HTMLDialog1->height = std::max(h - 50, 200);
}

// ---- checkout gate, login, logout ----

void MainPage::HandleGoCashier() {
  // The checks run in a fixed order: empty cart, minimum order value, login. A guest thus learns
  // of a missed minimum before being asked to log in.
  WebUser& u = user();
  if (u.CartitemCount() == 0) {
    StdDialog1->setProperties(QStringLiteral("Der Warenkorb ist leer."),
                              QStringLiteral("Bitte fügen Sie dem Warenkorb mindestens einen Artikel hinzu."),
                              QStringLiteral("OK"), QString());
    StdDialog1->show();
    return;
  }
  // Without a usable amount in the preferences there is no minimum. The comparison is strict: with
  // a minimum of 20.00, a gross total of 19.99 is turned away and exactly 20.00 passes.
  if (const std::optional<Currency> minimum = preferenceAmount(QStringLiteral("company.EditMimimumCosts"))) {
    VexaSystem::DebugLog(1, QStringLiteral("Minimum: ") + Vazizodu::CurrencyText(*minimum));
    VexaSystem::DebugLog(1, QStringLiteral("Total: ") + Vazizodu::CurrencyText(u.GrossTotal()));
    if (u.GrossTotal() < *minimum) {
      StdDialog1->setProperties(QStringLiteral("Mindestbestellwert nicht erreicht."),
                                QStringLiteral("Der Mindestbestellwert für den Onlineshop beträgt ") +
                                    Vazizodu::CurrencyText(*minimum),
                                QStringLiteral("OK"), QString());
      StdDialog1->show();
      return;
    }
  }
  if (u.LoggedIn()) {
    showCashierContainer();
    return;
  }
  newLoginDialog()->show();
  // Remembers that the login was asked for on the way to the cashier. LoginUserHandler reads the
  // flag to go on there and then clears it; both logout paths clear it too.
  ShowCashierAfterLogin = true;
}

LoginDialog* MainPage::newLoginDialog() {
  // The counter is raised before use, so the names run LoginDialog1, LoginDialog2 and so on, and
  // two dialogs of one page do not share a name.
  auto dialog = std::make_unique<LoginDialog>(QStringLiteral("LoginDialog%1").arg(++loginDialogs_));
  // Above the highest z given in the constructor, which is 10.
  dialog->z = 11;
  dialog->UserLogin = [this](LoginDialog* d, const RowSet& row) { LoginUserHandler(d, row); };
  LoginDialog* raw = add(std::move(dialog));
  // The dialog is disposed of when it closes, so the returned pointer is for immediate use and
  // should not be kept.
  disposeWhenClosed(raw);
  return raw;
}

void MainPage::HeaderContainer1_LoginUser() {
  newLoginDialog()->show();
  HeaderContainer1->ShowUserState();
}

void MainPage::LoginUserHandler(LoginDialog* dialog, const RowSet& customer) {
  dialog->UserLogin = nullptr;
  // The customer must be set before the cashier is shown, because showCashierContainer refreshes
  // the customer data. The welcome message is left to the timer.
  setCustomer(customer);
  showLoginSuccesTimer->mode = 1;
  if (ShowCashierAfterLogin) showCashierContainer();
  ShowCashierAfterLogin = false;
}

void MainPage::setCustomer(const std::optional<RowSet>& customer) {
  user().setRS(customer);
  // A login or logout moves the session to a new id: an id seen before
  // (a shared computer, a link with the cookie) reaches the customer no
  // more.
  if (web::WebSession* s = session()) s->renewIdentifier();
}

void MainPage::showLoginSuccesTimer_Action() {
  // Switched off before anything else, so the message is not repeated even if a later step throws.
  showLoginSuccesTimer->mode = 0;
  WebUser& u = user();
  QString salutation, name;
  // Private customers are greeted by salutation and last name, companies by salutation and
  // corporate name. A company without a corporate name falls back to the last name, with the
  // salutation left empty.
  if (!u.isCompany()) {
    salutation = u.Salutation();
    name = u.LastName();
  } else if (!u.CorporateName().isEmpty()) {
    salutation = u.Salutation();
    name = u.CorporateName();
  } else {
    name = u.LastName();
  }
  StdDialog1->setProperties(QStringLiteral("Anmelden erfolgreich"),
                            QStringLiteral("Herzlich willkommen zum Onlineshop, \n") + salutation +
                                QLatin1Char(' ') + name + QLatin1Char('!'),
                            QStringLiteral("OK"), QString());
  // After a login the header's user state is brought up to date here, not in LoginUserHandler.
  HeaderContainer1->ShowUserState();
  StdDialog1->show();
}

void MainPage::HeaderContainer1_LogoutUser() {
  WebUser& u = user();
  if (!u.LoggedIn()) {
    StdDialog1->setProperties(
        QStringLiteral("Abmelden nicht möglich"),
        QStringLiteral(
            "Es ist kein Benutzer angemeldet. Bitte melden Sie sich an oder registrieren Sie sich."),
        QStringLiteral("OK"), QString());
    StdDialog1->show();
  } else if (u.CartitemCount() > 0) {
    StdDialog1->setProperties(QStringLiteral("Wirklich abmelden?"),
                              QStringLiteral("Sie verlieren den Inhalt Ihres Warenkorbs."),
                              QStringLiteral("Abmelden"), QStringLiteral("Abbruch"));
    // StdDialog1 is shared by many messages, so these handlers are attached for this one question.
    // Both answers end in RemoveLogoutHandler; if the handlers stayed, the OK of a later plain
    // message would log the customer out.
    StdDialog1->OKClicked = [this](StdDialog* d) { return LogoutUserHandler(d); };
    StdDialog1->CancelClicked = [this](StdDialog* d) { return RemoveLogoutHandler(d); };
    StdDialog1->show();
  } else {
    // With an empty cart there is nothing to lose, so the logout happens at once without a
    // question.
    setCustomer(std::nullopt);
    ShowCashierAfterLogin = false;
    showShopContainer();
  }
  HeaderContainer1->ShowUserState();
}

bool MainPage::LogoutUserHandler(StdDialog* dialog) {
  setCustomer(std::nullopt);
  ShowCashierAfterLogin = false;
  // Read after the customer is gone, so the header follows the cart's state after the logout.
  HeaderContainer1->UpdateCart(user().CartitemCount());
  HeaderContainer1->ShowUserState();
  showShopContainer();
  return RemoveLogoutHandler(dialog);
}

bool MainPage::RemoveLogoutHandler(StdDialog* dialog) {
  dialog->OKClicked = nullptr;
  dialog->CancelClicked = nullptr;
  return false;
}

void MainPage::CashierContainer1_OrderSuccessful(const QString& orderNumber, bool) {
  // Both amounts stay at zero when the preferences are not open or hold no usable value, and the
  // confirmation is then made with zero.
  Currency limit, costs;
  if (PrefDoc::initialized()) {
    if (const auto l = preferenceAmount(QStringLiteral("company.EditDeliveryCostLimit"))) limit = *l;
    if (const auto c = preferenceAmount(QStringLiteral("company.editDeliveryCosts"))) costs = *c;
  }
  EmailConfirmation1->setProperties(orderNumber, costs, limit);
  EmailConfirmation1->show();
  user().EmptyCart();
  // The cart was emptied just above, so the count is given directly as 0.
  HeaderContainer1->UpdateCart(0);
  HeaderContainer1->ShowUserState();
  showShopContainer();
  HeaderContainer1->ShowUserState();
}

// ---- quitting ----

bool MainPage::QuitShop(EmailConfirmation*) {
  StdDialog1->setProperties(
      QStringLiteral("Webshop beenden?"),
      QStringLiteral("Wollen Sie den Webshop beenden? Noch nicht abgeschickte Bestellungen "
                     "gehen dann verloren. \nKehren Sie danach zu VENTORIX zurück und setzen "
                     "Sie dort Ihre Arbeit fort."),
      QStringLiteral("Beenden"), QStringLiteral("Abbruch"));
  // Replaces whatever handlers the shared dialog carried, so its buttons now answer the quit
  // question.
  StdDialog1->OKClicked = [this](StdDialog* d) { return DoQuitShop(d); };
  StdDialog1->CancelClicked = [this](StdDialog* d) { return CancelQuitShop(d); };
  StdDialog1->show();
  return false;
}

bool MainPage::CancelQuitShop(StdDialog* dialog) {
  dialog->OKClicked = nullptr;
  dialog->CancelClicked = nullptr;
  return false;
}

bool MainPage::DoQuitShop(StdDialog*) {
  VexaSystem::DebugLog(1, QStringLiteral("Ventorix Server closing down doQuit"));
  // Every session is marked ended; none is locked here, so two browsers
  // quitting at once cannot wait for each other.
  WebServer* server = owner ? owner->server() : nullptr;
  if (server) {
    // Quitting concerns the whole server: the sessions of other browsers end too, not just the one
    // this page belongs to. The list is walked from its last entry to its first.
    const auto all = server->sessions();
    for (auto it = all.rbegin(); it != all.rend(); ++it) (*it)->quit();
  }
  // Called on the owner directly, so this page's session also ends when it has no server to list
  // the sessions.
  if (owner) owner->quit();
  return false;
}

// ---- legal texts ----

void MainPage::showLegalText(const QString& key, const QString& name, const QString& missingMessage) {
  // Only the key's existence is tested: a text stored as empty still opens the dialog. When the
  // key is missing, the dialog keeps its former content and stays as it was.
  if (!PrefDoc::exists(key)) {
    message(missingMessage);
    return;
  }
  // Named as the footer names the text.
  HTMLDialog1->title = name;
  HTMLDialog1->HTMLViewer1->accessibleName = name;
  HTMLDialog1->CancelButton->visible = false;
  HTMLDialog1->showData(PrefDoc::get(key));
  HTMLDialog1->show();
}

void MainPage::FooterContainer1_ShowContact() {
  showLegalText(QStringLiteral("company.EditOnlineContactHTML"), QStringLiteral("Kontakt"),
                QStringLiteral("Keine Kontaktdaten vorhanden."));
}

void MainPage::FooterContainer1_ShowImprint() {
  showLegalText(QStringLiteral("company.EditOnlineImprintHTML"), QStringLiteral("Impressum"),
                QStringLiteral("Keine Impressumsdaten vorhanden."));
}

void MainPage::FooterContainer1_ShowContract() {
  showLegalText(QStringLiteral("company.EditOnlineAGBHTML"), QStringLiteral("AGB"),
                QStringLiteral("Keine AGB vorhanden."));
}

void MainPage::FooterContainer1_ShowRevocation() {
  showLegalText(QStringLiteral("company.EditOnlineRevocationHTML"), QStringLiteral("Widerrufsbelehrung"),
                QStringLiteral("Keine Widerrufsbelehrung vorhanden."));
}

void MainPage::FooterContainer1_ShowCompliance() { ShowCompliance(); }
// The confirmation e-mail's links go through the footer's handlers, so key, title and missing-text
// message are defined in one place for both.
void MainPage::EmailConfirmation1_showAGB() { FooterContainer1_ShowContract(); }
void MainPage::EmailConfirmation1_showRevocation() { FooterContainer1_ShowRevocation(); }
void MainPage::RegisterContainer1_ShowCompliance() { ShowCompliance(); }

// Shared by the footer and the registration page, so both show the same privacy text.
void MainPage::ShowCompliance() {
  showLegalText(QStringLiteral("company.EditOnlineGDPRHTML"), QStringLiteral("Datenschutz"),
                QStringLiteral("Keine Datenschutzverordnung vorhanden."));
}

}  // namespace shop
