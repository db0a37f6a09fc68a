// The stores' change counters, read from the files themselves.
#include "StoreChanges.h"

#include <QFile>

namespace {

constexpr qint64 kHeaderSize = 100;
constexpr int kCounterOffset = 24;
const char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes

}  // namespace

std::optional<std::uint32_t> StoreChanges::counterOf(const QString& path) {
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray header = file.read(kHeaderSize);
  if (header.size() < kHeaderSize || !header.startsWith(QByteArray(kMagic, sizeof kMagic))) return std::nullopt;
  const auto byte = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(header[i])); };
  return (byte(kCounterOffset) << 24) | (byte(kCounterOffset + 1) << 16) | (byte(kCounterOffset + 2) << 8) |
         byte(kCounterOffset + 3);
}

void StoreChanges::settle(const QStringList& files) {
  seen_.clear();
  for (const QString& f : files) seen_.push_back({f, counterOf(f)});
}

void StoreChanges::clear() { seen_.clear(); }

bool StoreChanges::changed() const {
  for (const Seen& s : seen_) {
    const std::optional<std::uint32_t> now = counterOf(s.path);
    if (!s.counter || !now || *now != *s.counter) return true;
  }
  return false;
}
