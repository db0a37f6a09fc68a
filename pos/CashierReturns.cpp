// The return dialog.
#include "CashierReturns.h"

#include "AppFont.h"
#include "CashierProductSearch.h"
#include "DialogKeys.h"
#include "FieldListStyle.h"
#include "FillPopup.h"
#include "MaskedField.h"
#include "MinimalBar.h"
#include "RecordEngine.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFieldTables.h"
#include "system/Platform.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

// Empty until setProductSearch fills it; PushButton2_Action then opens CashierProductSearch
// itself. All return dialogs share the one hook.
CashierReturns::ProductSearch& searchHook() {
  static CashierReturns::ProductSearch hook;
  return hook;
}

}  // namespace

void CashierReturns::setProductSearch(ProductSearch search) { searchHook() = std::move(search); }

// Builds the controls first, then connects them, and loads products and units last, because the
// loading fills the hidden table and the unit list created above. The dialog opens with
// "Speichern" disabled; a successful lookup enables it.
CashierReturns::CashierReturns(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CashierReturns"));
  setWindowTitle(QStringLiteral("Retoure"));
  setWindowFlags(Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  QWidget* c = MinimalBar::InstallWithContent(this, QSize(402, 287));
  // The controls in the system font at 11 points (one point is one pixel);
  // "?" keeps the system font's own size.
  const QFont systemFont = ui::applicationFont();
  QFont small = systemFont;
  small.setPixelSize(11);
  c->setFont(small);
  auto label = [c](const char* name, const QString& text, int left, int top, int width) {
    auto* l = new QLabel(text, c);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(left, top, width, 20);
  };
  auto field = [c](const char* name, int left, int top, int width, bool enabled) {
    auto* f = new QLineEdit(c);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(left, top, width, 22);
    f->setEnabled(enabled);
    return f;
  };
  label("StaticText1", QStringLiteral("Art.-Nr."), 20, 19, 100);
  EditNumber = field("EditNumber", 20, 39, 136, true);
  PushButton2 = new QPushButton(QStringLiteral("?"), c);
  PushButton2->setObjectName(QStringLiteral("PushButton2"));
  PushButton2->setGeometry(160, 39, 22, 22);
  PushButton2->setFont(systemFont);
  label("StaticText5", QStringLiteral("GTIN/EAN"), 199, 20, 73);
  EditEAN = field("EditEAN", 199, 39, 183, true);
  label("StaticText7", QStringLiteral("Bezeichnung 1"), 20, 69, 100);
  // The names and the unit are disabled because they only show the product found; the cashier does
  // not enter them.
  EditName1 = field("EditName1", 20, 89, 362, false);
  EditName2 = field("EditName2", 20, 114, 362, false);
  label("StaticText24", QStringLiteral("Einheit"), 20, 149, 47);
  PopupUnitSel = new QComboBox(c);
  PopupUnitSel->setObjectName(QStringLiteral("PopupUnitSel"));
  PopupUnitSel->setGeometry(156, 148, 136, 22);
  PopupUnitSel->setEnabled(false);
  label("StaticText4", QStringLiteral("Menge"), 20, 179, 72);
  EditQuantity = new MaskedField(c);
  EditQuantity->setObjectName(QStringLiteral("EditQuantity"));
  EditQuantity->setGeometry(156, 179, 101, 22);
  EditQuantity->setMask(QStringLiteral("########"));
  label("StaticText2", QStringLiteral("Einzelpreis (brutto)"), 20, 209, 114);
  EditGrossPrice = field("EditGrossPrice", 156, 209, 101, true);
  PushOK = new QPushButton(QStringLiteral("Schlie\u00DFen"), c);
  PushOK->setObjectName(QStringLiteral("PushOK"));
  PushOK->setGeometry(20, 251, 80, 22);
  PushSave = new QPushButton(QStringLiteral("Speichern"), c);
  PushSave->setObjectName(QStringLiteral("PushSave"));
  PushSave->setGeometry(302, 251, 80, 22);
  // QDialog makes its push buttons auto-default, so Enter in a field would press one of them.
  // Switching this off keeps Enter from closing the dialog or opening the search by accident.
  for (QPushButton* b : {PushButton2, PushOK, PushSave}) {
    b->setAutoDefault(false);
    b->setDefault(false);
  }
  // Never shown: the table holds the loaded products in memory, and lookup() searches its rows
  // instead of asking the database each time.
  ListBoxProducts = new QTableWidget(c);
  ListBoxProducts->setObjectName(QStringLiteral("ListBoxProducts"));
  ListBoxProducts->hide();
  EditID = field("EditID", 0, 0, 10, false);
  EditID->hide();
  EditUnitID = field("EditUnitID", 0, 0, 10, false);
  // Set before textChanged is connected, so this first text does not run EditUnitID_TextChange.
  EditUnitID->setText(QStringLiteral("ID"));
  EditUnitID->hide();
  setTabOrder(EditNumber, EditEAN);
  setTabOrder(EditEAN, EditQuantity);
  setTabOrder(EditQuantity, EditGrossPrice);
  setTabOrder(EditGrossPrice, PushOK);
  setTabOrder(PushOK, PushSave);

  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
  connect(PushOK, &QPushButton::clicked, this, [this] { PushOK_Action(); });
  connect(PushSave, &QPushButton::clicked, this, [this] { PushSave_Action(); });
  connect(EditUnitID, &QLineEdit::textChanged, this, [this] { EditUnitID_TextChange(); });
  // QLineEdit has no signal for every loss of focus, so the dialog watches the two fields through
  // eventFilter.
  EditNumber->installEventFilter(this);
  EditEAN->installEventFilter(this);

  // The products (with supplier and tax rate) and the units.
  if (Vazizodu::productstablesqlshow.isEmpty()) Vazizodu::initializeProducts();
  Vazizodu::ListStyle(ListBoxProducts, Vazizodu::kProductFieldCount, Vazizodu::productstablefields);
  Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, this, ListBoxProducts);
  // The row id becomes the entry's data, which EditUnitID_TextChange compares with the product's
  // unit id.
  Datenbank::FillPopup(QStringLiteral("select _rowid,name from units order by name"), PopupUnitSel);
  if (ListBoxProducts->rowCount() == 0) {
    Platform::message(
        QStringLiteral("Es wurden noch keine Artikel angelegt, daher k\u00F6nnen keine "
                       "Lagerbewegungen durchgef\u00FChrt werden."));
    // With both fields disabled no product can be typed in, so "Speichern" stays disabled as well.
    EditEAN->setEnabled(false);
    EditNumber->setEnabled(false);
  }
  PushOK->setEnabled(true);
  PushSave->setEnabled(false);
}

