// The register's form, built from its design tables through the design
// factory: positions in points of the content area (also inside group
// boxes and tab pages), captions, initial states and the tokens of the
// keys.
#include "Cashier.h"

#include "DeferredCall.h"
#include "DesignFactory.h"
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
#include <QHash>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

namespace {

using K = Design::Kind;
using Design::Row;
using enum Design::Flag;

// The window's parents of the rows: "" the content area, "GroupBox1" to
// "GroupBox4" the group boxes, "TabPanel1:0" to "TabPanel1:3" the pages of
// the tab panel. Places are window points.

// The group boxes, built first.
const Row kBoxes[] = {
    {K::Group, "GroupBox1", "", "", 20, 274, 252, 222},
    {K::Group, "GroupBox2", "", "", 273, 274, 110, 222},
    {K::Group, "GroupBox3", "", "", 384, 274, 200, 136},
    {K::Group, "GroupBox4", "", "", 384, 409, 200, 87},
};

// The tab panel with its four pages, then the labels, text fields and
// popups.
// clang-format off
const Row kFields[] = {
  {K::Tabs, "TabPanel1", "Position|Kalkulation|Sortiment|Rabatt", "", 20, 12, 564, 140},
  {K::Text, "EditDateTime", "Date Time", "GroupBox4", 395, 421, 178, 20, "", "", "", Disabled},
  {K::Text, "EditUser", "User", "GroupBox4", 395, 442, 178, 20, "", "", "", Disabled},
  {K::Text, "EditCashierName", "CashierName", "GroupBox4", 395, 463, 178, 20, "", "", "", Disabled},
  {K::Text, "TextFieldChange", "", "GroupBox3", 486, 345, 87, 21, "", "", "", Disabled},
  {K::Text, "TextFieldCash", "", "GroupBox3", 486, 315, 87, 21, "", "", "", Disabled},
  {K::Text, "TextFieldTotal", "", "GroupBox3", 486, 285, 87, 21, "", "", "", Disabled},
  {K::Label, "StaticText3", "Summe", "GroupBox3", 394, 285, 88, 19},
  {K::Label, "StaticText6", "R\u00FCckgeld", "GroupBox3", 394, 345, 88, 19},
  {K::Text, "EditUserID", "UserID ", "GroupBox3", 394, 388, 53, 22, "", "", "", Disabled | Hidden},
  {K::Label, "StaticText4", "Gegeben", "", 394, 315, 88, 19},
  // Page "Position".
  {K::Label, "StaticText5", "GTIN/EAN", "TabPanel1:0", 30, 46, 102, 19},
  {K::Text, "EditEAN", "1-3-5-7-9-1-3", "TabPanel1:0", 30, 66, 113, 22},
  {K::Label, "StaticText1", "Art.-Nr.", "TabPanel1:0", 177, 46, 100, 19},
  {K::Text, "EditNumber", "", "TabPanel1:0", 177, 66, 114, 22},
  {K::Label, "StaticText2", "Menge", "TabPanel1:0", 303, 46, 40, 19},
  {K::Masked, "EditItemQuantity", "", "TabPanel1:0", 303, 66, 45, 22},
  {K::Label, "StaticText24", "Einheit", "TabPanel1:0", 360, 46, 45, 19},
  {K::Popup, "PopupUnitSel", "", "TabPanel1:0", 360, 66, 98, 22, "", "", "", Disabled},
  {K::Label, "StaticText10", "Bruttoverkaufspreis", "TabPanel1:0", 470, 46, 114, 19},
  {K::Text, "EditGrossPrice", "", "TabPanel1:0", 470, 66, 103, 22, "", "", "", Disabled},
  {K::Label, "StaticText7", "Bezeichnung 1", "TabPanel1:0", 30, 96, 100, 19},
  {K::Text, "EditName1", "", "TabPanel1:0", 30, 116, 260, 22, "", "", "", Disabled},
  {K::Label, "StaticText8", "Bezeichnung 2", "TabPanel1:0", 303, 96, 100, 19},
  {K::Text, "EditName2", "", "TabPanel1:0", 303, 116, 270, 22, "", "", "", Disabled},
  // Page "Kalkulation".
  {K::Label, "StaticText9", "EK-Preis (netto)", "TabPanel1:1", 33, 46, 131, 19},
  {K::Text, "EditNetPrice", "", "TabPanel1:1", 33, 66, 150, 22, "", "", "", Disabled},
  {K::Label, "StaticText12", "Steuersatz in Prozent", "TabPanel1:1", 228, 46, 137, 19},
  {K::Text, "EditTaxAmount", "", "TabPanel1:1", 228, 66, 150, 22, "", "", "", Disabled},
  {K::Label, "StaticText14", "Item Price", "TabPanel1:1", 423, 46, 137, 19, "", "", "", Hidden},
  {K::Text, "EditItemPrice", "", "TabPanel1:1", 423, 66, 150, 22, "", "", "", Disabled | Hidden},
  {K::Label, "StaticText11", "ID", "TabPanel1:1", 33, 96, 140, 19, "", "", "", Hidden},
  {K::Text, "EditID", "", "TabPanel1:1", 33, 116, 150, 22, "", "", "", Disabled | Hidden},
  {K::Label, "StaticText13", "Item ID", "TabPanel1:1", 228, 96, 137, 19, "", "", "", Hidden},
  {K::Text, "EditItemID", "ID", "TabPanel1:1", 228, 116, 150, 22, "", "", "", Disabled | Hidden},
  {K::Label, "StaticText15", "Unit ID", "TabPanel1:1", 423, 96, 134, 19, "", "", "", Hidden},
  {K::Text, "EditUnitID", "ID", "TabPanel1:1", 423, 116, 150, 22, "", "", "", Disabled | Hidden},
  // Page "Sortiment".
  {K::Label, "StaticText16", "Warenbereich", "TabPanel1:2", 33, 46, 100, 19},
  {K::Text, "EditDivision", "", "TabPanel1:2", 33, 66, 150, 22, "", "", "", Disabled},
  {K::Label, "StaticText17", "Warengruppe", "TabPanel1:2", 228, 46, 139, 19},
  {K::Text, "EditProductClass", "", "TabPanel1:2", 228, 66, 150, 22, "", "", "", Disabled},
  {K::Label, "StaticText18", "Warenart", "TabPanel1:2", 423, 46, 140, 19},
  {K::Text, "EditProductKind", "", "TabPanel1:2", 423, 66, 150, 22, "", "", "", Disabled},
  // Page "Rabatt".
  {K::Label, "StaticText25", "Preisnachlass in \u20AC", "TabPanel1:3", 30, 46, 131, 19},
  {K::Text, "EditDiscountItemPrice", "", "TabPanel1:3", 30, 66, 150, 22, "", "", "", Disabled},
  {K::Label, "StaticText26", "Preisnachlass in %", "TabPanel1:3", 225, 46, 137, 19},
  {K::Text, "EditDiscountItemPercent", "", "TabPanel1:3", 225, 66, 150, 22, "", "", "", Disabled},
  // Hidden carriers of the window.
  {K::Popup, "PopupTax", "", "", 85, 515, 30, 21, "", "", "", Hidden},
  {K::Text, "EditElectronicCash", "", "", 127, 514, 12, 22, "", "", "", Disabled | Hidden},
  {K::Text, "EditDirectDebit", "", "", 151, 505, 13, 22, "", "", "", Disabled | Hidden},
  {K::Text, "EditCustomerCard", "", "", 191, 515, 12, 22, "", "", "", Disabled | Hidden},
  {K::Text, "EditCashierID", "CashierID", "", 429, 506, 10, 22, "", "", "", Disabled | Hidden},
};

// The keys: the keypad (GroupBox1), the function keys (GroupBox2), the
// window's close key and the lookup key on the page "Position"; each with
// the token it hands to the keypad.
struct KeyDef {
  // The key's design row, in the same form as the tables above, so that one builder serves boxes,
  // fields and keys.
  Row row;
  const char* token;  // "" for keys that send none
};

// Each non-empty token occurs once in this table, which keyFor relies on because it returns the
// first button that carries the token. The captions play no part in the lookup and may be changed
// freely.
const KeyDef kKeys[] = {
  {{K::Button, "PushButtonReturns", "Retoure", "GroupBox2", 283, 285, 88, 22, "", "", "", NoFocus}, "RETOURE"},
  {{K::Button, "PushButtonCancellation", "Storno", "GroupBox2", 283, 315, 88, 22, "", "", "", NoFocus}, "STORNO"},
  {{K::Button, "PushButton10", "Bon", "GroupBox2", 283, 345, 88, 22, "", "", "", NoFocus}, "RCPT"},
  {{K::Button, "PushButtonDirectDebit", "Lastschrift", "GroupBox2", 283, 374, 88, 22, "", "", "", NoFocus}, "CH2"},
  {{K::Button, "PushButtonElectrCash", "girocard", "GroupBox2", 283, 403, 88, 22, "", "", "", NoFocus}, "CH1"},
  {{K::Button, "PushButtonCustomerCard", "Kundenkarte", "GroupBox2", 283, 432, 88, 22, "", "", "", NoFocus}, "CH3"},
  {{K::Button, "PushButtonSubtotal", "Abschluss", "GroupBox2", 283, 461, 88, 22, "", "", "", NoFocus | Disabled | Bold}, "TM"},
  {{K::Button, "PushButtonDisposal", "Einlage", "GroupBox1", 31, 285, 69, 22, "", "", "", NoFocus}, "DIS"},
  {{K::Button, "PushButtonRemoval", "Entnahme", "GroupBox1", 112, 285, 69, 22, "", "", "", NoFocus}, "RMV"},
  {{K::Button, "PushButtonBackspace", "<----", "GroupBox1", 192, 285, 69, 22, "", "", "", NoFocus}, "BACKSP"},
  {{K::Button, "PushButtonDiscountCash", "P\u00C4 \u20AC", "GroupBox1", 31, 315, 69, 22, "", "", "", NoFocus}, "$"},
  {{K::Button, "PushButtonDiscountPercent", "P\u00C4 %", "GroupBox1", 112, 315, 69, 22, "", "", "", NoFocus}, "%"},
  {{K::Button, "PushButtonClear", "Feld l\u00F6schen", "GroupBox1", 192, 315, 69, 22, "", "", "", NoFocus}, "CL"},
  {{K::Button, "PushButton7", "7", "GroupBox1", 31, 345, 69, 22, "", "", "", NoFocus}, "7"},
  {{K::Button, "PushButton8", "8", "GroupBox1", 112, 345, 69, 22, "", "", "", NoFocus}, "8"},
  {{K::Button, "PushButton9", "9", "GroupBox1", 192, 345, 69, 22, "", "", "", NoFocus}, "9"},
  {{K::Button, "PushButton4", "4", "GroupBox1", 31, 374, 69, 22, "", "", "", NoFocus}, "4"},
  {{K::Button, "PushButton5", "5", "GroupBox1", 112, 374, 69, 22, "", "", "", NoFocus}, "5"},
  {{K::Button, "PushButton6", "6", "GroupBox1", 192, 374, 69, 22, "", "", "", NoFocus}, "6"},
  {{K::Button, "PushButton1", "1", "GroupBox1", 31, 403, 69, 22, "", "", "", NoFocus}, "1"},
  {{K::Button, "PushButton2", "2", "GroupBox1", 112, 403, 69, 22, "", "", "", NoFocus}, "2"},
  {{K::Button, "PushButton3", "3", "GroupBox1", 192, 403, 69, 22, "", "", "", NoFocus}, "3"},
  {{K::Button, "PushButton0", "0", "GroupBox1", 31, 432, 69, 22, "", "", "", NoFocus}, "0"},
  {{K::Button, "PushButton00", "00", "GroupBox1", 111, 432, 69, 22, "", "", "", NoFocus}, "00"},
  {{K::Button, "PushButtonDecimalSeperator", ".", "GroupBox1", 192, 432, 69, 22, "", "", "", NoFocus}, "."},
  {{K::Button, "PushButtonEnter", "Enter", "GroupBox1", 31, 461, 231, 22, "", "", "", NoFocus}, "ENTER"},
  {{K::Button, "PushButton11", "?", "TabPanel1:0", 146, 66, 25, 22, "", "", "", NoFocus}, "?"},
  {{K::Button, "PushButtonClose", "Schlie\u00DFen", "", 494, 506, 90, 22, "", "", "", NoFocus}, ""},
};
// clang-format on

}  // namespace

