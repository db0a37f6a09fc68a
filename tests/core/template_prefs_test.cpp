// The generated template preference store and configuration store: every
// key the program reads is present, stored after the key rule, with values
// the readers can use (number ranges, calculation defaults, company data),
// and the demo password is empty.
#include "template_support.h"
#include "TestPaths.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <map>

using templatetest::Db;
using templatetest::sharePath;

namespace {

// Every preference key that the program reads or the options and company
// windows edit, spelled as the program spells it.
// clang-format off
const char* const kPreferenceKeys[] = {
    // trading mode and calculation defaults
    "pref.radiosystemmodewholesale", "pref.EditGeneralExpenseOverhead", "pref.GeneralExpenseOverhead",
    "pref.EditProfitMargin", "pref.ProfitMargin", "pref.EditCostingType",
    // account, receipt and cash numbers
    "pref.EditAccountsPayableMin", "pref.EditAccountsPayableActual", "pref.EditAccountsPayableMax",
    "pref.EditAccountsReceivableMin", "pref.EditAccountsReceivableActual", "pref.EditAccountsReceivableMax",
    "pref.EditSalesSlipMin", "pref.EditSalesSlipActual", "pref.EditSalesSlipMax", "pref.c", "pref.EditReceiptMin",
    // document number ranges
    "pref.EditQuotationMin", "pref.EditQuotationActual", "pref.EditQuotationMax", "pref.EditOrderConfirmationMin",
    "pref.EditOrderConfirmationActual", "pref.EditOrderConfirmationMax", "pref.EditPickingSlipMin",
    "pref.EditPickingSlipActual", "pref.EditPickingSlipMax", "pref.EditDeliveryNoteMin",
    "pref.EditDeliveryNoteActual", "pref.EditDeliveryNoteMax", "pref.EditInvoiceMin", "pref.EditInvoiceActual",
    "pref.EditInvoiceMax", "pref.EditReminderMin", "pref.EditReminderActual", "pref.EditReminderMax",
    "pref.EditCancellationMin", "pref.EditCancellationActual", "pref.EditCancellationMax", "pref.EditReturnsMin",
    "pref.EditReturnsActual", "pref.EditReturnsMax", "pref.EditCreditNoteMin", "pref.EditCreditNoteActual",
    "pref.EditCreditNoteMax", "pref.EditOrderMin", "pref.EditOrderActual", "pref.EditOrderMax",
    "pref.EditOnlineOrderMin", "pref.EditOnlineOrderActual", "pref.EditOnlineOrderMax",
    "pref.EditOnlineOrderConfirmationMin", "pref.EditOnlineOrderConfirmationActual",
    "pref.EditOnlineOrderConfirmationMax",
    // closing lines of the cash receipt
    "pref.EditCashierEndTextLine1", "pref.EditCashierEndTextLine2", "pref.EditCashierEndTextLine3",
    // the own company and the web shop's settings
    "company.EditName1", "company.EditName2", "company.EditName3", "company.EditContactPerson",
    "company.EditAddress", "company.EditZIPCode", "company.EditCity", "company.EditTelephone",
    "company.EditTelefax", "company.EditEMail", "company.EditWebsite", "company.EditSalesTaxIDNumber",
    "company.EditTaxOffice", "company.EditTaxID", "company.EditBankData", "company.EditIBAN", "company.EditBIC",
    "company.EditSalesRoomSQM", "company.EditDeliveryCosts", "company.EditDeliveryCostLimit",
    "company.EditMimimumCosts", "company.EditDeliveryTime", "company.EditType", "company.EditID",
    "company.EditOrderPos",
    // the web shop's legal texts
    "company.EditOnlineImprintHTML", "company.EditOnlineContactHTML", "company.EditOnlineAGBHTML",
    "company.EditOnlineRevocationHTML", "company.EditOnlineGDPRHTML"};
// clang-format on

// Type words of the document number ranges and of the other ranges.
const char* const kRangeWords[] = {"Quotation",       "OrderConfirmation",
                                   "PickingSlip",     "DeliveryNote",
                                   "Invoice",         "Reminder",
                                   "Cancellation",    "Returns",
                                   "CreditNote",      "Order",
                                   "OnlineOrder",     "OnlineOrderConfirmation",
                                   "AccountsPayable", "AccountsReceivable",
                                   "SalesSlip"};

// Trims the key and puts it in lower case, so "pref.EditProfitMargin" is looked up as
// "pref.editprofitmargin". The rule is applied to the spellings in the tests, not to the stored
// names, so a name stored in another form is not found.
std::string keyRule(const char* key) { return QString(key).trimmed().toLower().toStdString(); }

// Works for both stores, since each keeps its entries in a table named preferences. A failed query
// gives an empty map. A NULL value arrives as the text "<NULL>", and of two rows with the same
// name only the one read last survives, so duplicates have to be counted in SQL.
std::map<std::string, std::string> load(Db& db) {
  std::map<std::string, std::string> values;
  for (const auto& row : db.rows("SELECT name, value FROM preferences")) values[row[0]] = row[1];
  return values;
}

class TemplatePrefs : public ::testing::Test {
 protected:
  Db db{sharePath("prefs.sqlite")};
  std::map<std::string, std::string> prefs;
  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks up keys in a
    // map that was never filled.
    ASSERT_TRUE(db.ok()) << "prefs.sqlite fehlt in " << testpaths::shareDir().toStdString();
    prefs = load(db);
  }
  // Takes the key in the program's spelling. A missing key throws from at() and a value without
  // leading digits throws from stoll, and either ends the test as failed. Text after the digits is
  // ignored: "25,00" would give 25.
  long long number(const std::string& key) { return std::stoll(prefs.at(keyRule(key.c_str()))); }
};

