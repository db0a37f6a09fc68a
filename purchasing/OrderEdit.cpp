// "Modul – Neue Bestellung": the purchase-order editor.
#include "OrderEdit.h"

#include "EnhancedLabel.h"
#include "EnhancedLine.h"
#include "EnhancedTabPanel.h"
#include "GenericProductSearchNew.h"
#include "MinimalBar.h"
#include "PurchaseRules.h"
#include "PurchasingHooks.h"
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

std::function<void(GenericProductSearchNew*)>& selectorHook() {
  static std::function<void(GenericProductSearchNew*)> hook;
  return hook;
}

bool hasValue(const QVariant& v) { return v.isValid() && !v.isNull(); }

Currency currencyOf(const QVariant& v) {
  if (!hasValue(v)) return Currency();
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>();
  return Currency::fromDouble(v.toDouble());
}

double doubleOf(const QVariant& v) { return hasValue(v) ? v.toDouble() : 0.0; }

// The supplier fields: control, caption, read column, saved column, tab,
// left column (true) or right, row 1-4.
struct SupplierField {
  const char* control;
  const char* label;
  const char* caption;
  const char* reads;
  const char* saves;
  int tab;
  bool left;
  int row;
};
const SupplierField kSupplier[] = {
    {"EditSupplierMatchcode", "StaticText3", "Suchbegriff", "MatchCode", "supplierMatchcode", 0, true, 1},
    {"EditSupplierName1", "StaticText42", "Name 1", "SupplierName1", nullptr, 0, true, 2},
    {"EditSupplierName2", "StaticText2", "Name 2", "SupplierName2", nullptr, 0, true, 3},
    {"EditSupplierName3", "StaticText41", "Name 3", "SupplierName3", nullptr, 0, true, 4},
    {"EditSupplierSalutation", "StaticText6", "Anrede", "salutation", "SupplierSalutation", 0, false, 1},
    {"EditSupplierClerk", "StaticText43", "Sachbearbeiter/in", "clerk", "SupplierClerk", 0, false, 2},
    {"EditSupplierStreet", "StaticText8", "Straße", "street", "SupplierStreet", 0, false, 3},
    {"EditSupplierPostcode", "StaticText9", "PLZ / Ort", "postcode", "SupplierPostcode", 0, false, 4},
    {"EditSupplierCity", nullptr, nullptr, "city", "SupplierCity", 0, false, 4},
    {"EditSupplierTelephone", "StaticText31", "Telefon", "telephone", "SupplierTelephone", 1, true, 1},
    {"EditSupplierTelefax", "StaticText10", "Telefax", "telefax", "SupplierTelefax", 1, true, 2},
    {"EditSupplierEmail", "StaticText32", "E-Mail", "email", "SupplierEmail", 1, true, 3},
    {"EditSupplierWebsite", "StaticText33", "Webseite", "website", "SupplierWebsite", 1, true, 4},
    {"EditSupplierBankData", "StaticText35", "Bankverbindung", "bankdata", "SupplierBankdata", 2, true, 1},
    {"EditSupplierAccountNumber", "StaticText34", "Kontonummer", "accountnumber", "SupplierAccountnumber", 2,
     true, 2},
    {"EditSupplierBankCode", "StaticText17", "Bankleitzahl", "bankcode", "SupplierBankcode", 2, true, 3},
    {"EditSupplierTaxNumber", "StaticText36", "Steuernummer", "taxnumber", "SupplierTaxnumber", 2, true, 4},
    {"EditSupplierBankIBAN", "Label01", "IBAN", "bankiban", "SupplierBankiban", 2, false, 2},
    {"EditSupplierBankBIC", "Label02", "BIC", "bankbic", "SupplierBankbic", 2, false, 3},
    {"EditSupplierSalesTaxID", "StaticSalesTaxID", "UStID", "salestaxid", "SupplierSalestaxid", 2, false, 4},
    {"EditSupplierAccountPayable", "StaticText37", "Lieferantenkonto", "accountpayable",
     "SupplierAccountpayable", 3, true, 1},
};

}  // namespace

void OrderEdit::setSelectorShowHook(std::function<void(GenericProductSearchNew*)> hook) {
  selectorHook() = std::move(hook);
}

OrderEdit* OrderEdit::findOpen() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (qsizetype i = windows.size() - 1; i >= 0; --i) {
    auto* w = qobject_cast<OrderEdit*>(windows.at(i));
    if (w && w->isVisible()) return w;
  }
  return nullptr;
}

