// The product editor: building the window from its design, opening and
// closing, the product list with search and sorting, "Neu", "Löschen",
// "Speichern" and the CSV export.
#include "ProductEdit.h"

#include "RecentSearchMenu.h"

#include "Anchors.h"
#include "EnhancedLabel.h"
#include "EnhancedLine.h"
#include "EnhancedTabPanel.h"
#include "ErrorProvider.h"
#include "MinimalBar.h"
#include "ProductEditDesign.h"
#include "ProductListQuery.h"
#include "db/Datenbank.h"
#include "db/PrefDoc.h"
#include "global/NumberFormat.h"
#include "global/Vazizodu.h"
#include "smartSQLCheckBox.h"
#include "smartSQLCombobox.h"
#include "smartSQLImageCanvas.h"
#include "smartSQLLabel.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "smartSQLTextArea.h"
#include "smartSQLTextField.h"
#include "system/Platform.h"
#include "DialogKeys.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {

using D = ProductEditDesign::Control;
using K = ProductEditDesign::Kind;
namespace F = ProductEditDesign;

// Builds the product window from the design table and runs it from opening to closing. The design
// order fills `byName_` and `created_`; the wire methods then attach handlers, and `openWindow`
// opens the controls and loads the list. A selection in `ListBoxAlleNew` comes back through
// `ListBoxAlleNew_Change`, which fetches the detail row for the bound controls, and their dirty
// state decides whether `PushSave` is enabled. That button state in turn tells `mayDropChanges`
// whether there is an edit to ask about. `Event_Close` stops the deferred recalculations before
// the controls go away.
constexpr int kQuestionIcon = 2;
constexpr int kStopIcon = 3;
constexpr int kYesNo = 2 | 4;
constexpr int kYes = 6;

}  // namespace

