// The pre-save buffer and the writes from it.
#include "PreSave.h"
#include "RecordEngine.h"
#include "record_support.h"

using namespace recordtest;

namespace {

// The document table's small map: key, description, processed flag, total,
// date, item count.
FieldTable noteFields() {
  FieldTable t(6, true);
  const char* rows[6][3] = {{"EditNoteID", "_rowid", "S"},
                            {"EditDescription", "Description", "S"},
                            {"CheckWasProcessed", "WasProcessed", "B"},
                            {"EditTotalAmount", "TotalAmount", "D"},
                            {"EditNoteDate", "NoteDate", "DS"},
                            {"EditItemcount", "Itemcount", "I"}};
  for (int i = 0; i < 6; ++i) {
    t.setCell(FieldTable::Header, i, QString::fromLatin1(rows[i][0]).mid(4));
    t.setCell(FieldTable::ControlName, i, QString::fromLatin1(rows[i][0]));
    t.setCell(FieldTable::Column, i, QString::fromLatin1(rows[i][1]));
    t.setCell(FieldTable::TypeCode, i, QString::fromLatin1(rows[i][2]));
  }
  return t;
}

}  // namespace

TEST(PreSave, SaveFieldsConvertsByTypeCode) {
  struct Case {
    int field;
    const char* typed;
    const char* buffered;
  };
  // A whole-number field drops leading zeros and thousands dots (042 gives 42, 1.234 gives 1234);
  // a decimal field is written out in full (12,5 gives 12,50, no text gives 0,00). Text that isn't
  // a number, such as 12abc or 7.5.0, is buffered as typed. Dates turn from German to ISO order,
  // and a time gains its seconds.
  const Case cases[] = {
      {2, "12abc", "12abc"},
      {2, "042", "42"},
      {3, "7.5.0", "7.5.0"},
      {2, "1.234", "1234"},
      {3, "12,5", "12,50"},
      {3, "", "0,00"},
      {3, "-1234,5", "-1.234,50"},
      {3, "1.234", "1.234,00"},
      {5, "05.03.2024", "2024-03-05"},
      {6, "14:30", "14:30:00"},
      {7, "05.03.2024 14:30:15", "2024-03-05 14:30:15"},
  };
  for (const Case& c : cases) {
    // Recorder, window and table are new for each case, so no value is carried over.
    Recorder rec;
    ThingWindow w;
    FieldTable t = thingFields();
    // front() needs a match, so the window must hold a control with the field's name.
    auto* field =
        FieldControl::named(FieldControl::controlsOf(w.window.get()), t.controlName(c.field)).front();
    FieldControl(field).setText(QString::fromUtf8(c.typed));
    Datenbank::PreSaveFields(kThingFields, t, w.window.get());
    EXPECT_EQ(t.preSaveValue(c.field), QString::fromUtf8(c.buffered)) << c.typed;
    EXPECT_TRUE(rec.messages.isEmpty());
  }
}

TEST(PreSave, KeyIsNeverTakenAndMissingControlsKeepTheirValue) {
  Recorder rec;
  ThingWindow w;
  FieldTable t = thingFields();
  t.setPreSaveValue(0, QStringLiteral("12"));
  t.setPreSaveValue(4, QStringLiteral("vorher"));
  // Deleting a Qt child takes it out of its parent, so the window has no control for field 4 and
  // "vorher" has to stay.
  delete w.amount;
  // The key in the control is ignored: field 0 keeps 12. ModifyRecordOfPreSave picks its row by
  // that field, so a 99 taken from here would point it at another record.
  w.id->setText(QStringLiteral("99"));
  w.active->setChecked(true);
  w.photo->setContent(FieldControl::pictureFromBase64(samplePictureBase64()));
  Datenbank::PreSaveFields(kThingFields, t, w.window.get());
  EXPECT_EQ(t.preSaveValue(0), "12");
  EXPECT_EQ(t.preSaveValue(4), "vorher");
  EXPECT_EQ(t.preSaveValue(8), "Ja");
  EXPECT_FALSE(t.preSaveValue(9).contains('\n'));
  // The picture is buffered as base64 text without line breaks and has to decode to its old size.
  EXPECT_EQ(FieldControl::pictureFromBase64(t.preSaveValue(9)).size(), QSize(4, 3));

  // Loading puts the values back; the check box reads yes-texts.
  ThingWindow other;
  // Loading does fill the key's control, unlike saving, which skips it.
  Datenbank::PreLoadFields(kThingFields, t, other.window.get());
  EXPECT_EQ(other.id->text(), "12");
  EXPECT_TRUE(other.active->isChecked());
  EXPECT_FALSE(other.photo->Content().isNull());
  for (const char* value : {"Ja", "ja", "true"}) {
    t.setPreSaveValue(8, QString::fromLatin1(value));
    // The box starts in the opposite state, so the loaded value alone can account for the result.
    // The same holds for the loop below.
    other.active->setChecked(false);
    Datenbank::PreLoadFields(kThingFields, t, other.window.get());
    EXPECT_TRUE(other.active->isChecked()) << value;
  }
  for (const char* value : {"Nein", "", "false"}) {
    t.setPreSaveValue(8, QString::fromLatin1(value));
    other.active->setChecked(true);
    Datenbank::PreLoadFields(kThingFields, t, other.window.get());
    EXPECT_FALSE(other.active->isChecked()) << value;
  }
}

