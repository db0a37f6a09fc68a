// The rows of the generated template main database: reference tables with
// the names the program looks up, and a consistent model company (assortment,
// products, partners, users, registers, one deal chain and four weeks of cash
// sales).
#include "template_support.h"
#include "TestPaths.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sodium.h>

#include <cmath>
#include <set>

using templatetest::Db;
using templatetest::sharePath;

namespace {

// Gives each test its own Db on the generated vevo.sqlite. If the database does not open, the
// ASSERT in SetUp fails and GoogleTest skips the test body, so no query runs on a missing
// database.
class TemplateData : public ::testing::Test {
 protected:
  Db db{sharePath("vevo.sqlite")};
  void SetUp() override { ASSERT_TRUE(db.ok()) << "vevo.sqlite fehlt in " << testpaths::shareDir().toStdString(); }
};

// Rounds to two decimals, halves away from zero: 12.3456 becomes 1234.56, then 1235, then 12.35.
// The deal chain test needs it wherever a document holds a rounded amount.
double cents(double v) { return std::round(v * 100.0) / 100.0; }

// Rows and expected pairs are matched by position, so both must be in ascending order of code; the
// codes themselves have gaps. The size check comes first and is fatal, as the loop would otherwise
// index past the shorter list. The last name holds an en dash, and a plain hyphen there fails the
// exact comparison.
TEST_F(TemplateData, DocumentTypesHaveTheirCodesAndExactNames) {
  const std::vector<std::pair<int, std::string>> expected = {
      {1, "Angebot"},
      {2, "Auftragsbestätigung"},
      {3, "Kommissionierliste"},
      {4, "Lieferschein"},
      {5, "Rechnung"},
      {6, "Zahlungserinnerung"},
      {7, "Mahnung"},
      {8, "Letzte Mahnung"},
      {10, "Storno"},
      {11, "Retourenschein"},
      {12, "Retoure"},
      {15, "Gutschrift"},
      {20, "Bestellung"},
      {30, "Onlinebestellung"},
      {35, "Onlinebestellung \u2013 Versandmitteilung"},
  };
  const auto rows = db.rows("SELECT sindex, Name FROM notetypes ORDER BY sindex");
  ASSERT_EQ(rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(std::stoi(rows[i][0]), expected[i].first);
    EXPECT_EQ(rows[i][1], expected[i].second) << "code " << expected[i].first;
  }
  // The web shop finds its document type by name.
  EXPECT_EQ(db.integer("SELECT sindex FROM notetypes WHERE Name = 'Onlinebestellung'"), 30);
}

// The row ids matter as much as the rates: products and items refer to tax by _rowid, and the deal
// chain test uses 1 and 2 as indexes for its sums.
TEST_F(TemplateData, TaxRowsAreTheNormalAndTheReducedRate) {
  EXPECT_EQ(db.value("SELECT type FROM tax WHERE _rowid = 1"), "USt normal");
  EXPECT_DOUBLE_EQ(db.real("SELECT amount FROM tax WHERE _rowid = 1"), 19.0);
  EXPECT_EQ(db.value("SELECT type FROM tax WHERE _rowid = 2"), "USt vermindert");
  EXPECT_DOUBLE_EQ(db.real("SELECT amount FROM tax WHERE _rowid = 2"), 7.0);
  // Comparing the amount does not show how it is stored; typeof tells a real from an integer or a
  // text.
  EXPECT_EQ(db.value("SELECT typeof(amount) FROM tax WHERE _rowid = 1"), "real");
}

// The three counts work together: three rows, none with a code other than its row id, and codes
// only from 1 to 3. A null code would slip past the second count, since comparing with null is not
// true, but the third would then miss a row.
TEST_F(TemplateData, ItemTypesAreKeyedByTheirCode) {
  EXPECT_EQ(db.integer("SELECT count(*) FROM noteitemtypes"), 3);
  EXPECT_EQ(db.integer("SELECT count(*) FROM noteitemtypes WHERE _rowid <> sindex"), 0);
  EXPECT_EQ(db.integer("SELECT count(*) FROM noteitemtypes WHERE sindex IN (1, 2, 3)"), 3);
}

TEST_F(TemplateData, ReferenceTablesComeFilled) {
  struct Case {
    const char* sql;
    long long atLeast;
  };
  // These are lower bounds, so further reference rows can be added without touching the test. The
  // two online payment types are tied to their positions, 0 and 1.
  const Case cases[] = {
      {"SELECT count(*) FROM units", 5},
      {"SELECT count(*) FROM currencies WHERE factor > 0", 5},
      {"SELECT count(*) FROM currencies WHERE factor = 1", 1},
      {"SELECT count(*) FROM cashinputtypes", 2},
      {"SELECT count(*) FROM cashremovaltypes", 2},
      {"SELECT count(*) FROM onlinepaymenttypes WHERE Type = 'Vorkasse' AND OrderPos = 0", 1},
      {"SELECT count(*) FROM onlinepaymenttypes WHERE Type = 'Rechnung' AND OrderPos = 1", 1},
  };
  for (const auto& c : cases) EXPECT_GE(db.integer(c.sql), c.atLeast) << c.sql;
}

TEST_F(TemplateData, ModelCompanyHasItsMasterData) {
  EXPECT_EQ(db.integer("SELECT count(*) FROM divisions"), 3);
  EXPECT_GE(db.integer("SELECT count(*) FROM products"), 40);
  EXPECT_EQ(db.integer("SELECT count(*) FROM supplier"), 6);
  EXPECT_EQ(db.integer("SELECT count(*) FROM customers"), 12);
  // The flag is stored as the text 'true' or 'false', so a query for 1 or 0 would find nothing.
  EXPECT_GE(db.integer("SELECT count(*) FROM customers WHERE CorporateClient = 'true'"), 3);
  EXPECT_GE(db.integer("SELECT count(*) FROM customers WHERE CorporateClient = 'false'"), 3);
  EXPECT_EQ(db.integer("SELECT count(*) FROM user"), 4);
  EXPECT_EQ(db.integer("SELECT count(*) FROM cashier"), 2);
  // Every customer can be picked by last name and reached by e-mail.
  EXPECT_EQ(db.integer("SELECT count(*) FROM customers WHERE LastName = '' OR Email NOT LIKE '%@%'"), 0);
}

// insert().second is false when the value is already in the set, which is how a duplicate shows
// up. Both sets live across the whole loop.
TEST_F(TemplateData, EveryEanIsValidAndUnique) {
  const auto rows = db.rows("SELECT number, ean FROM products");
  std::set<std::string> eans;
  std::set<std::string> numbers;
  for (const auto& row : rows) {
    EXPECT_TRUE(templatetest::validEan13(row[1])) << row[0] << ": " << row[1];
    EXPECT_TRUE(eans.insert(row[1]).second) << "EAN twice: " << row[1];
    EXPECT_TRUE(numbers.insert(row[0]).second) << "article number twice: " << row[0];
  }
  EXPECT_FALSE(templatetest::validEan13("2144711111019"));  // the checker itself refuses a wrong digit
}

TEST_F(TemplateData, EveryProductResolvesItsClassificationAndPartners) {
  // Each subquery counts the matches of one reference, so 0 means dangling and 2 ambiguous; only 1
  // passes. The classification is joined through parentID because a class code counts only within
  // its division and a kind code only within its class.
  const auto rows = db.rows(
      "SELECT p.number, p.division, p.productclass, p.productkind, "
      "  (SELECT count(*) FROM divisions d JOIN producttypes t ON t.parentID = d._rowid "
      "     JOIN productkinds k ON k.parentID = t._rowid "
      "   WHERE d.code = p.division AND t.code = p.productclass AND k.code = p.productkind), "
      "  (SELECT count(*) FROM supplier s WHERE s._rowid = p.supplierid), "
      "  (SELECT count(*) FROM tax x WHERE x._rowid = p.taxid), "
      "  (SELECT count(*) FROM units u WHERE u._rowid = p.unitID) "
      "FROM products p");
  // Without this an empty products table would pass, as the loop below would check nothing.
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) {
    EXPECT_EQ(r[4], "1") << r[0] << ": classification does not resolve";
    EXPECT_EQ(r[5], "1") << r[0] << ": supplier";
    EXPECT_EQ(r[6], "1") << r[0] << ": tax";
    EXPECT_EQ(r[7], "1") << r[0] << ": unit";
    // The article number is the three codes followed by a two-digit end number.
    EXPECT_EQ(r[0].substr(0, r[0].size() - 2), r[1] + r[2] + r[3]) << r[0];
  }
  // The product list query's inner join keeps every product.
  EXPECT_EQ(db.integer("SELECT count(*) FROM products, supplier, tax "
                       "WHERE products.supplierID = supplier._rowid AND products.taxID = tax._rowid"),
            static_cast<long long>(rows.size()));
}

