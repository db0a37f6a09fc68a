// The document editor: building the window from its design, opening and
// closing with the close callback, the page and tab navigation.
#include "NoteEditNew.h"

#include "DialogKeys.h"
#include "DunningText.h"
#include "EnhancedLabel.h"
#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "GenericProductSearchNew.h"
#include "NoteDraft.h"
#include "NoteEditNewDesign.h"
#include "NoteManagement.h"
#include "RKDesktopExtension.h"
#include "SituationWindows.h"
#include "WindowPlacement.h"
#include "db/DatabaseException.h"
#include "db/DraftItemRows.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "smartSQLCheckBox.h"
#include "smartSQLCombobox.h"
#include "smartSQLDateControl.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLSave.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"
#include "system/VexaSystem.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

namespace {

using D = NoteEditNewDesign::Control;
using K = NoteEditNewDesign::Kind;
namespace F = NoteEditNewDesign;

QPointer<NoteEditNew> gCurrent;

// Window points of a tab page's origin (the tab panel at 10, 0 with its bar).
constexpr int kTabLeft = 11;
constexpr int kTabTop = 26;

void log(const QString& text) { VexaSystem::DebugLog(QStringLiteral("NoteEditNew.") + text); }

}  // namespace

std::function<void(NoteEditNew&, QWidget*)>& NoteEditNew::CalculationTabBuilder() {
  static std::function<void(NoteEditNew&, QWidget*)> builder;
  return builder;
}

std::function<void(NoteEditNew&)>& NoteEditNew::CalculateInvoiceHook() {
  static std::function<void(NoteEditNew&)> hook;
  return hook;
}

std::function<void(NoteEditNew&, QWidget*)>& NoteEditNew::PickingListPageBuilder() {
  static std::function<void(NoteEditNew&, QWidget*)> builder;
  return builder;
}

