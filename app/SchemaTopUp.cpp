// The check-and-add steps run at every opening, then the core's pending
// upgrade steps, and the order-date rewrite.
#include "SchemaTopUp.h"

#include "LegalTexts.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "db/RowIdUpdate.h"
#include "db/Transaction.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <utility>
#include <vector>

namespace SchemaTopUp {

namespace {

const QString kPrefix = QStringLiteral("Main :: OpenLearningSituation : ");
const QString kAdded = QStringLiteral(" erg\u00E4nzt ");

std::shared_ptr<SQLiteDatabase> conn() { return Datenbank::db(); }

void logPlain(const QString& text) { VexaSystem::DebugLog(kPrefix + text); }

// A preference set only when the preference store lacks it, and the log
// line that reports it (none when empty).
struct DefaultPreference {
  QString key;
  QString value;
  QString line;
};

// What the steps of one opening do besides their statements: the log lines
// and the boxes (both only once the upgrade is committed: a refused one
// tells its refusal alone) and the preferences to set.
struct Upgrade {
  SQLiteDatabase& db;
  int version;                                           // the stored version, before the core steps
  std::vector<std::pair<int, QString>> log;              // level, line
  std::vector<QString> boxes;                            // message texts
  std::vector<std::pair<QString, QString>> preferences;  // key, value
  std::vector<DefaultPreference> defaultPreferences;     // set when absent

  void note(const QString& line, int level = 0) { log.emplace_back(level, line); }
};

bool hasTable(SQLiteDatabase& db, const QString& table) {
  return db.SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                            "lower(name) = lower(?)"),
                             {table})
             .Value(0, 0)
             .toInt() > 0;
}

bool hasColumn(SQLiteDatabase& db, const QString& table, const QString& column) {
  if (!hasTable(db, table))
    throw DatabaseException(SQLITE_ERROR, QStringLiteral("Die Tabelle ") + table + QStringLiteral(" fehlt."));
  return db.SelectSQLOrThrow(
               QStringLiteral("SELECT count(*) FROM pragma_table_info(?) WHERE lower(name) = lower(?)"),
               {table, column})
             .Value(0, 0)
             .toInt() > 0;
}

// Adds the column `definition` names (its first word) unless present; true
// when it was added.
bool addColumn(Upgrade& u, const QString& table, const QString& definition) {
  if (hasColumn(u.db, table, definition.section(QLatin1Char(' '), 0, 0))) return false;
  u.db.ExecuteSQLOrThrow(QStringLiteral("ALTER TABLE ") + table + QStringLiteral(" ADD COLUMN ") +
                         definition);
  return true;
}

// Adds the columns that are missing; true when any was added.
bool addColumns(Upgrade& u, const QString& table, const QStringList& definitions) {
  bool any = false;
  for (const QString& d : definitions) any = addColumn(u, table, d) || any;
  return any;
}

void addColumnLogged(Upgrade& u, const QString& table, const QString& definition, const QString& line,
                     int level = 0) {
  if (addColumn(u, table, definition)) u.note(line, level);
}