// The deferred calls only hold their lambdas here and run nothing until scheduled. The order of
// the body matters: `build` creates the controls that the wire methods dereference, and
// `openWindow` comes last because loading the list can already fire the handlers wired before it.
ProductEdit::ProductEdit(QWidget* parent)
    : QDialog(parent),
      purchaseCall_([this] { RecalculatePurchasing(); }),
      salesCall_([this] { RecalculateSales(); }),
      backwardCall_([this] { RecalculateBackwardPricing(); }),
      latePurchaseCall_([this] { RecalculatePurchasing(); }),
      disableOnlineCall_([this] { DisableOnline(); }) {
  setObjectName(QStringLiteral("ProductEdit"));
  setWindowTitle(QStringLiteral("Stammdaten - Artikeldaten bearbeiten"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, true);
  setWindowModality(Qt::WindowModal);
  build();
  wireRecordControls();
  wireClassification();
  wireFields();
  wireCalculation();
  openWindow();
}

ProductEdit::~ProductEdit() {
  // Does nothing if the window was closed before. Otherwise it stops pending recalculations and
  // sets `closed_`, so that field events during the deletion below schedule no new ones.
  Event_Close();
  // The controls go first, while the members their handlers reach still exist.
  const QList<QWidget*> children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  // Only direct children are in the list, because deleting a widget also deletes the widgets
  // inside it. A recursive list would still name those after they are gone.
  for (QWidget* c : children) delete c;
}

// The key is lowered here just as `build` lowers it on insertion, so "EDitPurchasingCosts" and
// "editpurchasingcosts" find the same control. An unknown name gives nullptr.
QWidget* ProductEdit::control(const QString& name) const { return byName_.value(name.toLower()); }

// Gives nullptr both for an unknown name and for a control of another type. `ClearFields` tests
// for that; many other callers dereference the result directly, so the names they pass must stay
// text fields in the design.
smartSQLTextField* ProductEdit::field(const QString& name) const {
  return controlAs<smartSQLTextField>(name);
}

// ---- building ---------------------------------------------------------------

void ProductEdit::build() {
  const QSize design(F::kWidth, F::kHeight);
  QWidget* content = MinimalBar::InstallWithContent(this, design);
  // The height the installed bar adds to the design. If the design is 600 high and the window is
  // now 640, `extra` is 40 and the minimum height grows by the same 40.
  const int extra = height() - design.height();
  setMinimumSize(width(), F::kMinHeight + extra);
  // Minimum and maximum width are both the current width, so the user can change only the height.
  setMaximumSize(width(), F::kMaxHeight);
  auto* anchors = new ui::Anchors(content, design);

  // A parent has to stand before its children in the design table: the host is looked up in
  // `byName_` and `TabPanel1`, and both are filled only as this loop passes the parent's own
  // entry.
  for (const D& d : F::controls()) {
    const QString parentName = QString::fromUtf8(d.parent);
    QWidget* host = content;
    // The prefix is 10 characters long, so the rest is the page index: "TabPanel1:3" puts the
    // control on page 3. Any other non-empty parent is the name of a control built earlier.
    if (parentName.startsWith(QLatin1String("TabPanel1:"))) {
      host = TabPanel1->widget(parentName.mid(10).toInt());
    } else if (!parentName.isEmpty()) {
      host = control(parentName);
    }
    QWidget* w = Design::buildControl(d, host);
    if (d.kind == K::TabPanel) TabPanel1 = static_cast<EnhancedTabPanel*>(w);
    // Only controls lying directly on the content are anchored; those on a tab page or in a group
    // belong to their host's coordinates. An entry without anchors stays at the left and top.
    if (host == content)
      anchors->add(w, QRect(d.x, d.y, d.w, d.h), d.anchors ? d.anchors : ui::Anchors::Left | ui::Anchors::Top);
    byName_.insert(w->objectName().toLower(), w);
    // `byName_` is a hash without order, so the creation order that `openWindow` follows is kept
    // separately.
    created_ << w;
  }
  anchors->apply();

  // The frame's controls and those the logic works with by name.
  ListBoxAlleNew = controlAs<smartSQLListbox>(QStringLiteral("ListBoxAlleNew"));
  ListBoxAlleNew->verticalHeader()->setDefaultSectionSize(24);
  SearchField1 = controlAs<QLineEdit>(QStringLiteral("SearchField1"));
  PushNew = controlAs<QPushButton>(QStringLiteral("PushNew"));
  PushDelete = controlAs<QPushButton>(QStringLiteral("PushDelete"));
  PushSave = controlAs<QPushButton>(QStringLiteral("PushSave"));
  PushCSVExport = controlAs<QPushButton>(QStringLiteral("PushCSVExport"));
  PushButton4 = controlAs<QPushButton>(QStringLiteral("PushButton4"));
  PopupDivision = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupDivision"));
  PopupProductType = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupProductType"));
  PopupProductKind = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupProductKind"));
  PopupUnitSel = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupUnitSel"));
  PopupSupplierSel = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupSupplierSel"));
  PopupTaxSel = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupTaxSel"));
  PopupTaxSel3 = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupTaxSel3"));
  PopupTaxSel4 = controlAs<smartSQLPopupMenu>(QStringLiteral("PopupTaxSel4"));
  EditNumberPart1 = field(QStringLiteral("EditNumberPart1"));
  EditNumberPart2 = field(QStringLiteral("EditNumberPart2"));
  EditEAN = field(QStringLiteral("EditEAN"));
  EditName1 = field(QStringLiteral("EditName1"));
  EditGrossPrice = field(QStringLiteral("EditGrossPrice"));
  EditActualStock = field(QStringLiteral("EditActualStock"));
  EditInventoryStock = field(QStringLiteral("EditInventoryStock"));
  EditDeliveryTime = field(QStringLiteral("EditDeliveryTime"));
  EditComparisonPrice = field(QStringLiteral("EditComparisonPrice"));
  EditComparisonAmount = field(QStringLiteral("EditComparisonAmount"));
  OnlineGroup = controlAs<QGroupBox>(QStringLiteral("OnlineGroup"));
  CheckOnline = controlAs<smartSQLCheckBox>(QStringLiteral("CheckOnline"));
  ImageProductPhoto = controlAs<smartSQLImageCanvas>(QStringLiteral("ImageProductPhoto"));
  EditName3 = controlAs<smartSQLTextArea>(QStringLiteral("EditName3"));
  EditDetails = controlAs<smartSQLTextArea>(QStringLiteral("EditDetails"));
  ErrorProvider1 = new ErrorProvider(this);
  ErrorProvider1->setObjectName(QStringLiteral("ErrorProvider1"));
  PushButton4->installEventFilter(this);

  // The calculation tabs: the inputs first, then the result fields; in the
  // sales tab's group the take-over button comes before the marked price.
  static const char* const kKeyOrders[][13] = {
      {"EditListPrice", "EditRebate", "EditCashDiscount", "EDitPurchasingCosts", "EditRebateCopy",
       "EditTargetWholesalePriceCopy", "EditCashDiscountCopy", "EditCashWholesalePriceCopy", "EditNetPrice"},
      {"EditGeneralExpenseOverhead", "EditProfitMargin", "PopupTaxSel", "EditNetPriceCopy2",
       "EditGeneralExpenseOverheadCopy", "EditNetCostPriceCopy", "EditProfitMarginCopy", "EditNetGrossPriceCopy",
       "EditVATCopy", "EditGrossPriceCopy", "PushCopy", "EditGrossPrice", "EditGrossProfitCopy"},
  };
  // Each row becomes its own tab chain; nothing here links the end of the first row to the start
  // of the second.
  for (const auto& order : kKeyOrders) {
    QWidget* previous = nullptr;
    for (const char* name : order) {
      // Both rows have 13 slots, but the first names only 9 controls. The remaining slots are null
      // pointers and end the row.
      if (!name) break;
      QWidget* next = control(QString::fromLatin1(name));
      // A name without a control is skipped and `previous` stays, so in A, missing, C the chain
      // links A straight to C.
      if (previous && next) setTabOrder(previous, next);
      if (next) previous = next;
    }
  }
}

// ---- opening and closing ----------------------------------------------------

void ProductEdit::openWindow() {
  // The controls' open steps in creation order, then the window's own.
  for (QWidget* w : std::as_const(created_)) {
    // The open step is called on the concrete type. Controls of a type not tested in this chain,
    // such as buttons and popups, get no open step here.
    if (auto* f = qobject_cast<smartSQLTextField*>(w)) {
      f->Open();
    } else if (auto* a = qobject_cast<smartSQLTextArea*>(w)) {
      a->Open();
    } else if (auto* l = qobject_cast<EnhancedLabel*>(w)) {
      l->Open();
    } else if (auto* line = qobject_cast<EnhancedLine*>(w)) {
      line->Open();
    } else if (auto* well = qobject_cast<smartSQLImageCanvas*>(w)) {
      well->Open();
    }
  }
  // The list's open step: every product, ordered by article number.
  ListBoxAlleNew->setFont(font());
  // -1 asks for no particular product. 0 would mean keeping the current selection, and there is
  // none yet.
  RebuldList(-1);
  // Stays disabled until `ListBoxAlleNew_Change` sees a selected row or `PushNew_Action` starts a
  // new product.
  TabPanel1->SetEnabled(false);
}

// Reached from `done`, `closeEvent` and the destructor, often more than once for one window, so
// the flag lets the work happen a single time. It is set before the cancelling because the
// `Update...` methods test it and then schedule nothing more.
void ProductEdit::Event_Close() {
  if (closed_) return;
  closed_ = true;
  // This also runs inside the destructor, where an exception that got out would end the program.
  // It is logged instead.
  try {
    salesCall_.cancel();
    purchaseCall_.cancel();
    latePurchaseCall_.cancel();
    backwardCall_.cancel();
    disableOnlineCall_.cancel();
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("ProductEdit.Close"));
  }
}

