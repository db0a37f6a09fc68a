// Registration checks, duplicate tests, summary and the new customer row.
#include "Registration.h"

#include "HTMLEntities.h"
#include "LoginGuard.h"
#include "ShopDatabase.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"
#include "db/Transaction.h"
#include "global/WebUserName.h"
#include "system/VexaSystem.h"

#include <QStringList>
#include <optional>

#include <vector>

namespace shop {

// Takes a new shop customer's entries from validation to a committed customers row. checkEntries
// works on the entries alone; findDuplicate asks the database and duplicateFault turns its answer
// into a message for the form. summaryHtml fills the lines built by templateLines by their
// position, so those two must change together. storeNewCustomer hashes the password, then takes
// the database lock, repeats the duplicate tests, picks the number and inserts inside one
// transaction. Outcomes are returned as values; database exceptions from opening the transaction,
// the insert and the commit are caught and logged here.
QString summaryTitle() { return QStringLiteral("Ihr Benutzerkonto"); }

namespace {

// Title and text go through fromUtf8 because they contain umlauts; the control name is plain
// Latin-1 and has to match the name of a form control, since it decides where the focus goes.
RegistrationFault fault(const char* title, const char* text, const char* control) {
  return {QString::fromUtf8(title), QString::fromUtf8(text), QLatin1String(control)};
}

// The opening of both templates after the span with its font and the
// heading (summaryTitle()): the instruction and the rule.
const char* const kHead[] = {
    "",
    "<p>Bitte kontrollieren Sie Ihre Eingaben gr&uuml;ndlich. Stimmt alles, klicken Sie bitte auf "
    "&bdquo;Registrieren&ldquo;. Andernfalls brechen Sie bitte ab und korrigeren Sie Ihre Daten.</p>",
    "",
    "<hr />",
};

// The lines after the name line, shared by both templates.
const char* const kTail[] = {
    "", "<p>Strasse, PLZ Ort</p>",
    "", "<p>Benutzername Passwort</p>",
    "", "<p>Email</p>",
    "", "<p>Telefon</p>",
    "", "<p>Mobil</p>",
    "", "<p>Fax</p>",
    "", "<p>Bank</p>",
    "", "<p>IBAN</p>",
    "", "<p>BIC</p></span>",
};

// Builds the lines that summaryHtml addresses by index. Index 0 is the heading and 1 to 4 are
// kHead. A private customer's name line is 5 and kTail starts at 6, which puts the address at 7. A
// company has a blank at 5, the company name at 6, the contact at 7, the addition at 8 and the
// address at 10. Adding or removing a line here shifts the numbers used there.
QStringList templateLines(bool company) {
  QStringList lines;
  // The span opened here is closed by the last entry of kTail, so the BIC line has to stay in the
  // output even when there is no BIC.
  lines << QStringLiteral("<span style=\"font-family:Arial,Helvetica,sans-serif;\"><h1>") + summaryTitle() +
               QStringLiteral("</h1>");
  for (const char* l : kHead) lines << QString::fromLatin1(l);
  if (company)
    lines << QString() << QStringLiteral("<h3>Firmierung</h3>")
          << QStringLiteral("<h4>Anrede Vorname Nachname</h4>") << QStringLiteral("<h4>Zusatz</h4>");
  else
    lines << QStringLiteral("<h4>Anrede Vorname Nachname</h4>");
  for (const char* l : kTail) lines << QString::fromLatin1(l);
  return lines;
}

// Replaces each placeholder word once, left to right; text put in for one
// placeholder is never searched for the next.
QString fill(const QString& line, const std::vector<std::pair<QString, QString>>& words) {
  // The search runs on the template line and never on the growing result, so a street named "PLZ"
  // cannot be taken for the postcode's placeholder. The words must be given in the order in which
  // they stand in the line.
  QString out;
  qsizetype from = 0;
  for (const auto& [word, value] : words) {
    const qsizetype at = line.indexOf(word, from);
    // A word that is not found is skipped without moving the search position, so the following
    // words can still match.
    if (at < 0) continue;
    // Template text is copied as it is because it carries the tags; the inserted value alone is
    // escaped.
    out += line.mid(from, at - from) + HTMLEntities::EscapeHTML(value);
    from = at + word.size();
  }
  return out + line.mid(from);
}

// "Caption" + value, or empty for an empty value.
QString optionalLine(const char* caption, const QString& value) {
  // Leaving out the caption as well makes an unused field an empty paragraph: no fax number gives
  // "<p></p>", not "<p>Telefax: </p>".
  return value.isEmpty() ? QString() : QString::fromUtf8(caption) + value;
}

// A false result has two meanings, no row or a failed query, so callers must look at `failed`
// afterwards. The flag is set on failure and never cleared here; it has to start as false.
bool found(SQLiteDatabase& conn, const QString& sql, const QVariantList& values, bool& failed) {
  const std::optional<RowSet> rs = conn.SelectSQL(sql, values);
  if (!rs) {
    failed = true;
    return false;
  }
  return rs->RowCount() > 0;
}

}  // namespace

// Works on the entries alone, without the database. Order matters because one fault is reported at
// a time: with both the street and the city empty, the user first hears about the street.
std::optional<RegistrationFault> checkEntries(const RegistrationEntries& e) {
  // A company needs its name here, while contact names and salutation stay optional; for a private
  // customer both names and the salutation are required.
  if (!e.company) {
    if (e.firstName.isEmpty())
      return fault("Vorname fehlt", "Der Vorname darf nicht leer sein.", "FirstNameField");
    if (e.lastName.isEmpty())
      return fault("Familienname fehlt", "Der Familienname darf nicht leer sein.", "LastNameField");
    if (e.salutationIndex < 0) return fault("Anrede fehlt", "Bitte eine Anrede wählen.", "SexPopup");
  } else if (e.companyName.isEmpty()) {
    return fault("Unternehmensname fehlt", "Bitte geben Sie den Namen Ihres Unternehmens ein.",
                 "CorpNameField");
  }
  if (e.userName.isEmpty())
    return fault("Benutzername fehlt",
                 "Bitte wählen Sie einen Benutzernamen, um sich damit im Onlineshop anzumelden.",
                 "UserNameField");
  if (e.password.isEmpty())
    return fault("Passwort fehlt", "Bitte wählen Sie ein Passwort, um sich damit im Onlineshop anzumelden.",
                 "Passwordfield");
  // Passwords must match exactly, including letter case.
  if (e.passwordRepeat != e.password)
    return fault("Passworte gleichen sich nicht",
                 "Bitte geben Sie Ihr Passwort in beiden Feldern exakt identisch ein.", "Passwordfield1");
  if (e.email.isEmpty())
    return fault("E-Mail-Adresse fehltt", "Bitte geben Sie Ihre E-Mail-Adresse ein.", "EMailField");
  if (e.emailRepeat.compare(e.email, Qt::CaseInsensitive) != 0)
    return fault("E-Mail-Adressen sind nicht identisch",
                 "Bitte geben Sie Ihre E-Mail-Adresse in beiden Felder identisch ein.", "EMailField1");
  if (e.street.isEmpty()) return fault("Straße fehltt", "Bitte geben Sie Ihre Adresse ein.", "Streetfield");
  if (e.postcode.isEmpty())
    return fault("Postleitzahl fehlt", "Bitte geben Sie die Postleitzahl Ihres Wohnorts ein.", "PLZField");
  if (e.city.isEmpty()) return fault("Ortsangabe fehlt", "Bitte geben Sie Ihren Wohnort ein.", "CityField");
  // Bank data: all three or none.
  if (!e.bank.isEmpty() || !e.iban.isEmpty() || !e.bic.isEmpty()) {
    // With just an IBAN entered, the missing bank name is reported first, then the missing BIC at
    // the next attempt.
    if (e.bank.isEmpty())
      return fault("Unvollständige Bankangaben",
                   "Bitte geben Sie den Namen Ihres Kreditinstituts ein oder löschen Sie alle Kontoangaben.",
                   "BankField");
    if (e.bic.isEmpty())
      return fault("Unvollständige Bankangaben",
                   "Bitte geben Sie die BIC Ihrer Kontoverbindung ein oder löschen Sie alle Kontoangaben.",
                   "BIcField");
    if (e.iban.isEmpty())
      return fault("Unvollständige Bankangaben",
                   "Bitte geben Sie die IBAN Ihrer Kontoverbindung ein oder löschen Sie alle Kontoangaben.",
                   "IBANField");
  }
  return std::nullopt;
}

// Stops at the first hit or failure, so a later test runs only when the earlier ones completed
// without a match. storeNewCustomer calls this inside its transaction, which keeps the answer
// valid until the insert.
Duplicate findDuplicate(SQLiteDatabase& conn, const RegistrationEntries& e) {
  const std::optional<bool> taken = WebUserName::takenByAnother(conn, e.userName);
  // An empty optional means the name could not be checked; treating it as "free" would let a
  // registration through untested.
  if (!taken) return Duplicate::QueryFailed;
  if (*taken) return Duplicate::UserName;
  bool failed = false;
  if (found(conn, QStringLiteral("Select _rowid from customers where email = ?"), {e.email}, failed))
    return Duplicate::Email;
  // Checked after the hit because found() also returns false for a failed query; without this line
  // a database error would pass as "no such e-mail".
  if (failed) return Duplicate::QueryFailed;
  // customerName() supplies the value for LastName, so a company is compared by its company name,
  // the same value that storeNewCustomer writes into that column.
  if (found(conn,
            QStringLiteral("Select _rowid from customers where Name = ? and LastName = ? and Postcode = ?"),
            {e.firstName, e.customerName(), e.postcode}, failed))
    return Duplicate::NameAtPostcode;
  if (failed) return Duplicate::QueryFailed;
  return Duplicate::None;
}

RegistrationFault duplicateFault(Duplicate d) {
  switch (d) {
    case Duplicate::UserName:
      return fault("Unzulässiger Benutzername",
                   "Ein Benutzer mit diesem Namen existiert bereits. Bitte wählen Sie einen anderen Namen.",
                   "UserNameField");
    case Duplicate::Email:
      return fault("E-Mail bereits registriert",
                   "Ein Benutzer mit dieser E-Mail-Adresse existiert bereits. Bitte wählen Sie einen anderen "
                   "Namen oder melden Sie sich unter Ihrem vorhandenen Konto an.",
                   "EMailField");
    case Duplicate::NameAtPostcode:
      return fault("Benutzer bereits registriert",
                   "Ein Benutzer dieses Namens unter dieser Adresse existiert bereits. Bitte melden Sie sich "
                   "unter Ihrem vorhandenen Konto an.",
                   "EMailField");
    // None shares the database message with QueryFailed, so callers should ask for a message only
    // after a result other than None. With no default label, compilers that check enum switches
    // can point out a newly added value.
    case Duplicate::None:
    case Duplicate::QueryFailed:
      break;
  }
  return fault(
      "Datenbankfehler",
      "Ihre Angaben konnten nicht geprüft werden. Bitte versuchen Sie es zu einem späteren Zeitpunkt "
      "erneut.",
      "UserNameField");
}

// Line n of this text, counted from 0, is the line that summaryHtml handles as index n.
QString summaryTemplate(bool company) { return templateLines(company).join(QLatin1Char('\n')); }

// Walks the template by index and fills, drops or copies each line. Indices refer to the template,
// not to the output, so dropping a line does not disturb the ones after it.
QString summaryHtml(const RegistrationEntries& e) {
  // One star per Unicode code point: an emoji takes two UTF-16 units in a QString but gives one
  // star. The password's text itself does not enter the HTML.
  const QString stars(e.password.toUcs4().size(), QLatin1Char('*'));
  const QString address = QStringLiteral("Adresse: ") + e.street;
  const QString user = QStringLiteral("Benutzername: ") + e.userName;
  const QString password = QStringLiteral("Passwort: ") + stars;
  const QString email = QStringLiteral("E-Mail: ") + e.email;

  QStringList out;
  const QStringList lines = templateLines(e.company);
  // Line numbers of the placeholders (0-based) in the two templates.
  const int nameLine = e.company ? 7 : 5;
  // The remaining placeholders lie two lines apart because kTail puts a blank before each: for a
  // private customer the login is at 7 + 2 = 9 and the BIC at 7 + 16 = 23; for a company they are
  // at 12 and 26.
  const int first = e.company ? 10 : 7;  // "Strasse, PLZ Ort"
  for (int i = 0; i < lines.size(); ++i) {
    const QString& l = lines[i];
    if (e.company && i == 6) {
      out << fill(l, {{QStringLiteral("Firmierung"), e.companyName}});
    } else if (i == nameLine) {
      // A company without a contact name loses the whole line instead of showing an empty heading.
      if (e.company && e.firstName.isEmpty() && e.lastName.isEmpty()) continue;
      out << fill(l, {{QStringLiteral("Anrede"), e.salutation},
                      {QStringLiteral("Vorname"), e.firstName},
                      {QStringLiteral("Nachname"), e.lastName}});
    } else if (e.company && i == 8) {
      if (e.companyAddition.isEmpty()) continue;
      out << fill(l, {{QStringLiteral("Zusatz"), e.companyAddition}});
    } else if (i == first) {
      out << fill(l, {{QStringLiteral("Strasse"), address},
                      {QStringLiteral("PLZ"), e.postcode},
                      {QStringLiteral("Ort"), e.city}});
    } else if (i == first + 2) {
      out << fill(l, {{QStringLiteral("Benutzername"), user}, {QStringLiteral("Passwort"), password}});
    } else if (i == first + 4) {
      out << fill(l, {{QStringLiteral("Email"), email}});
    } else if (i == first + 6) {
      out << fill(l, {{QStringLiteral("Telefon"), optionalLine("Festnetz: ", e.telephone)}});
    } else if (i == first + 8) {
      out << fill(l, {{QStringLiteral("Mobil"), optionalLine("Mobil: ", e.mobile)}});
    } else if (i == first + 10) {
      out << fill(l, {{QStringLiteral("Fax"), optionalLine("Telefax: ", e.fax)}});
    } else if (i == first + 12) {
      out << fill(l, {{QStringLiteral("Bank"), optionalLine("Bankverbindung: ", e.bank)}});
    } else if (i == first + 14) {
      out << fill(l, {{QStringLiteral("IBAN"), optionalLine("IBAN: ", e.iban)}});
    } else if (i == first + 16) {
      out << fill(l, {{QStringLiteral("BIC"), optionalLine("BIC: ", e.bic)}});
    } else {
      out << l;
    }
  }
  return out.join(QLatin1Char('\n'));
}

// "Frau" and "Meier" give "Sehr geehrte Frau Meier". Trimming matters for an empty salutation: the
// joining blank is removed, so the name follows the stem after a single blank.
QString greeting(const QString& stem, const QString& salutation, const QString& name) {
  const QString suffix = salutation == QLatin1String("Herr") ? QStringLiteral("r ") : QStringLiteral(" ");
  return stem + suffix + (salutation + QLatin1Char(' ') + name).trimmed();
}

// On failure `stored` stays false and `number` stays 0. `duplicate` tells the cases apart: a value
// other than None comes from the tests, while None means that another step failed.
StoreResult storeNewCustomer(const RegistrationEntries& e) {
  StoreResult result;
  // The hash first: it takes its time and needs no database (one of the
  // few hash slots, like a login's check).
  const QString hash = [&] {
    // The slot lives as long as this lambda, so it is given back before the wait for the database
    // lock begins.
    const LoginGuard::Slot slot;
    return Datenbank::HashPassword(e.password);
  }();
  if (hash.isEmpty()) {
    VexaSystem::DebugLog(0, QStringLiteral("Registrierung: Passwort-Hash nicht möglich"));
    return result;
  }

  // Tests, number and insert are one unit against every other session:
  // the lock is held from BEGIN to the end of the transaction.
  DatabaseLock lock;
  // Declared after the lock, the connection pointer and the transaction are destroyed before it,
  // so the transaction object is gone when the next session gets the lock.
  const auto conn = Datenbank::db();
  if (!conn || !conn->Connect()) return result;
  // The optional lets the constructor run inside the try block while the transaction outlives it
  // for the tests and the insert.
  std::optional<Transaction> transaction;
  try {
    transaction.emplace(*conn);
  } catch (const DatabaseException& error) {
    VexaSystem::DebugLog(0, QStringLiteral("Registrierung: ") + error.message());
    return result;
  }
  auto rollBack = [&] { transaction->rollback(); };

  // The form's earlier check does not count here: another session may have taken the name or
  // address while the summary was open.
  result.duplicate = findDuplicate(*conn, e);
  if (result.duplicate != Duplicate::None) {
    rollBack();
    return result;
  }

  // Customer numbers are stored as text: the largest by value, not the
  // largest text ("9" would beat "10012").
  const std::optional<RowSet> max =
      conn->SelectSQL(QStringLiteral("Select max(cast(number as integer)) from customers"));
  // An aggregate without GROUP BY yields exactly one row, even for an empty table, so any other
  // count is treated as a failure.
  if (!max || max->RowCount() != 1) {
    rollBack();
    return result;
  }
  // In an empty table max() is NULL, which converts to 0, so the first customer gets number 1.
  // With "9" and "10012" stored, the next number is 10013.
  const qint64 number = max->Value(0, 0).toLongLong() + 1;

  // The 22 columns, the placeholders and the list of values must keep the same order; note that
  // the BIC comes before the IBAN. For a company, LastName takes the company name, so the
  // contact's last name goes into CorporateName.
  const QString sql = QStringLiteral(
      "Insert into customers ( number, Sex, Salutation, Name, LastName, Street, Postcode, City, telephone, "
      "mobile, telefax, email, bankdata, bankbic, bankiban, cashdiscount, WebUsername, WebPassword, agentID, "
      "CorporateClient, CorporateName, CorporateAddressAddition) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
      "?, "
      "?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Sex is the program's flag for "männlich" (the customer editor shows a
  // ticked flag as male).
  const QVariantList values{number,
                            e.salutationIndex == 0,
                            e.salutation,
                            e.firstName,
                            e.customerName(),
                            e.street,
                            e.postcode,
                            e.city,
                            e.telephone,
                            e.mobile,
                            e.fax,
                            e.email,
                            e.bank,
                            e.bic,
                            e.iban,
                            0,
                            e.userName,
                            hash,
                            0,
                            e.company,
                            e.company ? e.lastName : QString(),
                            e.company ? e.companyAddition : QString()};
  // A failed insert, or a failed COMMIT, rolls everything back.
  try {
    conn->ExecuteSQLOrThrow(sql, values);
    transaction->commit();
  } catch (const DatabaseException& error) {
    // The last two texts are passed in one arg() call, so a percent sequence within the database
    // name is not replaced by the message.
    VexaSystem::DebugLog(0, QStringLiteral("commit error %1 in %2: %3")
                                .arg(error.code())
                                .arg(conn->DatabaseName(), error.message()));
    return result;
  }
  // Set after the commit has returned, so a caller never sees a success or a number for a row that
  // was not kept.
  result.stored = true;
  result.number = number;
  return result;
}

}  // namespace shop