const char* const kOrdersTable =
    "CREATE TABLE ORDERS ( orderTypeID INTEGER, orderDate DATE, deliverydate DATE, description VARCHAR, "
    "projectID INTEGER, Reminder TIME, OrderNumberInternal VARCHAR, customerID INTEGER, "
    "SupplierCustomerNumber "
    "VARCHAR, CompanyName1 VARCHAR, CompanyName2 VARCHAR, CompanyName3 VARCHAR, CompanySalutation VARCHAR, "
    "CompanyClerk VARCHAR, CompanyStreet VARCHAR, CompanyPostcode VARCHAR, CompanyCity VARCHAR, "
    "CompanyCountry "
    "VARCHAR, DeliveryName1 VARCHAR, DeliveryName2 VARCHAR, DeliveryName3 VARCHAR, DeliverySalutation "
    "VARCHAR, "
    "DeliveryClerk VARCHAR, DeliveryStreet VARCHAR, DeliveryPostcode VARCHAR, DeliveryCity VARCHAR, "
    "DeliveryCountry VARCHAR, username VARCHAR , cashierName VARCHAR , cashierID INTEGER , "
    "Netamountprerebate "
    "DOUBLE , RebateAmount DOUBLE, Netamountpostrebate DOUBLE, taxamount1 DOUBLE , tax1 DOUBLE , taxamount2 "
    "DOUBLE , tax2 DOUBLE , taxamount3 DOUBLE , tax3 DOUBLE , taxamount4 DOUBLE , tax4 DOUBLE , OrderAmount "
    "DOUBLE , cashYES BOOLEAN , changeamount DOUBLE , cashdiscount DOUBLE , cashdiscountamount DOUBLE, "
    "directdebitYES BOOLEAN , directdebitamount DOUBLE , electroniccashYES BOOLEAN , electroniccashamount "
    "DOUBLE , customercardYES BOOLEAN , customercardamount DOUBLE , banktransferYES BOOLEAN, prepaymentYES "
    "BOOLEAN, itemcount DOUBLE , datest DATE , timest TIME , paymentterms VARCHAR, deliveryterms VARCHAR, "
    "SalesTaxID VARCHAR, SupplierID Interger, SupplierMatchcode VARCHAR , SupplierName1 VARCHAR , "
    "SupplierName2 "
    "VARCHAR , SupplierName3 VARCHAR , SupplierSalutation VARCHAR , SupplierClerk VARCHAR , SupplierStreet "
    "VARCHAR , SupplierPostcode VARCHAR , SupplierCity VARCHAR , SupplierTelefax VARCHAR , SupplierTelephone "
    "VARCHAR , SupplierEmail VARCHAR , SupplierWebsite VARCHAR , SupplierBankdata VARCHAR , SupplierBankcode "
    "VARCHAR , SupplierAccountnumber VARCHAR , SupplierTaxnumber VARCHAR , SupplierSalestaxid VARCHAR , "
    "SupplierAccountpayable VARCHAR , SupplierRemarks VARCHAR, ProductNumber VARCHAR , ean VARCHAR , name1 "
    "VARCHAR , name2 VARCHAR , division VARCHAR , department VARCHAR , productclass VARCHAR , productkind "
    "VARCHAR , ordernumber VARCHAR , listprice DOUBLE , Rebate DOUBLE, purchasingcosts DOUBLE , netprice "
    "DOUBLE "
    ", generalexpenseoverhead DOUBLE , profitmargin DOUBLE , taxID INTEGER , grossprice DOUBLE , "
    "paymentperiod "
    "VARCHAR , terms VARCHAR , unitID INTEGER , deliverytime VARCHAR, Quantity DOUBLE, SuppliedQuantity "
    "DOUBLE )";

// Adds one online document type when no type of that name exists, with the
// number range of its documents. The range lives in the preference store,
// which is committed before this one: an opening cut off between the two
// commits leaves the type missing, and the next one adds it and sets its
// range again, as one complete opening does. When the type exists, the
// range's values that the preference store lacks are added.
void addOnlineNoteType(Upgrade& u, const QString& name, int code, const QString& prefKey) {
  const std::pair<const char*, const char*> range[] = {{"Min", "1"}, {"Max", "65000"}, {"Actual", "1"}};
  const RowSet rs =
      u.db.SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM notetypes WHERE Name = ?"), {name});
  if (rs.Value(0, 0).toInt() > 0) {
    for (const auto& [suffix, value] : range) {
      const QString key = prefKey + QLatin1String(suffix);
      u.defaultPreferences.push_back(
          {key, QLatin1String(value), QStringLiteral("Lernsituation um die Voreinstellung ") + key + kAdded});
    }
    return;
  }
  u.db.ExecuteSQLOrThrow(QStringLiteral("INSERT INTO notetypes (Name, sindex) VALUES (?, ?)"), {name, code});
  for (const auto& [suffix, value] : range)
    u.preferences.emplace_back(prefKey + QLatin1String(suffix), QLatin1String(value));
  u.note(QStringLiteral("Lernsituation um den Record ") + name +
         QStringLiteral(" in notetypes erg\u00E4nzt "));
}

