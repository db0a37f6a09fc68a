// What the user did not change is stored back as it was: a row copied from
// the list into a window, the pre-save buffer and a document's item rows
// keep four-decimal values through any number of load-and-save rounds, and
// a number field refuses a text that is no number instead of storing 0.
#include "Note.h"
#include "PreSave.h"
#include "RecordEngine.h"
#include "global/VazizoduFieldTables.h"
#include "record_support.h"

#include <QTest>

using namespace recordtest;

namespace {

const QString kThings = QStringLiteral("things");

void typeInto(QLineEdit* field, const QString& text) {
  field->clear();
  QTest::keyClicks(field, text);
}

// The editor's road: list the table, click the row, change the name, save.
void editName(ThingWindow& w, const FieldTable& t, const QString& name) {
  ASSERT_TRUE(Datenbank::ReadAll(kThings, QStringLiteral("_rowid"), kThingFields, t, w.window.get(), w.list));
  ASSERT_TRUE(Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0));
  typeInto(w.name, name);
  ASSERT_TRUE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
}

}  // namespace

TEST(RecordRoundTrip, UnchangedFieldsKeepTheirStoredValueThroughManySaves) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("INSERT INTO things (name, qty, price, amount, day, stamp, active, photo) VALUES "
                         "('Agent', 1234, 2.125, 8.4034, '2024-03-05', '2024-03-05 14:30:15', '1', ?)"),
          {samplePictureBase64()});
  const QVariant photo = db.value(QStringLiteral("select photo from things"));
  ThingWindow w;
  const FieldTable t = thingFields();
  for (int round = 1; round <= 5; ++round) {
    SCOPED_TRACE(round);
    editName(w, t, QStringLiteral("Agent ") + QString::number(round));
    EXPECT_EQ(w.price->text(), QStringLiteral("2,13"));  // the list's display form
    EXPECT_EQ(db.value(QStringLiteral("select name from things")).toString(),
              QStringLiteral("Agent ") + QString::number(round));
    EXPECT_EQ(db.value(QStringLiteral("select price from things")).toDouble(), 2.125);
    EXPECT_EQ(db.value(QStringLiteral("select amount from things")).toDouble(), 8.4034);
    EXPECT_EQ(db.value(QStringLiteral("select qty from things")).toLongLong(), 1234);
    EXPECT_EQ(db.value(QStringLiteral("select day from things")).toString(), QStringLiteral("2024-03-05"));
    EXPECT_EQ(db.value(QStringLiteral("select stamp from things")).toString(),
              QStringLiteral("2024-03-05 14:30:15"));
    EXPECT_EQ(db.value(QStringLiteral("select active from things")).toString(), QStringLiteral("1"));
    EXPECT_EQ(db.value(QStringLiteral("select photo from things")), photo);
  }
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

TEST(RecordRoundTrip, WhatTheUserTypesIsStored) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("INSERT INTO things (name, price, amount) VALUES ('Agent', 2.125, 8.4034)"));
  ThingWindow w;
  const FieldTable t = thingFields();
  ASSERT_TRUE(Datenbank::ReadAll(kThings, QStringLiteral("_rowid"), kThingFields, t, w.window.get(), w.list));
  ASSERT_TRUE(Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0));
  typeInto(w.price, QStringLiteral("3,5"));
  w.active->setChecked(true);
  ASSERT_TRUE(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(db.value(QStringLiteral("select price from things")).toDouble(), 3.5);
  EXPECT_EQ(db.value(QStringLiteral("select amount from things")).toDouble(), 8.4034);
  EXPECT_EQ(db.value(QStringLiteral("select active from things")).toString(), QStringLiteral("true"));
  // "Neu" empties the fields: nothing of the earlier row is stored with the new one.
  Datenbank::ClearFields(kThingFields, t, w.window.get());
  typeInto(w.name, QStringLiteral("Neu"));
  typeInto(w.code, QStringLiteral("n"));
  ASSERT_TRUE(Datenbank::SaveRecord(kThings, kThingFields, t, w.window.get()));
  EXPECT_EQ(db.value(QStringLiteral("select amount from things where name = 'Neu'")).toDouble(), 0.0);
}

