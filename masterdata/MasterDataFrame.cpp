// The list-and-form frame of the master-data editors.
#include "MasterDataFrame.h"

#include "AlternateList.h"
#include "Anchors.h"
#include "FieldListStyle.h"
#include "MinimalBar.h"
#include "RecordEngine.h"
#include "RowUsage.h"
#include "UniqueValue.h"
#include "db/Datenbank.h"
#include "system/Platform.h"
#include "DialogKeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

constexpr int kStopIcon = 3;  // the critical ("stop") icon of the message box
constexpr int kNoIcon = 0;
constexpr int kOkButton = 1;

// A guess of a tab page's top-left inside its panel until the panel has
// laid itself out; the real place replaces it then.
constexpr QPoint kPageGuess(2, 28);

}  // namespace

// Makes only the empty window. The controls come with build(), the field table with setFields()
// and the data with openWindow(), in that order. The size to pin is read after the content is
// installed, so it is the size the installed window really has; a resizable window can grow from
// there but not shrink below it.
MasterDataFrame::MasterDataFrame(QWidget* parent, const QString& title, QSize designSize, bool resizable,
                                 int fieldCount)
    : QDialog(parent), tablefields(fieldCount, false), fieldCount_(fieldCount), designSize_(designSize) {
  setWindowTitle(title);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
  // This is a default. A caller may set another modality before exec(), as the menu command
  // handlers do.
  setWindowModality(Qt::WindowModal);
  content_ = MinimalBar::InstallWithContent(this, designSize);
  if (!resizable) {
    setFixedSize(size());
  } else {
    setMinimumSize(size());
  }
}

// Finds the widget a control is placed in and, in origin, where that widget starts in window
// coordinates. For "TabPanel1:2" with the panel at 20, 46 the colon is at index 9, the page is 2
// and the origin is 20 + 2, 46 + 28 = 22, 74. An empty or unknown parent gives the content widget
// with origin 0, 0.
QWidget* MasterDataFrame::containerFor(const QString& parent, QPoint& origin) const {
  origin = QPoint(0, 0);
  if (parent.isEmpty()) return content_;
  const int colon = parent.indexOf(QLatin1Char(':'));
  const QString name = colon < 0 ? parent : parent.left(colon);
  for (const Built& b : built_) {
    if (b.widget->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(b.widget); tabs && colon >= 0) {
      QWidget* page = tabs->widget(parent.mid(colon + 1).toInt());
      origin = b.rect.topLeft() + kPageGuess;
      return page ? page : content_;
    }
    origin = b.rect.topLeft();
    return b.widget;
  }
  return content_;
}

