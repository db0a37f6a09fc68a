// "Lagerbewegungen" through its widgets on a copy of the template.
#include "StockMovement.h"
#include "Insertion.h"
#include "purchasing_support.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class StockMovementWindow : public ::testing::Test {
 protected:
  ptest::Recorder rec;
  ptest::LearningSituation ls;
  ptest::FixedClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 0))};

  void SetUp() override {
    ls.exec(QStringLiteral("delete from orders"));
    ls.exec(QStringLiteral("update products set actualstock = 10 where number = '11101'"));
    ls.exec(QStringLiteral(
        "insert into orders (OrderNumberInternal, ProductNumber, SupplierName1, orderDate, "
        "Quantity, SuppliedQuantity) values ('700', '11101', 'Muster GmbH', '2026-12-01 10:00:00', 10, 4)"));
    ls.exec(QStringLiteral(
        "insert into orders (OrderNumberInternal, ProductNumber, SupplierName1, orderDate, "
        "Quantity, SuppliedQuantity) values ('701', '11101', 'Muster GmbH', '2026-12-02', 5, 5)"));
    ls.exec(QStringLiteral(
        "insert into orders (OrderNumberInternal, ProductNumber, SupplierName1, orderDate, "
        "Quantity, SuppliedQuantity) values ('702', '11102', 'Andere KG', '2026-12-02', 5, 0)"));
  }
  qint64 stock() {
    return ls.value(QStringLiteral("select actualstock from products where number = '11101'")).toLongLong();
  }
};

TEST_F(StockMovementWindow, LookupShowsTheProductAndItsOpenOrders) {
  StockMovement w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Lagerbewegungen"));
  EXPECT_FALSE(w.PushSave->isEnabled());
  w.EditNumber->setText(QStringLiteral("11101"));
  w.EditNumber_LostFocus();
  EXPECT_TRUE(w.PushSave->isEnabled());
  EXPECT_EQ(w.EditEAN->text(), QStringLiteral("2144711111018"));
  EXPECT_EQ(w.EditActualStock->text().left(2), QStringLiteral("10"));
  EXPECT_FALSE(w.EditName1->text().isEmpty());
  EXPECT_FALSE(w.PopupUnitSel->currentText().isEmpty());
  ASSERT_EQ(w.OrdersPopup->count(), 2);  // complete orders and other products are not offered
  EXPECT_EQ(w.OrdersPopup->itemText(0), QStringLiteral("Keine Bestellung"));
  EXPECT_EQ(w.OrdersPopup->itemText(1), QStringLiteral("#700 bei Muster GmbH vom 01.12.2026 (6 offen)"));
  EXPECT_EQ(w.OrdersPopup->currentIndex(), 0);
  // Letter case does not matter; a trailing blank does.
  w.EditNumber->setText(QStringLiteral("11101 "));
  w.EditNumber_LostFocus();
  EXPECT_EQ(rec.messages.value(0), QStringLiteral("Art.-Nr. nicht gefunden"));
  EXPECT_TRUE(w.EditNumber->text().isEmpty());
  EXPECT_FALSE(w.PushSave->isEnabled());
  // An EAN lookup offers no orders.
  w.EditEAN->setText(QStringLiteral("2144711111018"));
  w.EditEAN_LostFocus();
  EXPECT_EQ(w.EditNumber->text(), QStringLiteral("11101"));
  EXPECT_EQ(w.OrdersPopup->count(), 0);
  EXPECT_TRUE(w.PushSave->isEnabled());
}

