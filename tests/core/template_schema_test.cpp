// The generated template main database carries the complete schema of
// version 10: every table and column, the declared keys and the INTEGER
// affinity of the numbers that lists sort and statements compare.
#include "template_support.h"
#include "TestPaths.h"

#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <set>

using templatetest::Db;
using templatetest::sharePath;

namespace {

// Holds plain pointers, which stay valid because the table below fills them from string literals.
struct TableColumns {
  const char* table;
  std::vector<const char*> columns;
};

// Every table of the main database and the columns the program names.
// clang-format off
const std::vector<TableColumns>& expectedSchema() {
  // Built once, on the first call, and handed out by reference, so the tests can loop over it
  // repeatedly without copying. The names may keep the mixed case that the program uses, because
  // both sides are put in lower case before they are compared. Except where a test also checks the
  // number of columns, a column that exists in the database but is not listed here goes unnoticed.
  static const std::vector<TableColumns> schema = {
      {"products",
       {"ean", "name1", "grossprice", "netprice", "number", "taxid", "supplierid", "division", "department",
        "productclass", "productkind", "minimumstock", "ordernumber", "listprice", "rebate", "cashdiscount",
        "paymentperiod", "terms", "purchasingcosts", "name2", "unitID", "actualstock", "maximumstock",
        "generalexpenseoverhead", "profitmargin", "rackposition", "deliverytime", "externalstock",
        "inventorystock", "alertstock", "name3", "details", "ComparisonAmount", "ComparisonPrice", "online",
        "ProductPhoto", "SEOTags", "suppliedquantity"}},
      {"divisions", {"code", "name"}},
      {"producttypes", {"code", "name", "parentID"}},
      {"productkinds", {"code", "name", "parentID"}},
      {"units", {"name"}},
      {"tax", {"type", "amount"}},
      {"currencies", {"currency", "factor"}},
      {"supplier",
       {"Matchcode", "Name1", "Name2", "Name3", "Salutation", "Clerk", "Street", "Postcode", "City", "Telefax",
        "Telephone", "Email", "Website", "BankData", "BankCode", "AccountNumber", "TaxNumber", "AccountPayable",
        "Remarks", "SalesTaxID", "BankIBAN", "BankBIC"}},
      {"customers",
       {"Number", "CompanyName1", "CompanyName2", "CompanyName3", "CompanySalutation", "CompanyClerk",
        "CompanyStreet", "CompanyPostcode", "CompanyCity", "Name", "LastName", "Sex", "Salutation", "Street",
        "Postcode", "City", "CorporateClient", "Attribute1", "Attribute2", "Attribute3", "Attribute4",
        "Attribute5", "Attribute6", "Telefax", "Telephone", "Mobile", "Email", "Website", "Remarks", "BankData",
        "BankCode", "AccountNumber", "TaxNumber", "SalesTaxID", "AccountReceivable", "Turnover", "AgentID",
        "Commission", "CashDiscount", "BankIBAN", "BankBIC", "Attribute7", "WebUserName", "WebPassword",
        "CorporateName", "CorporateAddressAddition"}},
      {"agents",
       {"Matchcode", "Name1", "Name2", "Name3", "Salutation", "Clerk", "Street", "Postcode", "City", "Telefax",
        "Telephone", "Email", "Website", "BankData", "BankCode", "AccountNumber", "TaxNumber", "AccountPayable",
        "Commission", "Remarks"}},
      {"tasks",
       {"Matchcode", "TaskTypeID", "FileASide", "FileBSide", "MustFlip", "Acceptable", "Comment", "Trials",
        "Successful", "LastTrialDatest", "LastTrialTimest", "Answer", "Question", "Answer1", "Answer2", "Answer3",
        "Answer1Correct", "Answer2Correct", "Answer3Correct", "Tasktype", "PictureCode"}},
      {"user", {"name", "password"}},
      {"cashier", {"location", "Type", "SQM"}},
      {"notes",
       {"NoteTypeID", "NoteDate", "DeliveryDate", "Description", "ProjectID", "Reminder", "OrderNumber",
        "CustomerID", "Number", "CompanyName1", "CompanyName2", "CompanyName3", "CompanySalutation",
        "CompanyClerk", "CompanyStreet", "CompanyPostcode", "CompanyCity", "CompanyCountry", "DeliveryName1",
        "DeliveryName2", "DeliveryName3", "DeliverySalutation", "DeliveryClerk", "DeliveryStreet",
        "DeliveryPostcode", "DeliveryCity", "DeliveryCountry", "UserName", "Notenumber", "CashierName",
        "CashierID", "Netamountprerebate", "Rebate", "RebateAmount", "Netamountpostrebate", "Taxamount1",
        "Taxamount2", "Taxamount3", "Taxamount4", "Tax1", "Tax2", "Tax3", "Tax4", "Totalamount", "TaxNet1",
        "TaxNet2", "TaxNet3", "TaxNet4", "ChangeAmount", "Cashdiscount", "CashdiscountAmount",
        "Directdebitamount", "Electroniccashamount", "Customercardamount", "BanktransferYES", "PrepaymentYES",
        "Itemcount", "Datest", "Timest", "Paymentterms", "Deliveryterms", "SalesTaxID", "CorporateClient",
        "ShippingCosts", "WasProcessed", "CorporateName", "CorporateAddressAddition", "WarningTitle",
        "WarningText", "DueDate", "LastDueDate", "LastNoteDate", "PreviousNoteNumber", "InvoiceNr", "InvoiceDate",
        "WarningDate", "RemindDate", "PaymentPeriod", "PaymentMode"}},
      {"noteitems",
       {"Position", "Productnumber", "Quantity", "ProductName1", "productName2", "netSellingPrice",
        "grossSellingPrice", "itemrebate", "itemrebateAmount", "itemnetprice", "itemgrossprice", "producttaxAmount",
        "NoteID", "ProductDivision", "ProductClass", "ProductKind", "DateSt", "TimeSt", "productID", "text",
        "statisticalrelevant", "sortposition", "ItemTypeID", "Unitname", "Weight", "netprice", "TaxID",
        "productEAN", "unitID"}},
      {"notetypes", {"Name", "sindex"}},
      {"noteitemtypes", {"sindex", "name"}},
      {"orders",
       {"orderTypeID", "orderDate", "deliverydate", "description", "projectID", "Reminder", "OrderNumberInternal",
        "customerID", "SupplierCustomerNumber", "CompanyName1", "CompanyName2", "CompanyName3",
        "CompanySalutation", "CompanyClerk", "CompanyStreet", "CompanyPostcode", "CompanyCity", "CompanyCountry",
        "DeliveryName1", "DeliveryName2", "DeliveryName3", "DeliverySalutation", "DeliveryClerk",
        "DeliveryStreet", "DeliveryPostcode", "DeliveryCity", "DeliveryCountry", "username", "cashierName",
        "cashierID", "Netamountprerebate", "RebateAmount", "Netamountpostrebate", "taxamount1", "tax1",
        "taxamount2", "tax2", "taxamount3", "tax3", "taxamount4", "tax4", "OrderAmount", "cashYES",
        "changeamount", "cashdiscount", "cashdiscountamount", "directdebitYES", "directdebitamount",
        "electroniccashYES", "electroniccashamount", "customercardYES", "customercardamount", "banktransferYES",
        "prepaymentYES", "itemcount", "datest", "timest", "paymentterms", "deliveryterms", "SalesTaxID",
        "SupplierID", "SupplierMatchcode", "SupplierName1", "SupplierName2", "SupplierName3", "SupplierSalutation",
        "SupplierClerk", "SupplierStreet", "SupplierPostcode", "SupplierCity", "SupplierTelefax",
        "SupplierTelephone", "SupplierEmail", "SupplierWebsite", "SupplierBankdata", "SupplierBankcode",
        "SupplierAccountnumber", "SupplierTaxnumber", "SupplierSalestaxid", "SupplierAccountpayable",
        "SupplierRemarks", "ProductNumber", "ean", "name1", "name2", "division", "department", "productclass",
        "productkind", "ordernumber", "listprice", "Rebate", "purchasingcosts", "netprice",
        "generalexpenseoverhead", "profitmargin", "taxID", "grossprice", "paymentperiod", "terms", "unitID",
        "deliverytime", "Quantity", "SuppliedQuantity", "SupplierBankBIC", "SupplierBankIBAN", "BankBIC",
        "BankIBAN"}},
      {"cashsales",
       {"number", "username", "userID", "datest", "timest", "datetime", "cashierName", "cashierID", "cashamount",
        "changeamount", "cashyes", "totalamount", "tax1", "tax2", "tax3", "tax4", "taxamount1", "taxamount2",
        "taxamount3", "taxamount4", "directdebitYES", "directdebitamount", "electroniccashYES",
        "electroniccashamount", "customercardYES", "customercardamount", "itemcount"}},
      {"cashsaleitems",
       {"quantity", "productid", "number", "name1", "name2", "netprice", "grossprice", "taxamount", "itemprice",
        "cashsaleID", "division", "productclass", "productkind", "datest", "discountItemPercent",
        "discountItemPrice", "TimeSt"}},
      {"cashinputtypes", {"type"}},
      {"cashremovaltypes", {"type"}},
      {"cashremovalinputs",
       {"username", "userid", "datest", "timest", "DateTime", "cashierName", "cashierID", "cashamount"}},
      {"cashremovalinputitems", {"cashremovalinputID", "TypeID", "Type", "Notice", "Amount", "DateSt", "TimeSt"}},
      {"onlinepaymenttypes", {"Type", "OrderPos", "_rowid"}},
      {"Newsletter", {"ID", "Subject", "Content", "CreationDate", "SendDate"}},
      {"FinancialReports", {"datest", "timest"}},
  };
  return schema;
}
// clang-format on

// Tables keyed by a declared `_rowid INTEGER PRIMARY KEY`.
const std::vector<const char*> kKeyedTables = {"products",
                                               "divisions",
                                               "producttypes",
                                               "productkinds",
                                               "units",
                                               "tax",
                                               "currencies",
                                               "supplier",
                                               "customers",
                                               "agents",
                                               "tasks",
                                               "user",
                                               "cashier",
                                               "notes",
                                               "noteitems",
                                               "cashsales",
                                               "cashinputtypes",
                                               "cashremovaltypes",
                                               "onlinepaymenttypes",
                                               "noteitemtypes"};

// Numbers that lists sort or statements compare: declared INTEGER.
const std::vector<std::pair<const char*, const char*>> kIntegerColumns = {
    {"notes", "Notenumber"},       {"notes", "ProjectID"},        {"notes", "NoteTypeID"},
    {"notes", "CustomerID"},       {"noteitems", "Position"},     {"noteitems", "Quantity"},
    {"noteitems", "sortposition"}, {"noteitems", "NoteID"},       {"noteitems", "ItemTypeID"},
    {"noteitems", "TaxID"},        {"notetypes", "sindex"},       {"noteitemtypes", "sindex"},
    {"cashsales", "number"},       {"cashsaleitems", "quantity"}, {"cashsaleitems", "cashsaleID"},
    {"products", "taxid"},         {"products", "supplierid"},    {"products", "unitID"},
    {"producttypes", "parentID"},  {"productkinds", "parentID"},  {"onlinepaymenttypes", "OrderPos"}};

// Column name (lower case) -> (declared type, primary-key position).
std::map<std::string, std::pair<std::string, int>> columnsOf(Db& db, const std::string& table) {
  // An unknown table produces no rows and so an empty map, which is how callers recognise a
  // missing table. Lower-case keys lose nothing, since SQLite does not allow two columns of one
  // table to differ only in case.
  std::map<std::string, std::pair<std::string, int>> columns;
  for (const auto& row : db.rows("SELECT name, type, pk FROM pragma_table_info(?)", {table}))
    columns[QString::fromStdString(row[0]).toLower().toStdString()] = {row[1], std::stoi(row[2])};
  return columns;
}

// GoogleTest creates a new fixture object for each test, so every test has its own read-only
// handle, closed when the test ends. The check in SetUp is fatal and keeps the test bodies from
// running on a database that did not open.
class TemplateSchema : public ::testing::Test {
 protected:
  Db db{sharePath("vevo.sqlite")};
  void SetUp() override { ASSERT_TRUE(db.ok()) << "vevo.sqlite fehlt in " << testpaths::shareDir().toStdString(); }
};

// The user_version is a number in the file header that SQLite stores for the application without
// using it. It is 0 in a file where nobody set it, and the helper returns -1 if the query fails,
// so neither case can pass for 10.
TEST_F(TemplateSchema, CarriesSchemaVersionTen) { EXPECT_EQ(db.integer("PRAGMA user_version"), 10); }

// Checks one direction only, that what is listed exists. The test after it covers the other
// direction, for tables but not for their columns.
TEST_F(TemplateSchema, HasEveryTableWithEveryColumn) {
  for (const auto& expected : expectedSchema()) {
    const auto columns = columnsOf(db, expected.table);
    // Not fatal on purpose of coverage: the loop goes on, so one run reports all gaps. A missing
    // table is reported once by itself and then again for each of its listed columns.
    EXPECT_FALSE(columns.empty()) << "table missing: " << expected.table;
    for (const char* column : expected.columns) {
      const std::string key = QString(column).toLower().toStdString();
      EXPECT_TRUE(columns.count(key)) << expected.table << "." << column << " missing";
    }
  }
}

// Collects the expected names in lower case and looks up each real table among them, so a table
// added to the template must also be entered in expectedSchema().
TEST_F(TemplateSchema, HasNoTablesBeyondTheSchema) {
  std::set<std::string> known;
  for (const auto& expected : expectedSchema()) known.insert(QString(expected.table).toLower().toStdString());
  known.insert("sqlite_sequence");  // kept by SQLite for AUTOINCREMENT
  // Only entries of type table are read, so indexes and views do not count as extra. Running
  // ANALYZE on the template would make this fail, because SQLite then adds its own statistics
  // table.
  for (const auto& row : db.rows("SELECT name FROM sqlite_master WHERE type = 'table'"))
    EXPECT_TRUE(known.count(QString::fromStdString(row[0]).toLower().toStdString())) << row[0];
}

// SQLite's built-in names for the row number are rowid, oid and _rowid_, not _rowid. Statements
// that use _rowid therefore work only where a column of that name is declared.
TEST_F(TemplateSchema, KeyedTablesDeclareRowidAsIntegerPrimaryKey) {
  for (const char* table : kKeyedTables) {
    const auto columns = columnsOf(db, table);
    const auto it = columns.find("_rowid");
    // Fatal because the iterator is dereferenced below, so the first table without the column ends
    // the test and the tables after it are not checked.
    ASSERT_NE(it, columns.end()) << table;
    // The exact word matters: only a column declared INTEGER PRIMARY KEY becomes an alias of the
    // row number. INT PRIMARY KEY would be an ordinary column with a unique index. Upper and lower
    // case make no difference to SQLite, hence the conversion.
    EXPECT_EQ(QString::fromStdString(it->second.first).toUpper(), "INTEGER") << table;
    EXPECT_EQ(it->second.second, 1) << table;
  }
}

TEST_F(TemplateSchema, OrdersHaveNoRowidColumnAndNewslettersAreKeyedById) {
  // This concerns a declared column. The row number that SQLite keeps internally is not listed by
  // table_info and would not be counted.
  EXPECT_EQ(columnsOf(db, "orders").count("_rowid"), 0u);
  const auto newsletter = columnsOf(db, "Newsletter");
  // Fatal, since at() on the next line would throw if the column were missing.
  ASSERT_TRUE(newsletter.count("id"));
  EXPECT_EQ(newsletter.at("id").second, 1);
  // The list in expectedSchema() names 108 columns for orders. Together with the test that finds
  // each of them, this count shows that the table has exactly those columns, so adding one means
  // changing both the list and this number.
  EXPECT_EQ(columnsOf(db, "orders").size(), 108u);
}

// With INTEGER affinity SQLite turns a text such as "10" into the number 10 when storing it, so 9
// sorts before 10. In a text column "10" would come before "9". The affinity also lets a parameter
// bound as text, such as "5", match a stored 5, which the query helpers rely on because they bind
// every parameter as text.
TEST_F(TemplateSchema, SortedAndComparedNumbersHaveIntegerAffinity) {
  for (const auto& [table, column] : kIntegerColumns) {
    const auto columns = columnsOf(db, table);
    const auto it = columns.find(QString(column).toLower().toStdString());
    ASSERT_NE(it, columns.end()) << table << "." << column;
    // Stricter than affinity itself requires: a column declared INT would behave the same way but
    // fail here.
    EXPECT_EQ(QString::fromStdString(it->second.first).toUpper(), "INTEGER") << table << "." << column;
  }
}

// Here the declared types are compared letter by letter, without changing case, unlike in the
// tests above. The column names are in lower case because columnsOf() stores them that way, and
// at() throws if one is missing.
TEST_F(TemplateSchema, UpgradeColumnsAreDeclaredAsTheUpgradeStepsDeclareThem) {
  const auto notes = columnsOf(db, "notes");
  EXPECT_EQ(notes.at("warningtitle").first, "VarChar");
  EXPECT_EQ(notes.at("duedate").first, "DateTime");
  EXPECT_EQ(notes.at("previousnotenumber").first, "Num");
  // This column has no declared type, so SQLite keeps each value in the form in which it is
  // stored, without converting it between text and number.
  EXPECT_EQ(notes.at("paymentperiod").first, "");
  EXPECT_EQ(notes.at("paymentmode").first, "VarChar");
  EXPECT_EQ(db.value("SELECT dflt_value FROM pragma_table_info('notes') WHERE name = 'PaymentPeriod'"), "14");
}

}  // namespace