TEST(PreSave, GetPreSavedFieldAndClear) {
  Recorder rec;
  FieldTable t = noteFields();
  t.setPreSaveValue(1, QStringLiteral("Lieferung"));
  EXPECT_EQ(Datenbank::GetPreSavedField(QStringLiteral("editdescription"), 6, t), "Lieferung");
  EXPECT_EQ(Datenbank::GetPreSavedField(QStringLiteral("PaymentMode"), 6, t), "Not found");
  EXPECT_TRUE(
      rec.log.contains(QStringLiteral("Datenbank.GetPreSavedField : Feld PaymentMode nicht gefunden")));
  // EditItemcount is field 5, and a count of 5 searches fields 0 to 4. After clearing, a known
  // field gives empty text instead of "Not found".
  EXPECT_EQ(Datenbank::GetPreSavedField(QStringLiteral("EditItemcount"), 5, t), "Not found");
  Datenbank::PreClearFields(6, t);
  EXPECT_EQ(Datenbank::GetPreSavedField(QStringLiteral("EditDescription"), 6, t), "");
}

TEST(PreSave, ReadAllWhereFillsTheBufferFromTheLastRow) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral(
      "insert into notes (_rowid, Description, WasProcessed, TotalAmount, NoteDate, Itemcount) values "
      "(1, 'a', 'true', 1234.5, '2024-03-05 00:00:00', 1234567), (2, 'b', 'false', 1, NULL, 2)"));
  FieldTable t = noteFields();
  // This text must give way to the date of row 1, which is shown without its time.
  t.setPreSaveValue(4, QStringLiteral("alt"));
  ASSERT_TRUE(Datenbank::ReadAllWhereSQL2PreSaveFields(QStringLiteral("notes"), QStringLiteral("_rowid = ?"),
                                                       QStringLiteral("_rowid"), 6, t, {1}));
  EXPECT_EQ(t.preSaveValue(0), "1");
  EXPECT_EQ(t.preSaveValue(2), "Ja");
  EXPECT_EQ(t.preSaveValue(3), "1.234,50");
  EXPECT_EQ(t.preSaveValue(4), "05.03.2024");
  EXPECT_EQ(t.preSaveValue(5), "1.234.567");

  // Rows 1 and 2 both match and are copied into the same buffer in key order, so row 2 wins. Its
  // NULL date copies nothing, and the buffer ends with the text of row 2 beside the date of row 1.
  ASSERT_TRUE(Datenbank::ReadAllWhereSQL2PreSaveFields(QStringLiteral("notes"), QStringLiteral("_rowid >= ?"),
                                                       QStringLiteral("_rowid"), 6, t, {1}));
  EXPECT_EQ(t.preSaveValue(1), "b");
  EXPECT_EQ(t.preSaveValue(4), "05.03.2024");  // the last row has no date: the value stays

  // No row: the buffer keeps its values; a failed query tells the user.
  Datenbank::PreClearFields(6, t);
  // Finding no row returns true as well, so a caller must look at the buffer to see whether
  // anything was read. It is cleared beforehand to make that visible.
  ASSERT_TRUE(Datenbank::ReadAllWhereSQL2PreSaveFields(QStringLiteral("notes"), QStringLiteral("_rowid = ?"),
                                                       QStringLiteral("_rowid"), 6, t, {99}));
  EXPECT_EQ(t.preSaveValue(1), "");
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_FALSE(Datenbank::ReadAllWhereSQL2PreSaveFields(QStringLiteral("notes"), QStringLiteral("_rowid = ?"),
                                                        QString(), 6, t, {1}));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
}

TEST(PreSave, AFieldTheRowsCannotFillIsReportedOncePerLoad) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into notes (_rowid, Description) values (1, 'a'), (2, 'b'), (3, 'c')"));
  FieldTable t = noteFields();
  // The description has a type code without a rule, the last field no column.
  t.setCell(FieldTable::TypeCode, 1, QStringLiteral("X"));
  t.setCell(FieldTable::Column, 5, QString());
  // Three rows match, so the key ends at 3. The two bad fields are reported once each and not
  // three times, and neither makes the load fail.
  ASSERT_TRUE(Datenbank::ReadAllWhereSQL2PreSaveFields(QStringLiteral("notes"), QStringLiteral("_rowid >= ?"),
                                                       QStringLiteral("_rowid"), 6, t, {1}));
  EXPECT_EQ(t.preSaveValue(0), "3");
  EXPECT_EQ(t.preSaveValue(1), "");
  EXPECT_EQ(
      rec.messages,
      (QStringList{QStringLiteral("(Datenbank.CopyRecordset2PreSaveFields) Unbekannter Feldtyp X im Feld "
                                  "Description"),
                   QStringLiteral("(Datenbank.CopyRecordset2PreSaveFields) Datenfeld leer")}));
}

