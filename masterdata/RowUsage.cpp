// The table of who uses which master-data row, and the refusal it gives.
#include "RowUsage.h"

#include "db/SQLiteDatabase.h"
#include "system/Platform.h"

#include <QStringList>

#include <iterator>

namespace {

// A product type's code and its division's code, read by the type's key.
#define TYPE_CODE "(select code from producttypes where _rowid = ?)"
#define TYPE_DIVISION_CODE \
  "(select d.code from producttypes t join divisions d on d._rowid = t.parentID where t._rowid = ?)"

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
  // Tax rates and suppliers: the register's product list joins products on
  // both, so their products would vanish from the register.
  {"tax", "products", "taxid = ?", 1, "Artikel", "Artikeln"},
  {"supplier", "products", "supplierid = ?", 1, "Artikel", "Artikeln"},
  // Units: the order suggestion joins products on their unit, so products
  // to be reordered would vanish from it.
  {"units", "products", "unitID = ?", 1, "Artikel", "Artikeln"},
  // Product types: the sales report by product type finds the sales by the
  // type's code under its division; they would drop out of it.
  {"producttypes", "cashsaleitems", "productclass = " TYPE_CODE " and division = " TYPE_DIVISION_CODE, 2,
   "Kassenbon-Position", "Kassenbon-Positionen"},
  // Cash registers: the report of the registers joins the receipts on their
  // register, so their turnover would drop out of it.
  {"cashier", "cashsales", "cashierID = ?", 1, "Kassenbon", "Kassenbons"},
};
// clang-format on

// The subject of the refusal, by used table.
struct Subject {
  const char* table;
  const char* text;
};
const Subject kSubjects[] = {
    {"tax", "Der Steuersatz"},           {"supplier", "Der Lieferant"}, {"units", "Die Einheit"},
    {"producttypes", "Die Warengruppe"}, {"cashier", "Die Kasse"},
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

bool RowUsage::hasUses(const QString& table) {
  for (const UseDesign& u : kUses)
    if (same(table, u.table)) return true;
  return false;
}

bool RowUsage::deleteUnlessUsed(SQLiteDatabase& db, const QString& table, const QVariant& key,
                                const std::function<bool()>& remove, bool* refused) {
  constexpr int kOk = 1;
  constexpr int kStop = 3;
  if (refused) *refused = false;
  if (!hasUses(table)) return remove();
  const auto refuse = [&](const QString& text) {
    if (db.InTransaction()) db.RollbackTransaction();
    if (refused) *refused = true;
    Platform::messageRK(text, kOk, kStop, QString());
    return false;
  };
  // The check and the delete in one write transaction: no row that uses
  // this one can be written in between (by the web shop, say).
  if (db.InTransaction() || !db.ExecuteSQL(QStringLiteral("BEGIN IMMEDIATE TRANSACTION")))
    return refuse(checkFailed(db.ErrorMessage()));
  QString error;
  const std::optional<std::vector<Use>> found = uses(db, table, key, &error);
  if (!found) return refuse(checkFailed(error));
  if (!found->empty()) return refuse(refusal(table, *found));
  if (!remove()) {
    if (db.InTransaction()) db.RollbackTransaction();
    return false;
  }
  if (!db.CommitTransaction()) {
    const QString commitError = db.ErrorMessage();
    if (db.InTransaction()) db.RollbackTransaction();
    Platform::messageRK(QStringLiteral("commit error ") + commitError, kOk, kStop, QString());
    return false;
  }
  return true;
}

std::vector<QString> RowUsage::tables() {
  std::vector<QString> result;
  for (const UseDesign& u : kUses) {
    const QString t = QString::fromLatin1(u.table);
    if (result.empty() || result.back() != t) result.push_back(t);
  }
  return result;
}
