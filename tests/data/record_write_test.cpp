// Inserting, updating and deleting a window's record; next free numbers.
#include "RecordEngine.h"
#include "record_support.h"

#include <QLabel>
#include <QTest>

using namespace recordtest;

namespace {

const QString kThings = QStringLiteral("things");

// Lists "things" into the window's list and copies row `row` into the fields.
void listAndSelect(ThingWindow& w, const FieldTable& t, int row = 0) {
  // A failing ASSERT leaves only this helper, not the calling test, which then goes on with
  // whatever the window holds.
  ASSERT_TRUE(Datenbank::ReadAll(kThings, QStringLiteral("_rowid"), kThingFields, t, w.window.get(), w.list));
  // Checked before the row is used, so a short list fails here and not in a later check on the
  // fields.
  ASSERT_LT(row, w.list->rowCount());
  w.list->selectRow(row);
  // The row is passed as an argument, so the fields are filled from the row named here and not
  // from the selection set above.
  ASSERT_TRUE(Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, row));
  Datenbank::EnableFields(kThingFields, t, w.window.get());
}

// Sends key events as a typing user would, where setText would only place the text. The field is
// emptied first because the keys add to what is there; an empty text therefore leaves the field
// empty.
void typeInto(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

}  // namespace

// The whole path of an edit: row 4 is listed, copied into the fields, changed and saved. The
// columns fall into three groups, each checked below: bound and typed, bound but without a control
// or not stored, and not in the field table.
TEST(RecordWrite, ListSelectEditSaveWritesOnlyTheBoundColumns) {
  Database db;
  // Created after the database, so messages shown while it opens are not recorded, and destroyed
  // before it, so the default hooks are back when it closes.
  Recorder rec;
  // Row 5 differs in every listed column and is there to show that the update touches no row but
  // its own.
  db.exec(QStringLiteral(
      "insert into things (_rowid, name, qty, price, amount, code, extra, note) "
      "values (4, 'Alt', 1, 2.5, 3, 'c4', 'keep', 'n'), (5, 'Nachbar', 7, 1, 1, 'c5', 'x', 'm')"));
  ThingWindow w;
  const FieldTable t = thingFields();
  listAndSelect(w, t);
  EXPECT_EQ(w.id->text(), "4");
  EXPECT_EQ(w.price->text(), "2,50");
  // Deleting a child widget also takes it out of its parent, so the engine no longer finds it by
  // name. The pointer w.amount dangles from here on and must not be used again in this test.
  delete w.amount;  // a field without control keeps its stored value
  typeInto(w.name, QStringLiteral("Neu"));
  // Grouped input: "1.234" means 1234 in the whole-number field, and "1.234,56" below means
  // 1234.56 in the price field.
  typeInto(w.qty, QStringLiteral("1.234"));
  typeInto(w.price, QStringLiteral("1.234,56"));

  ASSERT_TRUE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_EQ(db.value(QStringLiteral("select name from things where _rowid = 4")).toString(), "Neu");
  EXPECT_EQ(db.value(QStringLiteral("select qty from things where _rowid = 4")).toLongLong(), 1234);
  // The type tells a converted number from a bound text: with the column's integer affinity SQLite
  // would turn the text '1.234' into the real number 1.234.
  EXPECT_EQ(db.value(QStringLiteral("select typeof(qty) from things where _rowid = 4")).toString(),
            "integer");
  EXPECT_DOUBLE_EQ(db.value(QStringLiteral("select price from things where _rowid = 4")).toDouble(), 1234.56);
  // Still the 3 from the insert, because the field whose control was deleted is left out of the
  // update.
  EXPECT_DOUBLE_EQ(db.value(QStringLiteral("select amount from things where _rowid = 4")).toDouble(), 3.0);
  // The column extra is in no field of the table, so the statement must not name it.
  EXPECT_EQ(db.value(QStringLiteral("select extra from things where _rowid = 4")).toString(), "keep");
  EXPECT_EQ(db.value(QStringLiteral("select note from things where _rowid = 4")).toString(),
            "n");  // "-" not stored
  // The box the user did not touch leaves the column as stored (NULL).
  EXPECT_TRUE(db.value(QStringLiteral("select active from things where _rowid = 4")).isNull());
  EXPECT_EQ(db.value(QStringLiteral("select name from things where _rowid = 5")).toString(), "Nachbar");
  EXPECT_EQ(w.name->text(), "Neu");  // an update keeps the fields
}

