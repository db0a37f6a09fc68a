// The business-document record: item rows loaded, stored and deleted as a
// unit, and a document written with its items in one transaction.
#include "Note.h"
#include "PreSave.h"
#include "global/VazizoduFieldTables.h"
#include "record_support.h"

using namespace recordtest;

namespace {

struct NoteTest : ::testing::Test {
  // The item field map is a global that one test below alters, so it is built afresh before each
  // test of this fixture.
  void SetUp() override { Vazizodu::initializeNoteItems(); }
};

// Stores one item row of document `noteId`.
void storeItem(Database& db, qint64 noteId, int sortposition, const QString& number,
               const QVariant& net = 1.0, const QVariant& flag = QStringLiteral("true")) {
  db.exec(
      QStringLiteral("insert into noteitems (NoteID, sortposition, Productnumber, Quantity, netSellingPrice, "
                     "statisticalrelevant, ProductName1) values (?, ?, ?, 12, ?, ?, 'Name')"),
      {noteId, sortposition, number, net, flag});
}

// A note holding `count` items "P0", "P1", ... with typed cells.
Note noteWith(int count) {
  // Cell columns follow the item field map. As the load test shows, 2 is the product number, 3 the
  // quantity, 6 the net selling price, 13 the note's key and 21 the yes/no flag.
  Note note;
  for (int r = 0; r < count; ++r) {
    note.setItem(r, 1, QString::number(r + 1));
    note.setItem(r, 2, QStringLiteral("P") + QString::number(r));
    note.setItem(r, 3, QStringLiteral("2,6"));
    note.setItem(r, 6, QStringLiteral("1.234,50"));
    note.setItem(r, 21, QStringLiteral("Ja"));
    note.setItem(r, 22, QString::number(r + 1));
  }
  return note;
}

FieldTable documentFields() {
  return fieldTable({{"EditNoteID", "_rowid", "S"},
                     {"EditDescription", "Description", "S"},
                     {"CheckWasProcessed", "WasProcessed", "B"}},
                    true);
}

}  // namespace

TEST_F(NoteTest, ConstructorValues) {
  const Note note;
  // -1 marks a note without a stored document; SaveDocument replaces it with the new row's key.
  EXPECT_EQ(note.NoteID, -1);
  EXPECT_EQ(note.NoteNumber, -1);
  EXPECT_EQ(note.NoteType, -1);
  EXPECT_EQ(note.Itemcount(), 0);
  EXPECT_EQ(note.Page, 1);
  EXPECT_EQ(note.Position, 1);
  EXPECT_EQ(note.SortPosition, 1);
  EXPECT_FALSE(note.EditMode || note.aborted || note.ContinueProcess || note.NoteAlreadyFilled ||
               note.NoteItemAlreadyFilled || note.NoteBackAlreadyFilled);
  EXPECT_EQ(note.OriginalNoteID, 0);
  EXPECT_EQ(note.Item(0, 0), "");
}

TEST_F(NoteTest, ItemRowsGrowWithoutALimit) {
  Note note;
  // Writing to row 150 creates the rows before it too, hence 151 rows. AppendItem returns the
  // index of the row it adds, which is the old count, 151. Removing row 0 then moves the later
  // rows up by one, and 150 becomes 149.
  note.setItem(150, 2, QStringLiteral("weit hinten"));
  EXPECT_EQ(note.Itemcount(), 151);
  EXPECT_EQ(note.Item(150, 2), "weit hinten");
  EXPECT_EQ(note.Item(149, 2), "");
  EXPECT_EQ(note.AppendItem(), 151);
  note.RemoveItem(0);
  EXPECT_EQ(note.Item(149, 2), "weit hinten");
  // Columns run from 0 to kMaxColumns - 1. Unlike the rows they don't grow: a write past the end
  // is dropped.
  note.setItem(0, Note::kMaxColumns, QStringLiteral("x"));
  EXPECT_EQ(note.Item(0, Note::kMaxColumns), "");
  note.setItemcount(2);
  EXPECT_EQ(note.Itemcount(), 2);
}

