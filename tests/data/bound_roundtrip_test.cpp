// What the user did not change is saved as it was, and what the user typed
// is what is saved: four-decimal prices through a display format, focus
// changes and saves of every control; a save within the change delay;
// dates in their SQL form; numbers that are no numbers refused; a row
// deleted elsewhere; a combo box loaded without a row.
#include "bound_fixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

using namespace boundtest;

namespace {

class BoundRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    data.db->ExecuteSQLOrThrow(QStringLiteral(
        "UPDATE products SET price = 1234.5678, unitname = NULL, Online = '1' WHERE _rowid = 1"));
    window = std::make_unique<ProductWindow>(data.db);
    window->price->DoubleFormat = QStringLiteral("###.00");
    window->OpenAll();
    window->show();
    window->list->setListIndex(0);
  }
  void Type(smartSQLTextField* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  // The window's save of every control of the selected row.
  void SaveAll(int rowId = 1) {
    cSmartSQL statement;
    statement.StatementType = mSmartSQL::eStatementType::UpdateStatement;
    statement.AddTable(QStringLiteral("products"));
    ASSERT_TRUE(smartSQLSave::BuildStatement(statement, window->list->AllControls()));
    statement.AddBoundWhereClause(QStringLiteral("_rowid"), rowId);
    data.db->ExecuteSQLOrThrow(statement.SQL(), statement.Values());
  }
  // Focus leaves the field (offscreen windows get no real focus changes).
  void Leave(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
  }
  void Reload() {
    window->list->ReloadSelection(data.Select(QStringLiteral("SELECT * FROM products WHERE _rowid = 1")));
  }
  double StoredPrice() {
    return data.Value(QStringLiteral("SELECT price FROM products WHERE _rowid = 1")).toDouble();
  }

  Database data;
  Recorders rec;
  std::unique_ptr<ProductWindow> window;
};

}  // namespace

TEST_F(BoundRoundTrip, FourDecimalPriceSurvivesFocusAndEverySave) {
  smartSQLTextField* price = window->price;
  for (int round = 1; round <= 4; ++round) {
    SCOPED_TRACE(round);
    ASSERT_EQ(price->text(), QStringLiteral("1234,57"));
    // Focus passes through the price on the way to the name.
    price->setFocus();
    Leave(price);
    Type(window->name, QStringLiteral("Laufschuh ") + QString::number(round));
    Leave(window->name);
    price->setFocus();
    Leave(price);
    DeferredCall::advance(smartSQLTextField::kChangeDelay);
    EXPECT_EQ(price->text(), QStringLiteral("1234,57"));
    EXPECT_FALSE(price->isDirty());
    if (round % 2) {
      ASSERT_TRUE(window->SaveChanged());  // the changed controls
      EXPECT_FALSE(window->lastFields.contains(QStringLiteral("price")));
    } else {
      SaveAll();  // every control
    }
    EXPECT_EQ(StoredPrice(), 1234.5678);
    EXPECT_TRUE(data.Value(QStringLiteral("SELECT unitname FROM products WHERE _rowid = 1")).isNull());
    EXPECT_EQ(data.Value(QStringLiteral("SELECT Online FROM products WHERE _rowid = 1")).toString(),
              QStringLiteral("1"));
    EXPECT_EQ(data.Value(QStringLiteral("SELECT name FROM products WHERE _rowid = 1")).toString(),
              QStringLiteral("Laufschuh ") + QString::number(round));
    Reload();
  }
  EXPECT_TRUE(rec.alerts.empty());
  // Typed by the user, a price is stored as typed, with all its digits.
  Type(price, QStringLiteral("8,4034"));
  Leave(price);
  EXPECT_EQ(price->text(), QStringLiteral("8,40"));
  price->setFocus();
  Leave(price);  // its own display does not count as typed
  SaveAll();
  EXPECT_EQ(StoredPrice(), 8.4034);
}

