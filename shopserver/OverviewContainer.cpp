// The catalogue's product list.
#include "OverviewContainer.h"

#include "PhotoCache.h"
#include "ShopDatabase.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFormat.h"
#include "web/WebSession.h"

#include <algorithm>
#include <stdexcept>

namespace shop {

using namespace web;

namespace {

constexpr int kTileHeight = 270;

Currency deliveryValue(const QString& key) {
  if (!PrefDoc::initialized()) return Currency();
  try {
    if (const auto v = preferenceAmount(key)) return *v;
  } catch (const std::invalid_argument&) {
    // A delivery preference that is no amount counts as not set.
  }
  return Currency();
}

// The picture timer: armed again while pictures are pending, it must
// reach the browser as a new element each time (an unchanged page is not
// sent again), so each round carries its number.
class PollTimer : public Timer {
 public:
  using Timer::Timer;
  void writeExtraAttributes(std::string& out) const override {
    out += " data-round=\"";
    web::appendInt(out, fired);
    out += '"';
  }
};

}  // namespace

QString onlineCondition(const QString& table) { return Vazizodu::YesSql(table + QStringLiteral(".online")); }

OverviewContainer::OverviewContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 488, 300);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Automatic;
  z = 1;
  auto timer = std::make_unique<PollTimer>(QStringLiteral("PictureUpdateTimer"));
  timer->mode = 0;
  timer->period = 60;
  timer->onAction = [this] { PictureUpdateTimer_Action(); };
  PictureUpdateTimer = add(std::move(timer));
  ListEnd = makeChild<Label>(this, QStringLiteral("ListEnd"), 0, 0, 1, 1, LockLeft | LockTop, QString(), 0);
  ListEnd->visible = false;
}

void OverviewContainer::Event_Open() { scroll = Scroll::Automatic; }

void OverviewContainer::AddtoCartHandler(ProductOverviewContainer* tile) {
  if (AddtoCart) AddtoCart(this, tile);
}

void OverviewContainer::empty() {
  for (ProductOverviewContainer* tile : mContent) {
    tile->AddtoCart = nullptr;
    remove(tile);
  }
  mContent.clear();
  mContentRows.clear();
  mRows.reset();
  mTyped.clear();
  mFirst = 0;
  mLastY = 0;
  ListEnd->visible = false;
  PictureUpdateTimer->mode = 0;
}

int OverviewContainer::windowStart(int shown) const {
  const int n = RowCount();
  if (n <= kWindowTiles) return 0;
  const int last = n - kWindowTiles;
  // The window stays while the rows shown (about a screen) keep a few rows
  // of it on either side; else it moves to hold 20 rows above them.
  constexpr int kMargin = 5, kScreen = 10;
  const bool above = mFirst == 0 || shown >= mFirst + kMargin;
  const bool below = mFirst == last || shown + kScreen + kMargin <= mFirst + kWindowTiles;
  if (!mContent.empty() && above && below) return mFirst;
  return std::clamp(shown - 20, 0, last);
}

void OverviewContainer::placeTiles(int first) {
  const int n = RowCount();
  const int end = std::min(n, first + kWindowTiles);
  // Tiles outside the rows go; what was typed into them stays for later.
  std::vector<ProductOverviewContainer*> kept;
  std::vector<int> keptRows;
  for (std::size_t i = 0; i < mContent.size(); ++i) {
    ProductOverviewContainer* tile = mContent[i];
    if (mContentRows[i] >= first && mContentRows[i] < end) {
      kept.push_back(tile);
      keptRows.push_back(mContentRows[i]);
      continue;
    }
    if (tile->ArticleCountField->text != QLatin1String("1"))
      mTyped[tile->data().rowId] = tile->ArticleCountField->text;
    tile->AddtoCart = nullptr;
    remove(tile);
  }
  std::vector<int> missing;
  for (int row = first; row < end; ++row)
    if (!std::binary_search(keptRows.begin(), keptRows.end(), row)) missing.push_back(row);
  std::vector<std::shared_ptr<PhotoJob>> jobs;
  if (!mOwnPhotos && !missing.empty()) {
    // Rows without their photo's text take the photos the sessions share.
    std::vector<qint64> ids;
    const int id = mRows->ColumnIndex(QStringLiteral("_rowid"));
    for (int row : missing) ids.push_back(id < 0 ? -1 : mRows->Value(row, id).toLongLong());
    DatabaseLock lock;
    const auto conn = Datenbank::db();
    if (!conn) throw DatabaseException(1, QStringLiteral("Keine Verbindung zur Datenbank."));
    jobs = PhotoCache::shared().jobs(*conn, ids);
  }
  mContent = std::move(kept);
  mContentRows = std::move(keptRows);
  mFirst = first;
  for (std::size_t i = 0; i < missing.size(); ++i) {
    const int row = missing[i];
    std::shared_ptr<PhotoJob> photo;
    if (mOwnPhotos) {
      RowSet& r = *mRows;
      photo = std::make_shared<PhotoJob>(
          r.Value(row, r.ColumnIndex(QStringLiteral("ProductPhoto"))).toByteArray());
    } else {
      photo = jobs[i];
    }
    addTile(*mRows, row, std::move(photo));
  }
}

