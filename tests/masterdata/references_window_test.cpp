// The master-data editors delete without a question and without looking
// for references, except where the delete would make rows of other tables
// vanish from a list, a report or the register: "Löschen" on such a row
// shows what uses it and leaves every stored row and the list as they were;
// once nothing uses it, the same click deletes it. And the duplicate checks
// hold for a changed row as for a new one.
#include "AgentsEdit.h"
#include "CashierEdit.h"
#include "CustomerEdit.h"
#include "SupplierEdit.h"
#include "TaxEdit.h"
#include "UnitEdit.h"
#include "UserEdit.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFieldTables.h"
#include "masterdata_support.h"

#include <QTabWidget>

#include <memory>

using namespace mdtest;

namespace {

// The list row whose key (column 0) is `key`; -1 when none.
int rowWithKey(const QTableWidget* list, const QString& key) {
  for (int r = 0; r < list->rowCount(); ++r)
    if (list->item(r, 0) != nullptr && list->item(r, 0)->text() == key) return r;
  return -1;
}

struct EditorCase {
  const char* label;
  std::function<std::unique_ptr<MasterDataFrame>()> open;
  const char* table;
  const char* master;  // inserts the row at key 900
  const char* use;     // a row that uses it
  const char* release; // removes that row again
  const char* refusal;
};

template <class T>
std::function<std::unique_ptr<MasterDataFrame>()> opener() {
  return [] { return std::make_unique<T>(); };
}

const char* const kRefusalTail = " verwendet und kann daher nicht gelöscht werden.";
const QString kUserNameTaken = QStringLiteral(
    "Dieser Web-Username ist schon vergeben.\n\nBitte wählen Sie für den Onlineshop-Zugang einen anderen "
    "Usernamen.");

}  // namespace

TEST(MasterDataReferences, ADeleteThatWouldOrphanRowsIsRefusedAndChangesNothing) {
  const std::vector<EditorCase> cases = {
      {"tax rate", opener<TaxEdit>(), "tax",
       "insert into tax (_rowid, type, amount) values (900, 'Ş-Satz', 3)",
       "insert into products (_rowid, number, name1, taxid, supplierid) values (900, 'Ş-1', 'Şal', 900, 1)",
       "delete from products where _rowid = 900", "Der Steuersatz wird noch von 1 Artikel"},
      {"supplier", opener<SupplierEdit>(), "supplier",
       "insert into supplier (_rowid, Matchcode, Name1) values (900, 'ŁÓDŹ', 'Łódź GmbH')",
       "insert into products (_rowid, number, name1, taxid, supplierid) values (900, 'Ł-1', 'Łyżka', 1, 900)",
       "delete from products where _rowid = 900", "Der Lieferant wird noch von 1 Artikel"},
      {"unit", opener<UnitEdit>(), "units", "insert into units (_rowid, name) values (900, 'Kıste')",
       "insert into products (_rowid, number, name1, taxid, supplierid, unitID) values (900, 'K-1', 'Işık', "
       "1, 1, 900)",
       "delete from products where _rowid = 900", "Die Einheit wird noch von 1 Artikel"},
      {"register", opener<CashierEdit>(), "cashier",
       "insert into cashier (_rowid, location, Type) values (900, 'Kasse Ş', 'mobil')",
       "insert into cashsales (number, cashierID, cashierName) values (99001, 900, 'Kasse Ş')",
       "delete from cashsales where cashierID = 900", "Die Kasse wird noch von 1 Kassenbon"},
  };
  for (const EditorCase& c : cases) {
    SCOPED_TRACE(c.label);
    LearningSituation ls;
    PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("false"));
    Recorder rec;
    ls.exec(QString::fromUtf8(c.master));
    ls.exec(QString::fromUtf8(c.use));
    const QStringList before = ls.column(QStringLiteral("select * from ") + c.table);
    const QStringList productList = ls.column(Vazizodu::productListQuery());
    const QStringList notes = ls.column(QStringLiteral("select _rowid from notes"));

    const std::unique_ptr<MasterDataFrame> w = c.open();
    w->show();
    int row = rowWithKey(w->listBoxAlle(), QStringLiteral("900"));
    ASSERT_GE(row, 0);
    clickRow(w->listBoxAlle(), row);
    ASSERT_TRUE(w->pushDelete()->isEnabled());
    click(w->pushDelete());
    ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join('|').toStdString();
    EXPECT_EQ(rec.messages[0], QString::fromUtf8(c.refusal) + QString::fromUtf8(kRefusalTail));
    EXPECT_EQ(rec.icons.value(0), 3);
    // Every stored row as it was; the product list still shows every product.
    EXPECT_EQ(ls.column(QStringLiteral("select * from ") + c.table), before);
    EXPECT_EQ(ls.column(Vazizodu::productListQuery()), productList);
    EXPECT_EQ(ls.column(QStringLiteral("select _rowid from notes")), notes);
    EXPECT_GE(rowWithKey(w->listBoxAlle(), QStringLiteral("900")), 0);

    // Nothing uses the row any more: the same click deletes it.
    ls.exec(QString::fromUtf8(c.release));
    rec.clear();
    row = rowWithKey(w->listBoxAlle(), QStringLiteral("900"));
    clickRow(w->listBoxAlle(), row);
    click(w->pushDelete());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(ls.value(QStringLiteral("select count(*) from ") + c.table + QStringLiteral(" where _rowid = 900")).toLongLong(),
              0);
    EXPECT_EQ(rowWithKey(w->listBoxAlle(), QStringLiteral("900")), -1);
  }
}

