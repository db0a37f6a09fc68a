// Whether the stores of the open learning situation hold a committed write
// they did not hold at a settled moment (the end of its opening, the end of
// its last save).
//
// SQLite increments the change counter in a database file's header with
// every transaction that commits a change to the file, whichever connection
// or process commits it (the desktop program or the web shop). A counter
// as it was settled means nothing was written. A counter that moved is
// checked against the content: a digest of every table's rows, taken when
// the store was settled, tells a store that holds something new from one
// whose writes were undone again (a draft whose rows its editor removed on
// "Verwerfen"). Both are read from the files themselves, so closing and
// reopening the stores (the save and the shop's run do both) changes
// nothing.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class StoreChanges {
 public:
  // The change counter of the SQLite file `path` (header bytes 24 to 27,
  // big-endian); none when the file cannot be read or is no SQLite file.
  static std::optional<std::uint32_t> counterOf(const QString& path);
  // A digest of every table of the SQLite file `path` (names, columns and
  // every row's values with their types; the item rows of documents never
  // saved, DraftItemRows, left out), read through a read-only connection of
  // its own; empty when the file cannot be read.
  static QByteArray contentDigest(const QString& path);

  // Remembers the present state of `files` as the unchanged one.
  void settle(const QStringList& files);
  // Forgets the settled state: nothing is open.
  void clear();
  // True when a settled file now holds other content than it did then, or
  // cannot be read now or could not be then (a store that cannot be told
  // unchanged counts as changed). False when nothing was settled. A file
  // whose counter has not moved since the last call is not read again: its
  // content is the one judged then.
  bool changed() const;

 private:
  struct Seen {
    QString path;
    std::optional<std::uint32_t> counter;
    QByteArray digest;
    // The counter at the last judgement of the content, and its outcome.
    mutable std::optional<std::uint32_t> judgedAt;
    mutable bool judgedChanged = false;
  };
  std::vector<Seen> seen_;
};
