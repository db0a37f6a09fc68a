// smartSQLListbox as a controller and as a bound control: selection
// handling, notification of the registered controls, gathering of the
// controls for saving, dirty reports, database and locale resolution,
// closing.
#include "smartSQLListbox.h"

#include "AskedRowSelection.h"
#include "ListboxDelegate.h"

#include "RKDesktopExtension.h"
#include "db/cSmartSQL.h"
#include "db/mSmartSQL.h"
#include "system/Platform.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScopedValueRollback>

#include <stdexcept>

using smartSQLKit::KitError;

smartSQLListbox::smartSQLListbox(QWidget* parent) : smartSQLBound<QTableWidget>(parent) {
  setItemDelegate(new smartSQLKit::ListboxDelegate(this));
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab and Shift+Tab go on in the window's tab order; the arrow keys move
  // within the list.
  setTabKeyNavigation(false);
  setShowGrid(false);
  setWordWrap(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(20);
  horizontalHeader()->setSectionsClickable(true);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setStretchLastSection(false);
  QFont headerFont = horizontalHeader()->font();
  headerFont.setBold(true);
  headerFont.setPixelSize(12);
  horizontalHeader()->setFont(headerFont);
  horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &smartSQLListbox::HeaderClicked);
  // The mark is the record the form shows: every change the list does not
  // make itself is asked about before it is made.
  ui::AskedRowSelection* selection = ui::AskedRowSelection::install(this);
  selection->mayMarkRow = [this](int) { return mSelectionGuard != 0 || MayLeaveRecord(); };
  connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
    if (mSelectionGuard == 0) HandleSelectionChange();
  });
}

smartSQLListbox::~smartSQLListbox() {
  // Leave the controller without raising events into a window that is going.
  if (!mClosed) {
    if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  }
  // Controls that outlive the list must not call into it any more.
  mReceivers.ReleaseAll(this, QStringLiteral("%1.Close").arg(QLatin1String(metaObject()->className())));
}

void smartSQLListbox::mousePressEvent(QMouseEvent* event) {
  // OnCellClick sees the click first, with the position inside the cell; an
  // answer of true keeps the toolkit from handling it (no selection change).
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && OnCellClick) {
    const QRect cell = visualRect(index);
    const QPoint at = event->position().toPoint() - cell.topLeft();
    if (OnCellClick(index.row(), index.column(), at.x(), at.y())) {
      event->accept();
      return;
    }
  }
  // A press that would mark another row asks before the toolkit handles it,
  // so that no question comes up in the middle of a press; kept, the press
  // is not handled, and nothing until the button is let go moves the list.
  mPressKept = false;
  if (index.isValid() && (index.row() != ListIndex() || (event->modifiers() & Qt::ControlModifier))) {
    if (!MayLeaveRecord()) {
      mPressKept = true;
      event->accept();
      return;
    }
    const QScopedValueRollback<bool> answered(mLeaveAnswered, true);
    QTableWidget::mousePressEvent(event);
    return;
  }
  QTableWidget::mousePressEvent(event);
}

void smartSQLListbox::mouseMoveEvent(QMouseEvent* event) {
  // A drag onto another row asks once; kept, the rest of the drag moves
  // nothing (a question per row passed would follow otherwise).
  const QModelIndex index = indexAt(event->position().toPoint());
  if ((event->buttons() & Qt::LeftButton) && index.isValid() && index.row() != ListIndex()) {
    if (!mPressKept && !MayLeaveRecord()) mPressKept = true;
    if (mPressKept) {
      event->accept();
      return;
    }
    const QScopedValueRollback<bool> answered(mLeaveAnswered, true);
    QTableWidget::mouseMoveEvent(event);
    return;
  }
  QTableWidget::mouseMoveEvent(event);
}

void smartSQLListbox::mouseReleaseEvent(QMouseEvent* event) {
  // The toolkit marks the row let go on; after a kept press or drag that is
  // refused without another question.
  QTableWidget::mouseReleaseEvent(event);
  mPressKept = false;
}

// ---- selection ------------------------------------------------------------

int smartSQLListbox::ListIndex() const {
  if (!selectionModel()) return -1;
  // The first row that has a selected cell (hidden columns do not matter).
  int first = -1;
  for (const QItemSelectionRange& range : selectionModel()->selection())
    if (range.isValid() && (first < 0 || range.top() < first)) first = range.top();
  return first;
}

void smartSQLListbox::setListIndex(int row) {
  const int previous = ListIndex();
  if (row < -1 || row >= rowCount()) row = -1;
  if (row == previous) return;
  {
    SelectionGuard guard(this);
    clearSelection();
    if (row >= 0) {
      selectRow(row);
      setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn(), QItemSelectionModel::NoUpdate);
    }
  }
  HandleSelectionChange();
}

