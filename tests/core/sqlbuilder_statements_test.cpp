// Tests of the statement builder cSmartSQL: the worked statements, every
// statement kind, operator, switch, join form, sort key and value rule, the
// order of the bound values, the invalid-value error, and a run of the
// generated statements on a real in-memory SQLite database.
#include "db/cSmartSQL.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>

using mSmartSQL::cInvalidValueException;
using mSmartSQL::Currency;
using mSmartSQL::eClauseOp;
using mSmartSQL::eJoinType;
using mSmartSQL::eStatementType;
using mSmartSQL::eWhereClauseLogic;

namespace {

// Shared by the bound and the literal cases: as a bound value it stays a QDateTime, as a literal
// it becomes '2024-03-05 14:30:00'.
const QDateTime kMarch5 = QDateTime(QDate(2024, 3, 5), QTime(14, 30, 0));

// One worked statement: how the builder is filled, the text and the values.
struct WorkedStatement {
  // Printed when a check fails, as the loops over the table give no other hint of which entry
  // broke.
  const char* name;
  // Fills a fresh builder; it sets only what differs from the defaults, so a changed default shows
  // up in these entries.
  std::function<void(cSmartSQL&)> build;
  QString sql;
  // Must hold one entry per ? in the text, in the same order; it is empty where the values are
  // written into the text as literals.
  QVariantList values;
};

// Both the text test and the SQLite test run over this list, so a new entry must also use only
// tables and columns that openSchema creates.
std::vector<WorkedStatement> workedStatements() {
  return {
      {"notes with type name, complex condition, descending date",
       [](cSmartSQL& s) {
         s.AddTable("notes");
         s.AddField("notes._rowid");
         s.AddField("notenumber");
         s.AddField("Name", "NoteTypes");
         // The table added before is not listed a second time: once a join exists, the join
         // expression alone forms the FROM part.
         s.Join("notes", "noteTypeID", "NoteTypes", "sindex", eClauseOp::Equal, eJoinType::LeftJoin);
         // The condition text is taken as it stands, and its three values go to the bound values,
         // one for each ? from left to right.
         s.AddComplexWhereClause("name like ? or CompanyName1 like ? or notenumber like ?",
                                 QVariantList{"%a%", "%b%", "%c%"});
         s.AddOrderClause("notedate", true);
       },
       "SELECT notes._rowid, notenumber, NoteTypes.Name FROM (notes LEFT JOIN NoteTypes ON notes.noteTypeID "
       "= "
       "NoteTypes.sindex) WHERE ( name like ? or CompanyName1 like ? or notenumber like ? ) ORDER BY "
       "notedate DESC;",
       {"%a%", "%b%", "%c%"}},
      {"two nested left joins",
       [](cSmartSQL& s) {
         s.AddField("amount", "tax");
         s.AddFieldAs("name1", "supplier", "supname", true);
         s.Join("products", "taxid", "tax", "_rowid", eClauseOp::Equal, eJoinType::LeftJoin);
         // The left table is already in the chain, so only supplier is added and the first join is
         // wrapped as the left side: ((products ... tax ...) LEFT JOIN supplier ...).
         s.Join("products", "supplierID", "supplier", "_rowid", eClauseOp::Equal, eJoinType::LeftJoin);
         s.AddOrderClause("number");
       },
       "SELECT tax.amount, supplier.name1 AS supname FROM ((products LEFT JOIN tax ON products.taxid = "
       "tax._rowid) "
       "LEFT JOIN supplier ON products.supplierID = supplier._rowid) ORDER BY number;",
       {}},
      {"distinct projects",
       [](cSmartSQL& s) {
         s.Distinct = true;
         s.AddTable("notes");
         s.AddField("projectID");
         s.AddOrderClause("projectid", true);
       },
       "SELECT DISTINCT projectID FROM notes ORDER BY projectid DESC;",
       {}},
      {"begins with",
       [](cSmartSQL& s) {
         s.AddTable("products");
         s.AddField("number");
         // A simple condition writes its value into the text, here as '4711%', so the expected
         // value list stays empty.
         s.AddSimpleWhereClause("number", QString("4711"), "products", eClauseOp::BeginsWith);
         s.AddOrderClause("number", true);
       },
       "SELECT number FROM products WHERE ( products.number LIKE '4711%' ) ORDER BY number DESC;",
       {}},
      {"all columns of one row",
       [](cSmartSQL& s) {
         s.AddTable("notes");
         // With no field added, the select falls back to *.
         s.AddSimpleWhereClause("_rowid", 17, "notes");
       },
       "SELECT * FROM notes WHERE ( notes._rowid = 17 );",
       {}},
      {"insert with field values",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::InsertStatement;
         s.AddTable("notetypes");
         // One call adds both the column name and a bound value, which keeps columns and
         // placeholders in step.
         s.AddFieldValue("Name", QString("Angebot"));
         s.AddFieldValue("sindex", 1);
       },
       "INSERT INTO notetypes (Name, sindex) VALUES (?, ?);",
       {QString("Angebot"), 1}},
      {"update with field values and a text condition",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::UpdateStatement;
         s.AddTable("ORDERS");
         s.AddFieldValue("suppliedquantity", 12);
         s.AddFieldValue("deliverydate", kMarch5);
         // The condition value becomes a literal while the two field values are bound, so only two
         // values are expected for this statement.
         s.AddSimpleWhereClause("OrderNumberInternal", QString("B-1007"));
       },
       "UPDATE ORDERS SET suppliedquantity = ?, deliverydate = ? WHERE ( OrderNumberInternal = 'B-1007' );",
       {12, kMarch5}},
      {"delete one row",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::DeleteStatement;
         s.AddTable("noteitems");
         s.AddSimpleWhereClause("_rowid", 42);
       },
       "DELETE FROM noteitems WHERE ( _rowid = 42 );",
       {}},
      {"insert with literal values",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::InsertStatement;
         s.AddTable("tax");
         s.AddFields({"amount", "name"});
         // Values added apart from their fields are written as literals; nothing is left to bind.
         s.AddValues(7.5, QString("reduced"));
       },
       "INSERT INTO tax (amount, name) VALUES (7.5, 'reduced');",
       {}},
      {"update with one literal value",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::UpdateStatement;
         s.AddTable("tax");
         s.AddFields({"amount", "name"});
         // Fields and literal values are paired by position and the pairing stops at the shorter
         // list, so name, which has no value, is left out of SET.
         s.AddValue(19);
         s.AddSimpleWhereClause("_rowid", 2);
       },
       "UPDATE tax SET amount=19 WHERE ( _rowid = 2 );",
       {}},
      {"insert ignores conditions",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::InsertStatement;
         s.AddTable("noteitems");
         // An INSERT has no WHERE part, so this condition must vanish from the text without
         // raising an error.
         s.AddSimpleWhereClause("_rowid", 5);
         s.AddFieldValue("noteID", 9);
       },
       "INSERT INTO noteitems (noteID) VALUES (?);",
       {9}},
  };
}

