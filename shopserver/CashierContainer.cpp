// The checkout page and the order flow.
#include "CashierContainer.h"

#include "OnlineOrder.h"
#include "Session.h"
#include "ShopDatabase.h"
#include "StdDialog.h"
#include "WebUser.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFormat.h"
#include "system/VexaSystem.h"

#include <stdexcept>

namespace shop {

using namespace web;

namespace {

// Shows the checkout page and leads the customer from the cart to a placed order.
// RefreshCustomerData fills in the address and order list; Button1_Action then checks the
// conditions one after another and ends in a confirmation dialog. Its OK runs OrderHandler, which
// places the order and opens a result dialog, and the OK of a successful result reports to the
// owner through OrderSuccessful. The steps are separate events, joined by dialog callbacks and
// CurrentOrderNumber. Call open() first, since the list, the confirmed amount and the order share
// its delivery costs and limit.
constexpr int kTR = LockTop | LockRight;

}  // namespace

CashierContainer::CashierContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 772, 300);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Never;
  CustomerNameLabel = makeChild<Label>(this, QStringLiteral("CustomerNameLabel"), 39, 20, 699, 22,
                                  LockLeft | LockTop | LockRight, QStringLiteral("styArticleData"), 1);
  CustomerNameLabel->text = QStringLiteral("Untitled");
  CustomerAddressLabel = makeChild<Label>(this, QStringLiteral("CustomerAddressLabel"), 39, 44, 699, 22,
                                     LockLeft | LockTop | LockRight, QStringLiteral("styArticleData"), 2);
  CustomerAddressLabel->text = QStringLiteral("Untitled");
  PaymenTypeChooser = makeChild<PopupMenu>(this, QStringLiteral("PaymenTypeChooser"), 578, 95, 174, 22, kTR,
                                      QStringLiteral("styButton"), 3);
  Button1 = makeChild<Button>(this, QStringLiteral("Button1"), 578, 258, 174, 22, LockRight | LockBottom,
                         QStringLiteral("styButtonOK"), 4);
  Button1->caption = QStringLiteral("Kostenpflichtig bestellen");
  Button2 = makeChild<Button>(this, QStringLiteral("Button2"), 578, 182, 174, 22, kTR,
                         QStringLiteral("styButtonCancel"), 5);
  Button2->caption = QStringLiteral("Warenkorb bearbeiten");
  OrderListbox = makeChild<ListBox>(this, QStringLiteral("OrderListbox"), 39, 78, 500, 202,
                               LockLeft | LockTop | LockRight | LockBottom, QStringLiteral("styBGMain"), 6);
  OrderListbox->columnWidths = QStringLiteral("55,*,110,110");
  OrderListbox->headerStyle = QStringLiteral("styTableHeader");
  // Placeholder headings; OrderListbox_Shown replaces them at the first RefreshCustomerData.
  OrderListbox->headings = {QStringLiteral("Column 0"), QStringLiteral("Column 1"),
                            QStringLiteral("Column 2"), QStringLiteral("Column 3")};
  OrderListbox->primaryColor = QStringLiteral("FFFFFF");
  OrderListbox->alternateColor = QStringLiteral("EDF3FE");
  AGBCheck = makeChild<CheckBox>(this, QStringLiteral("AGBCheck"), 578, 121, 174, 22, kTR,
                            QStringLiteral("styButton"), 7);
  AGBCheck->caption = QStringLiteral("AGB gelesen");
  RecallCheck = makeChild<CheckBox>(this, QStringLiteral("RecallCheck"), 578, 148, 174, 22, kTR,
                               QStringLiteral("styButton"), 8);
  RecallCheck->caption = QStringLiteral("Widerrufserklärung gelesen");
  Label1 =
      makeChild<Label>(this, QStringLiteral("Label1"), 578, 74, 132, 22, kTR, QStringLiteral("styArticleData"), 9);
  Label1->text = QStringLiteral("Zahlungsverfahren");
  // Copied once from the label, so it has to follow the assignment of Label1's text, and a later
  // change of that text would not carry over.
  PaymenTypeChooser->accessibleName = Label1->text;

  // RefreshCustomerData sets off both onShown handlers through shown(), so they must be connected
  // before its first call.
  PaymenTypeChooser->onShown = [this] { PaymenTypeChooser_Shown(); };
  OrderListbox->onShown = [this] { OrderListbox_Shown(); };
  Button1->onAction = [this] { Button1_Action(); };
  Button2->onAction = [this] { Button2_Action(); };
}

