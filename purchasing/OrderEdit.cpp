// "Modul – Neue Bestellung": the purchase-order editor.
#include "OrderEdit.h"

#include "DesignFactory.h"
#include "EnhancedLabel.h"
#include "EnhancedLine.h"
#include "EnhancedTabPanel.h"
#include "GenericProductSearchNew.h"
#include "MinimalBar.h"
#include "PurchaseRules.h"
#include "PurchasingHooks.h"
#include "SituationWindows.h"
#include "WindowPlacement.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/Currency.h"
#include "global/VexaTime.h"
#include "smartSQLCombobox.h"
#include "smartSQLDateControl.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLSave.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

// The function-local static is built on first use and returned by reference, so
// setSelectorShowHook and ShowProductSelector work on the same slot. While it is empty, the
// selector is shown through its own exec().
std::function<void(GenericProductSearchNew*)>& selectorHook() {
  static std::function<void(GenericProductSearchNew*)> hook;
  return hook;
}

// A stored 0 counts as a value here; only an invalid or null variant is absent. The handlers rely
// on this to tell "nothing entered" from "zero entered".
bool hasValue(const QVariant& v) { return v.isValid() && !v.isNull(); }

Currency currencyOf(const QVariant& v) {
  if (!hasValue(v)) return Currency();
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
  return Currency::fromDouble(v.toDouble());
}

// An absent value counts as 0.0, so an order without a rebate or cash discount can still be
// calculated, and an empty quantity fails the "> 0" tests that enable PushSave.
double doubleOf(const QVariant& v) { return hasValue(v) ? v.toDouble() : 0.0; }

// The field shows a text it refused (beyond the money limit, or no number)
// and still holds its earlier value.
bool refused(const smartSQLTextField* f) { return !f->InvalidInputText().isEmpty(); }

}  // namespace

// The hook applies to every editor in the process and replaces the exec() call in
// ShowProductSelector. Passing an empty function brings exec() back.
void OrderEdit::setSelectorShowHook(std::function<void(GenericProductSearchNew*)> hook) {
  selectorHook() = std::move(hook);
}

// The visibility test matters because a closed editor is deleted only later, through
// WA_DeleteOnClose, and can still be in the top-level list. Without the test OpenEditor could
// raise a window that is about to vanish.
OrderEdit* OrderEdit::findOpen() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (qsizetype i = windows.size() - 1; i >= 0; --i) {
    auto* w = qobject_cast<OrderEdit*>(windows.at(i));
    if (w && w->isVisible()) return w;
  }
  return nullptr;
}

// At most one visible editor is used: if one is open it comes to the front with its input
// untouched, and `parent` is ignored. Otherwise a new editor is created, which deletes itself when
// closed, so callers must not keep the pointer beyond that.
OrderEdit* OrderEdit::OpenEditor(QWidget* parent) {
  if (OrderEdit* open = findOpen()) {
    open->raise();
    open->activateWindow();
    return open;
  }
  auto* editor = new OrderEdit(parent);
  // The handler is fetched once, at opening; one installed later does not reach this editor. It is
  // captured by value and connected with the editor as context, so the connection ends with the
  // editor.
  if (std::function<void(qint64)> handler = PurchasingHooks::newOrderHandler())
    connect(editor, &OrderEdit::NewData, editor, [handler](qint64 id) { handler(id); });
  editor->show();
  editor->activateWindow();
  editor->raise();
  return editor;
}

