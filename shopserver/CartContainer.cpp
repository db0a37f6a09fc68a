// The cart page, its line list, line tiles and totals box.
#include "CartContainer.h"

#include "Session.h"
#include "ShopDatabase.h"
#include "WebUser.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFormat.h"
#include "system/VexaSystem.h"

namespace shop {

using namespace web;

namespace {

// Builds the cart page from the session customer's cart lines and turns input on the tiles into
// changes of that cart. A tile reports an edit or a removal through its callback to the list,
// which passes it on to CartContainer; there the line is looked up by its identity and changed in
// the WebUser. A removal then rebuilds the list, while a new quantity refreshes just the totals.
// Tiles hold copies of a line's values, so they go stale when the cart changes elsewhere, until
// ShowCart runs. Call open() before ShowCart, or shipping is computed from the default amounts.
Label* label(Container* holder, const QString& name, int l, int t, int w, int h, int locks,
             const QString& style, const QString& text, const QString& align, int z) {
  Label* x = makeChild<Label>(holder, name, l, t, w, h, locks, style, z);
  x->text = text;
  x->alignment = align;
  return x;
}

constexpr int kLT = LockLeft | LockTop;
constexpr int kLTR = LockLeft | LockTop | LockRight;
constexpr int kTR = LockTop | LockRight;
// Serves both as the height of a tile and as the step between tiles, so they lie edge to edge: the
// third one starts at 348.
constexpr int kTileHeight = 174;

}  // namespace

// ---- TotalCartBox ----

TotalCartBox::TotalCartBox(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 174, 230);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Never;
  Rectangle1 = makeChild<Rectangle>(this, QStringLiteral("Rectangle1"), 1, 1, 172, 190, kLT,
                               QStringLiteral("styImportantBox"), 1);
  // The texts "xxx" and "Untitled" in this box are placeholders until CartContainer::UpdateTotals
  // writes the real values.
  ArticleCountLabel =
      label(this, QStringLiteral("ArticleCountLabel"), 0, 14, 174, 22, kLTR, QStringLiteral("styTextwhite"),
            QStringLiteral("xxx Artikel im Warenkorb"), QStringLiteral("center"), 3);
  TotalBoxLabel =
      label(this, QStringLiteral("TotalBoxLabel"), 70, 48, 96, 22, kLTR, QStringLiteral("styPriceunbold"),
            QStringLiteral("Untitled"), QStringLiteral("right"), 4);
  TotalBoxLabel1 =
      label(this, QStringLiteral("TotalBoxLabel1"), 8, 50, 68, 22, kLTR, QStringLiteral("styTextdarkgray"),
            QStringLiteral("Summe"), QStringLiteral("left"), 5);
  TotalBoxLabel2 =
      label(this, QStringLiteral("TotalBoxLabel2"), 8, 75, 81, 22, kLTR, QStringLiteral("styTextdarkgray"),
            QStringLiteral("+ Versand"), QStringLiteral("left"), 6);
  ShippingCostLabel =
      label(this, QStringLiteral("ShippingCostLabel"), 88, 73, 78, 22, kLTR, QStringLiteral("styPriceunbold"),
            QStringLiteral("Untitled"), QStringLiteral("right"), 7);
  TotalCostLabel = label(this, QStringLiteral("TotalCostLabel"), 70, 107, 96, 22, kLTR,
                         QStringLiteral("styPrice"), QStringLiteral("Untitled"), QStringLiteral("right"), 8);
  TotalBoxLabel3 =
      label(this, QStringLiteral("TotalBoxLabel3"), 8, 109, 81, 22, kLTR, QStringLiteral("styTextdarkgray"),
            QStringLiteral("Gesamt"), QStringLiteral("left"), 9);
  Button1 =
      makeChild<Button>(this, QStringLiteral("Button1"), 37, 143, 100, 22, kLT, QStringLiteral("styButton"), 2);
  Button1->caption = QStringLiteral("Zur Kasse");
  Button2 = makeChild<Button>(this, QStringLiteral("Button2"), 1, 200, 172, 22, LockLeft | LockBottom,
                         QStringLiteral("styButton"), 10);
  Button2->caption = QStringLiteral("Weiter einkaufen");
  // The lambdas look up GoCashier and GoShop at the click, so the owner may assign these after
  // construction, as CartContainer does.
  Button1->onAction = [this] { Button1_Action(); };
  Button2->onAction = [this] { Button2_Action(); };
}

void TotalCartBox::Button1_Action() {
  if (GoCashier) GoCashier(this);
}

void TotalCartBox::Button2_Action() {
  if (GoShop) GoShop(this);
}

// ---- ProductCartOverviewContainer ----