// Reads the same two preferences as CartContainer::open, which keeps the cart page and the
// checkout in agreement on shipping. A preference without a value leaves the present amount as it
// is.
void CashierContainer::open() {
  if (const auto c = preferenceAmount(QStringLiteral("company.editDeliveryCosts"))) DeliveryCosts = *c;
  if (const auto l = preferenceAmount(QStringLiteral("company.editDeliveryCostLimit")))
    DeliveryCostLimit = *l;
}

WebUser* CashierContainer::user() {
  Session* s = Session::of(this);
  return s ? &s->User() : nullptr;
}

// Adds one popup row per payment type in the order of OrderPos. Nothing is cleared beforehand, so
// a second run would list the types twice; filled_ in RefreshCustomerData prevents that.
// Exceptions are left to the caller, which logs them.
void CashierContainer::PaymenTypeChooser_Shown() {
  // Held to the end of the method, so it covers both the query and the reading of its rows.
  DatabaseLock lock;
  const auto conn = Datenbank::db();
  if (!conn) throw DatabaseException(1, QStringLiteral("Keine Verbindung zur Datenbank."));
  RowSet rs = conn->SelectSQLOrThrow(QStringLiteral("Select * from onlinepaymenttypes order by OrderPos"));
  for (rs.MoveToFirstRow(); !rs.AfterLastRow(); rs.MoveToNextRow())
    PaymenTypeChooser->AddRow(rs.Column(QStringLiteral("Type")).StringValue());
}

void CashierContainer::OrderListbox_Shown() {
  OrderListbox->headings = {QStringLiteral("Anzahl"), QStringLiteral("Artikel"),
                            QStringLiteral("Einzelpreis"), QStringLiteral("Summe")};
  OrderListbox->columnStyles = {QStringLiteral("styTextgrayRight"), QStringLiteral("styTextgray"),
                                QStringLiteral("styTextgrayRight"), QStringLiteral("styTextgrayRight")};
}

// Builds the line in three ways. A company with a corporate name gives salutation, first name,
// corporate name, a comma and the last name, as in "Herr X Firma, Y". A company without one shows
// its last name alone, without salutation. Others get salutation, first and last name.
QString CashierContainer::customerNameLine(const WebUser& u) {
  QString namePart, salutation;
  if (u.isCompany() && !u.CorporateName().isEmpty()) {
    namePart = (u.FirstName() + QLatin1Char(' ') + u.CorporateName() + QStringLiteral(", ") + u.LastName())
                   .trimmed();
    salutation = u.Salutation();
  } else if (u.isCompany()) {
    namePart = u.LastName();
  } else {
    namePart = (u.FirstName() + QLatin1Char(' ') + u.LastName()).trimmed();
    salutation = u.Salutation();
  }
  // Trimming removes the leading space that an empty salutation leaves behind.
  return (salutation + QLatin1Char(' ') + namePart).trimmed();
}

// Rebuilds the customer lines and the order list from the current cart, so call it whenever the
// page is about to be shown after a change. Without a session the fixed parts are still filled,
// and the rest keeps its old content.
void CashierContainer::RefreshCustomerData() {
  ++refreshCount;
  if (!filled_) {
    // The first display: payment types and headings (a failure of the
    // query leaves the popup empty, so no order can be placed).
    filled_ = true;
    OrderListbox->shown();
    // As filled_ is already set, a failed query is not repeated on the next refresh. Catching the
    // exception here lets the customer and order rows still appear.
    try {
      PaymenTypeChooser->shown();
    } catch (const std::exception& e) {
      VexaSystem::DebugLog(0,
                           QStringLiteral("Caught exception 0in CashierContainer.PaymenTypeChooser.Shown: ") +
                               QString::fromUtf8(e.what()));
    }
  }
  WebUser* u = user();
  if (!u) return;
  CustomerNameLabel->text = customerNameLine(*u);
  CustomerAddressLabel->text = u->Street() + QStringLiteral(", ") + u->ZIP() + QLatin1Char(' ') + u->City();
  // Rows are appended below, so without this each refresh would repeat the previous list.
  OrderListbox->DeleteAllRows();
  Currency total;
  for (int i = 0; i < u->CartitemCount(); ++i) {
    const CartItem& line = u->cartItem(i);
    OrderListbox->AddRow({QString::number(line.Quantity()) + QLatin1Char(' '),
                          line.Name1() + QLatin1Char(' ') + line.name2(),
                          Vazizodu::CurrencyText(line.GrossPrice()) + QLatin1Char(' '),
                          Vazizodu::CurrencyText(line.TotalGrossPrice()) + QLatin1Char(' ')});
    total += line.TotalGrossPrice();
  }
  // With costs of 4.90 and a limit of 50, goods for 30 get a shipping row and a total of 34.90.
  // Goods for 50 get the row saying that shipping is waived, and the total stays 50. If the costs
  // are not above zero, no shipping row appears at all.
  if (DeliveryCosts > Currency()) {
    if (total < DeliveryCostLimit) {
      OrderListbox->AddRow({QStringLiteral("1"), QStringLiteral("zzgl. Versandkosten"),
                            Vazizodu::CurrencyText(DeliveryCosts) + QLatin1Char(' '),
                            Vazizodu::CurrencyText(DeliveryCosts) + QLatin1Char(' ')});
      total += DeliveryCosts;
    } else {
      OrderListbox->AddRow({QStringLiteral("0"), QStringLiteral("Versandkosten entfallen"), QString(),
                            QStringLiteral("0,00 € ")});
    }
  }
  OrderListbox->AddRow({QString(), QStringLiteral("Gesamtpreis inkl. USt."), QString(),
                        Vazizodu::CurrencyText(total) + QLatin1Char(' ')});
}