TEST(SqlBuilderWorked, EveryWorkedStatementGivesItsTextAndValues) {
  for (const WorkedStatement& w : workedStatements()) {
    cSmartSQL s;
    w.build(s);
    EXPECT_EQ(s.SQL(), w.sql) << w.name;
    EXPECT_EQ(s.Values(), w.values) << w.name;
    // Building the text must not alter the builder, since callers may read it more than once.
    EXPECT_EQ(s.SQL(), s.SQL()) << w.name << ": reading twice gives the same text";
  }
}

// --- State, switches and names ---------------------------------------------------------

TEST(SqlBuilder, NewBuilderIsEmptyWithDefaultSwitches) {
  // A builder without a table has no statement to give, so its text is empty rather than a broken
  // "SELECT * FROM".
  cSmartSQL s;
  EXPECT_EQ(s.TableCount(), 0);
  EXPECT_EQ(s.StatementType, eStatementType::SelectStatement);
  EXPECT_TRUE(s.AutoBracket);
  EXPECT_TRUE(s.AutoLike);
  EXPECT_TRUE(s.AutoQuote);
  EXPECT_FALSE(s.Distinct);
  EXPECT_TRUE(s.FieldList().isEmpty());
  EXPECT_TRUE(s.WhereClauseList().isEmpty());
  EXPECT_TRUE(s.Values().isEmpty());
  EXPECT_EQ(s.SQL(), QString());
  EXPECT_EQ(s.ComplexFromClause(), QString());
}

TEST(SqlBuilder, FieldNamesAreBracketedAndQualified) {
  struct Case {
    QString name, table;
    bool autoBracket;
    QString expected;
  };
  // Brackets go only around a name with a space, not around one that already has them or holds a
  // call such as sum(a b). A table prefix already in the name is not repeated, whatever its case:
  // notes.notenumber with NOTES stays as it is, but with orders it becomes
  // orders.notes.notenumber.
  const Case cases[] = {
      {"Order date", "notes", true, "notes.[Order date]"},
      {"Order date", "notes", false, "notes.Order date"},
      {"notes.Order date", "", true, "notes.[Order date]"},
      {"notes.notenumber", "notes", true, "notes.notenumber"},
      {"notes.notenumber", "NOTES", true, "notes.notenumber"},
      {"notes.notenumber", "orders", true, "orders.notes.notenumber"},
      {"*", "", true, "*"},
      {"*", "products", true, "products.*"},
      {"count(*)", "", true, "count(*)"},
      {"[Order date]", "", true, "[Order date]"},
      {"sum(a b)", "", true, "sum(a b)"},
      {"name", "my table", true, "[my table].name"},
  };
  for (const Case& c : cases) {
    cSmartSQL s;
    s.AutoBracket = c.autoBracket;
    s.AddField(c.name, c.table);
    // Stops the test here if no field was added, because first() needs a list that is not empty.
    ASSERT_EQ(s.FieldList().size(), 1);
    EXPECT_EQ(s.FieldList().first(), c.expected) << c.name.toStdString() << " / " << c.table.toStdString();
  }
}

TEST(SqlBuilder, AliasedVirtualAndListFields) {
  cSmartSQL s;
  s.AddFieldAs("name", "units", "unitName", true);
  // With false as the last argument the name stays without brackets, although AutoBracket is on by
  // default.
  s.AddFieldAs("Order date", "notes", "od", false);
  // The first argument is an expression, not a column name, so it gets neither table nor brackets.
  s.AddVirtualField("''", "remark");
  // The table name applies to each field of the list, giving t.a and t.b; the next call has no
  // table and gives a plain c.
  s.AddFields(QStringList{"a", "b"}, "t");
  s.AddFields({"c"});
  EXPECT_EQ(s.FieldList(), QStringList({"units.name AS unitName", "notes.Order date AS od", "'' AS remark",
                                        "t.a", "t.b", "c"}));
  s.AddTable("t");
  EXPECT_EQ(s.SQL(),
            "SELECT units.name AS unitName, notes.Order date AS od, '' AS remark, t.a, t.b, c FROM t;");
}

