// The register window's life cycle, its control events and the keypad's
// access to the entry fields.
#include "Cashier.h"

#include "CashRemovalInputDialog.h"
#include "CashierCustomerDisplay.h"
#include "CashierPlacement.h"
#include "CashierPrinter.h"
#include "CashierProductSearch.h"
#include "CashierReturns.h"
#include "DeferredCall.h"
#include "MaskedField.h"
#include "NSColorAddition.h"
#include "RecordEngine.h"
#include "SituationWindows.h"
#include "WindowPlacement.h"
#include "global/NumberFormat.h"
#include "global/VazizoduFieldTables.h"
#include "global/VazizoduState.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

std::function<QString(const QString&)>& configLookup() {
  static std::function<QString(const QString&)> hook;
  return hook;
}
std::function<void(QLineEdit*, QWidget*, bool)>& productSearchHook() {
  static std::function<void(QLineEdit*, QWidget*, bool)> hook;
  return hook;
}
std::function<void(CashierReturns&)>& returnsRunner() {
  static std::function<void(CashierReturns&)> hook;
  return hook;
}
std::function<void(CashRemovalInputDialog&)>& cashDialogRunner() {
  static std::function<void(CashRemovalInputDialog&)> hook;
  return hook;
}

bool switchOn(const QString& key) {
  const QString value = configLookup() ? configLookup()(key) : QString();
  return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

// Key codes of the confirming keys of the entry fields.
int keyCode(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Return:
      return 13;
    case Qt::Key_Enter:
      return 3;
    case Qt::Key_Tab:
      return 9;
    default:
      break;
  }
  const QString t = e->text();
  return t.isEmpty() ? 0 : t.at(0).unicode();
}

}  // namespace

void Cashier::setConfigLookup(std::function<QString(const QString&)> lookup) {
  configLookup() = std::move(lookup);
}
void Cashier::setProductSearch(std::function<void(QLineEdit*, QWidget*, bool)> search) {
  productSearchHook() = std::move(search);
}
void Cashier::setReturnsRunner(std::function<void(CashierReturns&)> runner) {
  returnsRunner() = std::move(runner);
}
void Cashier::setCashDialogRunner(std::function<void(CashRemovalInputDialog&)> runner) {
  cashDialogRunner() = std::move(runner);
}

Cashier::Cashier(const QString& userName, const QString& userId, const QString& cashierName,
                 const QString& cashierId, QWidget* parentWindow)
    : QWidget(parentWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  setObjectName(QStringLiteral("Cashier"));
  setWindowTitle(QStringLiteral("Kasse"));
  // Modal within the parent from the start: a shown window never changes
  // its modality (that would hide and show it again).
  if (parentWindow) setWindowModality(Qt::WindowModal);
  showModal_ = new DeferredCall([this] { ShowModalTimer_Action(); }, this);
  quantityFocus_ = new DeferredCall([this] { setQuantityFocus(); }, this);

  // 1. The form and the open steps of its controls.
  buildForm();
  setFixedSize(size());
  openControls();
  EditEAN->installEventFilter(this);
  EditNumber->installEventFilter(this);
  EditItemQuantity->installEventFilter(this);
  TextFieldCash->installEventFilter(this);
  EditDiscountItemPrice->installEventFilter(this);
  EditDiscountItemPercent->installEventFilter(this);
  connect(EditEAN, &QLineEdit::textChanged, this, [this] { EditEAN_TextChange(); });
  connect(EditNumber, &QLineEdit::textChanged, this, [this] { EditNumber_TextChange(); });
  connect(EditItemQuantity, &QLineEdit::textChanged, this, [this] { keypad_.EnableDiscount(); });
  connect(EditUnitID, &QLineEdit::textChanged, this, [this] { selectUnit(EditUnitID->text()); });
  connect(EditProductKind, &QLineEdit::textChanged, this, [this] { selectUnit(EditProductKind->text()); });
  connect(TabPanel1, &QTabWidget::currentChanged, this, [this](int page) { TabPanel1_Change(page); });
  connect(ListBoxItems, &QTableWidget::itemSelectionChanged, this, [this] { ListBoxItems_Change(); });

  // 2. The login's choices.
  EditUser->setText(userName);
  EditUserID->setText(userId);
  EditCashierName->setText(cashierName);
  EditCashierID->setText(cashierId);
  // 3. Opening, 4. the parent, 5. modal within it shortly afterwards.
  PerformOpen();
  ParentWindow = parentWindow;
  showModal_->schedule(100);
  EditEAN->setFocus();
  // A sale begun and not paid exists in the item list alone and goes with
  // the window, as with its close box: the closing of the learning
  // situation asks first.
  SituationWindows::setUnsavedWork(this, [this] {
    if (closed_ || items_.count() == 0) return QString();
    return QStringLiteral("Der begonnene Verkauf im Fenster \u201E") + windowTitle() +
           QStringLiteral("\u201C ist noch nicht bezahlt; seine Positionen werden nicht gespeichert.");
  });
}

