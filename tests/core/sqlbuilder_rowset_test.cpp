// Tests of the row set and its dictionaries, the conversions of query results
// into row sets, the column type codes, and the conversion of values by type
// code (yes/no readings, German number input, dates, currency).
#include "db/cSmartSQL.h"
#include "db/RowSet.h"
#include "db/smartSQLRowset.h"
#include "global/VazizoduFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <type_traits>

using mSmartSQL::Currency;
using mSmartSQL::QueryResult;

namespace {

// Two rows whose ids, 3 and 4, differ from their positions, 0 and 1, so a lookup by position
// instead of by id would show up. The second row's date is an invalid QVariant, the form a
// database NULL takes here. The result comes back by value, so a test may clear or change its rows
// without touching another test.
QueryResult notesResult() {
  QueryResult r;
  r.columnNames = {"_rowid", "notenumber", "noteDate", "total"};
  r.columnTypes = {"INTEGER", "TEXT", "DATE", "DOUBLE"};
  r.rows = {{qint64(3), QString("A-3"), QString("2024-03-05"), 12.5},
            {qint64(4), QString("A-4"), QVariant(), 7.0}};
  return r;
}

// --- Dictionary --------------------------------------------------------------------------

TEST(SqlBuilderDictionary, KeysCompareWithoutRegardToCaseAndNumbersByValue) {
  cDictionary d;
  d.SetValue("noteDate", 1);
  // The second spelling finds the existing entry: its value becomes 2, but the key stays
  // "noteDate" as first written, which is what Keys() reports.
  d.SetValue("notedate", 2);
  EXPECT_EQ(d.Count(), 1);
  EXPECT_EQ(d.Value("NOTEDATE"), QVariant(2));
  EXPECT_EQ(d.Keys(), QVariantList({QString("noteDate")}));

  // A number key matches by value whatever its C++ type, so int 17 is found as qint64 and as 17.0.
  // The text "17" is a different key, because text and numbers are not converted into one another.
  d.SetValue(17, "int");
  EXPECT_TRUE(d.HasKey(qint64(17)));
  EXPECT_TRUE(d.HasKey(17.0));
  EXPECT_FALSE(d.HasKey(QString("17")));
  // An invalid QVariant is a usable key of its own. Rows without an id depend on this later, in
  // toDictionary.
  d.SetValue(QVariant(), "nil");
  EXPECT_EQ(d.Value(QVariant()), QVariant("nil"));
  EXPECT_EQ(d.Count(), 3);

  EXPECT_FALSE(d.HasKey("missing"));
  // A missing key reads as an invalid QVariant, exactly like a stored null; HasKey tells the two
  // apart, and Lookup lets the caller name the fallback.
  EXPECT_FALSE(d.Value("missing").isValid());
  EXPECT_EQ(d.Lookup("missing", 5), QVariant(5));

  // Remove ignores case like the lookups and reports whether an entry was there, so the second
  // call answers false. The remaining keys keep their order of insertion.
  EXPECT_TRUE(d.Remove("NoteDate"));
  EXPECT_FALSE(d.Remove("NoteDate"));
  EXPECT_EQ(d.Keys(), QVariantList({17, QVariant()}));
  EXPECT_EQ(d.Value(17), QVariant("int"));

  // Clone copies the table of entries but not the dictionaries inside it. The new key "extra"
  // stays in the copy, while a change made through the copy's "inner" reaches the shared object
  // that the original also holds.
  auto inner = std::make_shared<cDictionary>();
  d.SetValue("inner", cDictionary::ToVariant(inner));
  DictionaryRef copy = d.Clone();
  copy->SetValue("extra", 1);
  EXPECT_FALSE(d.HasKey("extra"));
  copy->DictionaryValue("inner")->SetValue("seen", true);
  EXPECT_TRUE(inner->HasKey("SEEN"));
  // Key 17 holds the text "int", so asking for it as a dictionary gives a null pointer and no
  // error; callers have to check before they dereference.
  EXPECT_EQ(d.DictionaryValue(17), nullptr);

  // At this point the entries are 17, the null key and "inner", so the loop has to come to three,
  // the same as Count().
  qsizetype n = 0;
  for (const auto& [key, value] : d) {
    (void)key;
    (void)value;
    ++n;
  }
  EXPECT_EQ(n, d.Count());
  d.Clear();
  EXPECT_EQ(d.Count(), 0);
}

// --- Row set --------------------------------------------------------------------------------

TEST(SqlBuilderRowset, NewRowsetHoldsTwoEmptyDictionaries) {
  smartSQLRowset rs;
  // The two parts are ordinary entries of the row set itself, which is why Count() is 2 before any
  // row has been loaded. Count() on the row set therefore says nothing about the number of rows;
  // DataDictionary()->Count() does.
  EXPECT_EQ(rs.Count(), 2);
  EXPECT_EQ(rs.Keys(), QVariantList({QString("DataDictionary"), QString("TypeDictionary")}));
  ASSERT_NE(rs.DataDictionary(), nullptr);
  ASSERT_NE(rs.TypeDictionary(), nullptr);
  EXPECT_EQ(rs.DataDictionary()->Count(), 0);
  // These compare pointers: the named accessor and the case-insensitive lookup must hand out the
  // same object, so that a write through one is seen through the other.
  EXPECT_EQ(rs.DictionaryValue("dataDictionary"), rs.DataDictionary());
  EXPECT_EQ(rs.DictionaryValue("typeDictionary"), rs.TypeDictionary());
  // With no rows there is no first item, and the result is a null pointer and not an empty row.
  EXPECT_EQ(rs.FirstItem(), nullptr);
}

TEST(SqlBuilderRowset, ToDictionaryKeysRowsByIdAndKeepsValues) {
  const smartSQLRowsetRef rs = mSmartSQL::toDictionary(notesResult(), "_rowid");
  const DictionaryRef data = rs->DataDictionary();
  ASSERT_EQ(data->Count(), 2);
  EXPECT_EQ(data->Keys(), QVariantList({qint64(3), qint64(4)}));
  // The argument is a row id, not an index: the key was stored as qint64(4), and the int 4 matches
  // it by value.
  const DictionaryRef row4 = data->DictionaryValue(4);
  ASSERT_NE(row4, nullptr);
  EXPECT_EQ(row4->Value("notenumber"), QVariant(QString("A-4")));
  // The NULL date is still a column of the row, but its value is invalid, the same answer an
  // unknown column name would give.
  EXPECT_FALSE(row4->Value("notedate").isValid());
  EXPECT_EQ(row4->Value("total").typeId(), QMetaType::Double);
  // The first item is the first row of the result, id 3. Its date is still the text from the
  // query; conversion is left to DisplayText, guided by the type code.
  EXPECT_EQ(rs->FirstItem()->Value("NOTEDATE"), QVariant(QString("2024-03-05")));

  const DictionaryRef types = rs->TypeDictionary();
  // The codes come from the declared column types, not from the values: DATE gives "DS" although
  // the cells hold text or nothing. They are what DisplayText and StoreValue take as their second
  // argument.
  EXPECT_EQ(types->Value("_rowid"), QVariant("I"));
  EXPECT_EQ(types->Value("notenumber"), QVariant("S"));
  EXPECT_EQ(types->Value("notedate"), QVariant("DS"));
  EXPECT_EQ(types->Value("Total"), QVariant("D"));
}

TEST(SqlBuilderRowset, FirstItemIsTheStoredRowItself) {
  const smartSQLRowsetRef rs = mSmartSQL::toDictionary(notesResult(), "_rowid");
  // FirstItem shares the row with the data dictionary, so an edit made through it is visible when
  // the row is fetched again by its id. If it returned a copy, the change would be lost.
  rs->FirstItem()->SetValue("noteDate", QDate(2025, 1, 2));
  EXPECT_EQ(rs->DataDictionary()->DictionaryValue(3)->Value("notedate"), QVariant(QDate(2025, 1, 2)));
}

TEST(SqlBuilderRowset, ToDictionaryEdgeCases) {
  QueryResult empty = notesResult();
  // Column information survives without rows: the four type codes are still there, while the data
  // part is empty.
  empty.rows.clear();
  smartSQLRowsetRef rs = mSmartSQL::toDictionary(empty, "_rowid");
  EXPECT_EQ(rs->TypeDictionary()->Count(), 4);
  EXPECT_EQ(rs->DataDictionary()->Count(), 0);
  EXPECT_EQ(rs->FirstItem(), nullptr);

  // Two rows with the same id 1 end up as one entry, and the later row wins. The id column is
  // found although its name is written "_ROWID" here and "_rowid" in the call.
  QueryResult same;
  same.columnNames = {"_ROWID", "v"};
  same.columnTypes = {"INTEGER", "TEXT"};
  same.rows = {{qint64(1), QString("first")}, {qint64(1), QString("later")}};
  rs = mSmartSQL::toDictionary(same, "_rowid");
  ASSERT_EQ(rs->DataDictionary()->Count(), 1);
  EXPECT_EQ(rs->FirstItem()->Value("v"), QVariant(QString("later")));

  // No column is called "id", so both rows fall under the null key and the second replaces the
  // first. A wrong id column name therefore loses rows without an error.
  rs = mSmartSQL::toDictionary(same, "id");
  ASSERT_EQ(rs->DataDictionary()->Count(), 1);
  EXPECT_TRUE(rs->DataDictionary()->HasKey(QVariant()));
  EXPECT_EQ(rs->FirstItem()->Value("v"), QVariant(QString("later")));

  // A join can deliver the same column name twice. For the id column the first value, 7, is kept
  // so that it still agrees with the row's key; for "name" the last value, 2.5, replaces "a". That
  // leaves two columns in the row out of four.
  QueryResult join;
  join.columnNames = {"_rowid", "name", "_rowid", "name"};
  join.columnTypes = {"INTEGER", "TEXT", "TEXT", "DOUBLE"};
  join.rows = {{qint64(7), QString("a"), QString("other"), 2.5}};
  rs = mSmartSQL::toDictionary(join, "_rowid");
  const DictionaryRef row = rs->DataDictionary()->DictionaryValue(7);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Value("_rowid"), QVariant(qint64(7)));
  EXPECT_EQ(row->Value("name"), QVariant(2.5));
  EXPECT_EQ(row->Count(), 2);
  // The type dictionary has no such exception for the id: the last column wins for both names, so
  // "_rowid" reports "S" although the value kept is the integer 7.
  EXPECT_EQ(rs->TypeDictionary()->Value("_rowid"), QVariant("S"));
  EXPECT_EQ(rs->TypeDictionary()->Value("name"), QVariant("D"));

