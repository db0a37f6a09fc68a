// Product photos shared by the sessions.
#include "PhotoCache.h"

#include "ProductOverviewContainer.h"
#include "WorkerPool.h"
#include "db/SQLiteDatabase.h"

#include <QStringList>

#include <algorithm>

namespace shop {
namespace {

// Photos read per query (bound values, well below SQLite's limit).
constexpr std::size_t kChunk = 200;
// What an entry costs beside its text.
constexpr std::size_t kEntryOverhead = 128;

}  // namespace

// Several tiles may share one job, and exchange(true) lets just the first caller queue it; later
// calls and a null job do nothing.
void PhotoJob::start(const std::shared_ptr<PhotoJob>& job) {
  if (!job || job->posted.exchange(true)) return;
  // The queued work holds the job weakly: if its last tile is closed and the cache has dropped it
  // before a worker gets there, the decoding is skipped.
  std::weak_ptr<PhotoJob> weak = job;
  WorkerPool::shared().post(QStringLiteral("ProductOverviewContainer.DecodePictureThread.Run"), [weak] {
    const std::shared_ptr<PhotoJob> j = weak.lock();
    if (!j) return;
    QByteArray text;
    {
      std::lock_guard<std::mutex> lock(j->mutex);
      text = j->picString;
    }
    // Decoding runs without the job's mutex, so a tile asking for its photo meanwhile doesn't wait
    // for it.
    web::PicturePtr photo = ProductOverviewContainer::decodePhoto(text);
    {
      std::lock_guard<std::mutex> lock(j->mutex);
      j->photo = std::move(photo);
      j->picString.clear();
    }
    // Set last: whoever reads done as true finds the final photo, which is null for text that is
    // no picture.
    j->done.store(true);
  });
}

PhotoCache& PhotoCache::shared() {
  static PhotoCache cache;
  return cache;
}

// Works in three steps: look up under mutex_, read the missing photos without it, then enter them
// under it again, so the queries don't block other users of the cache.
std::vector<std::shared_ptr<PhotoJob>> PhotoCache::jobs(SQLiteDatabase& conn,
                                                        const std::vector<qint64>& rowIds) {
  std::vector<std::shared_ptr<PhotoJob>> out(rowIds.size());
  if (rowIds.empty()) return out;
  // Read before the photos: a change committed after this reading moves
  // the version on, and the next call drops what this one keeps.
  const std::uint64_t opening = conn.openingNumber();
  const RowSet v = conn.SelectSQLOrThrow(QStringLiteral("PRAGMA data_version"));
  const qint64 version = v.RowCount() > 0 ? v.Value(0, 0).toLongLong() : -1;

  std::vector<qint64> missing;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An unknown opening (0) or version (-1) matches nothing, so such a call starts from an
    // emptied cache.
    if (opening == 0 || version < 0 || opening != opening_ || version != version_) {
      dropAll();
      opening_ = opening;
      version_ = version;
    }
    for (std::size_t i = 0; i < rowIds.size(); ++i) {
      const auto it = entries_.find(rowIds[i]);
      if (it == entries_.end()) {
        missing.push_back(rowIds[i]);
        continue;
      }
      // splice moves the list node itself, so the iterator stored in the entry stays valid.
      uses_.splice(uses_.begin(), uses_, it->second.use);
      out[i] = it->second.job;
    }
  }
  if (missing.empty()) return out;
  // A product asked for twice is read once: places {7, 3, 7} query 3 and 7, and both places of 7
  // get the same job.
  std::sort(missing.begin(), missing.end());
  missing.erase(std::unique(missing.begin(), missing.end()), missing.end());

  std::unordered_map<qint64, std::shared_ptr<PhotoJob>> read;
  // 450 missing photos take three queries, of 200, 200 and 50 ids.
  for (std::size_t from = 0; from < missing.size(); from += kChunk) {
    const std::size_t n = std::min(kChunk, missing.size() - from);
    QStringList marks;
    QVariantList values;
    for (std::size_t k = 0; k < n; ++k) {
      marks << QStringLiteral("?");
      values << missing[from + k];
    }
    const RowSet rs =
        conn.SelectSQLOrThrow(QStringLiteral("Select _rowid, ProductPhoto from products where _rowid in (") +
                                  marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                              values);
    for (int r = 0; r < rs.RowCount(); ++r) {
      // The column's stored text as the row query used to hand it on.
      auto job = std::make_shared<PhotoJob>(rs.Value(r, 1).toByteArray());
      read.emplace(rs.Value(r, 0).toLongLong(), std::move(job));
    }
  }

  std::lock_guard<std::mutex> lock(mutex_);
  // The mutex was free during the queries, so clear() may have run; the photos are then handed out
  // but not kept.
  const bool current = opening_ == opening && version_ == version;
  for (std::size_t i = 0; i < rowIds.size(); ++i) {
    if (out[i]) continue;
    const auto it = read.find(rowIds[i]);
    if (it == read.end()) {
      out[i] = std::make_shared<PhotoJob>(QByteArray());
      continue;
    }
    out[i] = it->second;
    // The second look-up matters for repeated ids: keep() would otherwise put the id into uses_
    // twice for one entry. The text's size is read without the job's mutex because these jobs are
    // new and not yet started.
    if (current && entries_.find(rowIds[i]) == entries_.end())
      keep(rowIds[i], it->second, static_cast<std::size_t>(it->second->picString.size()) + kEntryOverhead);
  }
  return out;
}

// The caller holds mutex_, and the id must not be kept yet. A photo larger than the whole capacity
// is turned away before it can push out the others.
void PhotoCache::keep(qint64 rowId, const std::shared_ptr<PhotoJob>& job, std::size_t cost) {
  if (cost > capacity_) return;
  trim(cost);
  uses_.push_front(rowId);
  entries_.emplace(rowId, Entry{job, cost, uses_.begin()});
  bytes_ += cost;
}

void PhotoCache::trim(std::size_t room) {
  // With capacity 1000, 900 bytes kept and room 300, entries go from the least recently used end
  // until at most 700 remain.
  while (!uses_.empty() && bytes_ + room > capacity_) {
    const auto it = entries_.find(uses_.back());
    bytes_ -= it->second.cost;
    entries_.erase(it);
    uses_.pop_back();
  }
}

// Tiles hold their jobs themselves, so pictures already handed out outlive this.
void PhotoCache::dropAll() {
  entries_.clear();
  uses_.clear();
  bytes_ = 0;
}

std::size_t PhotoCache::bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_;
}

std::size_t PhotoCache::size() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return entries_.size();
}

std::size_t PhotoCache::capacity() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return capacity_;
}

void PhotoCache::setCapacity(std::size_t capacity) {
  std::lock_guard<std::mutex> lock(mutex_);
  capacity_ = capacity;
  trim(0);
}

void PhotoCache::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  dropAll();
  opening_ = 0;
  version_ = -1;
}

}  // namespace shop