// Takes one stored value per case through the list, the fields, an update and then an insert, so a
// conversion that loses something in either direction shows up under the column's name.
TEST(RecordWrite, EveryTypeCodeSurvivesListFieldAndSave) {
  struct Case {
    // Row of the field table and column of the list at once, since the list shows field n in
    // column n.
    int field;
    const char* column;
    QVariant stored;
    // The expected list text, for example 1234.5 shown as "1.234,50". The picture case leaves it
    // empty because its cell is compared with the Base64 text.
    const char* cell;
    QVariant saved;  // null: the column keeps its stored value
  };
  const QString picture = samplePictureBase64(Qt::blue);
  const Case cases[] = {
      {1, "name", QStringLiteral("Schraube M4"), "Schraube M4", QStringLiteral("Schraube M4")},
      {2, "qty", 1234, "1.234", 1234},
      {2, "qty", -5, "-5", -5},
      {3, "price", 1234.5, "1.234,50", 1234.5},
      {3, "price", -0.5, "-0,50", -0.5},
      {4, "amount", 12.35, "12,35", 12.35},
      {5, "day", QStringLiteral("2024-03-05"), "05.03.2024", QStringLiteral("2024-03-05")},
      {6, "tm", QStringLiteral("14:30:00"), "14:30:00", QStringLiteral("14:30:00")},
      {7, "stamp", QStringLiteral("2024-03-05 14:30:15"), "05.03.2024 14:30:15",
       QStringLiteral("2024-03-05 14:30:15")},
      {8, "active", QStringLiteral("true"), "Ja", QStringLiteral("true")},
      {8, "active", QStringLiteral("false"), "Nein", QStringLiteral("false")},
      {9, "photo", picture, "", picture},
      {10, "note", QStringLiteral("intern"), "", QVariant()},
  };
  // Each case gets its own database and window, so a value or message of one case cannot reach the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    Database db;
    Recorder rec;
    // The name is needed because the column is NOT NULL; the code gives the row a unique value
    // that the later insert must not repeat.
    db.exec(QStringLiteral("insert into things (_rowid, name, code) values (1, 'n', 'k1')"));
    // A column name cannot be bound as a parameter, so it is joined into the text from the fixed
    // table above; the value itself is bound.
    db.exec(QStringLiteral("update things set ") + QLatin1String(c.column) +
                QStringLiteral(" = ? where _rowid = 1"),
            {c.stored});
    ThingWindow w;
    const FieldTable t = thingFields();
    listAndSelect(w, t);
    const QString expectedCell = c.field == 9 ? picture : QString::fromUtf8(c.cell);
    // item() gives a null pointer for a cell that was never filled; it counts as empty text here,
    // so a field that is not listed passes either way.
    EXPECT_EQ(w.list->item(0, c.field) ? w.list->item(0, c.field)->text() : QString(), expectedCell);

    // Update: the value read back from the fields is stored again.
    ASSERT_TRUE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
    // The key stays a placeholder, so the same select serves the updated row 1 and the inserted
    // row.
    const QString select =
        QStringLiteral("select ") + QLatin1String(c.column) + QStringLiteral(" from things where _rowid = ?");
    const QVariant afterUpdate = db.value(select, {1});
    // For the note with its code "-" the update must leave "intern" in place, so the stored value
    // is expected although nothing was saved.
    const QVariant expected = c.saved.isNull() ? c.stored : c.saved;
    if (c.field == 3 || c.field == 4) {
      EXPECT_DOUBLE_EQ(afterUpdate.toDouble(), expected.toDouble());
    } else if (c.field == 9) {
      // The decoded pictures are compared, so a different encoding of the same pixels still counts
      // as equal.
      EXPECT_EQ(FieldControl::pictureFromBase64(afterUpdate.toString()),
                FieldControl::pictureFromBase64(expected.toString()));
    } else {
      EXPECT_EQ(afterUpdate.toString(), expected.toString());
    }

    // Insert: the same fields as a new row (the key field emptied).
    w.id->clear();
    // The column code is UNIQUE and row 1 holds 'k1', so the insert would be refused without a new
    // code.
    w.code->setText(QStringLiteral("k2"));
    ASSERT_TRUE(Datenbank::NewRecord(kThings, kThingFields, t, w.window.get()));
    // Has to be read before any other insert on this connection, as the next one would replace it.
    const qint64 newKey = db.db().LastRowID();
    const QVariant afterInsert = db.value(select, {newKey});
    // The other side of the note case: a new row gets no value for the column, so it is NULL and
    // not "intern".
    if (c.saved.isNull()) {
      EXPECT_TRUE(afterInsert.isNull());
    } else if (c.field == 3 || c.field == 4) {
      EXPECT_DOUBLE_EQ(afterInsert.toDouble(), c.saved.toDouble());
    } else if (c.field == 9) {
      EXPECT_EQ(FieldControl::pictureFromBase64(afterInsert.toString()),
                FieldControl::pictureFromBase64(picture));
    } else {
      EXPECT_EQ(afterInsert.toString(), c.saved.toString());
    }
    EXPECT_TRUE(w.name->text().isEmpty());  // cleared after the commit
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  }
}