  // Three gaps at once: a null id becomes the null key, a row shorter than the column list reads
  // as null in the cells it lacks, and a column without a declared type gets the code "U".
  QueryResult nullId;
  nullId.columnNames = {"_rowid", "v"};
  nullId.rows = {{QVariant(), 1}, {qint64(2)}};
  rs = mSmartSQL::toDictionary(nullId, "_rowid");
  EXPECT_EQ(rs->DataDictionary()->Keys(), QVariantList({QVariant(), qint64(2)}));
  EXPECT_FALSE(rs->DataDictionary()->DictionaryValue(2)->Value("v").isValid());
  EXPECT_EQ(rs->TypeDictionary()->Value("v"), QVariant("U"));
}

TEST(SqlBuilderRowset, ToEmptyDictionaryMakesOneNewRecord) {
  QueryResult r = notesResult();
  r.rows.clear();
  // The new record is keyed by the given placeholder id, and its id column carries the same -1.
  // The other columns exist with null values, so HasKey is true for them and code that walks the
  // columns sees all four.
  smartSQLRowsetRef rs = mSmartSQL::toEmptyDictionary(r, "_ROWID", -1);
  ASSERT_EQ(rs->DataDictionary()->Count(), 1);
  EXPECT_EQ(rs->DataDictionary()->Keys(), QVariantList({-1}));
  const DictionaryRef row = rs->FirstItem();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Value("_rowid"), QVariant(-1));
  EXPECT_TRUE(row->HasKey("notenumber"));
  EXPECT_FALSE(row->Value("notenumber").isValid());
  EXPECT_EQ(row->Count(), 4);
  EXPECT_EQ(rs->TypeDictionary()->Value("total"), QVariant("D"));

  // Without a matching id column the placeholder has nowhere to go: the record is keyed by null,
  // and no extra "id" column is added to the four.
  rs = mSmartSQL::toEmptyDictionary(notesResult(), "id", -1);
  EXPECT_TRUE(rs->DataDictionary()->HasKey(QVariant()));
  EXPECT_EQ(rs->FirstItem()->Count(), 4);
}