// The order matters: the content area comes first, then the group boxes, then the tab panel with
// its pages, because each row needs its parent to be registered already. The member pointers are
// fetched by name only after their controls are built. openControls uses those pointers and so has
// to run after this method.
void Cashier::buildForm() {
  // Everything built below is a direct or indirect child of this content area, so it has to exist
  // before the first row is built.
  content_ = MinimalBar::InstallWithContent(this, QSize(kWidth, kHeight));
  QFont font = this->font();
  font.setPixelSize(11);
  // Qt passes a widget's font on to its children, so the 11-pixel size reaches every control below
  // that sets no size of its own.
  content_->setFont(font);

  // Each row's parent and the window point of the parent's origin.
  QHash<QString, std::pair<QWidget*, QPoint>> parents{{QString(), {content_, QPoint()}}};
  // The map is captured by reference, so boxes and pages inserted later are found by the rows
  // built after them. TextFieldTotal, for example, stands at 486,285 in a box whose origin is
  // 384,274, which puts it 102,11 inside the box. A parent name that is not in the map yields a
  // null host and the origin 0,0, so a misspelt name gives no message here.
  const auto build = [&parents](const Row& d) {
    const auto [host, origin] = parents.value(QString::fromLatin1(d.parent));
    return Design::buildControl(d, host, origin);
  };
  // The members are listed in the order of the rows in kBoxes, since the loop pairs them by index.
  // A fifth box needs an entry in both places and a higher loop limit.
  QGroupBox** boxes[] = {&GroupBox1, &GroupBox2, &GroupBox3, &GroupBox4};
  for (int i = 0; i < 4; ++i) {
    const Row& d = kBoxes[i];
    *boxes[i] = static_cast<QGroupBox*>(build(d));
    // Registers the box under its row name together with its window position, so that rows naming
    // it as parent can be placed inside it.
    parents.insert(QString::fromLatin1(d.name), {*boxes[i], QPoint(d.x, d.y)});
  }

  // The item list (and the hidden product list below) are plain tables of
  // the window's own, no rows of its design.
  ListBoxItems = new QTableWidget(content_);
  ListBoxItems->setObjectName(QStringLiteral("ListBoxItems"));
  // These are points of the content area, used directly because the table is its immediate child;
  // the list fills the gap between the tab panel, which ends at 152, and the group boxes, which
  // begin at 274.
  ListBoxItems->setGeometry(20, 164, 564, 101);
  ListBoxItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // With this off, the Tab key leaves the table for the next control instead of moving from cell
  // to cell.
  ListBoxItems->setTabKeyNavigation(false);
  // Together with the single selection mode below, a click picks one whole row, so the current
  // selection stands for at most one position.
  ListBoxItems->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListBoxItems->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBoxItems->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBoxItems->verticalHeader()->hide();

  // The tab panel is the first row of kFields for a reason: its pages enter the parents map only
  // when that row is handled, and the rows after it name those pages as parents.
  for (const Row& d : kFields) {
    QWidget* w = build(d);
    // Only the tab panel has pages to register; every other row is finished once it is built.
    if (d.kind != K::Tabs) continue;
    TabPanel1 = static_cast<QTabWidget*>(w);
    // Positions on the pages are given in the window's points: the pages
    // start below the tab bar, inside the panel's frame.
    const QPoint origin(d.x + 1, d.y + TabPanel1->tabBar()->sizeHint().height() + 1);
    // The pages are taken from the finished panel, so their number follows from its captions. All
    // of them share one origin because they lie on top of each other.
    for (int p = 0; p < TabPanel1->count(); ++p) {
      TabPanel1->widget(p)->setObjectName(QStringLiteral("TabPanel1Page%1").arg(p));
      // The key has to match the parent strings in the tables, with the page counted from 0:
      // "TabPanel1:3" is the page "Rabatt".
      parents.insert(QStringLiteral("TabPanel1:%1").arg(p), {TabPanel1->widget(p), origin});
    }
  }
  // Looks a control up by object name and type, through all levels of children. A name that is
  // missing or belongs to another type gives a null pointer without any message, so renaming a row
  // in kFields means changing its name here as well.
  auto line = [this](const char* name) { return findChild<QLineEdit*>(QString::fromLatin1(name)); };
  EditEAN = line("EditEAN");
  EditNumber = line("EditNumber");
  // This row is of the kind Masked and is fetched under its own type, because openControls sets an
  // input mask on it.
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
  // The three sums are right-aligned so that their decimal places stand under each other.
  for (QLineEdit* amount : {TextFieldTotal, TextFieldCash, TextFieldChange})
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Total and change accept no typing even if they are enabled later. TextFieldCash is left out
  // and keeps its normal state.
  TextFieldTotal->setReadOnly(true);
  TextFieldChange->setReadOnly(true);

  // The keys hand their tokens to the keypad; like the keys of a till they
  // never take the keyboard focus from the entry fields.
  for (const KeyDef& k : kKeys) {
    // The cast holds because each row of kKeys is of the kind Button; a row of another kind must
    // not be added to that table.
    auto* b = static_cast<QPushButton*>(build(k.row));
    const QString token = QString::fromUtf8(k.token);
    // The token is stored on the button as a dynamic property, which is what keyFor searches by.
    b->setProperty("token", token);
    // PushButtonClose has an empty token and so gets no keypad connection; it is connected on its
    // own further down.
    if (!token.isEmpty()) {
      // The token is captured by value, since the local variable ends with the loop pass. With
      // this window as the context object, Qt drops the connection when the window is destroyed.
      connect(b, &QPushButton::clicked, this, [this, token, b] {
        // Of all the keys, only Enter is logged, and the entry is written before the action runs,
        // so it precedes whatever the action itself logs.
        if (b->objectName() == QLatin1String("PushButtonEnter"))
          log(QStringLiteral("(Cashier.PushButtonEnter.Action()) Gedrueckt!"));
        keyAction(token);
      });
    }
  }
  // Works like the lookup for the text fields and can run only after the key loop, since the
  // buttons do not exist earlier. Just the keys that get a member are fetched; the others can be
  // reached through keyFor.
  auto key = [this](const char* name) { return findChild<QPushButton*>(QString::fromLatin1(name)); };
  PushButton11 = key("PushButton11");
  PushButtonReturns = key("PushButtonReturns");
  PushButtonCancellation = key("PushButtonCancellation");
  PushButtonSubtotal = key("PushButtonSubtotal");
  PushButtonDecimalSeperator = key("PushButtonDecimalSeperator");
  PushButtonDiscountCash = key("PushButtonDiscountCash");
  PushButtonDiscountPercent = key("PushButtonDiscountPercent");
  PushButtonClose = key("PushButtonClose");
  // Closing goes through QWidget::close, so the window receives a normal close event, just as with
  // its title bar.
  connect(PushButtonClose, &QPushButton::clicked, this, [this] { close(); });

  // This table serves as storage rather than as a view: openControls fills it with the articles
  // and checks its row count, while the user never sees it.
  ListBoxProducts = new QTableWidget(content_);
  ListBoxProducts->setObjectName(QStringLiteral("ListBoxProducts"));
  ListBoxProducts->setGeometry(343, 508, 40, 22);
  ListBoxProducts->setVisible(false);
}

