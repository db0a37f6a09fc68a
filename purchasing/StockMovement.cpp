// "Lagerbewegungen": the manual stock movement window.
#include "StockMovement.h"

#include "CashierProductSearch.h"
#include "EnhancedLabel.h"
#include "FillPopup.h"
#include "MinimalBar.h"
#include "PurchaseRules.h"
#include "RKDesktopExtension.h"
#include "RecordEngine.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFieldTables.h"
#include "global/VexaTime.h"
#include "smartSQLControl.h"
#include "system/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>

namespace {

std::function<void(QLineEdit*)>& searchHook() {
  static std::function<void(QLineEdit*)> hook;
  return hook;
}

// The object name is set along with the geometry because the field-table functions get the window
// itself and not the single fields.
QLineEdit* field(QWidget* parent, const char* name, const QRect& r, bool enabled, bool right = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setGeometry(r);
  e->setEnabled(enabled);
  if (right) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return e;
}

void label(QWidget* parent, const char* name, const QString& text, const QRect& r) {
  auto* l = new EnhancedLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setText(text);
  l->setGeometry(r);
}

// A whole number typed as plain digits; empty is 0.
std::optional<qint64> plainNumber(const QLineEdit* e) {
  // Unreadable input gives no value and is kept apart from an empty field, which is 0: SaveRecord
  // refuses "1,5" but books an empty "Abgang" as nothing going out.
  const QString t = e->text().trimmed();
  if (t.isEmpty()) return 0;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  return ok ? std::optional<qint64>(v) : std::nullopt;
}

// A number read the German way ("1.234,5"); empty or unreadable is 0.
double germanNumber(const QLineEdit* e) {
  // An unreadable text counts as 0 here because the result feeds just the displayed balance;
  // SaveRecord reads its numbers with plainNumber.
  double v = 0;
  if (!smartSQLKit::ParseNumberText(e->text().trimmed(), &v)) return 0.0;
  return v;
}

}  // namespace

// Passing an empty function brings the real search window back.
void StockMovement::setProductSearchHook(std::function<void(QLineEdit*)> hook) {
  searchHook() = std::move(hook);
}