TEST_F(TemplateData, ProductPricesAndStocksArePlausible) {
  // The whole rule is negated, so this counts products that break at least one part of it. A
  // maximum stock equal to the minimum and an actual stock of 0 are both allowed.
  EXPECT_EQ(db.integer("SELECT count(*) FROM products WHERE NOT (netprice > 0 AND grossprice > netprice "
                       "AND listprice > 0 AND minimumstock > 0 AND maximumstock >= minimumstock "
                       "AND actualstock >= 0)"),
            0);
  // Some articles lie below their minimum stock, so the order suggestion has work.
  EXPECT_GE(db.integer("SELECT count(*) FROM products WHERE actualstock < minimumstock"), 1);
  EXPECT_EQ(db.value("SELECT typeof(grossprice) FROM products LIMIT 1"), "real");
}

TEST_F(TemplateData, PasswordsAreStoredAsArgon2idHashes) {
  // sodium_init returns 0 on the first call, 1 when already initialised and -1 on failure, hence
  // the comparison with 0. It must come before the verify calls below.
  ASSERT_GE(sodium_init(), 0);
  // The clear passwords are listed in the source table.
  QFile source(testpaths::source(QStringLiteral("resources/template/vevo/user.csv")));
  ASSERT_TRUE(source.open(QIODevice::ReadOnly));
  // The file's final newline would give an empty last part; skipping empty parts keeps the count
  // at one header line and four users.
  const QStringList lines = QString::fromUtf8(source.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  for (int i = 1; i < lines.size(); ++i) {
    const QStringList fields = lines[i].split(',');
    // The split knows no quoting, so a comma inside a field gives a fourth part and stops the test
    // here.
    ASSERT_EQ(fields.size(), 3);
    // Trimming also drops a carriage return left by CRLF line ends, which would otherwise count as
    // part of the password.
    const std::string clear = fields[2].trimmed().toStdString();
    EXPECT_GE(clear.size(), 4u);
    const std::string stored =
        db.value("SELECT password FROM user WHERE _rowid = ?", {fields[0].toStdString()});
    EXPECT_NE(stored, clear);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u) << "user " << fields[1].toStdString();
    // Each hash carries its own random salt, so hashing the clear password again would give
    // another string. Only the verify function can compare them; it returns 0 on a match.
    EXPECT_EQ(crypto_pwhash_str_verify(stored.c_str(), clear.c_str(), clear.size()), 0);
    EXPECT_NE(crypto_pwhash_str_verify(stored.c_str(), "falsch", 6), 0);
  }
  // Web-shop passwords of customers are hashes as well, or absent.
  EXPECT_EQ(db.integer("SELECT count(*) FROM customers WHERE WebPassword <> '' "
                       "AND WebPassword NOT LIKE '$argon2id$%'"),
            0);
  // The count of bad entries above is also 0 when no customer has a password, so at least one real
  // hash is required.
  EXPECT_GE(db.integer("SELECT count(*) FROM customers WHERE WebPassword LIKE '$argon2id$%'"), 1);
}

