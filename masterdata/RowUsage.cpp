// The table of who uses which master-data row, and the refusal it gives.
#include "RowUsage.h"

#include "db/SQLiteDatabase.h"
#include "system/Platform.h"

#include <QStringList>

#include <iterator>

namespace {

// A division's, product type's and product kind's code, read by key.
#define DIVISION_CODE "(select code from divisions where _rowid = ?)"
#define TYPE_CODE "(select code from producttypes where _rowid = ?)"
#define TYPE_DIVISION_CODE \
  "(select d.code from producttypes t join divisions d on d._rowid = t.parentID where t._rowid = ?)"
#define KIND_CODE "(select code from productkinds where _rowid = ?)"
#define KIND_TYPE_CODE \
  "(select t.code from productkinds k join producttypes t on t._rowid = k.parentID where k._rowid = ?)"
#define KIND_DIVISION_CODE                                                                          \
  "(select d.code from productkinds k join producttypes t on t._rowid = k.parentID join divisions d " \
  "on d._rowid = t.parentID where k._rowid = ?)"

// One kind of using row: rows of `user` for which `condition` holds, the
// row's key bound to each of its `binds` placeholders.
struct UseDesign {
  const char* table;      // the used master-data table
  const char* user;       // the using table
  const char* condition;  // SQL condition on `user`, placeholders for the key only
  int binds;
  const char* one;   // "1 Artikel" (after "von")
  const char* many;  // "12 Artikeln"
};

// clang-format off
const UseDesign kUses[] = {
  // Tax rates: the product list joins products on their rate; documents and
  // orders show the rate of each item.
  {"tax", "products", "taxid = ?", 1, "Artikel", "Artikeln"},
  {"tax", "noteitems", "TaxID = ?", 1, "Vorgangsposition", "Vorgangspositionen"},
  {"tax", "orders", "taxID = ?", 1, "Bestellposition", "Bestellpositionen"},
  // Suppliers: the product list joins products on their supplier.
  {"supplier", "products", "supplierid = ?", 1, "Artikel", "Artikeln"},
  {"supplier", "orders", "SupplierID = ?", 1, "Bestellposition", "Bestellpositionen"},
  // Units: products, document items and orders show their unit's name.
  {"units", "products", "unitID = ?", 1, "Artikel", "Artikeln"},
  {"units", "noteitems", "unitID = ?", 1, "Vorgangsposition", "Vorgangspositionen"},
  {"units", "orders", "unitID = ?", 1, "Bestellposition", "Bestellpositionen"},
  // The assortment: children by key, products and sales by code (the
  // product editor and the sales reports find them by their codes).
  {"divisions", "producttypes", "parentID = ?", 1, "Warengruppe", "Warengruppen"},
  {"divisions", "products", "division = " DIVISION_CODE, 1, "Artikel", "Artikeln"},
  {"divisions", "cashsaleitems", "division = " DIVISION_CODE, 1, "Kassenbon-Position",
   "Kassenbon-Positionen"},
  {"producttypes", "productkinds", "parentID = ?", 1, "Warenart", "Warenarten"},
  {"producttypes", "products", "productclass = " TYPE_CODE " and division = " TYPE_DIVISION_CODE, 2,
   "Artikel", "Artikeln"},
  {"producttypes", "cashsaleitems", "productclass = " TYPE_CODE " and division = " TYPE_DIVISION_CODE, 2,
   "Kassenbon-Position", "Kassenbon-Positionen"},
  {"productkinds", "products",
   "productkind = " KIND_CODE " and productclass = " KIND_TYPE_CODE " and division = " KIND_DIVISION_CODE, 3,
   "Artikel", "Artikeln"},
  // Cash registers: receipts, cash deposits and removals, documents and
  // orders name the register they were made at.
  {"cashier", "cashsales", "cashierID = ?", 1, "Kassenbon", "Kassenbons"},
  {"cashier", "cashremovalinputs", "cashierID = ?", 1, "Ein- oder Auszahlung", "Ein- und Auszahlungen"},
  {"cashier", "notes", "CashierID = ?", 1, "Vorgang", "Vorg\u00E4ngen"},
  {"cashier", "orders", "cashierID = ?", 1, "Bestellposition", "Bestellpositionen"},
  // Users: the receipts and the cash deposits and removals of a register
  // carry the user who made them.
  {"user", "cashsales", "userID = ?", 1, "Kassenbon", "Kassenbons"},
  {"user", "cashremovalinputs", "userid = ?", 1, "Ein- oder Auszahlung", "Ein- und Auszahlungen"},
  // Customers: their documents and orders.
  {"customers", "notes", "CustomerID = ?", 1, "Vorgang", "Vorg\u00E4ngen"},
  {"customers", "orders", "customerID = ?", 1, "Bestellposition", "Bestellpositionen"},
  // Sales agents: the customers they look after.
  {"agents", "customers", "AgentID = ?", 1, "Kunden", "Kunden"},
};
// clang-format on

// The subject of the refusal, by used table.
struct Subject {
  const char* table;
  const char* text;
};
const Subject kSubjects[] = {
    {"tax", "Der Steuersatz"},          {"supplier", "Der Lieferant"},
    {"units", "Die Einheit"},           {"divisions", "Der Bereich"},
    {"producttypes", "Die Warengruppe"}, {"productkinds", "Die Warenart"},
    {"cashier", "Die Kasse"},           {"user", "Der Benutzer"},
    {"customers", "Der Kunde"},         {"agents", "Der Vertreter"},
};

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// A row key as the number it is, so that it compares with INTEGER columns
// and with key text alike.
QVariant keyValue(const QVariant& key) {
  bool ok = false;
  const qint64 n = key.toString().trimmed().toLongLong(&ok);
  return ok ? QVariant(n) : key;
}

}  // namespace

