// Who still uses a master-data row, on a copy of the template database:
// every use of the program's table found by key or by code, the refusal
// that names them, uses under other codes left out, a failed check, and the
// duplicate rule of the editors.
#include "RowUsage.h"
#include "UniqueValue.h"
#include "masterdata_support.h"

#include <QMap>

using namespace mdtest;

namespace {

// The uses of a row as their texts ("1 Artikel", ...), or "<error>".
QStringList usesOf(LearningSituation& ls, const char* table, qint64 key) {
  const std::optional<std::vector<RowUsage::Use>> found =
      RowUsage::uses(ls.db(), QString::fromLatin1(table), key);
  if (!found) return {QStringLiteral("<error>")};
  QStringList out;
  for (const RowUsage::Use& u : *found) out << u.table + QLatin1Char(':') + u.what;
  return out;
}

// Master rows of every kind at key 900 (the assortment as a chain 900 >
// 901 > 902, with codes beyond Windows-1252).
void insertMasters(LearningSituation& ls) {
  ls.exec("insert into tax (_rowid, type, amount) values (900, 'Ş-Satz', 3)");
  ls.exec("insert into supplier (_rowid, Matchcode, Name1) values (900, 'ŁÓDŹ', 'Łódź GmbH')");
  ls.exec("insert into units (_rowid, name) values (900, 'Kıste')");
  ls.exec("insert into divisions (_rowid, code, name) values (900, 'Ł9', 'Łager')");
  ls.exec("insert into producttypes (_rowid, code, name, parentID) values (901, 'ı1', 'Işık', 900)");
  ls.exec("insert into productkinds (_rowid, code, name, parentID) values (902, 'ş2', 'Şal', 901)");
  ls.exec("insert into cashier (_rowid, location, Type) values (900, 'Kasse Ş', 'mobil')");
  ls.exec("insert into user (_rowid, name, password) values (900, 'Şule', '')");
  ls.exec("insert into customers (_rowid, Number, LastName) values (900, '90900', 'Yılmaz')");
  ls.exec("insert into agents (_rowid, Matchcode, Name1) values (900, 'AGŁ', 'Łukasz')");
}

struct UseCase {
  const char* table;
  qint64 key;
  const char* insert;  // one using row
  const char* what;    // "table:1 ..." as found
};

const UseCase kCases[] = {
    {"tax", 900, "insert into products (name1, taxid) values ('a', 900)", "products:1 Artikel"},
    {"supplier", 900, "insert into products (name1, supplierid) values ('a', 900)", "products:1 Artikel"},
    {"units", 900, "insert into products (name1, unitID) values ('a', 900)", "products:1 Artikel"},
    {"producttypes", 901,
     "insert into cashsaleitems (name1, division, productclass) values ('a', 'Ł9', 'ı1')",
     "cashsaleitems:1 Kassenbon-Position"},
    {"producttypes", 901,
     "insert into cashsaleitems (name1, division, productclass) values ('b', 'Ł9', 'ı1')",
     "cashsaleitems:2 Kassenbon-Positionen"},
    {"cashier", 900, "insert into cashsales (number, cashierID) values (1, 900)", "cashsales:1 Kassenbon"},
};

}  // namespace

TEST(RowUsage, EveryUseOfTheProgramsTableIsFoundWithItsCount) {
  LearningSituation ls;
  insertMasters(ls);
  for (const UseCase& c : kCases) {
    SCOPED_TRACE(c.insert);
    ls.exec(QString::fromUtf8(c.insert));
    EXPECT_EQ(usesOf(ls, c.table, c.key), QStringList{QString::fromUtf8(c.what)});
  }
  // Every table of the program's table has a case here.
  for (const QString& t : RowUsage::tables()) {
    bool covered = false;
    for (const UseCase& c : kCases) covered = covered || t == QLatin1String(c.table);
    EXPECT_TRUE(covered) << t.toStdString();
  }
  // A key given as text (as the editors' lists hold it) finds the same.
  EXPECT_EQ(RowUsage::uses(ls.db(), QStringLiteral("TAX"), QStringLiteral("900"))->size(), 1u);
}

