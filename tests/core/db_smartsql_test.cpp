// The statement builder: statement texts, value order and literals.
#include "db/cSmartSQL.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

using Type = mSmartSQL::eStatementType;

TEST(cSmartSQL, NewBuilderIsAnEmptySelectWithSwitchesOn) {
  cSmartSQL b;
  EXPECT_EQ(b.StatementType(), Type::Select);
  // The numbers behind the enumerators are pinned too, so reordering or inserting a statement type
  // fails here even where code that uses the names still compiles.
  EXPECT_EQ(static_cast<int>(Type::Select), 0);
  EXPECT_EQ(static_cast<int>(Type::Insert), 1);
  EXPECT_EQ(static_cast<int>(Type::Update), 2);
  EXPECT_EQ(static_cast<int>(Type::Delete), 3);
  EXPECT_TRUE(b.AutoBracket);
  EXPECT_TRUE(b.AutoLike);
  EXPECT_TRUE(b.AutoQuote);
  EXPECT_TRUE(b.Values().isEmpty());
}

TEST(cSmartSQL, SelectWithFieldsTablesAndConditions) {
  cSmartSQL b;
  b.AddTable(QStringLiteral("notes"));
  // The same table is added twice on purpose: the FROM list below names it once, so a repeated
  // call must not yield a second entry.
  b.AddTable(QStringLiteral("notes"));
  b.AddField(QStringLiteral("customerID"));
  b.AddField(QStringLiteral("_rowID"), QStringLiteral("notes"));
  // A simple condition writes its value into the text as a literal with the quote doubled (O'Hara
  // becomes 'O''Hara'). AddWhereClause keeps its placeholder and puts the condition in brackets,
  // so Values() holds just the 7.
  b.AddSimpleWhereClause(QStringLiteral("Name"), QStringLiteral("O'Hara"));
  b.AddWhereClause(QStringLiteral("_rowid = ?"), {7});
  EXPECT_EQ(b.SQL(),
            QStringLiteral("SELECT customerID, [notes]._rowID FROM [notes] WHERE Name = 'O''Hara' AND "
                           "(_rowid = ?);"));
  EXPECT_EQ(b.Values(), (QVariantList{7}));

  cSmartSQL all;
  // Without AutoBracket the table name goes out as given. With no condition added, the WHERE
  // keyword is left out as well.
  all.AutoBracket = false;
  all.AddTable(QStringLiteral("ORDERS"));
  all.AddField(QStringLiteral("*"));
  EXPECT_EQ(all.SQL(), QStringLiteral("SELECT * FROM ORDERS;"));
}

TEST(cSmartSQL, InsertUpdateDeleteAndValueOrder) {
  cSmartSQL ins;
  ins.setStatementType(Type::Insert);
  ins.AddTable(QStringLiteral("notetypes"));
  ins.AddFieldValue(QStringLiteral("Name"), QStringLiteral("Mahnung"));
  ins.AddFieldValue(QStringLiteral("sindex"), 7);
  EXPECT_EQ(ins.SQL(), QStringLiteral("INSERT INTO [notetypes] (Name, sindex) VALUES (?, ?);"));
  EXPECT_EQ(ins.Values(), (QVariantList{QStringLiteral("Mahnung"), 7}));

  cSmartSQL up;
  up.AddTable(QStringLiteral("notes"));
  up.setStatementType(Type::Update);
  // The condition is added before the fields, yet its value must come last: placeholders bind from
  // left to right and SET stands before WHERE. Values() is therefore true, null, 3 and not 3,
  // true, null. The condition on x is a literal in the text and adds no value.
  up.AddWhereClause(QStringLiteral("_rowid = ?"), {3});
  up.AddFieldValue(QStringLiteral("CorporateClient"), true);
  // A null is accepted as a field value and travels as a bound value, whereas AddSimpleWhereClause
  // throws for it.
  up.AddFieldValue(QStringLiteral("SalesTaxID"), QVariant());
  up.AddSimpleWhereClause(QStringLiteral("x"), 1);
  EXPECT_EQ(
      up.SQL(),
      QStringLiteral("UPDATE [notes] SET CorporateClient = ?, SalesTaxID = ? WHERE (_rowid = ?) AND x = 1;"));
  const QVariantList values = up.Values();
  ASSERT_EQ(values.size(), 3);
  EXPECT_EQ(values[0], QVariant(true));
  EXPECT_TRUE(values[1].isNull());
  EXPECT_EQ(values[2], QVariant(3));

  cSmartSQL del;
  del.setStatementType(Type::Delete);
  del.AddTable(QStringLiteral("t"));
  // A double without a fraction loses its decimal point, so 2.0 appears as 2.
  del.AddSimpleWhereClause(QStringLiteral("a"), 2.0);
  EXPECT_EQ(del.SQL(), QStringLiteral("DELETE FROM [t] WHERE a = 2;"));
}

TEST(cSmartSQL, Literals) {
  struct Case {
    QVariant v;
    const char* literal;
  };
  // Booleans become 1 and 0 here, unlike values bound through SQLiteDatabase, which are stored as
  // the texts true and false. The date-time case has no seconds set and still must print them as
  // 00.
  const Case cases[] = {
      {QVariant(19), "19"},
      {QVariant(qint64(-5)), "-5"},
      {QVariant(19.0), "19"},
      {QVariant(2.5), "2.5"},
      {QVariant(true), "1"},
      {QVariant(false), "0"},
      {QVariant(QStringLiteral("Kommissionierungsbeleg")), "'Kommissionierungsbeleg'"},
      {QVariant(QStringLiteral("it's")), "'it''s'"},
      {QVariant(QStringLiteral("")), "''"},
      {QVariant(QDateTime(QDate(2019, 12, 24), QTime(10, 15))), "'2019-12-24 10:15:00'"},
      {QVariant(QDate(2019, 12, 24)), "'2019-12-24'"},
  };
  for (const Case& c : cases) EXPECT_EQ(cSmartSQL::Literal(c.v), QString::fromUtf8(c.literal)) << c.literal;
}

TEST(cSmartSQL, NullOrUnconvertibleWhereValueThrowsAndAddsNothing) {
  cSmartSQL b;
  b.AddTable(QStringLiteral("t"));
  try {
    b.AddSimpleWhereClause(QStringLiteral("a"), QVariant());
    // Reached when nothing was thrown; FAIL records the failure and leaves the test.
    FAIL() << "no exception";
  } catch (const cInvalidValueException& e) {
    EXPECT_EQ(e.message(),
              QStringLiteral("Invalid value type. Expected a type that can be converted to a string."));
  }
  EXPECT_THROW(b.AddSimpleWhereClause(QStringLiteral("a"), QVariant::fromValue(QStringList{"x", "y"})),
               cInvalidValueException);
  // Both refused calls must leave no trace, such as a WHERE without a condition. The star also
  // shows what a select without any field asks for.
  EXPECT_EQ(b.SQL(), QStringLiteral("SELECT * FROM [t];"));
}

}  // namespace
