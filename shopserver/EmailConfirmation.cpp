// The order-confirmation e-mail.
#include "EmailConfirmation.h"

#include "Session.h"
#include "WebUser.h"
#include "db/PrefDoc.h"
#include "global/VazizoduFormat.h"
#include "global/VexaTime.h"

#include <mutex>

namespace shop {

using namespace web;

namespace {

// Creates the child through makeChild, then sets text and alignment, for which makeChild takes no
// argument. The multiline flag is left alone, so callers whose text contains line breaks switch it
// on themselves, as the constructor does for IntroLabel and ReLabel2.
Label* label(Control* holder, const QString& name, int l, int t, int w, int h, int locks,
             const QString& style, const QString& text, const QString& align, int z) {
  Label* x = makeChild<Label>(holder, name, l, t, w, h, locks, style, z);
  x->text = text;
  x->alignment = align;
  return x;
}

constexpr int kLT = LockLeft | LockTop;
constexpr int kLTR = LockLeft | LockTop | LockRight;

// The "xxx" marks the place of the greeting. RefreshCustomerData works on a copy and replaces each
// "xxx" in it, so the wording must not contain that sequence anywhere else.
const QString kIntro = QStringLiteral(
    "xxx,\n\nwir bestätigen hiermit den Erhalt Ihrer kostenpflichtigen Bestellung in unserem Onlineshop über "
    "die folgenden Artikel:");

// A PDF document symbol: a sheet with a folded corner and a red band.
const char* kPdfIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"177\" height=\"210\" viewBox=\"0 0 177 210\">"
    "<path d=\"M12 4 H128 L170 46 V204 H12 Z\" fill=\"#ffffff\" stroke=\"#8a8a8a\" stroke-width=\"4\"/>"
    "<path d=\"M128 4 V46 H170\" fill=\"#e4e4e4\" stroke=\"#8a8a8a\" stroke-width=\"4\"/>"
    "<rect x=\"0\" y=\"112\" width=\"150\" height=\"58\" rx=\"6\" fill=\"#c8201e\"/>"
    "<text x=\"75\" y=\"155\" font-family=\"Liberation Sans, Arial, sans-serif\" font-weight=\"bold\" "
    "font-size=\"44\" fill=\"#ffffff\" text-anchor=\"middle\">PDF</text>"
    "<g stroke=\"#b0b0b0\" stroke-width=\"6\"><line x1=\"34\" y1=\"66\" x2=\"148\" y2=\"66\"/>"
    "<line x1=\"34\" y1=\"86\" x2=\"148\" y2=\"86\"/><line x1=\"34\" y1=\"190\" x2=\"148\" y2=\"190\"/></g>"
    "</svg>";

}  // namespace

// Builds the picture on the first call and hands the same shared object to both canvases and to
// later dialogs. call_once keeps concurrent sessions from building it twice. The pixel sizes
// repeat the width and height in the SVG text, so a change to one has to be made in the other as
// well.
PicturePtr EmailConfirmation::pdfIcon() {
  static std::once_flag once;
  static PicturePtr icon;
  std::call_once(once, [] {
    auto p = std::make_shared<Picture>();
    p->bytes = QByteArray(kPdfIconSvg);
    p->mimeType = QStringLiteral("image/svg+xml");
    p->pixelWidth = p->width = 177;
    p->pixelHeight = p->height = 210;
    icon = p;
  });
  return icon;
}

// Only builds the layout and wires the events. "Untitled" and "Column 0" to "Column 3" are
// placeholders that stay until setProperties or RefreshCustomerData fills the controls, so one of
// them has to run before the dialog is worth showing.
EmailConfirmation::EmailConfirmation(QString name) : Dialog(std::move(name)) {
  setBounds(0, 0, 672, 522);
  style = QStringLiteral("styBGEMAil");
  kind = Kind::Modal;
  title = QStringLiteral("Bestelleingangsbestätigung");
  resizable = true;
  PictureCanvas1 = makeChild<PictureCanvas>(this, QStringLiteral("PictureCanvas1"), 40, 439, 59, 70,
                                       LockLeft | LockBottom, QString(), 12);
  PictureCanvas2 = makeChild<PictureCanvas>(this, QStringLiteral("PictureCanvas2"), 111, 439, 59, 70,
                                       LockLeft | LockBottom, QString(), 13);
  FromLabel = label(this, QStringLiteral("FromLabel"), 77, 20, 435, 22, kLTR,
                    QStringLiteral("styArticleImportantData"), QStringLiteral("Untitled"), QString(), 1);
  Label2 = label(this, QStringLiteral("Label2"), 20, 21, 50, 22, kLT, QStringLiteral("styTextdarkgray"),
                 QStringLiteral("Von:"), QStringLiteral("right"), 2);
  ToLabel = label(this, QStringLiteral("ToLabel"), 77, 40, 435, 22, kLTR, QStringLiteral("styArticleData"),
                  QStringLiteral("Untitled"), QString(), 3);
  Label4 = label(this, QStringLiteral("Label4"), 20, 40, 50, 22, kLT, QStringLiteral("styTextdarkgray"),
                 QStringLiteral("An:"), QStringLiteral("right"), 4);
  Label5 = label(this, QStringLiteral("Label5"), 0, 60, 70, 22, kLT, QStringLiteral("styTextdarkgray"),
                 QStringLiteral("Betreff:"), QStringLiteral("right"), 5);
  ReLabel = label(this, QStringLiteral("ReLabel"), 77, 60, 435, 22, kLTR, QStringLiteral("styArticleData"),
                  QStringLiteral("Untitled"), QString(), 6);
  IntroLabel = label(this, QStringLiteral("IntroLabel"), 40, 135, 592, 70, kLTR,
                     QStringLiteral("styArticleData"), kIntro, QString(), 7);
  IntroLabel->multiline = true;
  ReLabel2 =
      label(this, QStringLiteral("ReLabel2"), 39, 383, 592, 41, LockLeft | LockRight | LockBottom,
            QStringLiteral("styArticleData"),
            QStringLiteral("Unsere Allgemeinen Geschäftsbedingungen und die Widerrufsbelehrung finden Sie im "
                           "Anhang.\nVielen Dank für Ihre Bestellung."),
            QString(), 9);
  ReLabel2->multiline = true;
  OrderListbox = makeChild<ListBox>(this, QStringLiteral("OrderListbox"), 39, 227, 592, 133,
                               LockLeft | LockTop | LockRight | LockBottom, QStringLiteral("styBGMain"), 8);
  // Four widths for four columns. The headings, the columnStyles and each AddRow call in
  // RefreshCustomerData follow the same order, so an added or moved column must be changed in all
  // of them.
  OrderListbox->columnWidths = QStringLiteral("55,*,110,110");
  OrderListbox->headerStyle = QStringLiteral("styTableHeader");
  OrderListbox->headings = {QStringLiteral("Column 0"), QStringLiteral("Column 1"),
                            QStringLiteral("Column 2"), QStringLiteral("Column 3")};
  OrderListbox->alternateColor = QStringLiteral("EDEDED");
  Button1 =
      makeChild<Button>(this, QStringLiteral("Button1"), 494, 488, 137, 22, LockRight | LockBottom, QString(), 10);
  Button1->caption = QStringLiteral("E-Mail schließen");
  Label1 =
      label(this, QStringLiteral("Label1"), 39, 102, 337, 22, kLT, QStringLiteral("styArticleImportantData"),
            QStringLiteral("Bestelleingangsbestätigung"), QString(), 11);
  // Lies exactly over PictureCanvas1 (same bounds and locks) with the higher z, 14 against 12, and
  // takes the click for that icon. RevocationArea does the same for PictureCanvas2. Picture and
  // area must be moved together, or the click no longer matches the icon.
  AGBArea =
      makeChild<ClickArea>(this, QStringLiteral("AGBArea"), 40, 439, 59, 70, LockLeft | LockBottom, QString(), 14);
  RevocationArea = makeChild<ClickArea>(this, QStringLiteral("RevocationArea"), 111, 439, 59, 70,
                                   LockLeft | LockBottom, QString(), 15);

  OrderListbox->onShown = [this] { OrderListbox_Shown(); };
  Button1->onAction = [this] { Button1_Action(); };
  // The callback is tested when the click comes, not here, so the owner may assign showAGB after
  // construction. Without one the click does nothing.
  AGBArea->MouseUp = [this] {
    if (showAGB) showAGB(this);
  };
  RevocationArea->MouseUp = [this] {
    if (showRevocation) showRevocation(this);
  };
  // The icons' open step.
  PictureCanvas1->setImage(pdfIcon());
  PictureCanvas2->setImage(pdfIcon());
}

// Replaces the placeholder headings and sets the column styles. It assigns fixed values and
// touches no rows, so it can run repeatedly, both from the onShown event and from
// RefreshCustomerData.
void EmailConfirmation::OrderListbox_Shown() {
  OrderListbox->headings = {QStringLiteral("Anzahl"), QStringLiteral("Artikel"),
                            QStringLiteral("Einzelpreis"), QStringLiteral("Summe")};
  OrderListbox->columnStyles = {QStringLiteral("styTextgrayRight"), QStringLiteral("styTextgray"),
                                QStringLiteral("styTextgrayRight"), QStringLiteral("styTextgrayRight")};
}

// The three values must be stored before the refresh, because the subject line reads orderNumber
// and the shipping row depends on costs and limit.
void EmailConfirmation::setProperties(const QString& number, Currency costs, Currency limit) {
  orderNumber = number;
  deliveryCosts = costs;
  deliveryCostLimit = limit;
  RefreshCustomerData();
}

// A private customer gets salutation and last name, a company its corporate name, and a company
// without a name the general form. Only "Herr" adds the "r": "Herr" and "Muster" give "Sehr
// geehrter Herr Muster". For the nameless company the salutation stays empty, and trimmed()
// removes the blank left in front, which gives "Sehr geehrte Damen und Herren" with a single
// space.
QString EmailConfirmation::greeting(const WebUser& u) {
  QString name, salutation;
  if (!u.isCompany()) {
    name = u.LastName();
    salutation = u.Salutation();
  } else if (!u.CorporateName().isEmpty()) {
    name = u.CorporateName();
    salutation = u.Salutation();
  } else {
    name = QStringLiteral("Damen und Herren");
  }
  return QStringLiteral("Sehr geehrte") +
         (salutation == QLatin1String("Herr") ? QStringLiteral("r ") : QStringLiteral(" ")) +
         (salutation + QLatin1Char(' ') + name).trimmed();
}

void EmailConfirmation::RefreshCustomerData() {
  Session* s = Session::of(this);
  // Without a session there is no customer to read, so the controls keep what they showed before,
  // while values stored by setProperties remain in the members.
  if (!s) return;
  WebUser& u = s->User();
  ToLabel->text = u.Email();
  // A missing name is told by the store itself; the sender stays empty.
  FromLabel->text = PrefDoc::get(QStringLiteral("company.EditName1"));
  // Read once and used for both date and time, so the two parts cannot fall on different sides of
  // midnight. It is the moment of filling, so a later refresh puts a new time into the subject.
  const QDateTime now = VexaTime::getDate();
  ReLabel->text = QStringLiteral("Onlineshop-Bestellung ") + orderNumber + QStringLiteral(" vom ") +
                  now.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(", ") +
                  now.toString(QStringLiteral("HH:mm"));
  OrderListbox_Shown();
  // Rows are only appended below, so a second refresh would list the order twice without this.
  OrderListbox->DeleteAllRows();
  std::vector<CartItem> lines;
  for (int i = 0; i < u.CartitemCount(); ++i) lines.push_back(u.cartItem(i));
  // The cart comes first. Once it is empty, the lines kept from the last order are used, so the
  // e-mail can still be filled after the order has taken them. If both are empty, no article rows
  // appear but the total row is still written.
  if (lines.empty()) lines = u.LastOrder();
  cartLinesAtFill = static_cast<int>(lines.size());
  Currency sum;
  for (const CartItem& line : lines) {
    OrderListbox->AddRow({QString::number(line.Quantity()) + QLatin1Char(' '),
                          line.Name1() + QLatin1Char(' ') + line.name2(),
                          Vazizodu::CurrencyText(line.GrossPrice()) + QLatin1Char(' '),
                          Vazizodu::CurrencyText(line.TotalGrossPrice()) + QLatin1Char(' ')});
    sum += line.TotalGrossPrice();
  }
  // Without delivery costs there is no shipping row at all. The limit is compared with the sum of
  // the goods alone and reaching it is enough: with costs of 4,90 and a limit of 50,00, goods for
  // 49,99 get the shipping row and total 54,89, while goods for 50,00 get the free-shipping row
  // and stay at 50,00.
  if (deliveryCosts > Currency()) {
    if (sum < deliveryCostLimit) {
      OrderListbox->AddRow({QStringLiteral("1"), QStringLiteral("zzgl. Versandkosten"),
                            Vazizodu::CurrencyText(deliveryCosts) + QLatin1Char(' '),
                            Vazizodu::CurrencyText(deliveryCosts) + QLatin1Char(' ')});
      sum += deliveryCosts;
    } else {
      OrderListbox->AddRow({QStringLiteral("0"), QStringLiteral("Versandkosten entfallen"), QString(),
                            QStringLiteral("0,00 € ")});
    }
  }
  // Must come after the shipping step, which may still have raised the sum.
  OrderListbox->AddRow({QString(), QStringLiteral("Gesamtpreis inkl. USt."), QString(),
                        Vazizodu::CurrencyText(sum) + QLatin1Char(' ')});
  IntroLabel->text = QString(kIntro).replace(QStringLiteral("xxx"), greeting(u));
}

void EmailConfirmation::Button1_Action() {
  // The copy keeps the callable alive while it runs, even if the handler reassigns CloseDialog. A
  // handler returning true has dealt with the click itself, and the dialog is then not touched
  // again; with false or no handler it closes here.
  const auto handler = CloseDialog;
  if (!(handler && handler(this))) close();
}

// Closes directly without asking CloseDialog, so a handler that returns true holds the dialog open
// only for Button1.
void EmailConfirmation::closeBoxPressed() { close(); }

}  // namespace shop
