// The catalogue's product list: one product tile per product, stacked in
// one column, filled with the online products of a class (optionally one
// kind) or with a search result. It passes a tile's buy request on and
// hands the tiles their pictures once the workers have decoded them.
#pragma once

#include "ProductOverviewContainer.h"
#include "db/RowSet.h"
#include "web/Control.h"

#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace shop {

// The SQL condition "the product is online" by the program's yes/no rule:
// the texts "true", "1", "Ja", "✔" (any case) and the number 1.
QString onlineCondition(const QString& table = QStringLiteral("products"));

class OverviewContainer : public web::Container {
 public:
  // The most tiles the list holds at once. A fill of more rows holds the
  // tiles around the rows the browser shows (it reports them as it is
  // scrolled, event "scroll" with the first row shown): every row is
  // reached, and a list of thousands costs what one of sixty costs.
  static constexpr int kWindowTiles = 60;

  explicit OverviewContainer(QString name);
  void Event_Open();

  // The columns of `products` a tile shows: every one it reads but the
  // photo, which the shared photo cache reads apart, only when it holds
  // no current copy.
  static QString tileColumns();

  std::function<void(OverviewContainer*, ProductOverviewContainer*)> AddtoCart;

  // Replaces the tiles by one per row of the row set (none: only empties);
  // without a column "ProductPhoto" the photos come from the photo cache.
  // An error shows "Fehler <n> beim Anzeigen der Warenbestände: <message>"
  // in the message box; tiles placed before it stay.
  void ShowProducts(const std::optional<RowSet>& rows);
  // The online products of the class (of the division, when given), of
  // the kind when it is not empty; "" or "-01" as class: all classes.
  void ShowProducts(const QString& classCode, const QString& kindCode, const QString& division = QString());

  void AddtoCartHandler(ProductOverviewContainer* tile);
  // The list's width in the browser (the page's reported width less the
  // list's distance from the page's left edge), or its design width while
  // the browser's size is not known.
  int shownWidth();
  // The list's height in the browser, as shownWidth; its design height
  // while the browser's size is not known.
  int shownHeight();
  // The width of a fill's tiles: the list's width in the browser, less its
  // scroll bar when the fill's tiles are taller than the list.
  int fillWidth();
  // Gives every tile whose picture is decoded its picture; re-arms itself
  // while pictures are pending.
  void PictureUpdateTimer_Action();

  // "scroll" with the first row the browser shows: the tiles around it.
  void event(const QString& name, int argument) override;
  void writeExtraAttributes(std::string& out) const override;
  void addRenderState(web::RenderState& state) const override;

  // The tiles the list holds, top to bottom (every row's but for fills of
  // more than kWindowTiles rows).
  const std::vector<ProductOverviewContainer*>& Content() const { return mContent; }
  // The rows of the fill, tiles or not.
  int RowCount() const { return mRows ? mRows->RowCount() : 0; }
  int LastY() const { return mLastY; }
  web::Timer* PictureUpdateTimer;

 private:
  void empty();
  // Holds the tiles of the rows from `first` on (kWindowTiles of them at
  // most): tiles outside go (their quantities kept), missing ones come.
  void placeTiles(int first);
  // Runs a fill; an error shows "Fehler <n> beim Anzeigen der
  // Warenbestände: <message>" in the message box (tiles placed stay).
  void guarded(const std::function<void()>& fill);
  // The list's end mark: shown, at the last row's bottom, while the list
  // holds fewer tiles than rows (it gives the list its full height).
  void showListEnd();
  // The first row whose tile the list holds while the browser shows `shown`.
  int windowStart(int shown) const;
  void addTile(const RowSet& rows, int row, std::shared_ptr<PhotoJob> photo);
  // The photo jobs of the rows a fill shows, on
  // `conn` under the database lock the caller holds.
  static std::vector<std::shared_ptr<PhotoJob>> photos(SQLiteDatabase& conn, const RowSet& rows);
  std::vector<ProductOverviewContainer*> mContent;
  std::vector<int> mContentRows;  // the row of each tile of mContent
  std::optional<RowSet> mRows;    // the fill's rows
  bool mOwnPhotos = false;        // rows with their photo's text
  Currency mCosts, mLimit;
  int mFirst = 0;      // the row of the first tile
  int mShownRow = 0;   // the first row the browser reported shown
  // Quantities typed into tiles the window has left, by product.
  std::unordered_map<qint64, QString> mTyped;
  web::Label* ListEnd;  // gives a windowed list its full height
  int mLastY = 0;
  int mTileWidth = 0;  // the width of the fill's tiles: the list's at the fill
};

}  // namespace shop