// Accepting and rejecting a dialog both end here, so the "Schließen" button, which calls `reject`,
// takes this path without a close event of its own.
void ProductEdit::done(int result) {
  Event_Close();
  QDialog::done(result);
}

void ProductEdit::closeEvent(QCloseEvent* event) {
  Event_Close();
  QDialog::closeEvent(event);
}

void ProductEdit::keyPressEvent(QKeyEvent* event) {
  // Escape presses "Schließen"; Return presses no button.
  if (ui::escapePressesCancel(event, PushButton4) || ui::returnPressesNothing(event)) return;
  QDialog::keyPressEvent(event);
}

// ---- list, search and selection -------------------------------------------------

void ProductEdit::wireRecordControls() {
  ProductListQuery::styleList(ListBoxAlleNew, false);
  // The lambda asks for the database on each call and keeps no pointer of its own, since the store
  // can be closed and opened while the window is up.
  ListBoxAlleNew->OnGetDatabase = [] { return Datenbank::db(); };
  ListBoxAlleNew->OnChange = [this] { return ListBoxAlleNew_Change(); };
  ListBoxAlleNew->OnControlDirtyChanged = [this](smartSQLControl* control, bool dirty) {
    ListBoxAlleNew_ControlDirtyChanged(control, dirty);
  };
  // Every way to another product asks before an unsaved edit is dropped: the
  // list asks for each of its moves (keys, a typed letter, a click, a drag,
  // a column head); the search and "Neu" ask through the list.
  ListBoxAlleNew->OnMayLeaveRecord = [this] { return mayDropChanges(); };
  // Every pick, sorting, search, "Neu" and "Löschen" asks the store first:
  // closed (the web shop holds it), the user is told once and list and form
  // stay as they are. "Speichern" asks after its checks.
  ListBoxAlleNew->OnCellClick = [this](int row, int, int, int) {
    // A click on the row already shown returns false without asking the store, so it brings no
    // message. For another row the result is true exactly when the store may not be used.
    if (row == ListBoxAlleNew->ListIndex()) return false;
    return !Datenbank::forAction(ProductListQuery::notShownText());
  };
  ListBoxAlleNew->OnHeaderPressed = [this](int) {
    // 0 keeps the selected product while the order changes. The question about unsaved edits is
    // not repeated here, as the list has asked it already.
    if (Datenbank::forAction(ProductListQuery::notListedText())) RebuldList(0);
  };
  // `textEdited` fires only for the user's typing, not for `setText`. That is why a recent search,
  // which sets the text in code, rebuilds the list itself and does so only once.
  connect(SearchField1, &QLineEdit::textEdited, this, [this] {
    // The store is asked first. If it is closed, the condition ends there and the user is not also
    // asked about dropping changes for a search that cannot run.
    if (!Datenbank::forAction(ProductListQuery::notListedText()) || !ListBoxAlleNew->MayLeaveRecord()) return;
    RebuldList(0);
  });
  // The search field keeps the user's recent searches in its menu.
  RecentSearches = new RecentSearchMenu(SearchField1, [this](const QString& text) {
    if (!Datenbank::forAction(ProductListQuery::notListedText()) || !ListBoxAlleNew->MayLeaveRecord()) return;
    // The text has to be in the field before the rebuild, because `RebuldList` reads its search
    // term from there.
    SearchField1->setText(text);
    RebuldList(0);
  });
  connect(PushNew, &QPushButton::clicked, this, [this] {
    if (Datenbank::forAction(notCreatedText()) && ListBoxAlleNew->MayLeaveRecord()) PushNew_Action();
  });
  connect(PushSave, &QPushButton::clicked, this, [this] { PushSave_Action(); });
  connect(PushDelete, &QPushButton::clicked, this, [this] {
    if (Datenbank::forAction(notDeletedText())) PushDelete_Action();
  });
  connect(PushCSVExport, &QPushButton::clicked, this, [this] { PushCSVExport_Action(); });
  connect(PushButton4, &QPushButton::clicked, this, [this] { reject(); });
  // Error marks belong to the fields of the tab being left, so a change of tab removes them.
  connect(TabPanel1, &QTabWidget::currentChanged, this, [this] { ErrorProvider1->ClearAll(); });
}

