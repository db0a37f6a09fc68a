// The item rows of documents never saved: rows of "noteitems" whose noteID
// is a draft key (below -1). A document being written in the editor keeps
// its rows there under such a key until it is saved; they are no part of
// the learning situation's content. This is the one definition of them:
// the drafts' own keys, the change check of the stores, the packing of the
// archive and the clean-up at the opening all take it from here.
#pragma once

#include <QString>

namespace DraftItemRows {

// The table that holds them.
inline QString table() { return QStringLiteral("noteitems"); }

// True when an item row with this noteID belongs to a document never saved.
inline bool isDraftKey(qint64 noteId) { return noteId < -1; }

// The SQL condition on a row of table() that is true for exactly those rows
// (NULL for a row without noteID, which is none of them).
inline QString condition() { return QStringLiteral("noteID < -1"); }

// Whether the SQLite file `path` holds such rows, read through a read-only
// connection of its own that writes nothing to the file (a file that is no
// SQLite database holds none). Empty `error` and the answer, or the cause
// why the file could not be read as German sentences (false then).
bool HeldIn(const QString& path, QString& error);

// Writes to `copy` (a file that does not exist yet) a consistent copy of
// the SQLite file `source` without such rows; their bytes are overwritten
// in the copy, not only unlinked. `source` is only read. Empty when every
// step succeeded, else the cause of the first that failed as German
// sentences, each ending in a full stop (an SQLite failure as
// ErrorText::sqliteCause tells it).
QString CopyWithout(const QString& source, const QString& copy);

}  // namespace DraftItemRows
