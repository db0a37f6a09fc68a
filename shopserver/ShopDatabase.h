// The server's access to its two stores as the shop's pages use them: the
// one lock of the main database (held across a whole transaction or query,
// by sessions and background loaders alike), the amounts stored as German
// preference texts, and the end of a transaction.
#pragma once

#include "global/Currency.h"

#include <QString>

#include <mutex>
#include <optional>

namespace shop {

// Holds the main database's lock while it lives (re-entrant on one thread).
class DatabaseLock {
 public:
  DatabaseLock();
  ~DatabaseLock();
  DatabaseLock(const DatabaseLock&) = delete;
  DatabaseLock& operator=(const DatabaseLock&) = delete;

 private:
  std::unique_lock<std::recursive_mutex> lock_;
};

// The amount stored under the preference key ("4,95", "1.000,00"), or
// empty when the key does not exist. Throws std::invalid_argument when the
// text is no German amount.
std::optional<Currency> preferenceAmount(const QString& key);

}  // namespace shop
