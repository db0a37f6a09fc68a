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
  mLastY = 0;
  PictureUpdateTimer->mode = 0;
}

QString OverviewContainer::tileColumns() {
  return QStringLiteral(
      "_rowid, name1, name2, name3, number, grossprice, netprice, details, taxid, ComparisonAmount, "
      "ComparisonPrice");
}

std::vector<std::shared_ptr<PhotoJob>> OverviewContainer::photos(SQLiteDatabase& conn, const RowSet& rows) {
  std::vector<qint64> ids;
  const int id = rows.ColumnIndex(QStringLiteral("_rowid"));
  const int n = rows.RowCount();
  for (int i = 0; i < n; ++i) ids.push_back(id < 0 ? -1 : rows.Value(i, id).toLongLong());
  return PhotoCache::shared().jobs(conn, ids);
}

void OverviewContainer::addTile(const RowSet& r, Currency costs, Currency limit,
                                std::shared_ptr<PhotoJob> photo) {
  // A tile is named after its product: a press on a tile of the list the
  // browser still shows reaches the same product's tile when a search or
  // the tree has meanwhile filled the list anew on the server.
  const qint64 rowId = r.Column(QStringLiteral("_rowid")).IntegerValue();
  auto tile = std::make_unique<ProductOverviewContainer>(
      QStringLiteral("Tile%1").arg(rowId), rowId, r.Column(QStringLiteral("name1")).StringValue(),
      r.Column(QStringLiteral("name2")).StringValue(), r.Column(QStringLiteral("name3")).StringValue(),
      r.Column(QStringLiteral("number")).StringValue(),
      Currency::fromDouble(r.Column(QStringLiteral("grossprice")).DoubleValue()),
      Currency::fromDouble(r.Column(QStringLiteral("netprice")).DoubleValue()), costs, limit,
      r.Column(QStringLiteral("details")).StringValue(), std::move(photo),
      r.Column(QStringLiteral("taxid")).IntegerValue(),
      r.Column(QStringLiteral("ComparisonAmount")).StringValue(),
      Currency::fromDouble(r.Column(QStringLiteral("ComparisonPrice")).DoubleValue()));
  tile->setBounds(0, mLastY, width, kTileHeight);
  tile->locks = LockLeft | LockTop | LockRight;
  ProductOverviewContainer* raw = add(std::move(tile));
  raw->CalculateControlPositions(shownWidth());
  mLastY += kTileHeight;
  raw->AddtoCart = [this](ProductOverviewContainer* t) { AddtoCartHandler(t); };
  mContent.push_back(raw);
  PictureUpdateTimer->mode = 1;
}

void OverviewContainer::ShowProducts(const std::optional<RowSet>& rows) {
  empty();
  if (!rows) return;
  try {
    const Currency costs = deliveryValue(QStringLiteral("company.editDeliveryCosts"));
    const Currency limit = deliveryValue(QStringLiteral("company.editDeliveryCostLimit"));
    RowSet r = *rows;
    // Rows with their photo's text decode it for their tile alone; rows
    // without it take the photos the sessions share.
    const int text = r.ColumnIndex(QStringLiteral("ProductPhoto"));
    std::vector<std::shared_ptr<PhotoJob>> jobs;
    if (text < 0) {
      DatabaseLock lock;
      const auto conn = Datenbank::db();
      if (!conn) throw DatabaseException(1, QStringLiteral("Keine Verbindung zur Datenbank."));
      jobs = photos(*conn, r);
    }
    std::size_t i = 0;
    for (r.MoveToFirstRow(); !r.AfterLastRow(); r.MoveToNextRow(), ++i) {
      addTile(r, costs, limit,
              text < 0 ? jobs[i]
                       : std::make_shared<PhotoJob>(
                             r.Column(QStringLiteral("ProductPhoto")).Value().toByteArray()));
    }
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

void OverviewContainer::ShowProducts(const QString& classCode, const QString& kindCode,
                                     const QString& division) {
  empty();
  const Currency costs = deliveryValue(QStringLiteral("company.editDeliveryCosts"));
  const Currency limit = deliveryValue(QStringLiteral("company.editDeliveryCostLimit"));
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
  std::optional<RowSet> rows;
  std::vector<std::shared_ptr<PhotoJob>> jobs;
  {
    DatabaseLock lock;
    const auto conn = Datenbank::db();
    if (!conn) throw DatabaseException(1, QStringLiteral("Keine Verbindung zur Datenbank."));
    rows = conn->SelectSQLOrThrow(sql, values);
    jobs = photos(*conn, *rows);
  }
  std::size_t i = 0;
  for (rows->MoveToFirstRow(); !rows->AfterLastRow(); rows->MoveToNextRow(), ++i) {
    addTile(*rows, costs, limit, jobs[i]);
  }
}

int OverviewContainer::shownWidth() {
  Page* p = page();
  if (!p || p->browserWidth <= 0) return width;
  int x = 0;
  for (Control* c = this; c && c != p; c = c->parent()) x += c->left;
  return std::max(p->browserWidth, p->minimumWidth) - x;
}

void OverviewContainer::Event_Resized() {
  const int w = shownWidth();
  for (ProductOverviewContainer* tile : mContent) tile->CalculateControlPositions(w);
}

void OverviewContainer::PictureUpdateTimer_Action() {
  bool pending = false;
  for (ProductOverviewContainer* tile : mContent) pending = !tile->PictureUpdateTimer_Action() || pending;
  PictureUpdateTimer->mode = pending ? 1 : 0;
}

}  // namespace shop