QList<int> takenNoteTypeCodes(SQLiteDatabase& db) {
  QList<int> out;
  const RowSet rs =
      db.SelectSQLOrThrow(QStringLiteral("SELECT sindex FROM notetypes WHERE sindex IS NOT NULL"));
  for (const QVariantList& row : rs.Rows()) out << row.value(0).toInt();
  return out;
}

// ---- the steps, in the order they run; each tests before it acts ----

void discountColumn(Upgrade& u, const char* column, const char* logName) {
  const QString c = QString::fromLatin1(column);
  if (!addColumn(u, QStringLiteral("cashsaleitems"), c + QStringLiteral(" REAL"))) return;
  u.db.ExecuteSQLOrThrow(QStringLiteral("UPDATE cashsaleitems SET ") + c + QStringLiteral(" = 0.0"));
  u.note(QStringLiteral("Lernsituation um die Spalte  ") + QString::fromLatin1(logName) +
         QStringLiteral(" in cashsalesitems") + kAdded);
}

// Creates a table when it lacks its key column (a missing table lacks it
// too). A failed creation, such as a table of that name without the
// column, is shown and logged once the upgrade is committed, and the
// upgrade goes on.
void createTable(Upgrade& u, const QString& table, const QString& column, const QString& definition,
                 const QString& line, const QString& failure) {
  if (hasTable(u.db, table) && hasColumn(u.db, table, column)) return;
  try {
    Savepoint attempt(u.db);
    u.db.ExecuteSQLOrThrow(definition);
    attempt.release();
    u.note(line, 1);
  } catch (const DatabaseException& e) {
    const QString text =
        QStringLiteral("Das Update der Lernsituationsdatei auf eine neue Version ist fehlgeschlagen. ") + failure;
    u.boxes.push_back(text);
    u.note(text + QStringLiteral(" SQLFEHLER = ") + e.message(), 1);
  }
}

// The default of a legal text and the log line that reports it.
DefaultPreference legalDefault(const QString& key) {
  if (key == QLatin1String("company.EditOnlineAGBHTML"))
    return {key, LegalTexts::agb(), QStringLiteral("Lernsituation um AGB-Vorgabe erg\u00E4nzt")};
  if (key == QLatin1String("company.EditOnlineContactHTML"))
    return {key, LegalTexts::contact(), QStringLiteral("Lernsituation um Kontaktdaten-Vorgabe erg\u00E4nzt")};
  if (key == QLatin1String("company.EditOnlineImprintHTML"))
    return {key, LegalTexts::imprint(), QStringLiteral("Lernsituation um Impressums-Vorgabe erg\u00E4nzt")};
  if (key == QLatin1String("company.EditOnlineRevocationHTML"))
    return {key, LegalTexts::revocation(),
            QStringLiteral("Lernsituation um Widerrufsbelehrungs-Vorgabe erg\u00E4nzt")};
  return {key, LegalTexts::gdpr(), QStringLiteral("Lernsituation um DSGVO-Vorgabe erg\u00E4nzt")};
}

struct Step {
  const char* what;  // for the message when the step fails
  void (*run)(Upgrade&);
};