ProductCartOverviewContainer::ProductCartOverviewContainer(const QString& controlName, const CartItem& line)
    : Container(controlName),
      mrowId(line.DBArticleID()),
      mLineId(line.LineID()),
      mName1(line.Name1()),
      mname2(line.name2()),
      mArticleNumber(line.ArticleNumber()),
      mGrossPrice(line.GrossPrice()),
      mQuantity(line.Quantity()),
      mOriginalQuantity(line.Quantity()) {
  // The initializers above copy the values out of the line and keep no reference to it, so the
  // tile stays readable after its line has left the cart. Both quantities start equal; they differ
  // just while an edit is being handled.
  setBounds(0, 0, 500, kTileHeight);
  style = QStringLiteral("styBGMainAndLine");
  scroll = Scroll::Never;
  skipOffscreen = true;
  Separator1 = makeChild<Rectangle>(this, QStringLiteral("Separator1"), 0, 173, 500, 2,
                               LockLeft | LockRight | LockBottom, QString(), 10);
  ProductPictureWell =
      makeChild<PictureCanvas>(this, QStringLiteral("ProductPictureWell"), 20, 9, 145, 145, kLT, QString(), 11);
  Name1Label = label(this, QStringLiteral("Name1Label"), 176, 9, 313, 22, kLTR, QStringLiteral("styPrice"),
                     mName1, QString(), 1);
  Name2Label = label(this, QStringLiteral("Name2Label"), 176, 30, 304, 22, kLTR,
                     QStringLiteral("styArticleImportantData"), mname2, QString(), 2);
  Preislabel = label(this, QStringLiteral("Preislabel"), 335, 74, 145, 19, kTR, QStringLiteral("styPrice"),
                     Vazizodu::CurrencyText(mGrossPrice), QStringLiteral("right"), 3);
  subPreislabel =
      label(this, QStringLiteral("subPreislabel"), 335, 93, 145, 22, kTR, QStringLiteral("styTextdarkgray"),
            QStringLiteral("einschließlich USt."), QStringLiteral("right"), 4);
  Artikellabel =
      label(this, QStringLiteral("Artikellabel"), 176, 50, 304, 22, kLTR, QStringLiteral("styArticleData"),
            QStringLiteral("Artikelnummer: ") + mArticleNumber, QString(), 5);
  DeliveryTimeLabel = label(this, QStringLiteral("DeliveryTimeLabel"), 335, 105, 145, 22, kTR,
                            QStringLiteral("styTextdarkgray"), QStringLiteral("Lieferzeit: 3–4 Tage"),
                            QStringLiteral("right"), 6);
  BuyButton =
      makeChild<Button>(this, QStringLiteral("BuyButton"), 176, 132, 125, 22, kLT, QStringLiteral("styButton"), 7);
  BuyButton->caption = QStringLiteral("Artikel entfernen");
  ArticleCountField = makeChild<NumberField>(this, QStringLiteral("ArticleCountField"), 313, 132, 63, 22, kLT,
                                        QStringLiteral("styArticleData"), 8);
  ArticleCountField->placeholder = QStringLiteral("Anzahl");
  // Filled before TextChanged is assigned below, so this first value cannot reach the handler as
  // if the customer had typed it.
  ArticleCountField->text = QString::number(mQuantity);
  ArticelTotalLabel =
      label(this, QStringLiteral("ArticelTotalLabel"), 388, 132, 92, 22, kTR, QStringLiteral("styPrice"),
            Vazizodu::CurrencyText(TotalGrossPrice()), QStringLiteral("right"), 9);
  ArticleCountField->TextChanged = [this] { ArticleCountField_TextChanged(); };
  BuyButton->onAction = [this] { BuyButton_Action(); };
  // Called directly here to replace the default delivery time set above when the preference
  // exists.
  DeliveryTimeLabel_Shown();
  // A picture that fails to load is logged and the tile stays without it; otherwise the exception
  // would leave the constructor and break off the rebuild of the whole list.
  try {
    ProductPictureWell->setImage(line.ProductPhoto());
  } catch (const std::exception& e) {
    VexaSystem::DebugLog(
        0, QStringLiteral("Caught exception 0in ProductCartOverviewContainer.ProductPictureWell.Shown: ") +
               QString::fromUtf8(e.what()));
  }
}

void ProductCartOverviewContainer::DeliveryTimeLabel_Shown() {
  if (PrefDoc::exists(QStringLiteral("company.EditDeliveryTime")))
    DeliveryTimeLabel->text =
        QStringLiteral("Lieferzeit: ") + PrefDoc::get(QStringLiteral("company.EditDeliveryTime"));
}

