// Content containers as the page frame uses them.
#include "ContentContainers.h"

#include "Session.h"
#include "ShopDatabase.h"
#include "WebUser.h"

namespace shop {

using namespace web;

MainContainer::MainContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 950, 289);
  style = QStringLiteral("styBGMain");
  auto overview = std::make_unique<Container>(QStringLiteral("OverviewContainer1"));
  overview->setBounds(264, 0, 686, 289);
  overview->locks = LockLeft | LockTop | LockBottom;
  OverviewContainer1 = add(std::move(overview));
}

CartContainer::CartContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 950, 289);
  style = QStringLiteral("styBGMain");
}

void CartContainer::open() {
  if (const auto c = preferenceAmount(QStringLiteral("company.editDeliveryCosts"))) DeliveryCosts = *c;
  if (const auto l = preferenceAmount(QStringLiteral("company.editDeliveryCostLimit")))
    DeliveryCostLimit = *l;
}

void CartContainer::ShowCart(WebUser& user) {
  shownLines = user.CartitemCount();
  UpdateTotals();
}

void CartContainer::UpdateTotals() {}

CashierContainer::CashierContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 950, 289);
  style = QStringLiteral("styBGMain");
}

void CashierContainer::open() {
  if (const auto c = preferenceAmount(QStringLiteral("company.editDeliveryCosts"))) DeliveryCosts = *c;
  if (const auto l = preferenceAmount(QStringLiteral("company.editDeliveryCostLimit")))
    DeliveryCostLimit = *l;
}

void CashierContainer::RefreshCustomerData() { ++refreshCount; }

EmailConfirmation::EmailConfirmation(QString name) : Dialog(std::move(name)) {
  setBounds(0, 0, 672, 522);
  style = QStringLiteral("styBGEMAil");
  kind = Kind::Palette;
  title = QStringLiteral("Bestelleingangsbestätigung");
}

void EmailConfirmation::setProperties(const QString& number, Currency costs, Currency limit) {
  orderNumber = number;
  if (Session* s = Session::of(this)) cartLinesAtFill = s->User().CartitemCount();
  deliveryCosts = costs;
  deliveryCostLimit = limit;
}

void EmailConfirmation::closeBoxPressed() {
  const auto handler = CloseDialog;
  if (!(handler && handler(this))) close();
}

}  // namespace shop
