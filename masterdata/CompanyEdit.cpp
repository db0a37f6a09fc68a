// The company editor window.
#include "CompanyEdit.h"

#include "AmountLimit.h"
#include "Anchors.h"
#include "EnhancedTabPanel.h"
#include "HTMLEdit.h"
#include "MaskedField.h"
#include "MinimalBar.h"
#include "OnlinePaymentTypes.h"
#include "db/PrefDoc.h"
#include "global/Currency.h"
#include "global/VazizoduFieldTables.h"
#include "system/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace {

constexpr int kWidth = 455;
constexpr int kHeight = 365;
const QString kPrefix = QStringLiteral("company.");

CompanyEdit::LegalTextEditor& editorHook() {
  static CompanyEdit::LegalTextEditor hook;
  return hook;
}

// Places the controls of a tab page at their design positions, which are
// given in window coordinates: whenever the page gets its geometry, each
// control moves to its design rectangle less the page's offset in the
// window. Controls marked to grow follow the window's height.
class PagePlacer : public QObject {
 public:
  PagePlacer(QWidget* page, QWidget* content) : QObject(page), page_(page), content_(content) {
    page->installEventFilter(this);
  }
  void add(QWidget* w, const QRect& designRect, bool growsWithHeight = false) {
    items_.push_back({w, designRect, growsWithHeight});
    w->setGeometry(designRect);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
      place();
    return false;
  }

 private:
  void place() {
    const QPoint origin = page_->mapTo(content_, QPoint(0, 0));
    const int grow = content_->height() - kHeight;
    for (const Item& it : items_) {
      QRect r = it.rect.translated(-origin);
      if (it.grows) r.setHeight(std::max(20, r.height() + grow));
      it.widget->setGeometry(r);
    }
  }
  struct Item {
    QWidget* widget;
    QRect rect;
    bool grows;
  };
  QWidget* page_;
  QWidget* content_;
  std::vector<Item> items_;
};

QLabel* label(QWidget* page, PagePlacer* placer, const QString& text, int x, int y, int width) {
  auto* l = new QLabel(text, page);
  placer->add(l, QRect(x, y, width, 20));
  return l;
}

QLineEdit* field(QWidget* page, PagePlacer* placer, const char* name, int x, int y, int width) {
  auto* f = new QLineEdit(page);
  f->setObjectName(QString::fromLatin1(name));
  placer->add(f, QRect(x, y, width, 22));
  return f;
}

// A money field: right-aligned, with the masks of one, two, three or five
// digits before the comma and at most two after it, installed in that order
// when it opens, before any stored value arrives. A key that fits no mask
// is dropped without a word.
MaskedField* moneyField(QWidget* page, PagePlacer* placer, const char* name, int x, int y, int width) {
  auto* f = new MaskedField(page);
  f->setObjectName(QString::fromLatin1(name));
  f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  for (const char* mask : {"#,##", "##,##", "###,##", "#####,##"}) f->setMask(QString::fromLatin1(mask));
  f->OnLostFocus = [f] { CompanyEdit::MoneyField_LostFocus(f); };
  placer->add(f, QRect(x, y, width, 22));
  return f;
}

// True when the whole text fits one of the field's masks.
bool fitsAMask(const MaskedField* field, const QString& text) {
  for (const QString& mask : field->masks()) {
    QString copy = text;
    if (MaskedField::matches(copy, mask)) return true;
  }
  return false;
}

// A text that fits none of the field's masks (an amount stored by another
// program version, say) gets a mask of its own before it is shown, so the
// field neither cuts it back nor refuses every key afterwards: digits stay
// digits, every other character stands for itself.
void acceptText(MaskedField* field, const QString& text) {
  if (text.isEmpty() || fitsAMask(field, text)) return;
  QString mask;
  for (const QChar c : text) {
    if (c.isDigit() && c.unicode() < 128) {
      mask += QLatin1Char('#');
    } else {
      mask += QLatin1Char('\\');
      mask += c;
    }
  }
  field->setMask(mask);
}

void defaultEditor(QWidget* parent, const QString& title, const QString& key, const QString& html,
                   const CompanyEdit::SaveHandler& saveClicked) {
  HTMLEdit editor(title, key, html, parent);
  editor.SaveClicked = saveClicked;
  editor.exec();
}

}  // namespace