// clang-format off
const Step kSteps[] = {
  {"Spalte unitid der Vorgangspositionen", [](Upgrade& u) {
     addColumnLogged(u, "noteitems", "unitid INTEGER", "Lernsituation um die Spalte  UNITID in noteitems" + kAdded); }},
  {"Spalte alertstock der Artikel", [](Upgrade& u) {
     addColumnLogged(u, "products", "alertstock DOUBLE", "Lernsituation um die Spalte  ALERTSTOCK in products" + kAdded); }},
  {"Spalte discountItemPrice der Kassenpositionen", [](Upgrade& u) {
     discountColumn(u, "discountItemPrice", "DISCOUTITEMPRICE"); }},
  {"Spalte discountItemPercent der Kassenpositionen", [](Upgrade& u) {
     discountColumn(u, "discountItemPercent", "DISCOUTITEMPERCENT"); }},
  {"Spalte suppliedquantity der Artikel", [](Upgrade& u) {
     addColumnLogged(u, "products", "suppliedquantity DOUBLE",
                     "Lernsituation um die Spalte  SUPPLIEDQUANTITY in products" + kAdded); }},
  {"Bestelltabelle", [](Upgrade& u) {
     createTable(u, "orders", "OrderNumberInternal", QString::fromLatin1(kOrdersTable),
                 "Das Update der Lernsituationsdatei erfolgte. TABLE ORDERS wurde eingef\u00FCgt. ",
                 "Bestelltabelle konnte nicht hinzugef\u00FCgt werden."); }},
  {"BIC und IBAN der Lieferanten und Kunden", [](Upgrade& u) {
     const bool s = addColumns(u, "supplier", {"bankbic VARCHAR", "bankiban VARCHAR"});
     const bool c = addColumns(u, "customers", {"bankbic VARCHAR", "bankiban VARCHAR"});
     if (s || c) u.note("customers und supplier um BIC und IBAN erg\u00E4nzt ", 1); }},
  {"BIC und IBAN der Lieferanten in Bestellungen", [](Upgrade& u) {
     if (addColumns(u, "orders", {"SupplierBankBIC VARCHAR", "SupplierBankIBAN VARCHAR"}))
       u.note("orders um Supplier BIC und IBAN erg\u00E4nzt ", 1); }},
  {"BIC und IBAN in Bestellungen", [](Upgrade& u) {
     if (addColumns(u, "orders", {"BankBIC VARCHAR", "BankIBAN VARCHAR"})) u.note("orders um BIC und IBAN erg\u00E4nzt ", 1); }},
  {"Spalte Attribute7 der Kunden", [](Upgrade& u) {
     addColumnLogged(u, "customers", "Attribute7 VARCHAR", "customers um Attribute7" + kAdded, 1); }},
  {"Spalte CorporateClient der Vorg\u00E4nge", [](Upgrade& u) {
     addColumnLogged(u, "notes", "CorporateClient BOOLEAN", "notes um CorporateClient" + kAdded, 1); }},
  {"Name der Warenart Brokkoli", [](Upgrade& u) {
     u.db.ExecuteSQLOrThrow("UPDATE productkinds SET name = 'Brokkoli' WHERE name = 'Brocoli'"); }},
  {"Newsletter-Tabelle", [](Upgrade& u) {
     createTable(u, "Newsletter", "Subject",
                 "CREATE TABLE Newsletter (ID Integer PRIMARY KEY AUTOINCREMENT, Subject Text Not NULL, "
                 "Content Text, CreationDate Text Not NULL, SendDate Text)",
                 "Das Update der Lernsituationsdatei erfolgte. TABLE NEWSLETTER wurde eingef\u00FCgt. ",
                 "Newsletter Tabelle konnte nicht hinzugef\u00FCgt werden."); }},
  {"Zahlungsarten des Onlineshops", [](Upgrade& u) {
     u.db.ExecuteSQLOrThrow("CREATE TABLE IF NOT EXISTS \"onlinepaymenttypes\" (\"Type\" varchar, \"OrderPos\" "
                            "Integer, \"_rowid\" Integer PRIMARY KEY Not NULL)");
     const RowSet rs = u.db.SelectSQLOrThrow("SELECT count(*) FROM onlinepaymenttypes WHERE Type = ?",
                                             {QStringLiteral("Vorkasse")});
     if (rs.Value(0, 0).toInt() > 0) return;
     u.db.ExecuteSQLOrThrow("INSERT INTO onlinepaymenttypes (Type, OrderPos) VALUES (?, ?)", {QStringLiteral("Vorkasse"), 0});
     u.db.ExecuteSQLOrThrow("INSERT INTO onlinepaymenttypes (Type, OrderPos) VALUES (?, ?)", {QStringLiteral("Rechnung"), 1});
     u.note("onlinepaymenttypes : Standardwerte erg\u00E4nzt", 1); }},
  {"Anmeldedaten der Kunden im Onlineshop", [](Upgrade& u) {
     addColumnLogged(u, "customers", "WebUserName VARCHAR", "customers um WebUserName" + kAdded, 1);
     addColumnLogged(u, "customers", "WebPassword VARCHAR", "customers um WebPassword" + kAdded, 1); }},
  {"Artikelspalten des Onlineshops", [](Upgrade& u) {
     for (const char* d : {"name3 VARCHAR", "details VARCHAR", "ComparisonAmount VARCHAR", "ComparisonPrice DOUBLE",
                           "Online BOOLEAN", "ProductPhoto BLOB", "SEOTags VARCHAR"}) {
       const QString definition = QString::fromLatin1(d);
       addColumnLogged(u, "products", definition, "Lernsituation um die Spalte " +
                       definition.section(QLatin1Char(' '), 0, 0) + " in products" + kAdded);
     } }},
  {"Vorgangsarten des Onlineshops", [](Upgrade& u) {
     // Codes that fit the database's version and clash with no existing type.
     const OnlineCodes codes = onlineNoteTypeCodes(u.version, takenNoteTypeCodes(u.db));
     addOnlineNoteType(u, "Onlinebestellung", codes.order, "pref.EditOnlineOrder");
     addOnlineNoteType(u, "Onlinebestellung \u2013 Versandmitteilung", codes.shipping,
                       "pref.EditOnlineOrderConfirmation"); }},
  {"Spalte shippingcosts der Vorg\u00E4nge", [](Upgrade& u) {
     addColumnLogged(u, "notes", "shippingcosts Double", "Lernsituation um die Spalte shippingcosts in notes" + kAdded); }},
  {"Rechtstexte des Onlineshops", [](Upgrade& u) {
     for (const char* key : {"company.EditOnlineAGBHTML", "company.EditOnlineContactHTML", "company.EditOnlineImprintHTML",
                             "company.EditOnlineRevocationHTML", "company.EditOnlineGDPRHTML"})
       u.defaultPreferences.push_back(legalDefault(QString::fromLatin1(key))); }},
  {"Spalte WasProcessed der Vorg\u00E4nge", [](Upgrade& u) {
     addColumnLogged(u, "notes", "WasProcessed BOOLEAN", "Lernsituation um die Spalte WasProcessed in notes" + kAdded); }},
  {"Firmenadresszus\u00E4tze", [](Upgrade& u) {
     for (const char* table : {"customers", "notes"})
       if (addColumns(u, table, {"CorporateName VARCHAR", "CorporateAddressAddition VARCHAR"}))
         u.note("Lernsituation um CorporateName, CorporateAddressAddition in " + QString::fromLatin1(table) + kAdded);
   }},
  {"Spalte TimeSt der Kassenpositionen", [](Upgrade& u) {
     // Lines stored before keep an empty time: when they were taken is not known.
     addColumnLogged(u, "cashsaleitems", "TimeSt VARCHAR", "Lernsituation um die Spalte TimeSt in cashsaleitems" + kAdded); }},
};
// clang-format on