OrderEdit::OrderEdit(QWidget* parent) : QWidget(parent, Qt::Window) {
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.Constructor : Enter"));
  VexaSystem::DebugLog(2, QStringLiteral("OrderEdit.Constructor : Order noch nicht gefüllt."));
  setObjectName(QStringLiteral("OrderEdit"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Modul – Neue Bestellung"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  // content_ has to exist before buildForm(), since buildControls() places the controls on it. The
  // size is fixed only after this call, so that it is the size the window has with its bar
  // installed.
  content_ = MinimalBar::InstallWithContent(this, QSize(790, 603));
  setFixedSize(size());
  // Shown centred on the screen of the window that opens it.
  ui::WindowPlacement::centreOnScreenOf(this, parent);
  buildForm();
  // This replaces the caption "Vorgangsdatum" from kDesign and can only follow buildForm(), which
  // sets the StaticNoteDate pointer.
  StaticNoteDate->setText(QStringLiteral("Bestelldatum"));
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.Constructor : Exit"));
  // The window's open step.
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.Open : Enter."));
  // Until a product row arrives there is nothing to price, so the price fields, their captions and
  // the supplier tabs start disabled. The row handler of EditProductNumber enables them.
  EnableDisableFields(false);
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.Open : Exit."));
  if (mProductSelector && mProductSelector->isVisible()) mProductSelector->HideSelf();
  // An order "Speichern" would store is asked about before the learning
  // situation closes this window.
  SituationWindows::setUnsavedWork(this, [this] {
    // A value typed within a field's change delay counts.
    smartSQLSave::ApplyPendingChanges(this);
    // The save button's state stands for "there is an order to lose". Pending changes are applied
    // first because their handlers may switch that button. An empty string means there is nothing
    // to ask about.
    if (!PushSave->isEnabled()) return QString();
    return QStringLiteral("Die Bestellung im Fenster \u201E") + windowTitle() +
           QStringLiteral("\u201C ist noch nicht gespeichert.");
  });
}

OrderEdit::~OrderEdit() {
  // The focus leaves its field while the editor is whole: the field's
  // handlers (pending change, lost focus) reach back into the editor, which
  // is gone by the time its window is hidden.
  if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
  // After a normal close, closeEvent has already released the selector and this call does nothing.
  // It matters when the editor is destroyed without being closed, for example together with its
  // parent.
  releaseSelector();
}

// The comparison ignores case, and nullptr is returned for an unknown name, so callers must test
// the result. PushSave_Action uses it to turn the field name of a failed check into the widget
// that gets the focus.
QWidget* OrderEdit::control(const QString& name) const {
  const QList<QWidget*> all = findChildren<QWidget*>();
  for (QWidget* w : all)
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

// The selector is created on the first call, which already happens while buildControls() registers
// the first field, and not when the user first opens it. Later calls return the same object until
// releaseSelector() clears the pointer.
GenericProductSearchNew* OrderEdit::ProductSelector() {
  if (!mProductSelector) {
    mProductSelector = new GenericProductSearchNew(this);
    // Modality is set once, before the first showing: changing it on a shown
    // window hides and shows it again.
    mProductSelector->setWindowModality(Qt::WindowModal);
    // EditQuantity is still unset when this lambda is created, because the selector is built in
    // the middle of buildControls(). That works because the member is read through `this` only
    // when the callback runs.
    mProductSelector->OnCancelClose = [this](bool) {
      EditQuantity->setFocus();
      return false;
    };
    // However the selector is hidden, the next input is the quantity. Its text is selected so that
    // typing replaces it. releaseSelector() cuts this connection before closing the selector.
    connect(mProductSelector, &GenericProductSearchNew::Hidden, this, [this] {
      EditQuantity->setFocus();
      EditQuantity->selectAll();
    });
  }
  return mProductSelector;
}

// The dynamic_cast crosses from QObject to the smartSQLControl interface, so plain widgets can be
// passed in and are ignored. Registered controls receive the rows of the selector's list box, the
// same list box from which PushSave_Action collects the values to store.
void OrderEdit::registerField(QObject* field) {
  if (auto* c = dynamic_cast<smartSQLControl*>(field))
    ProductSelector()->ListBoxProducts->addDataNotificationReceiver(c);
}

// The member is tested directly instead of calling ProductSelector(), so asking never creates a
// selector. After releaseSelector() the answer is simply false.
bool OrderEdit::productSelected() {
  return mProductSelector && mProductSelector->ListBoxProducts->SelectionRowSet() != nullptr;
}

namespace {

using K = Design::Kind;
using Design::Row;
using enum Design::Flag;
constexpr int RO = ReadOnly | NoBorder | NoFocus;    // a shown value: no frame, no focus
constexpr int SUP = ReadOnly | NoBorder | TabFocus;  // a supplier value: reached by Tab
constexpr int AR = AlignRight;
constexpr int SC = ShowChanges;
constexpr int H = Hidden;

// The supplier tabs' pages: controls are given in window points and moved
// by the page's origin.
#define T0 "TabPanel1:0"
#define T1 "TabPanel1:1"
#define T2 "TabPanel1:2"
#define T3 "TabPanel1:3"
// The first summands repeat the position of TabPanel1 in kDesign, (10, 106), and the second ones
// lead to the page inside it. A field given at window point (138, 152) thus belongs at (127, 18)
// on its page. If the panel's row moves, this constant has to move with it.
constexpr QPoint kPageOrigin(10 + 1, 106 + 28);

// The order editor's design in creation order; places are window points.
const Row kDesign[] = {
    {K::Button, "PushAbort", "Abbrechen", "", 688, 570, 92, 20},
    {K::Button, "PushSave", "Speichern", "", 581, 570, 95, 20, "", "", "", Disabled},

    // ---- "Bestelldaten" ----
    {K::Group, "GroupBox1", "Bestelldaten", "", 10, 15, 770, 60, "", "", "", Behind},
    {K::Field, "EditOrderNumberInternal", "", "", 108, 41, 127, 22, "OrderNumberInternal", "I", "", RO},
    {K::Caption, "StaticNoteNumber1", "Vorgangsnr.", "", 22, 41, 84, 22, "", "", "", AlignLeft},
    {K::Caption, "StaticNoteDate", "Vorgangsdatum", "", 530, 41, 109, 22},
    {K::BoundDate, "EditOrderDate", "", "", 651, 41, 119, 22, "orderdate", "", "", Disabled},
    {K::Caption, "StaticText38", "Benutzer", "", 255, 41, 61, 22},
    {K::Figure, "EditUserName", "", "", 328, 41, 199, 22, "", "", "", AlignLeft | SmallFont},

    // ---- "Lieferant": the tabs with the supplier's data ----
    {K::Group, "GroupBox2", "Lieferant", "", 10, 90, 770, 189, "", "", "", Behind},
    {K::TabPanel, "TabPanel1", "Bestellung|Kommunikation|Bankverbindung|Finanzbuchhaltung", "", 10, 106, 770,
     173},
    {K::Caption, "StaticText3", "Suchbegriff", T0, 16, 152, 110, 22},
    {K::Field, "EditSupplierMatchcode", "", T0, 138, 152, 241, 22, "MatchCode", "", "", SUP},
    {K::Caption, "StaticText42", "Name 1", T0, 16, 182, 110, 22},
    {K::Field, "EditSupplierName1", "", T0, 138, 182, 241, 22, "SupplierName1", "", "", SUP},
    {K::Caption, "StaticText2", "Name 2", T0, 16, 212, 110, 22},
    {K::Field, "EditSupplierName2", "", T0, 138, 212, 241, 22, "SupplierName2", "", "", SUP},
    {K::Caption, "StaticText41", "Name 3", T0, 16, 242, 110, 22},
    {K::Field, "EditSupplierName3", "", T0, 138, 242, 241, 22, "SupplierName3", "", "", SUP},
    {K::Caption, "StaticText6", "Anrede", T0, 399, 152, 118, 22},
    {K::Field, "EditSupplierSalutation", "", T0, 529, 152, 241, 22, "salutation", "", "", SUP},
    {K::Caption, "StaticText43", "Sachbearbeiter/in", T0, 399, 182, 118, 22},
    {K::Field, "EditSupplierClerk", "", T0, 529, 182, 241, 22, "clerk", "", "", SUP},
    {K::Caption, "StaticText8", "Straße", T0, 399, 212, 118, 22},
    {K::Field, "EditSupplierStreet", "", T0, 529, 212, 241, 22, "street", "", "", SUP},
    {K::Caption, "StaticText9", "PLZ / Ort", T0, 399, 242, 118, 22},
    {K::Field, "EditSupplierPostcode", "", T0, 529, 242, 73, 22, "postcode", "", "", SUP},
    {K::Field, "EditSupplierCity", "", T0, 607, 242, 163, 22, "city", "", "", SUP},
    {K::Caption, "StaticText31", "Telefon", T1, 16, 152, 110, 22},
    {K::Field, "EditSupplierTelephone", "", T1, 138, 152, 276, 22, "telephone", "", "", SUP},
    {K::Caption, "StaticText10", "Telefax", T1, 16, 182, 110, 22},
    {K::Field, "EditSupplierTelefax", "", T1, 138, 182, 276, 22, "telefax", "", "", SUP},
    {K::Caption, "StaticText32", "E-Mail", T1, 16, 212, 110, 22},
    {K::Field, "EditSupplierEmail", "", T1, 138, 212, 276, 22, "email", "", "", SUP},
    {K::Caption, "StaticText33", "Webseite", T1, 16, 242, 110, 22},
    {K::Field, "EditSupplierWebsite", "", T1, 138, 242, 276, 22, "website", "", "", SUP},
    {K::Caption, "StaticText35", "Bankverbindung", T2, 16, 152, 110, 22},
    {K::Field, "EditSupplierBankData", "", T2, 138, 152, 276, 22, "bankdata", "", "", SUP},
    {K::Caption, "StaticText34", "Kontonummer", T2, 16, 182, 110, 22},
    {K::Field, "EditSupplierAccountNumber", "", T2, 138, 182, 276, 22, "accountnumber", "", "", SUP},
    {K::Caption, "StaticText17", "Bankleitzahl", T2, 16, 212, 110, 22},
    {K::Field, "EditSupplierBankCode", "", T2, 138, 212, 276, 22, "bankcode", "", "", SUP},
    {K::Caption, "StaticText36", "Steuernummer", T2, 16, 242, 110, 22},
    {K::Field, "EditSupplierTaxNumber", "", T2, 138, 242, 276, 22, "taxnumber", "", "", SUP},
    {K::Caption, "Label01", "IBAN", T2, 426, 182, 56, 22},
    {K::Field, "EditSupplierBankIBAN", "", T2, 494, 182, 276, 22, "bankiban", "", "", SUP},
    {K::Caption, "Label02", "BIC", T2, 426, 212, 56, 22},
    {K::Field, "EditSupplierBankBIC", "", T2, 494, 212, 276, 22, "bankbic", "", "", SUP},
    {K::Caption, "StaticSalesTaxID", "UStID", T2, 426, 242, 56, 22},
    {K::Field, "EditSupplierSalesTaxID", "", T2, 494, 242, 276, 22, "salestaxid", "", "", SUP},
    {K::Caption, "StaticText37", "Lieferantenkonto", T3, 16, 152, 110, 22},
    {K::Field, "EditSupplierAccountPayable", "", T3, 138, 152, 276, 22, "accountpayable", "", "", SUP},
    {K::Caption, "StaticText30", "Bemerkungen", T1, 435, 152, 200, 20, "", "", "", AlignLeft},
    {K::BoundArea, "EditSupplierRemarks", "", T1, 435, 174, 335, 91, "remarks", "", "", ReadOnly},

    // ---- "Artikel": the product and its quantity ----
    {K::Group, "GroupBox3", "Artikel", "", 10, 294, 770, 262, "", "", "", Behind},
    {K::Label, "StaticText1", "Art.-Nr.", "", 12, 320, 66, 22, "", "", "", AR},
    {K::Field, "EditProductNumber", "", "", 81, 320, 140, 22, "number", "", "", SC},
    {K::Button, "PushShowList", "?", "", 225, 320, 22, 22},
    {K::Caption, "StaticText14", "GTIN/EAN", "", 259, 320, 76, 22},
    {K::Field, "EditEAN", "", "", 341, 320, 140, 22, "ean", "", "", RO},
    {K::Caption, "StaticText29", "Bestellnummer", "", 490, 320, 130, 22},
    {K::Field, "EditOrderNumber", "", "", 625, 320, 145, 22, "ordernumber", "", "", RO},
    {K::Caption, "StaticText13", "Menge", "", 22, 349, 54, 22},
    {K::Field, "EditQuantity", "", "", 81, 349, 83, 22, "quantity", "I", "9", AR | SC},
    {K::BoundLabel, "smartSQLLabel1", "", "", 176, 350, 100, 20, "unitname"},
    {K::Caption, "StaticText16", "Name", "", 276, 349, 60, 22},
    {K::Field, "EditName1", "", "", 341, 349, 210, 22, "productname1", "", "", RO},
    {K::Field, "EditName2", "", "", 558, 349, 210, 22, "productname2", "", "", RO},

    // ---- the prices and terms ----
    {K::Caption, "StaticText21", "Listeneinkaufspreis", "", 22, 389, 150, 22},
    {K::Field, "EditListPrice", "", "", 178, 389, 143, 22, "listprice", "C", "", AR | SC},
    {K::Caption, "StaticText27", "Lieferzeit", "", 421, 389, 90, 22},
    {K::Field, "EditDeliveryTime", "", "", 519, 389, 143, 22, "deliverytime"},
    {K::Caption, "StaticText20", "Rabatt", "", 26, 419, 65, 22},
    {K::Field, "EditRebate", "", "", 97, 419, 65, 22, "rebate", "D", "9,", AR | SC},
    {K::Field, "EditRebateCopy", "", "", 178, 419, 143, 22, "listprice", "C", "", RO | AR},
    {K::Caption, "StaticText22", "Zahlungsfrist", "", 406, 419, 106, 22},
    {K::BoundCombo, "EditPaymentPeriod", "products", "", 519, 419, 251, 24, "paymentperiod"},
    {K::Caption, "StaticText19", "Skonto", "", 26, 449, 65, 22},
    {K::Field, "EditCashDiscount", "", "", 97, 449, 65, 22, "cashdiscount", "D", "9,", AR | SC},
    {K::Field, "EditDiscountCopy", "", "", 178, 449, 143, 22, "listprice", "C", "", RO | AR},
    {K::Caption, "StaticText23", "Lieferbedingungen", "", 382, 449, 130, 22},
    {K::BoundCombo, "EditTerms", "products", "", 519, 449, 251, 24, "terms"},
    {K::Caption, "StaticText46", "Bezugskosten", "", 26, 480, 136, 22},
    {K::Field, "EditPurchasingCosts", "", "", 178, 479, 143, 22, "purchasingCosts", "C", "", AR | SC},
    {K::Caption, "StaticText5", "Textergänzung\n(Bestellschreiben)", "", 382, 480, 130, 34},
    {K::BoundArea, "Editdescription", "", "", 519, 479, 251, 62, "description", "", "", 0},
    {K::Divider, "Line1", "", "", 36, 509, 285, 3},
    {K::Caption, "StaticText39", "Einkaufsbetrag", "", 26, 520, 136, 22, "", "", "", Bold},
    {K::Field, "EditOrderAmount", "", "", 178, 519, 143, 22, "orderAmount", "C", "", AR | SC | Bold},

    // ---- hidden carriers of product data ----
    {K::Field, "EditDivision", "", "", 10, 570, 61, 20, "division", "", "", RO | H},
    {K::Field, "EditDepartment", "", "", 67, 570, 61, 20, "department", "", "", RO | H},
    {K::Field, "EditProductclass", "", "", 124, 570, 61, 20, "productclass", "", "", RO | H},
    {K::Field, "EditProductkind", "", "", 181, 570, 61, 20, "productkind", "", "", RO | H},
    {K::Field, "EditUnitID", "", "", 238, 570, 61, 20, "unitID", "I", "", RO | H},
    {K::Field, "EditSupplierID", "", "", 295, 570, 61, 20, "supplierID", "I", "", RO | H},
    {K::Field, "EditTaxID", "", "", 352, 570, 61, 20, "taxID", "I", "", RO | H},
    {K::Field, "EditNetPrice", "", "", 409, 570, 61, 20, "netprice", "C", "", RO | H},
    {K::Field, "EditGrossPrice", "", "", 466, 570, 61, 20, "grossprice", "C", "", RO | H},
};

#undef T0
#undef T1
#undef T2
#undef T3

// The supplier values saved under another column than the one they show.
const struct {
  // The object name from kDesign, compared with exact case in buildControls(). A name that matches
  // no control has no effect and raises no error.
  const char* control;
  // The column name used for saving. EditSupplierCity, for example, reads "city" from the product
  // row but is stored as "SupplierCity". The three supplier name fields need no entry because the
  // column they show already carries the supplier prefix.
  const char* saves;
} kSavedAs[] = {
    {"EditSupplierMatchcode", "supplierMatchcode"},
    {"EditSupplierSalutation", "SupplierSalutation"},
    {"EditSupplierClerk", "SupplierClerk"},
    {"EditSupplierStreet", "SupplierStreet"},
    {"EditSupplierPostcode", "SupplierPostcode"},
    {"EditSupplierCity", "SupplierCity"},
    {"EditSupplierTelephone", "SupplierTelephone"},
    {"EditSupplierTelefax", "SupplierTelefax"},
    {"EditSupplierEmail", "SupplierEmail"},
    {"EditSupplierWebsite", "SupplierWebsite"},
    {"EditSupplierBankData", "SupplierBankdata"},
    {"EditSupplierAccountNumber", "SupplierAccountnumber"},
    {"EditSupplierBankCode", "SupplierBankcode"},
    {"EditSupplierTaxNumber", "SupplierTaxnumber"},
    {"EditSupplierBankIBAN", "SupplierBankiban"},
    {"EditSupplierBankBIC", "SupplierBankbic"},
    {"EditSupplierSalesTaxID", "SupplierSalestaxid"},
    {"EditSupplierAccountPayable", "SupplierAccountpayable"},
    {"EditSupplierRemarks", "SupplierRemarks"},
};

// The captions of the article group, enabled with its fields.
constexpr const char* kPriceLabels[] = {"StaticText14", "StaticText29", "StaticText13", "StaticText16",
                                        "StaticText21", "StaticText27", "StaticText20", "StaticText22",
                                        "StaticText19", "StaticText23", "StaticText46", "StaticText5",
                                        "StaticText39"};

}  // namespace

// One pass over kDesign creates the widgets, a second step resolves the member pointers by name.
// The row of TabPanel1 must stay ahead of all rows that lie on its pages, because those ask the
// panel for their host widget.
void OrderEdit::buildControls() {
  QHash<QString, QWidget*> built;
  for (const Row& d : kDesign) {
    const QString parent = QString::fromUtf8(d.parent);
    QWidget* host = content_;
    QPoint origin;
    if (parent.startsWith(QLatin1String("TabPanel1:"))) {
      // The prefix "TabPanel1:" is ten characters long, so mid(10) leaves the page index:
      // "TabPanel1:2" gives page 2.
      host = TabPanel1->widget(parent.mid(10).toInt());
      origin = kPageOrigin;
    }
    QWidget* w = Design::buildControl(d, host, origin);
    const QString name = w->objectName();
    built.insert(name, w);
    // Set inside the loop and not with the other members below, because the following rows already
    // need the panel as their host.
    if (d.kind == K::TabPanel) TabPanel1 = static_cast<EnhancedTabPanel*>(w);
    // The supplier's data and the hidden carriers follow the chosen product.
    if (host == content_ && !(d.flags & H)) continue;
    QString saved;
    for (const auto& s : kSavedAs)
      if (name == QLatin1String(s.control)) saved = QString::fromLatin1(s.saves);
    // `saved` is captured by value since the handler runs long after this loop pass has ended.
    // Only the column name is replaced; the value stays as the control delivers it.
    const auto savedAs = [saved](QString& column, QVariant&) { column = saved; };
    if (auto* f = qobject_cast<smartSQLTextField*>(w)) {
      if (!saved.isEmpty()) f->OnDatabaseSaveFieldValue = savedAs;
      // The type is compared as text, not as a pointer. This reaches the hidden net and gross
      // price; the visible money fields get the same code in wirePriceFields() and
      // wireProductFields().
      if ((d.flags & H) && QLatin1String(d.type) == QLatin1String("C"))
        f->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };
    } else if (auto* a = qobject_cast<smartSQLTextArea*>(w); a && !saved.isEmpty()) {
      a->OnDatabaseSaveFieldValue = savedAs;
    }
    registerField(w);
  }
  // The member's declared type selects the cast. A name missing from kDesign, or a control of
  // another class, leaves the member null, so renaming a row there means changing the matching
  // line here.
  const auto at = [&built]<typename T>(const char* name, T*& member) {
    member = qobject_cast<T*>(built.value(QString::fromLatin1(name)));
  };
  at("PushAbort", PushAbort);
  at("PushSave", PushSave);
  at("EditOrderNumberInternal", EditOrderNumberInternal);
  at("StaticNoteDate", StaticNoteDate);
  at("EditOrderDate", EditOrderDate);
  at("StaticText38", StaticText38);
  at("EditUserName", EditUserName);
  at("EditProductNumber", EditProductNumber);
  at("PushShowList", PushShowList);
  at("EditEAN", EditEAN);
  at("EditOrderNumber", EditOrderNumber);
  at("EditQuantity", EditQuantity);
  at("smartSQLLabel1", smartSQLLabel1);
  at("EditName1", EditName1);
  at("EditName2", EditName2);
  at("EditListPrice", EditListPrice);
  at("EditDeliveryTime", EditDeliveryTime);
  at("EditRebate", EditRebate);
  at("EditRebateCopy", EditRebateCopy);
  at("EditPaymentPeriod", EditPaymentPeriod);
  at("EditCashDiscount", EditCashDiscount);
  at("EditDiscountCopy", EditDiscountCopy);
  at("EditTerms", EditTerms);
  at("EditPurchasingCosts", EditPurchasingCosts);
  at("Editdescription", Editdescription);
  at("EditOrderAmount", EditOrderAmount);
  // EnableDisableFields() calls each of these pointers without a test, so every name in
  // kPriceLabels must exist in kDesign.
  for (const char* name : kPriceLabels) mPriceLabels << built.value(QString::fromLatin1(name));
  PushShowList->setToolTip(QStringLiteral("Artikelauswahl anzeigen"));

  // Tab order of the article group.
  setTabOrder(EditProductNumber, EditQuantity);
  // Each call places its second widget directly after its first, so the calls have to follow the
  // chain from front to back.
  setTabOrder(EditQuantity, EditListPrice);
  setTabOrder(EditListPrice, EditRebate);
  setTabOrder(EditRebate, EditCashDiscount);
  setTabOrder(EditCashDiscount, EditPurchasingCosts);
  setTabOrder(EditPurchasingCosts, EditOrderAmount);
  setTabOrder(EditOrderAmount, Editdescription);
}

void OrderEdit::buildForm() {
  // The sections in the order of the design (creation order is focus and
  // opening order), then the fields' handlers and the order's own data.
  buildControls();
  // The wiring functions dereference the members filled by buildControls(), and startOrder() comes
  // after them so that the order number and date are set with all handlers in place.
  wirePriceFields();
  wireProductFields();
  startOrder();
  EditProductNumber->installEventFilter(this);
  connect(PushShowList, &QPushButton::clicked, this, [this] { ShowProductSelector(); });
  connect(PushSave, &QPushButton::clicked, this, [this] { PushSave_Action(); });
  connect(PushAbort, &QPushButton::clicked, this, [this] { PushAbort_Action(); });
}

void OrderEdit::wirePriceFields() {
  // --- Handlers and registration (the fields' open steps).
  const auto keep = [](const smartSQLRowsetRef&) { return true; };
  // These five fields hold the order's own data, not the product's, and share one handler that
  // answers true to a new row. The row handlers of EditProductNumber and EditPurchasingCosts
  // answer false instead.
  EditOrderNumberInternal->OnRowSetChanged = keep;
  EditOrderDate->OnRowSetChanged = keep;
  EditQuantity->OnRowSetChanged = keep;
  EditOrderAmount->OnRowSetChanged = keep;
  Editdescription->OnRowSetChanged = keep;
  // A date-time is stored as text with the largest unit first and fixed widths, so that comparing
  // the texts also orders them by time. A value of another type passes unchanged, and the column
  // name is left alone.
  EditOrderDate->OnDatabaseSaveFieldValue = [](QString&, QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDateTime>())
      value = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  };
  for (smartSQLTextField* f : {EditListPrice, EditPurchasingCosts, EditOrderAmount})
    f->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };
  for (smartSQLTextField* f : {EditRebate, EditCashDiscount}) {
    f->OnCustomizeType = [](QString& code) { code = QStringLiteral("D"); };
    // The percent sign is added to the displayed text only; the value used for calculating and
    // saving stays a bare number. The test keeps an empty field from showing a lonely " %".
    f->OnNewValue = [](const QVariant& v, QString& shown) {
      if (hasValue(v)) shown += QStringLiteral(" %");
    };
    f->OnTextChange = [this] { RecalculateOrder(); };
  }
  // Leaving a price field lets the amounts follow a text it refused or took
  // again (a text that is no number raises no change of its own).
  for (smartSQLTextField* f : {EditListPrice, EditRebate, EditCashDiscount, EditPurchasingCosts})
    f->OnLostFocus = [this] { followRefusals(); };
  EditListPrice->OnTextChange = [this] { followRefusals(); };
  // Only the display changes: a stored "1" shows as "1 Tag" and "14" as "14 Tage". A text such as
  // "5 Werktage" fails the conversion to a whole number and is shown as stored.
  EditDeliveryTime->OnNewValue = [](const QVariant& v, QString& shown) {
    bool whole = false;
    const qint64 days = v.toString().trimmed().toLongLong(&whole);
    if (hasValue(v) && whole)
      shown = QString::number(days) + (days == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
  };
}

void OrderEdit::wireProductFields() {
  EditProductNumber->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    mAmountsWithheld = false;  // the row's values replace every refused text
    // A null row set means that no product is selected, which locks the price fields again.
    EnableDisableFields(rowset != nullptr);
    return false;
  };
  // The product columns carry other names in the stored order: "number" becomes "ProductNumber",
  // and the two product names below become "name1" and "name2".
  EditProductNumber->OnDatabaseSaveFieldValue = [](QString& name, QVariant&) {
    name = QStringLiteral("ProductNumber");
  };
  EditName1->OnDatabaseSaveFieldValue = [](QString& name, QVariant&) { name = QStringLiteral("name1"); };
  EditName2->OnDatabaseSaveFieldValue = [](QString& name, QVariant&) { name = QStringLiteral("name2"); };
  EditListPrice->OnDatabaseSaveFieldValue = [this](QString&, QVariant& value) {
    // The order stores the list price of one unit.
    const qint64 q = PurchaseRules::WholeQuantity(EditQuantity->smartSQLValue());
    // The field shows the price of the whole quantity, because the quantity handler multiplies it.
    // With 4 pieces at 2.50 it shows 10.00, and 10.00 / 4 = 2.50 is stored. The test for q > 0
    // also prevents a division by zero; without a usable quantity the value stays as it is.
    if (hasValue(value) && q > 0) value = (currencyOf(value) / double(q)).toDouble();
  };
  EditPurchasingCosts->OnRowSetChanged = [this](const smartSQLRowsetRef&) {
    qint64 q = 0;
    QString t = EditQuantity->text();
    // The quantity is displayed with German grouping, so 1200 stands there as "1.200". The dots
    // must go first, or toLongLong() would reject the text.
    t.remove(QLatin1Char('.'));
    bool ok = false;
    q = t.trimmed().toLongLong(&ok);
    if (ok && q != 0) {
      // When another product is chosen, a quantity already entered is put in again for the new
      // row, and the amount calculated for the previous product is cleared. An empty, unreadable
      // or zero quantity skips both steps.
      EditQuantity->setText(QString::number(q));
      EditOrderAmount->setValue(QVariant(), false, false);
    }
    EditQuantity->setFocus();
    EditQuantity->selectAll();
    return false;
  };
  EditPurchasingCosts->OnTextChange = [this] { RecalculateOrder(); };
  // The save button follows the order amount: clearing the amount disables it, setting one enables
  // it. Code that clears the amount for another reason has to restore the button itself, as
  // RecalculateOrder() does.
  EditOrderAmount->OnNewValue = [this](const QVariant& v, QString&) { PushSave->setEnabled(hasValue(v)); };
  // The prices always start from the unit prices of the selected row, never from what the fields
  // show, so repeated changes do not add up: 3 pieces at 2.50 give 7.50, and changing to 4 gives
  // 10.00. A list price or cost typed by hand is therefore overwritten by the next quantity
  // change.
  EditQuantity->OnNewValue = [this](const QVariant& v, QString& shown) {
    if (!hasValue(v)) return;
    const qint64 q = v.toLongLong();
    if (productSelected()) {
      const smartSQLRowsetRef row = mProductSelector->ListBoxProducts->SelectionRowSet();
      const Currency list = currencyOf(smartSQLKit::FirstRowValue(row, QStringLiteral("listprice")));
      const Currency costs = currencyOf(smartSQLKit::FirstRowValue(row, QStringLiteral("purchasingcosts")));
      EditListPrice->setValue(QVariant::fromValue((list * static_cast<std::int64_t>(q)).toDouble()), true,
                              false);
      EditPurchasingCosts->setValue(QVariant::fromValue((costs * static_cast<std::int64_t>(q)).toDouble()),
                                    true, false);
      // Called after both prices are set, because the calculation reads them back from the fields.
      RecalculateOrder();
    }
    shown = smartSQLKit::GermanLocale().toString(q);
  };
  EditQuantity->OnTextChange = [this] { PushSave->setEnabled(doubleOf(EditQuantity->smartSQLValue()) > 0); };
  EditQuantity->OnLostFocus = [this] {
    // While typing, a positive quantity is enough to enable the button; leaving the field also
    // demands a selected product. followRefusals() comes afterwards, and if it withholds the
    // amounts it keeps the button state set here.
    PushSave->setEnabled(productSelected() && doubleOf(EditQuantity->smartSQLValue()) > 0);
    followRefusals();
  };
  // Both copies name the column "listprice" in kDesign but are left out of the registration below,
  // so no product row fills them. RecalculateOrder() writes the rebate and discount amounts into
  // them.
  EditRebateCopy->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };
  EditDiscountCopy->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };

  // These controls sit visibly on the window itself, which buildControls() skips when registering.
  // The supplier and hidden fields were registered there, so no control is registered twice.
  for (QObject* f : std::initializer_list<QObject*>{
           EditOrderNumberInternal, EditOrderDate, EditProductNumber, EditEAN, EditOrderNumber, EditQuantity,
           smartSQLLabel1, EditName1, EditName2, EditListPrice, EditDeliveryTime, EditRebate,
           EditPaymentPeriod, EditCashDiscount, EditTerms, EditPurchasingCosts, Editdescription,
           EditOrderAmount})
    registerField(f);
}