OrderEdit* OrderEdit::OpenEditor(QWidget* parent) {
  if (OrderEdit* open = findOpen()) {
    open->raise();
    open->activateWindow();
    return open;
  }
  auto* editor = new OrderEdit(parent);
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
  content_ = MinimalBar::InstallWithContent(this, QSize(790, 603));
  setFixedSize(size());
  // Shown centred on the screen of the window that opens it.
  ui::WindowPlacement::centreOnScreenOf(this, parent);
  buildForm();
  StaticNoteDate->setText(QStringLiteral("Bestelldatum"));
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.Constructor : Exit"));
  // The window's open step.
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.Open : Enter."));
  EnableDisableFields(false);
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.Open : Exit."));
  if (mProductSelector && mProductSelector->isVisible()) mProductSelector->HideSelf();
}

OrderEdit::~OrderEdit() {
  // The focus leaves its field while the editor is whole: the field's
  // handlers (pending change, lost focus) reach back into the editor, which
  // is gone by the time its window is hidden.
  if (QWidget* f = QApplication::focusWidget(); f && isAncestorOf(f)) f->clearFocus();
  releaseSelector();
}

QWidget* OrderEdit::control(const QString& name) const {
  const QList<QWidget*> all = findChildren<QWidget*>();
  for (QWidget* w : all)
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

GenericProductSearchNew* OrderEdit::ProductSelector() {
  if (!mProductSelector) {
    mProductSelector = new GenericProductSearchNew(this);
    // Modality is set once, before the first showing: changing it on a shown
    // window hides and shows it again.
    mProductSelector->setWindowModality(Qt::WindowModal);
    mProductSelector->OnCancelClose = [this](bool) {
      EditQuantity->setFocus();
      return false;
    };
    connect(mProductSelector, &GenericProductSearchNew::Hidden, this, [this] {
      EditQuantity->setFocus();
      EditQuantity->selectAll();
    });
  }
  return mProductSelector;
}

void OrderEdit::registerField(QObject* field) {
  if (auto* c = dynamic_cast<smartSQLControl*>(field))
    ProductSelector()->ListBoxProducts->addDataNotificationReceiver(c);
}

bool OrderEdit::productSelected() {
  return mProductSelector && mProductSelector->ListBoxProducts->SelectionRowSet() != nullptr;
}

namespace {

// The form's building blocks: a right-aligned label, a bound text field
// (read-only ones take no focus and have no frame), a group box behind the
// controls.
EnhancedLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& r,
                         Qt::Alignment align = Qt::AlignRight) {
  auto* l = new EnhancedLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setText(text);
  l->setGeometry(r);
  l->setAlignment(align | Qt::AlignVCenter);
  return l;
}

smartSQLTextField* makeText(QWidget* parent, const char* name, const char* column, const QRect& r,
                            const QString& type, bool readOnly) {
  auto* f = new smartSQLTextField(parent);
  f->setObjectName(QString::fromLatin1(name));
  f->FieldName = QString::fromLatin1(column);
  f->Type = type;
  f->DoubleFormat = QStringLiteral("###.00");
  f->setGeometry(r);
  f->setReadOnly(readOnly);
  f->setFrame(!readOnly);
  if (readOnly) f->setFocusPolicy(Qt::NoFocus);
  return f;
}

void makeGroup(QWidget* c, const char* name, const QString& title, const QRect& r) {
  auto* g = new QGroupBox(title, c);
  g->setObjectName(QString::fromLatin1(name));
  g->setGeometry(r);
  g->lower();
}

}  // namespace

void OrderEdit::buildForm() {
  // The sections in the order of the design (creation order is focus and
  // opening order), then the fields' handlers and the order's own data.
  buildButtons();
  buildOrderData();
  buildSupplierTabs();
  buildArticleEntry();
  buildArticlePrices();
  buildCarriers();
  wirePriceFields();
  wireProductFields();
  startOrder();
  EditProductNumber->installEventFilter(this);
  connect(PushShowList, &QPushButton::clicked, this, [this] { ShowProductSelector(); });
  connect(PushSave, &QPushButton::clicked, this, [this] { PushSave_Action(); });
  connect(PushAbort, &QPushButton::clicked, this, [this] { PushAbort_Action(); });
}