TEST(PreSave, NewAndModifyRecordOfPreSave) {
  Database db;
  Recorder rec;
  FieldTable t = noteFields();
  // The buffer holds texts, and the insert converts them by type code: Ja to true, 1.234,50 to
  // 1234.5, 1.234 to 1234, while the bare date gains 00:00:00.
  t.setPreSaveValue(1, QStringLiteral("Lieferung"));
  t.setPreSaveValue(2, QStringLiteral("Ja"));
  t.setPreSaveValue(3, QStringLiteral("1.234,50"));
  t.setPreSaveValue(4, QStringLiteral("2024-03-15"));
  t.setPreSaveValue(5, QStringLiteral("1.234"));
  ASSERT_TRUE(Datenbank::NewRecordOfPreSave(QStringLiteral("notes"), 6, t));
  // Read right after the insert, since the next insert replaces it.
  const qint64 key = db.db().LastRowID();
  EXPECT_EQ(db.value(QStringLiteral("select WasProcessed from notes where _rowid = ?"), {key}).toString(),
            "true");
  EXPECT_DOUBLE_EQ(
      db.value(QStringLiteral("select TotalAmount from notes where _rowid = ?"), {key}).toDouble(), 1234.5);
  EXPECT_EQ(db.value(QStringLiteral("select NoteDate from notes where _rowid = ?"), {key}).toString(),
            "2024-03-15 00:00:00");
  EXPECT_EQ(db.value(QStringLiteral("select Itemcount from notes where _rowid = ?"), {key}).toLongLong(),
            1234);

  // A yes/no text that is neither is left out and logged.
  t.setPreSaveValue(2, QStringLiteral("Jein"));
  // The insert still succeeds; the column is left NULL.
  ASSERT_TRUE(Datenbank::NewRecordOfPreSave(QStringLiteral("notes"), 6, t));
  EXPECT_TRUE(
      db.value(QStringLiteral("select WasProcessed from notes where _rowid = ?"), {db.db().LastRowID()})
          .isNull());
  EXPECT_TRUE(rec.log.contains(
      QStringLiteral("Datenbank.NewRecordOfPreSave : Fehlerhafter Booleintrag im Feld CheckWasProcessed")));

  // The update binds "true"/"false" and writes every field.
  t.setPreSaveValue(0, QString::number(key));
  t.setPreSaveValue(1, QStringLiteral("Rechnung"));
  t.setPreSaveValue(2, QStringLiteral("Nein"));
  t.setPreSaveValue(3, QString());
  rec.log.clear();
  // The row to change comes from field 0 of the buffer, set to the key above. The insert needs no
  // such value, as the database assigns the key.
  ASSERT_TRUE(Datenbank::ModifyRecordOfPreSave(QStringLiteral("notes"), 6, t));
  // The three columns are joined so that one comparison covers them; a NULL in one would make the
  // whole result NULL. The amount without text is written as 0.0, not left out.
  EXPECT_EQ(db.value(QStringLiteral(
                         "select Description || WasProcessed || TotalAmount from notes where _rowid = ?"),
                     {key})
                .toString(),
            "Rechnungfalse0.0");
  // The key appears just in the where clause, so it is bound last, after the five values.
  EXPECT_EQ(rec.log,
            QStringList{QStringLiteral("(Datenbank.ModifyRecordOfPreSave) SQLExceute UPDATE notes SET "
                                       "Description = ?, WasProcessed = ?, TotalAmount = ?, NoteDate = ?, "
                                       "Itemcount = ? where _rowid = ?")});

  // An insert the database refuses: message, log line, rollback, false.
  t.setPreSaveValue(1, QString());  // Description is NOT NULL
  rec.messages.clear();
  EXPECT_FALSE(Datenbank::NewRecordOfPreSave(QStringLiteral("notes"), 6, t));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  // The transaction must be closed again. The two rows counted next are those of the earlier
  // inserts, the first of them now changed to Rechnung.
  EXPECT_FALSE(db.db().InTransaction());
  EXPECT_EQ(db.count(QStringLiteral("notes")), 2);

  // A date that does not read stops before anything is written.
  t.setPreSaveValue(1, QStringLiteral("x"));
  t.setPreSaveValue(4, QStringLiteral("kein Datum"));
  rec.messages.clear();
  // Unlike the unknown yes/no text, which is left out, an unreadable date refuses the record as a
  // whole, with one message.
  EXPECT_FALSE(Datenbank::NewRecordOfPreSave(QStringLiteral("notes"), 6, t));
  EXPECT_EQ(rec.messages.size(), 1);
  EXPECT_EQ(db.count(QStringLiteral("notes")), 2);
}
