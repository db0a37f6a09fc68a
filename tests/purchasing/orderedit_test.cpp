// "Modul – Neue Bestellung" through its widgets, and the menu commands of
// purchasing on the main window.
#include "OrderEdit.h"
#include "GenericProductSearchNew.h"
#include "Main.h"
#include "MenuEnabling.h"
#include "OpenOrders.h"
#include "PurchasingCommands.h"
#include "PurchasingHooks.h"
#include "StockMovement.h"
#include "purchasing_support.h"

#include "EnhancedLabel.h"
#include "EnhancedTabPanel.h"
#include "ListFocus.h"
#include "db/PrefDoc.h"
#include "global/Currency.h"
#include "smartSQLDateControl.h"
#include "smartSQLListbox.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Fixture for the order editor's tests. Each test starts from one product with known prices,
// drives the widgets through the small helpers below, and reads results from the fields, the
// recorded messages or the orders table. TearDown deletes leftover windows while the members still
// exist; the members go afterwards in reverse order, the clock first.
class OrderEditor : public ::testing::Test {
 protected:
  // Collects the titles and texts of the messages raised during a test. Entries accumulate, so a
  // test that counts them clears the lists first or reads them by index.
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  // Pins the current time, so the order date can be compared exactly, both in the field and in the
  // stored row ("2026-12-17 09:30:00").
  ptest::FixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 30))};
  // Row id of product 11101. The selector's list tags its rows with such ids, which is how
  // choose() finds the product.
  qint64 productRow = 0;

  // Per unit these prices give 12.50 less 10 % = 11.25, less 3 % = 10.9125, plus 0.75 costs =
  // 11.6625; four units make 46.65, the amount the tests expect.
  void SetUp() override {
    // The worked example: 12.50 list price and 0.75 purchasing costs per unit.
    ls.exec(
        QStringLiteral("update products set listprice = 12.5, purchasingcosts = 0.75, rebate = 10, "
                       "cashdiscount = 3 where number = '11101'"));
    productRow = ls.value(QStringLiteral("select _rowid from products where number = '11101'")).toLongLong();
  }
  void TearDown() override {
    // One window's deletion may take another with it.
    QList<QPointer<QWidget>> windows;
    // The pointers are collected first and deleted afterwards, because deleting changes the set of
    // top-level widgets. A QPointer whose window has already gone is null, and deleting null does
    // nothing.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<OrderEdit*>(w) || qobject_cast<OpenOrders*>(w)) windows << w;
    for (const QPointer<QWidget>& w : windows) delete w.data();
  }
  // Picks a product by moving the selection of the editor's own selector list; the selector need
  // not be visible. The assertion returns from this helper alone, so after a missing row the
  // calling test still runs on with no product chosen.
  void choose(OrderEdit& e, qint64 rowid) {
    smartSQLListbox* list = e.ProductSelector()->ListBoxProducts;
    const int row = list->RowWithTag(rowid);
    ASSERT_GE(row, 0);
    list->setListIndex(row);
  }
  // Sets the text and runs the field's change handler directly, so no focus or key events are
  // needed.
  static void quantity(OrderEdit& e, const QString& text) {
    e.EditQuantity->setText(text);
    e.EditQuantity->HandleChange();
  }
  static QString field(OrderEdit& e, const char* name) {
    auto* f = qobject_cast<QLineEdit*>(e.control(QString::fromLatin1(name)));
    return f ? f->text() : QStringLiteral("<none>");
  }
};