QString OverviewContainer::tileColumns() {
  return QStringLiteral(
      "_rowid, name1, name2, name3, number, grossprice, netprice, details, taxid, ComparisonAmount, "
      "ComparisonPrice");
}

void OverviewContainer::addTile(const RowSet& rows, int row, std::shared_ptr<PhotoJob> photo) {
  // The row's columns, by name; a column the rows lack throws, as
  // RowSet::Column does.
  const auto column = [&rows, row](const char* name) {
    const QString n = QString::fromLatin1(name);
    const int i = rows.ColumnIndex(n);
    return i < 0 ? rows.Column(n) : DatabaseColumn(n, rows.Value(row, i));
  };
  // A tile is named after its product: a press on a tile of the list the
  // browser still shows reaches the same product's tile when a search or
  // the tree has meanwhile filled the list anew on the server.
  const qint64 rowId = column("_rowid").IntegerValue();
  auto tile = std::make_unique<ProductOverviewContainer>(
      QStringLiteral("Tile%1").arg(rowId), rowId, column("name1").StringValue(), column("name2").StringValue(),
      column("name3").StringValue(), column("number").StringValue(),
      Currency::fromDouble(column("grossprice").DoubleValue()),
      Currency::fromDouble(column("netprice").DoubleValue()), mCosts, mLimit, column("details").StringValue(),
      std::move(photo), column("taxid").IntegerValue(), column("ComparisonAmount").StringValue(),
      Currency::fromDouble(column("ComparisonPrice").DoubleValue()));
  // Every tile of a fill is as wide as the list was at the fill and keeps
  // that width and its layout when the browser window is resized.
  tile->setBounds(0, row * kTileHeight, mTileWidth, kTileHeight);
  tile->locks = LockLeft | LockTop;
  ProductOverviewContainer* raw = add(std::move(tile));
  raw->CalculateControlPositions(mTileWidth);
  raw->AddtoCart = [this](ProductOverviewContainer* t) { AddtoCartHandler(t); };
  if (const auto typed = mTyped.find(rowId); typed != mTyped.end()) {
    raw->ArticleCountField->text = typed->second;
    raw->ArticleCountField_TextChanged();
    mTyped.erase(typed);
  }
  const auto at = std::upper_bound(mContentRows.begin(), mContentRows.end(), row) - mContentRows.begin();
  mContent.insert(mContent.begin() + at, raw);
  mContentRows.insert(mContentRows.begin() + at, row);
  PictureUpdateTimer->mode = 1;
}

void OverviewContainer::ShowProducts(const std::optional<RowSet>& rows) {
  empty();
  if (!rows) return;
  guarded([&] {
    mCosts = deliveryValue(QStringLiteral("company.editDeliveryCosts"));
    mLimit = deliveryValue(QStringLiteral("company.editDeliveryCostLimit"));
    mRows = *rows;
    mOwnPhotos = mRows->ColumnIndex(QStringLiteral("ProductPhoto")) >= 0;
    mLastY = RowCount() * kTileHeight;
    mTileWidth = fillWidth();
    placeTiles(windowStart(mShownRow));
  });
  showListEnd();
}