// The top-level domain .example is reserved for documentation. The ending is tested on mail
// addresses and web sites alike, so a site with a path or a trailing slash fails.
TEST_F(TemplateData, NoRealWebAddresses) {
  const char* queries[] = {
      "SELECT Email FROM supplier UNION ALL SELECT Website FROM supplier",
      "SELECT Email FROM customers UNION ALL SELECT Website FROM customers",
      "SELECT Email FROM agents UNION ALL SELECT Website FROM agents",
  };
  for (const char* sql : queries) {
    for (const auto& row : db.rows(sql)) {
      // A null column arrives here as the text "<NULL>", so both it and the empty string count as
      // no address.
      if (row[0].empty() || row[0] == "<NULL>") continue;
      EXPECT_TRUE(QString::fromStdString(row[0]).endsWith(".example")) << row[0];
    }
  }
}

TEST_F(TemplateData, DealChainSharesOneProjectAndFollowsTheTypeOrder) {
  const auto docs =
      db.rows("SELECT NoteTypeID, CustomerID, NoteDate FROM notes WHERE ProjectID = 1 ORDER BY _rowid");
  // Offer, order confirmation, delivery note and invoice; the picking list, code 3, is not part of
  // the chain.
  ASSERT_EQ(docs.size(), 4u);
  const char* types[] = {"1", "2", "4", "5"};
  for (std::size_t i = 0; i < docs.size(); ++i) {
    EXPECT_EQ(docs[i][0], types[i]);
    EXPECT_EQ(docs[i][1], docs[0][1]);
    // The first document has no predecessor. The dates are compared as strings, which gives
    // calendar order because yyyy-MM-dd puts the year first and pads with zeros.
    if (i) {
      EXPECT_LE(docs[i - 1][2], docs[i][2]);
    }
    EXPECT_TRUE(QDate::fromString(QString::fromStdString(docs[i][2]), "yyyy-MM-dd").isValid()) << docs[i][2];
  }
  // The query is not limited to the project: across all of notes, exactly four documents must
  // carry their customer's company name.
  EXPECT_EQ(db.integer("SELECT count(*) FROM notes n JOIN customers c ON c._rowid = n.CustomerID "
                       "WHERE n.CompanyName1 = c.CompanyName1"),
            4);
}

