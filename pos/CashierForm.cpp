// The register's form, built from its design tables: positions in points of
// the content area (also inside group boxes and tab pages), captions,
// initial states and the tokens of the keys.
#include "Cashier.h"

#include "DeferredCall.h"
#include "FieldListStyle.h"
#include "FillPopup.h"
#include "MaskedField.h"
#include "MinimalBar.h"
#include "RecordEngine.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduFormat.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

enum class Kind { Label, Field, Masked, Popup };

// A label, text field or popup: container 0 the window, 1-4 the group
// boxes, 10-13 the pages of the tab panel.
struct FieldDef {
  Kind kind;
  const char* name;
  int container;
  int x, y, w, h;
  const char* text;
  bool enabled;
  bool visible;
};

// clang-format off
const FieldDef kFields[] = {
  {Kind::Field, "EditDateTime", 4, 395, 421, 178, 20, "Date Time", false, true},
  {Kind::Field, "EditUser", 4, 395, 442, 178, 20, "User", false, true},
  {Kind::Field, "EditCashierName", 4, 395, 463, 178, 20, "CashierName", false, true},
  {Kind::Field, "TextFieldChange", 3, 486, 345, 87, 21, "", false, true},
  {Kind::Field, "TextFieldCash", 3, 486, 315, 87, 21, "", false, true},
  {Kind::Field, "TextFieldTotal", 3, 486, 285, 87, 21, "", false, true},
  {Kind::Label, "StaticText3", 3, 394, 285, 88, 19, "Summe", true, true},
  {Kind::Label, "StaticText6", 3, 394, 345, 88, 19, "R\u00FCckgeld", true, true},
  {Kind::Field, "EditUserID", 3, 394, 388, 53, 22, "UserID ", false, false},
  {Kind::Label, "StaticText4", 0, 394, 315, 88, 19, "Gegeben", true, true},
  // Page "Position".
  {Kind::Label, "StaticText5", 10, 30, 46, 102, 19, "GTIN/EAN", true, true},
  {Kind::Field, "EditEAN", 10, 30, 66, 113, 22, "1-3-5-7-9-1-3", true, true},
  {Kind::Label, "StaticText1", 10, 177, 46, 100, 19, "Art.-Nr.", true, true},
  {Kind::Field, "EditNumber", 10, 177, 66, 114, 22, "", true, true},
  {Kind::Label, "StaticText2", 10, 303, 46, 40, 19, "Menge", true, true},
  {Kind::Masked, "EditItemQuantity", 10, 303, 66, 45, 22, "", true, true},
  {Kind::Label, "StaticText24", 10, 360, 46, 45, 19, "Einheit", true, true},
  {Kind::Popup, "PopupUnitSel", 10, 360, 66, 98, 22, "", false, true},
  {Kind::Label, "StaticText10", 10, 470, 46, 114, 19, "Bruttoverkaufspreis", true, true},
  {Kind::Field, "EditGrossPrice", 10, 470, 66, 103, 22, "", false, true},
  {Kind::Label, "StaticText7", 10, 30, 96, 100, 19, "Bezeichnung 1", true, true},
  {Kind::Field, "EditName1", 10, 30, 116, 260, 22, "", false, true},
  {Kind::Label, "StaticText8", 10, 303, 96, 100, 19, "Bezeichnung 2", true, true},
  {Kind::Field, "EditName2", 10, 303, 116, 270, 22, "", false, true},
  // Page "Kalkulation".
  {Kind::Label, "StaticText9", 11, 33, 46, 131, 19, "EK-Preis (netto)", true, true},
  {Kind::Field, "EditNetPrice", 11, 33, 66, 150, 22, "", false, true},
  {Kind::Label, "StaticText12", 11, 228, 46, 137, 19, "Steuersatz in Prozent", true, true},
  {Kind::Field, "EditTaxAmount", 11, 228, 66, 150, 22, "", false, true},
  {Kind::Label, "StaticText14", 11, 423, 46, 137, 19, "Item Price", true, false},
  {Kind::Field, "EditItemPrice", 11, 423, 66, 150, 22, "", false, false},
  {Kind::Label, "StaticText11", 11, 33, 96, 140, 19, "ID", true, false},
  {Kind::Field, "EditID", 11, 33, 116, 150, 22, "", false, false},
  {Kind::Label, "StaticText13", 11, 228, 96, 137, 19, "Item ID", true, false},
  {Kind::Field, "EditItemID", 11, 228, 116, 150, 22, "ID", false, false},
  {Kind::Label, "StaticText15", 11, 423, 96, 134, 19, "Unit ID", true, false},
  {Kind::Field, "EditUnitID", 11, 423, 116, 150, 22, "ID", false, false},
  // Page "Sortiment".
  {Kind::Label, "StaticText16", 12, 33, 46, 100, 19, "Warenbereich", true, true},
  {Kind::Field, "EditDivision", 12, 33, 66, 150, 22, "", false, true},
  {Kind::Label, "StaticText17", 12, 228, 46, 139, 19, "Warengruppe", true, true},
  {Kind::Field, "EditProductClass", 12, 228, 66, 150, 22, "", false, true},
  {Kind::Label, "StaticText18", 12, 423, 46, 140, 19, "Warenart", true, true},
  {Kind::Field, "EditProductKind", 12, 423, 66, 150, 22, "", false, true},
  // Page "Rabatt".
  {Kind::Label, "StaticText25", 13, 30, 46, 131, 19, "Preisnachlass in \u20AC", true, true},
  {Kind::Field, "EditDiscountItemPrice", 13, 30, 66, 150, 22, "", false, true},
  {Kind::Label, "StaticText26", 13, 225, 46, 137, 19, "Preisnachlass in %", true, true},
  {Kind::Field, "EditDiscountItemPercent", 13, 225, 66, 150, 22, "", false, true},
  // Hidden carriers of the window.
  {Kind::Popup, "PopupTax", 0, 85, 515, 30, 21, "", true, false},
  {Kind::Field, "EditElectronicCash", 0, 127, 514, 12, 22, "", false, false},
  {Kind::Field, "EditDirectDebit", 0, 151, 505, 13, 22, "", false, false},
  {Kind::Field, "EditCustomerCard", 0, 191, 515, 12, 22, "", false, false},
  {Kind::Field, "EditCashierID", 0, 429, 506, 10, 22, "CashierID", false, false},
};