// A query result read from SQLite the way the database layer delivers it, then
// converted: the path a controller takes for its selected row.
TEST(SqlBuilderRowset, ConvertsARealSQLiteResult) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // One column for each kind of value. SQLite keeps 'true' and the date as text despite the
  // BOOLEAN and DATE declarations, since neither text looks like a number.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE customers (_rowid INTEGER PRIMARY KEY, Name1 TEXT, Sex BOOLEAN,"
                         " Turnover DOUBLE, Birth DATE, logo BLOB);"
                         "INSERT INTO customers VALUES (5, 'Müller', 'true', 1234.5, '1990-01-02', x'0102');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // No columns are named, so the test relies on the builder selecting the table's six columns in
  // their declared order; expectedCodes below is compared by position.
  cSmartSQL sql;
  sql.AddTable("customers");
  sql.AddSimpleWhereClause("_rowid", 5, "customers");
  sqlite3_stmt* stmt = nullptr;
  // The UTF-8 bytes are a temporary that lives until the end of this call, which is enough because
  // SQLite does not need the text after preparing. The -1 makes it read up to the terminating
  // zero.
  ASSERT_EQ(sqlite3_prepare_v2(db, sql.SQL().toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK);
  QueryResult r;
  for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
    r.columnNames << QString::fromUtf8(sqlite3_column_name(stmt, i));
    // SQLite returns a null pointer here for a result column that is an expression and not a table
    // column; it becomes an empty type name, which maps to "U".
    const char* decl = sqlite3_column_decltype(stmt, i);
    r.columnTypes << (decl ? QString::fromUtf8(decl) : QString());
  }
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    QVariantList row;
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      // The switch goes by the type of the stored value, not the declared one, because SQLite can
      // hold a different type in each row of a column.
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
          row << QVariant(qint64(sqlite3_column_int64(stmt, i)));
          break;
        case SQLITE_FLOAT:
          row << QVariant(sqlite3_column_double(stmt, i));
          break;
        case SQLITE_TEXT:
          // The text has to be copied into a QString, since SQLite's pointer is valid only until
          // the next step or the finalize.
          row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))));
          break;
        case SQLITE_BLOB:
          // The length is passed explicitly because a blob may contain zero bytes, where a plain C
          // string would end.
          row << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                     sqlite3_column_bytes(stmt, i)));
          break;
        default:
          row << QVariant();
          break;
      }
    }
    r.rows << row;
  }
  // The statement goes first, as sqlite3_close refuses to close a connection that still has one
  // open. The result holds its own copies, so it can be converted after the database is gone.
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  const smartSQLRowsetRef rs = mSmartSQL::toDictionary(r, "_rowid");
  const DictionaryRef row = rs->FirstItem();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(rs->DataDictionary()->Keys(), QVariantList({qint64(5)}));
  const DictionaryRef types = rs->TypeDictionary();
  // In table order: _rowid, Name1, Sex, Turnover, Birth, logo.
  const QStringList expectedCodes = {"I", "S", "B", "D", "DS", "BIN"};
  for (qsizetype i = 0; i < r.columnNames.size(); ++i)
    EXPECT_EQ(types->Value(r.columnNames.at(i)).toString(), expectedCodes.at(i))
        << r.columnNames.at(i).toStdString();
  // The stored values go through the display step with the code of their column: 'true' becomes
  // "Ja", 1234.5 gets German separators, the ISO date is turned round and the two blob bytes
  // appear as Base64.
  EXPECT_EQ(mSmartSQL::DisplayText(row->Value("name1"), "S"), QString("Müller"));
  EXPECT_EQ(mSmartSQL::DisplayText(row->Value("sex"), "B"), "Ja");
  EXPECT_EQ(mSmartSQL::DisplayText(row->Value("turnover"), "D"), "1.234,5");
  EXPECT_EQ(mSmartSQL::DisplayText(row->Value("birth"), "DS"), "02.01.1990");
  EXPECT_EQ(mSmartSQL::DisplayText(row->Value("logo"), "BIN"), "AQI=");
}