// Recomputes each document from its items and compares the stored totals. Example: one item of net
// 100 and gross 119 with a 10 % rebate gives 90 and 107.10, so the tax is 17.10, the rebate amount
// 10 and the net after rebate 90; with shipping of 5 the total is 112.10.
TEST_F(TemplateData, DealChainTotalsAreTheSumOfTheItems) {
  const auto docs = db.rows(
      "SELECT _rowid, Rebate, Netamountprerebate, RebateAmount, Netamountpostrebate, Taxamount1, Taxamount2, "
      "TaxNet1, TaxNet2, ShippingCosts, Totalamount, Itemcount FROM notes WHERE ProjectID = 1");
  ASSERT_EQ(docs.size(), 4u);
  for (const auto& d : docs) {
    SCOPED_TRACE("document " + d[0]);
    const double rebate = std::stod(d[1]);
    // tax and base are indexed directly by TaxID, 1 or 2; element 0 stays unused.
    double n0 = 0, n1 = 0, tax[3] = {0, 0, 0}, base[3] = {0, 0, 0};
    const auto items = db.rows(
        "SELECT Quantity, netSellingPrice, grossSellingPrice, itemnetprice, itemgrossprice, TaxID, "
        "producttaxAmount, ItemTypeID FROM noteitems WHERE NoteID = ?",
        {d[0]});
    // The stored count includes text lines, so it is compared before the loop skips them.
    EXPECT_EQ(std::to_string(items.size()), d[11]);
    for (const auto& it : items) {
      if (it[7] == "3") continue;  // text line
      const double qty = std::stod(it[0]);
      const double net = std::stod(it[3]);
      const double gross = std::stod(it[4]);
      // The tolerances follow the precision of the amounts: half a unit of the fourth decimal for
      // net, half a cent for gross.
      EXPECT_NEAR(net, qty * std::stod(it[1]), 0.00005);
      EXPECT_NEAR(gross, qty * std::stod(it[2]), 0.005);
      EXPECT_NEAR(std::stod(it[2]) / std::stod(it[1]), 1 + std::stod(it[6]) / 100, 0.0001);
      const int k = std::stoi(it[5]);
      // Must stay fatal, since k indexes the arrays of three below.
      ASSERT_TRUE(k == 1 || k == 2);
      const double rn = net - net * rebate / 100, rg = gross - gross * rebate / 100;
      n0 += net;
      n1 += rn;
      tax[k] += rg - rn;
      base[k] += rn;
    }
    EXPECT_NEAR(std::stod(d[2]), n0, 0.0005);
    EXPECT_NEAR(std::stod(d[3]), n0 - n1, 0.0005);
    // The rebate is rounded to cents before it is subtracted, then the result again: 84.0336 with
    // 10 % gives 8.40336, so 8.40, leaving 75.6336, so 75.63.
    EXPECT_NEAR(std::stod(d[4]), cents(n0 - cents(n0 - n1)), 0.005);
    EXPECT_NEAR(std::stod(d[5]), tax[1], 0.0005);
    EXPECT_NEAR(std::stod(d[6]), tax[2], 0.0005);
    EXPECT_NEAR(std::stod(d[7]), cents(base[1]), 0.005);
    EXPECT_NEAR(std::stod(d[8]), cents(base[2]), 0.005);
    // Each rate's tax is rounded on its own before adding: 1.234 and 2.344 add 3.57, whereas
    // rounding their sum would give 3.58.
    EXPECT_NEAR(std::stod(d[10]), std::stod(d[4]) + cents(tax[1]) + cents(tax[2]) + std::stod(d[9]), 0.005);
  }
}