// Fills the finished form for a new session: time stamp, input format, lists, popups and the
// starting state of the keys. It expects buildForm to have run, as it uses the member pointers
// without checking them.
void Cashier::openControls() {
  // EditDateTime: the moment the register opened (long date, medium time).
  const QDateTime now = VexaTime::getDate();
  // Date and time come from one reading of the clock, so they cannot fall on different sides of
  // midnight.
  EditDateTime->setText(Vazizodu::FormatDate(now.date(), Vazizodu::DateStyle::Long) + QLatin1Char(' ') +
                        Vazizodu::FormatTime(now.time(), Vazizodu::DateStyle::Medium));
  // Only the caption changes to the German comma. The key's token stays ".", and that is what
  // keyAction receives.
  PushButtonDecimalSeperator->setText(QStringLiteral(","));
  EditItemQuantity->setMask(QStringLiteral("########"));
  EditItemQuantity->setMask(QStringLiteral("-########"));

  // The item list with the 18 columns of the item field table.
  ListBoxItems->setRowCount(0);
  // The columns come from the same field table that CashierItems fills its rows by, so column i of
  // the list shows cell i of a position. The widths that are not zero are 10, 15, 28, 23, 12 and
  // 12 percent and add up to 100, so widening one column means narrowing another.
  Vazizodu::ListStyle(ListBoxItems, CashierItems::kFieldCount, CashierItems::initializeItems());
  ListBoxItems->verticalHeader()->setDefaultSectionSize(18);

  // Sorted by rate, so the order in the popup does not depend on the order in which the rates were
  // stored.
  Datenbank::FillPopup(QStringLiteral("select _rowid,amount from tax order by amount"), PopupTax);
  FillPopupUnitSel();

  // The product list, loaded once: articles are looked up here.
  if (Vazizodu::productstablesqlshow.isEmpty()) Vazizodu::initializeProducts();
  // One field table both lays out the columns and drives the reading below, so the two agree. The
  // shared table has to be initialized before this point, which the check above takes care of.
  Vazizodu::ListStyle(ListBoxProducts, Vazizodu::kProductFieldCount, Vazizodu::productstablefields);
  Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, this, ListBoxProducts);
  // With no article in the list nothing can be looked up, so both entry fields and the keypad are
  // shut off after the message. A read that brings no rows for another reason ends here too.
  if (ListBoxProducts->rowCount() == 0) {
    Platform::message(
        QStringLiteral("Es wurden noch keine Artikel angelegt, daher k\u00F6nnen keine "
                       "Kassiervorg\u00E4nge durchgef\u00FChrt werden."));
    EditEAN->setEnabled(false);
    EditNumber->setEnabled(false);
    keypad_.setLocked(true);
  }
  // The discount and cancellation keys are built enabled, as their rows lack the Disabled flag, so
  // their starting state is set here. At this point there is no position they could act on.
  keypad_.setDiscountEnabled(false);
  PushButtonCancellation->setEnabled(false);
}

void Cashier::FillPopupUnitSel() {
  // Kept apart from openControls so that the unit list can be filled again without repeating the
  // rest of the opening.
  Datenbank::FillPopup(QStringLiteral("select _rowid,name from units order by name"), PopupUnitSel);
}

// Searches all buttons of the window, including those in the boxes and on the pages, and returns
// the first whose token is equal, case included. A button without the property reads as an empty
// token, so an empty argument finds some button without a token. Callers have to expect null for
// an unknown token.
QPushButton* Cashier::keyFor(const QString& token) const {
  for (QPushButton* b : findChildren<QPushButton*>())
    if (b->property("token").toString() == token) return b;
  return nullptr;
}
