// The calculation tab inside the document editor: built on the tab page,
// computed when the tab is selected, and its totals stored by the save.
#include "NoteEditCalculation.h"
#include "noteedit_support.h"

#include "EnhancedTabPanel.h"
#include "db/DatabaseException.h"
#include "global/VazizoduFormat.h"
#include "smartSQLTextField.h"

namespace {

class CalcEditor : public noteedit::CalcEditorTest {
 protected:
  static QString text(NoteEditNew* e, const char* name) {
    return NoteEditCalculation::Field(e->TabPanelMain->widget(2), QLatin1String(name))->text();
  }
};

TEST_F(CalcEditor, StoredInvoiceShowsItsTotalsOnTheTab) {
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  e->TabPanelMain->setCurrentIndex(2);
  EXPECT_EQ(text(e, "EditRebate"), QStringLiteral("5,00 %"));
  EXPECT_EQ(text(e, "EditTaxNet1"), QStringLiteral("646,24 €"));
  EXPECT_EQ(text(e, "EditTotalAmount"), QStringLiteral("858,80 €"));
  EXPECT_EQ(text(e, "EditTotalDoscunted"), QStringLiteral("841,62 €"));
}

TEST_F(CalcEditor, NewDocumentStoresItsTotals) {
  NoteEditNew* e = newDocument(5, 2);
  addItem(e, 1, 2);
  e->TabPanelMain->setCurrentIndex(2);
  type(NoteEditCalculation::Field(e->TabPanelMain->widget(2), QStringLiteral("EditShippingCosts")),
       QStringLiteral("4,90"));
  const QString total = text(e, "EditTotalAmount");
  e->PushSave_Action();
  QApplication::processEvents();
  const qint64 id = value(QStringLiteral("SELECT max(_rowid) FROM notes")).toLongLong();
  ASSERT_GT(id, 4);
  const QVariant stored = value(QStringLiteral("SELECT totalamount FROM notes WHERE _rowid = ?"), {id});
  const QVariant items =
      value(QStringLiteral("SELECT sum(itemgrossprice) FROM noteitems WHERE noteID = ?"), {id});
  EXPECT_DOUBLE_EQ(stored.toDouble(), items.toDouble() + 4.9);
  EXPECT_EQ(total, Vazizodu::CurrencyText(Currency::fromDouble(items.toDouble() + 4.9)));
}

// "fällig", "Frist" and "Zahlungsart" and their fields keep clear of the
// amount column and of every other control of the tab.
TEST_F(CalcEditor, PaymentCaptionsAndFieldsStayClearOfTheAmounts) {
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  QWidget* page = e->TabPanelMain->widget(2);
  const QStringList own = {QStringLiteral("enhancedLabel09"), QStringLiteral("EditDueDate"),
                           QStringLiteral("enhancedLabel10"), QStringLiteral("EditPaymentPeriod"),
                           QStringLiteral("enhancedLabel13"), QStringLiteral("EditPaymentMode"),
                           QStringLiteral("StaticText23"),    QStringLiteral("EditTerms")};
  const QStringList amounts = {
      QStringLiteral("EditNetAmountPreRebate"),  QStringLiteral("EditRebateAmount"),
      QStringLiteral("EditNetAmountPostRebate"), QStringLiteral("EditTaxamount1"),
      QStringLiteral("EditTaxamount2"),          QStringLiteral("EditTaxamount3"),
      QStringLiteral("EditTaxamount4"),          QStringLiteral("EditShippingCosts"),
      QStringLiteral("EditTotalAmount"),         QStringLiteral("EditCashDiscountAmount"),
      QStringLiteral("EditTotalDoscunted")};
  for (const QString& a : amounts) ASSERT_NE(page->findChild<QWidget*>(a), nullptr) << a.toStdString();
  for (const QString& name : own) {
    SCOPED_TRACE(name.toStdString());
    const QWidget* w = page->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr);
    for (const QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == w || other->objectName().isEmpty()) continue;
      EXPECT_FALSE(w->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
  }
  // The captions stand beside their fields.
  const auto rect = [page](const char* n) { return page->findChild<QWidget*>(QLatin1String(n))->geometry(); };
  EXPECT_LE(rect("enhancedLabel09").right(), rect("EditDueDate").left());
  EXPECT_LE(rect("enhancedLabel10").right(), rect("EditPaymentPeriod").left());
  EXPECT_LE(rect("enhancedLabel13").right(), rect("EditPaymentMode").left());
  EXPECT_LE(rect("StaticText23").right(), rect("EditTerms").left());
}

// A failing totals query ends the save that asked for the totals: nothing
// is stored, the error goes on to the application's handler.
TEST_F(CalcEditor, AFailingTotalsQueryEndsTheSave) {
  NoteEditNew* e = newDocument(5, 2);
  addItem(e, 1, 2);
  const qint64 notes = ls.count(QStringLiteral("notes"));
  exec(QStringLiteral("ALTER TABLE noteitems RENAME TO noteitems_away"));
  EXPECT_THROW(e->PushSave_Action(), DatabaseException);
  exec(QStringLiteral("ALTER TABLE noteitems_away RENAME TO noteitems"));
  EXPECT_EQ(ls.count(QStringLiteral("notes")), notes);
  EXPECT_TRUE(rec.messages.filter(QStringLiteral("bei der Kalkulation")).isEmpty());
}

}  // namespace