// A number typed into an engine field: a grouped number or a plain decimal
// is read, anything else stops the save with a message and the red marking.
TEST(RecordRoundTrip, NumberFieldsReadNumbersAndRefuseEverythingElse) {
  struct Case {
    const char* typed;
    bool wholeNumber;  // the "I" field instead of the "D" field
    bool saved;
    double stored;
  };
  const Case cases[] = {
      {"0.125", false, true, 0.125}, {"0.500", false, true, 0.5}, {"1.234", false, true, 1234},
      {"1,5", false, true, 1.5},     {"7.5.0", false, false, 0},  {"19 %", false, false, 0},
      {"1.234", true, true, 1234},   {"7.5.0", true, false, 0},   {"19 %", true, false, 0},
      {"1,5", true, false, 0},       {"12abc", true, false, 0},   {"", true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Database db;
    Recorder rec;
    db.exec(QStringLiteral("INSERT INTO things (name, qty, price) VALUES ('Alt', 42, 4.2)"));
    ThingWindow w;
    const FieldTable t = thingFields();
    ASSERT_TRUE(
        Datenbank::ReadAll(kThings, QStringLiteral("_rowid"), kThingFields, t, w.window.get(), w.list));
    ASSERT_TRUE(Datenbank::CopyFields(kThingFields, t, w.window.get(), w.list, 0));
    QLineEdit* field = c.wholeNumber ? w.qty : w.price;
    const QColor design = field->palette().color(QPalette::Text);
    typeInto(w.name, QStringLiteral("Neu"));
    typeInto(field, QString::fromUtf8(c.typed));
    EXPECT_EQ(Datenbank::ModifyRecord(kThings, kThingFields, t, w.window.get()), c.saved);
    const QString column = c.wholeNumber ? QStringLiteral("qty") : QStringLiteral("price");
    const QVariant stored = db.value(QStringLiteral("select ") + column + QStringLiteral(" from things"));
    if (c.saved) {
      EXPECT_EQ(stored.toDouble(), c.stored);
      EXPECT_TRUE(rec.messages.isEmpty());
      EXPECT_EQ(field->palette().color(QPalette::Text), design);
    } else {
      // Nothing of the record is written, the user is told which field.
      EXPECT_EQ(stored.toDouble(), c.wholeNumber ? 42 : 4.2);
      EXPECT_EQ(db.value(QStringLiteral("select name from things")).toString(), QStringLiteral("Alt"));
      ASSERT_EQ(rec.messages.size(), 1);
      EXPECT_TRUE(rec.messages[0].contains(QString::fromUtf8(c.typed))) << rec.messages[0].toStdString();
      EXPECT_TRUE(rec.messages[0].contains(field->objectName()));
      EXPECT_NE(field->palette().color(QPalette::Text), design);
      EXPECT_EQ(field->text(), QString::fromUtf8(c.typed));  // what was typed stays
    }
  }
}

// The pre-save buffer filled from the database and written back.
TEST(RecordRoundTrip, PreSaveBufferKeepsUnchangedValues) {
  Database db;
  Recorder rec;
  db.exec(
      QStringLiteral("INSERT INTO things (name, qty, price, amount, day) VALUES "
                     "('Agent', 1234, 2.125, 8.4034, '2024-03-05')"));
  FieldTable t = thingFields();
  for (int round = 1; round <= 3; ++round) {
    Datenbank::PreClearFields(kThingFields, t);
    ASSERT_TRUE(Datenbank::ReadAllWhereSQL2PreSaveFields(kThings, QStringLiteral("_rowid = ?"),
                                                         QStringLiteral("_rowid"), kThingFields, t, {1}));
    EXPECT_EQ(t.preSaveValue(3), QStringLiteral("2,13"));
    t.setPreSaveValue(1, QStringLiteral("Agent ") + QString::number(round));
    ASSERT_TRUE(Datenbank::ModifyRecordOfPreSave(kThings, kThingFields, t));
  }
  EXPECT_EQ(db.value(QStringLiteral("select price from things")).toDouble(), 2.125);
  EXPECT_EQ(db.value(QStringLiteral("select amount from things")).toDouble(), 8.4034);
  EXPECT_EQ(db.value(QStringLiteral("select name from things")).toString(), QStringLiteral("Agent 3"));
  // Through a window and back: still unchanged.
  ThingWindow w;
  Datenbank::PreLoadFields(kThingFields, t, w.window.get());
  typeInto(w.name, QStringLiteral("Fenster"));
  Datenbank::PreSaveFields(kThingFields, t, w.window.get());
  ASSERT_TRUE(Datenbank::ModifyRecordOfPreSave(kThings, kThingFields, t));
  EXPECT_EQ(db.value(QStringLiteral("select amount from things")).toDouble(), 8.4034);
  EXPECT_EQ(db.value(QStringLiteral("select name from things")).toString(), QStringLiteral("Fenster"));
  // A value the program changes is written as changed.
  t.setPreSaveValue(3, QStringLiteral("3,50"));
  ASSERT_TRUE(Datenbank::ModifyRecordOfPreSave(kThings, kThingFields, t));
  EXPECT_EQ(db.value(QStringLiteral("select price from things")).toDouble(), 3.5);
  EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
}

// A document's items loaded, one cell changed, stored again.
TEST(RecordRoundTrip, NoteItemsKeepFourDecimalPrices) {
  Vazizodu::initializeNoteItems();
  Database db;
  Recorder rec;
  db.exec(
      QStringLiteral("INSERT INTO noteitems (Position, Productnumber, Quantity, netSellingPrice, "
                     "grossSellingPrice, NoteID, sortposition) VALUES (1, 'A-1', 3, 8.4034, 10, 7, 1)"));
  const FieldTable& map = Vazizodu::noteitemstablefields;
  const int quantity = map.fieldOfColumn(QStringLiteral("Quantity"));
  const int net = map.fieldOfColumn(QStringLiteral("netSellingPrice"));
  ASSERT_GE(quantity, 0);
  ASSERT_GE(net, 0);
  for (int round = 1; round <= 3; ++round) {
    Note note;
    ASSERT_TRUE(note.LoadItems(7));
    EXPECT_EQ(note.Item(0, net), QStringLiteral("8,40"));
    note.setItem(0, quantity, QString::number(3 + round));
    ASSERT_TRUE(note.DeleteItems(7));
    ASSERT_TRUE(note.SaveItems(7));
  }
  EXPECT_EQ(db.value(QStringLiteral("select netSellingPrice from noteitems")).toDouble(), 8.4034);
  EXPECT_EQ(db.value(QStringLiteral("select Quantity from noteitems")).toLongLong(), 6);
  EXPECT_EQ(db.count(QStringLiteral("noteitems")), 1);
  // A price the program sets is stored as set.
  Note note;
  ASSERT_TRUE(note.LoadItems(7));
  note.setItem(0, net, QStringLiteral("9,1234"));
  ASSERT_TRUE(note.DeleteItems(7));
  ASSERT_TRUE(note.SaveItems(7));
  EXPECT_EQ(db.value(QStringLiteral("select netSellingPrice from noteitems")).toDouble(), 9.1234);
}