// The controls are built first, then the event filter and signals are connected, and the product
// and unit lists are read last, so that what the reading triggers finds every control in place.
StockMovement::StockMovement(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StockMovement"));
  setWindowTitle(QStringLiteral("Lagerbewegungen"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(449, 404));
  setFixedSize(size());

  auto* group = new QGroupBox(QStringLiteral("Lagerbewegungen"), c);
  group->setObjectName(QStringLiteral("GroupBox1"));
  group->setGeometry(20, 20, 409, 339);

  // Positions are in the content area; the group box only frames them.
  label(c, "StaticText1", QStringLiteral("Art.-Nr."), QRect(40, 44, 145, 20));
  label(c, "StaticText5", QStringLiteral("GTIN/EAN"), QRect(238, 44, 170, 20));
  EditNumber = field(c, "EditNumber", QRect(40, 66, 145, 22), true);
  PushButton2 = new QPushButton(QStringLiteral("?"), c);
  PushButton2->setObjectName(QStringLiteral("PushButton2"));
  PushButton2->setGeometry(189, 66, 30, 22);
  EditEAN = field(c, "EditEAN", QRect(238, 66, 170, 22), true);
  label(c, "StaticText7", QStringLiteral("Bezeichnung 1"), QRect(40, 96, 200, 20));
  EditName1 = field(c, "EditName1", QRect(40, 118, 368, 22), false);
  EditName2 = field(c, "EditName2", QRect(40, 146, 368, 22), false);
  label(c, "StaticText24", QStringLiteral("Einheit"), QRect(40, 176, 150, 20));
  label(c, "StaticText10", QStringLiteral("Bruttoverkaufspreis"), QRect(238, 176, 170, 20));
  PopupUnitSel = new QComboBox(c);
  PopupUnitSel->setObjectName(QStringLiteral("PopupUnitSel"));
  PopupUnitSel->setGeometry(40, 198, 179, 24);
  PopupUnitSel->setEnabled(false);
  EditGrossPrice = field(c, "EditGrossPrice", QRect(238, 198, 170, 22), false, true);
  label(c, "StaticText4", QStringLiteral("Lagerbestand"), QRect(40, 236, 80, 20));
  EditActualStock = field(c, "EditActualStock", QRect(121, 235, 98, 22), false, true);
  label(c, "StaticText2", QStringLiteral("Zugang"), QRect(40, 266, 80, 20));
  EditInward = field(c, "EditInward", QRect(121, 265, 98, 22), true, true);
  OrdersPopup = new QComboBox(c);
  OrdersPopup->setObjectName(QStringLiteral("OrdersPopup"));
  OrdersPopup->setGeometry(238, 264, 170, 24);
  label(c, "StaticText3", QStringLiteral("Abgang"), QRect(40, 296, 80, 20));
  EditOutward = field(c, "EditOutward", QRect(121, 295, 98, 22), true, true);
  label(c, "StaticText6", QStringLiteral("Saldo"), QRect(40, 326, 80, 20));
  EditBalance = field(c, "EditBalance", QRect(121, 325, 98, 22), false, true);
  // Eleven digits at most keep the input well inside a qint64. The validator works on typing;
  // plainNumber still checks the text when saving.
  auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,11}")), this);
  EditInward->setValidator(digits);
  EditOutward->setValidator(digits);

  PushOK = new QPushButton(QStringLiteral("Schließen"), c);
  PushOK->setObjectName(QStringLiteral("PushOK"));
  PushOK->setGeometry(20, 371, 80, 20);
  PushButton1 = new QPushButton(QStringLiteral("Neu"), c);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setGeometry(257, 371, 80, 20);
  PushSave = new QPushButton(QStringLiteral("Speichern"), c);
  PushSave->setObjectName(QStringLiteral("PushSave"));
  PushSave->setGeometry(349, 371, 80, 20);
  PushSave->setDefault(true);
  // Buttons in a dialog are auto-default, so one with the focus would take the Return key;
  // switching this off leaves Return with "Speichern".
  for (QPushButton* b : {PushOK, PushButton1, PushSave}) b->setAutoDefault(false);
  PushSave->setDefault(true);

  // The two hidden fields carry ids: SaveRecord takes the product's row id from EditID, and a
  // change of EditUnitID selects the unit in the popup.
  EditID = field(c, "EditID", QRect(-500, -500, 40, 22), false);
  EditID->setVisible(false);
  EditUnitID = field(c, "EditUnitID", QRect(-500, -500, 40, 22), false);
  EditUnitID->setVisible(false);
  // The hidden table holds the products in memory. The lookups by number and EAN search it and
  // copy the found row into the fields, without a query for each lookup.
  ListBoxProducts = new QTableWidget(c);
  ListBoxProducts->setObjectName(QStringLiteral("ListBoxProducts"));
  ListBoxProducts->setVisible(false);

  setTabOrder(EditNumber, PushButton2);
  setTabOrder(PushButton2, EditEAN);
  setTabOrder(EditEAN, EditInward);
  setTabOrder(EditInward, EditOutward);
  setTabOrder(EditOutward, OrdersPopup);
  setTabOrder(OrdersPopup, PushButton1);
  setTabOrder(PushButton1, PushSave);
  setTabOrder(PushSave, PushOK);

  // The filter lets the window see a field lose the focus, which is what starts the lookups and
  // the balance.
  for (QLineEdit* e : {EditNumber, EditEAN, EditInward, EditOutward, EditBalance})
    e->installEventFilter(this);
  // The field is hidden and changes through code, so textChanged is the signal that tells of a new
  // product's unit.
  connect(EditUnitID, &QLineEdit::textChanged, this, [this] { EditUnitID_TextChange(); });
  connect(PushOK, &QPushButton::clicked, this, [this] { reject(); });
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
  connect(PushSave, &QPushButton::clicked, this, [this] { PushSave_Action(); });

  // The open steps of the controls, then the window's.
  ListBoxProducts_Open();
  // The units have to be there before the first product lookup, because EditUnitID_TextChange
  // searches the entries of the popup.
  FillPopupUnitSel();
  PushOK->setEnabled(true);
  // Saving stays off until a lookup has found a product, since a booking needs its row id.
  PushSave->setEnabled(false);
}

void StockMovement::ListBoxProducts_Open() {
  Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, this, ListBoxProducts);
  // Without products no lookup can succeed, so both search fields are switched off and
  // "Speichern", which a lookup enables, stays off too.
  if (ListBoxProducts->rowCount() == 0) {
    Platform::message(QStringLiteral(
        "Es wurden noch keine Artikel angelegt, daher können keine Lagerbewegungen durchgeführt werden."));
    EditEAN->setEnabled(false);
    EditNumber->setEnabled(false);
  }
}

// The handlers move the focus themselves, and each move sends another FocusOut. While inHandler_
// is set these are ignored, otherwise a lookup would start again from inside itself. The event is
// passed on in every case, so the field still gets its normal treatment.
bool StockMovement::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !inHandler_) {
    // Switching to another window or opening a popup is no leaving of the field.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) leaving(watched);
  }
  return QDialog::eventFilter(watched, event);
}

// Shared by the event filter and PushSave_Action. The flag is cleared at the end and not put back
// to its former value, so a caller that needs it afterwards has to set it again. Objects without a
// handler, such as a button, pass through without effect.
void StockMovement::leaving(QObject* f) {
  inHandler_ = true;
  if (f == EditNumber)
    EditNumber_LostFocus();
  else if (f == EditEAN)
    EditEAN_LostFocus();
  else if (f == EditInward || f == EditOutward || f == EditBalance)
    CalculateBalance();
  inHandler_ = false;
}

