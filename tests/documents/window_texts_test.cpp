// The whole-text check over the document windows, each built as the program
// builds it on the template learning situation: the document editor for
// every document type with a private and a company customer, in retail and
// wholesale mode (every tab and page, the dunning texts included), a stored
// dunning letter, the document management window, the export preview and
// the two simulated e-mails. Every label, button, check box, field, popup
// and group title shows its whole text in its font at its size.
#include "AppFont.h"
#include "ExportPreviewWindow.h"
#include "NoteEditCalculation.h"
#include "OrderConfirmationWindow.h"
#include "OutstandingDeliveryMail.h"
#include "WindowTexts.h"
#include "noteedit_support.h"
#include "notemgmt_fixture.h"

#include <QApplication>
#include <QTimer>

namespace {

// The clipped texts of `window` once it is shown, one line each.
QStringList clippedWhenShown(const QString& title, QWidget* window) {
  window->show();
  QApplication::processEvents();
  return windowtexts::clippedTexts(title, window);
}

using windowtexts::expectWhole;

class EditorTexts : public noteedit::CalcEditorTest {};

TEST_F(EditorTexts, EveryTypeWithAPrivateAndACompanyCustomerInBothModes) {
  ASSERT_EQ(QApplication::font().family(), QLatin1String(ui::kAppFontFamily));
  ASSERT_EQ(QApplication::font().pixelSize(), ui::kAppFontPixelSize);
  struct Customer {
    qint64 id;
    const char* kind;
  };
  const Customer customers[] = {{1, "private"}, {8, "company"}};
  for (const char* wholesale : {"false", "TRUE"}) {
    PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QString::fromLatin1(wholesale));
    NoteEditNew* e = openNew();
    ASSERT_NE(e, nullptr);
    ASSERT_GT(e->PopupNotetypeSel->count(), 0);
    expectWhole(QStringLiteral("new document, wholesale %1").arg(QLatin1String(wholesale)), e);
    for (int i = 0; i < e->PopupNotetypeSel->count(); ++i) {
      const qint64 type = e->PopupNotetypeSel->RowTag(i).toLongLong();
      for (const Customer& c : customers) {
        choose(e->PopupNotetypeSel, type);
        choose(e->PopupCustomerSel, c.id);
        expectWhole(
            QStringLiteral("type %1 (%2), %3 customer, wholesale %4")
                .arg(type)
                .arg(e->PopupNotetypeSel->itemText(i), QLatin1String(c.kind), QLatin1String(wholesale)),
            e);
      }
    }
    delete e;
  }
}

TEST_F(EditorTexts, AStoredDunningLetterWithItsTexts) {
  storeDunningLetter();
  NoteEditNew* e = openStored(50);
  ASSERT_NE(e, nullptr);
  expectWhole(QStringLiteral("stored dunning letter"), e);
  delete e;
  NoteEditNew* invoice = openStored(4);
  ASSERT_NE(invoice, nullptr);
  expectWhole(QStringLiteral("stored invoice"), invoice);
}

TEST(ExportPreviewTexts, ThePreviewShowsItsWholeButtons) {
  ExportPreviewWindow w(742.5, 525, 0, 0, 0, 0, 0, 1, 1, 0, {});
  expectWhole(QStringLiteral("ExportPreviewWindow"), &w);
}

using ManagementTexts = NoteMgmtFixture;

TEST_F(ManagementTexts, TheManagementWindowWithTheDeal) {
  NoteManagement* w = window();
  for (const qint64 id : {1, 2, 4}) {
    select(id);
    expectWhole(QStringLiteral("NoteManagement, document %1").arg(id), w);
  }
}

TEST_F(ManagementTexts, TheDeliveryReminder) {
  smartSQLListbox list;
  showOrders(list);
  OutstandingDeliveryMail mail(&list);
  mail.setModal(false);
  expectWhole(QStringLiteral("OutstandingDeliveryMail"), &mail);
}

TEST_F(ManagementTexts, TheShippingNotice) {
  storeShippingNotice();
  NoteManagement* w = window();
  select(21);
  QStringList clipped;
  bool shown = false;
  QTimer::singleShot(0, [&] {
    auto* mail = qobject_cast<OrderConfirmationWindow*>(QApplication::activeModalWidget());
    if (!mail) return;
    shown = true;
    clipped = clippedWhenShown(QStringLiteral("OrderConfirmationWindow"), mail);
    mail->close();
  });
  w->PushPrint->click();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(clipped.isEmpty()) << clipped.join(QLatin1Char('\n')).toStdString();
}

}  // namespace