// The table starts empty, so the queries below need no key to find the new row.
TEST(RecordWrite, NewRecordInsertsClearsAndLeavesDefaults) {
  Database db;
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  w.id->setText(QStringLiteral("99"));  // the key is never written
  typeInto(w.name, QStringLiteral("Neu"));
  typeInto(w.qty, QStringLiteral("12"));
  typeInto(w.code, QStringLiteral("n1"));
  // A ticked box is stored as the text "true", not as 1.
  w.active->setChecked(true);
  ASSERT_TRUE(Datenbank::NewRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(db.count(kThings), 1);
  EXPECT_NE(db.value(QStringLiteral("select _rowid from things")).toLongLong(), 99);
  EXPECT_EQ(db.value(QStringLiteral("select qty from things")).toLongLong(), 12);
  EXPECT_DOUBLE_EQ(db.value(QStringLiteral("select price from things")).toDouble(), 0.0);
  EXPECT_EQ(db.value(QStringLiteral("select active from things")).toString(), "true");
  // SQLite applies a column default only when the INSERT does not name the column; writing NULL
  // for it would have lost 'untouched'.
  EXPECT_EQ(db.value(QStringLiteral("select extra from things")).toString(), "untouched");
  EXPECT_TRUE(db.value(QStringLiteral("select photo from things")).toString().isEmpty());
  EXPECT_TRUE(w.name->text().isEmpty());
  // The hidden key field is emptied too; with a key left in it, SaveRecord would take the form for
  // an existing row.
  EXPECT_TRUE(w.id->text().isEmpty());
  EXPECT_FALSE(w.active->isChecked());
}

// The UNIQUE code makes the INSERT itself fail. The user must get one beep and one message, keep
// the typed fields, and be able to save again after correcting the code.
TEST(RecordWrite, RefusedInsertKeepsWhatTheUserTyped) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into things (name, code) values ('da', 'dup')"));
  ThingWindow w;
  typeInto(w.name, QStringLiteral("Zweiter"));
  typeInto(w.code, QStringLiteral("dup"));
  EXPECT_FALSE(Datenbank::NewRecord(kThings, kThingFields, thingFields(), w.window.get()));
  EXPECT_EQ(rec.beeps, 1);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  EXPECT_EQ(w.name->text(), "Zweiter");
  EXPECT_EQ(db.count(kThings), 1);
  // The engine opened the transaction itself and so has to end it on failure; one left open would
  // also swallow the next save.
  EXPECT_FALSE(db.db().InTransaction());
  // The connection works again afterwards.
  typeInto(w.code, QStringLiteral("frei"));
  // Only the code was typed again; the name still comes from the refused attempt.
  EXPECT_TRUE(Datenbank::NewRecord(kThings, kThingFields, thingFields(), w.window.get()));
  EXPECT_EQ(db.count(kThings), 2);
}

