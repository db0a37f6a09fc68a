// Upgrade steps 0 and 1: date columns of purchase orders and documents that
// hold German date text ("24.12.2019") become SQL date-times
// ("2019-12-24 00:00:00"). Values already in SQL form, empty texts and NULL
// stay as they are, so a repeated run changes nothing.
#include "db/Datenbank.h"

#include "db/GermanDate.h"
#include "db/RowIdUpdate.h"
#include "db/Transaction.h"
#include "db/cSmartSQL.h"
#include "system/Platform.h"

#include <sqlite3.h>

#include <QHash>

#include <vector>

namespace Datenbank {

namespace {

// One step over `table`: reads every row and rewrites each of the two date
// columns that holds German text. A converted date is set in every row of
// the same key (the orders' internal number, which several rows may share:
// the last such row's date wins, as when each row updated all of them in
// turn); the rows of a key are found in the one read and updated by their
// row ids, so the step costs in proportion to the rows (an update by the
// key, which has no index, read the whole table once per value). The whole
// step is one savepoint: a text that is no date or a date to convert in a
// row without its key (each named with its table, column and row), or a
// missing table or column, ends it by an exception and leaves every row as
// it was. A single update that fails is shown, once
// per key and column, and the step goes on.
void convertDateFields(const QString& table, const QString& keyColumn, const QString& dateColumn1,
                       const QString& dateColumn2) {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn || !conn->IsConnected())
    throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
  Savepoint step(*conn);

  // Only the row id and those of the three columns the table has: a row's
  // other columns cost their reading for nothing (a wide table such as the
  // orders' holds more than a hundred), and a missing column is still told
  // below as a read of every column tells it.
  const QString rowIdAlias = QStringLiteral("upgradeRowId");
  cSmartSQL select;
  select.AddTable(table);
  select.AddFieldAs(QStringLiteral("rowid"), QString(), rowIdAlias, false);
  const RowSet present = conn->SelectSQLOrThrow(
      QStringLiteral(
          "SELECT name FROM pragma_table_info(?) WHERE lower(name) IN (lower(?), lower(?), lower(?))"),
      {table, keyColumn, dateColumn1, dateColumn2});
  for (const QVariantList& column : present.Rows()) select.AddField(column.value(0).toString());
  RowSet rs = SelectSQL(*conn, select);

  // Per key: its rows in the order read; per column and key: the date that
  // wins, in the order the keys first needed one.
  QHash<QString, QList<qint64>> rowsOfKey;
  struct Conversion {
    QString column;
    QVariant key;
    QDateTime value;
  };
  std::vector<Conversion> conversions;
  QHash<QString, std::size_t> conversionOf;  // column and key -> index in conversions
  // The columns' positions, found once (by name, each row's look-up cost as
  // much as its conversion); a missing one is told at the first row, as
  // reading it by name tells it.
  const auto at = [&rs](const QString& name) {
    const int i = rs.ColumnIndex(name);
    if (i < 0 && !rs.AfterLastRow()) rs.Column(name);
    return i;
  };
  const int keyAt = at(keyColumn);
  const int rowIdAt = at(rowIdAlias);
  const std::pair<QString, int> dates[] = {{dateColumn1, at(dateColumn1)}, {dateColumn2, at(dateColumn2)}};
  for (; !rs.AfterLastRow(); rs.MoveToNextRow()) {
    const QVariant key = rs.ColumnAt(keyAt).Value();
    const qint64 rowId = rs.ColumnAt(rowIdAt).IntegerValue();
    if (!key.isNull()) rowsOfKey[key.toString()].append(rowId);
    for (const auto& [column, index] : dates) {
      const DatabaseColumn value = rs.ColumnAt(index);
      if (value.IsNull() || value.DateTimeValue()) continue;
      const QString text = value.StringValue();
      if (text.trimmed().isEmpty()) continue;
      const std::optional<QDateTime> parsed = GermanDate::parse(text);
      if (!parsed) throw GermanDate::DateParseException(text, table, column, rowId);
      // A row without its key: the converted date could be written into
      // no row by it, and the step is refused (as the statement builder
      // refused a NULL key), naming the row.
      if (key.isNull())
        throw DatabaseException(SQLITE_ERROR,
                                QStringLiteral("Der Wert ") + storedAt(table, keyColumn, rowId) +
                                    QStringLiteral(" fehlt: ohne ihn l\u00E4sst sich das Datum \"") + shownValue(text) +
                                    QStringLiteral("\" dieser Zeile nicht umstellen."));
      const QString id = column + QLatin1Char('\n') + key.toString();
      const auto found = conversionOf.constFind(id);
      if (found != conversionOf.constEnd()) {
        conversions[*found].value = *parsed;
      } else {
        conversionOf.insert(id, conversions.size());
        conversions.push_back({column, key, *parsed});
      }
    }
  }

  // The writes, column by column: many rows a statement (one statement a
  // row made the step cost a statement's preparation and run per order);
  // a statement that fails changes none of its rows and is done again row
  // by row, so each value that cannot be written is shown once, as a
  // single update shows it.
  for (const QString& column : {dateColumn1, dateColumn2}) {
    std::vector<std::size_t> conversionOfWrite;
    std::vector<std::pair<qint64, QVariant>> writes;
    for (std::size_t i = 0; i < conversions.size(); ++i) {
      if (conversions[i].column != column) continue;
      for (const qint64 rowId : rowsOfKey.value(conversions[i].key.toString())) {
        conversionOfWrite.push_back(i);
        writes.emplace_back(rowId, conversions[i].value);
      }
    }
    std::size_t failed = conversions.size();  // the conversion whose other rows are left as they are
    RowIdUpdate::write(*conn, table, column, writes, [&](std::size_t w) {
      if (conversionOfWrite[w] == failed) return;
      cSmartSQL update;
      update.AddTable(table);
      update.StatementType = mSmartSQL::eStatementType::UpdateStatement;
      update.AddFieldValue(column, conversions[conversionOfWrite[w]].value);
      update.AddComplexWhereClause(QStringLiteral("rowid = ?"), {writes[w].first});
      try {
        ExecuteSQL(*conn, update);
      } catch (const DatabaseException& e) {
        Platform::messageRK(QStringLiteral("Fehler ") + QString::number(e.code()) +
                                QStringLiteral(" beim Datenbank-Update\n\n") + e.message(),
                            1, 3, QString());
        failed = conversionOfWrite[w];
      }
    });
  }
  // Updates that failed were shown one by one; the others are kept.
  step.release(Transaction::FailedStatements::Accept);
}

}  // namespace

void UpdateOrdersDateFields() {
  convertDateFields(QStringLiteral("ORDERS"), QStringLiteral("orderNumberInternal"),
                    QStringLiteral("orderDate"), QStringLiteral("deliveryDate"));
}

void UpdateNotesDateFields() {
  convertDateFields(QStringLiteral("notes"), QStringLiteral("_rowid"), QStringLiteral("noteDate"),
                    QStringLiteral("deliveryDate"));
}

}  // namespace Datenbank