TEST_F(TemplatePrefs, HoldsEveryKeyTheProgramReads) {
  for (const char* key : kPreferenceKeys) EXPECT_TRUE(prefs.count(keyRule(key))) << key;
  // With every listed key present, equal sizes mean that the store holds nothing else. A new
  // preference therefore has to be added to kPreferenceKeys too, and a key listed twice would
  // break the count.
  EXPECT_EQ(prefs.size(), std::size(kPreferenceKeys));
}

TEST_F(TemplatePrefs, KeysAreStoredOnceAfterTheKeyRule) {
  EXPECT_EQ(db.integer("SELECT count(*) FROM preferences WHERE name <> lower(trim(name))"), 0);
  // Names a, a and b give 3 - 2 = 1. The loaded map could not show this, because it has already
  // merged equal names. A failed query returns -1, so it cannot pass for the expected 0.
  EXPECT_EQ(db.integer("SELECT count(*) - count(DISTINCT name) FROM preferences"), 0);
  EXPECT_EQ(db.integer("SELECT count(*) FROM preferences WHERE value IS NULL"), 0);
}

TEST_F(TemplatePrefs, NumberRangesAreOrderedIntegers) {
  for (const char* word : kRangeWords) {
    const std::string base = std::string("pref.Edit") + word;
    // Adds the range's base name to each failure message, as the comparisons below print only
    // numbers.
    SCOPED_TRACE(base);
    const long long min = number(base + "Min"), actual = number(base + "Actual"), max = number(base + "Max");
    // The current number may equal the minimum but not the maximum: 1000, 1000, 1999 passes, while
    // 1000, 1999, 1999 fails.
    EXPECT_LE(min, actual);
    EXPECT_LT(actual, max);
  }
}

TEST_F(TemplatePrefs, CountersLieAboveTheNumbersInUse) {
  Db vevo(sharePath("vevo.sqlite"));
  ASSERT_TRUE(vevo.ok());
  // The counter must be strictly above the highest cash sale, whereas the account counters below
  // may equal the highest account in use. Each max() needs at least one row: over an empty table
  // it yields NULL, which reaches stoll as "<NULL>" and throws.
  EXPECT_GT(number("pref.EditSalesSlipActual"), vevo.integer("SELECT max(number) FROM cashsales"));
  // The cast makes max() compare numbers. Compared as text, "9999" would rank above "10000".
  EXPECT_GE(number("pref.EditAccountsReceivableActual"),
            vevo.integer("SELECT max(CAST(AccountReceivable AS INTEGER)) FROM customers"));
  EXPECT_GE(number("pref.EditAccountsPayableActual"),
            vevo.integer("SELECT max(CAST(AccountPayable AS INTEGER)) FROM supplier"));
  // Pairs the NoteTypeID stored in notes with the word used in the preference keys. Only these
  // four document types are compared with existing notes.
  const std::pair<int, const char*> types[] = {
      {1, "Quotation"}, {2, "OrderConfirmation"}, {4, "DeliveryNote"}, {5, "Invoice"}};
  for (const auto& [type, word] : types) {
    const long long used =
        vevo.integer("SELECT max(Notenumber) FROM notes WHERE NoteTypeID = ?", {std::to_string(type)});
    // Together the two checks place the highest used number inside its range and below the
    // counter: with a minimum of 1000 and a highest note of 1005, the counter must be at least
    // 1006.
    EXPECT_GT(number(std::string("pref.Edit") + word + "Actual"), used) << word;
    EXPECT_GE(used, number(std::string("pref.Edit") + word + "Min")) << word;
  }
}