// The whole text has to match, but not its case: "ab-1" finds "AB-1". With several matches the
// first row wins; -1 means none. Cells without an item are passed over.
int StockMovement::findProduct(int column, const QString& text) const {
  for (int r = 0; r < ListBoxProducts->rowCount(); ++r) {
    const QTableWidgetItem* item = ListBoxProducts->item(r, column);
    if (item && item->text().compare(text, Qt::CaseInsensitive) == 0) return r;
  }
  return -1;
}

void StockMovement::EditNumber_LostFocus() {
  // An empty field starts no lookup, so the user can tab through it to the EAN without a message.
  if (EditNumber->text().isEmpty()) return;
  const int row = findProduct(CashierProductSearch::kNumberColumn, EditNumber->text());
  // An unknown number is cleared, the focus goes back for another try, and "Speichern" is switched
  // off. PushSave_Action relies on that last step to stop before booking.
  if (row < 0) {
    Platform::message(QStringLiteral("Art.-Nr. nicht gefunden"));
    EditNumber->clear();
    EditEAN->clear();
    EditNumber->setFocus();
    PushSave->setEnabled(false);
    return;
  }
  Datenbank::CopyFields(Vazizodu::productstablefields.fieldCount(), Vazizodu::productstablefields, this,
                        ListBoxProducts, row);
  // A failed query of the open orders ends the lookup here: nothing is
  // selected, the focus stays, "Speichern" is not enabled.
  try {
    FillOrders();
  } catch (const DatabaseException& e) {
    RKDesktopExtension::ShowException(e);
    return;
  }
  // The first entry stands for no order, so a booking against an order needs the user's own choice
  // in the popup.
  OrdersPopup->setCurrentIndex(0);
  EditInward->setFocus();
  PushSave->setEnabled(true);
}

// Lists the orders of the product in EditNumber that still expect goods, so the number has to be
// in the field before the call. A NULL quantity counts as 0 in the comparison.
void StockMovement::FillOrders() {
  const RowSet rows = Datenbank::store().SelectSQLOrThrow(
      QStringLiteral(
          "select OrderNumberInternal, SupplierName1, orderDate, Quantity, SuppliedQuantity from orders "
          "where coalesce(SuppliedQuantity, 0) < coalesce(Quantity, 0) and ProductNumber = ?"),
      {EditNumber->text()});
  // The popup is emptied after the query has succeeded; if the query throws, its entries stay as
  // they were.
  OrdersPopup->clear();
  // This entry carries no data and has to stay at index 0, because SaveRecord takes any higher
  // index as a chosen order.
  OrdersPopup->addItem(QStringLiteral("Keine Bestellung"));
  for (int r = 0; r < rows.RowCount(); ++r) {
    const QString number = rows.Value(r, 0).toString();
    const qint64 quantity = PurchaseRules::WholeQuantity(rows.Value(r, 3));
    const qint64 supplied = PurchaseRules::WholeQuantity(rows.Value(r, 4));
    // An order with an unreadable date is still listed and can be booked; just its text says that
    // the date is unknown.
    const std::optional<QDateTime> date = PurchaseRules::ParseStoredDate(rows.Value(r, 2));
    const QString dateText =
        date ? date->date().toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("unbekanntem Datum");
    // With 10 ordered and 4 supplied the entry ends in "(6 offen)". The list behind it holds
    // number, quantity and supplied quantity in the order in which SaveRecord reads them back.
    OrdersPopup->addItem(QStringLiteral("#") + number + QStringLiteral(" bei ") +
                             rows.Value(r, 1).toString() + QStringLiteral(" vom ") + dateText +
                             QStringLiteral(" (") + QString::number(quantity - supplied) +
                             QStringLiteral(" offen)"),
                         QVariantList{number, quantity, supplied});
  }
}

void StockMovement::EditEAN_LostFocus() {
  if (EditEAN->text().isEmpty()) return;
  const int row = findProduct(1, EditEAN->text());
  if (row < 0) {
    Platform::message(QStringLiteral("EAN Nummer nicht gefunden"));
    EditEAN->clear();
    EditNumber->clear();
    EditEAN->setFocus();
    PushSave->setEnabled(false);
    return;
  }
  Datenbank::CopyFields(Vazizodu::productstablefields.fieldCount(), Vazizodu::productstablefields, this,
                        ListBoxProducts, row);
  // Orders listed for a product looked up earlier must not remain. The empty popup has the index
  // -1, which SaveRecord treats as no order.
  OrdersPopup->clear();
  EditInward->setFocus();
  PushSave->setEnabled(true);
}