// The left join keeps items whose product is missing, and the null test then counts them. Only
// items of type 1 need a product.
TEST_F(TemplateData, DealChainItemsCopyTheirProducts) {
  EXPECT_EQ(
      db.integer("SELECT count(*) FROM noteitems i LEFT JOIN products p ON p._rowid = i.productID "
                 "WHERE i.ItemTypeID = 1 AND (p._rowid IS NULL OR p.number <> i.Productnumber "
                 "OR p.ean <> i.productEAN OR p.taxid <> i.TaxID OR p.grossprice <> i.grossSellingPrice)"),
      0);
  EXPECT_EQ(db.integer("SELECT count(*) FROM noteitems WHERE NoteID NOT IN (SELECT _rowid FROM notes)"), 0);
}

TEST_F(TemplateData, CashSalesCoverFourWeeksBeforeDecember) {
  EXPECT_GE(db.integer("SELECT count(*) FROM cashsales"), 200);
  // Both ends count, so the range spans 28 days. The dates are ISO texts, so min and max find the
  // earliest and latest day.
  EXPECT_EQ(db.value("SELECT min(datest) FROM cashsales"), "2026-11-03");
  EXPECT_EQ(db.value("SELECT max(datest) FROM cashsales"), "2026-11-30");
  // strftime's %w gives 0 for Sunday.
  EXPECT_EQ(db.integer("SELECT count(*) FROM cashsales WHERE strftime('%w', datest) = '0'"), 0);
  EXPECT_EQ(db.integer("SELECT count(*) FROM cashsales WHERE timest < '09:00:00' OR timest > '19:00:00' "
                       "OR datetime <> datest || ' ' || timest"),
            0);
  // A repeated number makes the distinct count smaller; so does a null number, which
  // count(DISTINCT) leaves out.
  EXPECT_EQ(db.integer("SELECT count(*) - count(DISTINCT number) FROM cashsales"), 0);
  EXPECT_EQ(db.integer("SELECT count(*) FROM cashsales s WHERE NOT EXISTS "
                       "(SELECT 1 FROM user u WHERE u._rowid = s.userID AND u.name = s.username) "
                       "OR NOT EXISTS (SELECT 1 FROM cashier c WHERE c._rowid = s.cashierID "
                       "AND c.location = s.cashierName)"),
            0);
}

