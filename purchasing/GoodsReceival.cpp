// "Wareneingang": the goods receipt against one purchase order.
#include "GoodsReceival.h"

#include "DesignFactory.h"
#include "EnhancedLabel.h"
#include "MinimalBar.h"
#include "NSColorAddition.h"
#include "PurchaseRules.h"
#include "RKDesktopExtension.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "db/RowSet.h"
#include "global/VexaTime.h"
#include "smartSQLLabel.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"

#include <QHash>
#include <QPushButton>

namespace {

using K = Design::Kind;
using Design::Row;
using enum Design::Flag;
constexpr int RO = ReadOnly | NoBorder | NoFocus;  // shown values are out of the tab chain
constexpr int AR = AlignRight;

// The window's design in creation order (points of the content area).
const Row kDesign[] = {
    {K::Group, "GroupBox1", "Wareneingang", "", 10, 15, 385, 374},
    {K::Caption, "StaticNoteNumber", "Vorgangs-Nr.", "", 20, 41, 100, 20},
    {K::Field, "EditOrderNumberInternal", "", "", 132, 41, 123, 22, "OrderNumberInternal", "", "", RO},
    {K::Field, "EditDeliveryDate", "", "", 267, 40, 108, 23, "orderdate", "", "", RO},
    {K::Caption, "Label6", "Art.-Nr.", "", 20, 71, 100, 20},
    {K::Field, "EditNumber", "", "", 132, 71, 243, 22, "productnumber", "", "", RO},
    {K::Caption, "Label7", "GTIN/EAN", "", 30, 101, 90, 20},
    {K::Field, "EditEAN", "", "", 132, 100, 243, 22, "ean", "", "", RO},
    {K::Caption, "Label4", "Bezeichnung", "", 20, 131, 100, 20},
    {K::Field, "EditName1", "", "", 132, 130, 243, 22, "name1", "", "", RO},
    {K::Field, "EditName2", "", "", 132, 160, 243, 22, "name2", "", "", RO},
    {K::Caption, "Label8", "Bestellmenge", "", 20, 197, 100, 20},
    {K::Field, "EditOrderquantity", "", "", 132, 196, 92, 22, "quantity", "I", "", RO | AR},
    {K::BoundLabel, "EditUnit1", "", "", 236, 197, 139, 20, "unitid"},
    {K::Caption, "Label9", "noch offen", "", 20, 226, 100, 20},
    {K::Field, "EditSuppliedQuantity", "", "", 132, 225, 92, 22, "suppliedQuantity", "I", "", RO | AR},
    {K::BoundLabel, "EditUnit2", "", "", 236, 226, 139, 20, "unitid"},
    {K::Caption, "Label2", "Lagerbestand", "", 20, 265, 100, 20},
    {K::Field, "EditActualStock", "", "", 132, 265, 92, 22, "actualStock", "I", "", RO | AR},
    {K::BoundLabel, "EditUnit", "", "", 236, 265, 139, 20, "unitid"},
    {K::Caption, "Label5", "Zugang", "", 20, 295, 100, 20},
    {K::Field, "EditInward", "", "", 132, 294, 92, 22, "", "I", "9", AR},
    {K::Caption, "Label3", "Abgang", "", 30, 325, 90, 20},
    {K::Field, "EditOutward", "", "", 132, 325, 92, 22, "", "I", "9", AR},
    {K::Caption, "Label1", "Saldo", "", 48, 355, 72, 20, "", "", "", Bold},
    {K::Field, "EditBalance", "", "", 132, 355, 92, 22, "", "I", "", RO | AR | Bold | ShowChanges},
    {K::Button, "PushSave", "Speichern", "", 201, 401, 90, 20, "", "", "", Disabled},
    {K::Button, "PushOK", "Schließen", "", 303, 401, 92, 20},
};

// Every quantity this window shows, adds up or books is read through this one conversion, so the
// field texts, the balance and the booking cannot disagree on how a stored value counts.
qint64 wholeValue(const QVariant& v) { return PurchaseRules::WholeQuantity(v); }

// German digit grouping: 12500 is shown as "12.500".
QString quantityText(qint64 v) { return smartSQLKit::GermanLocale().toString(v); }

}  // namespace

