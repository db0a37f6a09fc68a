// Pictures of the document editor (every tab of the deal chain's invoice,
// a dunning letter and the picking-list page) for a look at the layout; no
// label cut off and no control reaching past its page.
#include "../masterdata/grab_support.h"
#include "EnhancedTabPanel.h"
#include "noteedit_support.h"

#include <QStackedWidget>

namespace noteedit {
namespace {

using GrabTest = EditorTest;

// Lists each offender as "child in parent"; an empty result means everything fits. Pages behind
// the current tab are skipped because their parent is not visible, so the window must be shown and
// the wanted tab selected before the call.
QStringList outsideTheirPage(const NoteEditNew& w) {
  QStringList outside;
  for (QWidget* c : w.findChildren<QWidget*>()) {
    QWidget* parent = c->parentWidget();
    if (!parent || c->isWindow() || parent == &w || c->y() < 0 || !c->isVisibleTo(parent) ||
        !parent->isVisible())
      continue;
    // Qt gives its internal helper widgets names starting with "qt_", such as a scroll area's
    // viewport.
    if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
    // Both rectangles are in the parent's coordinates: in a parent 200 wide, a child at x 150 with
    // width 60 ends at 210 and is listed.
    if (!parent->rect().contains(c->geometry()))
      outside << c->objectName() + QStringLiteral(" in ") + parent->objectName();
  }
  return outside;
}

TEST_F(GrabTest, EveryTabOfTheInvoiceWithoutCutLabels) {
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  e->show();
  for (int tab = 0; tab < 3; ++tab) {
    e->TabPanelMain->setCurrentIndex(tab);
    // Handles the events pending after the tab switch, so that picture and geometry check see the
    // settled page.
    QApplication::processEvents();
    e->grab().save(grabtest::grabDir().filePath(QStringLiteral("ventorix_noteedit_%1.png").arg(tab)));
    EXPECT_TRUE(outsideTheirPage(*e).isEmpty())
        << tab << ": " << outsideTheirPage(*e).join(", ").toStdString();
  }
  EXPECT_TRUE(grabtest::cutLabels(*e).isEmpty()) << grabtest::cutLabels(*e).join(", ").toStdString();
}

TEST_F(GrabTest, TheDunningTabAndThePickingListPage) {
  storeDunningLetter();
  NoteEditNew* e = openStored(50);
  ASSERT_NE(e, nullptr);
  e->show();
  e->TabPanelMain->setCurrentIndex(3);
  QApplication::processEvents();
  e->grab().save(grabtest::grabDir().filePath(QStringLiteral("ventorix_noteedit_3.png")));
  // Read as a Qt property, the text needs no concrete widget class; a missing property would give
  // an empty string and fail too.
  EXPECT_FALSE(e->control(QStringLiteral("EditWarningTitle"))->property("text").toString().isEmpty());
  e->PagePanel1->setCurrentIndex(1);
  QApplication::processEvents();
  e->grab().save(grabtest::grabDir().filePath(QStringLiteral("ventorix_noteedit_picking.png")));
  EXPECT_TRUE(grabtest::cutLabels(*e).isEmpty()) << grabtest::cutLabels(*e).join(", ").toStdString();
}

}  // namespace
}  // namespace noteedit
