// Schema top-up at opening and the order-date rewrite.
#include "SchemaTopUp.h"

#include "LegalTexts.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QDate>
#include <QDateTime>

namespace SchemaTopUp {

namespace {

const QString kPrefix = QStringLiteral("Main :: OpenLearningSituation : ");

std::shared_ptr<SQLiteDatabase> conn() { return Datenbank::db(); }

QString dbError() {
  const auto c = conn();
  return c ? c->ErrorMessage() : QString();
}

void logPlain(const QString& text) { VexaSystem::DebugLog(kPrefix + text); }
void log1(const QString& text) { VexaSystem::DebugLog(1, kPrefix + text); }

bool absent(const QString& column, const QString& table) { return !Datenbank::existsInTable(column, table); }

// One column: add when absent, log success or failure.
void addColumn(const QString& table, const QString& column, const QString& definition, const QString& ok,
               const QString& fail, bool level1 = false) {
  if (!absent(column, table)) return;
  const bool added = Datenbank::AddField(table, definition);
  const QString line = added ? ok : fail + dbError();
  level1 ? log1(line) : logPlain(line);
}

void execute(const QString& sql, const QVariantList& values = {}) {
  if (auto c = conn()) values.isEmpty() ? c->ExecuteSQL(sql) : c->ExecuteSQL(sql, values);
}

void commit() {
  auto c = conn();
  if (c && c->InTransaction()) c->CommitTransaction();
}

// Adds a new table when its marker column is absent.
void addTable(const QString& marker, const QString& table, const QString& definition, const QString& ok,
              const QString& failText) {
  if (!absent(marker, table)) return;
  auto c = conn();
  const bool created = c && c->ExecuteSQL(definition);
  const QString error = dbError();
  commit();
  if (created) {
    VexaSystem::DebugLog(1, ok);
  } else {
    Platform::message(failText);
    VexaSystem::DebugLog(1, failText + QStringLiteral(" SQLFEHLER = ") + error);
  }
}

const char* const kOrdersTable =
    "CREATE TABLE ORDERS ( orderTypeID INTEGER, orderDate DATE, deliverydate DATE, description VARCHAR, "
    "projectID INTEGER, Reminder TIME, OrderNumberInternal VARCHAR, customerID INTEGER, SupplierCustomerNumber "
    "VARCHAR, CompanyName1 VARCHAR, CompanyName2 VARCHAR, CompanyName3 VARCHAR, CompanySalutation VARCHAR, "
    "CompanyClerk VARCHAR, CompanyStreet VARCHAR, CompanyPostcode VARCHAR, CompanyCity VARCHAR, CompanyCountry "
    "VARCHAR, DeliveryName1 VARCHAR, DeliveryName2 VARCHAR, DeliveryName3 VARCHAR, DeliverySalutation VARCHAR, "
    "DeliveryClerk VARCHAR, DeliveryStreet VARCHAR, DeliveryPostcode VARCHAR, DeliveryCity VARCHAR, "
    "DeliveryCountry VARCHAR, username VARCHAR , cashierName VARCHAR , cashierID INTEGER , Netamountprerebate "
    "DOUBLE , RebateAmount DOUBLE, Netamountpostrebate DOUBLE, taxamount1 DOUBLE , tax1 DOUBLE , taxamount2 "
    "DOUBLE , tax2 DOUBLE , taxamount3 DOUBLE , tax3 DOUBLE , taxamount4 DOUBLE , tax4 DOUBLE , OrderAmount "
    "DOUBLE , cashYES BOOLEAN , changeamount DOUBLE , cashdiscount DOUBLE , cashdiscountamount DOUBLE, "
    "directdebitYES BOOLEAN , directdebitamount DOUBLE , electroniccashYES BOOLEAN , electroniccashamount "
    "DOUBLE , customercardYES BOOLEAN , customercardamount DOUBLE , banktransferYES BOOLEAN, prepaymentYES "
    "BOOLEAN, itemcount DOUBLE , datest DATE , timest TIME , paymentterms VARCHAR, deliveryterms VARCHAR, "
    "SalesTaxID VARCHAR, SupplierID Interger, SupplierMatchcode VARCHAR , SupplierName1 VARCHAR , SupplierName2 "
    "VARCHAR , SupplierName3 VARCHAR , SupplierSalutation VARCHAR , SupplierClerk VARCHAR , SupplierStreet "
    "VARCHAR , SupplierPostcode VARCHAR , SupplierCity VARCHAR , SupplierTelefax VARCHAR , SupplierTelephone "
    "VARCHAR , SupplierEmail VARCHAR , SupplierWebsite VARCHAR , SupplierBankdata VARCHAR , SupplierBankcode "
    "VARCHAR , SupplierAccountnumber VARCHAR , SupplierTaxnumber VARCHAR , SupplierSalestaxid VARCHAR , "
    "SupplierAccountpayable VARCHAR , SupplierRemarks VARCHAR, ProductNumber VARCHAR , ean VARCHAR , name1 "
    "VARCHAR , name2 VARCHAR , division VARCHAR , department VARCHAR , productclass VARCHAR , productkind "
    "VARCHAR , ordernumber VARCHAR , listprice DOUBLE , Rebate DOUBLE, purchasingcosts DOUBLE , netprice DOUBLE "
    ", generalexpenseoverhead DOUBLE , profitmargin DOUBLE , taxID INTEGER , grossprice DOUBLE , paymentperiod "
    "VARCHAR , terms VARCHAR , unitID INTEGER , deliverytime VARCHAR, Quantity DOUBLE, SuppliedQuantity DOUBLE )";

// Looks a document type up by name; nullopt when the query fails.
std::optional<bool> noteTypeExists(const QString& name) {
  auto c = conn();
  if (!c) return std::nullopt;
  const auto rs = c->SelectSQL(QStringLiteral("Select * from notetypes where Name = ?"), {name});
  if (!rs) return std::nullopt;
  return !rs->Rows().empty();
}

QList<int> takenNoteTypeCodes() {
  QList<int> out;
  auto c = conn();
  if (!c) return out;
  if (const auto rs = c->SelectSQL(QStringLiteral("Select sindex from notetypes where sindex is not null")))
    for (const QVariantList& row : rs->Rows()) out << row.value(0).toInt();
  return out;
}

void addOnlineNoteType(const QString& name, int code, const QString& prefKey) {
  const std::optional<bool> found = noteTypeExists(name);
  if (!found) {
    logPlain(QStringLiteral("W\u00E4hrend des Update der Lernsituation mit dem Eintrag ") + name +
             QStringLiteral(" trat ein Fehler auf :") + dbError());
    return;
  }
  if (*found) return;
  auto c = conn();
  const bool inserted =
      c->ExecuteSQL(QStringLiteral("Insert into notetypes (Name, sindex) values (?, ?)"), {name, code});
  const QString error = dbError();
  PrefDoc::set(prefKey + QStringLiteral("Min"), QStringLiteral("1"));
  PrefDoc::set(prefKey + QStringLiteral("Max"), QStringLiteral("65000"));
  PrefDoc::set(prefKey + QStringLiteral("Actual"), QStringLiteral("1"));
  if (inserted)
    logPlain(QStringLiteral("Lernsituation um den Record ") + name + QStringLiteral(" in notetypes erg\u00E4nzt "));
  else
    logPlain(QStringLiteral("W\u00E4hrend des Update der Lernsituation mit dem Eintrag ") + name +
             QStringLiteral(" trat ein Fehler auf :") + error);
}

void defaultPreference(const QString& key, const QString& value, const QString& line) {
  if (PrefDoc::exists(key)) return;
  PrefDoc::set(key, value);
  logPlain(line);
}

QString failText(const QString& what) {
  return QStringLiteral("W\u00E4hrend des Update der Lernsituation mit ") + what + QStringLiteral(" trat ein Fehler auf :");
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

void TopUpSchema() {
  auto c = conn();
  if (!c) return;
  const QString ergaenzt = QStringLiteral(" erg\u00E4nzt ");

  // Steps 1 to 5: single columns.
  addColumn("noteitems", "unitid", "unitid INTEGER", "Lernsituation um die Spalte  UNITID in noteitems" + ergaenzt,
            failText("UNITID"));
  addColumn("products", "alertstock", "alertstock DOUBLE",
            "Lernsituation um die Spalte  ALERTSTOCK in products" + ergaenzt, failText("ALERTSTOCK"));
  if (absent("discountItemPrice", "cashsaleitems")) {
    if (Datenbank::AddField("cashsaleitems", "discountItemPrice REAL")) {
      logPlain("Lernsituation um die Spalte  DISCOUTITEMPRICE in cashsalesitems" + ergaenzt);
      execute("UPDATE cashsaleitems SET discountItemPrice=0.0");
      commit();
    } else {
      logPlain(failText("DISCOUTITEMPRICE") + dbError());
    }
  }
  if (absent("discountItemPercent", "cashsaleitems")) {
    if (Datenbank::AddField("cashsaleitems", "discountItemPercent REAL")) {
      logPlain("Lernsituation um die Spalte  DISCOUTITEMPERCENT in cashsalesitems" + ergaenzt);
      execute("UPDATE cashsaleitems SET discountItemPercent=0.0 ;");
      commit();
    } else {
      logPlain(failText("DISCOUTITEMPERCENT") + dbError());
    }
  }
  addColumn("products", "suppliedquantity", "suppliedquantity DOUBLE",
            "Lernsituation um die Spalte  SUPPLIEDQUANTITY in products" + ergaenzt, failText("SUPPLIEDQUANTITY"));

  // Step 6: the orders table.
  addTable("ordernumberinternal", "orders", QString::fromLatin1(kOrdersTable),
           "Das Update der Lernsituationsdatei erfolgte. TABLE ORDERS wurde eingef\u00FCgt. ",
           "Das Update der Lernsituationsdatei auf eine neue Version ist fehlgeschlagen. Bestelltabelle konnte "
           "nicht hinzugef\u00FCgt werden.");

  // Step 7: bank data of suppliers and customers, each add only after the previous one.
  if (absent("bankbic", "supplier")) {
    const bool ok = Datenbank::AddField("supplier", "bankbic VARCHAR") &&
                    Datenbank::AddField("supplier", "bankiban VARCHAR") &&
                    Datenbank::AddField("customers", "bankbic VARCHAR") &&
                    Datenbank::AddField("customers", "bankiban VARCHAR");
    log1(ok ? QStringLiteral("customers und supplier um BIC und IBAN erg\u00E4nzt ")
            : "Supplier/Customers : " + failText("IBAN/BIC") + dbError());
  }
  // Steps 8 and 9: bank data of orders.
  if (absent("SupplierBankBIC", "orders")) {
    const bool ok = Datenbank::AddField("orders", "SupplierBankBIC VARCHAR") &&
                    Datenbank::AddField("orders", "SupplierBankIBAN VARCHAR");
    log1(ok ? QStringLiteral("orders um Supplier BIC und IBAN erg\u00E4nzt ")
            : "Orders : " + failText("IBAN/BIC") + dbError());
  }
  if (absent("BankBIC", "orders")) {
    const bool ok = Datenbank::AddField("orders", "BankBIC VARCHAR") && Datenbank::AddField("orders", "BankIBAN VARCHAR");
    log1(ok ? QStringLiteral("orders um BIC und IBAN erg\u00E4nzt ") : "Orders : " + failText("IBAN/BIC") + dbError());
  }
  // Steps 10 and 11.
  addColumn("customers", "Attribute7", "Attribute7 VARCHAR", "customers um Attribute7" + ergaenzt,
            "Customers : " + failText("Attribute7"), true);
  addColumn("notes", "CorporateClient", "CorporateClient BOOLEAN", "notes um CorporateClient" + ergaenzt,
            "Notes : " + failText("CorporateClient"), true);

  // Step 12: a corrected product-kind name.
  execute("Update productkinds set name = 'Brokkoli' where name = 'Brocoli'");

  // Step 13: the newsletter table.
  addTable("Subject", "Newsletter",
           "CREATE TABLE If Not EXISTS Newsletter (ID Integer PRIMARY KEY AUTOINCREMENT, Subject Text Not NULL, "
           "Content Text, CreationDate Text Not NULL, SendDate Text);",
           "Das Update der Lernsituationsdatei erfolgte. TABLE NEWSLETTER wurde eingef\u00FCgt. ",
           "Das Update der Lernsituationsdatei auf eine neue Version ist fehlgeschlagen. Newsletter Tabelle konnte "
           "nicht hinzugef\u00FCgt werden.");

  // Step 14: the web shop's payment types.
  execute("CREATE TABLE IF NOT EXISTS \"onlinepaymenttypes\" (\"Type\" varchar, \"OrderPos\" Integer, \"_rowid\" "
          "Integer PRIMARY KEY Not NULL);");
  if (const auto rs = c->SelectSQL("Select * from onlinepaymenttypes where Type = ?", {QStringLiteral("Vorkasse")})) {
    if (rs->Rows().empty()) {
      c->ExecuteSQL("Insert into onlinepaymenttypes (Type, OrderPos) Values (?, ?)", {QStringLiteral("Vorkasse"), 0});
      const bool ok = c->ExecuteSQL("Insert into onlinepaymenttypes (Type, OrderPos) Values (?, ?)",
                                    {QStringLiteral("Rechnung"), 1});
      log1(ok ? QStringLiteral("onlinepaymenttypes : Standardwerte erg\u00E4nzt")
              : "onlinepaymenttypes : " + failText("den Standardwerten") + dbError());
    }
  } else {
    log1("onlinepaymenttypes : " + failText("den Standardwerten") + dbError());
  }

  // Step 15: web-shop login of customers.
  if (absent("WebUserName", "customers")) {
    log1(Datenbank::AddField("customers", "WebUserName VARCHAR") ? "customers um WebUserName" + ergaenzt
                                                                 : "Customers : " + failText("WebUserName") + dbError());
    log1(Datenbank::AddField("customers", "WebPassword VARCHAR") ? "customers um WebPassword" + ergaenzt
                                                                 : "Customers : " + failText("WebPassword") + dbError());
  }

  // Step 16: product columns of the web shop.
  if (absent("name3", "products")) {
    const struct {
      const char* definition;
      const char* column;
      const char* failName;
    } adds[] = {{"name3 VARCHAR", "name3", "products"},
                {"details VARCHAR", "details", "details"},
                {"ComparisonAmount VARCHAR", "ComparisonAmount", "ComparisonAmount"},
                {"ComparisonPrice DOUBLE", "ComparisonPrice", "ComparisonPrice"},
                {"Online BOOLEAN", "Online", "Online"},
                {"ProductPhoto BLOB", "ProductPhoto", "ProductPhoto"},
                {"SEOTags VARCHAR", "SEOTags", "SEOTags"}};
    for (const auto& a : adds) {
      logPlain(Datenbank::AddField("products", QString::fromLatin1(a.definition))
                   ? "Lernsituation um die Spalte " + QString::fromLatin1(a.column) + " in products" + ergaenzt
                   : failText(QString::fromLatin1(a.failName)) + dbError());
    }
  }

  // Steps 17 and 18: the two online document types, with codes that fit the
  // database's version and clash with no existing type.
  int version = 0;
  try {
    version = Datenbank::UserVersion();
  } catch (const DatabaseException&) {
    version = 0;
  }
  const OnlineCodes codes = onlineNoteTypeCodes(version, takenNoteTypeCodes());
  addOnlineNoteType(QStringLiteral("Onlinebestellung"), codes.order, QStringLiteral("pref.EditOnlineOrder"));
  addOnlineNoteType(QStringLiteral("Onlinebestellung \u2013 Versandmitteilung"), codes.shipping,
                    QStringLiteral("pref.EditOnlineOrderConfirmation"));

  // Step 19.
  addColumn("notes", "shippingcosts", "shippingcosts Double",
            "Lernsituation um die Spalte shippingcosts in notes" + ergaenzt, failText("shippingcosts"));

  // Steps 20 to 24: default legal texts of the web shop.
  defaultPreference("company.EditOnlineAGBHTML", LegalTexts::agb(), "Lernsituation um AGB-Vorgabe erg\u00E4nzt");
  defaultPreference("company.EditOnlineContactHTML", LegalTexts::contact(),
                    "Lernsituation um Kontaktdaten-Vorgabe erg\u00E4nzt");
  defaultPreference("company.EditOnlineImprintHTML", LegalTexts::imprint(),
                    "Lernsituation um Impressums-Vorgabe erg\u00E4nzt");
  defaultPreference("company.EditOnlineRevocationHTML", LegalTexts::revocation(),
                    "Lernsituation um Widerrufsbelehrungs-Vorgabe erg\u00E4nzt");
  defaultPreference("company.EditOnlineGDPRHTML", LegalTexts::gdpr(), "Lernsituation um DSGVO-Vorgabe erg\u00E4nzt");

  // Step 25.
  addColumn("notes", "WasProcessed", "WasProcessed BOOLEAN",
            "Lernsituation um die Spalte WasProcessed in notes" + ergaenzt, failText("notes"));

  // Stored clear passwords become hashes.
  HashLegacyPasswords();

  CheckCorporateAddressFields();
}

void HashLegacyPasswords() {
  const struct {
    const char* table;
    const char* column;
  } passwords[] = {{"user", "password"}, {"customers", "WebPassword"}};
  for (const auto& pw : passwords) {
    if (absent(QString::fromLatin1(pw.column), QString::fromLatin1(pw.table))) continue;
    try {
      const int n = Datenbank::HashLegacyPasswords(QString::fromLatin1(pw.table), QString::fromLatin1(pw.column));
      if (n > 0) logPlain(QStringLiteral("Kennw\u00F6rter in %1 gesch\u00FCtzt: %2").arg(QLatin1String(pw.table)).arg(n));
    } catch (const DatabaseException& e) {
      logPlain(QStringLiteral("Kennw\u00F6rter in %1 konnten nicht gesch\u00FCtzt werden :").arg(QLatin1String(pw.table)) +
               e.message());
    }
  }
}

void CheckCorporateAddressFields() {
  const struct {
    const char* table;
    const char* failPrefix;
  } tables[] = {{"customers", "customers: "}, {"notes", "notes :"}};
  for (const auto& t : tables) {
    const QString table = QString::fromLatin1(t.table);
    if (!absent(QStringLiteral("CorporateName"), table)) continue;
    const bool ok = Datenbank::AddField(table, QStringLiteral("CorporateName VARCHAR")) &&
                    Datenbank::AddField(table, QStringLiteral("CorporateAddressAddition VARCHAR"));
    if (ok)
      logPlain(QStringLiteral("Lernsituation um CorporateName, CorporateAddressAddition in ") + table +
               QStringLiteral(" erg\u00E4nzt "));
    else
      logPlain(QString::fromLatin1(t.failPrefix) +
               QStringLiteral("W\u00E4hrend des Update der Lernsituation mit Firmenadresszus\u00E4tzen trat ein Fehler auf :") +
               dbError());
  }
}

void NormalizeOrderDates(const QTimeZone& zone) {
  auto c = conn();
  if (!c) return;
  const auto rs = c->SelectSQL(QStringLiteral("Select OrderNumberInternal, orderDate from Orders"));
  if (!rs) return;
  static const QStringList kMonths = {"Jan", "Feb", "Mrz", "Apr", "Mai", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dez"};
  for (const QVariantList& row : rs->Rows()) {
    const QString stored = row.value(1).isNull() ? QString() : row.value(1).toString();
    const QString text = stored.trimmed();
    if (!text.contains(QLatin1Char(','))) continue;
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() < 3) continue;
    bool okDay = false, okYear = false;
    const int day = parts[0].toInt(&okDay);
    const int year = QString(parts[2]).remove(QLatin1Char(',')).toInt(&okYear);
    if (!okDay || !okYear) continue;
    int month = 1;
    bool known = false;
    for (int i = 0; i < kMonths.size(); ++i) {
      if (parts[1].compare(kMonths[i], Qt::CaseInsensitive) == 0) {
        month = i + 1;
        known = true;
        break;
      }
    }
    if (!known) Platform::message(QStringLiteral("Unbekannter Monat: ") + parts[1]);
    const QDate date(year, month, day);
    if (!date.isValid()) continue;
    const QDateTime when(date, QTime(0, 0), zone);
    const QString formatted = when.toString(QStringLiteral("dd.MM.yyyy"));
    if (formatted.compare(stored, Qt::CaseInsensitive) == 0) continue;
    c->ExecuteSQL(QStringLiteral("UPDATE orders SET orderDate = ? WHERE OrderNumberInternal = ?"), {formatted, row.value(0)});
    if (c->Error())
      Platform::message(QStringLiteral("Datenbank-Update-Fehler beim Datumsupdate\n\n") + c->ErrorMessage());
  }
}

}  // namespace SchemaTopUp
