// Pictures of the purchasing windows and the picking-list page with the
// template data, for looking at them (run under Xvfb with
// --gtest_also_run_disabled_tests and VENTORIX_SCREENSHOTS=<folder>).
#include "GoodsReceival.h"
#include "OpenOrders.h"
#include "OrderEdit.h"
#include "PickingList.h"
#include "StockMovement.h"
#include "purchasing_support.h"

#include "GenericProductSearchNew.h"
#include "smartSQLListbox.h"
#include "smartSQLTextField.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

namespace {

void save(QWidget& w, const char* name) {
  const QString folder = qEnvironmentVariable("VENTORIX_SCREENSHOTS", QDir::tempPath());
  w.show();
  QApplication::processEvents();
  EXPECT_TRUE(
      w.window()->grab().save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png"))));
}

TEST(DISABLED_Screenshots, PurchasingWindows) {
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  {
    StockMovement w;
    w.EditNumber->setText(QStringLiteral("12302"));
    w.EditNumber_LostFocus();
    w.EditInward->setText(QStringLiteral("5"));
    w.CalculateBalance();
    save(w, "stockmovement");
  }
  {
    OrderEdit e;
    smartSQLListbox* list = e.ProductSelector()->ListBoxProducts;
    list->setListIndex(3);
    e.EditQuantity->setText(QStringLiteral("4"));
    e.EditQuantity->HandleChange();
    save(e, "orderedit");
  }
  {
    OpenOrders o;
    o.OpenOrdersListbox->setListIndex(0);
    save(o, "openorders");
    GoodsReceival g(o.OpenOrdersListbox, &o);
    g.EditInward->setText(QStringLiteral("12"));
    g.EditInward->HandleChange();
    save(g, "goodsreceival");
  }
  {
    const qint64 note =
        ls.value(
              QStringLiteral("select NoteID from noteitems group by NoteID order by count(*) desc limit 1"))
            .toLongLong();
    PickingList p;
    p.setDocument(note, [] { return PickingListHeader{}; });
    p.setExtraLines(2);
    save(p, "pickinglist");
  }
}

}  // namespace