std::optional<std::vector<RowUsage::Use>> RowUsage::uses(SQLiteDatabase& db, const QString& table,
                                                          const QVariant& key, QString* error) {
  std::vector<Use> found;
  const QVariant k = keyValue(key);
  for (const UseDesign& u : kUses) {
    if (!same(table, u.table)) continue;
    const QString user = QString::fromLatin1(u.user);
    if (!db.TableExists(user)) continue;
    QVariantList values;
    for (int i = 0; i < u.binds; ++i) values << k;
    const std::optional<RowSet> rows = db.SelectSQL(
        QStringLiteral("select count(*) from ") + user + QStringLiteral(" where ") + QString::fromLatin1(u.condition),
        values);
    if (!rows || rows->RowCount() < 1) {
      if (error) *error = db.ErrorMessage();
      return std::nullopt;
    }
    const qint64 count = rows->Value(0, 0).toLongLong();
    if (count <= 0) continue;
    found.push_back({user, count,
                     QString::number(count) + QLatin1Char(' ') + QString::fromUtf8(count == 1 ? u.one : u.many)});
  }
  return found;
}

QString RowUsage::refusal(const QString& table, const std::vector<Use>& uses) {
  QString subject = QStringLiteral("Der Eintrag");
  for (const Subject& s : kSubjects)
    if (same(table, s.table)) subject = QString::fromUtf8(s.text);
  QStringList parts;
  for (const Use& u : uses) parts << u.what;
  QString list = parts.value(0);
  if (parts.size() > 1) {
    const QString last = parts.takeLast();
    list = parts.join(QStringLiteral(", ")) + QStringLiteral(" und ") + last;
  }
  return subject + QStringLiteral(" wird noch von ") + list +
         QStringLiteral(" verwendet und kann daher nicht gel\u00F6scht werden.");
}

QString RowUsage::checkFailed(const QString& error) {
  return QStringLiteral(
             "Ob der Eintrag noch verwendet wird, konnte nicht gepr\u00FCft werden. Er wurde nicht gel\u00F6scht.\n\n") +
         error;
}

bool RowUsage::mayDelete(SQLiteDatabase& db, const QString& table, const QVariant& key) {
  constexpr int kOk = 1;
  constexpr int kStop = 3;
  QString error;
  const std::optional<std::vector<Use>> found = uses(db, table, key, &error);
  if (!found) {
    Platform::messageRK(checkFailed(error), kOk, kStop, QString());
    return false;
  }
  if (found->empty()) return true;
  Platform::messageRK(refusal(table, *found), kOk, kStop, QString());
  return false;
}

std::vector<QString> RowUsage::tables() {
  std::vector<QString> result;
  for (const UseDesign& u : kUses) {
    const QString t = QString::fromLatin1(u.table);
    if (result.empty() || result.back() != t) result.push_back(t);
  }
  return result;
}