TEST_F(OrderEditor, OpensWithTheNextNumberAndNothingToSave) {
  OrderEdit e;
  e.show();
  EXPECT_EQ(e.windowTitle(), QStringLiteral("Modul – Neue Bestellung"));
  // 10001 and 10002 are stored; the number shows by its type code "I".
  EXPECT_EQ(e.EditOrderNumberInternal->text(), QStringLiteral("10.003"));
  // The grouping dot belongs to the display; the value behind the field is the plain number.
  EXPECT_EQ(e.EditOrderNumberInternal->smartSQLValue().toLongLong(), 10003);
  EXPECT_EQ(e.StaticNoteDate->text(), QStringLiteral("Bestelldatum"));
  EXPECT_EQ(e.EditOrderDate->dateTime(), QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
  EXPECT_FALSE(e.EditUserName->isVisible());  // "pref.radiosystemmodewholesale" is "false"
  EXPECT_FALSE(e.PushSave->isEnabled());
  EXPECT_FALSE(e.TabPanel1->isEnabled());
  EXPECT_FALSE(e.EditListPrice->isEnabled());
  EXPECT_FALSE(e.ProductSelector()->isVisible());
  EXPECT_TRUE(field(e, "EditSupplierName1").isEmpty());
}

// The supplier tabs in window coordinates: the left column's fields 241
// wide on "Bestellung" and 276 on the other tabs, the right column 241
// ("Bestellung", postcode 73 and the city at 607, 163 wide) and 276
// ("Bankverbindung"), the remarks area at 435, 174, 335 x 91.
TEST_F(OrderEditor, TheSupplierFieldsStandAtTheirPlacesAndWidths) {
  OrderEdit e;
  e.show();
  // A lambda that returns a value cannot use ASSERT_NE, so a missing control is reported by
  // EXPECT_NE and yields an invalid size, which then differs from the expected one instead of
  // crashing.
  const auto sizeOf = [&](const char* name) {
    QWidget* w = e.control(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w ? w->size() : QSize();
  };
  const struct {
    const char* name;
    QRect design;
  } cases[] = {
      {"EditSupplierMatchcode", {138, 152, 241, 22}}, {"EditSupplierName1", {529, 152, 241, 22}},
      {"EditSupplierPostcode", {529, 242, 73, 22}},   {"EditSupplierCity", {607, 242, 163, 22}},
      {"EditSupplierTelephone", {138, 152, 276, 22}}, {"EditSupplierBankIBAN", {494, 152, 276, 22}},
      {"EditSupplierRemarks", {435, 174, 335, 91}},
  };
  for (const auto& c : cases) EXPECT_EQ(sizeOf(c.name), c.design.size()) << c.name;
}

// A calculation rate missing from the preferences shows the store's notice
// when the order is saved, and counts as 0.
TEST_F(OrderEditor, AMissingCalculationRateShowsItsNoticeAndCountsAsZero) {
  // The row is removed from the store before the preferences are reopened and before the editor
  // exists. The assertion below makes sure the setting is really gone, otherwise the test would
  // prove nothing.
  PrefDoc::db()->ExecuteSQL(
      QStringLiteral("delete from preferences where lower(name) = 'pref.editgeneralexpenseoverhead'"));
  ls.reopenPrefs();
  ASSERT_FALSE(PrefDoc::exists(QStringLiteral("pref.EditGeneralExpenseOverhead")));
  // On the heap, because a successful save closes and deletes the editor; an editor on the stack
  // would be destroyed a second time at the end of the test.
  auto* e = new OrderEdit;
  e->show();
  qint64 announced = -1;
  QObject::connect(e, &OrderEdit::NewData, [&](qint64 id) { announced = id; });
  choose(*e, productRow);
  quantity(*e, QStringLiteral("4"));
  // Drops whatever was announced while the order was being entered, so the notice found below
  // comes from the save.
  rec.messages.clear();
  QTest::mouseClick(e->PushSave, Qt::LeftButton);
  // The deletion is merely posted by the save. Without a running event loop it has to be delivered
  // explicitly.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the editor closed
  ASSERT_GT(announced, 0) << rec.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(rec.messages.contains(
      QStringLiteral("Diese Voreinstellung existiert nicht :pref.EditGeneralExpenseOverhead")))
      << rec.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(ls.value(QStringLiteral("select generalexpenseoverhead from orders where rowid = ?"), {announced})
                .toDouble(),
            0.0);
  // The other rate keeps its own setting: one missing rate does not reset its neighbour.
  EXPECT_EQ(
      ls.value(QStringLiteral("select profitmargin from orders where rowid = ?"), {announced}).toDouble(),
      25.0);
}

TEST_F(OrderEditor, ClosingWithTheFocusInTheQuantityReachesNoGoneEditor) {
  // Under the sanitizers, a focus handler run on the destroyed editor stops
  // the test.
  auto* e = new OrderEdit;
  e->show();
  e->activateWindow();
  choose(*e, productRow);
  e->EditQuantity->setFocus();
  QApplication::processEvents();
  // Without this the deletion below would run with the focus elsewhere, and the test would pass
  // without touching the case it is about.
  ASSERT_TRUE(e->EditQuantity->hasFocus());
  // Deleting a window takes the focus from its child while the editor is already being torn down.
  // No expectation follows; getting through this line is the result.
  delete e;
}

TEST_F(OrderEditor, TheFirstOrderOfTheRangeTakesTheMinimum) {
  ls.exec(QStringLiteral("delete from orders"));
  // The number is there without show(), so it is determined during construction. With no stored
  // order to count on from, it starts at 10000.
  OrderEdit e;
  EXPECT_EQ(e.EditOrderNumberInternal->text(), QStringLiteral("10.000"));
}

TEST_F(OrderEditor, ChoosingAProductAndAQuantityGivesTheAmounts) {
  OrderEdit e;
  e.show();
  choose(e, productRow);
  EXPECT_TRUE(e.TabPanel1->isEnabled());
  EXPECT_EQ(e.EditProductNumber->text(), QStringLiteral("11101"));
  // The expected name is read through the product's supplier id, so the test does not depend on
  // which supplier the sample data holds.
  const QString supplier = ls.value(QStringLiteral("select s.name1 from products p join supplier s on "
                                                   "p.supplierid = s._rowid where p.number = '11101'"))
                               .toString();
  EXPECT_EQ(field(e, "EditSupplierName1"), supplier);
  // Choosing a product must not draw a new order number.
  EXPECT_EQ(e.EditOrderNumberInternal->text(), QStringLiteral("10.003"));
  quantity(e, QStringLiteral("4"));
  // Four units: 4 x 12.50 = 50 list price; 10 % of 50 = 5 rebate; 3 % of the remaining 45 = 1.35
  // cash discount; 4 x 0.75 = 3 costs; 50 - 5 - 1.35 + 3 = 46.65. The discount is taken after the
  // rebate, and neither touches the purchasing costs.
  EXPECT_EQ(e.EditListPrice->smartSQLValue().toDouble(), 50.0);
  EXPECT_EQ(e.EditRebateCopy->smartSQLValue().toDouble(), 5.0);
  EXPECT_EQ(e.EditDiscountCopy->smartSQLValue().toDouble(), 1.35);
  EXPECT_EQ(e.EditPurchasingCosts->smartSQLValue().toDouble(), 3.0);
  EXPECT_EQ(e.EditOrderAmount->smartSQLValue().toDouble(), 46.65);
  EXPECT_TRUE(e.EditOrderAmount->text().startsWith(QStringLiteral("46,65")))
      << e.EditOrderAmount->text().toStdString();
  EXPECT_EQ(e.EditRebate->text(), QStringLiteral("10,00 %"));
  EXPECT_TRUE(e.PushSave->isEnabled());
  // From the unit prices again, not from the fields.
  quantity(e, QStringLiteral("5"));
  // 5 x 12.50 = 62.50 and 5 x 0.75 = 3.75. Multiplying the displayed 50 by the new quantity would
  // have given 250.
  EXPECT_EQ(e.EditListPrice->smartSQLValue().toDouble(), 62.5);
  EXPECT_EQ(e.EditPurchasingCosts->smartSQLValue().toDouble(), 3.75);
}

TEST_F(OrderEditor, SavingStoresOneRowAndAnnouncesItAfterTheCommit) {
  auto* e = new OrderEdit;
  e->show();
  qint64 announced = -1;
  bool committed = false;
  // Both conditions are sampled inside the signal handler, because after the click has returned
  // the transaction would be finished in either case. A listener may therefore read the row as
  // soon as it hears of it.
  QObject::connect(e, &OrderEdit::NewData, [&](qint64 id) {
    announced = id;
    committed = !ls.db().InTransaction() &&
                ls.value(QStringLiteral("select count(*) from orders where rowid = ?"), {id}).toInt() == 1;
  });
  QPointer<OrderEdit> alive(e);
  choose(*e, productRow);
  quantity(*e, QStringLiteral("4"));
  QTest::mouseClick(e->PushSave, Qt::LeftButton);
  // Stops here on failure, since the queries below need a valid row id; the recorded messages tell
  // why nothing was saved.
  ASSERT_GT(announced, 0) << rec.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(committed);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());  // the editor closed
  const QStringList row = ls.column(
      QStringLiteral(
          "select OrderNumberInternal, ProductNumber, Quantity, listprice, purchasingcosts, OrderAmount, "
          "SuppliedQuantity, Rebate, cashdiscount, generalexpenseoverhead, profitmargin, orderDate "
          "from orders where rowid = ?"),
      {announced});
  // The row mixes unit and total values: listprice is the price of one unit (12.5), while
  // purchasingcosts (4 x 0.75 = 3) and OrderAmount (46.65) cover the whole quantity. Nothing has
  // been supplied yet, hence the 0.
  EXPECT_EQ(row, QStringList{"10003|11101|4|12.5|3|46.65|0|10|3|30|25|2026-12-17 09:30:00"});
  // The order row carries its own copies of the product's and supplier's names; they are compared
  // with the current master data.
  const QStringList names = ls.column(
      QStringLiteral("select o.name1, o.SupplierName1, o.SupplierMatchcode from orders o where rowid = ?"),
      {announced});
  const QStringList expected = ls.column(QStringLiteral(
      "select p.name1, s.name1, s.matchcode from products p join supplier s on p.supplierid = s._rowid "
      "where p.number = '11101'"));
  EXPECT_EQ(names, expected);
  EXPECT_EQ(
      ls.value(QStringLiteral("select CompanyName1 from orders where rowid = ?"), {announced}).toString(),
      PrefDoc::get(QStringLiteral("company.EditName1")));
}

TEST_F(OrderEditor, TheChecksRefuseAndKeepTheInput) {
  OrderEdit e;
  e.show();
  choose(e, productRow);
  QTest::mouseClick(e.PushSave, Qt::LeftButton);  // disabled: nothing happens
  EXPECT_TRUE(rec.messages.isEmpty());
  // Calls the handler directly, past the disabled button, to show that the save has its own check
  // and does not rely on the button's state.
  e.PushSave_Action();
  EXPECT_EQ(rec.titles.value(0), QStringLiteral("Bestellmenge fehlt"));
  quantity(e, QStringLiteral("4"));
  e.EditRebate->setText(QString());
  e.EditRebate->HandleChange();
  // Counted once before the two later refusals; the comparison at the end covers both.
  const qint64 before = ls.count(QStringLiteral("orders"));
  e.PushSave_Action();
  EXPECT_EQ(rec.titles.value(1), QStringLiteral("Rabatt fehlt"));
  EXPECT_EQ(rec.messages.value(1),
            QStringLiteral("Zur Speicherung der Bestellung muss ein positiver Prozentwert "
                           "oder Null als Rabatt angegeben werden."));
  // The costs are spoiled before the rebate is repaired, so the next save gets past the quantity
  // and the rebate and stops at the costs. The recorder is not cleared here, so each refusal is
  // read at the next index.
  e.EditPurchasingCosts->setText(QStringLiteral("-1"));
  e.EditPurchasingCosts->HandleChange();
  e.EditRebate->setText(QStringLiteral("10"));
  e.EditRebate->HandleChange();
  e.PushSave_Action();
  EXPECT_EQ(rec.titles.value(2), QStringLiteral("Bezugskoten fehlen"));
  EXPECT_EQ(ls.count(QStringLiteral("orders")), before);
  EXPECT_TRUE(e.isVisible());
}

// An order whose amounts would pass 999.999.999,99 € is refused at
// "Speichern" with the program's money-limit message; nothing is stored and
// the editor keeps what was typed. The largest quantity that fits is saved.
TEST_F(OrderEditor, AnAmountBeyondTheMoneyLimitIsRefusedAtSaving) {
  // The rows close in on the limit at 12.50 per unit: 80,000,000 units make exactly
  // 1,000,000,000.00, one cent too much, and one unit fewer makes 999,999,987.50, which fits.
  const struct {
    const char* quantity;
    const char* focus;  // nullptr: saved
    const char* listPrice;
  } cases[] = {
      {"100.000.000", "EditListPrice", "1.250.000.000,00"},
      {"80.000.000", "EditListPrice", "1.000.000.000,00"},
      {"79.999.999", nullptr, "999.999.987,50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quantity);
    rec.messages.clear();
    rec.titles.clear();
    auto* e = new OrderEdit;
    e->show();
    QPointer<OrderEdit> alive(e);
    qint64 announced = -1;
    QObject::connect(e, &OrderEdit::NewData, [&](qint64 id) { announced = id; });
    choose(*e, productRow);
    quantity(*e, QString::fromLatin1(c.quantity));
    // An amount past the limit is still worked out and displayed; the refusal comes with the save.
    EXPECT_TRUE(e->EditListPrice->text().startsWith(QString::fromLatin1(c.listPrice)))
        << e->EditListPrice->text().toStdString();
    const qint64 before = ls.count(QStringLiteral("orders"));
    // The button does not tell an amount that is too large, so the click really reaches the save's
    // check.
    ASSERT_TRUE(e->PushSave->isEnabled());
    QTest::mouseClick(e->PushSave, Qt::LeftButton);
    if (c.focus) {
      EXPECT_EQ(rec.messages, QStringList{Currency::inputRefusal(1e12)});
      EXPECT_EQ(ls.count(QStringLiteral("orders")), before);
      EXPECT_EQ(announced, -1);
      ASSERT_FALSE(alive.isNull());
      EXPECT_TRUE(e->isVisible());
      // Asks the editor for its own focus widget, not the application's, so the check does not
      // need the window to be active.
      EXPECT_EQ(e->focusWidget(), e->control(QString::fromLatin1(c.focus)));
      EXPECT_EQ(e->EditQuantity->text(), QString::fromLatin1(c.quantity));
      EXPECT_TRUE(e->EditListPrice->text().startsWith(QString::fromLatin1(c.listPrice)));
      // A refused save leaves the editor open, so it is removed here before the next round.
      delete e;
    } else {
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join(QLatin1Char('\n')).toStdString();
      ASSERT_GT(announced, 0);
      // 999,999,987.50 less 10 % = 899,999,988.75, less 3 % = 872,999,989.0875, plus 79,999,999 x
      // 0.75 = 59,999,999.25 gives 932,999,988.3375. The stored amount keeps its four decimals.
      EXPECT_EQ(
          ls.column(QStringLiteral("select Quantity, listprice, OrderAmount from orders where rowid = ?"),
                    {announced}),
          QStringList{QStringLiteral("79999999|12.5|932999988.3375")});
      QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      EXPECT_TRUE(alive.isNull());
    }
  }
}

// A value a field refused (beyond the money limit, or no number), typed and
// left with Tab: the amounts worked out from that field show nothing while it
// shows the refused text, "Speichern" tells the refusal and puts the keyboard
// into the field, nothing is stored; a value the field takes, typed and left
// with Tab, gives the amounts again. Quantity 4 of the worked example: list
// price 50, rebate 10 %, cash discount 3 %, purchasing costs 3. A refused
// quantity leaves the field without a quantity: "Speichern" is disabled, and
// the save's own check leads there.
TEST_F(OrderEditor, ARefusedValueShowsNoAmountFromItAndSavingLeadsToIt) {
  // What disappears follows the calculation: the rebate needs quantity, list price and rebate
  // rate, the discount needs the rebate too, and the purchasing costs enter the order amount
  // alone. Valid values are traced the same way: list price 60 gives 60 - 6 - 1.62 + 3 = 55.38,
  // and quantity 5 gives 62.50 - 6.25 - 1.6875 + 3.75 = 58.3125, shown as 58,31.
  const struct {
    const char* field;
    const char* refused;
    bool toldAtInput;            // the money limit is told when the field is left
    const char* rebateAmount;    // while refused; "" for nothing shown
    const char* discountAmount;  // while refused
    const char* valid;
    const char* orderAmount;  // from the valid value
  } cases[] = {
      {"EditListPrice", "1000000000", true, "", "", "60", "55,38"},
      {"EditListPrice", "viel", false, "", "", "60", "55,38"},
      {"EditPurchasingCosts", "1000000000", true, "5,00", "1,35", "5", "48,65"},
      {"EditPurchasingCosts", "1,2,3", false, "5,00", "1,35", "5", "48,65"},
      {"EditRebate", "1,2,3", false, "", "", "20", "41,80"},
      {"EditCashDiscount", "1,2,3", false, "5,00", "", "5", "45,75"},
      {"EditQuantity", "99999999999999999999", false, "", "", "5", "58,31"},
  };
  const QString noQuantity = QStringLiteral(
      "Zur Speicherung der Bestellung muss eine positive Menge größer als Null angegeben werden.");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.refused);
    rec.messages.clear();
    auto* e = new OrderEdit;
    QPointer<OrderEdit> alive(e);
    e->show();
    e->activateWindow();
    QApplication::setActiveWindow(e);
    // Key events and focus changes below depend on an active window, so the test stops if the
    // platform does not grant it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    choose(*e, productRow);
    quantity(*e, QStringLiteral("4"));
    ASSERT_TRUE(e->EditOrderAmount->text().startsWith(QStringLiteral("46,65")));
    auto* field = qobject_cast<smartSQLTextField*>(e->control(QString::fromLatin1(c.field)));
    ASSERT_NE(field, nullptr);
    // Enters text as a user would: select the old content, type over it, leave with Tab. The
    // closing assertion makes sure the field was really left, as the refusal is judged at that
    // point. A failed assertion ends this lambda, not the test.
    const auto type = [&](const char* text) {
      field->setFocus();
      ASSERT_EQ(QApplication::focusWidget(), field);
      field->selectAll();
      QTest::keyClicks(field, QString::fromLatin1(text));
      QTest::keyClick(field, Qt::Key_Tab);
      ASSERT_NE(QApplication::focusWidget(), field);
    };
    type(c.refused);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.refused));
    EXPECT_EQ(rec.messages.size(), c.toldAtInput ? 1 : 0) << rec.messages.join('|').toStdString();
    EXPECT_EQ(e->EditOrderAmount->text(), QString());
    // An invalid value, not 0: an amount that cannot be worked out must not read as a free order.
    EXPECT_FALSE(e->EditOrderAmount->smartSQLValue().isValid());
    EXPECT_TRUE(e->EditRebateCopy->text().startsWith(QString::fromLatin1(c.rebateAmount)))
        << e->EditRebateCopy->text().toStdString();
    // Needed beside the check above, because every text starts with the empty string; this one
    // demands that nothing is shown when nothing is expected.
    EXPECT_EQ(e->EditRebateCopy->text().isEmpty(), !*c.rebateAmount)
        << e->EditRebateCopy->text().toStdString();
    EXPECT_TRUE(e->EditDiscountCopy->text().startsWith(QString::fromLatin1(c.discountAmount)));
    EXPECT_EQ(e->EditDiscountCopy->text().isEmpty(), !*c.discountAmount)
        << e->EditDiscountCopy->text().toStdString();
    // "Speichern" tells why and leads to the field; nothing is stored.
    const qint64 before = ls.count(QStringLiteral("orders"));
    // The message given on leaving the field is dropped, so exactly one message must come from the
    // save itself.
    rec.messages.clear();
    const bool quantityRefused = field == e->EditQuantity;
    EXPECT_EQ(e->PushSave->isEnabled(), !quantityRefused);
    // A click on the disabled button would do nothing, so for a refused quantity the handler is
    // called directly.
    if (quantityRefused)
      e->PushSave_Action();
    else
      QTest::mouseClick(e->PushSave, Qt::LeftButton);
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(rec.messages, QStringList{quantityRefused ? noQuantity : field->InvalidInputText()});
    EXPECT_FALSE(field->InvalidInputText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->text(), QString::fromLatin1(c.refused));
    EXPECT_EQ(e->EditOrderAmount->text(), QString());
    EXPECT_EQ(ls.count(QStringLiteral("orders")), before);
    EXPECT_TRUE(e->isVisible());
    // A value the field takes: the amounts are worked out again.
    rec.messages.clear();
    type(c.valid);
    // Accepting a value must also clear the stored refusal, or the next save would still be
    // stopped by it.
    EXPECT_TRUE(field->InvalidInputText().isEmpty());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_TRUE(e->EditOrderAmount->text().startsWith(QString::fromLatin1(c.orderAmount)))
        << e->EditOrderAmount->text().toStdString();
    EXPECT_FALSE(e->EditRebateCopy->text().isEmpty());
    EXPECT_FALSE(e->EditDiscountCopy->text().isEmpty());
    EXPECT_TRUE(e->PushSave->isEnabled());
    delete e;
  }
}