// The keys: container 1 keypad, 2 function keys, 0 the window, 10 the page
// "Position".
struct KeyDef {
  const char* name;
  int container;
  int x, y, w, h;
  const char* caption;
  const char* token;  // "" for keys that send none
  bool enabled;
};

const KeyDef kKeys[] = {
  {"PushButtonReturns", 2, 283, 285, 88, 22, "Retoure", "RETOURE", true},
  {"PushButtonCancellation", 2, 283, 315, 88, 22, "Storno", "STORNO", true},
  {"PushButton10", 2, 283, 345, 88, 22, "Bon", "RCPT", true},
  {"PushButtonDirectDebit", 2, 283, 374, 88, 22, "Lastschrift", "CH2", true},
  {"PushButtonElectrCash", 2, 283, 403, 88, 22, "girocard", "CH1", true},
  {"PushButtonCustomerCard", 2, 283, 432, 88, 22, "Kundenkarte", "CH3", true},
  {"PushButtonSubtotal", 2, 283, 461, 88, 22, "Abschluss", "TM", false},
  {"PushButtonDisposal", 1, 31, 285, 69, 22, "Einlage", "DIS", true},
  {"PushButtonRemoval", 1, 112, 285, 69, 22, "Entnahme", "RMV", true},
  {"PushButtonBackspace", 1, 192, 285, 69, 22, "<----", "BACKSP", true},
  {"PushButtonDiscountCash", 1, 31, 315, 69, 22, "P\u00C4 \u20AC", "$", true},
  {"PushButtonDiscountPercent", 1, 112, 315, 69, 22, "P\u00C4 %", "%", true},
  {"PushButtonClear", 1, 192, 315, 69, 22, "Feld l\u00F6schen", "CL", true},
  {"PushButton7", 1, 31, 345, 69, 22, "7", "7", true},
  {"PushButton8", 1, 112, 345, 69, 22, "8", "8", true},
  {"PushButton9", 1, 192, 345, 69, 22, "9", "9", true},
  {"PushButton4", 1, 31, 374, 69, 22, "4", "4", true},
  {"PushButton5", 1, 112, 374, 69, 22, "5", "5", true},
  {"PushButton6", 1, 192, 374, 69, 22, "6", "6", true},
  {"PushButton1", 1, 31, 403, 69, 22, "1", "1", true},
  {"PushButton2", 1, 112, 403, 69, 22, "2", "2", true},
  {"PushButton3", 1, 192, 403, 69, 22, "3", "3", true},
  {"PushButton0", 1, 31, 432, 69, 22, "0", "0", true},
  {"PushButton00", 1, 111, 432, 69, 22, "00", "00", true},
  {"PushButtonDecimalSeperator", 1, 192, 432, 69, 22, ".", ".", true},
  {"PushButtonEnter", 1, 31, 461, 231, 22, "Enter", "ENTER", true},
  {"PushButton11", 10, 146, 66, 25, 22, "?", "?", true},
  {"PushButtonClose", 0, 494, 506, 90, 22, "Schlie\u00DFen", "", true},
};
// clang-format on