// Every other row is deleted at once, without a question, whatever refers
// to it: the referring rows stay as they are.
TEST(MasterDataReferences, OtherRowsAreDeletedAtOnceAndTheirReferencesStay) {
  const struct {
    const char* label;
    std::function<std::unique_ptr<MasterDataFrame>()> open;
    const char* table;
    const char* master;
    std::vector<const char*> uses;
    const char* referring;  // the referring rows, as a query
  } cases[] = {
      {"customer with documents",
       opener<CustomerEdit>(),
       "customers",
       "insert into customers (_rowid, Number, LastName, CompanyName1) values (900, '90900', 'Yılmaz', "
       "'Yılmaz')",
       {"insert into notes (NoteTypeID, CustomerID, CompanyName1) values (1, 900, 'Yılmaz')",
        "insert into orders (OrderNumberInternal, customerID) values ('Ş1', 900)"},
       "select count(*) from notes where CustomerID = 900"},
      {"user with receipts",
       opener<UserEdit>(),
       "user",
       "insert into user (_rowid, name, password) values (900, 'Şule', '')",
       {"insert into cashremovalinputs (userid, username) values (900, 'Şule')",
        "insert into cashsales (number, userID, username) values (99002, 900, 'Şule')"},
       "select count(*) from cashremovalinputs where userid = 900"},
      {"agent with customers",
       opener<AgentsEdit>(),
       "agents",
       "insert into agents (_rowid, Matchcode, Name1) values (900, 'AGŁ', 'Łukasz')",
       {"insert into customers (Number, LastName, AgentID) values ('90901', 'Öztürk', 900)"},
       "select count(*) from customers where AgentID = 900"},
      {"unit of document items and orders",
       opener<UnitEdit>(),
       "units",
       "insert into units (_rowid, name) values (900, 'Kıste')",
       {"insert into noteitems (NoteID, ProductName1, unitID) values (1, 'Işık', 900)",
        "insert into orders (OrderNumberInternal, unitID) values ('Ş2', 900)"},
       "select count(*) from noteitems where unitID = 900"},
      {"tax rate of document items",
       opener<TaxEdit>(),
       "tax",
       "insert into tax (_rowid, type, amount) values (900, 'Ş-Satz', 3)",
       {"insert into noteitems (NoteID, ProductName1, TaxID) values (1, 'Işık', 900)"},
       "select count(*) from noteitems where TaxID = 900"},
      {"register of deposits and documents",
       opener<CashierEdit>(),
       "cashier",
       "insert into cashier (_rowid, location, Type) values (900, 'Kasse Ş', 'mobil')",
       {"insert into cashremovalinputs (cashierID) values (900)",
        "insert into notes (NoteTypeID, CashierID) values (1, 900)"},
       "select count(*) from cashremovalinputs where cashierID = 900"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    LearningSituation ls;
    PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("false"));
    Recorder rec;
    ls.exec(QString::fromUtf8(c.master));
    for (const char* use : c.uses) ls.exec(QString::fromUtf8(use));
    const qint64 referring = ls.value(QString::fromUtf8(c.referring)).toLongLong();
    ASSERT_GT(referring, 0);

    const std::unique_ptr<MasterDataFrame> w = c.open();
    w->show();
    const int row = rowWithKey(w->listBoxAlle(), QStringLiteral("900"));
    ASSERT_GE(row, 0);
    clickRow(w->listBoxAlle(), row);
    click(w->pushDelete());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(
        ls.value(QStringLiteral("select count(*) from ") + c.table + QStringLiteral(" where _rowid = 900"))
            .toLongLong(),
        0);
    EXPECT_EQ(rowWithKey(w->listBoxAlle(), QStringLiteral("900")), -1);
    EXPECT_EQ(ls.value(QString::fromUtf8(c.referring)).toLongLong(), referring);
  }
}