QMenu* ProductEdit::recentSearchesMenu() { return RecentSearches->menu(this); }

bool ProductEdit::mayDropChanges() {
  // An enabled `PushSave` stands for an unsaved edit. While it is disabled the answer is true
  // without a question, so any code that enables or disables the button also decides whether the
  // user is asked.
  return !PushSave->isEnabled() ||
         smartSQLListbox::AskToDropChanges(QStringLiteral("am angezeigten Artikel"));
}

// An `id` of 0 keeps the current product, -1 selects none, and another value names the product to
// select. With the selected row tagged 42, `RebuldList(0)` goes on with 42; with no row selected
// it goes on with -1.
void ProductEdit::RebuldList(qint64 id) {
  try {
    if (id == 0) {
      const int index = ListBoxAlleNew->ListIndex();
      id = index >= 0 ? ListBoxAlleNew->RowTag(index).toLongLong() : -1;
    }
    const QString sort =
        ListBoxAlleNew->SortField().isEmpty() ? QStringLiteral("number") : ListBoxAlleNew->SortField();
    const cSmartSQL s =
        ProductListQuery::listStatement(SearchField1->text(), sort, ListBoxAlleNew->SortDescending());
    const auto db = Datenbank::db();
    // Thrown only to reach the handler below. This and a failing statement are logged, and as
    // `ShowRowset` is not reached, the list is not refilled.
    if (!db) throw smartSQLKit::KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
    const RowSet rows = db->SelectSQLOrThrow(s.SQL(), s.Values());
    ListBoxAlleNew->ShowRowset(rows, id);
    // Records the fallback order used for the first fill, so later calls find a sort field set. It
    // comes after `ShowRowset`, once the rows are really shown in that order.
    if (ListBoxAlleNew->SortField().isEmpty()) ListBoxAlleNew->setSortField(QStringLiteral("number"), false);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("ProductEdit.RebuldList"));
  }
}

