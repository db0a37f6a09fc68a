// Database lock, preference amounts, end of transactions.
#include "ShopDatabase.h"

#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "system/VexaSystem.h"

#include <stdexcept>

namespace shop {
namespace {

// Made on first use, which C++ guards against concurrent callers. Being recursive, it lets a
// function that holds a DatabaseLock call another that takes one.
std::recursive_mutex& databaseMutex() {
  static std::recursive_mutex m;
  return m;
}

}  // namespace

DatabaseLock::DatabaseLock() : lock_(databaseMutex()) {}
DatabaseLock::~DatabaseLock() = default;

std::optional<Currency> preferenceAmount(const QString& key) {
  // A missing key gives an empty result, but a key with blank or malformed text is an error and
  // throws.
  if (!PrefDoc::exists(key)) return std::nullopt;
  const QString text = PrefDoc::get(key).trimmed();
  const std::optional<Currency> amount = Currency::parse(text);
  if (!amount) throw std::invalid_argument(("Keine Zahl in " + key + ": " + text).toStdString());
  return amount;
}

}  // namespace shop
