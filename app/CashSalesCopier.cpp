// Copying one day's cash sales in one transaction.
#include "CashSalesCopier.h"

#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/Transaction.h"
#include "system/VexaSystem.h"

#include <QSet>

namespace {

QSet<QString> columnsOf(SQLiteDatabase& db, const QString& table) {
  QSet<QString> out;
  if (const auto schema = db.FieldSchema(table))
    for (const QVariantList& row : schema->Rows()) out.insert(row.value(0).toString().toLower());
  return out;
}

int indexOf(const QStringList& names, const QString& column) {
  for (int i = 0; i < names.size(); ++i)
    if (names[i].compare(column, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant ruled(CashSalesCopy::Rule rule, const QVariant& value, double factor) {
  if (rule == CashSalesCopy::Rule::Copy || value.isNull()) return value;
  return CashSalesCopy::apply(rule, value.toDouble(), factor);
}

// Builds "INSERT INTO table (c1, ...) VALUES (?, ...)" from the rule list
// (columns the table has) plus the directly set columns.
struct Insert {
  QString sql;
  QList<const CashSalesCopy::ColumnRule*> rules;
};

Insert buildInsert(const QString& table, const std::vector<CashSalesCopy::ColumnRule>& rules,
                   const QSet<QString>& present, const QStringList& direct) {
  Insert ins;
  QStringList cols, marks;
  for (const auto& r : rules) {
    if (!present.contains(QString::fromLatin1(r.column).toLower())) continue;
    ins.rules << &r;
    cols << QString::fromLatin1(r.column);
    marks << QStringLiteral("?");
  }
  for (const QString& d : direct) {
    cols << d;
    marks << QStringLiteral("?");
  }
  ins.sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + cols.join(QStringLiteral(", ")) +
            QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
  return ins;
}

}  // namespace

CashSalesCopier::CashSalesCopier(ConnectionFn connection) : connection_(std::move(connection)) {}

CashSalesCopy::Outcome CashSalesCopier::copyDay(const CashSalesCopy::Request& request) {
  CashSalesCopy::Outcome outcome;
  const std::shared_ptr<SQLiteDatabase> db = connection_ ? connection_() : Datenbank::db();
  if (!db || !db->Connect()) {
    outcome.error = QStringLiteral("Es ist keine Lernsituation ge\u00F6ffnet.");
    return outcome;
  }
  try {
    // Snapshot of the source day before the first insert: each receipt is
    // copied exactly once, also when the target date is the source date.
    const RowSet receipts = db->SelectSQLOrThrow(
        QStringLiteral("SELECT * FROM cashsales WHERE datest = ? ORDER BY _rowid"), {request.sourceDate});
    VexaSystem::DebugLog(QStringLiteral("--> RecordCount :") + QString::number(receipts.Rows().size()));
    const QStringList receiptNames = receipts.ColumnNames();
    const int rowidAt = indexOf(receiptNames, QStringLiteral("_rowid"));
    const int timeAt = indexOf(receiptNames, QStringLiteral("timest"));

    std::vector<RowSet> items;
    for (const QVariantList& r : receipts.Rows())
      items.push_back(db->SelectSQLOrThrow(
          QStringLiteral("SELECT * FROM cashsaleitems WHERE cashsaleID = ? ORDER BY _rowid"), {r.value(rowidAt)}));

    const QSet<QString> receiptCols = columnsOf(*db, QStringLiteral("cashsales"));
    const QSet<QString> itemCols = columnsOf(*db, QStringLiteral("cashsaleitems"));
    const Insert receiptInsert = buildInsert(QStringLiteral("cashsales"), CashSalesCopy::receiptColumns(), receiptCols,
                                             {QStringLiteral("datest"), QStringLiteral("datetime")});
    const Insert itemInsert = buildInsert(QStringLiteral("cashsaleitems"), CashSalesCopy::itemColumns(), itemCols,
                                          {QStringLiteral("datest"), QStringLiteral("cashsaleID")});

    Transaction transaction(*db);
    for (size_t i = 0; i < receipts.Rows().size(); ++i) {
      const QVariantList& src = receipts.Rows()[i];
      VexaSystem::DebugLog(QStringLiteral("Bearbeite _rowid = ") + src.value(rowidAt).toString());
      QVariantList values;
      for (const auto* rule : receiptInsert.rules)
        values << ruled(rule->rule, src.value(indexOf(receiptNames, QString::fromLatin1(rule->column))), request.factor);
      const QVariant time = timeAt >= 0 ? src.value(timeAt) : QVariant();
      values << request.targetDate
             << (time.isNull() ? QVariant() : QVariant(request.targetDate + QLatin1Char(' ') + time.toString()));
      db->ExecuteSQLOrThrow(receiptInsert.sql, values);
      const qint64 newId = db->LastRowID();
      VexaSystem::DebugLog(QStringLiteral("Copy2Date Start - Neue Row ID ist ") + QString::number(newId));

      const QStringList itemNames = items[i].ColumnNames();
      for (const QVariantList& item : items[i].Rows()) {
        QVariantList iv;
        for (const auto* rule : itemInsert.rules)
          iv << ruled(rule->rule, item.value(indexOf(itemNames, QString::fromLatin1(rule->column))), request.factor);
        iv << request.targetDate << newId;
        db->ExecuteSQLOrThrow(itemInsert.sql, iv);
      }
      ++outcome.receiptsCopied;
    }
    transaction.commit();
    outcome.ok = true;
  } catch (const DatabaseException& e) {
    outcome.ok = false;
    outcome.receiptsCopied = 0;
    outcome.error = e.message();
  }
  return outcome;
}