bool smartSQLListbox::MayLeaveRecord() {
  if (mLeaveAnswered || !OnMayLeaveRecord) return true;
  // A change reported while the question is open waits for its answer; the
  // press or drag the user kept the record for moves nothing more.
  if (mAskingToLeave || mPressKept) return false;
  mAskingToLeave = true;
  bool leave = true;
  try {
    leave = OnMayLeaveRecord();
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLListbox.MayLeaveRecord"));
  }
  mAskingToLeave = false;
  return leave;
}

bool smartSQLListbox::AskToDropChanges(const QString& shown) {
  const QString text = QStringLiteral("Ungesicherte Änderungen verwerfen?\n\nDie Änderungen ") + shown +
                       QStringLiteral(" sind noch nicht gespeichert. Wollen Sie sie verwerfen?");
  const int answer =
      Platform::messageRK(text, RKDesktopExtension::Yes | RKDesktopExtension::No,
                          RKDesktopExtension::IconCaution, QStringLiteral("Änderungen verwerfen?"));
  return answer == RKDesktopExtension::ResultYes;
}

void smartSQLListbox::RunSelectionChange(int previousIndex) {
  if (ListIndex() != previousIndex) HandleSelectionChange();
}

void smartSQLListbox::HandleSelectionChange() {
  mHandledIndex = ListIndex();
  // A failure keeps the previous selection in the controls and is shown as
  // an error no window handles ("Exception <n>: ..."); nothing crosses the
  // event loop.
  try {
    if (OnChange) {
      const std::optional<RowSet> answer = OnChange();
      if (answer) {
        setSelectionRowSet(mSmartSQL::toDictionary(smartSQLKit::QueryResultOf(*answer), idName));
        return;
      }
    }
    const int index = ListIndex();
    if (index < 0) {
      setSelectionRowSet(nullptr);
      return;
    }
    const QVariant tag = RowTag(index);
    if (mSmartSQL::IsNil(tag)) {
      setSelectionRowSet(nullptr);
      return;
    }
    cSmartSQL statement;
    statement.AddTable(TableName);
    statement.AddBoundWhereClause(idName, tag, TableName);
    const std::shared_ptr<SQLiteDatabase> db = Database();
    if (!db) throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Keine Datenbank"));
    const RowSet rows = db->SelectSQLOrThrow(statement.SQL(), statement.Values());
    if (rows.RowCount() == 0) {
      SelectedRowGone(index);
      return;
    }
    setSelectionRowSet(mSmartSQL::toDictionary(smartSQLKit::QueryResultOf(rows), idName));
  } catch (...) {
    RKDesktopExtension::ShowCurrentException();
  }
}

void smartSQLListbox::SelectedRowGone(int index) {
  // The row was deleted elsewhere: the form is emptied (no half of two
  // records), the row leaves the list, and the user is told.
  {
    SelectionGuard guard(this);
    if (index >= 0 && index < rowCount()) removeRow(index);
    clearSelection();  // after the removal, which may select a neighbour
  }
  mHandledIndex = -1;
  setSelectionRowSet(nullptr);
  RKDesktopExtension::MessageBoxRK(
      QStringLiteral("Der ausgewählte Datensatz ist nicht mehr vorhanden; er "
                     "wurde inzwischen gelöscht. Die Eingabefelder wurden geleert."),
      RKDesktopExtension::OK, RKDesktopExtension::IconInformation, QStringLiteral("Datensatz gelöscht"));
}

void smartSQLListbox::setSelectionRowSet(const smartSQLRowsetRef& rowset) {
  // A row set without a row is no selection.
  mSelectionRowSet = rowset && rowset->FirstItem() ? rowset : nullptr;
  const smartSQLRowsetRef selection = mSelectionRowSet;
  // Each control on its own: one that fails keeps the others loading.
  auto each = [&](const char* method, auto act) {
    for (smartSQLControl* key : mReceivers.Snapshot()) {
      try {
        if (smartSQLControl* control = mReceivers.Resolve(key)) act(control);
      } catch (...) {
        smartSQLKit::LogCurrentError(QLatin1String(method));
      }
    }
  };
  // First pass: every live control loads the new row.
  each("smartSQLListbox.SelectionRowSet.Set", [&](smartSQLControl* c) { c->RowsetChanged(selection); });
  // Second pass: every control hears that all are loaded.
  each("smartSQLListbox.SelectionRowSet.Done", [](smartSQLControl* c) { c->RowsetChangeDone(); });
  try {
    if (OnChanged) OnChanged();
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLListbox.SelectionRowSet.Set"));
  }
}

// ---- controller -------------------------------------------------------------

void smartSQLListbox::addDataNotificationReceiver(smartSQLControl* control) {
  if (!control) return;
  mReceivers.Add(control);
  control->setController(this);
}

void smartSQLListbox::removeDataNotificationReceiver(smartSQLControl* control) { mReceivers.Remove(control); }