// --- Column types ---------------------------------------------------------------------------------

TEST(SqlBuilderTypes, ColumnTypeNumbersAndCodes) {
  // Several numbers share a code, so the mapping cannot be reversed. Numbers outside the table,
  // such as 20 and -1, give an empty code, which differs from the "U" that 255 gives.
  const std::pair<int, const char*> codes[] = {
      {0, "NULL"}, {1, "I"},    {2, "I"},    {3, "I"},    {19, "I"},  {4, "S"},    {5, "S"},  {18, "S"},
      {6, "D"},    {7, "D"},    {13, "D"},   {8, "DS"},   {9, "TS"},  {10, "DTS"}, {11, "C"}, {12, "B"},
      {14, "BIN"}, {15, "BIN"}, {16, "BIN"}, {17, "BIN"}, {255, "U"}, {20, ""},    {-1, ""}};
  for (const auto& [number, code] : codes)
    EXPECT_EQ(mSmartSQL::TypeCodeForColumnType(number), code) << number;

  // Case and a length such as "(40)" do not matter. Here an unknown name gives "U", unlike the
  // empty code for an unknown number.
  const std::pair<const char*, const char*> declared[] = {{"INTEGER", "I"},
                                                          {"int", "I"},
                                                          {"BIGINT", "I"},
                                                          {"TEXT", "S"},
                                                          {"VARCHAR(40)", "S"},
                                                          {"DOUBLE", "D"},
                                                          {"REAL", "D"},
                                                          {"FLOAT", "D"},
                                                          {"NUMERIC", "D"},
                                                          {"DATE", "DS"},
                                                          {"TIME", "TS"},
                                                          {"TIMESTAMP", "DTS"},
                                                          {"datetime", "DTS"},
                                                          {"CURRENCY", "C"},
                                                          {"BOOLEAN", "B"},
                                                          {"BLOB", "BIN"},
                                                          {"", "U"},
                                                          {"PICTURE", "U"},
                                                          {"NULL", "NULL"}};
  for (const auto& [name, code] : declared) EXPECT_EQ(mSmartSQL::TypeCodeForDeclaredType(name), code) << name;
}

