// Free document numbers.
#include "db/DocumentNumbers.h"

#include "db/RowSet.h"
#include "db/SQLiteDatabase.h"

#include <QSet>
#include <QStringList>

#include <limits>

namespace DocumentNumbers {

// Reads the numbers already carried into a set with one query, then counts up from `from` until it
// meets one the set lacks, so a gap left inside the range is filled first.
std::optional<qint64> FirstFree(SQLiteDatabase& db, const QList<qint64>& types, qint64 from,
                                std::optional<qint64> last) {
  if (types.isEmpty() || (last && *last < from)) return std::nullopt;
  QStringList marks;
  QVariantList values;
  for (qint64 t : types) {
    marks << QStringLiteral("?");
    values << t;
  }
  values << from;
  if (last) values << *last;
  const RowSet rows = db.SelectSQLOrThrow(
      QStringLiteral("select distinct Notenumber from notes where NoteTypeID in (") + marks.join(u',') +
          (last ? QStringLiteral(") and Notenumber between ? and ?") : QStringLiteral(") and Notenumber >= ?")),
      values);
  QSet<qint64> taken;
  for (const QVariantList& row : rows.Rows())
    if (!row.isEmpty()) taken.insert(row[0].toLongLong());
  const qint64 end = last ? *last : std::numeric_limits<qint64>::max();
  // The end test stands before the increment, so the count cannot overflow at the largest qint64.
  // With 5 and 6 taken, 5 to 6 gives nothing; without `last` it gives 7.
  for (qint64 c = from;; ++c) {
    if (!taken.contains(c)) return c;
    if (c == end) return std::nullopt;
  }
}

}  // namespace DocumentNumbers
