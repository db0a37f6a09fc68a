// Pictures of the product editor (every tab, a product selected) for a look
// at the layout; no label cut off and no control reaching past its tab page
// or group.
#include "EnhancedTabPanel.h"
#include "ProductEdit.h"
#include "grab_support.h"
#include "product_support.h"
#include "smartSQLListbox.h"

TEST(ProductGrab, EveryTabWithoutCutLabelsOrControlsOutsideTheirPage) {
  prodtest::Shown shown;
  mdtest::LearningSituation ls;
  prodtest::ManualClock clock;
  ProductEdit w;
  w.show();
  w.ListBoxAlleNew->setListIndex(w.ListBoxAlleNew->RowWithTag(1));
  for (int i = 0; i < 5; ++i) clock.advance(2100);
  grabtest::grabAll(w, QStringLiteral("ventorix_productedit"));
  EXPECT_TRUE(grabtest::cutLabels(w).isEmpty()) << grabtest::cutLabels(w).join(", ").toStdString();
  QStringList outside;
  for (QWidget* c : w.controls()) {
    QWidget* parent = c->parentWidget();
    if (!parent || c->isWindow() || parent == &w) continue;
    if (!parent->rect().contains(c->geometry()))
      outside << c->objectName() + QStringLiteral(" in ") + parent->objectName();
  }
  EXPECT_TRUE(outside.isEmpty()) << outside.join(", ").toStdString();
}