TEST(SqlBuilder, ClauseOperatorsAndLogic) {
  struct Case {
    eClauseOp op;
    QVariant value;
    // Decides only whether % signs are added; for text the LIKE operator stays either way.
    bool autoLike;
    QString expected;
  };
  // LIKE with a number turns into a plain comparison (5 gives f = 5), but BeginsWith keeps LIKE
  // even for 4711. EndsWith accepts an empty variant and treats it as empty text, leaving '%' or
  // ''. An operator outside the enum gives an empty word, hence the two spaces in the last case.
  const Case cases[] = {
      {eClauseOp::Equal, 1, true, "( f = 1 )"},
      {eClauseOp::Like, QString("abc"), true, "( f LIKE '%abc%' )"},
      {eClauseOp::Like, QString("abc"), false, "( f LIKE 'abc' )"},
      {eClauseOp::Like, 5, true, "( f = 5 )"},
      {eClauseOp::Greater, 2, true, "( f > 2 )"},
      {eClauseOp::GreaterOrEqual, 2, true, "( f >= 2 )"},
      {eClauseOp::Less, 2, true, "( f < 2 )"},
      {eClauseOp::LessOrEqual, 2, true, "( f <= 2 )"},
      {eClauseOp::NotEqual, QString("x"), true, "( f <> 'x' )"},
      {eClauseOp::BeginsWith, 4711, true, "( f LIKE '4711%' )"},
      {eClauseOp::BeginsWith, QString("ab"), false, "( f LIKE 'ab' )"},
      {eClauseOp::EndsWith, QString("ab"), true, "( f LIKE '%ab' )"},
      {eClauseOp::EndsWith, QVariant(), true, "( f LIKE '%' )"},
      {eClauseOp::EndsWith, QVariant(), false, "( f LIKE '' )"},
      {static_cast<eClauseOp>(99), 1, true, "( f  1 )"},
  };
  for (const Case& c : cases) {
    cSmartSQL s;
    s.AutoLike = c.autoLike;
    s.AddSimpleWhereClause("f", c.value, QString(), c.op);
    // The list holds the single tokens of the condition; joining them with one space gives the
    // same text that stands in the statement.
    EXPECT_EQ(s.WhereClauseList().join(' '), c.expected) << static_cast<int>(c.op);
  }
}

TEST(SqlBuilder, LogicWordStandsBeforeLaterConditionsOnly) {
  cSmartSQL s;
  s.AddTable("t");
  // The logic word belongs in front of its own condition, so LogicOr on the first condition has
  // nothing to link to and is dropped.
  s.AddSimpleWhereClause("a", 1, QString(), eClauseOp::Equal, eWhereClauseLogic::LogicOr);
  s.AddSimpleWhereClause("b", QString("x"), QString(), eClauseOp::Equal, eWhereClauseLogic::LogicOr);
  s.AddSimpleWhereClause("c", 2, "t");
  s.AddComplexWhereClause("d IS NULL", eWhereClauseLogic::LogicOr);
  // A logic value outside the enum gives an empty word, which leaves two spaces before the last
  // condition.
  s.AddComplexWhereClause("e = 1", static_cast<eWhereClauseLogic>(7));
  EXPECT_EQ(s.SQL(),
            "SELECT * FROM t WHERE ( a = 1 ) OR ( b = 'x' ) AND ( t.c = 2 ) OR ( d IS NULL )  ( e = 1 );");
  // A condition takes five tokens, and the first one has no logic word in front of it.
  EXPECT_EQ(s.WhereClauseList().mid(0, 5), QStringList({"(", "a", "=", "1", ")"}));
}

TEST(SqlBuilder, ValuesAreWrittenAsLiterals) {
  struct Case {
    QVariant value;
    // Switches off both the surrounding quotes and the doubling of apostrophes: O'Brien then goes
    // into the text unchanged.
    bool autoQuote;
    QString expected;
  };
  // Whole doubles lose their decimals (3.0 gives 3), and numbers kept as text stay quoted so that
  // 0815 keeps its zero. The large integer is 2^53 + 1, which a detour through double would turn
  // into ...992. Currency holds ten-thousandths: raw 125000 gives 12.5 and raw -1 gives -0.0001.
  const Case cases[] = {
      {3.0, true, "3"},
      {-3.0, true, "-3"},
      {2.5, true, "2.5"},
      {12.75, true, "12.75"},
      {true, true, "'true'"},
      {false, true, "'false'"},
      {true, false, "true"},
      {QString("12"), true, "'12'"},
      {QString("0815"), true, "'0815'"},
      {QString("O'Brien"), true, "'O''Brien'"},
      {QString("O'Brien"), false, "O'Brien"},
      {QString(""), true, "''"},
      {kMarch5, true, "'2024-03-05 14:30:00'"},
      {kMarch5, false, "2024-03-05 14:30:00"},
      {QDate(2024, 3, 5), true, "'2024-03-05'"},
      {qint64(9007199254740993LL), true, "9007199254740993"},
      {-42, true, "-42"},
      {QVariant::fromValue(Currency::fromRaw(125000)), true, "12.5"},
      {QVariant::fromValue(Currency::fromRaw(-1)), true, "-0.0001"},
      {QByteArray("abc"), true, "'abc'"},
  };
  for (const Case& c : cases) {
    cSmartSQL s;
    s.AutoQuote = c.autoQuote;
    s.AddSimpleWhereClause("f", c.value);
    // The value is the fourth token, after the opening bracket, the field and the operator, so the
    // size is checked before index 3 is read.
    ASSERT_EQ(s.WhereClauseList().size(), 5);
    EXPECT_EQ(s.WhereClauseList().at(3), c.expected) << c.expected.toStdString();
  }
}