const std::vector<CompanyEdit::LegalText>& CompanyEdit::legalTexts() {
  static const std::vector<LegalText> texts = {
      {"Impressum", "Impressum", "company.EditOnlineImprintHTML"},
      {"Kontakt", "Kontaktdaten", "company.EditOnlineContactHTML"},
      {"AGB", "AGB", "company.EditOnlineAGBHTML"},
      {"Widerruf", "Widerrufsbelehrung", "company.EditOnlineRevocationHTML"},
      {"Datenschutz", "Datenschutzverordnung", "company.EditOnlineGDPRHTML"},
  };
  return texts;
}

void CompanyEdit::setLegalTextEditor(LegalTextEditor editor) { editorHook() = std::move(editor); }

CompanyEdit::CompanyEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CompanyEdit"));
  setWindowTitle(QStringLiteral("Stammdaten - Unternehmensdaten bearbeiten"));
  setWindowFlag(Qt::Sheet, true);
  setWindowModality(Qt::WindowModal);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  content_ = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  const int barHeight = height() - kHeight;
  setMinimumSize(kWidth, 64 + barHeight);
  setMaximumSize(kWidth, 32000);

  // The design's controls use the system font at 11 points.
  QFont small = content_->font();
  small.setPixelSize(11);
  content_->setFont(small);

  tabPanel_ = new EnhancedTabPanel(content_);
  tabPanel_->setObjectName(QStringLiteral("TabPanel1"));
  tabPanel_->setGeometry(20, 14, 415, 300);
  QWidget* pages[5];
  PagePlacer* placers[5];
  const char* tabs[5] = {"Kontakt", "Steuer", "Bankverbindung", "Verkaufsfläche", "Onlineshop"};
  for (int i = 0; i < 5; ++i) {
    pages[i] = new QWidget();
    placers[i] = new PagePlacer(pages[i], content_);
    tabPanel_->addTab(pages[i], QString::fromUtf8(tabs[i]));
  }

  // The grid of the first three tabs: label and field per row.
  struct Row {
    int tab;
    const char* label;
    const char* control;
    int y;
  };
  const Row rows[] = {
      {0, "Name 1", "EditName1", 57},
      {0, "Name 2", "EditName2", 81},
      {0, "Name 3", "EditName3", 105},
      {0, "Ansprechpartner/in", "EditContactPerson", 129},
      {0, "Straße", "EditAddress", 153},
      {0, "PLZ   Ort", nullptr, 177},
      {0, "Telefon", "EditTelephone", 206},
      {0, "Telefax", "EditTelefax", 230},
      {0, "E-Mail", "EditEMail", 254},
      {0, "Webseite", "EditWebsite", 278},
      {1, "UStID", "EditSalesTaxIDNumber", 57},
      {1, "Finanzamt", "EditTaxOffice", 81},
      {1, "Steuernummer", "EditTaxID", 105},
      {2, "Bank", "EditBankData", 57},
      {2, "IBAN", "EditIBAN", 81},
      {2, "BIC", "EditBIC", 105},
  };
  for (const Row& r : rows) {
    QWidget* page = pages[r.tab];
    label(page, placers[r.tab], QString::fromUtf8(r.label), 33, r.y, 100);
    if (r.control) {
      field(page, placers[r.tab], r.control, 145, r.y, 281);
    } else {
      field(page, placers[r.tab], "EditZIPCode", 145, r.y, 63);
      field(page, placers[r.tab], "EditCity", 220, r.y, 206);
    }
  }

  // Sales area.
  label(pages[3], placers[3], QStringLiteral("Verkaufsfläche gesamt (m²)"), 33, 57, 154);
  field(pages[3], placers[3], "EditSalesRoomSQM", 33, 77, 109)
      ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // Web shop.
  QWidget* shop = pages[4];
  PagePlacer* sp = placers[4];
  label(shop, sp, QStringLiteral("Versandkosten"), 33, 57, 89);
  moneyField(shop, sp, "EditDeliveryCosts", 145, 57, 63);
  label(shop, sp, QStringLiteral("versandkostenfrei ab"), 228, 57, 123);
  moneyField(shop, sp, "EditDeliveryCostLimit", 361, 57, 65);
  label(shop, sp, QStringLiteral("Mindestbestellwert"), 33, 81, 110);
  moneyField(shop, sp, "EditMimimumCosts", 145, 81, 63);
  label(shop, sp, QStringLiteral("Pflichttexte"), 228, 81, 74);
  popupMenu1_ = new QComboBox(shop);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  for (const LegalText& t : legalTexts()) popupMenu1_->addItem(QString::fromUtf8(t.row));
  popupMenu1_->setCurrentIndex(-1);
  sp->add(popupMenu1_, QRect(314, 84, 112, 18));
  connect(popupMenu1_, &QComboBox::activated, this, [this](int) { PopupMenu1_Change(); });
  label(shop, sp, QStringLiteral("Lieferzeit"), 33, 105, 110);
  field(shop, sp, "EditDeliveryTime", 145, 105, 281);
  paymentTypes_ = new OnlinePaymentTypes(shop);
  sp->add(paymentTypes_, QRect(33, 137, 393, 169), true);

  // The buttons below the tab panel keep their distance to the bottom.
  pushClose_ = new QPushButton(QStringLiteral("Schließen"), content_);
  pushClose_->setObjectName(QStringLiteral("PushClose"));
  pushClose_->setAutoDefault(false);
  connect(pushClose_, &QPushButton::clicked, this, [this] { PushClose_Action(); });
  pushSave_ = new QPushButton(QStringLiteral("Speichern"), content_);
  pushSave_->setObjectName(QStringLiteral("PushSave"));
  pushSave_->setDefault(true);
  connect(pushSave_, &QPushButton::clicked, this, [this] { PushSave_Action(); });
  auto* anchors = new ui::Anchors(content_, QSize(kWidth, kHeight));
  anchors->add(tabPanel_, QRect(20, 14, 415, 300), ui::Anchors::All);
  anchors->add(pushClose_, QRect(20, 331, 90, 22), ui::Anchors::Left | ui::Anchors::Bottom);
  anchors->add(pushSave_, QRect(345, 331, 90, 22), ui::Anchors::Left | ui::Anchors::Bottom);

  tabPanel_->setCurrentIndex(0);
  Event_Open();
}

