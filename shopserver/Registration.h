// The rules of a shop customer's registration, apart from the form that
// collects the entries: the checks in their fixed order, the duplicate
// tests against table customers, the HTML summary, the greeting, and
// storing the new customer as one customers row.
//
// All entries are trimmed once, when they are taken from the form; the
// values checked are the values shown in the summary and the values stored.
#pragma once

#include <QString>

#include <optional>

class SQLiteDatabase;

namespace shop {

// What the customer entered, trimmed (the salutation as shown).
struct RegistrationEntries {
  bool company = false;
  QString companyName, companyAddition;  // read only for a company
  QString salutation;                    // "Herr", "Frau" or empty
  int salutationIndex = -1;              // 0 "Herr", 1 "Frau", -1 none
  QString firstName, lastName;
  QString userName, password, passwordRepeat;
  QString email, emailRepeat;
  QString street, postcode, city;
  QString telephone, mobile, fax;
  QString bank, iban, bic;

  // The value of column LastName: the company name for a company, else the
  // last name.
  QString customerName() const { return company ? companyName : lastName; }
};

// A refused registration: the message's title and text, and the name of
// the form control that gets the input focus.
struct RegistrationFault {
  QString title, text, control;
};

// The fifteen checks in their order; the first that fails, or none.
std::optional<RegistrationFault> checkEntries(const RegistrationEntries& e);

// The duplicate tests: user name, e-mail address, then name at the
// postcode (each exact, letter case counts).
enum class Duplicate { None, UserName, Email, NameAtPostcode, QueryFailed };

// Runs the three tests on `conn` in their order; QueryFailed when a query
// fails. Call with the database lock held.
Duplicate findDuplicate(SQLiteDatabase& conn, const RegistrationEntries& e);

// The message of a duplicate (or of a failed test) for the form.
RegistrationFault duplicateFault(Duplicate d);

// The summary: the private or the company template with every entry
// passed through HTMLEntities::EscapeHTML.
QString summaryHtml(const RegistrationEntries& e);
// The heading the summary opens with, which also names its dialog.
QString summaryTitle();

// The two templates of the summary, unfilled.
QString summaryTemplate(bool company);

// "Sehr geehrte" + "r " for "Herr" or " " otherwise + salutation and name
// joined by a blank and trimmed: "Sehr geehrter Herr Meier".
QString greeting(const QString& stem, const QString& salutation, const QString& name);

// Outcome of storing a registration.
struct StoreResult {
  bool stored = false;
  Duplicate duplicate = Duplicate::None;  // set when a test failed anew
  qint64 number = 0;                      // the new customer number
};

// Stores the registration as one new customers row, in one transaction
// under the database lock: the three duplicate tests run again, the
// customer number is the largest stored number plus 1, and the insert
// follows; the password is stored as an Argon2id hash. Nothing is stored
// when a test finds a duplicate, when any statement fails, or when the
// commit fails.
StoreResult storeNewCustomer(const RegistrationEntries& e);

}  // namespace shop
