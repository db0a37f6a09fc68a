// The catalogue's photos shared by the sessions, on copies of the template
// stores: a photo the desktop program changes is shown changed at the next
// fill, an unchanged one is read and decoded once, and the cache keeps no
// more than its capacity.
#include "OpenStores.h"
#include "OverviewContainer.h"
#include "PhotoCache.h"
#include "ProductOverviewContainer.h"
#include "ShopDatabase.h"
#include "WorkerPool.h"
#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>

using namespace shop;

namespace {

class ShopPhotos : public shoptest::OpenStores {
 protected:
  // Every online product with a photo: row id -> stored text.
  std::map<qint64, QByteArray> storedPhotos() {
    const auto rs =
        Datenbank::db()->SelectSQL(QStringLiteral("select _rowid, ProductPhoto from products where ") +
                                   onlineCondition() + QStringLiteral(" and length(ProductPhoto) > 0"));
    std::map<qint64, QByteArray> out;
    if (rs)
      for (int r = 0; r < rs->RowCount(); ++r)
        out[rs->Value(r, 0).toLongLong()] = rs->Value(r, 1).toByteArray();
    return out;
  }
  // The list filled with all online products, its pictures decoded and
  // handed to the tiles.
  static std::map<qint64, web::PicturePtr> shown(OverviewContainer& list) {
    list.ShowProducts(QString(), QString());
    WorkerPool::shared().drain();
    list.PictureUpdateTimer_Action();
    std::map<qint64, web::PicturePtr> out;
    for (ProductOverviewContainer* tile : list.Content()) {
      EXPECT_EQ(tile->ProductPictureWell->Image(), tile->ProductPhoto()) << tile->rowId();
      out[tile->rowId()] = tile->ProductPhoto();
    }
    return out;
  }
  static QByteArray decoded(const QByteArray& text) { return QByteArray::fromBase64(text); }
};

}  // namespace

TEST_F(ShopPhotos, AChangedPhotoIsShownChangedAndAnUnchangedOneIsDecodedOnce) {
  const std::map<qint64, QByteArray> stored = storedPhotos();
  ASSERT_GE(stored.size(), 2u);
  const qint64 id = stored.begin()->first;

  OverviewContainer first(QStringLiteral("First")), second(QStringLiteral("Second"));
  const std::map<qint64, web::PicturePtr> before = shown(first);
  ASSERT_TRUE(before.at(id));
  EXPECT_EQ(before.at(id)->bytes, decoded(stored.at(id)));
  // Another session's catalogue takes the same decoded pictures.
  const std::map<qint64, web::PicturePtr> again = shown(second);
  for (const auto& [row, picture] : before) EXPECT_EQ(again.at(row).get(), picture.get()) << row;

  // The desktop program (a connection of its own) changes the photo: same
  // length, other bytes behind the picture's header, and the product's name.
  QByteArray changed = decoded(stored.at(id));
  changed[changed.size() - 20] = static_cast<char>(changed[changed.size() - 20] ^ 0x5a);
  const QByteArray changedText = changed.toBase64();
  ASSERT_EQ(changedText.size(), stored.at(id).size());
  const QString name = QStringLiteral("Trinkblase Ş Ł 王 ✓");
  {
    SQLiteDatabase desktop(Datenbank::db()->DatabaseFile());
    ASSERT_TRUE(desktop.Connect());
    ASSERT_TRUE(
        desktop.ExecuteSQL(QStringLiteral("update products set ProductPhoto = ?, name1 = ? where _rowid = ?"),
                           {QString::fromLatin1(changedText), name, id}));
  }
  for (OverviewContainer* list : {&first, &second}) {
    const std::map<qint64, web::PicturePtr> after = shown(*list);
    ASSERT_TRUE(after.at(id));
    EXPECT_EQ(after.at(id)->bytes, changed);
    const auto tile = std::find_if(list->Content().begin(), list->Content().end(),
                                   [id](ProductOverviewContainer* t) { return t->rowId() == id; });
    ASSERT_NE(tile, list->Content().end());
    EXPECT_EQ((*tile)->Name1Label->text, name);
    // The others are read again too, with their bytes as stored.
    for (const auto& [row, text] : stored)
      if (row != id) {
        EXPECT_EQ(after.at(row)->bytes, decoded(text)) << row;
      }
  }
  // The search's list takes its photos from the same cache.
  {
    std::optional<RowSet> rows;
    {
      DatabaseLock lock;
      rows = Datenbank::db()->SelectSQLOrThrow(QStringLiteral("select ") + OverviewContainer::tileColumns() +
                                                   QStringLiteral(" from products where _rowid = ?"),
                                               {id});
    }
    OverviewContainer found(QStringLiteral("Found"));
    found.ShowProducts(rows);
    WorkerPool::shared().drain();
    found.PictureUpdateTimer_Action();
    ASSERT_EQ(found.Content().size(), 1u);
    EXPECT_EQ(found.Content().front()->ProductPhoto()->bytes, changed);
  }
}

