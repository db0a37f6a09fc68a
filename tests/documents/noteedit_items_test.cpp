// The item tab through the window: new rows with a product and quantity,
// the derived net price, insert, move and delete with positions and sort
// positions, and stored prices that survive loading and saving unchanged.
#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "ListMoves.h"
#include "noteedit_support.h"
#include "smartSQLLabel.h"
#include "smartSQLTextArea.h"

#include <QPushButton>
#include <QSpinBox>
#include <QTableWidgetItem>

namespace noteedit {
namespace {

using ItemsTest = EditorTest;

QStringList positions(testsupport::LearningSituation& ls, qint64 owner) {
  return ls.column(QStringLiteral("SELECT productid, Position, sortposition FROM noteitems WHERE noteID = ? "
                                  "ORDER BY Position"),
                   {owner});
}

TEST_F(ItemsTest, ANewRowTakesTheProductAndDerivesItsNetPrice) {
  NoteEditNew* e = newDocument(1, 1);
  newItem(e);
  EXPECT_EQ(e->EditPosition->smartSQLValue().toLongLong(), 1);
  EXPECT_EQ(e->EditNoteItemType->currentText(), QStringLiteral("Artikel"));
  chooseProduct(e, 1);  // 34.99 gross at 19 %
  EXPECT_EQ(e->EditProductNumber->text(), QStringLiteral("11101"));
  EXPECT_DOUBLE_EQ(e->EditListPrice->smartSQLValue().toDouble(), 29.4034);
  EXPECT_EQ(e->unitLabel->text(),
            value(QStringLiteral("SELECT name FROM units WHERE _rowid = 1")).toString());
  type(e->EditQuantity, QStringLiteral("3"));
  DeferredCall::advance(20);
  EXPECT_DOUBLE_EQ(e->EditItemNetPrice->smartSQLValue().toDouble(), 88.2102);
  e->PushArticleSave_Action();
  ASSERT_EQ(e->ListboxItems->rowCount(), 1);
  const qint64 owner = e->ItemOwner();
  EXPECT_LT(owner, -1);  // the draft's own key, never -1
  EXPECT_EQ(
      value(QStringLiteral("SELECT netsellingprice || '|' || itemnetprice || '|' || itemGrossprice || '|' || "
                           "ProductNumber || '|' || StatisticalRelevant FROM noteitems WHERE noteID = ?"),
            {owner})
          .toString(),
      QStringLiteral("29.4034|88.2102|104.97|11101|true"));
  EXPECT_TRUE(e->PushForward->isEnabled());
}

const QString kDropQuestion = QStringLiteral(
    "Ungesicherte Änderungen verwerfen?\n\nDie Änderungen am angezeigten Artikel sind noch nicht "
    "gespeichert. Wollen Sie sie verwerfen?");

// A stored document's item tab on screen, item `row` shown with "Menge"
// typed and left for the item list: "Artikel speichern" is enabled.
NoteEditNew* typedQuantity(NoteEditNew* e, int row, const QString& quantity) {
  e->TabPanelMain->setCurrentIndex(1);
  QApplication::setActiveWindow(e);
  if (!QTest::qWaitForWindowActive(e)) return nullptr;
  e->ListboxItems->setListIndex(row);
  e->EditQuantity->setFocus();
  e->EditQuantity->selectAll();
  QTest::keyClicks(e->EditQuantity, quantity);
  e->ListboxItems->setFocus(Qt::TabFocusReason);
  return e;
}

// Every way the item list moves to another item (or none) asks before the
// typed "Menge" is dropped: "Nein" keeps the typed value, the shown item and
// the list's mark and current row on it; "Ja" then loads the item the list
// moved to.
TEST_F(ItemsTest, EveryMoveOfTheItemListAsksBeforeATypedQuantityIsDropped) {
  constexpr int from = 1;
  for (const testsupport::ListMove& move : testsupport::listMoves()) {
    SCOPED_TRACE(move.name);
    delete NoteEditNew::Current();
    NoteEditNew* e = openStored(1);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->ListboxItems->rowCount(), 5);
    ASSERT_NE(typedQuantity(e, from, QStringLiteral("77")), nullptr);
    smartSQLListbox* list = e->ListboxItems;
    ASSERT_EQ(e->EditQuantity->text(), QStringLiteral("77"));
    ASSERT_TRUE(e->PushArticleSave->isEnabled());
    const QString shownNumber = e->EditProductNumber->text();

    rec.questions.clear();
    rec.answers = {7};
    move.move(list, from);
    EXPECT_EQ(rec.questions, QStringList{kDropQuestion});
    EXPECT_EQ(e->EditQuantity->text(), QStringLiteral("77"));
    EXPECT_TRUE(e->PushArticleSave->isEnabled());
    EXPECT_EQ(e->EditProductNumber->text(), shownNumber);
    EXPECT_EQ(list->ListIndex(), from);
    EXPECT_EQ(list->currentRow(), from);
    EXPECT_EQ(testsupport::markedRow(list), from);

    rec.questions.clear();
    rec.answers = {6};
    const int to = move.move(list, from);
    EXPECT_EQ(rec.questions, QStringList{kDropQuestion});
    const int now = list->ListIndex();
    testsupport::expectMovedTo(now, to, from);
    if (now < 0) {
      EXPECT_EQ(e->EditQuantity->text(), QString());
      EXPECT_FALSE(e->PushArticleSave->isEnabled());
      continue;
    }
    const qint64 id = list->RowTag(now).toLongLong();
    EXPECT_EQ(e->EditQuantity->smartSQLValue().toLongLong(),
              value(QStringLiteral("SELECT quantity FROM noteitems WHERE _rowid = ?"), {id}).toLongLong());
    EXPECT_EQ(e->EditProductNumber->text(),
              value(QStringLiteral("SELECT productnumber FROM noteitems WHERE _rowid = ?"), {id}).toString());
  }
}

// "Neuer Artikel" asks as well: kept, the typed "Menge" stays and no
// selector opens.
TEST_F(ItemsTest, NewItemAsksBeforeATypedQuantityIsDropped) {
  NoteEditNew* e = openStored(1);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(typedQuantity(e, 1, QStringLiteral("77")), nullptr);
  ASSERT_TRUE(e->PushArticleSave->isEnabled());
  rec.answers = {7};
  e->PushNewItem->click();
  EXPECT_EQ(rec.questions, QStringList{kDropQuestion});
  EXPECT_EQ(e->EditQuantity->text(), QStringLiteral("77"));
  EXPECT_EQ(e->ListboxItems->ListIndex(), 1);
  EXPECT_TRUE(e->PushArticleSave->isEnabled());
  EXPECT_FALSE(e->ProductSelector()->isVisible());
  rec.questions.clear();
  rec.answers = {6};
  newItem(e);
  EXPECT_EQ(rec.questions, QStringList{kDropQuestion});
  EXPECT_EQ(e->EditPosition->smartSQLValue().toLongLong(), 6);
  EXPECT_EQ(e->EditQuantity->text(), QString());
}

// The position arrows show the moved item again from its stored row: they
// ask as well. Kept, the typed "Menge" stays and nothing moves; dropped, the
// item moves and shows its stored quantity.
TEST_F(ItemsTest, ThePositionArrowsAskBeforeATypedQuantityIsDropped) {
  NoteEditNew* e = openStored(1);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(typedQuantity(e, 1, QStringLiteral("77")), nullptr);
  ASSERT_TRUE(e->PushArticleSave->isEnabled());
  const qint64 owner = e->ItemOwner();
  const QStringList before = positions(ls, owner);
  const qint64 id = e->ListboxItems->RowTag(1).toLongLong();
  rec.answers = {7};
  e->PositionArrows_Down();
  EXPECT_EQ(rec.questions, QStringList{kDropQuestion});
  EXPECT_EQ(e->EditQuantity->text(), QStringLiteral("77"));
  EXPECT_TRUE(e->PushArticleSave->isEnabled());
  EXPECT_EQ(positions(ls, owner), before);
  rec.questions.clear();
  rec.answers = {6};
  e->PositionArrows_Down();
  EXPECT_EQ(rec.questions, QStringList{kDropQuestion});
  EXPECT_NE(positions(ls, owner), before);
  EXPECT_EQ(e->ListboxItems->RowTag(e->ListboxItems->ListIndex()).toLongLong(), id);
  EXPECT_EQ(e->EditQuantity->smartSQLValue().toLongLong(),
            value(QStringLiteral("SELECT quantity FROM noteitems WHERE _rowid = ?"), {id}).toLongLong());
}

TEST_F(ItemsTest, QuantityAndTextChecks) {
  NoteEditNew* e = newDocument(1, 1);
  newItem(e);
  chooseProduct(e, 2);
  e->PushArticleSave_Action();
  EXPECT_EQ(e->ErrorProvider1->Message(e->EditQuantity), QStringLiteral("Bitte wählen Sie eine Menge"));
  choose(e->EditNoteItemType, 3);
  e->PushArticleSave_Action();
  EXPECT_EQ(e->ErrorProvider1->Message(e->EditText), QStringLiteral("Bitte geben Sie den Text ein."));
  EXPECT_EQ(e->ListboxItems->rowCount(), 0);
}

TEST_F(ItemsTest, AddMoveAndDeleteKeepPositionsAndSortPositions) {
  NoteEditNew* e = newDocument(1, 1);
  addItem(e, 1, 1);
  addItem(e, 2, 1);
  addItem(e, 3, 1);
  const qint64 owner = e->ItemOwner();
  EXPECT_EQ(positions(ls, owner),
            (QStringList{QStringLiteral("1|1|1"), QStringLiteral("2|2|2"), QStringLiteral("3|3|3")}));
  // Select the first row and move it one place down with the up arrow.
  e->ListboxItems->setListIndex(0);
  e->PositionArrows->stepUp();
  EXPECT_EQ(positions(ls, owner),
            (QStringList{QStringLiteral("2|1|1"), QStringLiteral("1|2|2"), QStringLiteral("3|3|3")}));
  EXPECT_EQ(e->EditPosition->smartSQLValue().toLongLong(), 2);
  // The last row has no neighbour below: nothing moves.
  e->ListboxItems->setListIndex(2);
  e->PositionArrows->stepUp();
  EXPECT_EQ(positions(ls, owner).last(), QStringLiteral("3|3|3"));
  // Delete the middle row: the rest close up.
  e->ListboxItems->setListIndex(1);
  e->PushArticleDelete->click();
  EXPECT_EQ(positions(ls, owner), (QStringList{QStringLiteral("2|1|1"), QStringLiteral("3|2|2")}));
  EXPECT_EQ(e->ListboxItems->rowCount(), 2);
}

TEST_F(ItemsTest, DeleteAfterNewItemDiscardsOnlyTheUnsavedRow) {
  NoteEditNew* e = newDocument(1, 1);
  addItem(e, 1, 1);
  e->ListboxItems->setListIndex(0);
  newItem(e);
  e->PushArticleDelete->click();
  EXPECT_EQ(e->ListboxItems->rowCount(), 1);
  EXPECT_EQ(
      value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = ?"), {e->ItemOwner()}).toInt(), 1);
}

TEST_F(ItemsTest, ANewRowInTheMiddleMovesTheRestDown) {
  NoteEditNew* e = newDocument(1, 1);
  addItem(e, 1, 1);
  addItem(e, 2, 1);
  newItem(e);
  chooseProduct(e, 3);
  type(e->EditQuantity, QStringLiteral("1"));
  e->EditPosition->setValue(qint64{1}, true, false);
  e->PushArticleSave_Action();
  EXPECT_EQ(positions(ls, e->ItemOwner()),
            (QStringList{QStringLiteral("3|1|1"), QStringLiteral("1|2|2"), QStringLiteral("2|3|3")}));
}

TEST_F(ItemsTest, FourDecimalPricesSurviveLoadAndSave) {
  NoteEditNew* e = openStored(1);
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->ListboxItems->rowCount(), 5);
  e->ListboxItems->setListIndex(0);
  EXPECT_EQ(e->EditListPrice->text(), QStringLiteral("29,40 €"));
  type(e->EditQuantity, QStringLiteral("11"));
  DeferredCall::advance(20);
  e->PushArticleSave_Action();
  const QString first = QStringLiteral(
      "SELECT netsellingprice || '|' || itemnetprice || '|' || quantity FROM noteitems WHERE _rowid = 1");
  // The document keeps its row as saved until its "Speichern".
  EXPECT_EQ(value(first).toString(), QStringLiteral("29.4034|294.034|10"));
  e->PushSave_Action();
  EXPECT_EQ(NoteEditNew::Current(), nullptr);
  EXPECT_EQ(value(first).toString(), QStringLiteral("29.4034|323.4374|11"));
  // The other rows are untouched.
  EXPECT_EQ(value(QStringLiteral("SELECT netsellingprice FROM noteitems WHERE _rowid = 2")).toString(),
            QStringLiteral("14.2773"));
}

TEST_F(ItemsTest, SavingAStoredDocumentKeepsItsItemsAndNumber) {
  NoteEditNew* e = openStored(2);
  ASSERT_NE(e, nullptr);
  e->PushSave_Action();
  EXPECT_EQ(
      value(QStringLiteral("SELECT notenumber || '|' || notetypeID FROM notes WHERE _rowid = 2")).toString(),
      QStringLiteral("2001|2"));
  EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM noteitems WHERE noteID = 2")).toInt(), 4);
  EXPECT_EQ(value(QStringLiteral("SELECT group_concat(netsellingprice, ';') FROM noteitems WHERE noteID = 2"))
                .toString(),
            QStringLiteral("29.4034;14.2773;25.1681;17.6636"));
}

TEST_F(ItemsTest, AProductWithoutTaxRowKeepsThePriceAndIsMarked) {
  exec(QStringLiteral("UPDATE products SET taxid = 99 WHERE _rowid = 2"));
  NoteEditNew* e = newDocument(1, 1);
  newItem(e);
  chooseProduct(e, 2);
  EXPECT_EQ(e->ErrorProvider1->Message(e->EditListPrice),
            QStringLiteral("Zu diesem Artikel ist kein Steuersatz hinterlegt."));
  EXPECT_TRUE(e->EditListPrice->text().isEmpty());
}

}  // namespace
}  // namespace noteedit