void OrderEdit::startOrder() {
  // Order number, date and the user field.
  qint64 minimum = 0;
  if (PrefDoc::initialized()) {
    const QString key = QStringLiteral("pref.EditOrderMin");
    minimum = PrefDoc::get(key).trimmed().toLongLong();  // a missing key shows its notice
  }
  // The fallback number in case the lookup below throws: the configured minimum, but at least 1. A
  // minimum of 1000 gives 1000; a missing or unreadable one counts as 0 and gives 1.
  qint64 next = std::max<qint64>(minimum, 1);
  try {
    next = PurchaseRules::NextOrderNumber(Datenbank::store(), minimum);
  } catch (const DatabaseException& e) {
    // A database error is reported but does not stop the window from opening; the order keeps the
    // fallback number.
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + e.message());
  }
  EditOrderNumberInternal->setValue(next, true, true);
  EditOrderDate->setValue(VexaTime::getDate());
  const QString wholesale = QStringLiteral("pref.radiosystemmodewholesale");
  // exists() is asked first because reading a missing key would show a notice. If the preference
  // is absent, the user caption and field keep the visibility they were built with.
  if (PrefDoc::initialized() && PrefDoc::exists(wholesale)) {
    const bool on =
        PrefDoc::get(wholesale).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    StaticText38->setVisible(on);
    EditUserName->setVisible(on);
  }
}

