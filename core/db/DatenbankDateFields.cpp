// Upgrade steps 0 and 1: date columns of purchase orders and documents that
// hold German date text ("24.12.2019") become SQL date-times
// ("2019-12-24 00:00:00"). Values already in SQL form, empty texts and NULL
// stay as they are, so a repeated run changes nothing.
#include "db/Datenbank.h"

#include "db/GermanDate.h"
#include "db/Transaction.h"
#include "db/cSmartSQL.h"
#include "system/Platform.h"

#include <sqlite3.h>

namespace Datenbank {

namespace {

// One step over `table`: reads every row and rewrites each of the two date
// columns that holds German text. The whole step is one transaction: a text
// that is no date, or a missing table or column, ends it by an exception
// and leaves every row as it was (the step is a savepoint of its own). A single update that fails is shown
// and the step goes on.
void convertDateFields(const QString& table, const QString& keyColumn, const QString& dateColumn1,
                       const QString& dateColumn2) {
  const std::shared_ptr<SQLiteDatabase> conn = db();
  if (!conn || !conn->IsConnected())
    throw DatabaseException(SQLITE_MISUSE, QStringLiteral("Keine Verbindung zur Datenbank."));
  Savepoint step(*conn);

  cSmartSQL select;
  select.AddTable(table);
  select.AddField(QStringLiteral("*"));
  RowSet rs = SelectSQL(*conn, select);

  for (; !rs.AfterLastRow(); rs.MoveToNextRow()) {
    const QVariant key = rs.Column(keyColumn).Value();
    for (const QString& column : {dateColumn1, dateColumn2}) {
      const DatabaseColumn value = rs.Column(column);
      if (value.IsNull() || value.DateTimeValue()) continue;
      const QString text = value.StringValue();
      if (text.trimmed().isEmpty()) continue;
      const std::optional<QDateTime> parsed = GermanDate::parse(text);
      if (!parsed) throw GermanDate::DateParseException(text);
      if (key.isNull()) throw mSmartSQL::cInvalidValueException();

      cSmartSQL update;
      update.AddTable(table);
      update.StatementType = mSmartSQL::eStatementType::UpdateStatement;
      update.AddFieldValue(column, *parsed);
      update.AddComplexWhereClause(keyColumn + QStringLiteral(" = ?"), {key});
      try {
        ExecuteSQL(*conn, update);
      } catch (const DatabaseException& e) {
        Platform::messageRK(QStringLiteral("Fehler ") + QString::number(e.code()) +
                                QStringLiteral(" beim Datenbank-Update\n\n") + e.message(),
                            1, 3, QString());
      }
    }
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