GoodsReceival::GoodsReceival(smartSQLController* controller, QWidget* parent) : QDialog(parent) {
  // The weak pointer can only watch a QObject, so the controller's object is kept next to the
  // interface pointer. The raw interface pointer says nothing about whether the controller still
  // lives; go through Controller() to use it.
  controller_ = controller ? controller->controllerObject() : nullptr;
  controllerIf_ = controller;
  setObjectName(QStringLiteral("GoodsReceival"));
  setWindowTitle(QStringLiteral("Wareneingang"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(405, 431));
  // Freezes the size the dialog has at this point, so it has to come after the bar and the content
  // area are installed.
  setFixedSize(size());
  QHash<QString, QWidget*> built;
  for (const Row& d : kDesign) {
    QWidget* w = Design::buildControl(d, c);
    built.insert(w->objectName(), w);
  }
  // The target's type comes from the member passed in. A name that is not in kDesign, or a control
  // of another class, gives nullptr, and the code below uses the members unchecked: a control
  // renamed in the table must be renamed here too.
  const auto at = [&built]<typename T>(const char* name, T*& member) {
    member = qobject_cast<T*>(built.value(QString::fromLatin1(name)));
  };
  at("EditOrderNumberInternal", EditOrderNumberInternal);
  at("EditDeliveryDate", EditDeliveryDate);
  at("EditNumber", EditNumber);
  at("EditEAN", EditEAN);
  at("EditName1", EditName1);
  at("EditName2", EditName2);
  at("EditOrderquantity", EditOrderquantity);
  at("EditUnit1", EditUnit1);
  at("EditSuppliedQuantity", EditSuppliedQuantity);
  at("EditUnit2", EditUnit2);
  at("EditActualStock", EditActualStock);
  at("EditUnit", EditUnit);
  at("EditInward", EditInward);
  at("EditOutward", EditOutward);
  at("EditBalance", EditBalance);
  at("PushSave", PushSave);
  at("PushOK", PushOK);
  setTabOrder(EditInward, EditOutward);
  setTabOrder(EditOutward, PushSave);
  setTabOrder(PushSave, PushOK);

  // Number rule: whole numbers with grouping.
  auto numberRule = [](const QVariant& v, QString& shown) { shown = quantityText(wholeValue(v)); };
  // EditSuppliedQuantity is left out because it gets a rule of its own below. The rules are set
  // before the order is loaded, so that they are in place for the first values.
  for (smartSQLTextField* f : {EditOrderquantity, EditActualStock, EditBalance}) f->OnNewValue = numberRule;
  for (smartSQLTextField* f : {EditInward, EditOutward}) {
    // The number rule is captured by value because this handler outlives the constructor, where
    // the rule is a local variable.
    f->OnNewValue = [this, numberRule](const QVariant& v, QString& shown) {
      numberRule(v, shown);
      CalculateBalance();
    };
    // Typing recalculates as well, so balance, open quantity and the save button follow the entry
    // before it is completed.
    f->OnTextChange = [this] { CalculateBalance(); };
  }
  EditSuppliedQuantity->OnNewValue = [this](const QVariant& v, QString& shown) { showOpen(v, shown); };
  // Unit rule: the unit's name, never its id. A failed query is an error
  // this window does not handle: it is shown as such, the label stays empty.
  for (smartSQLLabel* l : {EditUnit, EditUnit1, EditUnit2}) {
    // Without a rowset the rule declines with false. In the other cases it returns true, even when
    // no name was found, since the label's text has then been settled here.
    l->OnRowSetChanged = [l](const smartSQLRowsetRef& rowset) {
      if (!rowset) return false;
      // The old name is cleared before the lookup, so a null id, an unknown unit or a failed query
      // leaves an empty label and not the unit of the order shown before.
      const QVariant id = smartSQLKit::FirstRowValue(rowset, QStringLiteral("unitid"));
      l->setText(QString());
      if (id.isNull() || !id.isValid()) return true;
      try {
        const RowSet rows =
            Datenbank::store().SelectSQLOrThrow(QStringLiteral("select name from units where _rowid = ?"), {id});
        if (rows.RowCount() > 0) l->setText(rows.Value(0, 0).toString());
      } catch (const DatabaseException& e) {
        RKDesktopExtension::ShowException(e);
      }
      return true;
    };
  }
  connect(PushSave, &QPushButton::clicked, this, [this] { SaveRecord(); });
  // Closing this way books nothing. The list's command does not look at the dialog's result and
  // reloads its rows after either way out.
  connect(PushOK, &QPushButton::clicked, this, [this] { reject(); });

  // Open steps: the order fields load the selected order.
  if (smartSQLController* ctl = Controller()) {
    // The list type is spelled out because text fields and labels have different pointer types and
    // only share the base smartSQLControl. The destructor removes the same controls; a control
    // added here belongs there too.
    for (smartSQLControl* f : std::initializer_list<smartSQLControl*>{
             EditOrderNumberInternal, EditDeliveryDate, EditNumber, EditEAN, EditName1, EditName2,
             EditOrderquantity, EditSuppliedQuantity, EditUnit, EditUnit1, EditUnit2}) {
      ctl->addDataNotificationReceiver(f);
      f->GetData();
    }
  }
  // The stock comes from the product row itself. A failed query is shown as
  // an error this window does not handle, and the field stays empty.
  try {
    const RowSet stock =
        Datenbank::store().SelectSQLOrThrow(QStringLiteral("select actualstock from products where number = ?"),
                                            {orderValue(QStringLiteral("productnumber"))});
    // A product number without a row in products gives an empty value. The balance is calculated
    // from this field, so the stock is the one read when the window opened.
    EditActualStock->setValue(stock.RowCount() > 0 ? stock.Value(0, 0) : QVariant(), true, true);
  } catch (const DatabaseException& e) {
    RKDesktopExtension::ShowException(e);
  }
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
  // The controls still exist here, as the base class deletes its child widgets only after this
  // body. If the controller is already gone, there is nothing left to sign off from.
  if (smartSQLController* ctl = Controller()) {
    for (smartSQLControl* f : std::initializer_list<smartSQLControl*>{
             EditOrderNumberInternal, EditDeliveryDate, EditNumber, EditEAN, EditName1, EditName2,
             EditOrderquantity, EditSuppliedQuantity, EditUnit, EditUnit1, EditUnit2})
      ctl->removeDataNotificationReceiver(f);
  }
}

smartSQLController* GoodsReceival::Controller() const { return controller_ ? controllerIf_ : nullptr; }

// Reads from the first row of the controller's selection. A missing controller and a failed read
// both give an invalid value, so callers need no error handling of their own.
QVariant GoodsReceival::orderValue(const QString& column) const {
  smartSQLController* ctl = Controller();
  if (!ctl) return QVariant();
  try {
    return smartSQLKit::FirstRowValue(ctl->smartSQLSelectionRowset(), column);
  } catch (const std::exception&) {
    return QVariant();
  }
}

// The field holds the supplied quantity but displays the rest. With 10 ordered, 4 supplied shows 6
// in red, 10 shows 0 in green and 12 shows -2 in purple for an excess delivery.
void GoodsReceival::showOpen(const QVariant& supplied, QString& shown) {
  const qint64 open = wholeValue(orderValue(QStringLiteral("quantity"))) - wholeValue(supplied);
  shown = quantityText(open);
  // Changes a copy of the field's current palette, so its other colours stay as they are.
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
  // With a stock of 20, 5 in and 2 out, the balance is 23.
  EditBalance->setValue(stock + in - out, true, true);
  // "noch offen" is what stays open after this booking: "Abgang" counts
  // against the receipt here, although only "Zugang" is added to the stored
  // supplied quantity.
  const qint64 supplied = wholeValue(orderValue(QStringLiteral("suppliedQuantity")));
  // Starts from the order's stored quantity, not from this field, which already contains the
  // previous entry and would add up with each keystroke. With 10 ordered, 4 supplied, 5 in and 2
  // out, the field gets 7 and showOpen displays 3.
  EditSuppliedQuantity->setValue(supplied + in - out, true, true);
  // Either quantity is enough, and the net does not matter: 3 in and 3 out leave the stock
  // unchanged but can still be booked.
  PushSave->setEnabled(in > 0 || out > 0);
}

void GoodsReceival::SaveRecord() {
  // An entry still being edited has to reach the field's value first, because the booking below
  // reads the values and not the typed text.
  EditInward->ApplyPendingChange();
  EditOutward->ApplyPendingChange();
  const std::shared_ptr<SQLiteDatabase> db =
      Datenbank::forAction(QStringLiteral("Der Wareneingang wurde nicht gebucht."));
  if (!db) return;  // the form keeps what the user entered
  // Both quantities are passed separately, not as a net figure, because only the inward one is
  // added to the order's supplied quantity.
  const PurchaseRules::BookingResult r = PurchaseRules::BookGoodsReceipt(
      *db, EditOrderNumberInternal->smartSQLValue().toString(),
      EditNumber->smartSQLValue().toString(), wholeValue(EditInward->smartSQLValue()),
      wholeValue(EditOutward->smartSQLValue()), VexaTime::getDate());
  // A refused booking shows its reason and leaves the window open with the entries, so the user
  // can correct them and save again.
  if (!r.booked) {
    Platform::messageRK(r.message, 1, 3, QString());
    return;
  }
  accept();
}