// Turns the unit id of the product into the popup's selection by comparing it with the id stored
// at each entry; no id means no selection.
void StockMovement::EditUnitID_TextChange() {
  if (EditUnitID->text().isEmpty()) {
    PopupUnitSel->setCurrentIndex(-1);
    return;
  }
  const qint64 id = EditUnitID->text().toLongLong();
  for (int i = 0; i < PopupUnitSel->count(); ++i) {
    if (PopupUnitSel->itemData(i).toLongLong() == id) {
      PopupUnitSel->setCurrentIndex(i);
      return;
    }
  }
}

void StockMovement::PushButton2_Action() {
  if (searchHook()) {
    searchHook()(EditNumber);
  } else {
    CashierProductSearch search(EditNumber, this);
    search.exec();
  }
  // The field that had the focus would otherwise run its own lookup while the focus moves to the
  // number just chosen.
  inHandler_ = true;
  EditNumber->setFocus();
  inHandler_ = false;
  // The lookup is called directly, as no focus change has started it; a search that leaves the
  // field empty changes nothing.
  if (!EditNumber->text().isEmpty()) {
    EditNumber_LostFocus();
  }
}

// A stock of 12 with 3 going out and 5 coming in shows 14. Empty fields count as 0. The result is
// for display: the booking works from the two entered quantities and the stored stock.
void StockMovement::CalculateBalance() {
  const Currency balance = Currency::fromDouble(germanNumber(EditActualStock)) -
                           Currency::fromDouble(germanNumber(EditOutward)) +
                           Currency::fromDouble(germanNumber(EditInward));
  EditBalance->setText(NumberFormat::format(balance.toDouble(), QStringLiteral("-#####,##0.00")));
}

// After this the window waits for a new product: the order list is empty and "Speichern" is off
// until the next successful lookup.
void StockMovement::clearFields() {
  Datenbank::ClearFields(Vazizodu::productstablefields.fieldCount(), Vazizodu::productstablefields, this);
  EditInward->clear();
  EditOutward->clear();
  EditBalance->clear();
  PushSave->setEnabled(false);
  OrdersPopup->clear();
}

void StockMovement::FillPopupUnitSel() {
  // The id comes first in the query because it has to become the data of the entry, which
  // EditUnitID_TextChange compares.
  Datenbank::FillPopup(QStringLiteral("select _rowid, name from units order by name"), PopupUnitSel);
}

void StockMovement::PushSave_Action() {
  // The field being left runs its handler first (a lookup or the balance).
  QWidget* focused = focusWidget();
  // The flag keeps this focus change from starting the handler through the event filter; it is
  // called once, directly, below. That matters when Return triggers the button while the focus is
  // still in a field.
  inHandler_ = true;
  PushSave->setFocus();
  inHandler_ = false;
  if (focused) leaving(focused);
  // The handler just run may have switched the button off, for example for an unknown article
  // number; then nothing is booked.
  if (!PushSave->isEnabled()) return;
  SaveRecord();
  inHandler_ = true;
  EditNumber->setFocus();
  inHandler_ = false;
}

// Reads the form, lets BookStockMovement do the booking, and clears the form after success. On
// each way out before that, the entered values stay for correction.
void StockMovement::SaveRecord() {
  const std::optional<qint64> inward = plainNumber(EditInward);
  const std::optional<qint64> outward = plainNumber(EditOutward);
  if (!inward || !outward) {
    Platform::message(QStringLiteral("Zugang und Abgang müssen ganze Zahlen sein."));
    return;
  }
  std::optional<PurchaseRules::OrderChoice> order;
  // Index 0 is the entry for no order and -1 an empty popup; both book the stock alone.
  if (OrdersPopup->currentIndex() > 0) {
    const QVariantList tag = OrdersPopup->currentData().toList();
    if (tag.size() == 3)
      order =
          PurchaseRules::OrderChoice{tag.at(0).toString(), tag.at(1).toLongLong(), tag.at(2).toLongLong()};
  }
  const std::shared_ptr<SQLiteDatabase> db =
      Datenbank::forAction(QStringLiteral("Die Lagerbewegung wurde nicht gebucht."));
  if (!db) return;  // the form keeps what the user entered
  const PurchaseRules::BookingResult r = PurchaseRules::BookStockMovement(
      *db, EditID->text().toLongLong(), *inward, *outward, order, VexaTime::getDate().date());
  if (!r.booked) {
    // The beep marks a database error; a refused over-delivery is an ordinary answer and comes
    // without it.
    if (!r.overDelivery) Platform::beep();
    Platform::message(r.message);
    EditInward->setFocus();
    return;  // nothing was written; the form keeps what the user entered
  }
  // The hidden table still holds the stock from before the booking. It is read again so that the
  // next lookup shows the new one.
  ListBoxProducts->setRowCount(0);
  Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, this, ListBoxProducts);
  clearFields();
}