void MasterDataFrame::build(std::span<const ControlDesign> design) {
  for (const ControlDesign& d : design) {
    const QString name = QString::fromUtf8(d.name);
    QPoint origin;
    QWidget* container = containerFor(QString::fromUtf8(d.parent ? d.parent : ""), origin);
    const Design::Row row{d.kind, d.name, d.text, d.parent, d.x, d.y, d.w, d.h, "", "", "", d.flags};
    QWidget* w = Design::buildControl(row, container, origin);
    if (d.kind == Kind::Button && (d.flags & CancelButton)) cancelButton_ = static_cast<QPushButton*>(w);
    if (auto* t = qobject_cast<QTabWidget*>(w)) {
      // The pages' controls are placed again once the panel has laid out its pages.
      if (auto* stack = t->findChild<QStackedWidget*>()) stack->installEventFilter(this);
      // Both the panel and its inner stack are watched, because either one can move or resize the
      // pages.
      t->installEventFilter(this);
    }
    const QRect rect(d.x, d.y, d.w, d.h);
    // The rectangle is kept in window coordinates. It is the source for every later placement on a
    // tab page, whatever position the widget has at the moment.
    built_.push_back({w, rect});
    const int edges = d.anchors ? d.anchors : (ui::Anchors::Left | ui::Anchors::Top);
    // A page's parent is the panel's stacked widget and that one's parent is the panel, hence the
    // two steps up. Controls directly on a page get no anchors, since placePageControls() would
    // overwrite the anchored geometry.
    const bool onPage =
        qobject_cast<QTabWidget*>(container->parentWidget() ? container->parentWidget()->parentWidget()
                                                            : nullptr) != nullptr;
    if (edges != (ui::Anchors::Left | ui::Anchors::Top) && !onPage) {
      // One Anchors object serves all anchored controls of a container. The reference is to the
      // map entry itself, so the object made below is stored there and found again for the next
      // control.
      ui::Anchors*& a = anchors_[container];
      if (!a)
        a = new ui::Anchors(container,
                            container == content_ ? designSize_ : designRect(container->objectName()).size());
      a->add(w, rect.translated(-origin), edges);
    }

    // The standard controls of the frame.
    if (name == QLatin1String("ListBoxAlle")) {
      list_ = static_cast<AlternateList*>(w);
      connect(list_, &QTableWidget::cellClicked, this, [this](int r, int c) {
        if (Datenbank::forAction(notShownText())) ListBoxAlle_CellClick(r, c);
      });
      connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { ListBoxAlle_Change(); });
    } else if (name == QLatin1String("PushNew")) {
      pushNew_ = static_cast<QPushButton*>(w);
      connect(pushNew_, &QPushButton::clicked, this, [this] { PushNew_Action(); });
    } else if (name == QLatin1String("PushDelete")) {
      pushDelete_ = static_cast<QPushButton*>(w);
      // After "Löschen" and "Speichern" (whether they disable themselves and
      // the form or keep them enabled) the focus goes back to where the
      // window's tab order begins.
      connect(pushDelete_, &QPushButton::clicked, this, [this] {
        ui::keepFocusInWindow(this, [this] {
          if (Datenbank::forAction(notDeletedText())) PushDelete_Action();
        });
      });
      // Only registered here; it runs in openWindow(). A subclass that sets a handler under the
      // same name after build() replaces this one.
      setOpenHandler(name, [this] { PushDelete_Open(); });
    } else if (name == QLatin1String("PushSave")) {
      pushSave_ = static_cast<QPushButton*>(w);
      connect(pushSave_, &QPushButton::clicked, this, [this] {
        ui::keepFocusInWindow(this, [this] {
          if (Datenbank::forAction(notSavedText())) PushSave_Action();
        });
      });
    } else if (name == QLatin1String("PushButton4")) {
      pushClose_ = static_cast<QPushButton*>(w);
      connect(pushClose_, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    }
    if (name == QLatin1String("ListBoxAlle")) setOpenHandler(name, [this] { ListBoxAlle_Open(); });
  }
}

// Replaces the guessed page origin by the real one. With a page at 22, 74 a field designed at 141,
// 120 goes to 119, 46 on the page.
void MasterDataFrame::placePageControls(QTabWidget* tabs) {
  for (int i = 0; i < tabs->count(); ++i) {
    QWidget* page = tabs->widget(i);
    const QPoint origin = page->mapTo(content_, QPoint(0, 0));
    // Only direct children of the page are placed. A control inside a group box is relative to
    // that box and moves along with it.
    for (const Built& b : built_)
      if (b.widget->parentWidget() == page) b.widget->setGeometry(b.rect.translated(-origin));
  }
}

// The watched object may be the panel or its stack, so the search climbs the parents to the panel.
// Events are passed on and not consumed. An override has to call this version, or the page
// controls stay where the guess put them.
bool MasterDataFrame::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show) {
    QObject* o = watched;
    while (o && !qobject_cast<QTabWidget*>(o)) o = o->parent();
    if (auto* tabs = qobject_cast<QTabWidget*>(o)) placePageControls(tabs);
  }
  return QDialog::eventFilter(watched, event);
}

void MasterDataFrame::setFields(std::span<const FieldDesign> fields) {
  int i = 0;
  for (const FieldDesign& f : fields) {
    const QString control = QString::fromUtf8(f.control);
    tablefields.setCell(FieldTable::ControlName, i, control);
    // Field 0 is the record's key and is bound to _rowid whatever its control is called. For the
    // others the column is the control name without its first four characters: EditStreet gives
    // Street.
    tablefields.setCell(FieldTable::Column, i, i == 0 ? QStringLiteral("_rowid") : control.mid(4));
    tablefields.setCell(FieldTable::Width, i, QString::fromUtf8(f.width));
    tablefields.setCell(FieldTable::Header, i, QString::fromUtf8(f.header));
    tablefields.setCell(FieldTable::TypeCode, i, QString::fromUtf8(f.type));
    ++i;
  }
}