// What is used only where the delete leaves no list, report or register
// short has no uses: such rows are deleted as they are.
TEST(RowUsage, RowsWhoseDeleteLeavesNothingShortHaveNoUses) {
  LearningSituation ls;
  insertMasters(ls);
  ls.exec("insert into noteitems (NoteID, TaxID, unitID) values (1, 900, 900)");
  ls.exec(
      "insert into orders (OrderNumberInternal, taxID, SupplierID, unitID, cashierID, customerID) "
      "values ('1', 900, 900, 900, 900, 900)");
  ls.exec("insert into products (name1, division, productclass, productkind) values ('a', 'Ł9', 'ı1', 'ş2')");
  ls.exec("insert into cashsaleitems (name1, division) values ('a', 'Ł9')");
  ls.exec("insert into cashremovalinputs (cashierID, userid) values (900, 900)");
  ls.exec("insert into notes (NoteTypeID, CashierID, CustomerID) values (1, 900, 900)");
  ls.exec("insert into cashsales (number, userID) values (1, 900)");
  ls.exec("insert into customers (Number, AgentID) values ('90901', 900)");
  for (const char* table : {"tax", "supplier", "units", "cashier"})
    EXPECT_EQ(usesOf(ls, table, 900), QStringList{}) << table;
  // Products under the type and its division are no use of the type (the
  // assortment editor refuses only for its children and, for a kind, its
  // products).
  EXPECT_EQ(usesOf(ls, "producttypes", 901), QStringList{});
  for (const char* table :
       {"divisions", "productkinds", "user", "customers", "agents", "onlinepaymenttypes"}) {
    EXPECT_FALSE(RowUsage::hasUses(QString::fromLatin1(table))) << table;
    EXPECT_EQ(usesOf(ls, table, 900), QStringList{}) << table;
  }
}

TEST(RowUsage, CodesUnderAnotherDivisionDoNotCount) {
  LearningSituation ls;
  insertMasters(ls);
  // The same type code under another division.
  ls.exec("insert into cashsaleitems (name1, division, productclass) values ('c', 'Ł8', 'ı1')");
  EXPECT_EQ(usesOf(ls, "producttypes", 901), QStringList{});
  ls.exec("insert into cashsaleitems (name1, division, productclass) values ('d', 'Ł9', 'ı1')");
  EXPECT_EQ(usesOf(ls, "producttypes", 901), QStringList{"cashsaleitems:1 Kassenbon-Position"});
}

TEST(RowUsage, TheRefusalNamesEveryUseWithItsCount) {
  LearningSituation ls;
  const qint64 products = ls.value("select count(*) from products where taxid = 1").toLongLong();
  ASSERT_GT(products, 1);
  const std::optional<std::vector<RowUsage::Use>> found = RowUsage::uses(ls.db(), QStringLiteral("tax"), 1);
  ASSERT_TRUE(found);
  EXPECT_EQ(RowUsage::refusal(QStringLiteral("tax"), *found),
            QStringLiteral(
                "Der Steuersatz wird noch von %1 Artikeln verwendet und kann daher nicht gelöscht werden.")
                .arg(products));

  // Three kinds of use, one each.
  const std::vector<RowUsage::Use> three = {{"cashsales", 1, "1 Kassenbon"},
                                            {"cashremovalinputs", 2, "2 Ein- und Auszahlungen"},
                                            {"notes", 3, "3 Vorgängen"}};
  EXPECT_EQ(RowUsage::refusal(QStringLiteral("cashier"), three),
            "Die Kasse wird noch von 1 Kassenbon, 2 Ein- und Auszahlungen und 3 Vorgängen verwendet und kann "
            "daher nicht gelöscht werden.");
}