// The receipts number their tax classes as the cash register does: the
// rates of `tax` in ascending order are classes 1 to 4, so a view per class
// never mixes two rates (0 % in class 1, 7 % in class 2, 19 % in class 3).
TEST_F(TemplateData, CashSaleTaxClassesFollowTheRegistersAscendingRates) {
  // The index of a rate plus one is its class on the receipts, so the order by amount is what the
  // test relies on.
  const auto rates = db.rows("SELECT amount FROM tax ORDER BY amount, _rowid");
  ASSERT_EQ(rates.size(), 3u);
  EXPECT_EQ(std::stod(rates[1][0]), 7);
  EXPECT_EQ(std::stod(rates[2][0]), 19);
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const std::string n = std::to_string(k);
    // There are three rates for four classes; class 4 falls back to 0.
    const std::string rate = k <= 3 ? rates[static_cast<std::size_t>(k - 1)][0] : "0";
    // A class holds either its own rate or 0, the latter when the receipt does not use it.
    EXPECT_EQ(db.integer("SELECT count(*) FROM cashsales WHERE tax" + n + " NOT IN (0, " + rate + ")"), 0);
    // The class's tax is the tax in the receipt's lines at its rate.
    EXPECT_EQ(db.integer("SELECT count(*) FROM cashsales s WHERE abs(s.taxamount" + n +
                         " - (SELECT total(itemprice * taxamount / (100 + taxamount)) FROM cashsaleitems i "
                         "WHERE i.cashsaleID = s._rowid AND i.taxamount = " +
                         rate + ")) > 0.011"),
              0);
  }
  // The comparisons above also hold if no receipt is taxed at all, so both rates must really
  // occur.
  EXPECT_GT(db.integer("SELECT count(*) FROM cashsales WHERE tax3 = 19 AND taxamount3 > 0"), 0);
  EXPECT_GT(db.integer("SELECT count(*) FROM cashsales WHERE tax2 = 7 AND taxamount2 > 0"), 0);
  EXPECT_EQ(db.integer("SELECT count(*) FROM cashsales WHERE taxamount1 <> 0 OR taxamount4 <> 0"), 0);
}