TEST_F(ShopPhotos, TheCacheKeepsWithinItsCapacityAndGivesEveryTileItsPhoto) {
  const std::map<qint64, QByteArray> stored = storedPhotos();
  ASSERT_GE(stored.size(), 6u);
  std::vector<qint64> ids;
  std::size_t largest = 0;
  for (const auto& [row, text] : stored) {
    ids.push_back(row);
    largest = std::max(largest, static_cast<std::size_t>(text.size()));
  }
  struct Case {
    std::size_t capacity;
    bool nothingKept;
  } cases[] = {
      {0, true}, {largest / 2, false}, {3 * largest + 1024, false}, {PhotoCache::kDefaultCapacity, false}};
  for (const Case& c : cases) {
    PhotoCache cache(c.capacity);
    for (int round = 0; round < 3; ++round) {
      // Every third product, then all of them: each call hands out every
      // product's stored photo, whatever is kept.
      std::vector<qint64> asked;
      for (std::size_t i = 0; i < ids.size(); ++i)
        if (round == 2 || i % 3 == static_cast<std::size_t>(round)) asked.push_back(ids[i]);
      std::vector<std::shared_ptr<PhotoJob>> jobs;
      {
        DatabaseLock lock;
        jobs = cache.jobs(*Datenbank::db(), asked);
      }
      ASSERT_EQ(jobs.size(), asked.size());
      for (const auto& job : jobs) PhotoJob::start(job);
      WorkerPool::shared().drain();
      for (std::size_t i = 0; i < asked.size(); ++i) {
        ASSERT_TRUE(jobs[i]->done.load()) << asked[i];
        ASSERT_TRUE(jobs[i]->photo) << asked[i];
        EXPECT_EQ(jobs[i]->photo->bytes, decoded(stored.at(asked[i]))) << asked[i];
      }
      EXPECT_LE(cache.bytes(), c.capacity) << c.capacity;
      if (c.nothingKept) {
        EXPECT_EQ(cache.size(), 0u);
      }
      if (c.capacity == PhotoCache::kDefaultCapacity && round == 2) {
        EXPECT_EQ(cache.size(), ids.size());
      }
    }
  }
  // A smaller capacity drops at once; the least recently used go first.
  PhotoCache cache;
  {
    DatabaseLock lock;
    cache.jobs(*Datenbank::db(), ids);
    cache.jobs(*Datenbank::db(), {ids.front()});
  }
  EXPECT_EQ(cache.size(), ids.size());
  cache.setCapacity(static_cast<std::size_t>(stored.at(ids.front()).size()) + 1024);
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_LE(cache.bytes(), cache.capacity());
  std::vector<std::shared_ptr<PhotoJob>> kept, fresh;
  {
    DatabaseLock lock;
    kept = cache.jobs(*Datenbank::db(), {ids.front()});
    fresh = cache.jobs(*Datenbank::db(), {ids.front()});
  }
  EXPECT_EQ(kept.front().get(), fresh.front().get());
}
