// "Modul Vorgangsbearbeitung": the business-document editor. One document
// (one row of "notes" with its item rows) is written or changed here. The
// editor has no row of its own: every bound header field registers with
// the document list NotesListbox of the one NoteManagement window, whose
// selection row set holds the document; NoteManagement puts the row there
// before it creates the editor. The item list ListboxItems hangs off that
// list and is itself the controller of the item fields; the product fields
// hang off the list of the editor's own product selector.
//
// The window is thin: its controls come from NoteEditNewDesign, the rules
// from DueDate, DunningText, NoteNumbering, NoteSave and NoteItemRows.
// Only one editor is open at a time (Current()).
//
// Seams for the parts built beside it (set once at start-up):
//  - CalculationTabBuilder: builds the "Kalkulation" tab's totals on the
//    tab page (the due-date, period and payment-mode fields are the
//    editor's own); CalculateInvoiceHook recomputes them.
//  - PickingListPageBuilder: builds the picking-list page (PagePanel1's
//    second page).
//  - ExportPreviewWindow's print and PDF hooks (see there).
#pragma once

#include "DeferredCall.h"
#include "DueDate.h"
#include "NoteItemRows.h"
#include "UserInputWatch.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>

class EnhancedLabel;
class EnhancedTabPanel;
class ErrorProvider;
class GenericProductSearchNew;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class smartSQLCheckBox;
class smartSQLControl;
class smartSQLDateControl;
class smartSQLLabel;
class smartSQLListbox;
class smartSQLPopupMenu;
class smartSQLTextArea;
class smartSQLTextField;

class NoteEditNew : public QDialog {
  Q_OBJECT
 public:
  // The close callback: receives the saved document's `_rowid` (empty when
  // nothing was saved).
  using CloseHandler = std::function<void(const QVariant& rowid)>;

  // A stored document is edited on `copy`, its editor's own copy of the
  // document's item rows (NoteItemRows::Copy); a new one on its draft's rows.
  explicit NoteEditNew(std::optional<NoteItemRows::WorkingCopy> copy = std::nullopt, QWidget* parent = nullptr);
  ~NoteEditNew() override;

  // The one open editor, nullptr when none is open.
  static NoteEditNew* Current();
  // Brings the one open editor to the front; true when there is one. Every
  // command that would open an editor or show the document management, and
  // every operation of that window, asks this first and does nothing more
  // when it is true: the document list holds the editor's document as long
  // as the editor is open, and no second editor takes its rows.
  static bool BringOpenToFront();
  // ---- seams ----
  static std::function<void(NoteEditNew& editor, QWidget* page)>& CalculationTabBuilder();
  static std::function<void(NoteEditNew& editor)>& CalculateInvoiceHook();
  static std::function<void(NoteEditNew& editor, QWidget* page)>& PickingListPageBuilder();

  // ---- properties ----
  CloseHandler CloseHandleDelegate() const { return mCloseHandleDelegate; }
  // Stores the callback and lets "Speichern" follow the document's changes.
  void setCloseHandleDelegate(const CloseHandler& handler);
  // `_rowid` of the document saved in this editor; empty until a save commits.
  QVariant RowidToShow;
  // True once the window has opened; the dunning texts are composed only then.
  bool Initialized = false;

  // The control named `name` (letter case ignored), nullptr when none.
  QWidget* control(const QString& name) const;
  template <typename T>
  T* controlAs(const QString& name) const {
    return qobject_cast<T*>(control(name));
  }
  smartSQLTextField* field(const QString& name) const;

  // The document list that holds the edited document (NoteManagement's).
  smartSQLListbox* DocumentList() const;
  // The chosen document type (a sindex of notetypes), -1 without a choice.
  qint64 DocumentType() const;
  // The noteID of the item rows this editor shows and writes: the draft key
  // of a new document's rows or of the copy of a stored document's rows.
  qint64 ItemOwner() const;

  // ---- public operations ----
  void MakeNewDueDate();
  // The days of the payment period as the field holds them.
  int PaymentPeriodDays() const;
  void NoteTypeChanged();
  void UpdateListPrice();
  void CalculateInvoice();
  void CustomerChanged();
  void CorporateClientChange(bool corporate);
  void EnableArticleFields(bool enable);
  // Shows the due-date, period and payment-mode fields (with their
  // captions) as `type` asks: due date and period for 5 to 8, the payment
  // mode for 5 to 8, 30 and 35.
  void ShowPaymentFieldsForType(qint64 type);
  // The selector window, created on first use.
  GenericProductSearchNew* ProductSelector();

  // ---- button actions ----
  void PushSave_Action();
  void PushForward_Action();
  void PushBackward_Action();
  void PushAbort_Action();
  void PushArticleSave_Action();
  void PushNewItem_Action();
  void PushArticleDelete_Action();
  void PositionArrows_Up();
  void PositionArrows_Down();
  void ShowProductSelector();

