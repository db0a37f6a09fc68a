// "Wareneingang": the goods receipt against one purchase order.
#include "GoodsReceival.h"

#include "EnhancedLabel.h"
#include "MinimalBar.h"
#include "NSColorAddition.h"
#include "PurchaseRules.h"
#include "db/Datenbank.h"
#include "db/RowSet.h"
#include "global/VexaTime.h"
#include "smartSQLLabel.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QFont>
#include <QGroupBox>
#include <QPushButton>

namespace {

void label(QWidget* parent, const char* name, const QString& text, const QRect& r, bool bold = false) {
  auto* l = new EnhancedLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setText(text);
  l->setGeometry(r);
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (bold) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
  }
}

qint64 wholeValue(const QVariant& v) { return PurchaseRules::WholeQuantity(v); }

QString quantityText(qint64 v) { return smartSQLKit::GermanLocale().toString(v); }

}  // namespace

GoodsReceival::GoodsReceival(smartSQLController* controller, QWidget* parent) : QDialog(parent) {
  controller_ = controller ? controller->controllerObject() : nullptr;
  controllerIf_ = controller;
  setObjectName(QStringLiteral("GoodsReceival"));
  setWindowTitle(QStringLiteral("Wareneingang"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(405, 431));
  setFixedSize(size());
  auto* group = new QGroupBox(QStringLiteral("Wareneingang"), c);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(10, 15, 385, 374);

  auto text = [&](const char* name, const char* column, const QRect& r, const QString& type = QString()) {
    auto* f = new smartSQLTextField(c);
    f->setObjectName(QString::fromLatin1(name));
    f->FieldName = QString::fromLatin1(column);
    f->Type = type;
    f->DoubleFormat = QStringLiteral("###.00");
    f->setGeometry(r);
    f->setReadOnly(true);
    f->setFrame(false);
    f->setFocusPolicy(Qt::NoFocus);  // read-only fields are out of the tab chain
    if (type == QLatin1String("I")) f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return f;
  };
  auto unit = [&](const char* name, const QRect& r) {
    auto* l = new smartSQLLabel(c);
    l->setObjectName(QString::fromLatin1(name));
    l->FieldName = QStringLiteral("unitid");
    l->setGeometry(r);
    return l;
  };
  label(c, "StaticNoteNumber", QStringLiteral("Vorgangs-Nr."), QRect(20, 41, 100, 20));
  EditOrderNumberInternal = text("EditOrderNumberInternal", "OrderNumberInternal", QRect(132, 41, 123, 22));
  EditDeliveryDate = text("EditDeliveryDate", "orderdate", QRect(267, 40, 108, 23));
  label(c, "Label6", QStringLiteral("Art.-Nr."), QRect(20, 71, 100, 20));
  EditNumber = text("EditNumber", "productnumber", QRect(132, 71, 243, 22));
  label(c, "Label7", QStringLiteral("GTIN/EAN"), QRect(30, 101, 90, 20));
  EditEAN = text("EditEAN", "ean", QRect(132, 100, 243, 22));
  label(c, "Label4", QStringLiteral("Bezeichnung"), QRect(20, 131, 100, 20));
  EditName1 = text("EditName1", "name1", QRect(132, 130, 243, 22));
  EditName2 = text("EditName2", "name2", QRect(132, 160, 243, 22));
  label(c, "Label8", QStringLiteral("Bestellmenge"), QRect(20, 197, 100, 20));
  EditOrderquantity = text("EditOrderquantity", "quantity", QRect(132, 196, 92, 22), QStringLiteral("I"));
  EditUnit1 = unit("EditUnit1", QRect(236, 197, 139, 20));
  label(c, "Label9", QStringLiteral("noch offen"), QRect(20, 226, 100, 20));
  EditSuppliedQuantity =
      text("EditSuppliedQuantity", "suppliedQuantity", QRect(132, 225, 92, 22), QStringLiteral("I"));
  EditUnit2 = unit("EditUnit2", QRect(236, 226, 139, 20));
  label(c, "Label2", QStringLiteral("Lagerbestand"), QRect(20, 265, 100, 20));
  EditActualStock = text("EditActualStock", "actualStock", QRect(132, 265, 92, 22), QStringLiteral("I"));
  EditUnit = unit("EditUnit", QRect(236, 265, 139, 20));
  label(c, "Label5", QStringLiteral("Zugang"), QRect(20, 295, 100, 20));
  EditInward = text("EditInward", "", QRect(132, 294, 92, 22), QStringLiteral("I"));
  label(c, "Label3", QStringLiteral("Abgang"), QRect(30, 325, 90, 20));
  EditOutward = text("EditOutward", "", QRect(132, 325, 92, 22), QStringLiteral("I"));
  label(c, "Label1", QStringLiteral("Saldo"), QRect(48, 355, 72, 20), true);
  EditBalance = text("EditBalance", "", QRect(132, 355, 92, 22), QStringLiteral("I"));
  QFont bold = EditBalance->font();
  bold.setBold(true);
  EditBalance->setFont(bold);
  EditBalance->ShowChanges = true;
  for (smartSQLTextField* f : {EditInward, EditOutward}) {
    f->setReadOnly(false);
    f->setFrame(true);
    f->setFocusPolicy(Qt::StrongFocus);
    f->InputMask = QStringLiteral("9");
  }
  PushSave = new QPushButton(QStringLiteral("Speichern"), c);
  PushSave->setObjectName(QStringLiteral("PushSave"));
  PushSave->setGeometry(201, 401, 90, 20);
  PushSave->setEnabled(false);
  PushOK = new QPushButton(QStringLiteral("Schließen"), c);
  PushOK->setObjectName(QStringLiteral("PushOK"));
  PushOK->setGeometry(303, 401, 92, 20);
  for (QPushButton* b : {PushSave, PushOK}) b->setAutoDefault(false);
  setTabOrder(EditInward, EditOutward);
  setTabOrder(EditOutward, PushSave);
  setTabOrder(PushSave, PushOK);

  // Number rule: whole numbers with grouping.
  auto numberRule = [](const QVariant& v, QString& shown) { shown = quantityText(wholeValue(v)); };
  for (smartSQLTextField* f : {EditOrderquantity, EditActualStock, EditBalance}) f->OnNewValue = numberRule;
  for (smartSQLTextField* f : {EditInward, EditOutward}) {
    f->OnNewValue = [this, numberRule](const QVariant& v, QString& shown) {
      numberRule(v, shown);
      CalculateBalance();
    };
    f->OnTextChange = [this] { CalculateBalance(); };
  }
  EditSuppliedQuantity->OnNewValue = [this](const QVariant& v, QString& shown) { showOpen(v, shown); };
  // Unit rule: the unit's name, never its id.
  for (smartSQLLabel* l : {EditUnit, EditUnit1, EditUnit2}) {
    l->OnRowSetChanged = [l](const smartSQLRowsetRef& rowset) {
      if (!rowset) return false;
      const QVariant id = smartSQLKit::FirstRowValue(rowset, QStringLiteral("unitid"));
      if (id.isNull() || !id.isValid()) {
        l->setText(QString());
        return true;
      }
      const std::optional<RowSet> rows =
          Datenbank::db()->SelectSQL(QStringLiteral("select name from units where _rowid = ?"), {id});
      l->setText(rows && rows->RowCount() > 0 ? rows->Value(0, 0).toString() : QString());
      return true;
    };
  }
  connect(PushSave, &QPushButton::clicked, this, [this] { SaveRecord(); });
  connect(PushOK, &QPushButton::clicked, this, [this] { reject(); });

  // Open steps: the order fields load the selected order.
  if (smartSQLController* ctl = Controller()) {
    for (smartSQLControl* f : std::initializer_list<smartSQLControl*>{
             EditOrderNumberInternal, EditDeliveryDate, EditNumber, EditEAN, EditName1, EditName2,
             EditOrderquantity, EditSuppliedQuantity, EditUnit, EditUnit1, EditUnit2}) {
      ctl->addDataNotificationReceiver(f);
      f->GetData();
    }
  }
  // The stock comes from the product row itself.
  const std::optional<RowSet> stock =
      Datenbank::db()->SelectSQL(QStringLiteral("select actualstock from products where number = ?"),
                                 {orderValue(QStringLiteral("productnumber"))});
  EditActualStock->setValue(stock && stock->RowCount() > 0 ? stock->Value(0, 0) : QVariant(), true, true);
  // The window opens with the keyboard in "Zugang".
  EditInward->setFocus();
}

GoodsReceival::~GoodsReceival() {
  // The quantities' change handling can still run while the widgets go (the
  // focus leaves "Zugang"); it must not reach this window any more.
  for (smartSQLTextField* f : {EditInward, EditOutward}) {
    f->OnNewValue = {};
    f->OnTextChange = {};
  }
  if (smartSQLController* ctl = Controller()) {
    for (smartSQLControl* f : std::initializer_list<smartSQLControl*>{
             EditOrderNumberInternal, EditDeliveryDate, EditNumber, EditEAN, EditName1, EditName2,
             EditOrderquantity, EditSuppliedQuantity, EditUnit, EditUnit1, EditUnit2})
      ctl->removeDataNotificationReceiver(f);
  }
}

smartSQLController* GoodsReceival::Controller() const { return controller_ ? controllerIf_ : nullptr; }

QVariant GoodsReceival::orderValue(const QString& column) const {
  smartSQLController* ctl = Controller();
  if (!ctl) return QVariant();
  try {
    return smartSQLKit::FirstRowValue(ctl->smartSQLSelectionRowset(), column);
  } catch (const std::exception&) {
    return QVariant();
  }
}

void GoodsReceival::showOpen(const QVariant& supplied, QString& shown) {
  const qint64 open = wholeValue(orderValue(QStringLiteral("quantity"))) - wholeValue(supplied);
  shown = quantityText(open);
  QPalette p = EditSuppliedQuantity->palette();
  p.setColor(QPalette::Text, open > 0   ? NSColorAddition::SystemRed_Color()
                             : open < 0 ? NSColorAddition::SystemPurple_Color()
                                        : NSColorAddition::SystemGreen_Color());
  EditSuppliedQuantity->setPalette(p);
}

void GoodsReceival::CalculateBalance() {
  const qint64 stock = wholeValue(EditActualStock->smartSQLValue());
  const qint64 in = wholeValue(EditInward->smartSQLValue());
  const qint64 out = wholeValue(EditOutward->smartSQLValue());
  EditBalance->setValue(stock + in - out, true, true);
  // "noch offen" is what stays open after this booking: "Abgang" counts
  // against the receipt here, although only "Zugang" is added to the stored
  // supplied quantity.
  const qint64 supplied = wholeValue(orderValue(QStringLiteral("suppliedQuantity")));
  EditSuppliedQuantity->setValue(supplied + in - out, true, true);
  PushSave->setEnabled(in > 0 || out > 0);
}

void GoodsReceival::SaveRecord() {
  EditInward->ApplyPendingChange();
  EditOutward->ApplyPendingChange();
  const PurchaseRules::BookingResult r = PurchaseRules::BookGoodsReceipt(
      *Datenbank::db(), EditOrderNumberInternal->smartSQLValue().toString(),
      EditNumber->smartSQLValue().toString(), wholeValue(EditInward->smartSQLValue()),
      wholeValue(EditOutward->smartSQLValue()), VexaTime::getDate());
  if (!r.booked) {
    Platform::messageRK(r.message, 1, 3, QString());
    return;
  }
  accept();
}