TEST(SqlBuilder, InvalidValuesRaiseAndLeaveTheBuilderUnchanged) {
  cSmartSQL s;
  s.AddTable("t");
  s.AddSimpleWhereClause("a", 1);
  // Reference text taken after one valid condition; the failing calls below must leave neither a
  // half-written condition nor a stray logic word behind it.
  const QString before = s.SQL();
  // A plain try block is used here because EXPECT_THROW would not give access to the message and
  // the error number.
  try {
    s.AddSimpleWhereClause("b", QVariant());
    FAIL() << "Nil value accepted";
  } catch (const cInvalidValueException& e) {
    EXPECT_EQ(e.Message(), "Invalid value type. Expected a type that can be converted to a string.");
    EXPECT_EQ(e.ErrorNumber(), 0);
  }
  // Like refuses an empty variant, unlike EndsWith. Expecting std::runtime_error also shows that
  // callers can catch the error through that standard base.
  EXPECT_THROW(s.AddSimpleWhereClause("b", QVariant(), QString(), eClauseOp::Like), std::runtime_error);
  EXPECT_THROW(s.AddSimpleWhereClause("b", QVariantMap{{"k", 1}}), cInvalidValueException);
  EXPECT_THROW(s.AddSimpleWhereClause("b", QVariantList{1, 2}, QString(), eClauseOp::BeginsWith),
               cInvalidValueException);
  // NaN is a double by type but has no SQL number literal, so it is refused like a map or a list.
  EXPECT_THROW(s.AddSimpleWhereClause("b", std::nan("")), cInvalidValueException);
  // Bound conditions check their value as well: an empty variant is refused here, although a field
  // value may be empty and then stands for NULL.
  EXPECT_THROW(s.AddBoundWhereClause("b", QVariant()), cInvalidValueException);
  EXPECT_THROW(s.AddBoundWhereClause("b", QVariantMap{}), cInvalidValueException);
  EXPECT_EQ(s.SQL(), before);
  EXPECT_TRUE(s.Values().isEmpty());

  s.StatementType = eStatementType::InsertStatement;
  s.AddValue(1);
  // Adding a list is all or nothing: 2 and "x" are fine by themselves, but the map at the end must
  // keep them out too, leaving just the earlier 1.
  EXPECT_THROW(s.AddValues(QVariantList{2, QString("x"), QVariantMap{}}), cInvalidValueException);
  EXPECT_EQ(s.ValueList(), QStringList({"1"}));
  // AddValue takes its argument as one value, so even an empty list is an invalid value here and
  // not a list with nothing to add.
  EXPECT_THROW(s.AddValue(QVariantList{}), cInvalidValueException);
  EXPECT_EQ(s.ValueList(), QStringList({"1"}));
}

TEST(SqlBuilder, LiteralValueList) {
  cSmartSQL s;
  // In a value list an empty variant is allowed and becomes the word NULL without quotes; a simple
  // condition with it would raise.
  s.AddValue(QVariant());
  s.AddValues(QVariantList{1, 2.25, QString("a'b")});
  s.AddValues(true, kMarch5);
  // The switch is read when a value is added, so the entries already in the list keep their quotes
  // and only "raw" goes in without them.
  s.AutoQuote = false;
  s.AddValue(QString("raw"));
  EXPECT_EQ(s.ValueList(),
            QStringList({"NULL", "1", "2.25", "'a''b'", "'true'", "'2024-03-05 14:30:00'", "raw"}));
  s.ClearValues();
  EXPECT_TRUE(s.ValueList().isEmpty());
}

// --- Statement kinds ------------------------------------------------------------------------

TEST(SqlBuilder, StatementKindsAndEmptyStatements) {
  struct Case {
    const char* name;
    std::function<void(cSmartSQL&)> build;
    QString sql;
  };
  const Case cases[] = {
      {"select without fields", [](cSmartSQL& s) { s.AddTable("t"); }, "SELECT * FROM t;"},
      {"select of two tables",
       [](cSmartSQL& s) {
         s.AddTable("a");
         s.AddTable("b");
       },
       "SELECT * FROM a, b;"},
      {"conditions and sort without table",
       [](cSmartSQL& s) {
         // Neither conditions nor sort keys can stand without a table, so the whole text is empty
         // instead of a fragment.
         s.AddSimpleWhereClause("a", 1);
         s.AddOrderClause("a");
       },
       ""},
      {"insert without table",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::InsertStatement;
         s.AddFieldValue("a", 1);
       },
       ""},
      {"update without fields",
       [](cSmartSQL& s) {
         // An UPDATE without any field would have an empty SET part, so no text is given at all.
         s.StatementType = eStatementType::UpdateStatement;
         s.AddTable("t");
       },
       ""},
      {"delete without table",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::DeleteStatement;
         s.AddSimpleWhereClause("a", 1);
       },
       ""},
      {"type outside the table",
       [](cSmartSQL& s) {
         // A statement type outside the enum gives an empty text even though a table is set.
         s.StatementType = static_cast<eStatementType>(4);
         s.AddTable("t");
       },
       ""},
      {"insert fields without values",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::InsertStatement;
         s.AddTable("t");
         // Fields without any values give one placeholder per field, so the text can serve as a
         // template whose values the caller supplies.
         s.AddFields({"a", "b"});
       },
       "INSERT INTO t (a, b) VALUES (?, ?);"},
      {"insert with nothing",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::InsertStatement;
         s.AddTable("t");
       },
       "INSERT INTO t VALUES ();"},
      {"update with three fields and two values",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::UpdateStatement;
         s.AddTable("t");
         s.AddFields({"a", "b", "c"});
         // Two values for three fields: a and b are paired, and c is left out. Literal pairs are
         // written without spaces (a=1), bound ones with them (a = ?).
         s.AddValues(1, QString("x"));
       },
       "UPDATE t SET a=1, b='x';"},
      {"sort key on update is left out",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::UpdateStatement;
         s.AddTable("t");
         s.AddFieldValue("a", 1);
         // Sort keys belong to SELECT only; on an UPDATE or DELETE they are ignored without an
         // error.
         s.AddOrderClause("a");
       },
       "UPDATE t SET a = ?;"},
      {"sort key on delete is left out",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::DeleteStatement;
         s.AddTable("t");
         s.AddOrderClause("a", true);
       },
       "DELETE FROM t;"},
      {"target is the first table",
       [](cSmartSQL& s) {
         s.StatementType = eStatementType::DeleteStatement;
         // Statements that change data work on one table: the first one added is the target, and
         // the second has no effect on the text.
         s.AddTable("first table");
         s.AddTable("second");
       },
       "DELETE FROM [first table];"},
      {"sort keys with table and brackets",
       [](cSmartSQL& s) {
         s.AddTable("t");
         // The descending flag comes before the table argument, so a sort key with a table must
         // state the direction too.
         s.AddOrderClause("Order date", false, "t");
         s.AddOrderClause("b", true);
       },
       "SELECT * FROM t ORDER BY t.[Order date], b DESC;"},
  };
  for (const Case& c : cases) {
    cSmartSQL s;
    c.build(s);
    EXPECT_EQ(s.SQL(), c.sql) << c.name;
  }
}

