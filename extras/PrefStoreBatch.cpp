// Batch writes to the preference store.
#include "PrefStoreBatch.h"

#include "db/PrefDoc.h"
#include "db/SQLiteDatabase.h"

#include <cmath>

namespace PrefStoreBatch {

// Stores a batch of preferences in one database transaction and converts numbers to and from their
// stored text. writeAll() looks up each prepared key to choose between update and insert, stops at
// the first failure and rolls back; PrefDoc's cache is reloaded only after the commit.
bool writeAll(const QList<QPair<QString, QString>>& values, QString* error) {
  const auto conn = PrefDoc::db();
  if (!conn || !PrefDoc::initialized()) {
    *error = QStringLiteral("Die Voreinstellungen sind nicht ge\u00F6ffnet.");
    return false;
  }
  if (!conn->Connect() || !conn->BeginTransaction()) {
    *error = conn->ErrorMessage();
    return false;
  }
  bool ok = true;
  for (const auto& [key, value] : values) {
    const QString name = PrefDoc::prepareName(key);
    const auto found = conn->SelectSQL(
        QStringLiteral("select count(*) from preferences where lower(trim(name)) = ?"), {name});
    // count(*) yields a row even when no name matches, so an empty result counts as a failed
    // query.
    if (!found || found->RowCount() == 0) {
      ok = false;
      break;
    }
    const bool exists = found->Value(0, 0).toLongLong() > 0;
    // Both statements take the value first and the name second, so one argument list serves
    // either.
    ok = conn->ExecuteSQL(exists
                              ? QStringLiteral("update preferences set value = ? where lower(trim(name)) = ?")
                              : QStringLiteral("insert into preferences (value, name) values (?, ?)"),
                          {value, name});
    if (!ok) break;
  }
  if (ok && !conn->TransactionFailed() && conn->CommitTransaction()) {
    PrefDoc::load();
    return true;
  }
  *error = conn->TransactionFailed() ? conn->TransactionErrorMessage() : conn->ErrorMessage();
  if (conn->InTransaction()) conn->RollbackTransaction();
  return false;
}

QString plainNumber(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  // The fixed six decimals guarantee a point, so stripping zeros cannot eat into whole numbers:
  // 100 goes from "100.000000" over "100." to "100".
  QString text = QString::number(value, 'f', 6);
  while (text.endsWith(QLatin1Char('0'))) text.chop(1);
  if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  // A tiny negative such as -0.0000001 rounds to "-0.000000" and would otherwise end as "-0".
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

double readPlainNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  const qsizetype digitsFrom = end;
  while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) ++end;
  if (end < t.size() && t[end] == QLatin1Char('.')) {
    ++end;
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128) ++end;
  }
  bool ok = false;
  const double value = t.left(end).toDouble(&ok);
  if (end == digitsFrom || !ok || !std::isfinite(value)) return 0.0;
  return value;
}

}  // namespace PrefStoreBatch