// The click is only observed, not consumed: the result of the base class is returned, so the field
// still handles the press itself. Reaching the field by keyboard does not open the selector.
bool OrderEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditProductNumber && event->type() == QEvent::MouseButtonPress) ShowProductSelector();
  return QWidget::eventFilter(watched, event);
}

void OrderEdit::ShowProductSelector() {
  GenericProductSearchNew* s = ProductSelector();
  // A showing that runs already is not started a second time.
  if (s->isVisible()) return;
  // The selector appears directly below the product number, whose y() is relative to content_; by
  // the design that is 320 + 22 + 1 = 343 below the content's top edge. It leaves a margin of 10
  // on both sides.
  const QPoint topLeft = content_->mapToGlobal(QPoint(0, 0));
  s->setGeometry(topLeft.x() + 10, topLeft.y() + EditProductNumber->y() + EditProductNumber->height() + 1,
                 width() - 20, 291);
  s->Unhide();
  if (selectorHook()) {
    selectorHook()(s);
  } else {
    s->exec();
  }
}

// EditQuantity is not switched here, nor is PushSave, whose state depends on the quantity and the
// order amount.
void OrderEdit::EnableDisableFields(bool enable) {
  for (smartSQLTextField* f :
       {EditListPrice, EditRebate, EditCashDiscount, EditPurchasingCosts, EditOrderAmount})
    f->setEnabled(enable);
  for (QWidget* l : mPriceLabels) l->setEnabled(enable);
  TabPanel1->SetEnabled(enable);
}

