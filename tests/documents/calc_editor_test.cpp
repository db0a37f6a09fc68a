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

// "Frist", the period, "Zahlungsart" and the payment mode stand where the
// form puts them (window points: the page lies at 11, 26); the delivery
// terms and their caption take a free place that crosses no other control.
TEST_F(CalcEditor, PaymentFieldsStandInTheirPlacesAndTheDeliveryTermsCrossNothing) {
  NoteEditNew* e = openStored(4);
  ASSERT_NE(e, nullptr);
  QWidget* page = e->TabPanelMain->widget(2);
  const auto inWindow = [page](const char* n) {
    const QWidget* w = page->findChild<QWidget*>(QLatin1String(n));
    return w ? w->geometry().translated(NoteEditCalculation::kPageOrigin) : QRect();
  };
  const struct {
    const char* name;
    QRect place;
  } places[] = {{"enhancedLabel10", QRect(452, 37, 39, 22)},
                {"EditPaymentPeriod", QRect(502, 38, 86, 22)},
                {"enhancedLabel13", QRect(25, 101, 126, 22)},
                {"EditPaymentMode", QRect(163, 100, 186, 22)},
                {"EditDueDate", QRect(651, 37, 115, 23)}};
  for (const auto& p : places) EXPECT_EQ(inWindow(p.name), p.place) << p.name;
  for (const char* name : {"StaticText23", "EditTerms"}) {
    SCOPED_TRACE(name);
    const QWidget* w = page->findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(w, nullptr);
    for (const QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == w || other->objectName().isEmpty() || other->isHidden()) continue;
      EXPECT_FALSE(w->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
  }
  EXPECT_LE(inWindow("StaticText23").right(), inWindow("EditTerms").left());
  EXPECT_EQ(inWindow("StaticText23").top() / 10, inWindow("EditTerms").top() / 10);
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