// The lookup is only a side effect. The event is passed on to the base class and not swallowed, so
// the field still does its own focus handling.
bool CashierReturns::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    if (watched == EditNumber) lookupNumber();
    if (watched == EditEAN) lookupEAN();
  }
  return QDialog::eventFilter(watched, event);
}

void CashierReturns::keyPressEvent(QKeyEvent* event) {
  // QDialog itself closes on Escape, so the key has to be caught before the base class sees it.
  if (ui::escapePressesCancel(event, nullptr)) return;
  QDialog::keyPressEvent(event);
}

// Compares the whole cell without regard to case, and the first matching row wins: "ab12" finds
// "AB12" but not "AB123". An empty field returns false without a message and leaves the other
// fields alone, so tabbing through it is harmless.
bool CashierReturns::lookup(int column, QLineEdit* field, const QString& notFound) {
  const QString text = field->text();
  if (text.isEmpty()) return false;
  for (int r = 0; r < ListBoxProducts->rowCount(); ++r) {
    const QTableWidgetItem* cell = ListBoxProducts->item(r, column);
    if (!cell || cell->text().compare(text, Qt::CaseInsensitive) != 0) continue;
    Datenbank::CopyFields(Vazizodu::kProductFieldCount, Vazizodu::productstablefields, this, ListBoxProducts,
                          r);
    // Read after the copy, so a lookup by EAN also records the article number of its product.
    // PushButton2_Action compares against it to tell whether a lookup is still due.
    foundNumber_ = EditNumber->text();
    EditQuantity->setFocus();
    PushSave->setEnabled(true);
    return true;
  }
  // After a miss both search fields are emptied. When the focus put back here leaves again, the
  // lookup sees an empty field and returns early, so the message does not come up a second time.
  Platform::message(notFound);
  if (field == EditEAN) {
    EditEAN->clear();
    EditNumber->clear();
  } else {
    EditNumber->clear();
    EditEAN->clear();
  }
  foundNumber_.clear();
  field->setFocus();
  PushSave->setEnabled(false);
  return false;
}

bool CashierReturns::lookupNumber() {
  // The 6 here and the 1 in lookupEAN are column positions in ListBoxProducts; they have to follow
  // any change in the order of the product columns.
  return lookup(6, EditNumber, QStringLiteral("Artikelnummer nicht gefunden"));
}
bool CashierReturns::lookupEAN() { return lookup(1, EditEAN, QStringLiteral("EAN Nummer nicht gefunden")); }

void CashierReturns::EditUnitID_TextChange() {
  // Cleared first, so a unit id that is not in the list shows no unit and not that of the previous
  // product.
  PopupUnitSel->setCurrentIndex(-1);
  for (int i = 0; i < PopupUnitSel->count(); ++i)
    if (PopupUnitSel->itemData(i).toString() == EditUnitID->text()) PopupUnitSel->setCurrentIndex(i);
}

void CashierReturns::PushButton2_Action() {
  if (searchHook()) {
    searchHook()(EditNumber, this);
  } else {
    CashierProductSearch search(EditNumber, this);
    search.exec();
  }
  // The focus goes to the number field first so that moving on to the quantity really takes it
  // away from there and triggers the lookup.
  EditNumber->setFocus();
  if (!EditNumber->text().isEmpty()) {
    // Moving on runs the article-number lookup through its focus loss.
    EditQuantity->setFocus();
    // Covers a focus change that delivered no event, as in an inactive window. If the lookup did
    // run and succeeded, the number equals foundNumber_; if it failed, both are empty. Either way
    // it is not repeated.
    if (EditNumber->text().compare(foundNumber_, Qt::CaseInsensitive) != 0) lookupNumber();
  }
}

void CashierReturns::PushSave_Action() {
  // Take the focus first, so a pending lookup has run.
  if (QWidget* f = focusWidget()) {
    // A click on a button need not take the focus from the field, so the lookup may still be due.
    // f is fetched once, so the lookup moving the focus does not affect the second test.
    if (f == EditNumber) lookupNumber();
    if (f == EditEAN) lookupEAN();
    f->clearFocus();
  }
  // No further check: the register looks the confirmed number up itself and
  // says so when it finds no product.
  aborted = false;
  // The results are stored before accept(), since the register reads them once the dialog has
  // closed.
  articleNumber = EditNumber->text();
  articleGrossPrice = Currency::fromDouble(NumberFormat::parseDouble(EditGrossPrice->text()));
  // Whole pieces only, cut towards zero: 2.9 becomes 2 and -2.9 becomes -2.
  articleQuantity = static_cast<qint64>(std::trunc(NumberFormat::parseDouble(EditQuantity->text())));
  accept();
}

void CashierReturns::PushOK_Action() {
  // Set again and not left to the initial value, so closing also counts as aborted if the same
  // dialog was confirmed earlier.
  aborted = true;
  reject();
}