TEST_F(NoteTest, LoadItemsInSortOrderWithTypedCells) {
  Database db;
  Recorder rec;
  // Stored as C, A, B and read by sortposition as A, B, C. The row of note 7 shares position 1
  // with A and must stay out.
  storeItem(db, 42, 3, QStringLiteral("C"), 1234.5);
  storeItem(db, 42, 1, QStringLiteral("A"), -0.5, QStringLiteral("false"));
  storeItem(db, 42, 2, QStringLiteral("B"), QVariant());
  storeItem(db, 7, 1, QStringLiteral("fremd"));
  Note note;
  ASSERT_TRUE(note.LoadItems(42));
  ASSERT_EQ(note.Itemcount(), 3);
  EXPECT_EQ(note.Item(0, 2), "A");
  EXPECT_EQ(note.Item(1, 2), "B");
  EXPECT_EQ(note.Item(2, 2), "C");
  EXPECT_EQ(note.Item(2, 6), "1.234,50");
  EXPECT_EQ(note.Item(0, 6), "-0,50");
  EXPECT_EQ(note.Item(1, 6), "0,00");
  EXPECT_EQ(note.Item(0, 3), "12");
  EXPECT_EQ(note.Item(0, 21), "Nein");
  EXPECT_EQ(note.Item(2, 21), "Ja");
  EXPECT_EQ(note.Item(0, 13), "42");
  EXPECT_EQ(note.NoteID, -1);  // not changed by loading
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(rec.log.contains(QStringLiteral("(Note.LoadItems) Datensatz nr: ") + QString::number(i) +
                                 QStringLiteral(" geladen.")));
  EXPECT_TRUE(rec.messages.isEmpty());
  // The lookup by control name reaches the same cell as Item(2, 6); 30 is the number of map fields
  // it may search.
  EXPECT_EQ(
      note.GetNoteItemField(2, QStringLiteral("EditNetSellingPrice"), 30, Vazizodu::noteitemstablefields),
      "1.234,50");
}

TEST_F(NoteTest, LoadWithoutItemsAndFailedLoad) {
  Database db;
  Recorder rec;
  // The note starts with two rows, so the count of 0 shows that an empty result discards them. A
  // failed query, tested further down, does not. Both return false, so the return value alone
  // doesn't tell a caller which of the two happened.
  Note note = noteWith(2);
  EXPECT_FALSE(note.LoadItems(5));
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("*** Zum Vorgang wurden keine Items in der Datenbank gefunden")});
  EXPECT_EQ(note.Itemcount(), 0);

  storeItem(db, 5, 1, QStringLiteral("A"));
  ASSERT_TRUE(note.LoadItems(5));
  db.exec(QStringLiteral("drop table noteitems"));
  rec.messages.clear();
  EXPECT_FALSE(note.LoadItems(5));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  EXPECT_EQ(note.Itemcount(), 1);  // a failed query keeps what was loaded
  EXPECT_EQ(note.Item(0, 2), "A");
}

TEST_F(NoteTest, UnreadableYesNoValueIsReportedOnceAndLeftEmpty) {
  Database db;
  Recorder rec;
  storeItem(db, 8, 1, QStringLiteral("A"), 1.0, QVariant());
  storeItem(db, 8, 2, QStringLiteral("B"), 1.0, QStringLiteral("vielleicht"));
  Note note;
  // A flag that reads neither as yes nor as no doesn't fail the load. Two rows are affected, but
  // the user sees one message.
  ASSERT_TRUE(note.LoadItems(8));
  EXPECT_EQ(note.Item(0, 21), "");
  EXPECT_EQ(note.Item(1, 21), "");
  EXPECT_EQ(rec.messages.size(), 1);
}

TEST_F(NoteTest, AFieldTheItemsCannotFillIsReportedOncePerLoad) {
  Database db;
  Recorder rec;
  for (int i = 1; i <= 3; ++i) storeItem(db, 9, i, QStringLiteral("P") + QString::number(i));
  // Field 2 has a type code without a rule, the last field no column.
  Vazizodu::noteitemstablefields.setCell(FieldTable::TypeCode, 2, QStringLiteral("X"));
  Vazizodu::noteitemstablefields.setCell(FieldTable::Column, 29, QString());
  Note note;
  // The result is kept rather than asserted at once: a failing ASSERT leaves the test, and the
  // global map would stay altered for code that runs later without this fixture.
  const bool loaded = note.LoadItems(9);
  Vazizodu::initializeNoteItems();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(note.Itemcount(), 3);
  // The bad fields stay empty without shifting their neighbours: field 3 still holds the quantity.
  // The messages come in field order, 2 before 29, and once each instead of three times.
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(note.Item(r, 2), "");
    EXPECT_EQ(note.Item(r, 29), "");
    EXPECT_EQ(note.Item(r, 3), "12");
  }
  EXPECT_EQ(rec.messages, (QStringList{QStringLiteral("Unbekannter Datentyp des Feldes"),
                                       QStringLiteral("Datenfeld leer")}));
}