TEST(SqlBuilder, AddingAPieceChangesTheNextText) {
  cSmartSQL s;
  s.AddTable("t");
  // Reading the text before the builder is complete must not freeze it; the field added next has
  // to show up in the following read.
  const QString first = s.SQL();
  s.AddField("a");
  EXPECT_NE(s.SQL(), first);
  EXPECT_EQ(s.SQL(), "SELECT a FROM t;");
}

// --- Tables, joins and complex FROM ------------------------------------------------------------

TEST(SqlBuilder, TablesAreKeptOnceWithoutRegardToCase) {
  cSmartSQL s;
  s.AddTable("notes");
  s.AddTable("notes");
  // Names are compared without regard to case and the first spelling is kept, so the list holds
  // notes and not Notes.
  s.AddTable("Notes");
  EXPECT_EQ(s.TableCount(), 1);
  // Brackets are already in place in the table list, not just in the finished statement.
  s.AddTable("Order items");
  EXPECT_EQ(s.TableList(), QStringList({"notes", "[Order items]"}));
}

TEST(SqlBuilder, JoinFormsAndTheirEffectOnTables) {
  cSmartSQL s;
  // Plain tables and joins exclude each other: the first join drops this table from the list and
  // from the statement.
  s.AddTable("old");
  s.Join("a", "id", "b", "aid", eClauseOp::Equal, eJoinType::InnerJoin);
  EXPECT_EQ(s.TableList(), QStringList({"a", "b"}));
  // A is recognised as the a already in the chain, so only c joins the table list, while the ON
  // part keeps the spelling given here.
  s.Join("A", "x", "c", "y", eClauseOp::NotEqual, eJoinType::RightJoin);
  EXPECT_EQ(s.TableList(), QStringList({"a", "b", "c"}));
  // The first join lists both of its tables and a later one just the new right table; the "."
  // entry closes each join and marks where a bracket ends in the text.
  EXPECT_EQ(s.JoinList(), QStringList({"a", "b", "INNER JOIN", "ON a.id = b.aid", ".", "c", "RIGHT JOIN",
                                       "ON A.x <> c.y", "."}));
  EXPECT_EQ(s.SQL(), "SELECT * FROM ((a INNER JOIN b ON a.id = b.aid) RIGHT JOIN c ON A.x <> c.y);");

  // The reverse also holds: adding a plain table discards the whole join chain.
  s.AddTable("solo");
  EXPECT_TRUE(s.JoinList().isEmpty());
  EXPECT_EQ(s.SQL(), "SELECT * FROM solo;");

  struct Case {
    std::function<void(cSmartSQL&)> build;
    QString from;
  };
  // SetupJoin defaults to an inner join on equality and starts afresh, so the chain made by the
  // Join call before it disappears. Brackets are added to each table and column separately. A join
  // type outside the enum leaves an empty word, seen as two spaces.
  const Case cases[] = {
      {[](cSmartSQL& b) { b.SetupJoin("p", "t", "tax", "_rowid"); },
       "(p INNER JOIN tax ON p.t = tax._rowid)"},
      {[](cSmartSQL& b) { b.SetupJoin("p", "t", "tax", "_rowid", eClauseOp::Greater); },
       "(p INNER JOIN tax ON p.t > tax._rowid)"},
      {[](cSmartSQL& b) { b.SetupJoin("p", "t", "tax", "_rowid", eClauseOp::Equal, eJoinType::FullJoin); },
       "(p FULL JOIN tax ON p.t = tax._rowid)"},
      {[](cSmartSQL& b) {
         b.Join("x", "a", "y", "b", eClauseOp::Equal, eJoinType::LeftJoin);
         b.SetupJoin("p", "t", "tax", "_rowid", eClauseOp::Equal, eJoinType::LeftJoin);
       },
       "(p LEFT JOIN tax ON p.t = tax._rowid)"},
      {[](cSmartSQL& b) {
         b.Join("my notes", "Type id", "types", "id", eClauseOp::Equal, eJoinType::LeftJoin);
       },
       "([my notes] LEFT JOIN types ON [my notes].[Type id] = types.id)"},
      {[](cSmartSQL& b) { b.Join("a", "x", "b", "y", eClauseOp::Equal, static_cast<eJoinType>(9)); },
       "(a  b ON a.x = b.y)"},
  };
  for (const Case& c : cases) {
    cSmartSQL b;
    c.build(b);
    EXPECT_EQ(b.SQL(), "SELECT * FROM " + c.from + ";");
  }
}

TEST(SqlBuilder, ComplexFromClause) {
  cSmartSQL s;
  s.AddTable("x");
  // Outer spaces and a leading FROM are removed, since the builder writes that word itself;
  // keeping it would give FROM twice.
  s.setComplexFromClause("  FROM notes n, customers c ");
  EXPECT_EQ(s.ComplexFromClause(), "notes n, customers c");
  // Table names are read out of the clause without their aliases, and they replace the table added
  // before.
  EXPECT_EQ(s.TableList(), QStringList({"notes", "customers"}));
  EXPECT_EQ(s.SQL(), "SELECT * FROM notes n, customers c;");

  // Names are also found inside brackets and after a join word in lower case; Notes is the same
  // table as notes and is not listed again.
  s.setComplexFromClause("(notes n LEFT JOIN customers c ON n.customerID = c._rowid) left join Notes m ON 1");
  EXPECT_EQ(s.TableList(), QStringList({"notes", "customers"}));
  // A DELETE cannot use the clause as it stands, so it takes the first table name found in it.
  s.StatementType = eStatementType::DeleteStatement;
  EXPECT_EQ(s.SQL(), "DELETE FROM notes;");

  cSmartSQL t;
  // FROM is removed only as a whole word; a name that merely begins with those letters stays
  // complete.
  t.setComplexFromClause("fromage f");
  EXPECT_EQ(t.ComplexFromClause(), "fromage f");
  // An empty clause also clears the tables found in the former one, so there is no statement left.
  t.setComplexFromClause("");
  EXPECT_EQ(t.TableCount(), 0);
  EXPECT_EQ(t.SQL(), "");

  cSmartSQL j;
  // A join and a free FROM clause replace each other: setting the clause empties the join list,
  // and the Join call further down empties the clause.
  j.SetupJoin("a", "id", "b", "aid");
  j.setComplexFromClause("FROM c");
  EXPECT_TRUE(j.JoinList().isEmpty());
  EXPECT_EQ(j.SQL(), "SELECT * FROM c;");
  j.Join("a", "id", "b", "aid", eClauseOp::Equal, eJoinType::InnerJoin);
  EXPECT_EQ(j.ComplexFromClause(), "");
  EXPECT_EQ(j.SQL(), "SELECT * FROM (a INNER JOIN b ON a.id = b.aid);");
}

