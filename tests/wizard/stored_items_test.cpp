// A stored document's items on the item page: shown again, moved, handed
// back to the record and stored, every value the user did not change
// written back exactly as it was stored.
#include "AlternateList.h"
#include "items/NoteItemEdit.h"
#include "wizard_support.h"

#include <QPushButton>

namespace {

TEST(WizardStoredItems, MovedRowsKeepTheirStoredValues) {
  wiztest::Situation ls;
  wiztest::Recorder rec;
  // Document 1's first line carries a four-decimal unit price.
  ls.exec(QStringLiteral("update noteitems set netSellingPrice = 8.4034 where NoteID = 1 and Position = 1"));
  Note n;
  ASSERT_TRUE(n.LoadItems(1));
  n.NoteID = 1;
  n.EditMode = true;
  ASSERT_EQ(n.Itemcount(), 5);  // four articles and a text line
  NoteItemEdit p(n);
  ASSERT_EQ(p.ListBoxItems->rowCount(), 5);
  EXPECT_EQ(p.ListBoxItems->item(0, 6)->text(), QStringLiteral("8,40"));
  // New numbers continue after the stored ones.
  EXPECT_EQ(n.Position, 6);
  EXPECT_EQ(n.SortPosition, 6);

  p.ListBoxItems->setCurrentCell(0, 0);
  p.PushMoveDown->click();
  p.PushForward->click();
  ASSERT_EQ(n.Page, 3);
  ASSERT_EQ(n.Itemcount(), 5);
  EXPECT_EQ(n.Item(0, 2), QStringLiteral("11102"));
  EXPECT_EQ(n.Item(1, 2), QStringLiteral("11101"));
  EXPECT_EQ(n.Item(1, 1), QStringLiteral("2"));

  ASSERT_TRUE(n.SaveItems(999));
  EXPECT_EQ(ls.column(QStringLiteral("select Productnumber, netSellingPrice, Position from noteitems "
                                     "where NoteID = 999 and Productnumber = '11101'")),
            (QStringList{"11101|8.4034|2"}));
}

}  // namespace