Cashier::~Cashier() { Event_Close(); }

void Cashier::PerformOpen() {
  Datenbank::ClearFields(Vazizodu::kProductFieldCount, Vazizodu::productstablefields, this);
  EditItemQuantity->setText(QString());
  keypad_.setCursorFocusDirectly(CashierKeypad::cursorEAN);
  customerDisplayOn_ = switchOn(QStringLiteral("config.checkCustomerDisplayOn"));
  printerOn_ = switchOn(QStringLiteral("config.checkReceiptPrinterOn"));
  if (customerDisplayOn_) customerDisplay_ = new CashierCustomerDisplay(this);
  if (printerOn_) printer_ = new CashierPrinter(this);
  placeWindows();
  ui::WindowPlacement::placeAgainWhenFramed(this, {this, customerDisplay_, printer_}, [this] { placeWindows(); });
  ui::WindowPlacement::placeAgainWhenScreensChange(this, {this, customerDisplay_, printer_},
                                                   [this] { placeWindows(); });
  if (customerDisplay_) {
    customerDisplay_->setDisplay(QStringLiteral("---"), QStringLiteral("---"));
    customerDisplay_->setSign(QStringLiteral(" \u20AC"));
    customerDisplay_->show();
  }
  if (printer_) printer_->clear();
  headerPrint();
  if (printer_) printer_->show();
  Vazizodu::isCashierWindowOpen = true;
}

void Cashier::placeWindows() {
  // A window not yet shown has no frame: the register's frame stands in for
  // a companion's, the main window's for the register's (the window manager
  // frames them alike). Once all are framed they are placed again by their
  // real frames (placeAgainWhenFramed).
  using namespace ui::WindowPlacement;
  QWidget* parent = parentWidget();
  const QMargins guess = framed(this) ? frameMargins(this) : frameMargins(parent);
  // Placed again on another screen, the register is placed by the size it
  // was designed for, not by the one an earlier screen left it.
  const auto frameSize = [&guess](const QWidget* w) {
    if (!w) return QSize();
    return designedSize(w).grownBy(framed(w) ? frameMargins(w) : guess);
  };
  const CashierPlacement::Frames f = CashierPlacement::place(
      parent && parent->isVisible() ? parent->frameGeometry() : QRect(), frameSize(this),
      frameSize(customerDisplay_), frameSize(printer_), availableGeometry(parent ? parent : this));
  // On a small screen the register is made smaller than its frame's size,
  // its controls scrolled inside it, so that its companions do not cover it.
  fitAgainInto(this, f.cashier);
  moveFrameTo(this, f.cashier.topLeft());
  if (customerDisplay_) moveFrameTo(customerDisplay_, f.display.topLeft());
  if (printer_) moveFrameTo(printer_, f.printer.topLeft());
}

void Cashier::ShowModalTimer_Action() {
  if (!ParentWindow || closed_) return;
  if (!isVisible()) show();
  if (customerDisplay_) customerDisplay_->raise();
  if (printer_) printer_->raise();
}

