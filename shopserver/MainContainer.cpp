// The shop area.
#include "MainContainer.h"

#include "Session.h"
#include "ShopDatabase.h"
#include "StdDialog.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFormat.h"

#include <stdexcept>

namespace shop {

using namespace web;

MainContainer::MainContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 950, 289);
  style = QStringLiteral("styBGMain");
  auto tree = std::make_unique<AssortmentContainer>(QStringLiteral("AssortmentContainer1"));
  tree->setBounds(16, 20, 220, 260);
  tree->locks = LockLeft | LockTop | LockBottom;
  tree->style.clear();
  tree->z = 1;
  AssortmentContainer1 = add(std::move(tree));
  auto list = std::make_unique<OverviewContainer>(QStringLiteral("OverviewContainer1"));
  list->setBounds(264, 20, 686, 260);
  list->locks = LockLeft | LockTop | LockBottom;
  list->style = QStringLiteral("styBGMain");
  list->z = 2;
  OverviewContainer1 = add(std::move(list));

  AssortmentContainer1->Selected = [this](AssortmentContainer*, Control* e) {
    AssortmentContainer1_Selected(e);
  };
  AssortmentContainer1->ShowFoundProducts = [this](AssortmentContainer*, const std::optional<RowSet>& rows) {
    AssortmentContainer1_ShowFoundProducts(rows);
  };
  OverviewContainer1->AddtoCart = [this](OverviewContainer*, ProductOverviewContainer* t) {
    OverviewContainer1_AddtoCart(t);
  };
  OverviewContainer1->Event_Open();
}

void MainContainer::AssortmentContainer1_Selected(Control* entry) {
  try {
    if (auto* c = dynamic_cast<ProductTypeContainer*>(entry)) {
      if (c->rowid() == -1 || c->name() == QLatin1String("Alles anzeigen"))
        OverviewContainer1->ShowProducts(QString(), QString());
      else
        OverviewContainer1->ShowProducts(c->Code(), QString(), c->Division());
    } else if (auto* k = dynamic_cast<ProductKindContainer*>(entry)) {
      if (ProductTypeContainer* parentEntry = k->ParentContainer())
        OverviewContainer1->ShowProducts(parentEntry->Code(), k->ProductCode(), parentEntry->Division());
    }
  } catch (const DatabaseException& e) {
    if (WebSession* s = session())
      s->messageBox(QStringLiteral("Fehler %1 beim Anzeigen der Warenbestände: ").arg(e.code()) +
                    e.message());
  }
}

void MainContainer::AssortmentContainer1_ShowFoundProducts(const std::optional<RowSet>& rows) {
  OverviewContainer1->ShowProducts(rows);
}

void MainContainer::OverviewContainer1_AddtoCart(ProductOverviewContainer* tile) {
  Page* p = page();
  Session* s = Session::of(this);
  if (AddtoCart) {
    // Refused (an amount the cart cannot carry): the message, no dialog.
    if (const QString refusal = AddtoCart(this, tile->data()); !refusal.isEmpty()) {
      if (WebSession* w = session()) w->messageBox(refusal);
      return;
    }
  }
  if (!p || !s) return;
  auto dialog = std::make_unique<StdDialog>(QStringLiteral("AddedDialog%1").arg(++dialogNumber_));
  dialog->z = 12;
  QString hint = QStringLiteral("Möchten Sie zur Kasse gehen oder mit dem Einkauf fortfahren?");
  QString second = QStringLiteral("zur Kasse");
  if (PrefDoc::initialized()) {
    std::optional<Currency> minimum;
    try {
      minimum = preferenceAmount(QStringLiteral("company.EditMimimumCosts"));
    } catch (const std::invalid_argument&) {
      minimum.reset();  // a minimum that is no amount is not checked here
    }
    if (minimum && s->User().GrossTotal() < *minimum) {
      hint = QStringLiteral("Der Mindestbestellwert von ") + Vazizodu::CurrencyText(*minimum) +
             QStringLiteral(" wurde noch nicht erreicht.");
      second.clear();
    }
  }
  dialog->setProperties(QStringLiteral("Artikel hinzugefügt"),
                        QString::number(tile->Quantity()) + QStringLiteral(" x ") + tile->Name1() +
                            QStringLiteral(" wurde in den Warenkorb gelegt.\n") + hint,
                        QStringLiteral("Einkaufen"), second);
  dialog->kind = Dialog::Kind::Sheet;
  dialog->CancelClicked = [this](StdDialog* d) { return ChangeToCashier(d); };
  StdDialog* raw = p->add(std::move(dialog));
  p->disposeWhenClosed(raw);
  raw->show();
}

bool MainContainer::ChangeToCashier(StdDialog*) {
  if (ShowCashier) ShowCashier(this);
  return false;
}

void MainContainer::Event_Resized() { OverviewContainer1->width = width - 264; }

}  // namespace shop