  // ---- controls the logic works with ----
  QStackedWidget* PagePanel1 = nullptr;
  EnhancedTabPanel* TabPanelMain = nullptr;
  ErrorProvider* ErrorProvider1 = nullptr;
  QPushButton* PushBackward = nullptr;
  QPushButton* PushForward = nullptr;
  QPushButton* PushSave = nullptr;
  QPushButton* PushAbort = nullptr;
  smartSQLPopupMenu* PopupNotetypeSel = nullptr;
  smartSQLPopupMenu* PopupCustomerSel = nullptr;
  smartSQLCheckBox* checkcorporateclient = nullptr;
  smartSQLCheckBox* checkWasProcessed = nullptr;
  smartSQLDateControl* EditNoteDate = nullptr;
  smartSQLDateControl* EditDueDate = nullptr;
  smartSQLTextField* EditPaymentPeriod = nullptr;
  smartSQLTextField* EditPaymentMode = nullptr;
  smartSQLTextField* EditNotenumber = nullptr;
  smartSQLTextField* EditWarningTitle = nullptr;
  smartSQLTextArea* EditWarningText = nullptr;
  // item tab
  smartSQLListbox* ListboxItems = nullptr;
  smartSQLPopupMenu* EditNoteItemType = nullptr;
  smartSQLTextField* EditProductNumber = nullptr;
  smartSQLTextField* EditQuantity = nullptr;
  smartSQLTextField* EditPosition = nullptr;
  smartSQLTextField* EditListPrice = nullptr;
  smartSQLTextField* EditItemNetPrice = nullptr;
  smartSQLTextField* EditUnitID = nullptr;
  smartSQLTextField* EditTaxId = nullptr;
  smartSQLTextField* EditTaxAmount = nullptr;
  smartSQLTextField* EditGrossSellingPrice = nullptr;
  smartSQLTextField* EditEAN = nullptr;
  smartSQLTextArea* EditText = nullptr;
  smartSQLLabel* unitLabel = nullptr;
  QPushButton* PushShowList = nullptr;
  QPushButton* PushNewItem = nullptr;
  QPushButton* PushArticleDelete = nullptr;
  QPushButton* PushArticleSave = nullptr;
  QSpinBox* PositionArrows = nullptr;
  // The picking-list page (PagePanel1's second page).
  QWidget* PickingListPage = nullptr;

  // The text shown in an address label of the "Kunde" tab (tests).
  QString labelText(const QString& name) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend class NoteEditNewItems;
  void build();
  void wireHeader();
  void wireItems();
  void openControls();
  void Event_Open();
  void Event_CancelClose(bool quitting);
  void Event_Close();
  void TabPanelMain_Change(int value);
  void ForwardRule(bool typeChosen, bool customerChosen);
  void RemoveDunningTabOnTypeChange();
  bool HasDunningTab() const;
  // The chosen type is the picking list; then its page is shown.
  bool IsPickingList() const;
  void ShowPickingListPageForType();
  void ComposeDunningTexts();
  void HandleDirtyChange(smartSQLControl* control, bool dirty);
  QString TypeName() const;
  // Item tab.
  void LoadItems();
  void ListboxItems_Changed();
  void ListboxItems_ControlDirtyChanged();
  bool EditListPrice_RowSetChanged(const QVariant& taxId, const QVariant& gross);
  void SetListPrice(double rate, const QVariant& gross);
  void UpdateNetSaleSumPrice();
  // Empty, or the message refusing `quantity` at the item's prices.
  QString QuantityRefusal(qint64 quantity) const;
  void CheckUnitLabel();
  void FocusQuantity();
  void MoveItem(int step);
  // An item row was written: "Speichern" is usable from now on.
  void ItemsWritten();
  void ShowDatabaseError(const QString& what, const QString& message);
  void ShowTabAndError(int tab, QWidget* control, const QString& message);
  // A preference of a number range, as the proposal reads it.
  static QString RangePreference(const QString& key);

  QHash<QString, QWidget*> byName_;
  QList<QWidget*> created_;
  CloseHandler mCloseHandleDelegate;
  QPointer<GenericProductSearchNew> mProductSelector;
  DeferredCall focusQuantityCall_;
  // Drops the deferred focus move at the user's first click or key here.
  ui::UserInputWatch focusQuantityWatch_;
  DeferredCall netSumCall_;
  std::function<void(smartSQLControl*, bool)> previousDirtyHandler_;
  bool dirtyHandlerAttached_ = false;
  bool closed_ = false;
  // The draft key of the item rows this editor works on (below -1): a new
  // document's own, or that of the copy of a stored document's rows.
  // Closing deletes exactly these rows; "Speichern" has made them the
  // document's by then.
  qint64 draftKey_ = -1;
  // The copy of a stored document's item rows; unset for a new document.
  std::optional<NoteItemRows::WorkingCopy> copy_;
  bool itemsWritten_ = false;
  // The number NoteTypeChanged proposed last: a new document stores it only
  // while no other document of the type took it.
  std::optional<qint64> proposedNumber_;
  bool dueDateLoading_ = false;
  DueDate::PeriodFollower periodFollower_;
  bool noteDateLoading_ = false;
  bool building_ = true;
};
