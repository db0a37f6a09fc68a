// Free document numbers: the one rule by which a new document passes over
// the numbers that documents of its number range already carry (the
// desktop wizard within its range, the shop's online orders from their
// counter on).
#pragma once

#include <QList>
#include <QtGlobal>

#include <optional>

class SQLiteDatabase;

namespace DocumentNumbers {

// The first number from `from` up to `last` (no upper bound without it)
// that no row of `notes` whose NoteTypeID is one of `types` carries as its
// Notenumber: `from` itself when it is free. Empty when every number up to
// `last` is taken, or `types` is empty. Throws DatabaseException when the
// query fails.
std::optional<qint64> FirstFree(SQLiteDatabase& db, const QList<qint64>& types, qint64 from,
                                std::optional<qint64> last = std::nullopt);

}  // namespace DocumentNumbers
