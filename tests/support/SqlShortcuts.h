// Short ways for a test fixture to run SQL on its database and read the
// answers.
#pragma once

#include "db/SQLiteDatabase.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>

namespace testsupport {

// The rows `sql` selects, each as its cells joined with "|", every cell with
// the storage class its value came back as ("NULL" for none), so that a row
// written back with another type shows. Throws DatabaseException when the
// query fails.
inline QStringList typedRows(SQLiteDatabase& db, const QString& sql, const QVariantList& values = {}) {
  QStringList out;
  const RowSet rows = db.SelectSQLOrThrow(sql, values);
  for (const QVariantList& row : rows.Rows()) {
    QStringList cells;
    for (const QVariant& v : row)
      cells << (v.isNull() ? QStringLiteral("NULL")
                           : QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString());
    out << cells.join(QLatin1Char('|'));
  }
  return out;
}

// exec/value/count/column over the database `Self::db()` returns.
template <class Self>
struct SqlShortcuts {
  void exec(const QString& sql, const QVariantList& values = {}) {
    ASSERT_TRUE(database().ExecuteSQL(sql, values))
        << database().ErrorMessage().toStdString() << " " << sql.toStdString();
  }
  // The first column of the first row; invalid when there is none.
  QVariant value(const QString& sql, const QVariantList& values = {}) {
    const std::optional<RowSet> rs = database().SelectSQL(sql, values);
    if (!rs || rs->RowCount() == 0) return QVariant();
    return rs->Value(0, 0);
  }
  qint64 count(const QString& table) {
    return value(QStringLiteral("select count(*) from ") + table).toLongLong();
  }
  // Every row as its cells joined with "|".
  QStringList column(const QString& sql, const QVariantList& values = {}) {
    QStringList out;
    const std::optional<RowSet> rs = database().SelectSQL(sql, values);
    if (!rs) return {QStringLiteral("<error>")};
    for (const QVariantList& r : rs->Rows()) {
      QStringList cells;
      for (const QVariant& v : r) cells << v.toString();
      out << cells.join(QLatin1Char('|'));
    }
    return out;
  }

 private:
  SQLiteDatabase& database() { return static_cast<Self*>(this)->db(); }
};

}  // namespace testsupport