// Supplies the list with the detail row of the new selection, or with nothing when no row is
// selected. "Speichern" is disabled first, since the edits of the previous product no longer
// count.
std::optional<RowSet> ProductEdit::ListBoxAlleNew_Change() {
  PushSave->setEnabled(false);
  const int index = ListBoxAlleNew->ListIndex();
  ErrorProvider1->ClearAll();
  // Without a selection there is nothing to edit or delete. The calculated fields are emptied too,
  // or they would go on showing the last product's figures.
  if (index < 0) {
    TabPanel1->SetEnabled(false);
    PushDelete->setEnabled(false);
    OnlineGroup->setEnabled(false);
    ClearFields();
    return std::nullopt;
  }
  const cSmartSQL s = ProductListQuery::detailStatement(ListBoxAlleNew->RowTag(index).toLongLong(), false);
  TabPanel1->SetEnabled(true);
  OnlineGroup->setEnabled(true);
  PushDelete->setEnabled(true);
  const auto db = ListBoxAlleNew->Database();
  // Unlike in `RebuldList`, nothing is caught here: a missing database or a failing statement goes
  // on to the code that called `OnChange`.
  if (!db) throw smartSQLKit::KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
  return db->SelectSQLOrThrow(s.SQL(), s.Values());
}

namespace {
// A field that only shows a refused amount still holds its old value.
bool showsRefusedAmount(smartSQLControl* c) {
  // Controls that are not text fields fail the cast and give false, so their changes count as real
  // ones.
  const auto* f = dynamic_cast<smartSQLTextField*>(c);
  return f && f->HoldsRefusedAmount();
}
}  // namespace

void ProductEdit::ListBoxAlleNew_ControlDirtyChanged(smartSQLControl* control, bool dirty) {
  // A usable change in this control settles it at once. Otherwise the other controls are searched:
  // when one field returns to its old value while a second is still changed, the button has to
  // stay enabled.
  PushSave->setEnabled((dirty && !showsRefusedAmount(control)) || HasChangeToSave());
}

bool ProductEdit::HasChangeToSave() {
  for (smartSQLControl* c : ListBoxAlleNew->DirtyControls())
    if (!showsRefusedAmount(c)) return true;
  return false;
}

// Empties the result fields of the calculation tabs and the two typed inputs of the difference
// calculation, `EditNetPriceCopy31` and `EditGrossPriceCopy31`. The percentage fields are not in
// the table and keep their values.
void ProductEdit::ClearFields() {
  static const char* const kCopies[] = {"EditRebateCopy",
                                        "EditTargetWholesalePriceCopy",
                                        "EditCashDiscountCopy",
                                        "EditCashWholesalePriceCopy",
                                        "EditGeneralExpenseOverheadCopy",
                                        "EditNetCostPriceCopy",
                                        "EditProfitMarginCopy",
                                        "EditNetGrossPriceCopy",
                                        "EditVATCopy",
                                        "EditGrossPriceCopy",
                                        "EditGrossMarginCopy",
                                        "EditCostingSurchargeCopy",
                                        "EditCostingFactorCopy",
                                        "EditCostingDisagioCopy",
                                        "EditMarginCopy",
                                        "EditGrossProfitCopy",
                                        "EditGeneralExpenseOverheadCopy3",
                                        "EditNetCostPriceCopy3",
                                        "EditProfitMarginCopy3",
                                        "EditNetGrossPriceCopy4",
                                        "EditVATCopy3",
                                        "EditNetPriceCopy3",
                                        "EditNetPriceCopy31",
                                        "EditGeneralExpenseOverheadCopy31",
                                        "EditNetCostPriceCopy31",
                                        "EditProfitMarginCopy31",
                                        "EditNetGrossPriceCopy31",
                                        "EditVATCopy31",
                                        "EditGrossPriceCopy31",
                                        "EditCostingSurchargeCopy31",
                                        "EditProfitMarginCopy32",
                                        "EditGrossMarginCopy31"};
  try {
    for (const char* name : kCopies) {
      // The table mixes bound text fields with plain line edits that show percentages or factors,
      // so the second cast handles what `field` does not find.
      if (auto* f = field(QString::fromLatin1(name))) {
        f->setValue(QVariant(), true, true);
      } else if (auto* e = controlAs<QLineEdit>(QString::fromLatin1(name))) {
        e->clear();
      }
    }
    // Handled apart from the table because it is the input `RecalculateSales` starts from, and its
    // last argument differs from the one in the loop.
    field(QStringLiteral("EditNetPriceCopy2"))->setValue(QVariant(), true, false);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("ProductEdit.ClearFields"));
  }
}