void OrderEdit::RecalculateOrder() {
  try {
    // From the first input showing a refused text on, the amounts show
    // nothing: each depends on the inputs before it.
    const bool saveEnabled = PushSave->isEnabled();
    const auto withhold = [&](std::initializer_list<smartSQLTextField*> amounts) {
      for (smartSQLTextField* f : amounts) f->setValue(QVariant(), true, false);
      PushSave->setEnabled(saveEnabled);
      mAmountsWithheld = true;
    };
    // Quantity and list price stand at the start of the chain. If either shows a refused text,
    // rebate, discount and order amount are all blanked.
    if (refused(EditQuantity) || refused(EditListPrice)) {
      withhold({EditRebateCopy, EditDiscountCopy, EditOrderAmount});
      return;
    }
    const QVariant list = EditListPrice->smartSQLValue();
    // Without a list price there is nothing to calculate, and the amounts stay as they are.
    if (!hasValue(list)) return;
    // All results are calculated at once, although a field with a refused text still delivers its
    // earlier value. That does no harm because each result is shown only after the inputs it
    // depends on have been checked below: with a refused cash discount the rebate amount appears,
    // while discount and order amount stay blank.
    const PurchaseRules::OrderAmounts a = PurchaseRules::Recalculate(
        currencyOf(list), doubleOf(EditRebate->smartSQLValue()), doubleOf(EditCashDiscount->smartSQLValue()),
        currencyOf(EditPurchasingCosts->smartSQLValue()));
    if (refused(EditRebate)) {
      withhold({EditRebateCopy, EditDiscountCopy, EditOrderAmount});
      return;
    }
    EditRebateCopy->setValue(a.rebateAmount.toDouble(), true, false);
    if (refused(EditCashDiscount)) {
      withhold({EditDiscountCopy, EditOrderAmount});
      return;
    }
    EditDiscountCopy->setValue(a.discountAmount.toDouble(), true, false);
    if (refused(EditPurchasingCosts)) {
      withhold({EditOrderAmount});
      return;
    }
    // Reaching this point means that no input is refused. The flag is cleared so that
    // followRefusals() rests again, and setting the amount enables PushSave.
    mAmountsWithheld = false;
    EditOrderAmount->setValue(a.orderAmount.toDouble(), true, false);
  } catch (const std::exception& e) {
    // This runs inside field handlers called from Qt's event processing, through which an
    // exception must not escape, so it ends here as a log entry.
    smartSQLKit::Log(QStringLiteral("Fehler 0 in OrderEdit.RecalculateOrder: ") +
                     QString::fromStdString(e.what()));
  }
}