// Takes a typed quantity through to the cart. With 2 held and 5 typed, mQuantity becomes 5, the
// line total follows and the handler runs. If the cart accepts, mOriginalQuantity ends as 5; if it
// refuses, refuseQuantity has set mQuantity back to 2 and the last assignment stores 2 again.
void ProductCartOverviewContainer::ArticleCountField_TextChanged() {
  const qint64 n = readQuantity(ArticleCountField->text);
  // An unchanged amount needs no work. Should refuseQuantity's write to the field trigger this
  // method again, that call ends here too.
  if (n == mOriginalQuantity) return;
  if (n < 1) {
    refuseQuantity(
        QStringLiteral("Ungültige Artikelanzahl\n\nDie Anzahl wird auf den Originalwert zurückgesetzt."));
    return;
  }
  // Must be set before the handler runs, since CartContainer reads the new amount from Quantity().
  mQuantity = n;
  ArticelTotalLabel->text = Vazizodu::CurrencyText(TotalGrossPrice());
  const auto handler = ChangeQuantity;  // a copy: the handler may rebuild the list
  // The tile has to outlive this call because mOriginalQuantity is written afterwards. One
  // ShowProducts inside the handler merely hides the tile; a second one would remove it.
  if (handler) handler(this);
  // The amount now held: the new one, or the old one where the cart
  // refused the new one.
  mOriginalQuantity = mQuantity;
}

// Without a session the message is dropped, but the old amount is restored all the same.
void ProductCartOverviewContainer::refuseQuantity(const QString& message) {
  if (WebSession* s = session()) s->messageBox(message);
  // Comes before the total below, which TotalGrossPrice() computes from mQuantity.
  mQuantity = mOriginalQuantity;
  ArticleCountField->text = QString::number(mOriginalQuantity);
  ArticelTotalLabel->text = Vazizodu::CurrencyText(TotalGrossPrice());
}

void ProductCartOverviewContainer::BuyButton_Action() {
  const auto handler = RemoveFromCart;  // a copy: the handler rebuilds the list
  if (handler) handler(this);
}

// ---- CartOverviewContainer ----

CartOverviewContainer::CartOverviewContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 500, 260);
  scroll = Scroll::Automatic;
  z = 1;
}

// Works with two generations of tiles. If Line1 and Line2 are shown and Line1's button removes its
// line, both are hidden and kept in mRetired, and Line3 is created for the remaining line. The
// next rebuild removes Line1 and Line2 and retires Line3. The button handler of Line1 can
// therefore return into an object that still exists.
void CartOverviewContainer::ShowProducts(WebUser& user) {
  // The tiles of the rebuild before the last go now; those of the last one
  // are only hidden, as one of them may be the caller of this rebuild.
  for (ProductCartOverviewContainer* tile : mRetired) {
    tile->ChangeQuantity = nullptr;
    tile->RemoveFromCart = nullptr;
    remove(tile);
  }
  mRetired.clear();
  for (ProductCartOverviewContainer* tile : mContent) {
    // Hidden and disabled, since a retired tile stays a child of the list and may show a line that
    // is no longer in the cart.
    tile->visible = false;
    tile->enabled = false;
    mRetired.push_back(tile);
  }
  mContent.clear();
  mLastY = 0;
  for (int i = 0; i < user.CartitemCount(); ++i) {
    // The number keeps counting across rebuilds, so a new tile never shares its name with a
    // retired one that is still in the list.
    auto tile = std::make_unique<ProductCartOverviewContainer>(QStringLiteral("Line%1").arg(++tileNumber_),
                                                               user.cartItem(i));
    // Uses the list's present width instead of the 500 from the tile's constructor, as the list
    // may have been resized since.
    tile->setBounds(0, mLastY, width, kTileHeight);
    tile->locks = LockLeft | LockTop | LockRight;
    ProductCartOverviewContainer* raw = add(std::move(tile));
    mLastY += kTileHeight;
    // Reads the list's own callback when the event comes and adds the list as sender. The captured
    // list outlives the lambda's use because it owns the tile.
    raw->RemoveFromCart = [this](ProductCartOverviewContainer* t) {
      if (RemoveFromCart) RemoveFromCart(this, t);
    };
    raw->ChangeQuantity = [this](ProductCartOverviewContainer* t) {
      if (ChangeQuantity) ChangeQuantity(this, t);
    };
    mContent.push_back(raw);
  }
}

// ---- CartContainer ----