// --- Field values and bound values ----------------------------------------------------------------

TEST(SqlBuilder, ValuesListFieldValuesBeforeConditionValues) {
  cSmartSQL s;
  s.StatementType = eStatementType::UpdateStatement;
  s.AddTable("t");
  // Added before any field value on purpose: the order of the calls differs from the order of the
  // placeholders in the text.
  s.AddComplexWhereClause("a = ? OR b = ?", QVariantList{10, 11});
  s.AddFieldValue("x", 1);
  // For a bound LIKE the % signs go into the value, not the text, and the apostrophe is not
  // doubled because the value never becomes part of the SQL.
  s.AddBoundWhereClause("name", QString("O'Brien"), "t", eClauseOp::Like, eWhereClauseLogic::LogicOr);
  // An empty variant is a valid field value; it keeps its place in the list so that the values
  // after it still match their placeholders.
  s.AddFieldValue("y", QVariant());
  s.AddComplexWhereClause("c = ?", QVariantList{12});
  // Written as the literal 5, so it adds no bound value.
  s.AddSimpleWhereClause("d", 5);
  EXPECT_EQ(
      s.SQL(),
      "UPDATE t SET x = ?, y = ? WHERE ( a = ? OR b = ? ) OR ( t.name LIKE ? ) AND ( c = ? ) AND ( d = 5 );");
  // SET stands before WHERE in the text, so 1 and the empty value lead although 10 and 11 were
  // added first; within each group the order of the calls is kept.
  EXPECT_EQ(s.Values(), QVariantList({1, QVariant(), 10, 11, QString("%O'Brien%"), 12}));

  // Callers get their own list: clearing it must not take the six values out of the builder.
  QVariantList copy = s.Values();
  copy.clear();
  EXPECT_EQ(s.Values().size(), 6);
}

TEST(SqlBuilder, DeleteAndReplaceValuePairs) {
  cSmartSQL s;
  s.StatementType = eStatementType::InsertStatement;
  s.AddTable("t");
  // This field has no value, so field positions and value positions differ from here on: b is
  // field 2 but its value is at index 1.
  s.AddField("plain");
  s.AddFieldValue("a", 1);
  s.AddFieldValue("b", 2);
  s.AddFieldValue("c", 3);
  // The search ignores case and counts from 0; a missing name gives -1.
  EXPECT_EQ(s.FieldPosition("B"), 2);
  EXPECT_EQ(s.FieldPosition("missing"), -1);

  s.ReplaceValue("b", "b", 20);
  EXPECT_EQ(s.Values(), QVariantList({1, 20, 3}));
  // Replacing can rename the field as well. The old name is found without regard to case, and
  // field and value keep their positions, so 21 stays between 1 and 3.
  s.ReplaceValue("B", "bee", 21);
  EXPECT_EQ(s.FieldList(), QStringList({"plain", "a", "bee", "c"}));
  EXPECT_EQ(s.Values(), QVariantList({1, 21, 3}));

  // Removes the name and its own value together; using the field position 1 on the value list
  // would take out 21 instead of 1.
  s.DeleteValuePair("a");
  EXPECT_EQ(s.FieldList(), QStringList({"plain", "bee", "c"}));
  EXPECT_EQ(s.Values(), QVariantList({21, 3}));

  // Names not in the list, or fields without a value, change nothing.
  s.DeleteValuePair("missing");
  s.ReplaceValue("missing", "m", 9);
  // The name is in the list but has no value, so the pair operations leave it alone rather than
  // touch the value of a neighbour.
  s.DeleteValuePair("plain");
  s.ReplaceValue("plain", "p", 9);
  EXPECT_EQ(s.FieldList(), QStringList({"plain", "bee", "c"}));
  EXPECT_EQ(s.Values(), QVariantList({21, 3}));
}

TEST(SqlBuilder, DeletingTheFirstFieldValueShiftsThePlaceholders) {
  cSmartSQL s;
  s.StatementType = eStatementType::InsertStatement;
  s.AddTable("t");
  s.AddFieldValue("a", 1);
  s.AddFieldValue("b", 2);
  // Removing the pair at position 0 must leave b linked to 2, now as the first placeholder.
  s.DeleteValuePair("a");
  EXPECT_EQ(s.SQL(), "INSERT INTO t (b) VALUES (?);");
  EXPECT_EQ(s.Values(), QVariantList({2}));
}