// --- Values by type code ------------------------------------------------------------------------------

TEST(SqlBuilderTypes, YesNoReadings) {
  // The match is exact apart from letter case: "ja " with its trailing blank is a no, and of the
  // numbers 1 counts as yes while 2 does not, so this is not C++'s non-zero rule.
  const std::pair<QVariant, bool> cases[] = {{QString("true"), true},
                                             {QString("TRUE"), true},
                                             {QString("1"), true},
                                             {QString("Ja"), true},
                                             {QString("ja "), false},
                                             {QString::fromUtf8("✔"), true},
                                             {QString::fromUtf8("✔️"), false},  // with U+FE0F: another text
                                             {1, true},
                                             {qint64(1), true},
                                             {true, true},
                                             {1.0, true},
                                             {QString("false"), false},
                                             {QString("0"), false},
                                             {QString("Nein"), false},
                                             {QString(""), false},
                                             {QVariant(), false},
                                             {0, false},
                                             {2, false},
                                             {false, false},
                                             {QString("yes"), false}};
  for (const auto& [value, yes] : cases)
    EXPECT_EQ(mSmartSQL::IsTrue(value), yes) << value.toString().toStdString();
}

TEST(SqlBuilderTypes, EveryYesNoReaderAgrees) {
  // The readers are compared with one another and not with fixed answers; YesNoReadings pins down
  // the answers themselves. A change to one reader alone shows up here.
  const QVariant values[] = {QString("true"), QString("JA"), QString::fromUtf8("✔"), QString(" Ja"),
                             QString("true "), QString("Nein"), QString("0"), QByteArray("1"),
                             1, qint64(2), 1.0, true, false, QVariant()};
  for (const QVariant& v : values) {
    const bool yes = Vazizodu::CheckBooleanValue(v);
    EXPECT_EQ(mSmartSQL::IsTrue(v), yes) << v.toString().toStdString();
    EXPECT_EQ(DatabaseColumn("c", v).BooleanValue(), yes) << v.toString().toStdString();
  }
  // A typed entry is trimmed before it is read.
  EXPECT_EQ(mSmartSQL::StoreValue(" ja ", "B"), QVariant(QString("true")));
  // A yes/no entry is stored as the text "true" or "false", which DisplayText turns back into "Ja"
  // and "Nein".
  EXPECT_EQ(mSmartSQL::StoreValue("nein", "B"), QVariant(QString("false")));
}

