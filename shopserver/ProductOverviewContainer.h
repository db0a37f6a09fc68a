// The product tile of the catalogue: picture, names, gross price with its
// tax note, delivery notes, delivery time, comparison price, article
// number, the third name line with the details, a quantity field with its
// running total and the buy button. The picture is decoded on the server's
// worker pool; the product list hands finished pictures to the tiles.
#pragma once

#include "CartItem.h"
#include "PhotoCache.h"
#include "PictureCanvas.h"
#include "ShopControls.h"
#include "web/Control.h"

#include <QByteArray>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace shop {

class ProductOverviewContainer : public web::Container {
 public:
  // Builds the design, shows the product and posts its picture decoder.
  ProductOverviewContainer(const QString& controlName, qint64 rowId, const QString& Name1,
                           const QString& name2, const QString& Name3, const QString& ArticleNumber,
                           Currency GrossPrice, Currency Netprice, Currency DeliveryCosts,
                           Currency DeliveryCostLimiit, const QString& Details, const QByteArray& PicString,
                           qint64 TaxID, const QString& ComparisonText, Currency ComparisonAmount);
  // The same with the photo's decoding shared with other tiles (the
  // catalogue's photo cache); starts it unless it has been started.
  ProductOverviewContainer(const QString& controlName, qint64 rowId, const QString& Name1,
                           const QString& name2, const QString& Name3, const QString& ArticleNumber,
                           Currency GrossPrice, Currency Netprice, Currency DeliveryCosts,
                           Currency DeliveryCostLimiit, const QString& Details,
                           std::shared_ptr<PhotoJob> photo, qint64 TaxID, const QString& ComparisonText,
                           Currency ComparisonAmount);

  // Raised by the buy button after a valid quantity was stored.
  std::function<void(ProductOverviewContainer*)> AddtoCart;

  qint64 rowId() const { return mData.rowId; }
  const QString& Name1() const { return mData.Name1; }
  const QString& name2() const { return mData.name2; }
  const QString& Name3() const { return mData.Name3; }
  const QString& ArticleNumber() const { return mData.ArticleNumber; }
  Currency GrossPrice() const { return mData.GrossPrice; }
  Currency Netprice() const { return mData.Netprice; }
  Currency DeliveryCosts() const { return mDeliveryCosts; }
  Currency DeliveryCostLimiit() const { return mDeliveryCostLimiit; }
  const QString& Details() const { return mData.Details; }
  qint64 TaxID() const { return mData.TaxID; }
  qint64 Quantity() const { return mData.Quantity; }
  const QString& ComparisonText() const { return mComparisonText; }
  Currency ComparisonAmount() const { return mComparisonAmount; }
  Currency TotalGrossPrice() const { return lineTotal(mData.GrossPrice, mData.Quantity); }
  // The decoded picture; null until the decoder finished, and for good
  // when the photo does not decode.
  web::PicturePtr ProductPhoto() const;
  // What a cart line copies from the tile.
  ProductTile data() const;

  // Handlers.
  void ArticleCountField_TextChanged();
  void BuyButton_Action();
  void DeliveryTimeLabel_Shown();
  // Lays the tile out for a holder `holderWidth` pixels wide: names,
  // article number and details min(700, holderWidth - 294) wide (at least
  // 150), the separator and the buy button ending with them.
  void CalculateControlPositions(int holderWidth);
  // Shows the decoded picture once it is there; true when the decoder has
  // finished (with or without a picture).
  bool PictureUpdateTimer_Action();
  void setPicture();
  void shown() override;

  // The shared no-picture image "KeinBild" (435 x 435), made once.
  static web::PicturePtr NoPicture();
  // Decodes a photo text (Base64 of a PNG or JPEG) into the 145 x 145 image
  // set; null when it is no picture. An empty text gives NoPicture().
  static web::PicturePtr decodePhoto(const QByteArray& picString);

  PictureCanvas* ProductPictureWell;
  web::Label* Name1Label;
  web::Label* Name2Label;
  web::Label* Artikellabel;
  web::Label* DetailsArea;
  web::Label* Preislabel;
  web::Label* subPreislabel;
  web::Label* ComparePriceLabel;
  web::Label* ComparePriceTextlabel;
  web::Label* DeliveryCostLabel;
  web::Label* deliverycostLimitLabel;
  web::Label* DeliveryTimeLabel;
  NumberField* ArticleCountField;
  web::Label* ArticelTotalLabel;
  web::Button* BuyButton;
  web::Rectangle* Separator1;

 private:
  // `n` pieces as the field's quantity, and their total shown.
  void takeQuantity(qint64 n);

  ProductTile mData;
  Currency mDeliveryCosts, mDeliveryCostLimiit;
  QString mComparisonText;
  Currency mComparisonAmount;
  // The decoder's result, shared with the worker that fills it.
  std::shared_ptr<PhotoJob> mJob;
  bool pictureShown_ = false;
};

}  // namespace shop