TEST_F(TemplateData, CashSaleTotalsMatchTheirLinesAndPayment) {
  // Line prices are gross, so the tax inside them is price * rate / (100 + rate): 11.90 at 19 %
  // holds 1.90. total() gives 0 for a receipt without lines, where sum() would give null.
  const auto rows = db.rows(
      "SELECT s.number, s.totalamount, s.itemcount, s.cashyes, s.cashamount, s.changeamount, "
      "s.electroniccashYES, s.electroniccashamount, s.directdebitYES, s.directdebitamount, "
      "(SELECT total(itemprice) FROM cashsaleitems i WHERE i.cashsaleID = s._rowid), "
      "(SELECT total(quantity) FROM cashsaleitems i WHERE i.cashsaleID = s._rowid), "
      "s.taxamount1 + s.taxamount2 + s.taxamount3 + s.taxamount4, "
      "(SELECT total(itemprice * taxamount / (100 + taxamount)) FROM cashsaleitems i WHERE i.cashsaleID = "
      "s._rowid) "
      "FROM cashsales s");
  ASSERT_FALSE(rows.empty());
  for (const auto& r : rows) {
    SCOPED_TRACE("receipt " + r[0]);
    const double total = std::stod(r[1]);
    EXPECT_GT(total, 0);
    EXPECT_NEAR(total, std::stod(r[10]), 0.005);
    EXPECT_DOUBLE_EQ(std::stod(r[2]), std::stod(r[11]));
    // Exactly one payment kind; yes/no flags are stored as "true"/"false".
    for (int c : {3, 6, 8}) EXPECT_TRUE(r[c] == "true" || r[c] == "false") << r[c];
    // Each comparison counts as 0 or 1, so a sum of 1 rules out both a missing and a second
    // payment kind.
    EXPECT_EQ((r[3] == "true") + (r[6] == "true") + (r[8] == "true"), 1);
    // A cash receipt stores what was handed over and the change: 50.00 less 12.30 must equal a
    // total of 37.70.
    if (r[3] == "true") {
      EXPECT_NEAR(std::stod(r[4]) - std::stod(r[5]), total, 0.005);
      EXPECT_GE(std::stod(r[5]), 0);
    }
    if (r[6] == "true") {
      EXPECT_NEAR(std::stod(r[7]), total, 0.005);
    }
    if (r[8] == "true") {
      EXPECT_NEAR(std::stod(r[9]), total, 0.005);
    }
    // Allows about a cent, because the receipt's tax is held per class while the lines are summed
    // unrounded.
    EXPECT_NEAR(std::stod(r[12]), std::stod(r[13]), 0.011);
  }
  // Left joins keep lines without a product or receipt, so they are counted as errors instead of
  // dropping out.
  EXPECT_EQ(
      db.integer("SELECT count(*) FROM cashsaleitems i LEFT JOIN products p ON p._rowid = i.productid "
                 "LEFT JOIN cashsales s ON s._rowid = i.cashsaleID "
                 "WHERE p._rowid IS NULL OR s._rowid IS NULL OR p.number <> i.number "
                 "OR p.division <> i.division OR p.productclass <> i.productclass OR i.datest <> s.datest"),
      0);
}

TEST_F(TemplateData, OpenOrdersReferToTheirSupplierAndProduct) {
  EXPECT_GE(db.integer("SELECT count(*) FROM orders"), 1);
  // Orders name their product by article number, not by row id. The supplier must also be the one
  // the product itself is bought from, and nothing may have been delivered yet.
  EXPECT_EQ(db.integer("SELECT count(*) FROM orders o LEFT JOIN supplier s ON s._rowid = o.SupplierID "
                       "LEFT JOIN products p ON p.number = o.ProductNumber "
                       "WHERE s._rowid IS NULL OR p._rowid IS NULL OR p.supplierid <> o.SupplierID "
                       "OR o.SuppliedQuantity <> 0 OR o.Quantity <= 0"),
            0);
}

TEST_F(TemplateData, NewslettersHoldTheEditorsContentObject) {
  const auto rows = db.rows("SELECT Subject, Content, CreationDate, SendDate FROM Newsletter ORDER BY ID");
  ASSERT_EQ(rows.size(), 2u);
  std::set<std::string> emails;
  // Recipients may only come from customers whose Attribute7 is not 'true'.
  for (const auto& row : db.rows("SELECT Email FROM customers WHERE Attribute7 <> 'true'"))
    emails.insert(row[0]);
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0]);
    // Text that is not valid JSON yields an empty object, so the checks below fail instead of the
    // parsing.
    const QJsonObject content = QJsonDocument::fromJson(QByteArray::fromStdString(row[1])).object();
    EXPECT_FALSE(content.value("Text").toString().isEmpty());
    EXPECT_EQ(content.value("From").toString(), "info@freiraum-sport.example");
    const QJsonArray recipients = content.value("Recipients").toArray();
    EXPECT_FALSE(recipients.isEmpty());
    for (const auto& r : recipients)
      EXPECT_TRUE(emails.count(r.toString().toStdString())) << r.toString().toStdString();
    EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(row[2]), "yyyy-MM-dd HH:mm:ss").isValid());
  }
  EXPECT_EQ(rows[1][3], "<NULL>");  // the draft is not sent yet
}

}  // namespace