TEST(SqlBuilderTypes, GermanNumberInput) {
  struct IntCase {
    const char* text;
    bool ok;
    qint64 value;
  };
  // Dots are accepted only as separators of groups of three digits: "1.234" is 1234, while "12.34"
  // and "1.2345" are refused. A fraction passes if it is zero, so "1.234,00" is 1234 but
  // "1.234,50" fails instead of being rounded. The last entry has too many digits for a qint64.
  const IntCase ints[] = {{"1234", true, 1234},   {"1.234", true, 1234}, {"-1.234.567", true, -1234567},
                          {" 42 ", true, 42},     {"+7", true, 7},       {"1.234,00", true, 1234},
                          {"1.234,50", false, 0}, {"12.34", false, 0},   {"1.2345", false, 0},
                          {"", false, 0},         {"abc", false, 0},     {"99999999999999999999", false, 0}};
  for (const IntCase& c : ints) {
    qint64 v = 0;
    EXPECT_EQ(mSmartSQL::ParseInteger(c.text, &v), c.ok) << c.text;
    // The output is checked only after success; nothing is laid down here about its content when
    // parsing fails.
    if (c.ok) { EXPECT_EQ(v, c.value) << c.text; }
  }
  struct DoubleCase {
    const char* text;
    bool ok;
    double value;
  };
  // A single dot is read by what follows it. Three digits make it a group separator, so "1.234" is
  // 1234; otherwise it is a decimal point, so "12.75" is 12.75 and "1.5" is 1.5. With a comma
  // present the dots are groups: "1.234.567,891" is 1234567.891. The digits before or after the
  // comma may be missing, but a second comma or an uneven group is refused.
  const DoubleCase doubles[] = {{"1.234,50", true, 1234.5},
                                {"1.234", true, 1234},
                                {"1234,5", true, 1234.5},
                                {"-0,5", true, -0.5},
                                {",5", true, 0.5},
                                {"12.75", true, 12.75},
                                {"1.5", true, 1.5},
                                {"1.234.567,891", true, 1234567.891},
                                {"12", true, 12},
                                {"1,2,3", false, 0},
                                {"1.23.4", false, 0},
                                {"", false, 0},
                                {"x", false, 0},
                                {"1,", true, 1}};
  for (const DoubleCase& c : doubles) {
    double v = 0;
    EXPECT_EQ(mSmartSQL::ParseDouble(c.text, &v), c.ok) << c.text;
    if (c.ok) { EXPECT_DOUBLE_EQ(v, c.value) << c.text; }
  }
}

