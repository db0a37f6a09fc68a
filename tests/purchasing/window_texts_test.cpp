// The whole-text check over the purchasing windows, each built as the
// program builds it on the template learning situation: the order editor
// new and with a product chosen, "Offene Bestellungen" with an order
// selected, the goods receipt for it, the stock movement and the
// picking-list page. Every label, button, check box, field, popup and group
// title shows its whole text in its font at its size.
#include "AppFont.h"
#include "GenericProductSearchNew.h"
#include "GoodsReceival.h"
#include "OpenOrders.h"
#include "OrderEdit.h"
#include "PickingList.h"
#include "StockMovement.h"
#include "WindowTexts.h"
#include "purchasing_support.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using windowtexts::expectWhole;

TEST(WindowTexts, ThePurchasingWindows) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  {
    StockMovement w;
    expectWhole(QStringLiteral("StockMovement"), &w);
    w.EditNumber->setText(QStringLiteral("12302"));
    w.EditNumber_LostFocus();
    w.EditInward->setText(QStringLiteral("5"));
    w.CalculateBalance();
    expectWhole(QStringLiteral("StockMovement with a product"), &w);
  }
  {
    OrderEdit e;
    expectWhole(QStringLiteral("OrderEdit"), &e);
    e.ProductSelector()->ListBoxProducts->setListIndex(3);
    e.EditQuantity->setText(QStringLiteral("4"));
    e.EditQuantity->HandleChange();
    expectWhole(QStringLiteral("OrderEdit with a product"), &e);
  }
  {
    OpenOrders o;
    expectWhole(QStringLiteral("OpenOrders"), &o);
    o.OpenOrdersListbox->setListIndex(0);
    expectWhole(QStringLiteral("OpenOrders with an order"), &o);
    GoodsReceival g(o.OpenOrdersListbox, &o);
    expectWhole(QStringLiteral("GoodsReceival"), &g);
    g.EditInward->setText(QStringLiteral("12"));
    g.EditInward->HandleChange();
    expectWhole(QStringLiteral("GoodsReceival with a quantity"), &g);
  }
  {
    const qint64 note =
        ls.value(
              QStringLiteral("select NoteID from noteitems group by NoteID order by count(*) desc limit 1"))
            .toLongLong();
    PickingList p;
    p.setDocument(note, [] { return PickingListHeader{}; });
    p.setExtraLines(2);
    expectWhole(QStringLiteral("PickingList"), &p);
  }
}

}  // namespace