// Writes the preferences the steps set, inside the preference store's open
// transaction (insert or update of the row with the prepared name).
void writePreference(SQLiteDatabase& prefs, const QString& key, const QString& value) {
  const QString name = PrefDoc::prepareName(key);
  const RowSet found =
      prefs.SelectSQLOrThrow(QStringLiteral("SELECT count(*) FROM preferences WHERE name = ?"), {name});
  prefs.ExecuteSQLOrThrow(found.Value(0, 0).toInt() == 0
                              ? QStringLiteral("INSERT INTO preferences (value, name) VALUES (?, ?)")
                              : QStringLiteral("UPDATE preferences SET value = ? WHERE name = ?"),
                          {value, name});
}

// Every refusal of the top-up, whatever its cause: the log line, then the
// one message, which names the step and the cause.
[[noreturn]] void refuse(const char* what, int code, const QString& cause,
                         const QString& statement = QString()) {
  VexaSystem::DebugLog(1, kPrefix + QStringLiteral("Update fehlgeschlagen: ") + cause);
  throw DatabaseException(
      code,
      QStringLiteral("Die Lernsituation lie\u00DF sich nicht auf die aktuelle Version bringen (") +
          QString::fromUtf8(what) + QStringLiteral("): ") + cause +
          QStringLiteral("\nEs wurde nichts ver\u00E4ndert."),
      statement);
}

}  // namespace