TEST_F(OrderEditor, AClickInTheArticleNumberAndTheQuestionMarkShowTheSelector) {
  int shown = 0;
  // The hook is told of the selector when it is about to be shown, which lets the test count the
  // openings and check the height.
  OrderEdit::setSelectorShowHook([&](GenericProductSearchNew* s) {
    ++shown;
    EXPECT_EQ(s->height(), 291);
  });
  OrderEdit e;
  e.show();
  QTest::mouseClick(e.PushShowList, Qt::LeftButton);
  QTest::mouseClick(e.EditProductNumber, Qt::LeftButton);
  // The hook is static and its lambda refers to this test's local counter, so it must be removed
  // before the test ends.
  OrderEdit::setSelectorShowHook({});
  EXPECT_EQ(shown, 2);
}

TEST_F(OrderEditor, MenuCommandsOpenTheWindowsAndASavedOrderReachesTheMainWindow) {
  Main main;
  registerPurchasing(main);
  // Supplies a fixed menu state, so the commands do not depend on how the main window would
  // otherwise work it out.
  main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
  main.runCommand(QStringLiteral("ModuleOpenOrders"));
  OpenOrders* list = OpenOrders::findOpen();
  ASSERT_NE(list, nullptr);
  main.runCommand(QStringLiteral("ModuleOpenOrders"));
  EXPECT_EQ(OpenOrders::findOpen(), list);  // one list at a time
  // Taken before the order exists; the already open list must show one row more right after the
  // save, without being reopened.
  const int before = list->OpenOrdersListbox->rowCount();
  // "Neu" and the menu command reach the same editor.
  QTest::mouseClick(list->PushNewOrder, Qt::LeftButton);
  OrderEdit* editor = OrderEdit::findOpen();
  ASSERT_NE(editor, nullptr);
  main.runCommand(QStringLiteral("ModuleNewOrder"));
  EXPECT_EQ(OrderEdit::findOpen(), editor);
  choose(*editor, productRow);
  quantity(*editor, QStringLiteral("2"));
  rec.answer = 7;  // no printout now
  QTest::mouseClick(editor->PushSave, Qt::LeftButton);
  EXPECT_TRUE(rec.titles.contains(QStringLiteral("Bestellung gespeichert")))
      << rec.titles.join(',').toStdString();
  EXPECT_EQ(list->OpenOrdersListbox->rowCount(), before + 1);
  // Stock movements open as a sheet.
  bool sheet = false;
  // Queued before the command, because the modal dialog holds runCommand until it is closed. The
  // callback runs in the dialog's own event loop, notes the modality and rejects it. If no such
  // dialog appears, sheet stays false and the test fails.
  QTimer::singleShot(0, [&] {
    if (auto* w = qobject_cast<StockMovement*>(QApplication::activeModalWidget())) {
      sheet = w->windowModality() == Qt::WindowModal;
      w->reject();
    }
  });
  main.runCommand(QStringLiteral("ModuleStockMovement"));
  EXPECT_TRUE(sheet);
}