// A database error while the open orders are read is shown as an error no
// window handles, and the rest of the lookup is left undone: no order list,
// the focus stays, "Speichern" stays disabled.
TEST_F(StockMovementWindow, AFailedOpenOrderQueryEndsTheLookup) {
  StockMovement w;
  w.show();
  ls.exec(QStringLiteral("alter table orders rename to orders_away"));
  w.EditNumber->setText(QStringLiteral("11101"));
  w.EditNumber_LostFocus();
  ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join('|').toStdString();
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Exception 1: "))) << rec.messages[0].toStdString();
  EXPECT_TRUE(rec.messages[0].contains(QStringLiteral("orders"))) << rec.messages[0].toStdString();
  EXPECT_EQ(rec.titles.value(0), QString());
  EXPECT_FALSE(w.PushSave->isEnabled());
  EXPECT_EQ(w.OrdersPopup->currentIndex(), -1);
  EXPECT_FALSE(w.EditInward->hasFocus());
  // The product itself was found and copied in.
  EXPECT_EQ(w.EditEAN->text(), QStringLiteral("2144711111018"));
  ls.exec(QStringLiteral("alter table orders_away rename to orders"));
}

TEST_F(StockMovementWindow, BalanceAndBookingAgainstAnOrder) {
  StockMovement w;
  w.show();
  w.EditNumber->setText(QStringLiteral("11101"));
  w.EditNumber_LostFocus();
  w.EditInward->setText(QStringLiteral("5"));
  w.EditOutward->setText(QStringLiteral("2"));
  w.CalculateBalance();
  EXPECT_EQ(w.EditBalance->text(), QStringLiteral("13,00"));
  w.OrdersPopup->setCurrentIndex(1);
  QTest::mouseClick(w.PushSave, Qt::LeftButton);
  EXPECT_EQ(stock(), 13);
  EXPECT_EQ(ls.value(QStringLiteral("select SuppliedQuantity from orders where OrderNumberInternal = '700'"))
                .toLongLong(),
            7);
  EXPECT_EQ(ls.value(QStringLiteral("select DeliveryDate from orders where OrderNumberInternal = '700'"))
                .toString(),
            QStringLiteral("2026-12-17"));
  // The form is cleared for the next movement.
  EXPECT_TRUE(w.EditNumber->text().isEmpty());
  EXPECT_TRUE(w.EditInward->text().isEmpty());
  EXPECT_EQ(w.OrdersPopup->count(), 0);
  EXPECT_FALSE(w.PushSave->isEnabled());
  // The list was reloaded: the new stock shows at the next lookup.
  w.EditNumber->setText(QStringLiteral("11101"));
  w.EditNumber_LostFocus();
  EXPECT_EQ(w.EditActualStock->text().left(2), QStringLiteral("13"));
  EXPECT_EQ(w.OrdersPopup->itemText(1), QStringLiteral("#700 bei Muster GmbH vom 01.12.2026 (3 offen)"));
}

