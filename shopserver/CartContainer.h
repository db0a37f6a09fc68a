// The cart page: the customer's cart lines as tiles on the left (the line
// list), the totals box on the right. Lines are removed or their quantities
// changed in the session's customer; the page keeps no copy of the cart.
#pragma once

#include "CartItem.h"
#include "PictureCanvas.h"
#include "ShopControls.h"
#include "web/Control.h"

#include <functional>
#include <vector>

namespace shop {

class WebUser;

// The totals box: number of lines, sum, shipping, total, and the buttons
// "Zur Kasse" and "Weiter einkaufen". It computes nothing.
class TotalCartBox : public web::Container {
 public:
  explicit TotalCartBox(QString name);
  std::function<void(TotalCartBox*)> GoCashier, GoShop;
  void Button1_Action();
  void Button2_Action();
  web::Rectangle* Rectangle1;
  web::Button* Button1;
  web::Label* ArticleCountLabel;
  web::Label* TotalBoxLabel;
  web::Label* TotalBoxLabel1;
  web::Label* TotalBoxLabel2;
  web::Label* ShippingCostLabel;
  web::Label* TotalCostLabel;
  web::Label* TotalBoxLabel3;
  web::Button* Button2;
};

// One cart line: picture, names, unit price, article number, delivery
// time, quantity field, line total and "Artikel entfernen".
class ProductCartOverviewContainer : public web::Container {
 public:
  ProductCartOverviewContainer(const QString& controlName, const CartItem& line);
  std::function<void(ProductCartOverviewContainer*)> ChangeQuantity, RemoveFromCart;

  qint64 rowId() const { return mrowId; }
  // The identity of the cart line the tile shows.
  std::uint64_t lineId() const { return mLineId; }
  const QString& Name1() const { return mName1; }
  const QString& name2() const { return mname2; }
  const QString& ArticleNumber() const { return mArticleNumber; }
  Currency GrossPrice() const { return mGrossPrice; }
  qint64 Quantity() const { return mQuantity; }
  qint64 OriginalQuantity() const { return mOriginalQuantity; }
  Currency TotalGrossPrice() const { return mGrossPrice * static_cast<std::int64_t>(mQuantity); }

  void ArticleCountField_TextChanged();
  void BuyButton_Action();
  void DeliveryTimeLabel_Shown();
  // Shows the message and puts the amount the line holds back into the
  // field, the quantity and the line total (while ChangeQuantity is
  // handled: the cart refused the new amount).
  void refuseQuantity(const QString& message);

  web::Rectangle* Separator1;
  PictureCanvas* ProductPictureWell;
  web::Label* Name1Label;
  web::Label* Name2Label;
  web::Label* Preislabel;
  web::Label* subPreislabel;
  web::Label* Artikellabel;
  web::Label* DeliveryTimeLabel;
  web::Button* BuyButton;
  NumberField* ArticleCountField;
  web::Label* ArticelTotalLabel;

 private:
  qint64 mrowId;
  std::uint64_t mLineId;
  QString mName1, mname2, mArticleNumber;
  Currency mGrossPrice;
  qint64 mQuantity, mOriginalQuantity;
};

// The scrolling list of cart line tiles, 174 pixels each.
class CartOverviewContainer : public web::Container {
 public:
  explicit CartOverviewContainer(QString name);
  std::function<void(CartOverviewContainer*, ProductCartOverviewContainer*)> ChangeQuantity, RemoveFromCart;
  // Replaces every tile by new ones from the customer's cart lines.
  void ShowProducts(WebUser& user);
  const std::vector<ProductCartOverviewContainer*>& Content() const { return mContent; }
  int LastY() const { return mLastY; }

 private:
  std::vector<ProductCartOverviewContainer*> mContent;
  std::vector<ProductCartOverviewContainer*> mRetired;
  int mLastY = 0;
  int tileNumber_ = 0;
};

class CartContainer : public web::Container {
 public:
  explicit CartContainer(QString name);
  // Reads the delivery costs and their limit from the preferences; throws
  // for a preference that is no amount (the value read so far stays).
  void open();
  // Redraws the cart lines and the totals from the customer's cart.
  void ShowCart(WebUser& user);
  void UpdateTotals(WebUser& user);
  void OverviewContainer1_RemoveFromCart(ProductCartOverviewContainer* tile);
  void OverviewContainer1_ChangeQuantity(ProductCartOverviewContainer* tile);
  Currency DeliveryCosts, DeliveryCostLimit;
  std::function<void(CartContainer*)> GoShop, GoCashier;
  // The index of the line concerned (-1 when no line matched).
  std::function<void(CartContainer*, int line)> RemoveFromCart, ChangeQuantity;
  CartOverviewContainer* OverviewContainer1;
  TotalCartBox* TotalCartBox1;

 private:
  // The index of the line the tile shows (by its identity), or -1.
  static int lineOf(WebUser& user, const ProductCartOverviewContainer* tile);
  WebUser* user();
};

}  // namespace shop