TEST(SqlBuilderTypes, DisplayTextForEveryTypeCode) {
  const QDateTime march5(QDate(2024, 3, 5), QTime(14, 30, 0));
  struct Case {
    QVariant value;
    const char* code;
    QString shown;
  };
  // Points that are easy to break: raw currency counts ten-thousandths, so -12345 is -1.2345 and
  // shows as "-1,23", while -5 rounds to "0,00" without a minus sign. Integers are shown without
  // group dots, doubles with them. Text that is no date passes through unchanged. A null is "Nein"
  // for "B" but empty for "I" and "S", and the code "NULL" hides even a real value.
  const Case cases[] = {
      {QString("Müller"), "S", QString::fromUtf8("Müller")},
      {QByteArray("Gr\xc3\xbc\xc3\x9f"
                  "e"),
       "S", QString::fromUtf8("Grüße")},
      {qint64(1234567), "I", "1234567"},
      {QString("1.234"), "I", "1234"},
      {12.0, "I", "12"},
      {1234.5, "D", "1.234,5"},
      {0.1, "D", "0,1"},
      {QString("12.75"), "D", "12,75"},
      {qint64(3), "D", "3"},
      {1234.5, "C", "1.234,50"},
      {QVariant::fromValue(Currency::fromRaw(-5)), "C", "0,00"},
      {QVariant::fromValue(Currency::fromRaw(-12345)), "C", "-1,23"},
      {QString("2024-03-05"), "DS", "05.03.2024"},
      {march5, "DS", "05.03.2024"},
      {QString("14:30:00"), "TS", "14:30:00"},
      {march5, "TS", "14:30:00"},
      {QString("2024-03-05 14:30:00"), "DTS", "05.03.2024 14:30:00"},
      {march5, "DTS", "05.03.2024 14:30:00"},
      {QString("kein Datum"), "DS", "kein Datum"},
      {QString("true"), "B", "Ja"},
      {QString("false"), "B", "Nein"},
      {QVariant(), "B", "Nein"},
      {QByteArray("\x01\x02", 2), "BIN", "AQI="},
      {QString("iVBORw0KGgo="), "P", "iVBORw0KGgo="},
      {QString("x"), "U", "x"},
      {QString("x"), "NULL", ""},
      {QString("frei"), "-", "frei"},
      {QVariant(), "I", ""},
      {QVariant(), "S", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mSmartSQL::DisplayText(c.value, c.code), c.shown) << c.code << " " << c.shown.toStdString();
  }
}

TEST(SqlBuilderTypes, StoreValueForEveryTypeCode) {
  struct Case {
    const char* text;
    const char* code;
    bool ok;
    QVariant stored;
  };
  // A null result has two meanings that only the ok flag separates: an empty entry is accepted and
  // stored as null, while "abc" as a number or 31 February is refused. Text keeps its blanks, so "
  // 0815 " is unchanged, and picture text loses its white space. Currency is rounded to four
  // decimals, 1.234,56789 to 1234.5679. A date alone is enough for "DTS" and gets midnight, but
  // "TS" does not accept it.
  const Case cases[] = {
      {"Müller", "S", true, QString::fromUtf8("Müller")},
      {" 0815 ", "S", true, QString(" 0815 ")},
      {"1.234", "I", true, qint64(1234)},
      {"12,5", "I", false, QVariant()},
      {"", "I", true, QVariant()},
      {"1.234,50", "D", true, 1234.5},
      {"abc", "D", false, QVariant()},
      {"1.234,56789", "C", true, 1234.5679},
      {"05.03.2024", "DS", true, QString("2024-03-05")},
      {"2024-03-05", "DS", true, QString("2024-03-05")},
      {"31.02.2024", "DS", false, QVariant()},
      {"14:30", "TS", true, QString("14:30:00")},
      {"05.03.2024", "TS", false, QVariant()},
      {"05.03.2024 14:30:00", "DTS", true, QString("2024-03-05 14:30:00")},
      {"05.03.2024", "DTS", true, QString("2024-03-05 00:00:00")},
      {"Ja", "B", true, QString("true")},
      {"\xe2\x9c\x94", "B", true, QString("true")},
      {"nein", "B", true, QString("false")},
      {"AQI=", "BIN", true, QByteArray("\x01\x02", 2)},
      {"***", "BIN", false, QVariant()},
      {"iVBO\nRw0K Ggo=", "P", true, QString("iVBORw0KGgo=")},
      {"", "P", true, QVariant()},
      {"x", "U", true, QString("x")},
      {"x", "NULL", true, QVariant()},
      {"x", "-", true, QVariant()},
  };
  for (const Case& c : cases) {
    // The flag starts as the opposite of what is expected, so the check fails if StoreValue leaves
    // it untouched.
    bool ok = !c.ok;
    const QVariant stored = mSmartSQL::StoreValue(QString::fromUtf8(c.text), c.code, &ok);
    EXPECT_EQ(ok, c.ok) << c.code << " " << c.text;
    if (c.stored.typeId() == QMetaType::Double) {
      EXPECT_DOUBLE_EQ(stored.toDouble(), c.stored.toDouble()) << c.code << " " << c.text;
    } else {
      EXPECT_EQ(stored, c.stored) << c.code << " " << c.text;
    }
  }
}