TEST(SqlBuilder, ClearOperationsAndReset) {
  cSmartSQL s;
  // All switches are set to the opposite of their defaults, so the checks after Reset can tell
  // kept settings from restored ones.
  s.AutoBracket = false;
  s.AutoLike = false;
  s.AutoQuote = false;
  s.Distinct = true;
  s.StatementType = eStatementType::UpdateStatement;
  s.AddTable("t");
  s.AddFieldValue("a", 1);
  s.AddValue(2);
  s.AddComplexWhereClause("b = ?", QVariantList{3});
  s.AddOrderClause("c");

  s.ClearOrderClause();
  EXPECT_TRUE(s.OrderList().isEmpty());
  // Takes the bound 3 away along with its condition; if it stayed, there would be more values than
  // placeholders.
  s.ClearWhereClause();
  EXPECT_EQ(s.Values(), QVariantList({1}));
  // Added again so that Reset has a condition and its bound value to clear.
  s.AddComplexWhereClause("b = ?", QVariantList{3});
  // Empties the pieces and returns to SELECT, but keeps AutoBracket, AutoLike, AutoQuote and
  // Distinct, so a builder used again keeps these settings.
  s.Reset();
  EXPECT_EQ(s.StatementType, eStatementType::SelectStatement);
  EXPECT_TRUE(s.Values().isEmpty());
  EXPECT_TRUE(s.FieldList().isEmpty());
  EXPECT_TRUE(s.ValueList().isEmpty());
  EXPECT_TRUE(s.WhereClauseList().isEmpty());
  EXPECT_EQ(s.TableCount(), 0);
  EXPECT_FALSE(s.AutoBracket);
  EXPECT_FALSE(s.AutoLike);
  EXPECT_FALSE(s.AutoQuote);
  EXPECT_TRUE(s.Distinct);
}

TEST(SqlBuilder, OverrideOfTheFullFormAppliesToTheShortForms) {
  // The using line is needed because the override would otherwise hide the inherited short forms,
  // and the call with two arguments below would not compile.
  struct Upper : cSmartSQL {
    using cSmartSQL::AddSimpleWhereClause;
    void AddSimpleWhereClause(const QString& field, const QVariant& value, const QString& table, eClauseOp op,
                              eWhereClauseLogic logic) override {
      // The qualified call reaches the base version directly; without it the override would call
      // itself without end.
      cSmartSQL::AddSimpleWhereClause(field.toUpper(), value, table, op, logic);
    }
  } s;
  s.AddTable("t");
  // The short form has to pass through the virtual full form; the upper-case A shows that it did.
  s.AddSimpleWhereClause("a", 1);
  EXPECT_EQ(s.SQL(), "SELECT * FROM t WHERE ( A = 1 );");
}

// --- Run on SQLite ---------------------------------------------------------------------------------