TEST_F(NoteTest, SaveItemsConvertsAndLinksEveryRow) {
  Database db;
  Recorder rec;
  Note note = noteWith(2);
  note.setItem(0, 13, QStringLiteral("-1"));  // whatever the cell held
  note.setItem(1, 21, QStringLiteral("Nein"));
  note.setItem(1, 3, QStringLiteral("1.234"));
  ASSERT_TRUE(note.SaveItems(77));
  EXPECT_EQ(db.value(QStringLiteral("select count(*) from noteitems where NoteID = 77")).toInt(), 2);
  // SaveItems writes the key it is given into column 13 of each row, so the -1 set above neither
  // reaches the table nor stays in the note.
  EXPECT_EQ(note.Item(0, 13), "77");
  EXPECT_DOUBLE_EQ(
      db.value(QStringLiteral("select netSellingPrice from noteitems where Productnumber = 'P0'")).toDouble(),
      1234.5);
  // The quantity is stored as a whole number, so 2,6 is rounded to 3. In row P1 the dot separates
  // thousands, and 1.234 is stored as 1234.
  EXPECT_EQ(
      db.value(QStringLiteral("select Quantity from noteitems where Productnumber = 'P0'")).toLongLong(), 3);
  EXPECT_EQ(
      db.value(QStringLiteral("select Quantity from noteitems where Productnumber = 'P1'")).toLongLong(),
      1234);
  EXPECT_EQ(db.value(QStringLiteral("select statisticalrelevant from noteitems where Productnumber = 'P0'"))
                .toString(),
            "true");
  EXPECT_EQ(db.value(QStringLiteral("select statisticalrelevant from noteitems where Productnumber = 'P1'"))
                .toString(),
            "false");
  EXPECT_TRUE(rec.log.contains(
      QStringLiteral("(Note.SaveItems) Alle Datensätze des Vorgang 77 korrekt gespeichert.")));

  // Loaded again, the cells read as they were typed (numbers in their
  // stored form).
  Note loaded;
  ASSERT_TRUE(loaded.LoadItems(77));
  EXPECT_EQ(loaded.Item(0, 6), "1.234,50");
  EXPECT_EQ(loaded.Item(1, 3), "1234");
  EXPECT_EQ(loaded.Item(1, 21), "Nein");

  Note empty;
  EXPECT_TRUE(empty.SaveItems(78));
}

TEST_F(NoteTest, SaveItemsIsAllOrNothing) {
  Database db;
  Recorder rec;
  Note note = noteWith(5);
  note.setItem(2, 2, QStringLiteral("FAIL"));  // the third insert is refused
  EXPECT_FALSE(note.SaveItems(9));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  // The log counts rows from 0 here, so the third item is nr. 2, while LoadItems logs from 1.
  EXPECT_TRUE(
      rec.log.contains(QStringLiteral("(Note.SaveItems) Datensatz nr. 2 konnte nicht gespeichert werden")));
  // P0 and P1 had gone in before the refusal; a count of 0 shows they were rolled back. The
  // transaction must also be closed, or later writes would join it.
  EXPECT_EQ(db.count(QStringLiteral("noteitems")), 0);
  EXPECT_FALSE(db.db().InTransaction());
}

TEST_F(NoteTest, SaveAndDeleteNeverCommitTheCallersTransaction) {
  Database db;
  Recorder rec;
  storeItem(db, 4, 1, QStringLiteral("alt"));
  ASSERT_TRUE(Datenbank::BeginTransaction());
  Note note = noteWith(2);
  ASSERT_TRUE(note.DeleteItems(4));
  ASSERT_TRUE(note.SaveItems(4));
  // Both calls found a transaction open and left it open. Had either committed, the rollback
  // couldn't bring back "alt" alone.
  EXPECT_TRUE(db.db().InTransaction());
  db.db().RollbackTransaction();
  EXPECT_EQ(db.value(QStringLiteral("select group_concat(Productnumber) from noteitems")).toString(), "alt");

  ASSERT_TRUE(note.DeleteItems(4));  // on its own it stands at once
  EXPECT_EQ(db.count(QStringLiteral("noteitems")), 0);
  EXPECT_TRUE(note.DeleteItems(4));  // nothing to delete
}