void CashierContainer::Button2_Action() {
  if (showCart) showCart(this);
}

// Creates a dialog on the page and returns it unshown, so that the caller can attach OKClicked
// before calling show(). Returns null when the container is on no page, which is why callers test
// the result. The page owns the dialog, and the returned pointer must not be kept beyond its
// closing.
StdDialog* CashierContainer::message(const QString& title, const QString& text, const QString& ok,
                                     const QString& cancel) {
  Page* p = page();
  if (!p) return nullptr;
  // The running number gives each dialog of this container a different name, even if an earlier
  // one has not been disposed of yet.
  auto dialog = std::make_unique<StdDialog>(QStringLiteral("CashierDialog%1").arg(++dialogNumber_));
  dialog->z = 12;
  dialog->kind = Dialog::Kind::Sheet;
  dialog->setProperties(title, text, ok, cancel);
  // From here on the unique_ptr is empty, so the dialog is reached through the returned raw
  // pointer.
  StdDialog* raw = p->add(std::move(dialog));
  p->disposeWhenClosed(raw);
  return raw;
}

// Tests minimum value, payment type, terms and withdrawal notice in this order and stops at the
// first that fails, so the customer sees one message at a time. No order is placed here, even if
// all tests pass.
void CashierContainer::Button1_Action() {
  // Drops the number of an earlier order, so it cannot be mistaken for the result of this attempt.
  CurrentOrderNumber.clear();
  WebUser* u = user();
  if (!u) return;
  // Minimum order value of the cart's gross sum without shipping.
  if (PrefDoc::initialized() && PrefDoc::exists(QStringLiteral("company.EditMimimumCosts"))) {
    std::optional<Currency> minimum;
    try {
      minimum = preferenceAmount(QStringLiteral("company.EditMimimumCosts"));
    } catch (const std::invalid_argument&) {
      minimum.reset();  // a minimum that is no amount is not checked
    }
    if (minimum) {
      VexaSystem::DebugLog(1, QStringLiteral("Minimum: ") + Vazizodu::CurrencyText(*minimum));
      VexaSystem::DebugLog(1, QStringLiteral("Total: ") + Vazizodu::CurrencyText(u->GrossTotal()));
      // With a minimum of 20, goods for 19.99 stop here and goods for exactly 20 pass. Shipping
      // does not help to reach the minimum.
      if (u->GrossTotal() < *minimum) {
        if (StdDialog* d = message(QStringLiteral("Mindestbestellwert nicht erreicht."),
                                   QStringLiteral("Der Mindestbestellwert für den Onlineshop beträgt ") +
                                       Vazizodu::CurrencyText(*minimum),
                                   QStringLiteral("OK"), QString()))
          d->show();
        // Placed outside the test for the dialog, so the attempt ends even when no dialog could be
        // created. The checks below do the same.
        return;
      }
    }
  }
  // An index of -1 stands for no choice. It also catches a popup left empty by a failed query.
  if (PaymenTypeChooser->selectedIndex == -1) {
    if (StdDialog* d = message(QStringLiteral("Keine Zahlungsart"),
                               QStringLiteral("Bitte wählen Sie eine Zahlungsweise."), QStringLiteral("OK"),
                               QString())) {
      d->OKClicked = [this](StdDialog* x) { return SetFocustoPayment(x); };
      d->show();
    }
    return;
  }
  if (!AGBCheck->value) {
    if (StdDialog* d =
            message(QStringLiteral("AGB bestätigen"),
                    QStringLiteral("Bitte lesen und bestätigen Sie die Allgemeinen Geschäftsbedingungen."),
                    QStringLiteral("OK"), QString())) {
      d->OKClicked = [this](StdDialog* x) { return SetFocustoAGB(x); };
      d->show();
    }
    return;
  }
  if (!RecallCheck->value) {
    if (StdDialog* d = message(QStringLiteral("Widerruf bestätigen"),
                               QStringLiteral("Bitte lesen und bestätigen Sie die Widerrufserklärung."),
                               QStringLiteral("OK"), QString())) {
      d->OKClicked = [this](StdDialog* x) { return SetFocustoRecall(x); };
      d->show();
    }
    return;
  }
  // Adds shipping by the same comparison as the order list, so the customer confirms the total
  // shown there: goods for 30 with costs of 4.90 and a limit of 50 are confirmed as 34.90. Change
  // both places together.
  Currency amount = u->GrossTotal();
  if (DeliveryCostLimit > Currency() && amount < DeliveryCostLimit) amount += DeliveryCosts;
  if (StdDialog* d = message(
          QStringLiteral("Kostenpflichtig bestellen?"),
          QStringLiteral("Durch Klick auf \"Bestellen\" lösen Sie eine kostenpflichtige Bestellung über ") +
              Vazizodu::CurrencyText(amount) + QStringLiteral(" aus."),
          QStringLiteral("Bestellen"), QStringLiteral("Abbrechen"))) {
    // The sole route to PlaceOrder on this page; cancelling gets no callback of its own here.
    d->OKClicked = [this](StdDialog* x) { return OrderHandler(x); };
    d->show();
  }
}