// "Zugang" and "Abgang" take a pasted text as typing its keys would: each
// character that is no digit left out, up to the first line break and the
// eleventh digit; the booking then takes the number shown.
TEST_F(StockMovementWindow, APasteIntoInwardOrOutwardIsTakenAsTyping) {
  const struct {
    bool inward;
    const char* pasted;
    const char* shown;
  } cases[] = {
      {true, "+3", "3"}, {true, "3\n", "3"}, {false, "-2", "2"}, {true, "12345678901234", "12345678901"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    StockMovement w;
    w.show();
    QLineEdit* field = c.inward ? w.EditInward : w.EditOutward;
    ASSERT_TRUE(testsupport::insertBy(field, QString::fromLatin1(c.pasted), testsupport::Insertion::CtrlV));
    EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
  }
  // Booked as shown.
  StockMovement w;
  w.show();
  w.EditNumber->setText(QStringLiteral("11101"));
  w.EditNumber_LostFocus();
  ASSERT_TRUE(testsupport::insertBy(w.EditInward, QStringLiteral("+3"), testsupport::Insertion::CtrlV));
  QTest::mouseClick(w.PushSave, Qt::LeftButton);
  EXPECT_EQ(stock(), 13);
}

// "Speichern" while the store is closed (the web shop holds it) books
// nothing, says so once, and the form keeps what was typed; once the store
// is back the same press books it.
TEST_F(StockMovementWindow, ABookingWhileTheStoreIsClosedIsToldAndTheFormStays) {
  StockMovement w;
  w.show();
  w.EditNumber->setText(QStringLiteral("11101"));
  w.EditNumber_LostFocus();
  w.EditInward->setText(QStringLiteral("5"));
  w.CalculateBalance();
  Datenbank::deinitialize();
  Datenbank::setHeldByShop(true);
  rec.messages.clear();
  QTest::mouseClick(w.PushSave, Qt::LeftButton);
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Die Lagerbewegung wurde nicht gebucht.\n\n") + Datenbank::closedText()});
  EXPECT_EQ(w.EditNumber->text(), QStringLiteral("11101"));
  EXPECT_EQ(w.EditInward->text(), QStringLiteral("5"));
  EXPECT_TRUE(w.PushSave->isEnabled());
  Datenbank::setHeldByShop(false);
  Datenbank::initializeA();
  EXPECT_EQ(stock(), 10);
  rec.messages.clear();
  QTest::mouseClick(w.PushSave, Qt::LeftButton);
  EXPECT_EQ(stock(), 15);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST_F(StockMovementWindow, OverDeliveryIsRefusedAndNothingIsWritten) {
  StockMovement w;
  w.show();
  w.EditNumber->setText(QStringLiteral("11101"));
  w.EditNumber_LostFocus();
  w.EditInward->setText(QStringLiteral("7"));
  w.OrdersPopup->setCurrentIndex(1);
  QTest::mouseClick(w.PushSave, Qt::LeftButton);
  ASSERT_FALSE(rec.messages.isEmpty());
  EXPECT_EQ(rec.messages.last(),
            QStringLiteral("Bestellmenge überschritten\n\nDie ausgewählte Bestellung kann um "
                           "höchstens 6 gelieferte Artikel reduziert werden."));
  EXPECT_EQ(stock(), 10);
  EXPECT_EQ(ls.value(QStringLiteral("select SuppliedQuantity from orders where OrderNumberInternal = '700'"))
                .toLongLong(),
            4);
  EXPECT_EQ(w.EditInward->text(), QStringLiteral("7"));  // the form keeps its values
  EXPECT_TRUE(w.PushSave->isEnabled());
  // "Abgang" alone never touches the order; empty fields move nothing.
  w.EditInward->clear();
  w.EditOutward->setText(QStringLiteral("4"));
  QTest::mouseClick(w.PushSave, Qt::LeftButton);
  EXPECT_EQ(stock(), 6);
  EXPECT_EQ(ls.value(QStringLiteral("select SuppliedQuantity from orders where OrderNumberInternal = '700'"))
                .toLongLong(),
            4);
}

TEST_F(StockMovementWindow, TheProductSearchWritesTheNumberAndLooksItUp) {
  StockMovement::setProductSearchHook([](QLineEdit* target) { target->setText(QStringLiteral("11102")); });
  StockMovement w;
  w.show();
  QTest::mouseClick(w.PushButton2, Qt::LeftButton);
  StockMovement::setProductSearchHook({});
  EXPECT_EQ(w.EditNumber->text(), QStringLiteral("11102"));
  EXPECT_TRUE(w.PushSave->isEnabled());
  EXPECT_EQ(w.OrdersPopup->count(), 2);
}

TEST_F(StockMovementWindow, WithoutProductsTheLookupFieldsAreDisabled) {
  ls.exec(QStringLiteral("delete from products"));
  StockMovement w;
  EXPECT_EQ(rec.messages.value(0), QStringLiteral("Es wurden noch keine Artikel angelegt, daher können keine "
                                                  "Lagerbewegungen durchgeführt werden."));
  EXPECT_FALSE(w.EditNumber->isEnabled());
  EXPECT_FALSE(w.EditEAN->isEnabled());
}

}  // namespace