// A changed customer keeps a web-shop user name of its own, compared as
// the shop's login finds it: the stored text, letter case counting, the
// typed name without the blanks around it. Its number may be another
// customer's, and a renamed user may take another user's name: the logins
// go by row id.
TEST(MasterDataReferences, ChangedRowsKeepWebUserNamesUniqueAsTheShopLogsIn) {
  LearningSituation ls;
  PrefDoc::set(QStringLiteral("pref.radiosystemmodewholesale"), QStringLiteral("false"));
  Recorder rec;
  const QString customer = QStringLiteral("select Number, WebUserName from customers where _rowid = 2");
  const QStringList before = ls.column(customer);
  {
    CustomerEdit w;
    w.show();
    auto* number = w.controlAs<QLineEdit>(QStringLiteral("EditNumber"));
    auto* user = w.controlAs<QLineEdit>(QStringLiteral("EditWebUserName"));
    auto* password = w.controlAs<QLineEdit>(QStringLiteral("EditWebPassword"));
    const auto open = [&] { clickRow(w.listBoxAlle(), rowWithKey(w.listBoxAlle(), QStringLiteral("2"))); };
    struct Case {
      const char* label;
      const char* user;
    };
    const Case refused[] = {
        {"another customer's web user name", "lhinrichsen"},
        // The shop drops the blanks around a typed name: the same login.
        {"the name with a blank after it", "lhinrichsen "},
        // A name stored since the list was read counts as well.
        {"a name stored meanwhile", "şeyma"},
    };
    ls.exec("update customers set WebUserName = 'şeyma' where Number = '10003'");
    for (const Case& c : refused) {
      SCOPED_TRACE(c.label);
      rec.clear();
      open();
      ASSERT_EQ(number->text(), QStringLiteral("10002"));
      typeInto(user, QString::fromUtf8(c.user));
      QTest::keyClicks(password, "geheim1");
      click(w.pushSave());
      ASSERT_EQ(rec.messages.size(), 1) << rec.messages.join('|').toStdString();
      EXPECT_EQ(rec.messages[0], kUserNameTaken);
      EXPECT_EQ(w.focusWidget(), user);
      EXPECT_EQ(ls.column(customer), before);
    }
    const struct {
      const char* label;
      const char* number;
      const char* user;
      const char* stored;
    } accepted[] = {
        {"another customer's number", "10001", "myıldırım", "10001|myıldırım"},
        // Another login in the shop: letter case counts there.
        {"the name in other letters", "10002", " LHinrichsen", "10002|LHinrichsen"},
        {"a name stored with blanks around it", "10002", "Şeyma", "10002|Şeyma"},
    };
    ls.exec("update customers set WebUserName = 'Şeyma ' where Number = '10003'");
    for (const auto& c : accepted) {
      SCOPED_TRACE(c.label);
      rec.clear();
      open();
      typeInto(number, QString::fromLatin1(c.number));
      typeInto(user, QString::fromUtf8(c.user));
      QTest::keyClicks(password, "x");
      click(w.pushSave());
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
      EXPECT_EQ(ls.column(customer), QStringList{QString::fromUtf8(c.stored)});
    }
  }
  // A customer who registered "LHINRICHSEN" in the shop beside
  // "lhinrichsen": each of the two can still be edited and saved.
  ls.exec("update customers set WebUserName = 'LHINRICHSEN' where Number = '10003'");
  {
    CustomerEdit w;
    w.show();
    for (const char* key : {"3", "1"}) {
      SCOPED_TRACE(key);
      rec.clear();
      const QString row = QStringLiteral("select Street, WebUserName from customers where _rowid = ") +
                          QString::fromLatin1(key);
      const QString user = ls.column(row).value(0).section(QLatin1Char('|'), 1);
      clickRow(w.listBoxAlle(), rowWithKey(w.listBoxAlle(), QString::fromLatin1(key)));
      typeInto(w.controlAs<QLineEdit>(QStringLiteral("EditStreet")), QStringLiteral("Neue Straße 1"));
      click(w.pushSave());
      EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
      EXPECT_EQ(ls.column(row), QStringList{QStringLiteral("Neue Straße 1|") + user});
    }
  }

  // Users: a rename to another user's name, in other letters too, is
  // stored as typed.
  const QString users = QStringLiteral("select name from user where _rowid = 1");
  UserEdit w;
  w.show();
  for (const char* name : {"chris lehmann ", "Chris Lehmann"}) {
    SCOPED_TRACE(name);
    rec.clear();
    clickRow(w.listBoxAlle(), rowWithKey(w.listBoxAlle(), QStringLiteral("1")));
    typeInto(w.EditName, QString::fromUtf8(name));
    click(w.pushSave());
    EXPECT_TRUE(rec.messages.isEmpty()) << rec.messages.join('|').toStdString();
    EXPECT_EQ(ls.column(users), QStringList{QString::fromUtf8(name)});
  }
  EXPECT_EQ(ls.value(QStringLiteral("select count(*) from user where name = 'Chris Lehmann'")).toLongLong(),
            2);
}