void OrderEdit::buildButtons() {
  QWidget* c = content_;
  PushAbort = new QPushButton(QStringLiteral("Abbrechen"), c);
  PushAbort->setObjectName(QStringLiteral("PushAbort"));
  PushAbort->setGeometry(688, 570, 92, 20);
  PushSave = new QPushButton(QStringLiteral("Speichern"), c);
  PushSave->setObjectName(QStringLiteral("PushSave"));
  PushSave->setGeometry(581, 570, 95, 20);
  PushSave->setEnabled(false);
  for (QPushButton* b : {PushAbort, PushSave}) b->setAutoDefault(false);
}

void OrderEdit::buildOrderData() {
  QWidget* c = content_;
  // --- Bestelldaten
  makeGroup(c, "GroupBox1", QStringLiteral("Bestelldaten"), QRect(10, 15, 770, 60));
  EditOrderNumberInternal = makeText(c, "EditOrderNumberInternal", "OrderNumberInternal",
                                     QRect(108, 41, 127, 22), QStringLiteral("I"), true);
  makeLabel(c, "StaticNoteNumber1", QStringLiteral("Vorgangsnr."), QRect(22, 41, 84, 22), Qt::AlignLeft);
  StaticNoteDate = makeLabel(c, "StaticNoteDate", QStringLiteral("Vorgangsdatum"), QRect(530, 41, 109, 22));
  EditOrderDate = new smartSQLDateControl(c);
  EditOrderDate->setObjectName(QStringLiteral("EditOrderDate"));
  EditOrderDate->FieldName = QStringLiteral("orderdate");
  EditOrderDate->setGeometry(651, 41, 119, 22);
  EditOrderDate->setEnabled(false);
  StaticText38 = makeLabel(c, "StaticText38", QStringLiteral("Benutzer"), QRect(255, 41, 61, 22));
  EditUserName = new QLineEdit(c);
  EditUserName->setObjectName(QStringLiteral("EditUserName"));
  EditUserName->setGeometry(328, 41, 199, 22);
  EditUserName->setReadOnly(true);
  EditUserName->setFrame(false);
  EditUserName->setFocusPolicy(Qt::NoFocus);
  QFont small = EditUserName->font();
  small.setPixelSize(11);
  EditUserName->setFont(small);
}

void OrderEdit::buildSupplierTabs() {
  QWidget* c = content_;
  // --- Lieferant
  makeGroup(c, "GroupBox2", QStringLiteral("Lieferant"), QRect(10, 90, 770, 189));
  TabPanel1 = new EnhancedTabPanel(c);
  TabPanel1->setObjectName(QStringLiteral("TabPanel1"));
  TabPanel1->setGeometry(10, 106, 770, 173);
  QWidget* tabs[4];
  const char* tabNames[4] = {"Bestellung", "Kommunikation", "Bankverbindung", "Finanzbuchhaltung"};
  for (int i = 0; i < 4; ++i) {
    tabs[i] = new QWidget(TabPanel1);
    TabPanel1->addTab(tabs[i], QString::fromLatin1(tabNames[i]));
  }
  // Window coordinates of the design, shifted onto the tab pages.
  const QPoint page(10 + 1, 106 + 28);
  const int rowTop[5] = {0, 152, 182, 212, 242};
  for (const SupplierField& s : kSupplier) {
    QWidget* p = tabs[s.tab];
    int fieldLeft = 138, fieldWidth = s.tab == 0 ? 241 : 276, labelLeft = 16, labelWidth = 110;
    if (!s.left) {
      if (s.tab == 0) {
        labelLeft = 399, labelWidth = 118, fieldLeft = 529, fieldWidth = 241;
      } else {
        labelLeft = 426, labelWidth = 56, fieldLeft = 494, fieldWidth = 276;
      }
    }
    if (QLatin1String(s.control) == QLatin1String("EditSupplierPostcode")) fieldWidth = 73;
    if (QLatin1String(s.control) == QLatin1String("EditSupplierCity")) fieldLeft = 607, fieldWidth = 163;
    const int y = rowTop[s.row];
    if (s.label)
      makeLabel(p, s.label, QString::fromUtf8(s.caption),
                QRect(labelLeft - page.x(), y - page.y(), labelWidth, 22));
    auto* f = makeText(p, s.control, s.reads, QRect(fieldLeft - page.x(), y - page.y(), fieldWidth, 22),
                       QString(), true);
    f->setFocusPolicy(Qt::TabFocus);
    if (s.saves) {
      const QString saved = QString::fromLatin1(s.saves);
      f->OnDatabaseSaveFieldValue = [saved](QString& name, QVariant&) { name = saved; };
    }
    registerField(f);
  }
  makeLabel(tabs[1], "StaticText30", QStringLiteral("Bemerkungen"),
            QRect(435 - page.x(), 152 - page.y(), 200, 20), Qt::AlignLeft);
  auto* remarks = new smartSQLTextArea(tabs[1]);
  remarks->setObjectName(QStringLiteral("EditSupplierRemarks"));
  remarks->FieldName = QStringLiteral("remarks");
  remarks->setReadOnly(true);
  remarks->setGeometry(435 - page.x(), 174 - page.y(), 335, 91);
  remarks->OnDatabaseSaveFieldValue = [](QString& name, QVariant&) {
    name = QStringLiteral("SupplierRemarks");
  };
  registerField(remarks);
}