void MasterDataFrame::useSmallFont() {
  QFont small = content_->font();
  small.setPixelSize(11);
  content_->setFont(small);
}

void MasterDataFrame::setOpenHandler(const QString& name, std::function<void()> handler) {
  openHandlers_.insert(name.toLower(), std::move(handler));
}

// Handlers run in the order the controls were built, not the order they were registered.
// Event_Open() comes last because it reads the list, which needs what initialize() has set up in
// the list's handler.
void MasterDataFrame::openWindow() {
  for (const Built& b : built_) {
    auto it = openHandlers_.constFind(b.widget->objectName().toLower());
    if (it != openHandlers_.constEnd() && *it) (*it)();
  }
  Event_Open();
}

QWidget* MasterDataFrame::control(const QString& name) const {
  for (const Built& b : built_)
    if (b.widget->objectName().compare(name, Qt::CaseInsensitive) == 0) return b.widget;
  return nullptr;
}

QRect MasterDataFrame::designRect(const QString& name) const {
  for (const Built& b : built_)
    if (b.widget->objectName().compare(name, Qt::CaseInsensitive) == 0) return b.rect;
  return {};
}

// Takes a window coordinate, while the widget's own position is relative to its parent, so only
// the difference is applied: from 149 to 178 is a shift of 29. The stored rectangle must change
// too, or the next resize of a tab panel would put the control back.
void MasterDataFrame::moveToTop(const QString& name, int top) {
  for (Built& b : built_) {
    if (b.widget->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
    const QPoint shift(0, top - b.rect.top());
    b.rect.moveTop(top);
    b.widget->move(b.widget->pos() + shift);
    return;
  }
}

// An empty result can mean an empty field, a missing control or one that is neither a line edit
// nor a text area.
QString MasterDataFrame::textOf(const QString& name) const {
  if (auto* e = controlAs<QLineEdit>(name)) return e->text();
  if (auto* a = controlAs<QPlainTextEdit>(name)) return a->toPlainText();
  return {};
}

// The key is the text in column 0 of the first selected row; empty means that nothing is selected.
QString MasterDataFrame::selectedKey() const {
  if (!list_) return {};
  const QList<QTableWidgetItem*> items = list_->selectedItems();
  if (items.isEmpty()) return {};
  const QTableWidgetItem* key = list_->item(items.first()->row(), 0);
  return key ? key->text() : QString();
}

QString MasterDataFrame::shownKey() const {
  return textOf(tablefields.controlName(0));
}

// Compares with the rows as the list last read them, not with the database. A missing cell counts
// as empty text.
bool MasterDataFrame::listedElsewhere(int column, const QString& value, const QString& ownKey,
                                      Qt::CaseSensitivity cs) const {
  std::vector<UniqueValue::Row> rows;
  if (list_) {
    for (int r = 0; r < list_->rowCount(); ++r) {
      const QTableWidgetItem* key = list_->item(r, 0);
      const QTableWidgetItem* cell = list_->item(r, column);
      rows.push_back({key ? key->text() : QString(), cell ? cell->text() : QString()});
    }
  }
  return UniqueValue::heldElsewhere(rows, value, ownKey, cs);
}

// The result is false in every case, so a check can report and leave in one statement.
bool MasterDataFrame::failCheck(const QString& message, QWidget* focus, bool beep, bool stopIcon) {
  if (beep) Platform::beep();
  Platform::messageRK(message, kOkButton, stopIcon ? kStopIcon : kNoIcon, QString());
  if (focus) focus->setFocus(Qt::OtherFocusReason);
  return false;
}

// ---- the frame's handlers ----

void MasterDataFrame::SaveRecord() { WriteRecord(); }

void MasterDataFrame::PushDelete_Open() {
  if (pushDelete_) pushDelete_->setEnabled(list_ && !list_->selectedItems().isEmpty());
}

// initialize() goes first so that the table fields a subclass sets there are known when the
// columns are styled.
void MasterDataFrame::ListBoxAlle_Open() {
  initialize();
  Vazizodu::ListStyle(list_, fieldCount_, tablefields);
}

void MasterDataFrame::Event_Open() {
  DisableForm();
  ReadList();
}

// A row outside the list also gives false, but then neither the list nor the form is touched.
bool MasterDataFrame::showListRow(int row, int fieldCount) {
  if (Datenbank::ShowRecord(tablename, fieldCount, tablefields, this, list_, row)) return true;
  // The record was deleted elsewhere (the user has been told): the list
  // shows what is stored now, the form stays empty and closed.
  if (list_ && row >= 0 && row < list_->rowCount()) {
    ReadList();
    DisableForm();
  }
  return false;
}

void MasterDataFrame::ListBoxAlle_CellClick(int row, int /*column*/) {
  if (!showListRow(row, fieldCount_)) return;
  Datenbank::EnableFields(fieldCount_, tablefields, this);
  if (pushSave_) pushSave_->setEnabled(true);
}

// Deleting needs a selected row, so the button follows the selection.
void MasterDataFrame::ListBoxAlle_Change() {
  if (pushDelete_) pushDelete_->setEnabled(list_ && !list_->selectedItems().isEmpty());
}

// The list keeps its selection, so the marked row and the form can differ from here on;
// deleteShownRow() checks for that.
void MasterDataFrame::PushNew_Action() {
  Datenbank::ClearFields(fieldCount_, tablefields, this);
  Datenbank::EnableFields(fieldCount_, tablefields, this);
  if (pushSave_) pushSave_->setEnabled(true);
}

bool MasterDataFrame::deleteRow(const QString& key, bool& refused) {
  refused = false;
  if (key.isEmpty()) return false;
  const auto remove = [&] {
    return Datenbank::DeleteRecord(tablename, fieldCount_, tablefields, key, this, list_);
  };
  // A row whose delete would make rows of other tables vanish from a list
  // or a report stays: the user is told which use keeps it.
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  if (!db) return remove();
  return RowUsage::deleteUnlessUsed(*db, tablename, key, remove, &refused);
}

// Deletes only when list and form agree. With row 7 marked, a form showing 7 is deleted, while an
// empty form or one showing 5 gives a message and sets refused. With no row marked nothing happens
// and refused stays false.
bool MasterDataFrame::deleteShownRow(bool& refused) {
  const QString shown = shownKey();
  const QString selected = selectedKey();
  if (selected.isEmpty()) {
    refused = false;
    return false;
  }
  if (shown != selected) {
    // The list marks one record and the form shows another (or none):
    // either could be the one the user means, so neither goes.
    refused = true;
    failCheck(shown.isEmpty() ? noneShownText() : otherShownText(), list_);
    return false;
  }
  return deleteRow(shown, refused);
}

void MasterDataFrame::PushDelete_Action() {
  bool refused = false;
  deleteShownRow(refused);
  // After a refusal the list and the form stay as they are, so the user still sees the record the
  // message is about.
  if (refused) return;
  ReadList();
  DisableForm();
}

void MasterDataFrame::PushSave_Action() { SaveRecord(); }

void MasterDataFrame::PushButton4_Action() { done(QDialog::Accepted); }

void MasterDataFrame::DisableForm() {
  Datenbank::DisableFields(fieldCount_, tablefields, this);
  if (pushSave_) pushSave_->setEnabled(false);
}

bool MasterDataFrame::WriteRecord() {
  // A save that was refused (a number or date field holding text that is
  // no number or date) or failed keeps the form open with what the user
  // typed, so it can be corrected; the user has been told why.
  if (!Datenbank::SaveRecord(tablename, fieldCount_, tablefields, this)) return false;
  ReadList();
  DisableForm();
  return true;
}

void MasterDataFrame::ReadList() {
  if (!list_) return;
  // A negative listFieldCount_ means that the list has a column for every field. Otherwise it gets
  // only the first listFieldCount_ fields, and the form still uses all of them.
  Datenbank::ReadAll(tablename, tableorder, listFieldCount_ < 0 ? fieldCount_ : listFieldCount_, tablefields,
                     this, list_);
  list_->clearSelection();
  // Clearing the selection leaves the current cell in place, so that is reset as well.
  list_->setCurrentItem(nullptr);
  // Called directly because Qt sends no selection signal when nothing was selected before.
  ListBoxAlle_Change();
}

// Escape goes to the button that build() found with the CancelButton flag. Keys not handled there
// get the usual dialog treatment, such as Enter for the default button.
void MasterDataFrame::keyPressEvent(QKeyEvent* event) {
  if (ui::escapePressesCancel(event, cancelButton_)) return;
  QDialog::keyPressEvent(event);
}