// In the normal case this does nothing. The flag is needed for the way back: once the last refused
// text is corrected, `refusal` is false, but the amounts are still blank and need one more
// calculation.
void OrderEdit::followRefusals() {
  const bool refusal = refused(EditQuantity) || refused(EditListPrice) || refused(EditRebate) ||
                       refused(EditCashDiscount) || refused(EditPurchasingCosts);
  if (refusal || mAmountsWithheld) RecalculateOrder();
}

void OrderEdit::PushSave_Action() {
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.PushSave ::  Action "));
  // Changes still waiting for their delay count.
  for (smartSQLTextField* f : findChildren<smartSQLTextField*>()) f->ApplyPendingChange();
  // Applying the pending changes may have brought or removed a refusal, so the amounts are
  // adjusted before the inputs are read and checked.
  followRefusals();
  PurchaseRules::OrderInput in{EditQuantity->smartSQLValue(), EditListPrice->smartSQLValue(),
                               EditRebate->smartSQLValue(), EditCashDiscount->smartSQLValue(),
                               EditPurchasingCosts->smartSQLValue()};
  // The check reports the first failure with its field; the message is shown, the focus moves
  // there, and the window stays open for correction.
  if (const std::optional<PurchaseRules::CheckFailure> f = PurchaseRules::CheckOrder(in)) {
    Platform::messageRK(f->message, 1, 3, f->title);
    if (QWidget* w = control(f->field)) w->setFocus();
    return;
  }
  // This pass runs before any value is collected. A control with a refused text still returns its
  // earlier value, which would otherwise be stored while the screen shows something else.
  for (smartSQLControl* c : ProductSelector()->ListBoxProducts->AllControls()) {
    if (!c->InvalidInputText().isEmpty()) {
      Platform::message(c->InvalidInputText());
      // The keyboard goes to the field that holds the refused text.
      if (auto* w = qobject_cast<QWidget*>(c->controlObject())) w->setFocus();
      return;
    }
  }
  QList<std::pair<QString, QVariant>> pairs;
  for (smartSQLControl* c : ProductSelector()->ListBoxProducts->AllControls()) {
    const smartSQLFieldValue p = c->smartSQLDatabaseFieldValue();
    // The column name may have been replaced by the control's OnDatabaseSaveFieldValue handler. A
    // control that delivers an empty name contributes nothing to the order.
    if (!p.first.isEmpty()) pairs << std::make_pair(p.first, p.second);
  }
  const std::shared_ptr<SQLiteDatabase> db =
      Datenbank::forAction(QStringLiteral("Die Bestellung wurde nicht gespeichert."));
  if (!db) return;  // the form keeps what the user entered
  const PurchaseRules::SaveResult r = PurchaseRules::InsertOrder(*db, pairs);
  // A negative row id marks a failed insert. The alert is shown and the editor stays open with its
  // input, so saving can be tried again.
  if (r.rowId < 0) {
    Platform::messageRK(r.alert, 1, 3, QString());
    return;
  }
  // Announced after the commit, outside the guarded part.
  emit NewData(r.rowId);
  // Closing comes last because WA_DeleteOnClose then disposes of the editor; NewData has to be
  // sent while it still exists.
  close();
}

// Clearing the focus first lets the lost-focus handler of the current field run while the selector
// and all fields still exist. The input is dropped without a question.
void OrderEdit::PushAbort_Action() {
  if (QWidget* f = focusWidget()) f->clearFocus();
  close();
}

// The callbacks are detached before closing, otherwise hiding the selector would set the focus in
// an editor that is going away. deleteLater() is used because the selector may still be inside its
// own exec(). The null pointer makes a second call harmless, which closeEvent and the destructor
// rely on.
void OrderEdit::releaseSelector() {
  if (!mProductSelector) return;
  disconnect(mProductSelector, nullptr, this, nullptr);
  mProductSelector->OnCancelClose = nullptr;
  if (mProductSelector->isVisible()) mProductSelector->close();
  mProductSelector->deleteLater();
  mProductSelector = nullptr;
}

// The selector is a window of its own and could otherwise stay on screen until the editor is
// actually deleted, so it is released before the close proceeds.
void OrderEdit::closeEvent(QCloseEvent* event) {
  releaseSelector();
  QWidget::closeEvent(event);
}