std::vector<QLineEdit*> CompanyEdit::textFields() const {
  std::vector<QLineEdit*> out;
  for (QLineEdit* f : content_->findChildren<QLineEdit*>()) {
    if (!f->objectName().isEmpty()) out.push_back(f);
  }
  return out;
}

void CompanyEdit::Event_Open() {
  // 1. Every text field from its preference, or empty without one.
  for (QLineEdit* f : textFields()) {
    const QString key = kPrefix + f->objectName();
    const QString stored = PrefDoc::exists(key) ? PrefDoc::get(key) : QString();
    if (auto* masked = qobject_cast<MaskedField*>(f)) acceptText(masked, stored);
    f->setText(stored);
    ui::rememberAcceptedAmount(f);
  }
  // 2. The global description of the payment-type table (not used here).
  Vazizodu::initializeOnlinePaymentTypes();
  // 3. and 4. The payment types listed, their save button disabled.
  paymentTypes_->Open();
}

void CompanyEdit::StoreFields() {
  for (QLineEdit* f : textFields()) PrefDoc::set(kPrefix + f->objectName(), f->text());
}

void CompanyEdit::Event_Close() { StoreFields(); }

void CompanyEdit::done(int result) {
  Event_Close();
  QDialog::done(result);
}

void CompanyEdit::PushClose_Action() { close(); }

void CompanyEdit::PushSave_Action() {
  StoreFields();
  close();
}

void CompanyEdit::MoneyField_LostFocus(QLineEdit* field) {
  const std::optional<Currency> amount = Currency::parse(field->text());
  // An amount the calculations cannot carry is refused as it is left.
  if (amount && !ui::acceptAmount(field, amount->toDouble())) return;
  const QString text = amount ? amount->format(QStringLiteral("-####0.00")) : QString();
  if (auto* masked = qobject_cast<MaskedField*>(field)) acceptText(masked, text);
  field->setText(text);
}

bool CompanyEdit::SaveHTMLData(const QString& key, const QString& html) {
  PrefDoc::set(key, html);
  return false;
}

void CompanyEdit::PopupMenu1_Change() {
  const QString row = popupMenu1_->currentText();
  QString title;
  QString key;
  for (const LegalText& t : legalTexts()) {
    if (row == QString::fromUtf8(t.row)) {
      title = QString::fromUtf8(t.title);
      key = QString::fromUtf8(t.key);
    }
  }
  if (title.isEmpty()) return;
  const QString html = PrefDoc::exists(key) ? PrefDoc::get(key) : QString();
  const SaveHandler save = [this](const QString& k, const QString& h) { return SaveHTMLData(k, h); };
  if (editorHook())
    editorHook()(this, title, key, html, save);
  else
    defaultEditor(this, title, key, html, save);
}
