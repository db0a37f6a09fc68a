// Pictures of the document management window, the calculation tab and the
// two simulated e-mails over the template's deal, for a look at the layout:
// no label cut off.
#include "../masterdata/grab_support.h"
#include "EnhancedTabPanel.h"
#include "NoteEditCalculation.h"
#include "OrderConfirmationWindow.h"
#include "OutstandingDeliveryMail.h"
#include "notemgmt_fixture.h"

#include <QApplication>
#include <QTableWidget>
#include <QTimer>

namespace {

using Grab = NoteMgmtFixture;

// Puts a picture's file name into the shared grab directory, so the tests of this group save side
// by side.
QString shot(const char* name) { return grabtest::grabDir().filePath(QLatin1String(name)); }

TEST_F(Grab, ManagementWindowWithTheDeal) {
  NoteManagement* w = window();
  select(4);
  QApplication::processEvents();
  w->grab().save(shot("ventorix_notemgmt.png"));
  // The found labels are also streamed, so a failure names them.
  EXPECT_TRUE(grabtest::cutLabels(*w).isEmpty()) << grabtest::cutLabels(*w).join(", ").toStdString();
  // Every button caption fits its button.
  for (QPushButton* b : w->findChildren<QPushButton*>())
    EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text()) + 8, b->width()) << b->objectName().toStdString();
}

TEST_F(Grab, CalculationTabOfTheInvoice) {
  // Installed before the editor opens, so that it is in place when the tabs are built. This
  // fixture's teardown does not take it out, so the test does so itself, after the editor is
  // deleted.
  NoteEditCalculation::Install();
  NoteManagement* w = window();
  select(4);
  w->EditCurrentNote();
  NoteEditNew* e = w->Editor();
  ASSERT_NE(e, nullptr);
  e->TabPanelMain->setCurrentIndex(2);
  QApplication::processEvents();
  e->grab().save(shot("ventorix_notemgmt_calc.png"));
  EXPECT_TRUE(grabtest::cutLabels(*e->TabPanelMain->widget(2)).isEmpty())
      << grabtest::cutLabels(*e->TabPanelMain->widget(2)).join(", ").toStdString();
  delete e;
  NoteEditCalculation::Uninstall();
}

TEST_F(Grab, DeliveryReminder) {
  smartSQLListbox list;
  showOrders(list);
  OutstandingDeliveryMail mail(&list);
  // Without modality show() returns at once and the window can be grabbed in line. The list is
  // declared first, so it outlives the mail that points to it.
  mail.setModal(false);
  mail.show();
  QApplication::processEvents();
  mail.grab().save(shot("ventorix_mail_reminder.png"));
  EXPECT_TRUE(grabtest::cutLabels(mail).isEmpty()) << grabtest::cutLabels(mail).join(", ").toStdString();
}

TEST_F(Grab, ShippingNotice) {
  ls.exec(QStringLiteral(
      "INSERT INTO notes (_rowid, projectID, notenumber, notetypeID, notedate, OrderNumber, CustomerID) "
      "VALUES (20, 9, 30001, 30, '2026-12-01 18:22:10', 'W-4711', 8)"));
  storeShippingNotice();
  NoteManagement* w = window();
  select(21);
  // Filled by the callback while click() is held in the modal loop, and checked after it returns.
  // Should no such window open, totalRowVisible stays false and the test fails.
  QStringList cut;
  bool totalRowVisible = false;
  QTimer::singleShot(0, [&] {
    auto* mail = qobject_cast<OrderConfirmationWindow*>(QApplication::activeModalWidget());
    if (!mail) return;
    QApplication::processEvents();
    mail->grab().save(shot("ventorix_mail_shipping.png"));
    cut = grabtest::cutLabels(*mail);
    // The total is the last row; its lower edge has to lie within the viewport, measured without
    // scrolling.
    const int last = mail->Listbox1->rowCount() - 1;
    totalRowVisible = mail->Listbox1->visualItemRect(mail->Listbox1->item(last, 1)).bottom() <=
                      mail->Listbox1->viewport()->height();
    mail->close();
  });
  w->PushPrint->click();
  EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
  EXPECT_TRUE(totalRowVisible) << "the total row needs scrolling";
}

}  // namespace