TEST_F(TemplatePrefs, CalculationDefaultsAndModeAreReadable) {
  EXPECT_EQ(prefs.at("pref.radiosystemmodewholesale"), "false");
  // stod stops at the first character it cannot use, so this checks the number and not its
  // notation. The profit margin text further down is compared exactly, with decimal comma, space
  // and percent sign.
  EXPECT_DOUBLE_EQ(std::stod(prefs.at("pref.editgeneralexpenseoverhead")), 30.0);
  EXPECT_DOUBLE_EQ(std::stod(prefs.at("pref.editprofitmargin")), 25.0);
  EXPECT_EQ(prefs.at("pref.profitmargin"), "25,00 %");
}

TEST_F(TemplatePrefs, CompanyDataIsFilledAndInvented) {
  const char* filled[] = {"company.editname1", "company.editaddress",         "company.editzipcode",
                          "company.editcity",  "company.editemail",           "company.editiban",
                          "company.editbic",   "company.editsalestaxidnumber"};
  for (const char* key : filled) EXPECT_FALSE(prefs.at(key).empty()) << key;
  // The top-level domain .example is reserved for documentation, so these addresses cannot belong
  // to a real company. The amounts checked next need digits, a comma and two decimals: "4,90"
  // passes, "4.90" and "1.000,00" do not.
  EXPECT_TRUE(QString::fromStdString(prefs.at("company.editemail")).endsWith(".example"));
  EXPECT_TRUE(QString::fromStdString(prefs.at("company.editwebsite")).endsWith(".example"));
  // The web shop reads the three amounts as German decimal numbers.
  for (const char* key :
       {"company.editdeliverycosts", "company.editdeliverycostlimit", "company.editmimimumcosts"})
    EXPECT_TRUE(QString::fromStdString(prefs.at(key)).contains(QRegularExpression("^\\d+,\\d\\d$"))) << key;
  // An empty text fails here, as does one with a blank before the heading.
  for (const char* key :
       {"company.editonlineimprinthtml", "company.editonlinecontacthtml", "company.editonlineagbhtml",
        "company.editonlinerevocationhtml", "company.editonlinegdprhtml"})
    EXPECT_TRUE(QString::fromStdString(prefs.at(key)).startsWith("<h1>")) << key;
}

TEST(TemplateConfigs, HoldsTheSwitchesAndAnEmptyDemoPassword) {
  Db db(sharePath("configs.sqlite"));
  ASSERT_TRUE(db.ok()) << "configs.sqlite fehlt in " << testpaths::shareDir().toStdString();
  const auto configs = load(db);
  const std::pair<const char*, const char*> expected[] = {{"config.CheckReceiptPrinterON", "true"},
                                                          {"config.CheckBarcodeScannerConnected", "false"},
                                                          {"config.CheckCustomerDisplayON", "true"},
                                                          {"config.ProgramFolderPopup", "0"},
                                                          {"config.demopassword", ""}};
  for (const auto& [key, value] : expected) {
    const auto it = configs.find(keyRule(key));
    // Must be fatal, because the next line dereferences the iterator.
    ASSERT_NE(it, configs.end()) << key;
    EXPECT_EQ(it->second, value) << key;
  }
  // Fails on any extra switch, so a new one must be added to the expected list as well.
  EXPECT_EQ(configs.size(), std::size(expected));
  EXPECT_EQ(db.integer("SELECT count(*) FROM preferences WHERE name <> lower(trim(name))"), 0);
}

}  // namespace