OnlineCodes onlineNoteTypeCodes(int version, const QList<int>& taken) {
  auto freeFrom = [&taken](int code, int other) {
    while (taken.contains(code) || code == other) ++code;
    return code;
  };
  if (version < 7 && !taken.contains(11) && !taken.contains(12)) return {11, 12};
  const int order = freeFrom(30, -1);
  return {order, freeFrom(35, order)};
}

void OpenStores() {
  PrefDoc::initializeA();
  struct Restore {
    bool before = Datenbank::upgradeOnOpen();
    ~Restore() { Datenbank::setUpgradeOnOpen(before); }
  } restore;
  Datenbank::setUpgradeOnOpen(false);
  Datenbank::initializeA();
}

void TopUpSchema() {
  const std::shared_ptr<SQLiteDatabase> db = conn();
  if (!db || !db->IsConnected())
    throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
  const int stored = db->userVersion();
  Upgrade u{*db, stored, {}, {}, {}, {}};
  const char* current = "Datenbankversion";
  try {
    Transaction whole(*db);
    // Every check-and-add step first, whatever the version: each adds only
    // what is missing, so the core's steps below find every column and table
    // that older releases wrote archives without (the documents'
    // CorporateClient that the customer-data step fills, the orders table
    // of the order-date step). The online document types of a version below
    // 7 get the older codes, which the type step then renumbers.
    for (const Step& step : kSteps) {
      current = step.what;
      Savepoint one(*db);
      step.run(u);
      one.release();
    }
    // Then the core's pending steps, each advancing the version by one; a
    // version outside 0 to 9 names none and stays as it is.
    current = "Datenbankversion";
    for (int v = stored; v >= 0 && v < Datenbank::kCurrentSchemaVersion; v = db->userVersion()) {
      Datenbank::UpdateDB(v);
      if (db->userVersion() <= v)
        throw DatabaseException(SQLITE_ERROR, QStringLiteral("Version ") + QString::number(v));
    }

    // The preferences the steps set, committed before the main database:
    // they follow from the main database as it was before this opening,
    // and set twice they stay the same, so an opening cut off after their
    // commit is done again by the next one with the same result. (Committed
    // after it, a cut-off opening left the types in place, and the next one
    // kept the ranges it found.)
    std::vector<std::pair<QString, QString>> preferences = u.preferences;
    for (const DefaultPreference& d : u.defaultPreferences) {
      if (PrefDoc::exists(d.key)) continue;
      preferences.emplace_back(d.key, d.value);
      if (!d.line.isEmpty()) u.note(d.line);
    }
    current = "Voreinstellungen";
    const std::shared_ptr<SQLiteDatabase> prefs = PrefDoc::db();
    if (!preferences.empty() && (!prefs || !prefs->IsConnected()))
      throw DatabaseException(SQLITE_MISUSE,
                              QStringLiteral("Die Voreinstellungen sind nicht ge\u00F6ffnet."));
    if (!preferences.empty()) {
      Transaction prefWrite(*prefs);
      for (const auto& [key, value] : preferences) writePreference(*prefs, key, value);
      prefWrite.commit();
      PrefDoc::load();
    }
    current = "Datenbankversion";
    whole.commit();
  } catch (const DatabaseException& e) {
    refuse(current, e.code(), e.message(), e.statement());
  } catch (const UnreadableValueException& e) {
    // A value a core step cannot read (a date of the order-date or
    // document-date step, a code of the type step): refused as every other
    // failure, the transaction undone.
    refuse(current, SQLITE_ERROR, e.message());
  }
  for (const QString& text : u.boxes) Platform::message(text);
  for (const auto& [level, line] : u.log)
    level > 0 ? VexaSystem::DebugLog(level, kPrefix + line) : logPlain(line);

  // Stored clear passwords become hashes.
  HashLegacyPasswords();
}

void HashLegacyPasswords() {
  const struct {
    const char* table;
    const char* column;
  } passwords[] = {{"user", "password"}, {"customers", "WebPassword"}};
  for (const auto& pw : passwords) {
    if (!Datenbank::existsInTable(QString::fromLatin1(pw.column), QString::fromLatin1(pw.table))) continue;
    try {
      const int n =
          Datenbank::HashLegacyPasswords(QString::fromLatin1(pw.table), QString::fromLatin1(pw.column));
      if (n > 0)
        logPlain(
            QStringLiteral("Kennw\u00F6rter in %1 gesch\u00FCtzt: %2").arg(QLatin1String(pw.table)).arg(n));
    } catch (const DatabaseException& e) {
      logPlain(QStringLiteral("Kennw\u00F6rter in %1 konnten nicht gesch\u00FCtzt werden :")
                   .arg(QLatin1String(pw.table)) +
               e.message());
    }
  }
}