void Cashier::closeEvent(QCloseEvent* event) {
  // The close box closes also during a sale: positions not yet paid exist
  // only in the item list and go with the window (only the total stores).
  Event_Close();
  QWidget::closeEvent(event);
}

void Cashier::Event_Close() {
  if (closed_) return;
  closed_ = true;
  if (customerDisplay_) customerDisplay_->close();
  if (printer_) printer_->close();
  delete customerDisplay_.data();
  delete printer_.data();
  showModal_->cancel();
  quantityFocus_->cancel();
  Vazizodu::isCashierWindowOpen = false;
}

// ---- keys ---------------------------------------------------------------

void Cashier::evaluateKey(const QString& token) {
  ++keypadDepth_;
  keypad_.evaluateKey(token);
  --keypadDepth_;
}

void Cashier::keyAction(const QString& key) {
  // The subtotal moves the focus into "Gegeben" itself, at once (the keypad).
  evaluateKey(CashierKeypad::normalise(key));
  focusCurrentField();
}

void Cashier::focusCurrentField() {
  // After every key the keyboard is where the marker is: a key that left
  // the focus elsewhere (on the item list after "Storno", say) would lose
  // the next scan without a sign.
  if (closed_ || keypadDepth_ > 0) return;
  const int state = keypad_.cursorFocus();
  // A move into the quantity that a lookup inside the key asked for (the
  // return copies its article into the fields) must not follow later.
  if (state != CashierKeypad::cursorQuantity) quantityFocus_->cancel();
  if (!CashierKeypad::hasField(state)) return;
  QLineEdit* field = fieldOf(CashierKeypad::fieldOf(state));
  if (field->isEnabled() && !field->hasFocus()) field->setFocus();
}

QString Cashier::keyText(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
      return QString(QChar(13));
    case Qt::Key_Enter:
      return QString(QChar(3));
    case Qt::Key_Tab:
      return QString(QChar(9));
    case Qt::Key_Escape:
      return QString(QChar(27));
    case Qt::Key_Backspace:
      return QString(QChar(8));
    default:
      return event->text();
  }
}

void Cashier::keyPressEvent(QKeyEvent* event) {
  const QString key = keyText(event);
  if (key.isEmpty()) {
    QWidget::keyPressEvent(event);
    return;
  }
  keyAction(key);
  event->accept();
}