void OrderEdit::buildArticleEntry() {
  QWidget* c = content_;
  // --- Artikel
  makeGroup(c, "GroupBox3", QStringLiteral("Artikel"), QRect(10, 294, 770, 262));
  auto* l1 = new QLabel(QStringLiteral("Art.-Nr."), c);
  l1->setObjectName(QStringLiteral("StaticText1"));
  l1->setGeometry(12, 320, 66, 22);
  l1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditProductNumber = makeText(c, "EditProductNumber", "number", QRect(81, 320, 140, 22), QString(), false);
  EditProductNumber->ShowChanges = true;
  PushShowList = new QPushButton(QStringLiteral("?"), c);
  PushShowList->setObjectName(QStringLiteral("PushShowList"));
  PushShowList->setGeometry(225, 320, 22, 22);
  PushShowList->setToolTip(QStringLiteral("Artikelauswahl anzeigen"));
  PushShowList->setAutoDefault(false);
  mPriceLabels << makeLabel(c, "StaticText14", QStringLiteral("GTIN/EAN"), QRect(259, 320, 76, 22));
  EditEAN = makeText(c, "EditEAN", "ean", QRect(341, 320, 140, 22), QString(), true);
  mPriceLabels << makeLabel(c, "StaticText29", QStringLiteral("Bestellnummer"), QRect(490, 320, 130, 22));
  EditOrderNumber = makeText(c, "EditOrderNumber", "ordernumber", QRect(625, 320, 145, 22), QString(), true);
  mPriceLabels << makeLabel(c, "StaticText13", QStringLiteral("Menge"), QRect(22, 349, 54, 22));
  EditQuantity = makeText(c, "EditQuantity", "quantity", QRect(81, 349, 83, 22), QStringLiteral("I"), false);
  EditQuantity->InputMask = QStringLiteral("9");
  EditQuantity->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditQuantity->ShowChanges = true;
  smartSQLLabel1 = new smartSQLLabel(c);
  smartSQLLabel1->setObjectName(QStringLiteral("smartSQLLabel1"));
  smartSQLLabel1->FieldName = QStringLiteral("unitname");
  smartSQLLabel1->setGeometry(176, 350, 100, 20);
  mPriceLabels << makeLabel(c, "StaticText16", QStringLiteral("Name"), QRect(276, 349, 60, 22));
  EditName1 = makeText(c, "EditName1", "productname1", QRect(341, 349, 210, 22), QString(), true);
  EditName2 = makeText(c, "EditName2", "productname2", QRect(558, 349, 210, 22), QString(), true);
}