// The check and the delete are one write transaction: a use refuses and
// rolls back, no use commits the caller's delete, a failed delete or check
// stores nothing.
TEST(RowUsage, DeleteUnlessUsedChecksAndDeletesInOneTransaction) {
  LearningSituation ls;
  Recorder rec;
  insertMasters(ls);
  bool inTransaction = false;
  const auto remove = [&] {
    inTransaction = ls.db().InTransaction();
    return ls.db().ExecuteSQL(QStringLiteral("delete from units where _rowid = 900"));
  };
  ls.exec("insert into products (name1, unitID) values ('a', 900)");
  bool refused = false;
  EXPECT_FALSE(RowUsage::deleteUnlessUsed(ls.db(), QStringLiteral("units"), 900, remove, &refused));
  EXPECT_TRUE(refused);
  EXPECT_EQ(rec.messages, QStringList{"Die Einheit wird noch von 1 Artikel verwendet und kann daher nicht "
                                      "gelöscht werden."});
  EXPECT_EQ(rec.icons, QList<int>{3});
  EXPECT_EQ(ls.count("units where _rowid = 900"), 1);
  EXPECT_FALSE(ls.db().InTransaction());

  // A delete that fails stores nothing and leaves no transaction open.
  rec.clear();
  ls.exec("delete from products where unitID = 900");
  EXPECT_FALSE(RowUsage::deleteUnlessUsed(
      ls.db(), QStringLiteral("units"), 900, [] { return false; }, &refused));
  EXPECT_FALSE(refused);
  EXPECT_FALSE(ls.db().InTransaction());
  EXPECT_EQ(ls.count("units where _rowid = 900"), 1);

  EXPECT_TRUE(RowUsage::deleteUnlessUsed(ls.db(), QStringLiteral("units"), 900, remove, &refused));
  EXPECT_TRUE(inTransaction);
  EXPECT_TRUE(rec.messages.isEmpty());
  EXPECT_FALSE(ls.db().InTransaction());
  EXPECT_EQ(ls.count("units where _rowid = 900"), 0);

  // A table without uses is deleted by the caller alone.
  EXPECT_TRUE(RowUsage::deleteUnlessUsed(ls.db(), QStringLiteral("user"), 900, [&] {
    inTransaction = ls.db().InTransaction();
    return ls.db().ExecuteSQL(QStringLiteral("delete from user where _rowid = 900"));
  }));
  EXPECT_FALSE(inTransaction);
  EXPECT_EQ(ls.count("user where _rowid = 900"), 0);

  // A check that fails keeps the row.
  ls.exec("alter table cashsales rename column cashierID to registerID");
  EXPECT_EQ(usesOf(ls, "cashier", 900), QStringList{"<error>"});
  EXPECT_FALSE(RowUsage::deleteUnlessUsed(
      ls.db(), QStringLiteral("cashier"), 900,
      [&] { return ls.db().ExecuteSQL(QStringLiteral("delete from cashier")); }, &refused));
  EXPECT_TRUE(refused);
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Ob der Eintrag noch verwendet wird, konnte nicht geprüft werden."))
      << rec.messages[0].toStdString();
  EXPECT_EQ(ls.count("cashier where _rowid = 900"), 1);
  EXPECT_FALSE(ls.db().InTransaction());
}

TEST(UniqueValue, AValueBelongsToOneRow) {
  const std::vector<UniqueValue::Row> rows = {{"1", "10001"}, {"2", "Şule"}, {"3", ""}};
  struct Case {
    const char* label;
    QString value;
    QString ownKey;
    Qt::CaseSensitivity cs;
    bool taken;
  };
  const Case cases[] = {
      {"new row, value held", "10001", "", Qt::CaseInsensitive, true},
      {"new row, free value", "10002", "", Qt::CaseInsensitive, false},
      {"own row keeps its value", "10001", "1", Qt::CaseInsensitive, false},
      {"changed to another's value", "10001", "2", Qt::CaseInsensitive, true},
      {"case ignored", "şULE", "1", Qt::CaseInsensitive, true},
      {"case kept", "şule", "1", Qt::CaseSensitive, false},
      {"an empty value is never taken", "", "1", Qt::CaseInsensitive, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UniqueValue::heldElsewhere(rows, c.value, c.ownKey, c.cs), c.taken) << c.label;
}