struct SqliteCloser {
  // SQLite refuses to close a connection with open statements, so statements must be finalized
  // first, as run does before it returns.
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Each call gives a new, separate in-memory database that lasts as long as the handle. EXPECT is
// used for the checks because ASSERT needs a function without a return value.
SqliteHandle openSchema() {
  sqlite3* raw = nullptr;
  EXPECT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
  // Ownership is taken even when opening failed, as SQLite may hand out a handle then too, and it
  // must still be closed.
  SqliteHandle db(raw);
  // The integer primary keys count from 1, so tax row 1 is 'normal' and row 2 is 'reduced'; the
  // tests below address them by these numbers.
  const char* schema =
      "CREATE TABLE notes (_rowid INTEGER PRIMARY KEY, notenumber TEXT, noteTypeID INTEGER,"
      " CompanyName1 TEXT, notedate TEXT, projectID INTEGER);"
      "CREATE TABLE NoteTypes (_rowid INTEGER PRIMARY KEY, Name TEXT, sindex INTEGER);"
      "CREATE TABLE products (_rowid INTEGER PRIMARY KEY, number TEXT, taxid INTEGER, supplierID INTEGER);"
      "CREATE TABLE tax (_rowid INTEGER PRIMARY KEY, amount DOUBLE, name TEXT);"
      "CREATE TABLE supplier (_rowid INTEGER PRIMARY KEY, name1 TEXT);"
      "CREATE TABLE ORDERS (_rowid INTEGER PRIMARY KEY, suppliedquantity INTEGER, deliverydate TIMESTAMP,"
      " OrderNumberInternal TEXT);"
      "CREATE TABLE noteitems (_rowid INTEGER PRIMARY KEY, noteID INTEGER);"
      "INSERT INTO NoteTypes (Name, sindex) VALUES ('Angebot', 1);"
      "INSERT INTO notes (notenumber, noteTypeID, CompanyName1) VALUES ('A-1', 1, 'Meier');"
      "INSERT INTO tax (amount, name) VALUES (19, 'normal'), (7, 'reduced');"
      "INSERT INTO products (number, taxid, supplierID) VALUES ('4711-1', 1, NULL);"
      "INSERT INTO ORDERS (suppliedquantity, OrderNumberInternal) VALUES (0, 'B-1007');";
  EXPECT_EQ(sqlite3_exec(db.get(), schema, nullptr, nullptr, nullptr), SQLITE_OK);
  return db;
}

// Prepares the text, binds the values in order and steps to the end. Returns
// the number of result rows, or -1 with the database's message.
int run(sqlite3* db, const QString& sql, const QVariantList& values, std::string* error) {
  sqlite3_stmt* stmt = nullptr;
  const QByteArray text = sql.toUtf8();
  // On failure SQLite leaves the statement null, so returning before the guard exists leaks
  // nothing.
  if (sqlite3_prepare_v2(db, text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
    *error = sqlite3_errmsg(db);
    return -1;
  }
  // Finalizes the statement on every later return, including the error paths.
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> guard(stmt, sqlite3_finalize);
  // SQLite treats an unbound placeholder as NULL and would run anyway, so a missing value has to
  // be caught here.
  if (sqlite3_bind_parameter_count(stmt) != values.size()) {
    *error = "placeholder count differs from value count";
    return -1;
  }
  for (int i = 0; i < values.size(); ++i) {
    const QVariant& v = values.at(i);
    int rc = SQLITE_OK;
    // Tested first, so that an empty value is bound as NULL and not as empty text by the last
    // branch.
    if (mSmartSQL::IsNil(v)) {
      // SQLite counts parameters from 1 while the list counts from 0, hence i + 1 here and in the
      // other branches.
      rc = sqlite3_bind_null(stmt, i + 1);
    } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong ||
               v.typeId() == QMetaType::Bool) {
      rc = sqlite3_bind_int64(stmt, i + 1, v.toLongLong());
    } else if (v.typeId() == QMetaType::Double || v.metaType() == QMetaType::fromType<Currency>()) {
      // Currency is bound as a number, so raw 195000 reaches the column as 19.5 and can be
      // compared with numeric literals.
      rc = sqlite3_bind_double(stmt, i + 1, v.toDouble());
    } else {
      // The format is given explicitly because the default text of a date and time has a T in the
      // middle, unlike the literals the builder writes.
      const QByteArray bytes = v.typeId() == QMetaType::QDateTime
                                   ? v.toDateTime().toString("yyyy-MM-dd HH:mm:ss").toUtf8()
                                   : v.toString().toUtf8();
      // SQLITE_TRANSIENT makes SQLite copy the text at once; the byte array is gone at the end of
      // this block, before the statement is stepped.
      rc = sqlite3_bind_text(stmt, i + 1, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) {
      *error = sqlite3_errmsg(db);
      return -1;
    }
  }
  int rows = 0;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) ++rows;
  // The loop ends on errors as well as on completion, so only SQLITE_DONE counts as success.
  if (rc != SQLITE_DONE) {
    *error = sqlite3_errmsg(db);
    return -1;
  }
  // Statements that return no rows give 0 here, so 0 means success without saying whether a row
  // was changed.
  return rows;
}

TEST(SqlBuilderOnSQLite, EveryWorkedStatementPreparesBindsAndRuns) {
  // One database serves all entries in turn, so changes made by earlier ones are visible to later
  // ones; the check below therefore asks only for success, not for a row count.
  SqliteHandle db = openSchema();
  for (const WorkedStatement& w : workedStatements()) {
    cSmartSQL s;
    w.build(s);
    std::string error;
    EXPECT_GE(run(db.get(), s.SQL(), s.Values(), &error), 0) << w.name << ": " << error;
  }
}

TEST(SqlBuilderOnSQLite, ResultsMatchWhatTheStatementsSay) {
  SqliteHandle db = openSchema();
  std::string error;

  cSmartSQL like;
  like.AddTable("products");
  // The single product has the number 4711-1, which LIKE '4711%' finds and a plain comparison with
  // 4711 would not.
  like.AddSimpleWhereClause("number", QString("4711"), "products", eClauseOp::BeginsWith);
  EXPECT_EQ(run(db.get(), like.SQL(), like.Values(), &error), 1) << error;

  cSmartSQL bound;
  bound.AddTable("notes");
  // If this text became part of the SQL unescaped, the OR would match the one note; as a bound
  // value it is compared as a whole and finds nothing.
  bound.AddBoundWhereClause("CompanyName1", QString("x' OR '1'='1"));
  EXPECT_EQ(run(db.get(), bound.SQL(), bound.Values(), &error), 0) << error;
  cSmartSQL quoted;
  quoted.AddTable("notes");
  // The same text as a literal: the doubled apostrophes keep it one string, so this must find no
  // row either.
  quoted.AddSimpleWhereClause("CompanyName1", QString("x' OR '1'='1"));
  cSmartSQL meier;
  meier.AddTable("notes");
  // Bound as %eie%, which matches Meier; the column name in lower case works because SQLite
  // ignores case in names.
  meier.AddBoundWhereClause("companyname1", QString("eie"), QString(), eClauseOp::Like);
  EXPECT_EQ(run(db.get(), meier.SQL(), meier.Values(), &error), 1) << error;
  EXPECT_EQ(run(db.get(), quoted.SQL(), quoted.Values(), &error), 0) << error;

  cSmartSQL update;
  update.StatementType = eStatementType::UpdateStatement;
  update.AddTable("tax");
  update.AddFieldValue("amount", QVariant::fromValue(Currency::fromRaw(195000)));
  update.AddSimpleWhereClause("name", QString("normal"));
  EXPECT_EQ(run(db.get(), update.SQL(), update.Values(), &error), 0) << error;
  cSmartSQL check;
  check.AddTable("tax");
  // Reads the change back, since the UPDATE itself returns 0 rows either way. 19.5 has an exact
  // binary form, so comparing for equality is reliable.
  check.AddSimpleWhereClause("amount", 19.5);
  EXPECT_EQ(run(db.get(), check.SQL(), check.Values(), &error), 1) << error;

  cSmartSQL del;
  del.StatementType = eStatementType::DeleteStatement;
  del.AddTable("tax");
  del.AddSimpleWhereClause("_rowid", 2);
  EXPECT_EQ(run(db.get(), del.SQL(), del.Values(), &error), 0) << error;
  // Confirms that exactly one row went, which the 0 returned by run cannot show.
  EXPECT_EQ(sqlite3_changes(db.get()), 1);
}

}  // namespace

// Yes/no columns hold "true"/"false": a yes/no literal must find those rows
// (1/0 would match none of them).
TEST(SqlBuilderOnSQLite, YesNoLiteralsFindRowsStoredAsTrueAndFalse) {
  const SqliteHandle db = openSchema();
  // The BOOLEAN column has numeric affinity, but 'true' and 'false' do not look like numbers, so
  // SQLite keeps them as text. ASSERT stops the test here because the counts below mean nothing
  // without these rows.
  ASSERT_EQ(sqlite3_exec(db.get(),
                         "CREATE TABLE customers (_rowid INTEGER PRIMARY KEY, Newsletter BOOLEAN);"
                         "INSERT INTO customers (Newsletter) VALUES ('true'), ('false'), ('true');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Two rows hold 'true' and one holds 'false'; the different counts would reveal swapped
  // literals.
  for (const auto& [value, expected] : {std::pair{true, 2}, std::pair{false, 1}}) {
    cSmartSQL s;
    s.AddTable("customers");
    s.AddSimpleWhereClause("Newsletter", value);
    std::string error;
    EXPECT_EQ(run(db.get(), s.SQL(), s.Values(), &error), expected) << s.SQL().toStdString() << error;
  }
}