void OrderEdit::buildArticlePrices() {
  QWidget* c = content_;
  mPriceLabels << makeLabel(c, "StaticText21", QStringLiteral("Listeneinkaufspreis"),
                            QRect(22, 389, 150, 22));
  EditListPrice =
      makeText(c, "EditListPrice", "listprice", QRect(178, 389, 143, 22), QStringLiteral("C"), false);
  mPriceLabels << makeLabel(c, "StaticText27", QStringLiteral("Lieferzeit"), QRect(421, 389, 90, 22));
  EditDeliveryTime =
      makeText(c, "EditDeliveryTime", "deliverytime", QRect(519, 389, 143, 22), QString(), false);
  mPriceLabels << makeLabel(c, "StaticText20", QStringLiteral("Rabatt"), QRect(26, 419, 65, 22));
  EditRebate = makeText(c, "EditRebate", "rebate", QRect(97, 419, 65, 22), QStringLiteral("D"), false);
  EditRebate->InputMask = QStringLiteral("9,");
  EditRebateCopy =
      makeText(c, "EditRebateCopy", "listprice", QRect(178, 419, 143, 22), QStringLiteral("C"), true);
  mPriceLabels << makeLabel(c, "StaticText22", QStringLiteral("Zahlungsfrist"), QRect(406, 419, 106, 22));
  EditPaymentPeriod = new smartSQLCombobox(c);
  EditPaymentPeriod->setObjectName(QStringLiteral("EditPaymentPeriod"));
  EditPaymentPeriod->FieldName = QStringLiteral("paymentperiod");
  EditPaymentPeriod->TableName = QStringLiteral("products");
  EditPaymentPeriod->setGeometry(519, 419, 251, 24);
  mPriceLabels << makeLabel(c, "StaticText19", QStringLiteral("Skonto"), QRect(26, 449, 65, 22));
  EditCashDiscount =
      makeText(c, "EditCashDiscount", "cashdiscount", QRect(97, 449, 65, 22), QStringLiteral("D"), false);
  EditCashDiscount->InputMask = QStringLiteral("9,");
  EditDiscountCopy =
      makeText(c, "EditDiscountCopy", "listprice", QRect(178, 449, 143, 22), QStringLiteral("C"), true);
  mPriceLabels << makeLabel(c, "StaticText23", QStringLiteral("Lieferbedingungen"), QRect(382, 449, 130, 22));
  EditTerms = new smartSQLCombobox(c);
  EditTerms->setObjectName(QStringLiteral("EditTerms"));
  EditTerms->FieldName = QStringLiteral("terms");
  EditTerms->TableName = QStringLiteral("products");
  EditTerms->setGeometry(519, 449, 251, 24);
  mPriceLabels << makeLabel(c, "StaticText46", QStringLiteral("Bezugskosten"), QRect(26, 480, 136, 22));
  EditPurchasingCosts = makeText(c, "EditPurchasingCosts", "purchasingCosts", QRect(178, 479, 143, 22),
                                 QStringLiteral("C"), false);
  mPriceLabels << makeLabel(c, "StaticText5", QStringLiteral("Textergänzung\n(Bestellschreiben)"),
                            QRect(382, 480, 130, 34));
  Editdescription = new smartSQLTextArea(c);
  Editdescription->setObjectName(QStringLiteral("Editdescription"));
  Editdescription->FieldName = QStringLiteral("description");
  Editdescription->setGeometry(519, 479, 251, 62);
  auto* line = new EnhancedLine(c);
  line->setObjectName(QStringLiteral("Line1"));
  line->setGeometry(36, 509, 285, 3);
  EnhancedLabel* amountLabel =
      makeLabel(c, "StaticText39", QStringLiteral("Einkaufsbetrag"), QRect(26, 520, 136, 22));
  QFont bold = amountLabel->font();
  bold.setBold(true);
  amountLabel->setFont(bold);
  mPriceLabels << amountLabel;
  EditOrderAmount =
      makeText(c, "EditOrderAmount", "orderAmount", QRect(178, 519, 143, 22), QStringLiteral("C"), false);
  EditOrderAmount->setFont(bold);
  for (smartSQLTextField* f : {EditListPrice, EditRebate, EditCashDiscount, EditPurchasingCosts,
                               EditOrderAmount, EditRebateCopy, EditDiscountCopy}) {
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f->ShowChanges = !f->isReadOnly();
  }
}

void OrderEdit::buildCarriers() {
  QWidget* c = content_;
  // Hidden carriers of product data.
  const struct {
    const char* name;
    const char* column;
    const char* type;
  } carriers[] = {{"EditDivision", "division", ""},
                  {"EditDepartment", "department", ""},
                  {"EditProductclass", "productclass", ""},
                  {"EditProductkind", "productkind", ""},
                  {"EditUnitID", "unitID", "I"},
                  {"EditSupplierID", "supplierID", "I"},
                  {"EditTaxID", "taxID", "I"},
                  {"EditNetPrice", "netprice", "C"},
                  {"EditGrossPrice", "grossprice", "C"}};
  int left = 10;
  for (const auto& h : carriers) {
    auto* f = makeText(c, h.name, h.column, QRect(left, 570, 61, 20), QString::fromLatin1(h.type), true);
    f->setVisible(false);
    if (*h.type == 'C') f->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };
    registerField(f);
    left += 57;
  }

  // Tab order of the article group.
  setTabOrder(EditProductNumber, EditQuantity);
  setTabOrder(EditQuantity, EditListPrice);
  setTabOrder(EditListPrice, EditRebate);
  setTabOrder(EditRebate, EditCashDiscount);
  setTabOrder(EditCashDiscount, EditPurchasingCosts);
  setTabOrder(EditPurchasingCosts, EditOrderAmount);
  setTabOrder(EditOrderAmount, Editdescription);
}