TEST_F(NoteTest, GetNoteItemField) {
  Note note = noteWith(1);
  note.setItem(0, 10, QStringLiteral("9,99"));
  Recorder rec;
  const FieldTable& map = Vazizodu::noteitemstablefields;
  EXPECT_EQ(note.GetNoteItemField(0, QStringLiteral("EditItemNetPrice"), 30, map), "9,99");
  // A name not found among the first five fields gives the text "Not found", while a row that
  // doesn't exist gives empty text. Callers have to compare with that text to notice a missing
  // field.
  EXPECT_EQ(note.GetNoteItemField(0, QStringLiteral("EditName2"), 5, map), "Not found");
  EXPECT_TRUE(
      rec.log.contains(QStringLiteral("Note.GetNoteItemField : ItemNr 0 Feldname EditName2 nicht gefunden")));
  EXPECT_EQ(note.GetNoteItemField(5, QStringLiteral("EditNumber"), 30, map), "");
}

TEST_F(NoteTest, SaveDocumentWritesHeaderAndItemsAsOneUnit) {
  Database db;
  Recorder rec;
  FieldTable header = documentFields();
  header.setPreSaveValue(1, QStringLiteral("Rechnung"));
  header.setPreSaveValue(2, QStringLiteral("Nein"));
  Note note = noteWith(3);
  // NoteID is still -1, so a document row is inserted; its key goes into NoteID and links the
  // items.
  ASSERT_TRUE(note.SaveDocument(QStringLiteral("notes"), 3, header));
  ASSERT_GT(note.NoteID, 0);
  EXPECT_EQ(
      db.value(QStringLiteral("select count(*) from noteitems where NoteID = ?"), {note.NoteID}).toInt(), 3);
  EXPECT_EQ(
      db.value(QStringLiteral("select WasProcessed from notes where _rowid = ?"), {note.NoteID}).toString(),
      "false");

  // Re-saving replaces the items and updates the header in one go.
  const qint64 id = note.NoteID;
  // Two items are left. A count of 2 after saving shows that the three old rows were deleted,
  // since otherwise there would be five.
  note.RemoveItem(0);
  header.setPreSaveValue(1, QStringLiteral("Rechnung 2"));
  ASSERT_TRUE(note.SaveDocument(QStringLiteral("notes"), 3, header));
  EXPECT_EQ(note.NoteID, id);
  EXPECT_EQ(db.value(QStringLiteral("select count(*) from noteitems where NoteID = ?"), {id}).toInt(), 2);
  EXPECT_EQ(db.value(QStringLiteral("select Description from notes where _rowid = ?"), {id}).toString(),
            "Rechnung 2");

  // A refused item rolls back the header and the deletion of the old items.
  note.setItem(1, 2, QStringLiteral("FAIL"));
  // The header gets a new text so that its rollback can be seen: after the refusal the table still
  // has "Rechnung 2" and two items.
  header.setPreSaveValue(1, QStringLiteral("nie gespeichert"));
  EXPECT_FALSE(note.SaveDocument(QStringLiteral("notes"), 3, header));
  EXPECT_EQ(db.value(QStringLiteral("select Description from notes where _rowid = ?"), {id}).toString(),
            "Rechnung 2");
  EXPECT_EQ(db.value(QStringLiteral("select count(*) from noteitems where NoteID = ?"), {id}).toInt(), 2);
  EXPECT_FALSE(db.db().InTransaction());

  // A new document whose items fail leaves no document row behind.
  Note fresh = noteWith(2);
  fresh.setItem(1, 2, QStringLiteral("FAIL"));
  EXPECT_FALSE(fresh.SaveDocument(QStringLiteral("notes"), 3, header));
  // The key of the rolled-back row is not kept, so the note still counts as new. What remains in
  // the tables is the first document with its two items.
  EXPECT_EQ(fresh.NoteID, -1);
  EXPECT_EQ(db.count(QStringLiteral("notes")), 1);
  EXPECT_EQ(db.count(QStringLiteral("noteitems")), 2);
}