bool CashierContainer::SetFocustoPayment(StdDialog*) {
  PaymenTypeChooser->setFocus();
  return false;
}

bool CashierContainer::SetFocustoAGB(StdDialog*) {
  AGBCheck->setFocus();
  return false;
}

bool CashierContainer::SetFocustoRecall(StdDialog*) {
  RecallCheck->setFocus();
  return false;
}

// Returns the order number, or an empty string when there is no session; OrderHandler treats any
// empty result as failure. Costs and limit are passed along so that the order uses the values this
// page displayed.
QString CashierContainer::PlaceOrder() {
  WebUser* u = user();
  if (!u) return QString();
  return PlaceOnlineOrder(*u, PaymenTypeChooser->Text(), DeliveryCosts, DeliveryCostLimit);
}

// Runs when the customer confirms. An empty result leads to the failure message, and since the
// confirmation's callback is gone, a new attempt has to start again at Button1.
bool CashierContainer::OrderHandler(StdDialog* dialog) {
  dialog->OKClicked = nullptr;  // one order per confirmation, however often it is pressed
  WebUser* u = user();
  const QString result = PlaceOrder();
  // Stored in the container because HandleOrderDone runs in a later event, when the local result
  // no longer exists.
  CurrentOrderNumber = result;
  if (result.isEmpty()) {
    if (StdDialog* d =
            message(QStringLiteral("Bestellung gescheitert"),
                    QStringLiteral("Es ist ein Datenbankfehler aufgetreten. Bitte versuchen Sie die "
                                   "Bestellung zu einem späteren Zeitpunkt erneut"),
                    QStringLiteral("OK"), QString()))
      d->show();
    return false;
  }
  if (StdDialog* d =
          message(QStringLiteral("Bestellung erfolgreich."),
                  QStringLiteral("Ihre Bestellung wurde unter der Bestellnummer ") + result +
                      QStringLiteral(" gespeichert. Sie erhalten in Kürze eine Bestätigungs-E-Mail an ") +
                      (u ? u->Email() : QString()) + QStringLiteral("."),
                  QStringLiteral("OK"), QString())) {
    // Attached to the success dialog alone, so the owner is not told of an order that failed.
    d->OKClicked = [this](StdDialog* x) { return HandleOrderDone(x); };
    d->show();
  }
  return false;
}

// Tells the owner about the finished order once the customer has acknowledged it, passing the
// number kept by OrderHandler.
bool CashierContainer::HandleOrderDone(StdDialog* dialog) {
  // Cleared before the owner is called, so pressing OK again does not report the same order twice.
  dialog->OKClicked = nullptr;
  if (OrderSuccessful) OrderSuccessful(this, CurrentOrderNumber, false);
  return false;
}

}  // namespace shop