// Here the INSERT succeeds and only COMMIT fails, so fields cleared right after the INSERT would
// be lost although no row was stored.
TEST(RecordWrite, FailedCommitKeepsTheFieldsAndSaysSo) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
  FieldTable t = thingFields();
  // Turns field 10, the note that is not stored, into a whole-number field for unitref, so the
  // field count stays kThingFields.
  t.setCell(FieldTable::ControlName, 10, QStringLiteral("EditUnitRef"));
  t.setCell(FieldTable::Column, 10, QStringLiteral("unitref"));
  t.setCell(FieldTable::TypeCode, 10, QStringLiteral("I"));
  ThingWindow w;
  // ThingWindow has no control of this name; it is added to the same window, where the engine
  // looks it up by object name.
  auto* unit = w.add<QLineEdit>("EditUnitRef");
  typeInto(w.name, QStringLiteral("Getippt"));
  typeInto(unit, QStringLiteral("77"));  // no such unit: the deferred check fails at COMMIT

  EXPECT_FALSE(Datenbank::NewRecord(kThings, kThingFields, t, w.window.get()));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("commit error "))) << rec.messages[0].toStdString();
  EXPECT_EQ(w.name->text(), "Getippt");
  EXPECT_EQ(unit->text(), "77");
  // After a COMMIT refused for a deferred key SQLite keeps the transaction open, so the missing
  // row and the closed transaction together show that the engine rolled back.
  EXPECT_EQ(db.count(kThings), 0);
  EXPECT_FALSE(db.db().InTransaction());
}

// Inside a caller's transaction the engine reports success without committing, and the caller
// decides about the rows. The rollbacks prove it: had the engine committed, the new row would
// remain and the deleted one would be gone.
TEST(RecordWrite, WritesJoinTheCallersTransactionAndNeverCommitIt) {
  Database db;
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  ASSERT_TRUE(Datenbank::BeginTransaction());
  typeInto(w.name, QStringLiteral("Im Rahmen"));
  // The result is true although nothing is committed yet; it speaks for the INSERT alone.
  ASSERT_TRUE(Datenbank::NewRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_TRUE(db.db().InTransaction());
  EXPECT_EQ(w.name->text(), "Im Rahmen");  // cleared by the caller after its commit
  db.db().RollbackTransaction();
  EXPECT_EQ(db.count(kThings), 0);

  // Runs after the rollback and so outside any transaction; the row is permanent before the next
  // one begins.
  db.exec(QStringLiteral("insert into things (_rowid, name) values (3, 'weg')"));
  ASSERT_TRUE(Datenbank::BeginTransaction());
  EXPECT_TRUE(Datenbank::DeleteRecord(kThings, kThingFields, t, QStringLiteral("3"), w.window.get()));
  EXPECT_TRUE(db.db().InTransaction());
  db.db().RollbackTransaction();
  // The rollback brings row 3 back, which it could not do after a commit by DeleteRecord.
  EXPECT_EQ(db.count(kThings), 1);
}

TEST(RecordWrite, ModifyRecordNeedsItsKeyControl) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into things (_rowid, name) values (1, 'a'), (2, 'b')"));
  ThingWindow w;
  const FieldTable t = thingFields();
  // Only the name is typed; no row was copied into the window, so the key field is empty.
  typeInto(w.name, QStringLiteral("alle?"));
  // An empty key changes no row: a failed save that says so.
  EXPECT_FALSE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(db.value(QStringLiteral("select count(*) from things where name = 'alle?'")).toInt(), 0);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Der Datensatz ist nicht mehr vorhanden")));
  // Emptied so that the size check below counts the second attempt alone.
  rec.messages.clear();
  // Without a key control nothing runs.
  delete w.id;
  EXPECT_FALSE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].contains(QStringLiteral("Schlüsselfeld")));
  EXPECT_EQ(db.value(QStringLiteral("select count(*) from things where name = 'alle?'")).toInt(), 0);
}

TEST(RecordWrite, KeyAndValuesAreBoundNeverWrittenIntoTheStatement) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into things (_rowid, name) values (1, 'a'), (2, 'b')"));
  ThingWindow w;
  const FieldTable t = thingFields();
  // Joined into the statement, this would make the condition true for both rows. Bound, it is one
  // text that equals no integer key.
  w.id->setText(QStringLiteral("1 or 1=1"));
  typeInto(w.name, QStringLiteral("x'); drop table things; --"));
  // The key is one value that no row holds: nothing is changed or deleted.
  EXPECT_FALSE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  // Counting the two old names also shows that the table still exists after the typed "drop
  // table".
  EXPECT_EQ(db.value(QStringLiteral("select count(*) from things where name in ('a', 'b')")).toInt(), 2);
  // Deleting with a key that matches no row succeeds, whereas ModifyRecord above fails in the same
  // situation.
  EXPECT_TRUE(Datenbank::DeleteRecord(kThings, kThingFields, t, QStringLiteral("1 or 1=1"), w.window.get()));
  EXPECT_EQ(db.count(kThings), 2);
}