TEST_F(BoundRoundTrip, DateControlKeepsTheStoredFormOfAnUnchangedDate) {
  window->list->setListIndex(1);  // orderdate '2024-03-06'
  Type(window->name, QStringLiteral("Fußball"));
  SaveAll(2);
  EXPECT_EQ(data.Value(QStringLiteral("SELECT orderdate FROM products WHERE _rowid = 2")).toString(),
            QStringLiteral("2024-03-06"));
  window->orderDate->setValue(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
  SaveAll(2);
  EXPECT_EQ(data.Value(QStringLiteral("SELECT orderdate FROM products WHERE _rowid = 2")).toString(),
            QStringLiteral("2024-03-07 00:00:00"));
}

TEST_F(BoundRoundTrip, SaveWithinTheChangeDelayStoresWhatWasTyped) {
  Type(window->price, QStringLiteral("99,95"));
  ASSERT_TRUE(window->price->ChangePending());
  ASSERT_TRUE(window->SaveChanged());  // the save shortcut, at once
  EXPECT_EQ(StoredPrice(), 99.95);
  Type(window->name, QStringLiteral("Sofort"));
  SaveAll();
  EXPECT_EQ(data.Value(QStringLiteral("SELECT name FROM products WHERE _rowid = 1")).toString(),
            QStringLiteral("Sofort"));
  // A typo typed just before the save is refused, not stored as the old value.
  Type(window->price, QStringLiteral("9,9,9"));
  EXPECT_FALSE(window->SaveChanged());
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_EQ(StoredPrice(), 99.95);
}

TEST_F(BoundRoundTrip, NumberInputIsAGroupedNumberOrAPlainDecimal) {
  struct Case {
    const char* typed;
    bool valid;
    double value;
  };
  const Case cases[] = {
      {"0.125", true, 0.125}, {"0.500", true, 0.5}, {"1.234", true, 1234},
      {"1,5", true, 1.5},     {"7.5.0", false, 0},  {"19 %", false, 0},
  };
  smartSQLTextField* field = window->number;
  field->InputMask.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    window->list->setListIndex(1);
    window->list->setListIndex(0);
    field->Type = QStringLiteral("D");
    Type(field, QString::fromUtf8(c.typed));
    DeferredCall::advance(smartSQLTextField::kChangeDelay);
    EXPECT_EQ(field->InvalidInputText().isEmpty(), c.valid);
    if (c.valid) {
      EXPECT_EQ(field->smartSQLValue().toDouble(), c.value);
    } else {
      EXPECT_EQ(field->palette().color(QPalette::Text), NSColorAddition::SystemRed_Color());
      EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));
      EXPECT_FALSE(window->SaveChanged());
      EXPECT_EQ(data.Value(QStringLiteral("SELECT number FROM products WHERE _rowid = 1")).toLongLong(),
                1001);
    }
  }
}

TEST_F(BoundRoundTrip, DateFieldsStoreTheSqlFormAndRefuseWhatIsNoDate) {
  auto* date = window->make<smartSQLTextField>("EditOrderDay");
  date->FieldName = QStringLiteral("orderdate");
  date->OnCustomizeType = [](QString& code) { code = QStringLiteral("DS"); };
  date->Open();
  window->list->addDataNotificationReceiver(date);
  window->list->setListIndex(1);
  ASSERT_EQ(date->text(), QStringLiteral("06.03.2024"));
  Type(date, QStringLiteral("05.03.2025"));
  ASSERT_TRUE(window->SaveChanged());
  EXPECT_EQ(data.Value(QStringLiteral("SELECT orderdate FROM products WHERE _rowid = 2")).toString(),
            QStringLiteral("2025-03-05"));
  Type(date, QStringLiteral("31.02.2025"));
  EXPECT_FALSE(window->SaveChanged());
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_TRUE(rec.alerts[0].text.contains(QStringLiteral("kein gültiges Datum")))
      << rec.alerts[0].text.toStdString();
  EXPECT_EQ(data.Value(QStringLiteral("SELECT orderdate FROM products WHERE _rowid = 2")).toString(),
            QStringLiteral("2025-03-05"));
}

TEST_F(BoundRoundTrip, RowDeletedElsewhereClearsTheFormAndTheListGoesOn) {
  smartSQLListbox* list = window->list;
  ASSERT_EQ(window->name->text(), QStringLiteral("Laufschuh Alpha"));
  data.db->ExecuteSQLOrThrow(QStringLiteral("DELETE FROM products WHERE _rowid = 2"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(1, 0)).center());
  // No half of two records: every control is empty.
  EXPECT_EQ(window->name->text(), QString());
  EXPECT_EQ(window->price->text(), QString());
  EXPECT_EQ(window->details->toPlainText(), QString());
  EXPECT_EQ(window->terms->currentText(), QString());
  EXPECT_EQ(window->online->checkState(), Qt::PartiallyChecked);  // no row
  EXPECT_FALSE(list->SelectionRowSet());
  for (smartSQLControl* c : list->DirtyControls()) ADD_FAILURE() << c->ControlName().toStdString();
  EXPECT_FALSE(list->isDirty());
  ASSERT_EQ(rec.alerts.size(), 1u);
  EXPECT_TRUE(rec.alerts[0].text.contains(QStringLiteral("gelöscht")));
  EXPECT_EQ(list->rowCount(), 2);
  EXPECT_EQ(list->ListIndex(), -1);
  // The list keeps notifying its controls.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(1, 0)).center());
  EXPECT_EQ(window->name->text(), QStringLiteral("Zelt \"Berg\", 2 Personen"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(0, 0)).center());
  EXPECT_EQ(window->name->text(), QStringLiteral("Laufschuh Alpha"));
}