void NormalizeOrderDates(const QTimeZone& zone) {
  auto c = conn();
  if (!c) return;
  const auto rs = c->SelectSQL(QStringLiteral("Select rowid, OrderNumberInternal, orderDate from Orders"));
  if (!rs) return;
  // October was written "Oct" by some releases and "Okt" by others.
  static const QStringList kMonths = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dez"};
  // A date whose month is not known stays as it is (read as January it
  // would be a wrong date); each unknown text and the first failed update
  // are shown once, not once per order.
  QStringList unknownMonths;
  // A rewritten date goes into every row of the order's internal number, the
  // one rewritten last for it winning, as one update by the number per row
  // did; the rows of a number are found in the one read and written by row
  // id (the number has no index: an update by it read the whole table once
  // per order).
  QHash<QString, QList<qint64>> rowsOfNumber;
  std::vector<std::pair<QString, QString>> rewrites;  // number, date text, in the order first needed
  QHash<QString, std::size_t> rewriteOf;
  for (const QVariantList& row : rs->Rows()) {
    const QVariant number = row.value(1);
    if (!number.isNull()) rowsOfNumber[number.toString()].append(row.value(0).toLongLong());
    const QString stored = row.value(2).isNull() ? QString() : row.value(2).toString();
    const QString text = stored.trimmed();
    if (!text.contains(QLatin1Char(','))) continue;
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() < 3) continue;
    bool okDay = false, okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int year = QString(parts[2]).remove(QLatin1Char(',')).toInt(&okYear);
    if (!okDay || !okYear) continue;
    int month = 0;
    for (int i = 0; i < kMonths.size(); ++i) {
      if (parts[1].compare(kMonths[i], Qt::CaseInsensitive) == 0) {
        month = i + 1;
        break;
      }
    }
    if (parts[1].compare(QLatin1String("Okt"), Qt::CaseInsensitive) == 0) month = 10;
    if (month == 0) {
      if (!unknownMonths.contains(parts[1])) {
        unknownMonths << parts[1];
        Platform::message(QStringLiteral("Unbekannter Monat: ") + parts[1]);
      }
      continue;
    }
    const QDate date(year, month, day);
    if (!date.isValid()) continue;
    const QDateTime when(date, QTime(0, 0), zone);
    const QString formatted = when.toString(QStringLiteral("dd.MM.yyyy"));
    if (formatted.compare(stored, Qt::CaseInsensitive) == 0) continue;
    // A row without a number matched no row by it: nothing to write.
    if (number.isNull()) continue;
    const auto found = rewriteOf.constFind(number.toString());
    if (found != rewriteOf.constEnd()) {
      rewrites[*found].second = formatted;
    } else {
      rewriteOf.insert(number.toString(), rewrites.size());
      rewrites.emplace_back(number.toString(), formatted);
    }
  }

  // Many rows a statement; one that fails changes none of its rows and is
  // done again row by row, the first failure shown.
  std::vector<std::pair<qint64, QVariant>> writes;  // row id, date text
  for (const auto& [number, formatted] : rewrites)
    for (const qint64 rowId : rowsOfNumber.value(number)) writes.emplace_back(rowId, formatted);
  bool updateFailed = false;
  RowIdUpdate::write(*c, QStringLiteral("orders"), QStringLiteral("orderDate"), writes, [&](std::size_t w) {
    if (c->ExecuteSQL(QStringLiteral("UPDATE orders SET orderDate = ? WHERE rowid = ?"),
                      {writes[w].second, writes[w].first}))
      return;
    if (updateFailed) return;
    updateFailed = true;
    Platform::message(QStringLiteral("Datenbank-Update-Fehler beim Datumsupdate\n\n") + c->ErrorMessage());
  });
}

}  // namespace SchemaTopUp
