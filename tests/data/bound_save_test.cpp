// The whole round: the user selects a product in the list, the bound
// controls show it, the user edits some of them, the change delay passes on
// the manual clock, and the save through cSmartSQL writes only the changed
// columns.
#include "bound_fixture.h"

#include <QTest>

using namespace boundtest;

TEST(BoundSave, OnlyChangedColumnsAreWritten) {
  Database data;
  Recorders rec;
  ProductWindow window(data.db);
  window.OpenAll();
  window.show();

  // The user clicks the second product.
  smartSQLListbox* list = window.list;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(1, 0)).center());
  ASSERT_EQ(window.name->text(), QStringLiteral("Fußball Profi"));
  EXPECT_FALSE(list->isDirty());

  // Another program changes a column the user does not touch.
  data.db->ExecuteSQLOrThrow(QStringLiteral("UPDATE products SET details = 'von außen' WHERE _rowid = 2"));

  // The user edits the name and the price, ticks "Online anbieten" and picks
  // another tax rate.
  window.name->setFocus();
  window.name->selectAll();
  QTest::keyClicks(window.name, QStringLiteral("Fußball Profi XL"));
  window.price->setFocus();
  window.price->selectAll();
  QTest::keyClicks(window.price, QStringLiteral("1.299,9"));
  QTest::mouseClick(window.online, Qt::LeftButton, Qt::NoModifier, QPoint(5, window.online->height() / 2));
  window.tax->setListIndex(0);
  DeferredCall::advance(smartSQLTextField::kChangeDelay);
  EXPECT_EQ(window.price->text(), QStringLiteral("1.299,90"));

  ASSERT_TRUE(window.SaveChanged());
  QStringList fields = window.lastFields;
  fields.sort();
  EXPECT_EQ(fields, (QStringList{"Online", "name", "price", "taxid"}));
  EXPECT_TRUE(window.lastStatement.startsWith(QStringLiteral("UPDATE products SET ")));
  EXPECT_FALSE(window.lastStatement.contains(QStringLiteral("details")));

  const RowSet row =
      data.Select(QStringLiteral("SELECT name, price, Online, taxid, details, terms FROM products "
                                 "WHERE _rowid = 2"));
  EXPECT_EQ(row.Value(0, 0).toString(), QStringLiteral("Fußball Profi XL"));
  EXPECT_DOUBLE_EQ(row.Value(0, 1).toDouble(), 1299.9);
  EXPECT_EQ(row.Value(0, 2).toString(), QStringLiteral("true"));
  EXPECT_EQ(row.Value(0, 3).toLongLong(), 1);
  EXPECT_EQ(row.Value(0, 4).toString(), QStringLiteral("von außen"));  // untouched
  EXPECT_EQ(row.Value(0, 5).toString(), QStringLiteral("14 Tage netto"));
  EXPECT_TRUE(rec.alerts.empty());

  // Loaded again, everything is clean and shows the saved values.
  list->ReloadSelection(data.Select(QStringLiteral("SELECT * FROM products WHERE _rowid = 2")));
  EXPECT_FALSE(list->isDirty());
  EXPECT_EQ(window.name->text(), QStringLiteral("Fußball Profi XL"));
  EXPECT_EQ(window.details->toPlainText(), QStringLiteral("von außen"));
  EXPECT_EQ(list->CellText(1, list->ColumnPosition(QStringLiteral("price"))), QStringLiteral("1.299,90"));
}

TEST(BoundSave, AllControlsBuildInsertForNewRecord) {
  Database data;
  Recorders rec;
  ProductWindow window(data.db);
  window.OpenAll();
  // A new record: an empty row with the placeholder key -1.
  const RowSet shape = data.Select(QStringLiteral("SELECT * FROM products WHERE 0"));
  window.list->setSelectionRowSet(
      mSmartSQL::toEmptyDictionary(smartSQLKit::QueryResultOf(shape), QStringLiteral("_rowid"), qint64(-1)));
  EXPECT_TRUE(window.name->text().isEmpty());
  window.name->SetTextImmediately(QStringLiteral("Neu"));
  window.number->SetTextImmediately(QStringLiteral("2.001"));
  cSmartSQL insert;
  insert.StatementType = mSmartSQL::eStatementType::InsertStatement;
  insert.AddTable(QStringLiteral("products"));
  ASSERT_TRUE(smartSQLSave::BuildStatement(insert, window.list->AllControls()));
  EXPECT_TRUE(insert.FieldList().contains(QStringLiteral("name")));
  data.db->ExecuteSQLOrThrow(insert.SQL(), insert.Values());
  const RowSet row =
      data.Select(QStringLiteral("SELECT name, number, Online FROM products WHERE name = 'Neu'"));
  ASSERT_EQ(row.RowCount(), 1);
  EXPECT_EQ(row.Value(0, 1).toLongLong(), 2001);
  EXPECT_EQ(row.Value(0, 2).toString(), QStringLiteral("false"));
}