bool Cashier::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == EditEAN) keypad_.setCursor(CashierKeypad::cursorEAN);
    if (watched == EditNumber) {
      keypad_.setCursor(CashierKeypad::cursorNumber);
      log(QStringLiteral(
          "Cashier :: EditProductNumber :: GotFocus ::: Focus gesetzt und auf Button umgesetzt"));
    }
    if (watched == EditDiscountItemPrice) {
      keypad_.setCursor(CashierKeypad::cursorDiscountItemPrice);
      log(QStringLiteral(
          "Cashier :: EditDiscountItemPrice :: GotFocus ::: Focus gesetzt und auf Button umgesetzt"));
    }
    if (watched == EditDiscountItemPercent) {
      keypad_.setCursor(CashierKeypad::cursorDiscountItemPercent);
      log(QStringLiteral(
          "Cashier :: EditDiscountItemPercent :: GotFocus ::: Focus gesetzt und auf Button umgesetzt"));
    }
  }
  if (event->type() == QEvent::FocusOut && watched == EditItemQuantity) EditItemQuantity_LostFocus();
  if (event->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(event);
    const int code = keyCode(k);
    // "+" typed into an entry field is typed there; only "+" typed into the
    // window itself takes the subtotal (keyPressEvent).
    bool consumed = false;
    if (watched == EditEAN) consumed = EditEAN_KeyDown(code);
    if (watched == EditItemQuantity) consumed = EditItemQuantity_KeyDown(code);
    if (watched == TextFieldCash || watched == EditDiscountItemPrice || watched == EditDiscountItemPercent)
      consumed = confirmKeyDown(code);
    // A confirming key a field does not consume ends there, as in any
    // single-line field; it is not typed into the window as well.
    if (!consumed && (code == 13 || code == 3 || code == 9) &&
        (watched == EditEAN || watched == EditItemQuantity))
      return true;
    if (consumed) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool Cashier::EditEAN_KeyDown(int code) {
  if (code != 16 && code != 10 && code != 13 && code != 9 && code != 3) return false;
  if (!EditNumber->text().isEmpty()) {
    setQuantityFocus();
  } else if (EditEAN->text().size() > 12) {
    evaluateKey(QStringLiteral("ENTEREAN"));
    quantityFocus_->schedule(250);
  } else {
    setNumberFocus();
  }
  return false;
}

void Cashier::EditEAN_TextChange() {
  // A product found by its article number brings its EAN along; the lookup
  // has found it already, and "ENTEREAN" in the article-number state would
  // only beep.
  if (copyingProduct_ > 0 && keypad_.cursorFocus() == CashierKeypad::cursorNumber) return;
  if (EditEAN->text().trimmed().size() > 12) {
    evaluateKey(QStringLiteral("ENTEREAN"));
    quantityFocus_->schedule(250);
  }
}

void Cashier::EditNumber_TextChange() {
  keypad_.EnableDiscount();
  if (EditNumber->text().trimmed().size() == 8) {
    evaluateKey(QStringLiteral("ENTER"));
    quantityFocus_->schedule(250);
  }
}

bool Cashier::EditItemQuantity_KeyDown(int code) {
  if (code != 16 && code != 10 && code != 13 && code != 9 && code != 3) return false;
  if (EditItemQuantity->text().size() > 8) {
    evaluateKey(QStringLiteral("ENTER"));
    quantityFocus_->schedule(250);
  } else {
    setNumberFocus();
  }
  return false;
}

void Cashier::EditItemQuantity_LostFocus() {
  // Leaving the quantity by hand confirms it; a focus move of the keypad
  // itself (into a discount field, for instance) does not.
  if (keypadDepth_ > 0 || EditItemQuantity->text().isEmpty()) return;
  if (keypad_.cursorFocus() != CashierKeypad::cursorQuantity) return;
  evaluateKey(QStringLiteral("ENTER"));
}

bool Cashier::confirmKeyDown(int code) {
  if (code != 3 && code != 13 && code != 9) return false;
  // The confirming key does what the on-screen Enter does, in the state of
  // the field it was typed in; the keypad moves the focus where the booking
  // or payment leads. (Moving the focus first would enter the next field's
  // state and confirm that one instead.)
  keyAction(QStringLiteral("ENTER"));
  return true;
}

void Cashier::TabPanel1_Change(int page) {
  if (page == 3 && !keypad_.discountEnabled()) {
    Platform::message(
        QStringLiteral("Rabatt deaktiviert\n\nBitte w\u00E4hlen Sie zun\u00E4chst einen Artikel und "
                       "geben Sie die Menge ein."));
    TabPanel1->setCurrentIndex(0);
    return;
  }
  if (page >= 0 && page <= 2) keypad_.EnableDiscount();
}

void Cashier::ListBoxItems_Change() {
  PushButtonCancellation->setEnabled(ListBoxItems->currentRow() >= 0 &&
                                     !ListBoxItems->selectedItems().isEmpty());
}

void Cashier::selectUnit(const QString& tag) {
  PopupUnitSel->setCurrentIndex(-1);
  for (int i = 0; i < PopupUnitSel->count(); ++i)
    if (PopupUnitSel->itemData(i).toString() == tag) PopupUnitSel->setCurrentIndex(i);
}

void Cashier::setEANFocus() { EditEAN->setFocus(); }
void Cashier::setQuantityFocus() { EditItemQuantity->setFocus(); }
void Cashier::setTextfieldCashFocus() { TextFieldCash->setFocus(); }
void Cashier::setNumberFocus() { EditNumber->setFocus(); }

// ---- the keypad's access to the window ------------------------------------

QLineEdit* Cashier::fieldOf(CashierKeypad::Field field) const {
  using F = CashierKeypad::Field;
  switch (field) {
    case F::EAN:
      return EditEAN;
    case F::Number:
      return EditNumber;
    case F::Quantity:
      return EditItemQuantity;
    case F::DiscountPrice:
      return EditDiscountItemPrice;
    case F::DiscountPercent:
      return EditDiscountItemPercent;
    case F::Cash:
      return TextFieldCash;
    case F::GrossPrice:
      return EditGrossPrice;
  }
  return EditEAN;
}

QString Cashier::text(CashierKeypad::Field field) const { return fieldOf(field)->text(); }
void Cashier::setText(CashierKeypad::Field field, const QString& text) { fieldOf(field)->setText(text); }

void Cashier::markField(int oldState, int newState) {
  // Only the colours of an enabled field change: a disabled field (such as
  // "Gegeben" outside the payment) keeps the toolkit's disabled look.
  const auto paint = [](QLineEdit* f, const QColor& base, const QColor& text) {
    QPalette p = f->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      p.setColor(group, QPalette::Base, base);
      p.setColor(group, QPalette::Text, text);
    }
    f->setPalette(p);
  };
  if (CashierKeypad::hasField(oldState))
    paint(fieldOf(CashierKeypad::fieldOf(oldState)), NSColorAddition::TextBackground_Color(),
          NSColorAddition::Text_Color());
  if (CashierKeypad::hasField(newState))
    paint(fieldOf(CashierKeypad::fieldOf(newState)), NSColorAddition::SystemYellow_Color(), QColor(85, 85, 85));
}