void OrderEdit::wirePriceFields() {
  // --- Handlers and registration (the fields' open steps).
  const auto keep = [](const smartSQLRowsetRef&) { return true; };
  EditOrderNumberInternal->OnRowSetChanged = keep;
  EditOrderDate->OnRowSetChanged = keep;
  EditQuantity->OnRowSetChanged = keep;
  EditOrderAmount->OnRowSetChanged = keep;
  Editdescription->OnRowSetChanged = keep;
  EditOrderDate->OnDatabaseSaveFieldValue = [](QString&, QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDateTime>())
      value = value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  };
  for (smartSQLTextField* f : {EditListPrice, EditPurchasingCosts, EditOrderAmount})
    f->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };
  for (smartSQLTextField* f : {EditRebate, EditCashDiscount}) {
    f->OnCustomizeType = [](QString& code) { code = QStringLiteral("D"); };
    f->OnNewValue = [](const QVariant& v, QString& shown) {
      if (hasValue(v)) shown += QStringLiteral(" %");
    };
    f->OnTextChange = [this] { RecalculateOrder(); };
  }
  EditDeliveryTime->OnNewValue = [](const QVariant& v, QString& shown) {
    bool whole = false;
    const qint64 days = v.toString().trimmed().toLongLong(&whole);
    if (hasValue(v) && whole)
      shown = QString::number(days) + (days == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
  };
}

void OrderEdit::wireProductFields() {
  EditProductNumber->OnRowSetChanged = [this](const smartSQLRowsetRef& rowset) {
    EnableDisableFields(rowset != nullptr);
    return false;
  };
  EditProductNumber->OnDatabaseSaveFieldValue = [](QString& name, QVariant&) {
    name = QStringLiteral("ProductNumber");
  };
  EditName1->OnDatabaseSaveFieldValue = [](QString& name, QVariant&) { name = QStringLiteral("name1"); };
  EditName2->OnDatabaseSaveFieldValue = [](QString& name, QVariant&) { name = QStringLiteral("name2"); };
  EditListPrice->OnDatabaseSaveFieldValue = [this](QString&, QVariant& value) {
    // The order stores the list price of one unit.
    const qint64 q = PurchaseRules::WholeQuantity(EditQuantity->smartSQLValue());
    if (hasValue(value) && q > 0) value = (currencyOf(value) / double(q)).toDouble();
  };
  EditPurchasingCosts->OnRowSetChanged = [this](const smartSQLRowsetRef&) {
    qint64 q = 0;
    QString t = EditQuantity->text();
    t.remove(QLatin1Char('.'));
    bool ok = false;
    q = t.trimmed().toLongLong(&ok);
    if (ok && q != 0) {
      EditQuantity->setText(QString::number(q));
      EditOrderAmount->setValue(QVariant(), false, false);
    }
    EditQuantity->setFocus();
    EditQuantity->selectAll();
    return false;
  };
  EditPurchasingCosts->OnTextChange = [this] { RecalculateOrder(); };
  EditOrderAmount->OnNewValue = [this](const QVariant& v, QString&) { PushSave->setEnabled(hasValue(v)); };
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
      RecalculateOrder();
    }
    shown = smartSQLKit::GermanLocale().toString(q);
  };
  EditQuantity->OnTextChange = [this] { PushSave->setEnabled(doubleOf(EditQuantity->smartSQLValue()) > 0); };
  EditQuantity->OnLostFocus = [this] {
    PushSave->setEnabled(productSelected() && doubleOf(EditQuantity->smartSQLValue()) > 0);
  };
  EditRebateCopy->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };
  EditDiscountCopy->OnCustomizeType = [](QString& code) { code = QStringLiteral("C"); };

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
  qint64 next = std::max<qint64>(minimum, 1);
  try {
    next = PurchaseRules::NextOrderNumber(*Datenbank::db(), minimum);
  } catch (const DatabaseException& e) {
    Platform::message(QStringLiteral("Im System trat ein Datenbankfehler auf : ") + e.message());
  }
  EditOrderNumberInternal->setValue(next, true, true);
  EditOrderDate->setValue(VexaTime::getDate());
  const QString wholesale = QStringLiteral("pref.radiosystemmodewholesale");
  if (PrefDoc::initialized() && PrefDoc::exists(wholesale)) {
    const bool on =
        PrefDoc::get(wholesale).trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    StaticText38->setVisible(on);
    EditUserName->setVisible(on);
  }
}