struct BoxDef {
  const char* name;
  int x, y, w, h;
};
const BoxDef kBoxes[] = {
    {"GroupBox1", 20, 274, 252, 222},
    {"GroupBox2", 273, 274, 110, 222},
    {"GroupBox3", 384, 274, 200, 136},
    {"GroupBox4", 384, 409, 200, 87},
};

}  // namespace

void Cashier::buildForm() {
  content_ = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  QFont font = this->font();
  font.setPixelSize(11);
  content_->setFont(font);

  // Containers: the group boxes, the tab panel and its four pages.
  QWidget* containers[14] = {content_};
  QPoint origins[14] = {QPoint(0, 0)};
  QGroupBox* boxes[4] = {};
  for (int i = 0; i < 4; ++i) {
    auto* box = new QGroupBox(content_);
    box->setObjectName(QString::fromLatin1(kBoxes[i].name));
    box->setGeometry(kBoxes[i].x, kBoxes[i].y, kBoxes[i].w, kBoxes[i].h);
    boxes[i] = box;
    containers[i + 1] = box;
    origins[i + 1] = QPoint(kBoxes[i].x, kBoxes[i].y);
  }
  GroupBox1 = boxes[0];
  GroupBox2 = boxes[1];
  GroupBox3 = boxes[2];
  GroupBox4 = boxes[3];

  ListBoxItems = new QTableWidget(content_);
  ListBoxItems->setObjectName(QStringLiteral("ListBoxItems"));
  ListBoxItems->setGeometry(20, 164, 564, 101);
  ListBoxItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListBoxItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListBoxItems->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBoxItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBoxItems->verticalHeader()->hide();

  TabPanel1 = new QTabWidget(content_);
  TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
  TabPanel1->setGeometry(20, 12, 564, 140);
  const char* pages[] = {"Position", "Kalkulation", "Sortiment", "Rabatt"};
  for (int p = 0; p < 4; ++p) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabPanel1Page%1").arg(p));
    TabPanel1->addTab(page, QString::fromUtf8(pages[p]));
    containers[10 + p] = page;
  }
  // Positions on the pages are given in the window's points: the pages start
  // below the tab bar, inside the panel's frame.
  const int tabBar = TabPanel1->tabBar()->sizeHint().height();
  for (int p = 0; p < 4; ++p) origins[10 + p] = QPoint(20 + 1, 12 + tabBar + 1);

  for (const FieldDef& d : kFields) {
    QWidget* parent = containers[d.container];
    const QPoint o = origins[d.container];
    const QString name = QString::fromLatin1(d.name);
    QWidget* w = nullptr;
    switch (d.kind) {
      case Kind::Label:
        w = new QLabel(QString::fromUtf8(d.text), parent);
        break;
      case Kind::Field:
        w = new QLineEdit(QString::fromUtf8(d.text), parent);
        break;
      case Kind::Masked: {
        auto* m = new MaskedField(parent);
        m->setText(QString::fromUtf8(d.text));
        w = m;
        break;
      }
      case Kind::Popup:
        w = new QComboBox(parent);
        break;
    }
    w->setObjectName(name);
    w->setGeometry(d.x - o.x(), d.y - o.y(), d.w, d.h);
    w->setEnabled(d.enabled);
    if (!d.visible) w->setVisible(false);
  }
  auto line = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
  EditEAN = line("EditEAN");
  EditNumber = line("EditNumber");
  EditItemQuantity = findChild<MaskedField*>(QStringLiteral("EditItemQuantity"));
  PopupUnitSel = findChild<QComboBox*>(QStringLiteral("PopupUnitSel"));
  PopupTax = findChild<QComboBox*>(QStringLiteral("PopupTax"));
  EditGrossPrice = line("EditGrossPrice");
  EditName1 = line("EditName1");
  EditName2 = line("EditName2");
  EditNetPrice = line("EditNetPrice");
  EditTaxAmount = line("EditTaxAmount");
  EditItemPrice = line("EditItemPrice");
  EditID = line("EditID");
  EditItemID = line("EditItemID");
  EditUnitID = line("EditUnitID");
  EditDivision = line("EditDivision");
  EditProductClass = line("EditProductClass");
  EditProductKind = line("EditProductKind");
  EditDiscountItemPrice = line("EditDiscountItemPrice");
  EditDiscountItemPercent = line("EditDiscountItemPercent");
  TextFieldTotal = line("TextFieldTotal");
  TextFieldCash = line("TextFieldCash");
  TextFieldChange = line("TextFieldChange");
  EditUserID = line("EditUserID");
  EditDateTime = line("EditDateTime");
  EditUser = line("EditUser");
  EditCashierName = line("EditCashierName");
  EditElectronicCash = line("EditElectronicCash");
  EditDirectDebit = line("EditDirectDebit");
  EditCustomerCard = line("EditCustomerCard");
  EditCashierID = line("EditCashierID");
  for (QLineEdit* amount : {TextFieldTotal, TextFieldCash, TextFieldChange})
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TextFieldTotal->setReadOnly(true);
  TextFieldChange->setReadOnly(true);

  // The keys hand their tokens to the keypad; like the keys of a till they
  // never take the keyboard focus from the entry fields.
  for (const KeyDef& k : kKeys) {
    const QPoint o = origins[k.container];
    auto* b = new QPushButton(QString::fromUtf8(k.caption), containers[k.container]);
    b->setObjectName(QString::fromLatin1(k.name));
    b->setGeometry(k.x - o.x(), k.y - o.y(), k.w, k.h);
    b->setEnabled(k.enabled);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    b->setDefault(false);
    const QString token = QString::fromUtf8(k.token);
    b->setProperty("token", token);
    if (!token.isEmpty()) {
      connect(b, &QPushButton::clicked, this, [this, token, b] {
        if (b->objectName() == QLatin1String("PushButtonEnter"))
          log(QStringLiteral("(Cashier.PushButtonEnter.Action()) Gedrueckt!"));
        keyAction(token);
      });
    }
  }
  auto key = [this](const char* name) { return findChild<QPushButton*>(QString::fromLatin1(name)); };
  PushButton11 = key("PushButton11");
  PushButtonReturns = key("PushButtonReturns");
  PushButtonCancellation = key("PushButtonCancellation");
  PushButtonSubtotal = key("PushButtonSubtotal");
  PushButtonDecimalSeperator = key("PushButtonDecimalSeperator");
  PushButtonDiscountCash = key("PushButtonDiscountCash");
  PushButtonDiscountPercent = key("PushButtonDiscountPercent");
  PushButtonClose = key("PushButtonClose");
  QFont bold = PushButtonSubtotal->font();
  bold.setBold(true);
  PushButtonSubtotal->setFont(bold);
  connect(PushButtonClose, &QPushButton::clicked, this, [this] { close(); });

  ListBoxProducts = new QTableWidget(content_);
  ListBoxProducts->setObjectName(QStringLiteral("ListBoxProducts"));
  ListBoxProducts->setGeometry(343, 508, 40, 22);
  ListBoxProducts->setVisible(false);
}

