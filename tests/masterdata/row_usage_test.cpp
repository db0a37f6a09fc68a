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
    {"tax", 900, "insert into noteitems (NoteID, TaxID) values (1, 900)", "noteitems:1 Vorgangsposition"},
    {"tax", 900, "insert into orders (OrderNumberInternal, taxID) values ('1', 900)", "orders:1 Bestellposition"},
    {"supplier", 900, "insert into products (name1, supplierid) values ('a', 900)", "products:1 Artikel"},
    {"supplier", 900, "insert into orders (OrderNumberInternal, SupplierID) values ('1', 900)",
     "orders:1 Bestellposition"},
    {"units", 900, "insert into products (name1, unitID) values ('a', 900)", "products:1 Artikel"},
    {"units", 900, "insert into noteitems (NoteID, unitID) values (1, 900)", "noteitems:1 Vorgangsposition"},
    {"units", 900, "insert into orders (OrderNumberInternal, unitID) values ('1', 900)",
     "orders:1 Bestellposition"},
    {"divisions", 900, "insert into producttypes (code, name, parentID) values ('x', 'X', 900)",
     "producttypes:1 Warengruppe"},
    {"divisions", 900, "insert into products (name1, division) values ('a', 'Ł9')", "products:1 Artikel"},
    {"divisions", 900, "insert into cashsaleitems (name1, division) values ('a', 'Ł9')",
     "cashsaleitems:1 Kassenbon-Position"},
    {"producttypes", 901, "insert into productkinds (code, name, parentID) values ('y', 'Y', 901)",
     "productkinds:1 Warenart"},
    {"producttypes", 901, "insert into products (name1, division, productclass) values ('a', 'Ł9', 'ı1')",
     "products:1 Artikel"},
    {"producttypes", 901,
     "insert into cashsaleitems (name1, division, productclass) values ('a', 'Ł9', 'ı1')",
     "cashsaleitems:1 Kassenbon-Position"},
    {"productkinds", 902,
     "insert into products (name1, division, productclass, productkind) values ('a', 'Ł9', 'ı1', 'ş2')",
     "products:1 Artikel"},
    {"cashier", 900, "insert into cashsales (number, cashierID) values (1, 900)", "cashsales:1 Kassenbon"},
    {"cashier", 900, "insert into cashremovalinputs (cashierID) values (900)",
     "cashremovalinputs:1 Ein- oder Auszahlung"},
    {"cashier", 900, "insert into notes (NoteTypeID, CashierID) values (1, 900)", "notes:1 Vorgang"},
    {"cashier", 900, "insert into orders (OrderNumberInternal, cashierID) values ('1', 900)",
     "orders:1 Bestellposition"},
    {"user", 900, "insert into cashsales (number, userID) values (1, 900)", "cashsales:1 Kassenbon"},
    {"user", 900, "insert into cashremovalinputs (userid) values (900)",
     "cashremovalinputs:1 Ein- oder Auszahlung"},
    {"customers", 900, "insert into notes (NoteTypeID, CustomerID) values (1, 900)", "notes:1 Vorgang"},
    {"customers", 900, "insert into orders (OrderNumberInternal, customerID) values ('1', 900)",
     "orders:1 Bestellposition"},
    {"agents", 900, "insert into customers (Number, AgentID) values ('90901', 900)", "customers:1 Kunden"},
};

}  // namespace

TEST(RowUsage, EveryUseOfTheProgramsTableIsFoundInItsOrder) {
  LearningSituation ls;
  insertMasters(ls);
  // Fresh rows: nothing uses them but the assortment's own chain.
  QMap<QString, QStringList> expected;
  expected[QStringLiteral("divisions")] << QStringLiteral("producttypes:1 Warengruppe");
  expected[QStringLiteral("producttypes")] << QStringLiteral("productkinds:1 Warenart");
  for (const UseCase& c : kCases)
    EXPECT_EQ(usesOf(ls, c.table, c.key), expected.value(QString::fromLatin1(c.table))) << c.table;

  // One using row after the other: each is found, after the ones before it;
  // a second child counts with the first.
  for (const UseCase& c : kCases) {
    SCOPED_TRACE(c.insert);
    ls.exec(QString::fromUtf8(c.insert));
    QStringList& uses = expected[QString::fromLatin1(c.table)];
    const QString what = QString::fromUtf8(c.what);
    const QString user = what.section(QLatin1Char(':'), 0, 0) + QLatin1Char(':');
    if (!uses.isEmpty() && uses.first().startsWith(user)) {
      uses.first() = user + (user == QLatin1String("producttypes:") ? QStringLiteral("2 Warengruppen")
                                                                     : QStringLiteral("2 Warenarten"));
    } else {
      uses << what;
    }
    EXPECT_EQ(usesOf(ls, c.table, c.key), uses);
  }
  // Every table of the program's table has a case here.
  for (const QString& t : RowUsage::tables()) EXPECT_TRUE(expected.contains(t)) << t.toStdString();
  // A key given as text (as the editors' lists hold it) finds the same.
  EXPECT_EQ(RowUsage::uses(ls.db(), QStringLiteral("TAX"), QStringLiteral("900"))->size(), 3u);
  // Tables without users: every row may go.
  EXPECT_EQ(usesOf(ls, "onlinepaymenttypes", 1), QStringList{});
  EXPECT_EQ(usesOf(ls, "tasks", 1), QStringList{});
}