bool OrderEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == EditProductNumber && event->type() == QEvent::MouseButtonPress) ShowProductSelector();
  return QWidget::eventFilter(watched, event);
}

void OrderEdit::ShowProductSelector() {
  GenericProductSearchNew* s = ProductSelector();
  // A showing that runs already is not started a second time.
  if (s->isVisible()) return;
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

void OrderEdit::EnableDisableFields(bool enable) {
  for (smartSQLTextField* f :
       {EditListPrice, EditRebate, EditCashDiscount, EditPurchasingCosts, EditOrderAmount})
    f->setEnabled(enable);
  for (QWidget* l : mPriceLabels) l->setEnabled(enable);
  TabPanel1->SetEnabled(enable);
}

void OrderEdit::RecalculateOrder() {
  try {
    const QVariant list = EditListPrice->smartSQLValue();
    if (!hasValue(list)) return;
    const PurchaseRules::OrderAmounts a = PurchaseRules::Recalculate(
        currencyOf(list), doubleOf(EditRebate->smartSQLValue()), doubleOf(EditCashDiscount->smartSQLValue()),
        currencyOf(EditPurchasingCosts->smartSQLValue()));
    EditRebateCopy->setValue(a.rebateAmount.toDouble(), true, false);
    EditDiscountCopy->setValue(a.discountAmount.toDouble(), true, false);
    EditOrderAmount->setValue(a.orderAmount.toDouble(), true, false);
  } catch (const std::exception& e) {
    smartSQLKit::Log(QStringLiteral("Fehler 0 in OrderEdit.RecalculateOrder: ") +
                     QString::fromStdString(e.what()));
  }
}

void OrderEdit::PushSave_Action() {
  VexaSystem::DebugLog(1, QStringLiteral("OrderEdit.PushSave ::  Action "));
  // Changes still waiting for their delay count.
  for (smartSQLTextField* f : findChildren<smartSQLTextField*>()) f->ApplyPendingChange();
  PurchaseRules::OrderInput in{EditQuantity->smartSQLValue(), EditListPrice->smartSQLValue(),
                               EditRebate->smartSQLValue(), EditCashDiscount->smartSQLValue(),
                               EditPurchasingCosts->smartSQLValue()};
  if (const std::optional<PurchaseRules::CheckFailure> f = PurchaseRules::CheckOrder(in)) {
    Platform::messageRK(f->message, 1, 3, f->title);
    if (QWidget* w = control(f->field)) w->setFocus();
    return;
  }
  for (smartSQLControl* c : ProductSelector()->ListBoxProducts->AllControls()) {
    if (!c->InvalidInputText().isEmpty()) {
      Platform::message(c->InvalidInputText());
      return;
    }
  }
  QList<std::pair<QString, QVariant>> pairs;
  for (smartSQLControl* c : ProductSelector()->ListBoxProducts->AllControls()) {
    const smartSQLFieldValue p = c->smartSQLDatabaseFieldValue();
    if (!p.first.isEmpty()) pairs << std::make_pair(p.first, p.second);
  }
  const PurchaseRules::SaveResult r = PurchaseRules::InsertOrder(*Datenbank::db(), pairs);
  if (r.rowId < 0) {
    Platform::messageRK(r.alert, 1, 3, QString());
    return;
  }
  // Announced after the commit, outside the guarded part.
  emit NewData(r.rowId);
  close();
}

void OrderEdit::PushAbort_Action() {
  if (QWidget* f = focusWidget()) f->clearFocus();
  close();
}

void OrderEdit::releaseSelector() {
  if (!mProductSelector) return;
  disconnect(mProductSelector, nullptr, this, nullptr);
  mProductSelector->OnCancelClose = nullptr;
  if (mProductSelector->isVisible()) mProductSelector->close();
  mProductSelector->deleteLater();
  mProductSelector = nullptr;
}

void OrderEdit::closeEvent(QCloseEvent* event) {
  releaseSelector();
  QWidget::closeEvent(event);
}