// "Neu" in "Offene Bestellungen", an order begun, then the list closed by
// "Schließen" or Escape: the editor stays open with its order, and its
// "Speichern" stores it.
TEST_F(OrderEditor, TheListsClosingLeavesTheEditorItsNeuOpenedWithItsOrder) {
  for (const char* closing : {"Schlie\u00DFen", "Escape"}) {
    SCOPED_TRACE(closing);
    Main main;
    registerPurchasing(main);
    main.setMenuStateProvider([] { return MenuEnablingState{true, false, false}; });
    main.runCommand(QStringLiteral("ModuleOpenOrders"));
    // Guarded pointers, since closing may delete either window; the checks below ask whether each
    // one still exists.
    QPointer<OpenOrders> list = OpenOrders::findOpen();
    ASSERT_FALSE(list.isNull());
    QTest::mouseClick(list->PushNewOrder, Qt::LeftButton);
    QPointer<OrderEdit> editor = OrderEdit::findOpen();
    ASSERT_FALSE(editor.isNull());
    choose(*editor, productRow);
    quantity(*editor, QStringLiteral("4"));
    ASSERT_TRUE(editor->PushSave->isEnabled());
    if (QString::fromUtf8(closing) == QLatin1String("Escape"))
      QTest::keyClick(list.data(), Qt::Key_Escape);
    else
      QTest::mouseClick(list->PushAbort, Qt::LeftButton);
    // Carries out a pending deletion of the list now. If the editor belonged to the list, it would
    // go with it here and the next assertion would catch that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull() || !list->isVisible());
    ASSERT_FALSE(editor.isNull());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(field(*editor, "EditQuantity"), QStringLiteral("4"));
    const qint64 before = ls.value(QStringLiteral("select count(*) from orders")).toLongLong();
    rec.answer = 7;  // no printout now
    QTest::mouseClick(editor->PushSave, Qt::LeftButton);
    EXPECT_EQ(ls.value(QStringLiteral("select count(*) from orders")).toLongLong(), before + 1);
    // The highest row id is the order just stored; its quantity and product show that the order
    // begun before the list closed was the one saved.
    EXPECT_EQ(ls.value(QStringLiteral("select CAST(Quantity AS INTEGER) || '|' || ProductNumber from orders "
                                      "order by rowid desc limit 1"))
                  .toString(),
              QStringLiteral("4|11101"));
    // The editor may still exist after its save. It is closed and its deletion delivered before
    // Main leaves scope and the next way of closing is tried.
    if (editor) editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace

// Tab in the text areas "Textergänzung" and "Bemerkungen" goes on to the
// next control and types nothing; from "Textergänzung" Tab reaches
// "Speichern", whose Space saves the order with the typed text.
TEST_F(OrderEditor, TabLeavesTheTextAreasAndReachesSpeichern) {
  auto* e = new OrderEdit;
  e->show();
  QApplication::setActiveWindow(e);
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  qint64 announced = -1;
  QObject::connect(e, &OrderEdit::NewData, [&](qint64 id) { announced = id; });
  choose(*e, productRow);
  quantity(*e, QStringLiteral("4"));
  ASSERT_TRUE(e->PushSave->isEnabled());

  // The text is compared as well as the focus, since a text area could move on and still have
  // taken a tab character.
  for (const char* name : {"EditSupplierRemarks", "Editdescription"}) {
    SCOPED_TRACE(name);
    auto* area = qobject_cast<QPlainTextEdit*>(e->control(QString::fromLatin1(name)));
    ASSERT_NE(area, nullptr);
    const QString before = area->toPlainText();
    area->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), area);
    QTest::keyClick(area, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), area);
    EXPECT_EQ(area->toPlainText(), before);
  }

  // The loop above moved the focus away, so it is put back for typing.
  e->Editdescription->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(e->Editdescription, QStringLiteral("Bitte bis Freitag"));
  // Counts the steps so that a tab order which never reaches the button ends in the assertion
  // below instead of an endless loop.
  int tabs = 0;
  while (QApplication::focusWidget() != e->PushSave && tabs < 10) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ++tabs;
  }
  ASSERT_EQ(QApplication::focusWidget(), e->PushSave) << testsupport::focusedName().toStdString();
  // Space presses a focused button, so the whole save works from the keyboard without the mouse.
  QTest::keyClick(e->PushSave, Qt::Key_Space);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the editor closed
  ASSERT_GT(announced, 0) << rec.messages.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(ls.value(QStringLiteral("select description from orders where rowid = ?"), {announced}).toString(),
            QStringLiteral("Bitte bis Freitag"));
}
