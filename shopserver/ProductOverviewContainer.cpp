// The catalogue's product tile.
#include "ProductOverviewContainer.h"

#include "Session.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFormat.h"
#include "system/VexaSystem.h"

#include <algorithm>
#include <mutex>

namespace shop {

using namespace web;

namespace {

Label* label(Container* holder, const QString& name, int l, int t, int w, int h, int locks,
             const QString& style, const QString& text, int z) {
  Label* x = makeChild<Label>(holder, name, l, t, w, h, locks, style, z);
  x->text = text;
  return x;
}

constexpr int kLT = LockLeft | LockTop;
constexpr int kLTR = LockLeft | LockTop | LockRight;

// Shown until DeliveryTimeLabel_Shown() finds a delivery time among the preferences.
const QString kDefaultDeliveryTime = QStringLiteral("Lieferzeit: 3–4 Tage");

// The no-picture image: grey with a white bold caption in two centred
// lines and a dark shadow, drawn as SVG (the browser renders it).
const char* kNoPictureSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"435\" height=\"435\" viewBox=\"0 0 435 435\">"
    "<rect width=\"435\" height=\"435\" fill=\"rgb(108,108,108)\"/>"
    "<g font-family=\"Liberation Sans, Arial, Helvetica, sans-serif\" font-weight=\"bold\" font-size=\"40\" "
    "text-anchor=\"middle\">"
    "<text x=\"220\" y=\"205\" fill=\"rgb(30,30,30)\">Kein Produktfoto</text>"
    "<text x=\"220\" y=\"258\" fill=\"rgb(30,30,30)\">vorhanden</text>"
    "<text x=\"217\" y=\"202\" fill=\"#ffffff\">Kein Produktfoto</text>"
    "<text x=\"217\" y=\"255\" fill=\"#ffffff\">vorhanden</text>"
    "</g></svg>";

}  // namespace

// Workers may ask for this image at the same moment; call_once lets one of them build it while the
// others wait, and all products without a photo share the one object.
PicturePtr ProductOverviewContainer::NoPicture() {
  static std::once_flag once;
  static PicturePtr mNPicture;
  std::call_once(once, [] {
    auto p = std::make_shared<Picture>();
    p->bytes = QByteArray(kNoPictureSvg);
    p->mimeType = QStringLiteral("image/svg+xml");
    // Three times the 145 of the tile's picture well, so the square image fills the well without
    // borders.
    p->pixelWidth = p->width = 435;
    p->pixelHeight = p->height = 435;
    mNPicture = p;
  });
  return mNPicture;
}

// Runs on a worker thread and touches no tile. Blank text gives the no-picture image, while text
// that is no valid Base64 or no readable picture gives null, which leaves the picture well empty.
PicturePtr ProductOverviewContainer::decodePhoto(const QByteArray& picString) {
  if (picString.trimmed().isEmpty()) return NoPicture();
  const auto decoded =
      QByteArray::fromBase64Encoding(picString.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return nullptr;
  const std::optional<Picture> pic = readPicture(*decoded);
  if (!pic) return nullptr;
  // The box is the design size of ProductPictureWell; the two have to change together.
  return makeImageSet(*pic, 145, 145);
}

// For a caller with the photo's text at hand: the tile gets a job of its own, which neither the
// cache nor another tile shares.
ProductOverviewContainer::ProductOverviewContainer(
    const QString& controlName, qint64 rowId, const QString& Name1, const QString& name2,
    const QString& Name3, const QString& ArticleNumber, Currency GrossPrice, Currency Netprice,
    Currency DeliveryCosts, Currency DeliveryCostLimiit, const QString& Details, const QByteArray& PicString,
    qint64 TaxID, const QString& ComparisonText, Currency ComparisonAmount)
    : ProductOverviewContainer(controlName, rowId, Name1, name2, Name3, ArticleNumber, GrossPrice, Netprice,
                               DeliveryCosts, DeliveryCostLimiit, Details,
                               std::make_shared<PhotoJob>(PicString), TaxID, ComparisonText,
                               ComparisonAmount) {}

// Builds the controls at their design size, fills them from the product's data and starts the
// decoding last. A null photo is replaced by a job with empty text, so the other methods can use
// mJob without a check and the tile ends up with the no-picture image.
ProductOverviewContainer::ProductOverviewContainer(
    const QString& controlName, qint64 rowId, const QString& Name1, const QString& name2,
    const QString& Name3, const QString& ArticleNumber, Currency GrossPrice, Currency Netprice,
    Currency DeliveryCosts, Currency DeliveryCostLimiit, const QString& Details,
    std::shared_ptr<PhotoJob> photo, qint64 TaxID, const QString& ComparisonText, Currency ComparisonAmount)
    : Container(controlName), mJob(photo ? std::move(photo) : std::make_shared<PhotoJob>(QByteArray())) {
  // Design.
  setBounds(0, 0, 488, 270);
  style = QStringLiteral("styBGMainAndLine");
  scroll = Scroll::Never;
  skipOffscreen = true;
  ProductPictureWell =
      makeChild<PictureCanvas>(this, QStringLiteral("ProductPictureWell"), 12, 9, 145, 145, kLT, QString(), 18);
  Name1Label = label(this, QStringLiteral("Name1Label"), 176, 9, 272, 22, kLTR, QStringLiteral("styPrice"),
                     QStringLiteral("Untitled"), 1);
  Name2Label = label(this, QStringLiteral("Name2Label"), 176, 30, 299, 22, kLTR,
                     QStringLiteral("styArticleImportantData"), QStringLiteral("Untitled"), 2);
  Artikellabel = label(this, QStringLiteral("Artikellabel"), 176, 50, 299, 22, kLTR,
                       QStringLiteral("styArticleData"), QStringLiteral("Artikelnummer:"), 7);
  // Locked to all four edges, as the one text area that takes up the tile's spare room;
  // CalculateControlPositions() later releases the right edge.
  DetailsArea =
      label(this, QStringLiteral("DetailsArea"), 174, 72, 301, 145,
            LockLeft | LockTop | LockRight | LockBottom, QStringLiteral("styBGMainSmallText"), QString(), 10);
  DetailsArea->multiline = true;
  Preislabel = label(this, QStringLiteral("Preislabel"), 12, 163, 145, 22, kLT, QStringLiteral("styPrice"),
                     QStringLiteral("Untitled"), 3);
  subPreislabel = label(this, QStringLiteral("subPreislabel"), 12, 184, 145, 22, kLT,
                        QStringLiteral("styTextdarkgray"), QStringLiteral("einschließlich USt."), 4);
  ComparePriceLabel = label(this, QStringLiteral("ComparePriceLabel"), 12, 197, 107, 22, kLT,
                            QStringLiteral("styTextdarkgray"), QString(), 17);
  ComparePriceTextlabel = label(this, QStringLiteral("ComparePriceTextlabel"), 114, 197, 43, 22, kLT,
                                QStringLiteral("styTextdarkgrayBold"), QString(), 16);
  ComparePriceTextlabel->alignment = QStringLiteral("right");
  DeliveryCostLabel = label(this, QStringLiteral("DeliveryCostLabel"), 12, 211, 145, 22, kLT,
                            QStringLiteral("styTextdarkgray"), QString(), 5);
  deliverycostLimitLabel = label(this, QStringLiteral("deliverycostLimitLabel"), 12, 225, 145, 22, kLT,
                                 QStringLiteral("styTextdarkgray"), QString(), 6);
  DeliveryTimeLabel = label(this, QStringLiteral("DeliveryTimeLabel"), 12, 240, 145, 22, kLT,
                            QStringLiteral("styTextdarkgray"), kDefaultDeliveryTime, 8);
  ArticleCountField = makeChild<NumberField>(this, QStringLiteral("ArticleCountField"), 176, 235, 53, 22,
                                        LockLeft | LockBottom, QStringLiteral("styProductType"), 11);
  // The starting text only: mData.Quantity is not set by this constructor, which is why
  // ArticleCountField_TextChanged() has its own fallback to "1".
  ArticleCountField->text = QStringLiteral("1");
  ArticleCountField->placeholder = QStringLiteral("Anzahl");
  ArticelTotalLabel = label(this, QStringLiteral("ArticelTotalLabel"), 241, 235, 100, 22,
                            LockLeft | LockBottom, QStringLiteral("styProductType"), QStringLiteral("="), 12);
  BuyButton = makeChild<Button>(this, QStringLiteral("BuyButton"), 356, 234, 121, 22, LockRight | LockBottom,
                           QStringLiteral("styButton"), 9);
  BuyButton->caption = QStringLiteral("In den Warenkorb");
  Separator1 = makeChild<Rectangle>(this, QStringLiteral("Separator1"), 0, 269, 488, 2,
                               LockLeft | LockRight | LockBottom, QString(), 13);
  ArticleCountField->TextChanged = [this] { ArticleCountField_TextChanged(); };
  BuyButton->onAction = [this] { BuyButton_Action(); };

  // Data.
  mData.rowId = rowId;
  mData.Name1 = Name1;
  Name1Label->text = Name1;
  mData.name2 = name2;
  Name2Label->text = name2;
  mData.Name3 = Name3;
  mData.GrossPrice = GrossPrice;
  Preislabel->text = Vazizodu::CurrencyText(GrossPrice);
  mData.ArticleNumber = ArticleNumber;
  Artikellabel->text = QStringLiteral("Artikelnummer: ") + ArticleNumber;
  mDeliveryCosts = DeliveryCosts;
  mData.Netprice = Netprice;
  // Costs of zero leave the label blank instead of announcing a zero amount; the limit below is
  // treated the same way.
  if (DeliveryCosts != Currency())
    DeliveryCostLabel->text = QStringLiteral("zzgl. Versandkosten: ") + Vazizodu::CurrencyText(DeliveryCosts);
  mDeliveryCostLimiit = DeliveryCostLimiit;
  if (DeliveryCostLimiit != Currency())
    deliverycostLimitLabel->text =
        QStringLiteral("versandkostenfrei ab ") + Vazizodu::CurrencyText(DeliveryCostLimiit);
  mData.Details = Details;
  DetailsArea->text = Name3 + QStringLiteral("\n\n") + Details;
  // One piece's price, matching the "1" the field starts with.
  ArticelTotalLabel->text = QStringLiteral("= ") + Vazizodu::CurrencyText(GrossPrice);
  mData.TaxID = TaxID;
  mComparisonAmount = ComparisonAmount;
  mComparisonText = ComparisonText;
  // The text decides: without it both labels stay blank, even when a comparison amount is given.
  if (!ComparisonText.isEmpty()) {
    ComparePriceLabel->text = ComparisonText;
    ComparePriceTextlabel->text = Vazizodu::CurrencyText(ComparisonAmount);
  }

  DeliveryTimeLabel_Shown();

  // The picture, decoded in the background (once for every tile that
  // shares it).
  PhotoJob::start(mJob);
}

// The worker stores the photo under the same mutex. The pointer returned shares the picture, so
// the lock is needed only while it is copied. Null means not decoded yet or no picture; the job's
// done flag tells the two apart.
PicturePtr ProductOverviewContainer::ProductPhoto() const {
  std::lock_guard<std::mutex> lock(mJob->mutex);
  return mJob->photo;
}

// The photo is looked up at each call, not kept in mData, so a copy taken before the decoding ends
// has a null photo and doesn't gain one later.
ProductTile ProductOverviewContainer::data() const {
  ProductTile t = mData;
  t.ProductPhoto = ProductPhoto();
  return t;
}

// Takes a quantity above 0 whose line total is accepted: at a price of 2.50, a 3 stores quantity 3
// and shows a total of 7.50. A refused total restores the last quantity, and any other text is
// reset to 1. Without a session the same happens, just without a message. The list also calls this
// directly when it puts a typed quantity back into a rebuilt tile.
void ProductOverviewContainer::ArticleCountField_TextChanged() {
  const qint64 n = readQuantity(ArticleCountField->text);
  if (n > 0) {
    // A total the program cannot carry: the field back to what it showed
    // (the quantity last taken, else its "1"), the total unchanged.
    if (const QString refusal = amountRefusal(lineTotal(mData.GrossPrice, n));
        !refusal.isEmpty()) {
      if (WebSession* s = session()) s->messageBox(refusal);
      // Only the text is put back and the handler is not called again, so a price refused even for
      // one piece can't loop here.
      ArticleCountField->text = mData.Quantity > 0 ? QString::number(mData.Quantity) : QStringLiteral("1");
      return;
    }
    takeQuantity(n);
    return;
  }
  if (WebSession* s = session())
    s->messageBox(QStringLiteral("Ungültige Artikelanzahl\n\nDie Anzahl wird auf 1 zurückgesetzt."));
  // The program's "1" counts as a change of the field's text, as one typed
  // would: the change takes it, and the tile shows one piece's total, not
  // the total of the quantity before.
  ArticleCountField->text = QStringLiteral("1");
  // The field now reads "1", so this second call ends in one of the branches for a valid quantity
  // and goes no deeper.
  ArticleCountField_TextChanged();
}

// The quantity must be stored first, since TotalGrossPrice() gets no argument and can learn it
// only from the tile. The caller has already checked the total.
void ProductOverviewContainer::takeQuantity(qint64 n) {
  mData.Quantity = n;
  ArticelTotalLabel->text = QStringLiteral("= ") + Vazizodu::CurrencyText(TotalGrossPrice());
}

// Reads the field afresh instead of relying on the quantity last taken. Unlike a change of the
// text, an invalid entry stays in the field for correction and nothing is passed on.
void ProductOverviewContainer::BuyButton_Action() {
  const qint64 n = readQuantity(ArticleCountField->text);
  if (n >= 1) {
    // A line total the program cannot carry: the message, nothing raised
    // (the cart checks its own sum with the line when it takes it).
    if (const QString refusal = amountRefusal(lineTotal(mData.GrossPrice, n));
        !refusal.isEmpty()) {
      if (WebSession* s = session()) s->messageBox(refusal);
      return;
    }
    // Stored before the call below, because the receiver is handed just the tile and has to find
    // the quantity there.
    mData.Quantity = n;
    // The list clears this callback before it removes a tile; a press arriving then does nothing.
    if (AddtoCart) AddtoCart(this);
    return;
  }
  if (WebSession* s = session()) s->messageBox(QStringLiteral("Bitte eine gültige Anzahl angeben!"));
}

// Called at construction and again from shown(), so a changed preference reaches existing tiles
// when they are next shown. Without the preference the label keeps its text.
void ProductOverviewContainer::DeliveryTimeLabel_Shown() {
  if (PrefDoc::exists(QStringLiteral("company.EditDeliveryTime")))
    DeliveryTimeLabel->text =
        QStringLiteral("Lieferzeit: ") + PrefDoc::get(QStringLiteral("company.EditDeliveryTime"));
}

void ProductOverviewContainer::shown() {
  Container::shown();
  DeliveryTimeLabel_Shown();
}

// Fixes the tile's layout for the given list width. The text column gets that width less 294, held
// between 150 and 700: 488 gives 194, 900 gives 606, 400 gives 150 and 1200 gives 700.
void ProductOverviewContainer::CalculateControlPositions(int holderWidth) {
  const int d = std::max(150, std::min(700, holderWidth - 294));
  VexaSystem::DebugLog(1, QStringLiteral("Container resizing start"));
  if (Name1Label->width == d) return;
  for (Label* l : {Name1Label, Name2Label, DetailsArea, Artikellabel}) {
    l->width = d;
    // Without the right lock the column keeps this width when the tile is resized later.
    l->locks &= ~LockRight;
  }
  // The line ends where the text column ends, and the button ends with it: for d = 194 the line is
  // 176 + 194 = 370 wide and the 121 wide button starts at 249.
  Separator1->width = Artikellabel->left + d;
  Separator1->locks = LockLeft | LockBottom;
  BuyButton->left = Separator1->width - BuyButton->width;
  // Holding the left edge instead of the right keeps the button at the line's end.
  BuyButton->locks = LockLeft | LockBottom;
  VexaSystem::DebugLog(1, QStringLiteral("Container resizing to %1").arg(d));
}

// Tells whether the decoding is finished, not whether there is a picture: the list keeps its timer
// armed while a tile returns false, so an unreadable photo must count as finished too. Controls
// are changed here, on the timer's call, and not by the worker.
bool ProductOverviewContainer::PictureUpdateTimer_Action() {
  if (!mJob->done.load()) return false;
  if (!pictureShown_) {
    // Set before the attempt, so the picture is handed over once, even if that fails, while the
    // timer goes on for other tiles.
    pictureShown_ = true;
    setPicture();
  }
  return true;
}

// A null photo is passed on as well; the canvas then paints nothing. An exception ends in the
// debug log, so one tile's failure doesn't stop the list's loop over the rest.
void ProductOverviewContainer::setPicture() {
  try {
    ProductPictureWell->setImage(ProductPhoto());
  } catch (const std::exception& e) {
    VexaSystem::DebugLog(0, QStringLiteral("Caught exception 0in ProductOverviewContainer.setPicture: ") +
                                QString::fromUtf8(e.what()));
  }
}

}  // namespace shop