void Cashier::openControls() {
  // EditDateTime: the moment the register opened (long date, medium time).
  const QDateTime now = VexaTime::getDate();
  EditDateTime->setText(Vazizodu::FormatDate(now.date(), Vazizodu::DateStyle::Long) + QLatin1Char(' ') +
                        Vazizodu::FormatTime(now.time(), Vazizodu::DateStyle::Medium));
  PushButtonDecimalSeperator->setText(QStringLiteral(","));
  EditItemQuantity->setMask(QStringLiteral("########"));
  EditItemQuantity->setMask(QStringLiteral("-########"));

  // The item list with the 18 columns of the item field table.
  ListBoxItems->setRowCount(0);
  Vazizodu::ListStyle(ListBoxItems, CashierItems::kFieldCount, CashierItems::initializeItems());
  ListBoxItems->verticalHeader()->setDefaultSectionSize(18);

  Datenbank::FillPopup(QStringLiteral("select _rowid,amount from tax order by amount"), PopupTax);
  FillPopupUnitSel();

  // The product list, loaded once: articles are looked up here.
  if (Vazizodu::productstablesqlshow.isEmpty()) Vazizodu::initializeProducts();
  Vazizodu::ListStyle(ListBoxProducts, Vazizodu::kProductFieldCount, Vazizodu::productstablefields);
  Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, this, ListBoxProducts);
  if (ListBoxProducts->rowCount() == 0) {
    Platform::message(
        QStringLiteral("Es wurden noch keine Artikel angelegt, daher k\u00F6nnen keine "
                       "Kassiervorg\u00E4nge durchgef\u00FChrt werden."));
    EditEAN->setEnabled(false);
    EditNumber->setEnabled(false);
    keypad_.setLocked(true);
  }
  keypad_.setDiscountEnabled(false);
  PushButtonCancellation->setEnabled(false);
}

void Cashier::FillPopupUnitSel() {
  Datenbank::FillPopup(QStringLiteral("select _rowid,name from units order by name"), PopupUnitSel);
}

QPushButton* Cashier::keyFor(const QString& token) const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->property("token").toString() == token) return b;
  return nullptr;
}