// ---- "Neu" and "Löschen" -----------------------------------------------------

void ProductEdit::PushNew_Action() {
  const auto pref = [](const char* key) {
    // The number is parsed with a decimal comma, so a stored "12.5" is first turned into "12,5"; a
    // value already written with a comma passes unchanged.
    return QVariant(NumberFormat::parseDouble(
        PrefDoc::get(QString::fromLatin1(key)).replace(QLatin1Char('.'), QLatin1Char(','))));
  };
  // The handler wired in `wireCalculation` copies this value, and the profit margin below, to the
  // matching fields of the backward calculation.
  field(QStringLiteral("EditGeneralExpenseOverhead"))
      ->setValue(pref("pref.EditGeneralExpenseOverhead"), true, false);
  field(QStringLiteral("EditProfitMargin"))->setValue(pref("pref.EditProfitMargin"), true, false);
  const cSmartSQL s = ProductListQuery::detailStatement(-1, false);
  const auto db = Datenbank::db();
  if (!db) return;
  // Runs before the selection is dropped, so if the statement throws, the list still has its
  // product selected.
  const RowSet rows = db->SelectSQLOrThrow(s.SQL(), s.Values());
  ListBoxAlleNew->setListIndex(-1);
  // Also on a new product not saved yet: its figures go with it.
  ClearFields();
  // A blank record with the columns of the detail statement and the `_rowid` -1 becomes the
  // selection. From here `SelectionRowSet()` is set although no list row is selected, and the
  // marked price checks depend on that.
  ListBoxAlleNew->setSelectionRowSet(mSmartSQL::toEmptyDictionary(
      smartSQLKit::QueryResultOf(rows), QStringLiteral("_rowid"), QVariant(qint64{-1})));
  // Needed because a selection of -1 makes `ListBoxAlleNew_Change` disable the tabs.
  TabPanel1->SetEnabled(true);
  PushSave->setEnabled(false);
  EditInventoryStock->setValue(QVariant(qint64{0}), true, false);
  // With an empty tax table there is no row 0 to choose.
  if (PopupTaxSel->count() > 0) PopupTaxSel->setRowIndex(0, -1, QVariant());
  // Asked again only after the stock and the tax rate have been preset, so the button reflects
  // what is really marked as changed at the end.
  PushSave->setEnabled(HasChangeToSave());
  EditEAN->setFocus();
  // A new product has no marked price yet, and the field's handler marks an empty one as an error.
  // The mark is removed unless the tab with index 4 is showing.
  if (TabPanel1->currentIndex() != 4) ErrorProvider1->Clear(EditGrossPrice);
}

void ProductEdit::PushDelete_Action() {
  const int answer = Platform::messageRK(
      QStringLiteral("Datensatz löschen?\n\nWollen Sie wirklich den ausgewählten Datensatz löschen? Dieser "
                     "Vorgang kann nicht rückgängig gemacht werden"),
      kYesNo, kQuestionIcon, QStringLiteral("Datensatz löschen?"));
  // Any answer other than yes leaves the record alone.
  if (answer != kYes) return;
  // A database error reaches the application's handler of uncaught
  // exceptions, which shows it.
  ListBoxAlleNew->DeleteSelection();
}

void ProductEdit::PushCSVExport_Action() {
  const QString file = Platform::chooseSaveFile(
      QStringLiteral("CSV-Datei exportieren"), Vazizodu::LearningSituationDirectory().nativePath(),
      QStringLiteral("Artikel.csv"), QStringLiteral("CSV-Datei (*.csv)"));
  // An empty path means no file was chosen, so nothing is written.
  if (file.isEmpty()) return;
  ListBoxAlleNew->ExportCSV(file, QString());
}