TEST(RowUsage, CodesUnderAnotherParentDoNotCount) {
  LearningSituation ls;
  insertMasters(ls);
  // The same type and kind codes under another division or type.
  ls.exec("insert into products (name1, division, productclass, productkind) values ('a', 'Ł8', 'ı1', 'ş2')");
  ls.exec("insert into products (name1, division, productclass, productkind) values ('b', 'Ł9', 'ı0', 'ş2')");
  ls.exec("insert into cashsaleitems (name1, division, productclass) values ('c', 'Ł8', 'ı1')");
  EXPECT_EQ(usesOf(ls, "productkinds", 902), QStringList{});
  EXPECT_EQ(usesOf(ls, "producttypes", 901), QStringList{"productkinds:1 Warenart"});
  EXPECT_EQ(usesOf(ls, "divisions", 900), (QStringList{"producttypes:1 Warengruppe", "products:1 Artikel"}));
}

TEST(RowUsage, TheRefusalNamesEveryUseWithItsCount) {
  LearningSituation ls;
  // The template's standard rate: its products, document items and orders.
  ls.exec("delete from orders where taxID = 1 and rowid not in (select min(rowid) from orders where taxID = 1)");
  const qint64 products = ls.value("select count(*) from products where taxid = 1").toLongLong();
  const qint64 items = ls.value("select count(*) from noteitems where TaxID = 1").toLongLong();
  ASSERT_GT(products, 1);
  ASSERT_GT(items, 1);
  ASSERT_EQ(ls.value("select count(*) from orders where taxID = 1").toLongLong(), 1);
  const std::optional<std::vector<RowUsage::Use>> found = RowUsage::uses(ls.db(), QStringLiteral("tax"), 1);
  ASSERT_TRUE(found);
  EXPECT_EQ(RowUsage::refusal(QStringLiteral("tax"), *found),
            QStringLiteral("Der Steuersatz wird noch von %1 Artikeln, %2 Vorgangspositionen und 1 Bestellposition "
                           "verwendet und kann daher nicht gelöscht werden.")
                .arg(products)
                .arg(items));

  // Three kinds of use, one each.
  const std::vector<RowUsage::Use> three = {{"cashsales", 1, "1 Kassenbon"},
                                            {"cashremovalinputs", 2, "2 Ein- und Auszahlungen"},
                                            {"notes", 3, "3 Vorgängen"}};
  EXPECT_EQ(RowUsage::refusal(QStringLiteral("cashier"), three),
            "Die Kasse wird noch von 1 Kassenbon, 2 Ein- und Auszahlungen und 3 Vorgängen verwendet und kann "
            "daher nicht gelöscht werden.");
}

TEST(RowUsage, MayDeleteTellsTheUserAndDeletesNothing) {
  LearningSituation ls;
  Recorder rec;
  insertMasters(ls);
  EXPECT_TRUE(RowUsage::mayDelete(ls.db(), QStringLiteral("units"), 900));
  EXPECT_TRUE(rec.messages.isEmpty());
  ls.exec("insert into products (name1, unitID) values ('a', 900)");
  EXPECT_FALSE(RowUsage::mayDelete(ls.db(), QStringLiteral("units"), 900));
  EXPECT_EQ(rec.messages, QStringList{"Die Einheit wird noch von 1 Artikel verwendet und kann daher nicht "
                                      "gelöscht werden."});
  EXPECT_EQ(rec.icons, QList<int>{3});
  EXPECT_EQ(ls.count("units where _rowid = 900"), 1);

  // A using table this learning situation lacks is no use; a check that
  // fails keeps the row.
  rec.clear();
  ls.exec("drop table cashremovalinputs");
  EXPECT_EQ(usesOf(ls, "user", 900), QStringList{});
  ls.exec("alter table cashsales rename column userID to sellerID");
  EXPECT_EQ(usesOf(ls, "user", 900), QStringList{"<error>"});
  EXPECT_FALSE(RowUsage::mayDelete(ls.db(), QStringLiteral("user"), 900));
  ASSERT_EQ(rec.messages.size(), 1);
  EXPECT_TRUE(rec.messages[0].startsWith("Ob der Eintrag noch verwendet wird, konnte nicht geprüft werden."))
      << rec.messages[0].toStdString();
  EXPECT_EQ(ls.count("user where _rowid = 900"), 1);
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
