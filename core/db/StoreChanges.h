// Whether the stores of the open learning situation hold a committed write
// they did not hold at a settled moment (the end of its opening, the end of
// its last save).
//
// SQLite increments the change counter in a database file's header with
// every transaction that commits a change to the file, whichever connection
// or process commits it (the desktop program or the web shop). Comparing the
// counters with those read when the stores were last settled tells a write
// apart from reading, and survives closing and reopening the stores (the
// save and the shop's run do both).
#pragma once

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

  // Remembers the present counters of `files` as the unchanged state.
  void settle(const QStringList& files);
  // Forgets the settled state: nothing is open.
  void clear();
  // True when a settled file's counter differs from the one remembered, or
  // cannot be read now or could not be then (a store that cannot be told
  // unchanged counts as changed). False when nothing was settled.
  bool changed() const;

 private:
  struct Seen {
    QString path;
    std::optional<std::uint32_t> counter;
  };
  std::vector<Seen> seen_;
};
