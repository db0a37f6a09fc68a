// The stores' change counters and content digests, read from the files
// themselves.
#include "StoreChanges.h"

#include "DraftItemRows.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

namespace {

constexpr qint64 kHeaderSize = 100;
constexpr int kCounterOffset = 24;
const char kMagic[] = "SQLite format 3";  // with its terminating NUL: 16 bytes

// A length-prefixed part of the digest, so that no two sequences of values
// hash alike.
void addPart(QCryptographicHash& hash, char tag, const void* data, int size) {
  const qint64 length = size;
  hash.addData(QByteArrayView(&tag, 1));
  hash.addData(QByteArrayView(reinterpret_cast<const char*>(&length), sizeof length));
  if (size > 0) hash.addData(QByteArrayView(static_cast<const char*>(data), size));
}

// Adds every row of one table; false on a read error. The item rows of
// documents never saved are left out: they come and go with the editor of
// their draft, which asks about them itself, and are no content of the
// learning situation (its save leaves them out too).
bool addTable(sqlite3* db, const QByteArray& table, QCryptographicHash& hash) {
  // The name comes from the file's own schema; quoted as an identifier it
  // names that table and nothing else.
  QByteArray quoted = table;
  quoted.replace('"', "\"\"");
  QByteArray sql = "SELECT * FROM \"" + quoted + "\"";
  // Read in the table's own order, as the other tables are, whatever index
  // the condition could use.
  if (QString::fromUtf8(table).compare(DraftItemRows::table(), Qt::CaseInsensitive) == 0)
    sql += " NOT INDEXED WHERE (" + DraftItemRows::condition().toUtf8() + ") IS NOT 1";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
  addPart(hash, 'T', table.constData(), static_cast<int>(table.size()));
  const int columns = sqlite3_column_count(st);
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(st, c);
    addPart(hash, 'C', name, name ? static_cast<int>(qstrlen(name)) : 0);
  }
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    addPart(hash, 'R', nullptr, 0);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 v = sqlite3_column_int64(st, c);
          addPart(hash, 'i', &v, sizeof v);
          break;
        }
        case SQLITE_FLOAT: {
          const double v = sqlite3_column_double(st, c);
          addPart(hash, 'f', &v, sizeof v);
          break;
        }
        case SQLITE_TEXT:
          addPart(hash, 't', sqlite3_column_text(st, c), sqlite3_column_bytes(st, c));
          break;
        case SQLITE_BLOB:
          addPart(hash, 'b', sqlite3_column_blob(st, c), sqlite3_column_bytes(st, c));
          break;
        default:
          addPart(hash, 'n', nullptr, 0);
      }
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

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

QByteArray StoreChanges::contentDigest(const QString& path) {
  if (path.isEmpty() || !QFile::exists(path)) return QByteArray();
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    return QByteArray();
  }
  sqlite3_busy_timeout(db, 5000);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
  // Every table, the schema's own record of them included, in one read
  // transaction so that no other connection's commit falls in between.
  QList<QByteArray> tables;
  sqlite3_stmt* st = nullptr;
  if (ok && sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st,
                               nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW)
      tables << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
  } else {
    ok = false;
  }
  sqlite3_finalize(st);
  if (ok) ok = addTable(db, QByteArrayLiteral("sqlite_master"), hash);
  for (const QByteArray& t : tables)
    if (ok) ok = addTable(db, t, hash);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  return ok ? hash.result() : QByteArray();
}

void StoreChanges::settle(const QStringList& files) {
  seen_.clear();
  for (const QString& f : files) {
    Seen s;
    s.path = f;
    s.counter = counterOf(f);
    s.digest = contentDigest(f);
    seen_.push_back(s);
  }
}

void StoreChanges::clear() { seen_.clear(); }

bool StoreChanges::changed() const {
  for (const Seen& s : seen_) {
    if (!s.counter || s.digest.isEmpty()) return true;
    const std::optional<std::uint32_t> now = counterOf(s.path);
    if (!now) return true;
    if (*now == *s.counter) continue;
    if (s.judgedAt != now) {
      const QByteArray digest = contentDigest(s.path);
      s.judgedChanged = digest.isEmpty() || digest != s.digest;
      // A file that could not be read is read again next time.
      s.judgedAt = digest.isEmpty() ? std::nullopt : now;
    }
    if (s.judgedChanged) return true;
  }
  return false;
}