// Two kinds of trouble with different results: an unknown type code is reported and its field left
// out while the rest is saved, but a date that does not exist stops the whole save.
TEST(RecordWrite, UnknownCodesAndBadDates) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into things (_rowid, name, code) values (1, 'a', 'c')"));
  ThingWindow w;
  FieldTable t = thingFields();
  // Field 11 is EditCode, so only the column code is affected.
  t.setCell(FieldTable::TypeCode, 11, QStringLiteral("X"));
  w.id->setText(QStringLiteral("1"));
  typeInto(w.name, QStringLiteral("b"));
  typeInto(w.code, QStringLiteral("neu"));
  EXPECT_TRUE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Unbekannter Feldtyp")});
  // "bc" is the new name "b" followed by the old code "c": the typed "neu" was not written.
  EXPECT_EQ(db.value(QStringLiteral("select name || code from things")).toString(), "bc");

  rec.messages.clear();
  // Well formed as a date, but February 2024 has 29 days.
  typeInto(w.day, QStringLiteral("31.02.2024"));
  // Uses a fresh field table in which the code field has its type S again, so the date alone is to
  // blame for the refusal.
  EXPECT_FALSE(Datenbank::NewRecord(kThings, kThingFields, thingFields(), w.window.get()));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Ungültiges Datum „31.02.2024“ im Feld EditDay")));
  EXPECT_EQ(db.count(kThings), 1);
  EXPECT_EQ(w.day->text(), "31.02.2024");
}

TEST(RecordWrite, UpdateThatDoesNotPrepareWritesNothing) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into units (_rowid, name) values (7, 'Stück')"));
  // The column is spelled "Name" here and "name" in the schema; SQLite compares column names
  // without regard to case.
  FieldTable t = fieldTable({{"EditID", "_rowid", "S"}, {"EditName", "Name", "S"}});
  QWidget window;
  auto* id = new QLineEdit(&window);
  id->setObjectName(QStringLiteral("EditID"));
  id->setText(QStringLiteral("7"));
  // No EditName: "UPDATE units SET  where _rowid = ?" does not prepare.
  EXPECT_FALSE(Datenbank::ModifyRecord(QStringLiteral("units"), 2, t, &window));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("preparation error 1 in vevo.sqlite: ")));
  EXPECT_FALSE(db.db().InTransaction());

  auto* name = new QLineEdit(&window);
  // Written in lower case while the field table says EditName, so the lookup of controls must
  // ignore case.
  name->setObjectName(QStringLiteral("editname"));
  name->setText(QStringLiteral("Kiste"));
  // The same call as before now succeeds, so the controls must be looked up at each save and not
  // remembered from the failed one.
  EXPECT_TRUE(Datenbank::ModifyRecord(QStringLiteral("units"), 2, t, &window));
  EXPECT_EQ(db.value(QStringLiteral("select name from units where _rowid = ?"), {7}).toString(), "Kiste");
}

TEST(RecordWrite, DeleteRecord) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into things (_rowid, name) values (1, 'a'), (2, 'b')"));
  ThingWindow w;
  const FieldTable t = thingFields();
  listAndSelect(w, t, 1);
  // The key comes from the list: column 0 shows field 0, which is _rowid, so row 1 gives "2".
  ASSERT_TRUE(
      Datenbank::DeleteRecord(kThings, kThingFields, t, w.list->item(1, 0)->text(), w.window.get(), w.list));
  EXPECT_EQ(db.count(kThings), 1);
  EXPECT_EQ(db.value(QStringLiteral("select name from things")).toString(), "a");
  EXPECT_TRUE(w.name->text().isEmpty());
  EXPECT_EQ(w.list->rowCount(), 2);  // the caller lists again

  // A key without a row is no error: nothing deleted, no message, the
  // fields cleared all the same.
  w.name->setText(QStringLiteral("x"));
  EXPECT_TRUE(Datenbank::DeleteRecord(kThings, kThingFields, t, QStringLiteral("42"), w.window.get()));
  EXPECT_TRUE(w.name->text().isEmpty());
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
  EXPECT_EQ(db.count(kThings), 1);

  // A database error: its message alone, the fields stay.
  w.name->setText(QStringLiteral("x"));
  // Reuses the still open window: the fields may be cleared only after the DELETE has run without
  // an error.
  EXPECT_FALSE(Datenbank::DeleteRecord(QStringLiteral("nosuchtable"), kThingFields, t, QStringLiteral("1"),
                                       w.window.get()));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(rec.messages[0], "Eine Tabelle fehlt in der Datenbank (no such table: nosuchtable)");
  EXPECT_EQ(w.name->text(), "x");
}

