// Simulated registration e-mail.
#include "EmailNewUser.h"

#include "Registration.h"
#include "db/PrefDoc.h"

namespace shop {

using namespace web;

namespace {

// A PDF document icon: white page with a folded corner, a red band with
// the letters PDF and a red ring, on a transparent background.
const char* const kPdfIcon =
    "iVBORw0KGgoAAAANSUhEUgAAAMYAAADqCAYAAAD59ToQAAAAAXNSR0IArs4c6QAAA9tJREFUeNrt3cttAkEURNHJPwCichJEYm9Z"
    "AJ5/13t9rlTbBmOOkUaAl0WSJEmSAns8Hr9mr6MCDIMDDINjFwwJDjD0pufzCQcYegcDDjD0Acb0OMDQJxhT4wBD32BMiwMM/Qdj"
    "ShxgaA2M6XCAobUwpsIBhrbAmAYHGNoKYwocYGgPjPY4wNBeGK1xgKEjMNriAENHYbTEAYbOgNEOBxg6C0YrHGDoTBhtcIChs2G0"
    "wAGGroBRHgcYugpGaRxg6EoYZXGAoathlMQBhu6AUQ4HGLoLRikcYOhOGGVwgKG7YZTAAYZGwIjHAYZGwYjGAYZGwojFAYZGw4jE"
    "AYYSYMThAEMpMKJwgKEkGDE4wFAajAgcYCgRxnAcYCgVxlAcYCgZxjAcYOg1/2YZDIEBhsAAQ63BgiGBIYEhgSGBIYEhgSGBIYEB"
    "hsAAQ2CAITDAEBhgCAwwBAYYEhgSGBIYEhgSGBIYEhgSGGAIDDAEBhgCAwyBAYbAAEMCQwJDAkMCQwJDAkMCQwIDDIEBhsAAQ2CA"
    "ITDAEBhgCAwwJDAkMCQwJDAkMCQwJDAkMMAQGGAIDDAEBhgCAwyBAYYEhgSGBIYEhgSGBIYEhgSGR19ggCEwwBAYYAgMMAQGGAID"
    "DOk4jJ9l+TWrMjDMwDADwwwMMzDMwDh2h7eW9oCPup+jHv+UnxcMMMAAAwwwwAADDDDAAAMMMMAAY90dnu38NNgu14IBBhhggAEG"
    "GGCAAQYYYIABBhhgOL/u+WB4YjkfDDCcDwYYzgcDDOeDAYbzwfAmwoqXO0edX/3NkWCAAQYYYIABBhhggAEGGGCAAQYYvS8Xulzr"
    "ci0YYIABBhhggAEGGGCAAQYYYIABRl0YPtoKBhhggAEGGGCAAQYYfjFggAEGGGCAcf+b8LpebgYDDDDAAAMMMMAAAwwwwAADDDDA"
    "yIRhBoYZGGZgmIEBhoEBhoFxfa83KKUGhgSGBIYEhgSGBIbWdMdX+oMBRjSAtP+BAQYYpUAAAgYQgIABBCBgQAEHGKr88VwwwBiK"
    "YvSZYIARhSL5fDDAGAKjym2AAUYpFHCA0QpGh9sDA4wyT1I4wCgJo/ttgwFG7F9trxpgeLXwqgEGGGCAAQYYYIABBhhggAEGFFkw"
    "ZscBhlcMKMAAAwwwwAADDDDAAAMMMMBwZcoVKTDg8O5aMOTzGGCAEfMkhQKM8jB85hsMOHxLCBhgbHvS+l4pMODwTYRgaN8T2XfX"
    "ggEHFGDoPhwCAxAgwAAECDAAAQIMfQMjMCQwJDAkMCQwwBAYYAgMMATGeTDMKgwMMzDMgmBIkiRJkqT3/QE7ohq2thgz8AAAAABJ"
    "RU5ErkJggg==";

// Returns the label still owned by the caller, so it can be adjusted before add() takes it over,
// as is done for the multiline IntroLabel. Name and style are read as Latin-1 literals, while the
// text comes as a QString because it may hold umlauts.
std::unique_ptr<Label> makeLabel(const char* name, const QString& text, const char* style, int l, int t,
                                 int w, int h, int locks, int z) {
  auto c = std::make_unique<Label>(QLatin1String(name));
  c->setBounds(l, t, w, h);
  c->locks = locks;
  c->style = QLatin1String(style);
  c->text = text;
  c->z = z;
  return c;
}

}  // namespace

// Serves both as the first text of IntroLabel and as the source for setProperties, which looks up
// "xxx" and puts the greeting there. The marker must therefore stay in the text whenever the
// wording changes.
QString EmailNewUser::bodyTemplate() {
  return QStringLiteral(
      "xxx,\n\nunter Ihrem Namen wurde ein Kundenkonto bei uns angelegt. \nWenn dies in Ihrem Sinne war, "
      "schließen Sie den Registrierungsvorgang bitte durch Klick auf den untenstehenden Link ab. \n\nWir "
      "freuen uns, Sie als neuen Kunden begrüßen zu dürfen!");
}

// Decodes the Base64 text anew on each call. PictureCanvas1_Open calls it once per process and
// keeps the decoded picture.
QByteArray EmailNewUser::attachmentPng() { return QByteArray::fromBase64(QByteArray(kPdfIcon)); }

// Each control is configured first and then moved into add(), whose returned pointer is kept in
// the member. After the move the local unique_ptr is empty, so later changes must go through the
// member. The z values are given explicitly and do not follow creation order: the canvas is
// created first but has the highest one, 10.
EmailNewUser::EmailNewUser(QString name) : Dialog(std::move(name)) {
  // The dialog's own design.
  setBounds(0, 0, 672, 378);
  style = QStringLiteral("styBGEMAil");
  kind = Kind::Modal;
  resizable = true;
  title = QStringLiteral("Registrierungsbestätigung");
  z = 1;

  // The controls, in creation order.
  auto canvas = std::make_unique<PictureCanvas>(QStringLiteral("PictureCanvas1"));
  canvas->setBounds(560, 290, 59, 78);
  canvas->locks = LockRight | LockBottom;
  canvas->z = 10;
  PictureCanvas1 = add(std::move(canvas));

  const QString untitled = QStringLiteral("Untitled");
  const int leftTopRight = LockLeft | LockTop | LockRight;
  FromLabel =
      add(makeLabel("FromLabel", untitled, "styArticleImportantData", 77, 20, 435, 22, leftTopRight, 1));
  Label2 = add(
      makeLabel("Label2", QStringLiteral("Von:"), "styTextdarkgray", 20, 21, 50, 22, LockLeft | LockTop, 2));
  ToLabel = add(makeLabel("ToLabel", untitled, "styArticleData", 77, 40, 435, 22, leftTopRight, 3));
  Label4 = add(
      makeLabel("Label4", QStringLiteral("An:"), "styTextdarkgray", 20, 40, 50, 22, LockLeft | LockTop, 4));
  Label5 = add(makeLabel("Label5", QStringLiteral("Betreff:"), "styTextdarkgray", 0, 60, 70, 22,
                         LockLeft | LockTop, 5));
  ReLabel = add(makeLabel("ReLabel", untitled, "styArticleData", 77, 60, 435, 22, leftTopRight, 6));
  for (Label* caption : {Label2, Label4, Label5}) caption->alignment = QStringLiteral("right");
  auto intro = makeLabel("IntroLabel", bodyTemplate(), "styArticleData", 39, 135, 592, 133, leftTopRight, 7);
  intro->multiline = true;
  IntroLabel = add(std::move(intro));

  auto link = std::make_unique<Link>(QStringLiteral("ReLabel2"));
  link->setBounds(39, 296, 592, 32);
  link->locks = LockLeft | LockBottom;
  link->style = QStringLiteral("styArticleData");
  link->text = QStringLiteral("Registrierung abschließen");
  link->multiline = true;
  link->z = 8;
  ReLabel2 = add(std::move(link));

  Label1 = add(makeLabel("Label1", QStringLiteral("Registrierungsbestätigung"), "styArticleImportantData", 39,
                         102, 337, 22, LockLeft | LockTop, 9));

  // Handlers and open steps of the link and the canvas.
  ReLabel2->onMouseDown = [this] { ReLabel2_MouseDown(); };
  // Both open steps are called directly here, so link target and icon are set as soon as the
  // dialog exists. They need ReLabel2 and PictureCanvas1 and therefore come after the controls.
  ReLabel2_Open();
  PictureCanvas1_Open();
  PictureCanvas1->onMouseUp = [this] { PictureCanvas1_MouseUp(); };
}

// "#" leads to no other page. The click takes effect through onMouseDown, which runs
// ReLabel2_MouseDown.
void EmailNewUser::ReLabel2_Open() { ReLabel2->url = QStringLiteral("#"); }

void EmailNewUser::PictureCanvas1_Open() {
  // The icon is one picture for every session ("DSGVOPDF").
  static const PicturePtr icon = [] {
    const std::optional<Picture> p = readPicture(attachmentPng());
    return p ? std::make_shared<const Picture>(*p) : PicturePtr();
  }();
  PictureCanvas1->setImage(icon);
}

// The handler runs before the dialog closes and has no say in it, since it returns nothing.
// Because close() follows on this object, the handler must not destroy the dialog. Without a
// handler the link simply closes it.
void EmailNewUser::ReLabel2_MouseDown() {
  const auto handler = LinkClicked;
  if (handler) handler(this);
  close();
}

void EmailNewUser::PictureCanvas1_MouseUp() {
  // Called through a copy, so the callable survives if the handler assigns a new ShowDSGVO while
  // it is running.
  const auto handler = ShowDSGVO;
  if (handler) handler(this);
}

// Overwrites the "Untitled" placeholders and the raw body text, so it belongs before the dialog is
// shown. It can be called again for another customer, because nothing is built on the labels'
// previous contents.
void EmailNewUser::setProperties(const QString& stem, const QString& salutation, const QString& name,
                                 const QString& email) {
  const QString company = PrefDoc::get(QStringLiteral("company.EditName1"));
  FromLabel->text = company;
  ToLabel->text = email;
  ReLabel->text =
      QStringLiteral("Registrierung beim Onlineshop ") + PrefDoc::get(QStringLiteral("company.EditName1"));
  // Starts from a fresh template, as the marker is already gone from the label's text after the
  // first call. Just the three characters at the found position are replaced, so a name that
  // itself contains "xxx" is left as entered.
  QString body = bodyTemplate();
  body.replace(body.indexOf(QLatin1String("xxx")), 3, greeting(stem, salutation, name));
  IntroLabel->text = body;
}

}  // namespace shop