NoteEditNew::NoteEditNew(std::optional<NoteItemRows::WorkingCopy> copy, QWidget* parent)
    : QDialog(parent),
      focusQuantityCall_([this] {
        focusQuantityWatch_.disarm();
        FocusQuantity();
      }),
      focusQuantityWatch_(this, [this] { focusQuantityCall_.cancel(); }),
      netSumCall_([this] { UpdateNetSaleSumPrice(); }) {
  setObjectName(QStringLiteral("NoteEditNew"));
  setWindowTitle(QStringLiteral("Modul Vorgangsbearbeitung"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(F::kWidth, F::kHeight);
  ui::WindowPlacement::keep(this);
  gCurrent = this;
  // The rows this editor works on, fixed before the item list loads them
  // (the document list may show another row by the time the editor closes).
  if (copy) {
    draftKey_ = copy->key;
    copy_ = std::move(copy);
  } else if (const qint64 owner = NoteDraft::ItemOwner(DocumentList()->SelectionRowSet());
             DraftItemRows::isDraftKey(owner)) {
    draftKey_ = owner;
  }
  build();
  wireHeader();
  wireItems();
  openControls();
  Event_Open();
  // Whatever "Speichern" would store is asked about before the learning
  // situation closes this window; a new document holds something once its
  // type or customer is chosen or an item is added.
  SituationWindows::setUnsavedWork(this, [this] {
    if (closed_) return QString();
    // A value typed within a field's change delay counts.
    smartSQLSave::ApplyPendingChanges(this);
    if (!PushSave->isEnabled()) return QString();
    if (!copy_ && DocumentType() < 0 && PopupCustomerSel->ListIndex() < 0 && ListboxItems->rowCount() == 0)
      return QString();
    const QString type = TypeName();
    return QStringLiteral("Der Vorgang") +
           (type.isEmpty() ? QString() : QStringLiteral(" \u201E") + type + QStringLiteral("\u201C")) +
           QStringLiteral(" im Fenster \u201E") + windowTitle() +
           QStringLiteral("\u201C ist noch nicht gespeichert.");
  });
}

NoteEditNew::~NoteEditNew() {
  Event_Close();
  const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* c : children) delete c;
}

NoteEditNew* NoteEditNew::Current() { return gCurrent; }

bool NoteEditNew::BringOpenToFront() {
  NoteEditNew* open = Current();
  if (!open) return false;
  open->show();
  open->raise();
  open->activateWindow();
  return true;
}

QWidget* NoteEditNew::control(const QString& name) const {
  if (QWidget* w = byName_.value(name.toLower())) return w;
  // Controls that the calculation tab or the picking-list page built.
  const QList<QWidget*> all = findChildren<QWidget*>();
  for (QWidget* w : all)
    if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return w;
  return nullptr;
}

smartSQLTextField* NoteEditNew::field(const QString& name) const {
  return controlAs<smartSQLTextField>(name);
}

smartSQLListbox* NoteEditNew::DocumentList() const { return NoteManagement::Instance()->NotesListbox; }

qint64 NoteEditNew::DocumentType() const {
  const int i = PopupNotetypeSel ? PopupNotetypeSel->ListIndex() : -1;
  if (i < 0) return -1;
  return PopupNotetypeSel->RowTag(i).toLongLong();
}

QString NoteEditNew::TypeName() const {
  const int i = PopupNotetypeSel->ListIndex();
  return i < 0 ? QString() : PopupNotetypeSel->itemText(i);
}

qint64 NoteEditNew::ItemOwner() const {
  if (DraftItemRows::isDraftKey(draftKey_)) return draftKey_;
  return NoteDraft::ItemOwner(DocumentList()->SelectionRowSet());
}

QString NoteEditNew::labelText(const QString& name) const {
  auto* l = controlAs<QLabel>(name);
  return l ? l->text() : QString();
}

// ---- building ---------------------------------------------------------------

void NoteEditNew::build() {
  for (const D& d : F::controls()) {
    const QString parentName = QString::fromUtf8(d.parent);
    QWidget* host = this;
    QPoint origin(0, 0);
    if (parentName.startsWith(QLatin1String("Page:"))) {
      host = PagePanel1->widget(parentName.mid(5).toInt());
    } else if (parentName.startsWith(QLatin1String("Tab:"))) {
      host = TabPanelMain->widget(parentName.mid(4).toInt());
      origin = QPoint(kTabLeft, kTabTop);
    }
    // The editor's fields keep the engine's number pattern.
    D row = d;
    if (row.kind == K::Field) row.flags |= F::PlainFigures;
    QWidget* w = Design::buildControl(row, host, origin);
    if (d.kind == K::Pages) {
      PagePanel1 = static_cast<QStackedWidget*>(w);
      PickingListPage = PagePanel1->widget(1);
    } else if (d.kind == K::TabPanel) {
      TabPanelMain = static_cast<EnhancedTabPanel*>(w);
    }
    byName_.insert(w->objectName().toLower(), w);
    created_ << w;
  }

  const auto fieldNamed = [this](const char* n) { return field(QString::fromLatin1(n)); };
  PushBackward = controlAs<QPushButton>(QStringLiteral("PushBackward"));
  PushForward = controlAs<QPushButton>(QStringLiteral("PushForward"));
  PushSave = controlAs<QPushButton>(QStringLiteral("PushSave"));
  PushAbort = controlAs<QPushButton>(QStringLiteral("PushAbort"));
  PopupNotetypeSel = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupNotetypeSel"));
  PopupCustomerSel = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupCustomerSel"));
  checkcorporateclient = controlAs<smartSQLCheckBox>(QStringLiteral("checkcorporateclient"));
  checkWasProcessed = controlAs<smartSQLCheckBox>(QStringLiteral("checkWasProcessed"));
  EditNoteDate = controlAs<smartSQLDateControl>(QStringLiteral("EditNoteDate"));
  EditDueDate = controlAs<smartSQLDateControl>(QStringLiteral("EditDueDate"));
  EditPaymentPeriod = fieldNamed("EditPaymentPeriod");
  EditPaymentMode = fieldNamed("EditPaymentMode");
  EditNotenumber = fieldNamed("EditNotenumber");
  EditWarningTitle = fieldNamed("EditWarningTitle");
  EditWarningText = controlAs<smartSQLTextArea>(QStringLiteral("EditWarningText"));
  ListboxItems = controlAs<smartSQLListbox>(QStringLiteral("ListboxItems"));
  ListboxItems->RegistrationField = QStringLiteral("_rowid");
  ListboxItems->verticalHeader()->setDefaultSectionSize(22);
  ListboxItems->setSelectionMode(QAbstractItemView::SingleSelection);
  ListboxItems->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  EditNoteItemType = controlAs<smartSQLPopupMenu>(QStringLiteral("EditNoteItemType"));
  EditProductNumber = fieldNamed("EditProductNumber");
  EditQuantity = fieldNamed("EditQuantity");
  EditPosition = fieldNamed("EditPosition");
  EditListPrice = fieldNamed("EditListPrice");
  EditItemNetPrice = fieldNamed("EditItemNetPrice");
  EditUnitID = fieldNamed("EditUnitID");
  EditTaxId = fieldNamed("EditTaxId");
  EditTaxAmount = fieldNamed("EditTaxAmount");
  EditGrossSellingPrice = fieldNamed("EditGrossSellingPrice");
  EditEAN = fieldNamed("EditEAN");
  EditText = controlAs<smartSQLTextArea>(QStringLiteral("EditText"));
  unitLabel = controlAs<smartSQLLabel>(QStringLiteral("unitLabel"));
  PushShowList = controlAs<QPushButton>(QStringLiteral("PushShowList"));
  PushNewItem = controlAs<QPushButton>(QStringLiteral("PushNewItem"));
  PushArticleDelete = controlAs<QPushButton>(QStringLiteral("PushArticleDelete"));
  PushArticleSave = controlAs<QPushButton>(QStringLiteral("PushArticleSave"));
  PositionArrows = controlAs<QSpinBox>(QStringLiteral("PositionArrows"));
  PushShowList->setToolTip(QStringLiteral("Artikelauswahl anzeigen"));
  field(QStringLiteral("EditProjectID"))
      ->setToolTip(
          QStringLiteral("Vorgänge mit identischer Projektnummer werden als zusammengehörig betrachtet."));
  ErrorProvider1 = new ErrorProvider(this);
  ErrorProvider1->setObjectName(QStringLiteral("ErrorProvider1"));

  // The parts built beside the editor: the calculation tab and the picking list.
  if (CalculationTabBuilder()) CalculationTabBuilder()(*this, TabPanelMain->widget(2));
  if (PickingListPageBuilder()) PickingListPageBuilder()(*this, PickingListPage);

  // "Artikel": Tab goes from the quantity through the item type and the text
  // to the buttons and ends in the list.
  setTabOrder(EditQuantity, EditNoteItemType);
  setTabOrder(EditNoteItemType, EditText);
  setTabOrder(EditText, PushShowList);

  // "Kalkulation": Tab starts with the payment terms, then the three inputs
  // of the totals, the delivery terms, the due date and the period.
  QWidget* previous = nullptr;
  for (const char* name : {"EditPaymentTerms", "EditRebate", "EditShippingCosts", "EditCashDiscount",
                           "EditTerms", "EditDueDate", "EditPaymentPeriod"}) {
    QWidget* w = TabPanelMain->widget(2)->findChild<QWidget*>(QString::fromLatin1(name));
    if (!w) continue;
    if (previous) setTabOrder(previous, w);
    previous = w;
  }
}

// ---- opening ------------------------------------------------------------------

void NoteEditNew::openControls() {
  smartSQLListbox* documents = DocumentList();
  // The system mode shows either the address captions or the user name.
  const QString modeKey = QStringLiteral("pref.radiosystemmodewholesale");
  if (PrefDoc::initialized() && PrefDoc::exists(modeKey)) {
    const bool wholesale = PrefDoc::get(modeKey).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    for (const char* n : {"StaticSalutation", "StaticName2", "StaticLastname"})
      control(QString::fromLatin1(n))->setVisible(!wholesale);
    if (wholesale) control(QStringLiteral("StaticCorporateName"))->setVisible(false);
    control(QStringLiteral("StaticText9"))->setVisible(wholesale);
    control(QStringLiteral("EditUserName"))->setVisible(wholesale);
  }
  // The controls open in creation order: labels take their colours, bound
  // fields register with their controller and load its row.
  static const QStringList kItemFields = {
      QStringLiteral("EditPosition"), QStringLiteral("EditQuantity"), QStringLiteral("EditItemNetPrice"),
      QStringLiteral("EditText"),     QStringLiteral("EditUnitID"),   QStringLiteral("EditNoteItemType")};
  static const QStringList kProductFields = {
      QStringLiteral("EditProductNumber"), QStringLiteral("unitLabel"),
      QStringLiteral("EditEAN"),           QStringLiteral("EditName1"),
      QStringLiteral("EditName2"),         QStringLiteral("EditListPrice"),
      QStringLiteral("EditProductID"),     QStringLiteral("EditProductDivision"),
      QStringLiteral("EditProductKind"),   QStringLiteral("EditProductClass"),
      QStringLiteral("EditNetPrice"),      QStringLiteral("EditGrossSellingPrice"),
      QStringLiteral("EditTaxId")};
  for (QWidget* w : std::as_const(created_)) {
    if (auto* l = qobject_cast<EnhancedLabel*>(w)) l->Open();
    if (auto* f = qobject_cast<smartSQLTextField*>(w)) f->Open();
    if (auto* a = qobject_cast<smartSQLTextArea*>(w)) a->Open();
    auto* bound = dynamic_cast<smartSQLControl*>(w);
    if (!bound || w->objectName() == QLatin1String("EditTaxAmount")) continue;
    const QString name = w->objectName();
    if (w == ListboxItems) {
      ListboxItems->setDisplayLocale(QLocale(QStringLiteral("de_DE")));
      documents->addDataNotificationReceiver(ListboxItems);
      ListboxItems->GetData();
    } else if (kItemFields.contains(name)) {
      ListboxItems->addDataNotificationReceiver(bound);
      if (w == EditNoteItemType) EditNoteItemType->GetData();
    } else if (kProductFields.contains(name)) {
      ProductSelector()->ListBoxProducts->addDataNotificationReceiver(bound);
    } else {
      documents->addDataNotificationReceiver(bound);
      bound->GetData();
    }
  }
  building_ = false;
}

void NoteEditNew::Event_Open() {
  GenericProductSearchNew* selector = ProductSelector();
  if (selector->isVisible()) selector->HideSelf();
  Initialized = true;
  // A new document gets its first due date here; a stored one keeps its own.
  const DictionaryRef row =
      DocumentList()->SelectionRowSet() ? DocumentList()->SelectionRowSet()->FirstItem() : nullptr;
  if (row && row->Value(QStringLiteral("_rowid")).toLongLong() < 1 && !EditDueDate->Value()) MakeNewDueDate();
  // The period as opened; the due date follows only a change of it.
  periodFollower_.Loaded(PaymentPeriodDays());
}

void NoteEditNew::setCloseHandleDelegate(const CloseHandler& handler) {
  mCloseHandleDelegate = handler;
  if (dirtyHandlerAttached_) return;
  smartSQLListbox* documents = DocumentList();
  previousDirtyHandler_ = documents->OnControlDirtyChanged;
  QPointer<NoteEditNew> self(this);
  documents->OnControlDirtyChanged = [self](smartSQLControl* c, bool dirty) {
    if (self) self->HandleDirtyChange(c, dirty);
  };
  dirtyHandlerAttached_ = true;
}

// "Speichern" follows the changed fields bound to the document list, the
// item list's changed fields among them, and stays usable once an item row
// was written.
void NoteEditNew::HandleDirtyChange(smartSQLControl*, bool dirty) {
  if (dirty) {
    PushSave->setEnabled(true);
    return;
  }
  PushSave->setEnabled(itemsWritten_ || !DocumentList()->DirtyControls().isEmpty());
}

// ---- closing --------------------------------------------------------------------

void NoteEditNew::closeEvent(QCloseEvent* event) {
  // The rows of a draft, and a copy the editor wrote to, go with the
  // editor; while the shop holds the store they cannot, so the editor stays
  // open with what it holds. An unchanged copy is the document as saved:
  // its rows are left to the next clean-up of drafts (no archive and no
  // change check sees them meanwhile). A store closed for any other reason
  // (not opened again after the shop) does not keep the editor: it would
  // keep the learning situation from closing at all.
  const bool rowsToWrite = DraftItemRows::isDraftKey(draftKey_) && (!copy_ || itemsWritten_);
  if (rowsToWrite && Datenbank::heldByShop() && !QCoreApplication::closingDown() &&
      !Datenbank::forAction(
          QStringLiteral("Der Vorgang wird nicht geschlossen: seine Artikelzeilen k\u00F6nnen "
                         "erst wieder gel\u00F6scht werden, wenn VENTORIX mit der Datenbank "
                         "arbeitet."))) {
    event->ignore();
    return;
  }
  Event_CancelClose(QCoreApplication::closingDown());
  Event_Close();
  QDialog::closeEvent(event);
}

void NoteEditNew::Event_CancelClose(bool quitting) {
  try {
    if (dirtyHandlerAttached_) {
      if (NoteManagement* m = NoteManagement::Existing())
        m->NotesListbox->OnControlDirtyChanged = previousDirtyHandler_;
      dirtyHandlerAttached_ = false;
    }
    if (!mCloseHandleDelegate) return;
    const CloseHandler handler = mCloseHandleDelegate;
    mCloseHandleDelegate = nullptr;
    if (!quitting) handler(RowidToShow);
  } catch (...) {
    const auto [number, message] = smartSQLKit::CurrentError();
    smartSQLKit::Log(
        QStringLiteral("Ausnahmefehler %1 in NoteEditNew.CancelClose: %2").arg(number).arg(message));
  }
}

void NoteEditNew::Event_Close() {
  if (closed_) return;
  closed_ = true;
  if (gCurrent == this) gCurrent = nullptr;
  try {
    focusQuantityCall_.cancel();
    focusQuantityWatch_.disarm();
    netSumCall_.cancel();
    // The item rows this editor worked on go with it: a new document's
    // draft, or the copy of a stored document's rows, whichever row the
    // list shows now ("Speichern" has made them the document's already).
    // A failed delete is told; the rows then stay until the next new
    // document or opening clears what editors left behind, and the
    // document keeps its rows as last saved.
    if (const auto db = Datenbank::db()) {
      if (!NoteDraft::DeleteDraftItems(*db, draftKey_))
        ShowDatabaseError(copy_ ? QStringLiteral("Die nicht gespeicherten Artikelzeilen des Vorgangs konnten "
                                                 "nicht gelöscht werden.")
                                : QStringLiteral("Die Artikelzeilen des nicht gespeicherten Vorgangs konnten "
                                                 "nicht gelöscht werden."),
                          db->ErrorMessage());
      if (!db->ExecuteSQL(QStringLiteral("DELETE FROM notes WHERE _rowid = ?"), {qint64{-1}}))
        ShowDatabaseError(QStringLiteral("Der nicht gespeicherte Vorgang konnte nicht gelöscht werden."),
                          db->ErrorMessage());
    }
    if (mProductSelector) {
      mProductSelector->OnCancelClose = nullptr;
      disconnect(mProductSelector, nullptr, this, nullptr);
      if (mProductSelector->isVisible()) mProductSelector->close();
      mProductSelector->deleteLater();
    }
  } catch (...) {
    const auto [number, message] = smartSQLKit::CurrentError();
    smartSQLKit::Log(QStringLiteral("Exception %1 in NoteEditNew.Close: %2").arg(number).arg(message));
  }
}

void NoteEditNew::keyPressEvent(QKeyEvent* event) {
  // Escape does what "Schließen" does and never saves; Return presses nothing.
  if (ui::escapePressesCancel(event, PushAbort) || ui::returnPressesNothing(event)) return;
  QDialog::keyPressEvent(event);
}

// ---- navigation -------------------------------------------------------------------

void NoteEditNew::PushForward_Action() {
  if (TabPanelMain->currentIndex() == 2 && IsPickingList()) {
    PagePanel1->setCurrentIndex(1);
    PushForward->setEnabled(false);
    return;
  }
  const int last = DunningText::IsDunningType(DocumentType()) && HasDunningTab() ? 3 : 2;
  TabPanelMain->setCurrentIndex(std::min(TabPanelMain->currentIndex() + 1, last));
}

void NoteEditNew::PushBackward_Action() {
  if (PagePanel1->currentIndex() == 1) {
    PagePanel1->setCurrentIndex(0);
    if (TabPanelMain->currentIndex() == 2) {
      TabPanelMain_Change(2);
    } else {
      TabPanelMain->setCurrentIndex(2);
    }
    return;
  }
  TabPanelMain->setCurrentIndex(std::max(TabPanelMain->currentIndex() - 1, 0));
}

void NoteEditNew::PushAbort_Action() { close(); }

void NoteEditNew::ShowTabAndError(int tab, QWidget* control, const QString& message) {
  // From the picking-list page the tabs come back first, or the mark would
  // stand out of sight.
  if (PagePanel1->currentIndex() != 0) PagePanel1->setCurrentIndex(0);
  TabPanelMain->setCurrentIndex(tab);
  ErrorProvider1->ShowError(control, message, true);
}

void NoteEditNew::TabPanelMain_Change(int v) {
  log(QStringLiteral("TabPanelMain.Change Enter"));
  if (PopupNotetypeSel->ListIndex() < 0 && v >= 1) {
    ErrorProvider1->ShowError(PopupNotetypeSel,
                              QStringLiteral("Bitte wählen Sie zunächst einen Vorgangstypen."));
    log(QStringLiteral("TabPanelMain.Change Exit 1"));
    PushBackward->setEnabled(false);
    TabPanelMain->setCurrentIndex(0);
    return;
  }
  if (PopupCustomerSel->ListIndex() < 0 && v >= 1) {
    ErrorProvider1->ShowError(PopupCustomerSel,
                              QStringLiteral("Bitte wählen Sie zunächst einen Kunden aus."));
    PushBackward->setEnabled(false);
    log(QStringLiteral("TabPanelMain.Change Exit 2"));
    TabPanelMain->setCurrentIndex(0);
    return;
  }
  if (ListboxItems->rowCount() == 0 && v == 2) {
    TabPanelMain->setCurrentIndex(1);
    ErrorProvider1->ShowError(
        PushShowList, QStringLiteral("Bitte nehmen Sie zur Weiterbearbeitung mindestens einen Artikel auf."));
    log(QStringLiteral("TabPanelMain.Change Exit 3"));
    return;
  }
  if (v == 1) {
    log(QStringLiteral("TabPanelMain.Change Value 1"));
    EnableArticleFields(!EditEAN->text().isEmpty());
    PushForward->setEnabled(ListboxItems->rowCount() > 0);
  }
  if (v > 0) {
    log(QStringLiteral("TabPanelMain.Change Value > 0"));
    PushBackward->setEnabled(true);
  } else {
    PushBackward->setEnabled(false);
  }
  if (v == 2) {
    const qint64 type = DocumentType();
    // "Weiter >" leads on to the dunning text, or to the picking-list page
    // while that page is not shown yet.
    PushForward->setEnabled((type >= 5 && type <= 8) || (IsPickingList() && PagePanel1->currentIndex() == 0));
    ShowPaymentFieldsForType(type);
    CalculateInvoice();
  }
  if (v == 3) {
    const qint64 type = DocumentType();
    if (DunningText::IsDunningType(type)) {
      if (EditWarningTitle->text().isEmpty())
        EditWarningTitle->setValue(DunningText::DefaultTitle(type), true, false);
      if (EditWarningText->toPlainText().isEmpty())
        EditWarningText->setPlainText(DunningText::DefaultLetter(type));
    } else {
      RKDesktopExtension::MessageBoxRK(
          QStringLiteral(
              "Keine Mahnstufe\n\nDie Mahungstextbearbeitung steht nur bei Zahlungserinnerungen und "
              "Mahnungen zur Verfügung"),
          RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
      TabPanelMain->setCurrentIndex(2);
    }
    PushForward->setEnabled(false);
  }
  log(QStringLiteral("TabPanelMain.Change Exit"));
}

void NoteEditNew::ShowPaymentFieldsForType(qint64 type) {
  const bool due = type >= 5 && type <= 8;
  const bool mode = due || type == 30 || type == 35;
  for (const char* n : {"enhancedLabel09", "EditDueDate", "EditPaymentPeriod", "enhancedLabel10"})
    control(QString::fromLatin1(n))->setVisible(due);
  EditPaymentMode->setVisible(mode);
  control(QStringLiteral("enhancedLabel13"))->setVisible(mode);
}

void NoteEditNew::CalculateInvoice() {
  if (CalculateInvoiceHook()) CalculateInvoiceHook()(*this);
}

void NoteEditNew::ShowDatabaseError(const QString& what, const QString& message) {
  RKDesktopExtension::MessageBoxRK(what + QStringLiteral("\n\n") + message, RKDesktopExtension::OK,
                                   RKDesktopExtension::IconCritical, QString());
}