void Cashier::setReturnsEnabled(bool enabled) { PushButtonReturns->setEnabled(enabled); }

void Cashier::setDiscountControlsEnabled(bool enabled) {
  TabPanel1->setTabEnabled(3, enabled);
  EditDiscountItemPrice->setEnabled(enabled);
  EditDiscountItemPercent->setEnabled(enabled);
  PushButtonDiscountCash->setEnabled(enabled);
  PushButtonDiscountPercent->setEnabled(enabled);
}

void Cashier::disableDiscountField(CashierKeypad::Field field) {
  QLineEdit* f = fieldOf(field);
  f->clear();
  f->setEnabled(false);
}

void Cashier::showTabPage(int page) { TabPanel1->setCurrentIndex(page); }
void Cashier::focusField(CashierKeypad::Field field) {
  // The keypad's own move comes last: the quantity field that a scan asked
  // for a moment ago must not take the keys from the field named now.
  quantityFocus_->cancel();
  fieldOf(field)->setFocus();
}
void Cashier::beep() { Platform::beep(); }
void Cashier::message(const QString& text) { Platform::message(text); }
void Cashier::log(const QString& text) { VexaSystem::DebugLog(text); }

void Cashier::redoLastReceipt() {
  if (printerOn_ && printer_) printer_->redoLastReceipt();
}

void Cashier::productSearch(bool asSheet) {
  if (productSearchHook()) {
    productSearchHook()(EditNumber, this, asSheet);
    return;
  }
  CashierProductSearch search(EditNumber, this);
  search.setWindowModality(asSheet ? Qt::WindowModal : Qt::ApplicationModal);
  search.exec();
}

void Cashier::cashDialog(bool isInput) {
  const auto id = [](const QLineEdit* f) {
    return static_cast<qint64>(NumberFormat::parseDouble(f->text()));
  };
  CashRemovalInputDialog dialog(EditUser->text(), id(EditUserID), EditCashierName->text(), id(EditCashierID),
                                isInput, this);
  dialog.setWindowModality(Qt::WindowModal);
  if (cashDialogRunner())
    cashDialogRunner()(dialog);
  else
    dialog.exec();
}

void Cashier::runReturns(CashierReturns& dialog) {
  if (returnsRunner())
    returnsRunner()(dialog);
  else
    dialog.exec();
}
