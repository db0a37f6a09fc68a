// The catalogue's product photos, shared by every session: a product's
// stored photo is read apart from the list's rows and decoded once (on the
// worker pool); every tile that shows the product afterwards takes the same
// decoded picture, as long as the database has not changed since the photo
// was read. The desktop program writes the same database while the shop
// runs: any change another connection commits (SQLite's data_version), and
// any new opening of the connection, drops every photo kept. What is kept
// is bounded by its stored text; the least recently used photos go first.
#pragma once

#include "web/Picture.h"

#include <QByteArray>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class SQLiteDatabase;

namespace shop {

// One photo's decoding, shared by the tiles that show it and the cache (a
// tile may be closed while its photo is decoded).
struct PhotoJob {
  explicit PhotoJob(QByteArray text) : picString(std::move(text)) {}
  std::mutex mutex;
  QByteArray picString;   // the stored text, until it is decoded
  web::PicturePtr photo;  // null until decoded, and for good when it is no picture
  std::atomic<bool> done{false};
  std::atomic<bool> posted{false};
  // Queues the decoding on the worker pool, once per job.
  static void start(const std::shared_ptr<PhotoJob>& job);
};

class PhotoCache {
 public:
  // 32 MiB of stored photo text (a decoded photo takes three quarters of it).
  static constexpr std::size_t kDefaultCapacity = std::size_t{32} << 20;

  explicit PhotoCache(std::size_t capacity = kDefaultCapacity) : capacity_(capacity) {}
  // The process's one cache.
  static PhotoCache& shared();

  // The photo jobs of the products `rowIds`, in their order, on `conn`,
  // whose lock the caller holds (DatabaseLock) from the query of the rows
  // on. Photos not kept are read in one query and kept; a product without
  // a row gets an empty photo (the no-picture image), which is not kept.
  // Throws DatabaseException. The caller starts the jobs (PhotoJob::start).
  std::vector<std::shared_ptr<PhotoJob>> jobs(SQLiteDatabase& conn, const std::vector<qint64>& rowIds);

  // Stored text of the photos kept, in bytes; their number.
  std::size_t bytes() const;
  std::size_t size() const;
  std::size_t capacity() const;
  // A smaller capacity drops the least recently used photos at once.
  void setCapacity(std::size_t capacity);
  void clear();

 private:
  struct Entry {
    std::shared_ptr<PhotoJob> job;
    std::size_t cost = 0;
    std::list<qint64>::iterator use;
  };
  void keep(qint64 rowId, const std::shared_ptr<PhotoJob>& job, std::size_t cost);
  void trim(std::size_t room);
  void dropAll();

  mutable std::mutex mutex_;
  std::unordered_map<qint64, Entry> entries_;
  std::list<qint64> uses_;  // most recently used first
  std::size_t bytes_ = 0;
  std::size_t capacity_;
  // The opening of the connection and its data version the photos kept
  // were read at.
  std::uint64_t opening_ = 0;
  qint64 version_ = -1;
};

}  // namespace shop