void OverviewContainer::ShowProducts(const QString& classCode, const QString& kindCode,
                                     const QString& division) {
  empty();
  mCosts = deliveryValue(QStringLiteral("company.editDeliveryCosts"));
  mLimit = deliveryValue(QStringLiteral("company.editDeliveryCostLimit"));
  QString sql =
      QStringLiteral("Select ") + tileColumns() + QStringLiteral(" from products where ") + onlineCondition();
  QVariantList values;
  if (!classCode.isEmpty() && classCode != QLatin1String("-01")) {
    sql += QStringLiteral(" and productclass = ?");
    values << classCode;
    if (!division.isEmpty()) {
      sql += QStringLiteral(" and division = ?");
      values << division;
    }
    if (!kindCode.isEmpty()) {
      sql += QStringLiteral(" and productkind = ?");
      values << kindCode;
    }
  }
  sql += QStringLiteral(" order by productclass, productkind, name1");
  {
    DatabaseLock lock;
    const auto conn = Datenbank::db();
    if (!conn) throw DatabaseException(1, QStringLiteral("Keine Verbindung zur Datenbank."));
    mRows = conn->SelectSQLOrThrow(sql, values);
  }
  mOwnPhotos = false;
  mLastY = RowCount() * kTileHeight;
  mTileWidth = fillWidth();
  placeTiles(windowStart(mShownRow));
  showListEnd();
}

void OverviewContainer::showListEnd() {
  ListEnd->visible = RowCount() > kWindowTiles;
  ListEnd->top = std::max(0, mLastY - 1);
}

void OverviewContainer::event(const QString& name, int argument) {
  if (name != QLatin1String("scroll")) {
    Container::event(name, argument);
    return;
  }
  mShownRow = std::max(0, argument);
  if (RowCount() <= kWindowTiles) return;
  const int first = windowStart(mShownRow);
  if (first != mFirst) guarded([&] { placeTiles(first); });
}

void OverviewContainer::guarded(const std::function<void()>& fill) {
  try {
    fill();
  } catch (const DatabaseException& e) {
    if (WebSession* s = session())
      s->messageBox(QStringLiteral("Fehler %1 beim Anzeigen der Warenbestände: ").arg(e.code()) +
                    e.message());
  } catch (const std::exception& e) {
    if (WebSession* s = session())
      s->messageBox(QStringLiteral("Fehler 0 beim Anzeigen der Warenbestände: ") +
                    QString::fromUtf8(e.what()));
  }
}

void OverviewContainer::writeExtraAttributes(std::string& out) const {
  // The page script reports the first row shown of a list that holds only
  // some of its rows' tiles.
  if (RowCount() <= kWindowTiles) return;
  out += " data-scroll-rows=\"";
  web::appendInt(out, kTileHeight);
  out += '"';
}

void OverviewContainer::addRenderState(RenderState& state) const {
  Container::addRenderState(state);
  state.add(RowCount() > kWindowTiles);
}

int OverviewContainer::shownWidth() {
  Page* p = page();
  if (!p || p->browserWidth <= 0) return width;
  int x = 0;
  for (Control* c = this; c && c != p; c = c->parent()) x += c->left;
  return std::max(p->browserWidth, p->minimumWidth) - x;
}

int OverviewContainer::shownHeight() {
  Page* p = page();
  if (!p || p->browserHeight <= 0) return height;
  // The list and its holders keep their distances from their holders' top
  // and bottom edges.
  int taken = 0;
  for (Control* c = this; c && c != p; c = c->parent())
    if (Control* holder = c->parent()) taken += holder->height - c->height;
  return std::max(p->browserHeight, p->minimumHeight) - taken;
}

int OverviewContainer::fillWidth() {
  const int w = shownWidth();
  Page* p = page();
  if (!p || p->scrollbarWidth <= 0 || mLastY <= shownHeight()) return w;
  return w - p->scrollbarWidth;
}

void OverviewContainer::PictureUpdateTimer_Action() {
  bool pending = false;
  for (ProductOverviewContainer* tile : mContent) pending = !tile->PictureUpdateTimer_Action() || pending;
  PictureUpdateTimer->mode = pending ? 1 : 0;
}

}  // namespace shop