// No Database object is created, so there is no open connection as long as earlier fixtures have
// closed theirs. The call must then fail with a message and leave the form alone.
TEST(RecordWrite, DeleteRecordWithoutConnection) {
  Recorder rec;
  ThingWindow w;
  w.name->setText(QStringLiteral("x"));
  EXPECT_FALSE(
      Datenbank::DeleteRecord(kThings, kThingFields, thingFields(), QStringLiteral("1"), w.window.get()));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(
      rec.messages[0].startsWith(QStringLiteral("Das Datenbankdokument konnte nicht geöffnet werden.")));
  EXPECT_EQ(w.name->text(), "x");
}

TEST(RecordWrite, NextFreeNumber) {
  using Outcome = Datenbank::FreeNumber::Outcome;
  struct Case {
    const char* name;
    // The numbers stored before the search; both ends of a pair are taken.
    std::vector<std::pair<int, int>> taken;  // inclusive ranges
    const char* minimum;
    const char* current;
    const char* maximum;
    // An empty text means that no free number is expected.
    const char* result;
  };
  // The results follow from two passes, the first from current up to maximum, the second from
  // minimum up to current. With 1000, 1001 and 1003 to 1999 taken and current 1005, the first
  // finds nothing and the second gives 1002. The second is bounded by current and not by maximum,
  // so with 1 to 10 taken and current 15 it reaches 11. An empty or unreadable current counts as
  // 0, and "1005.7" as 1005.
  const Case cases[] = {
      {"start free", {{1000, 1004}}, "1000", "1005", "1999", "1005"},
      {"after taken run", {{1000, 1007}}, "1000", "1005", "1999", "1008"},
      {"second pass", {{1000, 1001}, {1003, 1999}}, "1000", "1005", "1999", "1002"},
      {"all taken", {{1000, 1999}}, "1000", "1005", "1999", ""},
      // The current number need not lie in the range: below it the search
      // starts there, above it the first pass tries nothing.
      {"empty current", {}, "1000", "", "1999", "0"},
      {"current above maximum", {{1000, 1000}}, "1000", "2500", "1999", "1001"},
      {"current below minimum", {{1000, 1002}}, "1000", "7", "1999", "7"},
      {"fraction cut", {}, "1000", "1005.7", "1999", "1005"},
      {"no number", {{0, 0}}, "1000", "abc", "1999", "1"},
      {"used up, current above: maximum + 1", {{1, 10}}, "1", "15", "10", "11"},
      {"used up, current empty: 0", {{1, 10}}, "1", "", "10", "0"},
      {"used up, current inside", {{1, 10}}, "1", "4", "10", ""},
      {"minimum above maximum", {}, "10", "12", "5", "10"},
      // Both passes empty: no number is tried, none is taken.
      {"minimum above maximum, current between", {}, "10", "7", "5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Database db;
    Recorder rec;
    // One transaction around the inserts, up to a thousand in a case, spares a commit for each of
    // them.
    db.exec(QStringLiteral("BEGIN"));
    for (const auto& [from, to] : c.taken)
      for (int n = from; n <= to; ++n)
        db.exec(QStringLiteral("insert into customers (AccountReceivable) values (?)"), {QString::number(n)});
    db.exec(QStringLiteral("COMMIT"));
    const QString minimum = QString::fromLatin1(c.minimum);
    const QString current = QString::fromLatin1(c.current);
    const QString maximum = QString::fromLatin1(c.maximum);
    // The column is VARCHAR and the numbers were stored as text, so the search has to match them
    // in that form.
    EXPECT_EQ(Datenbank::NextFreeNumber(minimum, current, maximum, QStringLiteral("customers"),
                                        QStringLiteral("AccountReceivable")),
              QString::fromLatin1(c.result));
    // The same search tells a free number from none.
    const Datenbank::FreeNumber found = Datenbank::SearchFreeNumber(
        minimum, current, maximum, QStringLiteral("customers"), QStringLiteral("AccountReceivable"));
    EXPECT_EQ(found.number, QString::fromLatin1(c.result));
    // Looks at the first character of the expected text: it is the terminating zero, and so false,
    // when no free number is expected.
    EXPECT_EQ(found.outcome, *c.result ? Outcome::Found : Outcome::NoneFree);
    EXPECT_TRUE(rec.messages.isEmpty());
  }
}

// A failed query shows its database error once and gives the empty text;
// without a connection the search shows nothing. The outcome tells the two
// apart from a range without a free number.
TEST(RecordWrite, NextFreeNumberReportsAFailedQuery) {
  using Outcome = Datenbank::FreeNumber::Outcome;
  Database db;
  Recorder rec;
  // The column does not exist, so the query fails; the caller gets the same empty text as for a
  // used-up range.
  EXPECT_EQ(Datenbank::NextFreeNumber(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"),
                                      QStringLiteral("customers"), QStringLiteral("nosuchcolumn")),
            QString());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  // Cleared so that the second search has to show its own message once more.
  rec.messages.clear();
  const Datenbank::FreeNumber failed =
      Datenbank::SearchFreeNumber(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"),
                                  QStringLiteral("customers"), QStringLiteral("nosuchcolumn"));
  EXPECT_EQ(failed.outcome, Outcome::QueryFailed);
  EXPECT_EQ(failed.number, QString());
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  EXPECT_TRUE(rec.messages[0].contains(QStringLiteral("nosuchcolumn"))) << rec.messages[0].toStdString();
  // Closes the connection in the middle of the test; the Database destructor calls it again at the
  // end.
  Datenbank::deinitialize();
  rec.messages.clear();
  EXPECT_EQ(Datenbank::NextFreeNumber(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"),
                                      QStringLiteral("customers"), QStringLiteral("AccountReceivable")),
            QString());
  const Datenbank::FreeNumber away =
      Datenbank::SearchFreeNumber(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"),
                                  QStringLiteral("customers"), QStringLiteral("AccountReceivable"));
  // The number is empty in each failing case, so a caller that must know why has to look at the
  // outcome.
  EXPECT_EQ(away.outcome, Outcome::NotConnected);
  EXPECT_EQ(away.number, QString());
  EXPECT_TRUE(rec.messages.isEmpty());
}

// The key field decides: empty after typing into a new window, it leads to an insert; filled by
// listing and selecting the row, it leads to an update. The row count of 1 after both saves shows
// that the second added nothing.
TEST(RecordWrite, SaveRecordInsertsWithoutKeyAndUpdatesWithKey) {
  Database db;
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  typeInto(w.name, QStringLiteral("Erst"));
  ASSERT_TRUE(Datenbank::SaveRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(db.count(kThings), 1);
  listAndSelect(w, t);
  typeInto(w.name, QStringLiteral("Dann"));
  ASSERT_TRUE(Datenbank::SaveRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(db.count(kThings), 1);
  EXPECT_EQ(db.value(QStringLiteral("select name from things")).toString(), "Dann");
  EXPECT_TRUE(rec.messages.isEmpty());
}

// A row deleted elsewhere while the window shows it: clicking it shows
// nothing but the message, and saving what the form still holds writes
// nothing and fails with the message, in an own and in a caller's
// transaction alike.
TEST(RecordWrite, ARowDeletedElsewhereNeitherOpensNorSaves) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into things (_rowid, name) values (1, 'a'), (2, 'b')"));
  ThingWindow w;
  const FieldTable t = thingFields();
  // Rows are listed by _rowid, so list row 1 is the record with key 2.
  listAndSelect(w, t, 1);
  EXPECT_EQ(w.name->text(), "b");
  // Goes past the engine, so the list and the form keep showing a record that no longer exists.
  db.exec(QStringLiteral("delete from things where _rowid = 2"));

  // Saving the form of the gone row.
  typeInto(w.name, QStringLiteral("neu"));
  EXPECT_FALSE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(rec.messages,
            QStringList{QStringLiteral("Der Datensatz ist nicht mehr vorhanden; er wurde inzwischen "
                                       "gelöscht. Es wurde nichts gespeichert.")});
  EXPECT_EQ(db.count(kThings), 1);
  EXPECT_EQ(w.name->text(), "neu");  // what was typed stays
  EXPECT_FALSE(db.db().InTransaction());
  rec.messages.clear();
  // Repeats the save inside a caller's transaction, where an update that changes no row must be
  // reported just the same.
  ASSERT_TRUE(Datenbank::BeginTransaction());
  EXPECT_FALSE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(rec.messages.size(), 1);
  // Ends the transaction the test began, so the checks that follow run outside it.
  db.db().RollbackTransaction();
  rec.messages.clear();

  // Clicking the gone row: the form is cleared and the user told.
  EXPECT_FALSE(Datenbank::ShowRecord(kThings, kThingFields, t, w.window.get(), w.list, 1));
  EXPECT_TRUE(w.name->text().isEmpty());
  EXPECT_TRUE(w.id->text().isEmpty());
  EXPECT_EQ(rec.messages, QStringList{QStringLiteral("Der Datensatz ist nicht mehr vorhanden; er wurde "
                                                     "inzwischen gelöscht.")});
  // A row that is still there shows as CopyFields shows it, silently.
  rec.messages.clear();
  EXPECT_TRUE(Datenbank::ShowRecord(kThings, kThingFields, t, w.window.get(), w.list, 0));
  EXPECT_EQ(w.name->text(), "a");
  EXPECT_TRUE(rec.messages.isEmpty());
  // The list has two rows, so index 7 lies outside it and the call has to return false.
  EXPECT_FALSE(Datenbank::ShowRecord(kThings, kThingFields, t, w.window.get(), w.list, 7));
}

// A refused number or date names the field by its caption, the way the
// user sees it, and by its control name only when it has no caption.
TEST(RecordWrite, ARefusedValueNamesTheFieldByItsCaption) {
  Database db;
  Recorder rec;
  ThingWindow w;
  const FieldTable t = thingFields();
  // The window has no layout, so controls and labels keep the positions set here, and the search
  // for captions works on these numbers.
  w.window->resize(600, 300);
  struct Case {
    QLineEdit* field;
    const char* caption;  // nullptr: none
    // Used only when there is a caption.
    QRect captionRect;
    const char* typed;
    const char* named;
  };
  w.qty->setGeometry(150, 40, 80, 22);
  w.price->setGeometry(300, 100, 61, 22);
  w.day->setGeometry(150, 200, 100, 22);
  const Case cases[] = {
      // a caption on the left of the field, on its line
      {w.qty, "Menge:", QRect(20, 41, 110, 20), "7.5.0", "Menge ist keine gültige ganze Zahl."},
      // a caption above the field, as in a group of fields
      {w.price, "Verkaufsfläche m²", QRect(300, 80, 100, 19), "7.5.0",
       "Verkaufsfläche m² ist keine gültige Zahl."},
      // no caption at all
      {w.day, nullptr, QRect(), "31.02.2024", "EditDay. Der Datensatz"},
  };
  // All labels are placed before the first save, so in each case the captions of the other fields
  // are there to be confused with the right one.
  for (const Case& c : cases) {
    if (c.caption) {
      auto* label = new QLabel(QString::fromUtf8(c.caption), w.window.get());
      label->setGeometry(c.captionRect);
    }
  }
  // A caption of another field further away is never taken.
  (new QLabel(QStringLiteral("Andere"), w.window.get()))->setGeometry(20, 150, 110, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    rec.messages.clear();
    // Empties the field of the previous case, whose refused text stays in the window and would be
    // refused again.
    for (const Case& other : cases) other.field->clear();
    typeInto(c.field, QString::fromUtf8(c.typed));
    EXPECT_FALSE(Datenbank::NewRecord(kThings, kThingFields, t, w.window.get()));
    ASSERT_EQ(rec.messages.size(), 1);
    EXPECT_TRUE(rec.messages[0].contains(QStringLiteral("„") + QString::fromUtf8(c.typed) +
                                         QStringLiteral("“ im Feld ") + QString::fromUtf8(c.named)))
        << rec.messages[0].toStdString();
  }
  // A label that names the field as its buddy wins over the layout.
  auto* buddy = new QLabel(QStringLiteral("&Stückzahl"), w.window.get());
  buddy->setGeometry(400, 250, 80, 20);
  // "Menge:" still stands beside the field, so the expected name proves that the buddy goes first,
  // although its label lies far from the field.
  buddy->setBuddy(w.qty);
  rec.messages.clear();
  // The day field still holds the refused 31.02.2024 from the last case. Just one message appears,
  // for qty, which comes earlier in the field table, so the save stops at the first refused value.
  typeInto(w.qty, QStringLiteral("x"));
  EXPECT_FALSE(Datenbank::NewRecord(kThings, kThingFields, t, w.window.get()));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].contains(QStringLiteral(" im Feld Stückzahl ist")))
      << rec.messages[0].toStdString();
}