CartContainer::CartContainer(QString name) : Container(std::move(name)) {
  setBounds(0, 0, 772, 300);
  style = QStringLiteral("styBGMain");
  scroll = Scroll::Never;
  OverviewContainer1 =
      makeChild<CartOverviewContainer>(this, QStringLiteral("OverviewContainer1"), 39, 20, 500, 260,
                                  LockLeft | LockTop | LockRight | LockBottom, QString(), 1);
  TotalCartBox1 = makeChild<TotalCartBox>(this, QStringLiteral("TotalCartBox1"), 578, 20, 174, 230, kTR,
                                     QStringLiteral("styBGMain"), 2);
  // Connected once here; the tiles themselves are wired anew in each ShowProducts, so this link
  // survives rebuilds.
  OverviewContainer1->RemoveFromCart = [this](CartOverviewContainer*, ProductCartOverviewContainer* t) {
    OverviewContainer1_RemoveFromCart(t);
  };
  OverviewContainer1->ChangeQuantity = [this](CartOverviewContainer*, ProductCartOverviewContainer* t) {
    OverviewContainer1_ChangeQuantity(t);
  };
  TotalCartBox1->GoShop = [this](TotalCartBox*) {
    if (GoShop) GoShop(this);
  };
  TotalCartBox1->GoCashier = [this](TotalCartBox*) {
    if (GoCashier) GoCashier(this);
  };
}

// A preference that yields no value leaves the current amount unchanged. The costs are read first,
// so if reading the limit throws, new costs stand beside the previous limit.
void CartContainer::open() {
  if (const auto c = preferenceAmount(QStringLiteral("company.editDeliveryCosts"))) DeliveryCosts = *c;
  if (const auto l = preferenceAmount(QStringLiteral("company.editDeliveryCostLimit")))
    DeliveryCostLimit = *l;
}

WebUser* CartContainer::user() {
  Session* s = Session::of(this);
  return s ? &s->User() : nullptr;
}

// Compares identities rather than positions, because removing a line shifts the indices of those
// behind it, and rather than article ids, because two lines may show the same product.
int CartContainer::lineOf(WebUser& u, const ProductCartOverviewContainer* tile) {
  for (int i = 0; i < u.CartitemCount(); ++i) {
    const CartItem& line = u.cartItem(i);
    if (line.LineID() == tile->lineId()) return i;
  }
  return -1;
}

void CartContainer::ShowCart(WebUser& u) {
  OverviewContainer1->ShowProducts(u);
  UpdateTotals(u);
}

// Sums the cart afresh on each call. With a limit of 50 and costs of 4.90, a sum of 30 gives
// shipping 4.90 and a total of 34.90; a sum of exactly 50 ships free.
void CartContainer::UpdateTotals(WebUser& u) {
  Currency sum;
  for (int i = 0; i < u.CartitemCount(); ++i) sum += u.cartItem(i).TotalGrossPrice();
  // A limit equal to the default amount means that no shipping is charged, whatever DeliveryCosts
  // holds.
  const Currency shipping =
      DeliveryCostLimit != Currency() && sum < DeliveryCostLimit ? DeliveryCosts : Currency();
  TotalCartBox1->ShippingCostLabel->text = Vazizodu::CurrencyText(shipping);
  TotalCartBox1->TotalBoxLabel->text = Vazizodu::CurrencyText(sum);
  TotalCartBox1->TotalCostLabel->text = Vazizodu::CurrencyText(sum + shipping);
  // Counts lines, not pieces: two lines of three pieces each are shown as 2.
  TotalCartBox1->ArticleCountLabel->text =
      QString::number(u.CartitemCount()) + QStringLiteral(" Artikel im Warenkorb");
}

// If the tile's line is no longer in the cart, nothing is removed, but the redraw still brings the
// list up to date and the callback gets -1.
void CartContainer::OverviewContainer1_RemoveFromCart(ProductCartOverviewContainer* tile) {
  WebUser* u = user();
  if (!u) return;
  const int i = lineOf(*u, tile);
  if (i >= 0) u->removecartitem(i);
  ShowCart(*u);  // the tile is gone afterwards
  // The index is the one the line had before its removal; by now another line may stand there.
  if (RemoveFromCart) RemoveFromCart(this, i);
}

void CartContainer::OverviewContainer1_ChangeQuantity(ProductCartOverviewContainer* tile) {
  WebUser* u = user();
  if (!u) return;
  const int i = lineOf(*u, tile);
  if (i >= 0) {
    // An amount the program cannot carry leaves the cart and the tile as
    // they were.
    if (const QString refusal = u->setQuantity(i, tile->Quantity()); !refusal.isEmpty()) {
      // Resets the tile while its ArticleCountField_TextChanged is still running. Returning here
      // skips the totals and the callback, as the cart has not changed.
      tile->refuseQuantity(refusal);
      return;
    }
  }
  // No rebuild is needed, because the tile has already updated its own line total.
  UpdateTotals(*u);
  if (ChangeQuantity) ChangeQuantity(this, i);
}

}  // namespace shop