QList<smartSQLControl*> smartSQLListbox::Gather(bool dirtyOnly, const QString& method) {
  QList<smartSQLControl*> result;
  try {
    for (smartSQLControl* key : mReceivers.Snapshot()) {
      smartSQLControl* control = mReceivers.Resolve(key);
      if (!control) continue;
      // Controls are gathered for a save: a change still waiting for its
      // delay is applied first, so the save sees what was typed.
      control->ApplyPendingChange();
      if (dirtyOnly && !control->isDirty()) continue;
      if (auto* child = dynamic_cast<smartSQLController*>(control)) {
        // A child controller contributes its changed controls, never itself,
        // also when all controls are asked for: a clean popup or item list
        // adds nothing.
        for (smartSQLControl* c : child->DirtyControls()) {
          result << c;
          smartSQLKit::Log(c->ControlName() + (dirtyOnly ? QStringLiteral(" is dirty (as Child)")
                                                         : QStringLiteral(" added (as Child)")));
        }
        continue;
      }
      result << control;
      smartSQLKit::Log(control->ControlName() +
                       (dirtyOnly ? QStringLiteral(" is dirty") : QStringLiteral(" added")));
    }
  } catch (...) {
    smartSQLKit::LogCurrentError(method);
    return {};
  }
  return result;
}

QList<smartSQLControl*> smartSQLListbox::AllControls() {
  return Gather(false, QStringLiteral("smartSQLListbox.AllControls"));
}

QList<smartSQLControl*> smartSQLListbox::DirtyControls() {
  return Gather(true, QStringLiteral("smartSQLListbox.DirtyControls"));
}

bool smartSQLListbox::isDirty() { return !DirtyControls().isEmpty(); }

void smartSQLListbox::FieldDirtied(smartSQLControl* control, bool dirty) {
  try {
    if (smartSQLController* parent = Controller()) parent->FieldDirtied(this, isDirty());
    if (!mDatabaseChange && mSelectionRowSet && OnControlDirtyChanged) OnControlDirtyChanged(control, dirty);
  } catch (...) {
    smartSQLKit::LogCurrentError(QStringLiteral("smartSQLListbox.FieldDirtied"));
  }
}

std::shared_ptr<SQLiteDatabase> smartSQLListbox::Database() {
  if (mDatabase.expired() && OnGetDatabase) {
    if (std::shared_ptr<SQLiteDatabase> answer = OnGetDatabase()) {
      mDatabase = answer;
      mDatabaseStored = true;
    }
  }
  if (!mDatabaseStored) {
    if (smartSQLController* c = Controller()) {
      mDatabase = c->smartDataBase();
      mDatabaseStored = true;
    }
  }
  return mDatabase.lock();
}

void smartSQLListbox::setDatabase(const std::shared_ptr<SQLiteDatabase>& database) {
  mDatabase = database;
  mDatabaseStored = true;
}

QLocale smartSQLListbox::DisplayLocale() {
  if (!mDisplayLocale) {
    if (smartSQLController* c = Controller()) mDisplayLocale = c->ParentLocale();
    if (!mDisplayLocale) mDisplayLocale = smartSQLKit::GermanLocale();
  }
  return *mDisplayLocale;
}

void smartSQLListbox::setDisplayLocale(const std::optional<QLocale>& locale) { mDisplayLocale = locale; }

// ---- bound control ------------------------------------------------------------

void smartSQLListbox::GetData() {
  smartSQLController* c = Controller();
  if (c && OnControllerRowsetChanged) OnControllerRowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLListbox::RowsetChanged(const smartSQLRowsetRef& rowset) {
  if (OnControllerRowsetChanged) OnControllerRowsetChanged(rowset);
}

void smartSQLListbox::RowsetChangeDone() {
  if (OnRowsetChangeDone) OnRowsetChangeDone();
}

QVariant smartSQLListbox::smartSQLValue() const {
  const int index = ListIndex();
  return index < 0 ? QVariant() : RowTag(index);
}

smartSQLFieldValue smartSQLListbox::smartSQLDatabaseFieldValue() {
  QString name = RegistrationField;
  QVariant value = smartSQLValue();
  if (OnDatabaseSaveFieldValue) OnDatabaseSaveFieldValue(name, value);
  return {name, value};
}

void smartSQLListbox::UpdateControllerDisplay() {
  smartSQLController* c = Controller();
  if (!c) throw KitError(smartSQLKit::kNilObjectError, QStringLiteral("Die Liste hat keinen Controller"));
  RowsetChanged(c->smartSQLSelectionRowset());
}

void smartSQLListbox::Close() {
  if (mClosed) return;
  mClosed = true;
  if (OnClose) OnClose();
  if (smartSQLController* c = Controller()) c->removeDataNotificationReceiver(this);
  mReceivers.Clear();
  mDatabase.reset();
}
