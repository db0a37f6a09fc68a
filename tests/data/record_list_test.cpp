// Listing a table's rows in a list control.
#include "FieldListStyle.h"
#include "RecordEngine.h"
#include "record_support.h"

#include <QCoreApplication>
#include <QHeaderView>

using namespace recordtest;

namespace {

QString cell(const QTableWidget* list, int row, int column) {
  const QTableWidgetItem* item = list->item(row, column);
  return item ? item->text() : QString();
}

FieldTable unitFields() {
  FieldTable t = fieldTable({{"EditID", "_rowid", "S"}, {"EditName", "Name", "S"}});
  return t;
}

}  // namespace

// The rows go in by ascending key, but the list sorts by name: Kilo (5), Meter (9), Stück (3). Key
// 5 in row 0 shows that the sort column decides the order, not the key.
TEST(RecordList, ReadAllListsKeyAndNamesInOrder) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into units (_rowid, name) values (3, 'Stück'), (5, 'Kilo'), (9, 'Meter')"));
  QTableWidget list;
  ASSERT_TRUE(
      Datenbank::ReadAll(QStringLiteral("units"), QStringLiteral("name"), 2, unitFields(), nullptr, &list));
  ASSERT_EQ(list.rowCount(), 3);
  EXPECT_EQ(cell(&list, 0, 0), "5");
  EXPECT_EQ(cell(&list, 0, 1), "Kilo");
  EXPECT_EQ(cell(&list, 2, 1), "Stück");
  EXPECT_TRUE(rec.log.contains(QStringLiteral("(Datenbank.ReadAll) ::: Enter fuer Tablename=units")));
  EXPECT_TRUE(rec.log.contains(QStringLiteral("(Datenbank.ReadAll) ::: Exit")));
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(RecordList, CellsFollowTheTypeCodes) {
  Database db;
  Recorder rec;
  const QString picture = samplePictureBase64();
  db.exec(
      QStringLiteral(
          "insert into things (_rowid, name, qty, price, amount, day, tm, stamp, active, photo, note, code) "
          "values (1, 'A', 1234567, -1234.5, 1234567.891, '2024-03-05', '14:30:00', "
          "'2024-03-05 14:30:15', 'true', ?, 'nie gezeigt', 'c1')"),
      {picture});
  db.exec(QStringLiteral("insert into things (_rowid, name) values (2, 'B')"));
  QTableWidget list;
  ASSERT_TRUE(Datenbank::ReadAll(QStringLiteral("things"), QStringLiteral("_rowid"), kThingFields,
                                 thingFields(), nullptr, &list));
  ASSERT_EQ(list.rowCount(), 2);
  // Whole numbers get dots between thousands, decimals two places after a comma: 1234567.891 gives
  // 1.234.567,89 and -1234.5 gives -1.234,50. Field 10 holds 'nie gezeigt' in the table but stays
  // empty in the list. It still takes up its column, so 'c1' remains at index 11.
  const QStringList first = {"1",          "A",        "1.234.567",           "-1.234,50", "1.234.567,89",
                             "05.03.2024", "14:30:00", "05.03.2024 14:30:15", "Ja",        picture,
                             "",           "c1"};
  for (int i = 0; i < kThingFields; ++i) EXPECT_EQ(cell(&list, 0, i), first[i]) << i;
  // NULL values: empty text, 0,00, 0, Nein, no date.
  const QStringList second = {"2", "B", "0", "0,00", "0,00", "", "", "", "Nein", "", "", ""};
  for (int i = 0; i < kThingFields; ++i) EXPECT_EQ(cell(&list, 1, i), second[i]) << i;
  EXPECT_EQ(rec.logCount(QStringLiteral("Gewünschte Feldignoranz")), 2);  // one per row for the "-" field
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(RecordList, EmptyTableEmptiesTheList) {
  Database db;
  Recorder rec;
  // Four rows to start with, so a row count of 0 can only come from the read emptying the list.
  // Finding no rows is a success: the call returns true and the user gets no message.
  QTableWidget list(4, 2);
  ASSERT_TRUE(
      Datenbank::ReadAll(QStringLiteral("units"), QStringLiteral("name"), 2, unitFields(), nullptr, &list));
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_EQ(
      rec.log,
      (QStringList{QStringLiteral("(Datenbank.ReadAll) ::: Enter fuer Tablename=units"),
                   QStringLiteral("(Datenbank.CopyRecordset2Listbox) ::: Enter"),
                   QStringLiteral("(Datenbank.CopyRecordset2Listbox) Keine Datensätze im Recordset gefunden"),
                   QStringLiteral("(Datenbank.ReadAll) ::: Exit")}));
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(RecordList, FailedQueryKeepsTheListAndTellsTheUser) {
  Database db;
  Recorder rec;
  QTableWidget list(1, 2);
  // The marker "alt" has to survive: the old content may be given up only once the query has
  // succeeded.
  list.setItem(0, 1, new QTableWidgetItem(QStringLiteral("alt")));
  // An empty sort text leaves "order by" with nothing behind it, which is a syntax error for the
  // database.
  EXPECT_FALSE(Datenbank::ReadAll(QStringLiteral("units"), QString(), 2, unitFields(), nullptr, &list));
  EXPECT_EQ(list.rowCount(), 1);
  EXPECT_EQ(cell(&list, 0, 1), "alt");
  EXPECT_EQ(rec.beeps, 1);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith(QStringLiteral("Im System trat ein Datenbankfehler auf : ")));
  bool logged = false;
  for (const QString& line : rec.log)
    logged |= line.startsWith(QStringLiteral("(Datenbank.ReadAll) Datenbankfehler ")) &&
              line.endsWith(QStringLiteral("  SQL String:select _rowid,Name from units order by  "));
  EXPECT_TRUE(logged);
}

TEST(RecordList, MissingColumnAndUnknownCodeAreReportedOncePerField) {
  Database db;
  Recorder rec;
  // Three rows are needed to tell one report per field from one per row: the two bad fields would
  // otherwise give six messages instead of two.
  db.exec(QStringLiteral("insert into units (name) values ('a'), ('b'), ('c')"));
  // The third field has no column: the result is one short.
  FieldTable t = fieldTable({{"", "_rowid", "S"}, {"", "name", "X"}, {"", "", "S"}});
  QTableWidget list;
  ASSERT_TRUE(Datenbank::ReadAll(QStringLiteral("units"), QStringLiteral("name"), 3, t, nullptr, &list));
  EXPECT_EQ(list.rowCount(), 3);
  EXPECT_EQ(cell(&list, 0, 1), "");
  EXPECT_EQ(rec.messages,
            (QStringList{QStringLiteral("((Datenbank.CopyRecordset2ListBox) Unbekannter Datentyp des Feldes"),
                         QStringLiteral("(Datenbank.CopyRecordset2Listbox) Datenfeld leer")}));
}

TEST(RecordList, ReadAllSqlBindsItsValues) {
  Database db;
  Recorder rec;
  // The doubled quote is SQL for one apostrophe, so the stored name is Kilo's. Bound as a value it
  // needs no doubling; pasted into the statement it would end the text early.
  db.exec(QStringLiteral("insert into units (name) values ('Kilo'), ('Meter'), ('Kilo''s')"));
  QTableWidget list;
  ASSERT_TRUE(Datenbank::ReadAllSQL(QStringLiteral("select _rowid, name from units where name = ?"),
                                    unitFields(), nullptr, &list, {QStringLiteral("Kilo's")}));
  ASSERT_EQ(list.rowCount(), 1);
  EXPECT_EQ(cell(&list, 0, 1), "Kilo's");
  EXPECT_TRUE(rec.log.contains(QStringLiteral("(Datenbank.ReadAllSQL) ::: Enter")));
}

TEST(RecordList, WithoutConnectionNothingHappens) {
  Recorder rec;
  Datenbank::deinitialize();
  QTableWidget list(2, 2);
  EXPECT_FALSE(
      Datenbank::ReadAll(QStringLiteral("units"), QStringLiteral("name"), 2, unitFields(), nullptr, &list));
  EXPECT_EQ(list.rowCount(), 2);
  EXPECT_TRUE(rec.messages.isEmpty());
}

TEST(RecordList, SortColumnsFromTheHeaderAreCheckedAgainstTheFieldTable) {
  Database db;
  Recorder rec;
  db.exec(QStringLiteral("insert into units (name) values ('b'), ('a'), ('c')"));
  const FieldTable t = unitFields();
  EXPECT_EQ(Datenbank::ListSortOrder(t, 2, 1, false), std::optional<QString>(QStringLiteral("Name")));
  EXPECT_EQ(Datenbank::ListSortOrder(t, 2, 1, true), std::optional<QString>(QStringLiteral("Name DESC")));
  // Columns count from 0 and must lie below the field count passed in. With a count of 2, column 2
  // is out; with a count of 1, column 1 is out too, even though the table has that field.
  EXPECT_EQ(Datenbank::ListSortOrder(t, 2, 2, false), std::nullopt);
  EXPECT_EQ(Datenbank::ListSortOrder(t, 1, 1, false), std::nullopt);
  FieldTable evil = t;
  // A sort column becomes part of the statement's text and can't be bound like a value, so a
  // Column entry that holds more than a name gives no sort order at all.
  evil.setCell(FieldTable::Column, 1, QStringLiteral("name; drop table units"));
  EXPECT_EQ(Datenbank::ListSortOrder(evil, 2, 1, false), std::nullopt);

  QTableWidget list;
  ASSERT_TRUE(Datenbank::ReadAllSorted(QStringLiteral("units"), 1, true, 2, t, nullptr, &list));
  EXPECT_EQ(cell(&list, 0, 1), "c");
  EXPECT_FALSE(Datenbank::ReadAllSorted(QStringLiteral("units"), 1, true, 2, evil, nullptr, &list));
  EXPECT_EQ(db.count(QStringLiteral("units")), 3);
}

TEST(RecordList, ListStyleSetsColumnsHeadingsAndWidths) {
  FieldTable t(3, false);
  // 0% hides a column, a percentage is a share of the viewport's width, and * takes what is left.
  const char* widths[] = {"0%", "*", "40%"};
  const char* headings[] = {"ID", "Name", "Betrag"};
  for (int i = 0; i < 3; ++i) {
    t.setCell(FieldTable::Width, i, QString::fromLatin1(widths[i]));
    t.setCell(FieldTable::Header, i, QString::fromLatin1(headings[i]));
    t.setCell(FieldTable::TypeCode, i, i == 2 ? QStringLiteral("D") : QStringLiteral("S"));
  }
  QTableWidget list;
  list.resize(400, 200);
  // Qt holds back resize events for a hidden widget, so the list is shown before its viewport is
  // measured.
  list.show();
  Vazizodu::ListStyle(&list, 3, t);
  EXPECT_EQ(list.columnCount(), 3);
  EXPECT_EQ(list.horizontalHeaderItem(1)->text(), "Name");
  EXPECT_TRUE(list.isColumnHidden(0));
  EXPECT_FALSE(list.isColumnHidden(1));
  const int viewport = list.viewport()->width();
  EXPECT_EQ(list.columnWidth(2), viewport * 40 / 100);
  // The rest is found by subtraction, not as 60%, because the share is rounded down. At a viewport
  // of 398 the columns get 159 and 239, which fill it; 398 * 60 / 100 would leave one pixel over.
  EXPECT_EQ(list.columnWidth(1), viewport - viewport * 40 / 100);
  list.resize(800, 200);
  // Pending events are handled first, so that the widths are measured after the list has reacted
  // to its new size.
  QCoreApplication::processEvents();
  EXPECT_EQ(list.columnWidth(2), list.viewport()->width() * 40 / 100);
  Vazizodu::ListStyle(&list, 3, t);  // a second call replaces the first
  // No events run between the second call and this count, so a helper object merely marked with
  // deleteLater would still be found here.
  EXPECT_EQ(
      list.findChildren<QObject*>(QStringLiteral("FieldListStyleWidths"), Qt::FindDirectChildrenOnly).size(),
      1);
  Vazizodu::ListStyle(nullptr, 3, t);
}
