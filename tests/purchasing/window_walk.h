// The purchasing windows as the program builds them on the template
// learning situation, each shown empty and in use: the stock movement with
// a product and an inward quantity, the order editor with a product chosen,
// "Offene Bestellungen" with an order selected and the goods receipt for
// it, and the picking-list page of the document with the most items.
// `visit` is called at each stop with its name and the window.
#pragma once

#include "GenericProductSearchNew.h"
#include "GoodsReceival.h"
#include "OpenOrders.h"
#include "OrderEdit.h"
#include "PickingList.h"
#include "StockMovement.h"
#include "purchasing_support.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include <functional>

namespace ptest {

inline void walkPurchasingWindows(LearningSituation& ls,
                                  const std::function<void(const QString& stop, QWidget& window)>& visit) {
  {
    StockMovement w;
    visit(QStringLiteral("StockMovement"), w);
    w.EditNumber->setText(QStringLiteral("12302"));
    w.EditNumber_LostFocus();
    w.EditInward->setText(QStringLiteral("5"));
    w.CalculateBalance();
    visit(QStringLiteral("StockMovement with a product"), w);
  }
  {
    OrderEdit e;
    visit(QStringLiteral("OrderEdit"), e);
    e.ProductSelector()->ListBoxProducts->setListIndex(3);
    e.EditQuantity->setText(QStringLiteral("4"));
    e.EditQuantity->HandleChange();
    visit(QStringLiteral("OrderEdit with a product"), e);
  }
  {
    OpenOrders o;
    visit(QStringLiteral("OpenOrders"), o);
    o.OpenOrdersListbox->setListIndex(0);
    visit(QStringLiteral("OpenOrders with an order"), o);
    GoodsReceival g(o.OpenOrdersListbox, &o);
    visit(QStringLiteral("GoodsReceival"), g);
    g.EditInward->setText(QStringLiteral("12"));
    g.EditInward->HandleChange();
    visit(QStringLiteral("GoodsReceival with a quantity"), g);
  }
  {
    const qint64 note =
        ls.value(
              QStringLiteral("select NoteID from noteitems group by NoteID order by count(*) desc limit 1"))
            .toLongLong();
    PickingList p;
    p.setDocument(note, [] { return PickingListHeader{}; });
    p.setExtraLines(2);
    visit(QStringLiteral("PickingList"), p);
  }
}

}  // namespace ptest
