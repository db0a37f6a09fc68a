// Filling a popup from the main database: text and tag per row, bound
// values, and a failing query that leaves the popup as it was.
#include "FillPopup.h"
#include "record_support.h"

#include <QComboBox>

using namespace recordtest;

TEST(FillPopup, RowsBoundValuesAndFailure) {
  Recorder rec;
  Database db;
  db.exec(QStringLiteral("insert into units (_rowid, name) values (1, 'Stück'), (2, 'Karton'), (3, NULL)"));
  QComboBox popup;
  popup.addItem(QStringLiteral("alt"), QStringLiteral("99"));

  Datenbank::FillPopup(QStringLiteral("select _rowid, name from units order by _rowid"), &popup);
  ASSERT_EQ(popup.count(), 3);
  EXPECT_EQ(popup.itemText(0), "Stück");
  EXPECT_EQ(popup.itemData(1).toString(), "2");
  EXPECT_EQ(popup.itemText(2), "");
  EXPECT_EQ(popup.currentIndex(), -1);

  // A value the user chose is bound, never spliced into the statement.
  Datenbank::FillPopup(QStringLiteral("select _rowid, name from units where name = ?"), &popup,
                       {QStringLiteral("Karton' or '1'='1")});
  EXPECT_EQ(popup.count(), 0);
  Datenbank::FillPopup(QStringLiteral("select _rowid, name from units where name = ?"), &popup,
                       {QStringLiteral("Karton")});
  ASSERT_EQ(popup.count(), 1);
  EXPECT_EQ(popup.itemData(0).toString(), "2");
  EXPECT_TRUE(rec.messages.isEmpty());

  Datenbank::FillPopup(QStringLiteral("select _rowid, name from nowhere"), &popup);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Im System trat ein Datenbankfehler auf : "));
  EXPECT_EQ(popup.count(), 1);
}