TEST(SqlBuilderTypes, GermanNumbersSurviveARoundTrip) {
  // The values cover grouping, a fraction without an exact binary form, a negative sign and a very
  // small number. 1234.5, for example, goes out as "1.234,5" and must come back as 1234.5.
  for (double d : {1234.5, 0.1, -98765.4321, 1e-5, 123456789.125}) {
    bool ok = false;
    const QVariant back = mSmartSQL::StoreValue(mSmartSQL::DisplayText(d, "D"), "D", &ok);
    EXPECT_TRUE(ok) << d;
    // Equality is exact on purpose: the display text has to carry enough digits to restore the
    // same double, so shortening it would change data when a shown value is saved again.
    EXPECT_EQ(back.toDouble(), d);
  }
  // The last number is -(2^53 + 1), which a double cannot represent; it would come back changed if
  // either direction went through floating point.
  for (qint64 i : {qint64(0), qint64(1234), qint64(-9007199254740993LL)}) {
    EXPECT_EQ(mSmartSQL::StoreValue(mSmartSQL::DisplayText(i, "I"), "I"), QVariant(i));
  }
}

TEST(SqlBuilderTypes, CurrencyValue) {
  // The builder's currency is the program's one money type.
  static_assert(std::is_same_v<mSmartSQL::Currency, ::Currency>);
  // The raw value counts ten-thousandths. 12.34565 is 123456.5 of them and becomes 123457;
  // -0.00005 is -0.5 and becomes -1, so halves are rounded away from zero on both sides.
  EXPECT_EQ(Currency::fromDouble(12.34565).raw(), 123457);
  EXPECT_EQ(Currency::fromDouble(-0.00005).raw(), -1);
  // SQL text uses a dot, drops trailing zeros and has no group separators, so 30000 is "3" and not
  // "3.0000".
  EXPECT_EQ(Currency::fromRaw(30000).toSqlText(), "3");
  EXPECT_EQ(Currency::fromRaw(0).toSqlText(), "0");
  EXPECT_EQ(Currency::fromRaw(-1).toSqlText(), "-0.0001");
  // The smallest qint64 has no positive counterpart, so formatting by negating first and writing
  // the digits afterwards would overflow on this value.
  EXPECT_EQ(Currency::fromRaw(std::numeric_limits<qint64>::min()).toSqlText(), "-922337203685477.5808");
  // Inside a QVariant the amount still converts to a double and to text with a dot, 125000 giving
  // 12.5, and can be taken out again as the same Currency.
  const QVariant v = QVariant::fromValue(Currency::fromRaw(125000));
  EXPECT_DOUBLE_EQ(v.toDouble(), 12.5);
  EXPECT_EQ(v.toString(), "12.5");
  EXPECT_EQ(v.value<Currency>(), Currency::fromRaw(125000));
  // A typed amount beyond the money type's range is refused, not saturated.
  bool ok = true;
  EXPECT_FALSE(mSmartSQL::StoreValue("1e30", "C", &ok).isValid());
  EXPECT_FALSE(ok);
  // 10^15 whole units would be 10^19 ten-thousandths, above the qint64 limit of about 9.22 *
  // 10^18. The text itself is a well-formed German number, so it is the range check that refuses
  // it and not the parser.
  EXPECT_FALSE(mSmartSQL::StoreValue("1.000.000.000.000.000,00", "C", &ok).isValid());
  EXPECT_FALSE(ok);
}

}  // namespace
