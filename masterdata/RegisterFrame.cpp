// The list-and-form frame shared by the register, tax, user, agent and
// exercise-card editors.
#include "RegisterFrame.h"

#include "AlternateList.h"
#include "FieldListStyle.h"
#include "MinimalBar.h"
#include "RKDesktopExtension.h"
#include "RecordEngine.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Supplies the shared mechanics of a window that edits one table through a list and a form. An
// editor's constructor makes the controls with the add helpers, stores the button pointers, calls
// wireButtons() and ends with openWindow(). From then on a clicked row is copied into the form,
// and saving or deleting goes through Datenbank and ends in a fresh read of the list. The calls
// share `tablefields` and the count `n_`, which initialize() and the constructor must keep in
// step.
QFont designFont(const QWidget* w) {
  QFont f = w->font();
  f.setPixelSize(11);
  return f;
}
}  // namespace

RegisterFrame::RegisterFrame(QSize designSize, int fields, QWidget* parent)
    : QDialog(parent), n_(fields) {
  content_ = MinimalBar::InstallWithContent(this, designSize);
}

QLabel* RegisterFrame::addLabel(QWidget* parent, const QString& name, const QString& text, QRect r) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setFont(designFont(l));
  l->setGeometry(r);
  return l;
}

QLineEdit* RegisterFrame::addEdit(QWidget* parent, const QString& name, QRect r) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setFont(designFont(e));
  e->setGeometry(r);
  return e;
}

QPushButton* RegisterFrame::addButton(QWidget* parent, const QString& name, const QString& text, QRect r) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setFont(designFont(b));
  b->setGeometry(r);
  // Buttons in a QDialog are auto-default unless told otherwise, so Enter in a text field could
  // trigger one of them.
  b->setAutoDefault(false);
  return b;
}

QGroupBox* RegisterFrame::addGroup(QWidget* parent, const QString& name, const QString& text, QRect r) {
  auto* g = new QGroupBox(text, parent);
  g->setObjectName(name);
  g->setFont(designFont(g));
  g->setGeometry(r);
  return g;
}

// Also stores the list in ListBoxAlle, which openWindow() and readList() use without a null check.
// The lambdas call the handlers through `this`, so an editor's override of the cell click takes
// effect.
QTableWidget* RegisterFrame::addList(QWidget* parent, QRect r) {
  auto* list = new AlternateList(parent);
  list->setObjectName(QStringLiteral("ListBoxAlle"));
  list->setGeometry(r);
  list->setFont(designFont(list));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->verticalHeader()->hide();
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Only a mouse click on a row loads the form; the selection rules "Löschen".
  connect(list, &QTableWidget::cellClicked, this, [this](int row, int col) { ListBoxAlle_CellClick(row, col); });
  connect(list, &QTableWidget::itemSelectionChanged, this, [this] { ListBoxAlle_Change(); });
  ListBoxAlle = list;
  return list;
}

void RegisterFrame::wireButtons() {
  connect(PushNew, &QPushButton::clicked, this, [this] { PushNew_Action(); });
  connect(PushDelete, &QPushButton::clicked, this, [this] { PushDelete_Action(); });
  connect(PushSave, &QPushButton::clicked, this, [this] { PushSave_Action(); });
  connect(PushButton4, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
}

// Belongs in the editor's constructor, not in the frame's: initialize() is pure virtual here and
// has no override to run until the frame part is complete.
void RegisterFrame::openWindow() {
  // The list's open step builds the field table the window's open step needs.
  initialize();
  Vazizodu::ListStyle(ListBoxAlle, n_, tablefields);
  ListBoxAlle_Change();
  Datenbank::DisableFields(n_, tablefields, this);
  readList();
  PushSave->setEnabled(false);
}

void RegisterFrame::readList() {
  // A negative `listFields_` stands for all fields: with `n_` = 8, -1 passes 8 and 5 passes 5.
  Datenbank::ReadAll(tablename, tableorder, listFields_ < 0 ? n_ : listFields_, tablefields, this, ListBoxAlle);
  ListBoxAlle->clearSelection();
  // Clearing the selection leaves the current cell in place; -1, -1 removes that too.
  ListBoxAlle->setCurrentCell(-1, -1);
  ListBoxAlle_Change();
}

void RegisterFrame::ListBoxAlle_CellClick(int row, int /*column*/) {
  Datenbank::CopyFields(n_, tablefields, this, ListBoxAlle, row);
  Datenbank::EnableFields(n_, tablefields, this);
  PushSave->setEnabled(true);
}

void RegisterFrame::ListBoxAlle_Change() {
  const bool selected = !ListBoxAlle->selectedItems().isEmpty();
  PushDelete->setEnabled(selected);
}

// The list selection stays, so "Löschen" still refers to the selected row while the form is blank.
void RegisterFrame::PushNew_Action() {
  Datenbank::ClearFields(n_, tablefields, this);
  Datenbank::EnableFields(n_, tablefields, this);
  PushSave->setEnabled(true);
}

// The key is the text in column 0 of the selected row, not the form's EditID. The list is read
// again even when nothing was selected.
void RegisterFrame::PushDelete_Action() {
  const auto selected = ListBoxAlle->selectedItems();
  if (!selected.isEmpty()) {
    const QTableWidgetItem* keyItem = ListBoxAlle->item(selected.first()->row(), 0);
    if (keyItem != nullptr)
      Datenbank::DeleteRecord(tablename, n_, tablefields, keyItem->text(), this, ListBoxAlle);
  }
  rereadAndBrowse();
}

void RegisterFrame::failCheck(QWidget* field, const QString& text, bool stopIcon) {
  RKDesktopExtension::MessageBoxRK(text, RKDesktopExtension::OK,
                                   stopIcon ? RKDesktopExtension::IconCritical : RKDesktopExtension::IconNone,
                                   QString());
  if (field != nullptr) field->setFocus();
}

// The form is disabled after a failed write too; the caller learns of the failure from the result
// alone.
bool RegisterFrame::writeAndBrowse() {
  const bool ok = Datenbank::SaveRecord(tablename, n_, tablefields, this);
  rereadAndBrowse();
  return ok;
}

void RegisterFrame::rereadAndBrowse() {
  readList();
  Datenbank::DisableFields(n_, tablefields, this);
  PushSave->setEnabled(false);
}
