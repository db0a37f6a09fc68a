// The article-number lookup "Artikelsuche".
#include "CashierProductSearch.h"

#include "AlternateList.h"
#include "Anchors.h"
#include "FieldListStyle.h"
#include "MinimalBar.h"
#include "RecordEngine.h"
#include "global/VazizoduFieldTables.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Lets the user pick one row of a product list and puts its article number into the caller's line
// edit. The constructor builds the widgets, hooks itself into the list's events and finally fills
// the list through ReadAll. A mouse press on a row, or Return with a row selected, ends in take,
// which writes the number and closes. PushSearch_Action only moves the selection, so a search hit
// still has to be taken by one of those two ways.
const QString kLogPrefix = QStringLiteral("CashierProductSearch :: PushSearch : Action() : ");
constexpr int kQuestionIcon = 1;

}  // namespace

// The bracketed words are the button captions that PushSearch_Action passes to the message dialog,
// so both places have to change together.
QString CashierProductSearch::questionExplanation() {
  return QStringLiteral(
      "Bitte wählen Sie aus ob sie den Artikel [Auswählen], [Weiter]suchen oder die Suche [Abbrechen] "
      "möchten.");
}

CashierProductSearch::CashierProductSearch(QLineEdit* productNumber_, QWidget* parent)
    : QDialog(parent), productNumber(productNumber_) {
  setObjectName(QStringLiteral("CashierProductSearch"));
  setWindowTitle(QStringLiteral("Artikelsuche"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowModality(Qt::WindowModal);
  // The rectangles below are in the coordinates of this design size: the list's 20 + 643 + 20 fill
  // the width of 683.
  const QSize design(683, 291);
  QWidget* content = MinimalBar::InstallWithContent(this, design);
  setMinimumSize(64, 64);

  auto* anchors = new ui::Anchors(content, design);
  ListBoxAlle = new AlternateList(content);
  ListBoxAlle->setObjectName(QStringLiteral("ListBoxAlle"));
  QFont small = ListBoxAlle->font();
  small.setPixelSize(11);
  ListBoxAlle->setFont(small);
  ListBoxAlle->setSelectionMode(QAbstractItemView::SingleSelection);
  ListBoxAlle->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListBoxAlle->setEditTriggers(QAbstractItemView::NoEditTriggers);
  anchors->add(ListBoxAlle, QRect(20, 20, 643, 223), ui::Anchors::All);

  StaticText1 = new QLabel(QStringLiteral("Suchkriterium"), content);
  StaticText1->setObjectName(QStringLiteral("StaticText1"));
  anchors->add(StaticText1, QRect(20, 254, 91, 20), ui::Anchors::Left | ui::Anchors::Bottom);
  EditSearchArgument = new QLineEdit(content);
  EditSearchArgument->setObjectName(QStringLiteral("EditSearchArgument"));
  anchors->add(EditSearchArgument, QRect(116, 254, 106, 22), ui::Anchors::Left | ui::Anchors::Bottom);
  PushSearch = new QPushButton(QStringLiteral("Suche"), content);
  PushSearch->setObjectName(QStringLiteral("PushSearch"));
  // Return in the search field presses this button. The close button gives up autoDefault below,
  // otherwise focusing it would make it the default instead.
  PushSearch->setDefault(true);
  anchors->add(PushSearch, QRect(234, 253, 80, 22), ui::Anchors::Left | ui::Anchors::Bottom);
  PushButtonClose = new QPushButton(QStringLiteral("Schließen"), content);
  PushButtonClose->setObjectName(QStringLiteral("PushButtonClose"));
  PushButtonClose->setAutoDefault(false);
  anchors->add(PushButtonClose, QRect(573, 253, 90, 22), ui::Anchors::Right | ui::Anchors::Bottom);
  anchors->apply();

  setTabOrder(ListBoxAlle, PushButtonClose);
  setTabOrder(PushButtonClose, PushSearch);
  setTabOrder(PushSearch, EditSearchArgument);

  connect(PushSearch, &QPushButton::clicked, this, [this] { PushSearch_Action(); });
  connect(PushButtonClose, &QPushButton::clicked, this, &QDialog::reject);
  // Mouse presses arrive at the viewport but key presses at the list itself, so eventFilter has to
  // be installed on both.
  ListBoxAlle->viewport()->installEventFilter(this);
  ListBoxAlle->installEventFilter(this);

  // The list's open step, then the window's.
  if (Vazizodu::productstablesqlshow.isEmpty()) Vazizodu::initializeProducts();
  // The field table has to be initialized by now, because this call and the column lookup after it
  // both read it.
  Vazizodu::ListStyle(ListBoxAlle, kColumns, Vazizodu::productstablefields);
  photoColumn_ = Vazizodu::productstablefields.fieldOfColumn(QStringLiteral("ProductPhoto"));
  ReadAll();
}

void CashierProductSearch::ReadAll() {
  Datenbank::ReadAllSQL(Vazizodu::productstablesqlshow, Vazizodu::productstablefields, this, ListBoxAlle);
}

// Columns count from 0, so while photoColumn_ is -1 no column is passed over.
bool CashierProductSearch::searchable(int column) const { return column != photoColumn_; }

// The dialog is accepted even if nothing can be written, as when the caller's field is already
// destroyed and the QPointer is null. A row without a number item writes an empty text.
void CashierProductSearch::take(int row) {
  if (row >= 0 && row < ListBoxAlle->rowCount() && productNumber) {
    const QTableWidgetItem* item = ListBoxAlle->item(row, kNumberColumn);
    productNumber->setText(item ? item->text() : QString());
  }
  accept();
}

bool CashierProductSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBoxAlle->viewport() && event->type() == QEvent::MouseButtonPress) {
    // One click on any cell takes the product.
    const auto* me = static_cast<QMouseEvent*>(event);
    // The event was sent to the viewport, so its y already fits rowAt. Below the last row rowAt
    // gives -1 and the press takes the normal path.
    const int row = ListBoxAlle->rowAt(me->position().toPoint().y());
    if (row >= 0) {
      take(row);
      // The press is swallowed, so the list does not handle it again after the dialog has been
      // accepted.
      return true;
    }
  }
  if (watched == ListBoxAlle && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
        key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
      // The row the arrow keys stop on is the chosen one, also where they
      // cannot move on (Up on the first row, the row current at opening).
      static_cast<QObject*>(ListBoxAlle)->event(event);
      const int current = ListBoxAlle->currentRow();
      if (current >= 0 && !ListBoxAlle->selectionModel()->isRowSelected(current, QModelIndex()))
        ListBoxAlle->selectRow(current);
      return true;
    }
    // Left to Qt, the key would travel on to the dialog and press its default button, starting a
    // search.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      // Return in the list closes the window, taking the selected product.
      const auto rows = ListBoxAlle->selectionModel()->selectedRows();
      if (rows.isEmpty()) {
        // With no row selected the caller's field keeps its text.
        reject();
      } else {
        take(rows.first().row());
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CashierProductSearch::PushSearch_Action() {
  VexaSystem::DebugLog(kLogPrefix + QStringLiteral("Eingang"));
  const QString term = EditSearchArgument->text();
  // An empty term is contained in every text, so without this test each searchable cell would
  // count as a hit.
  if (term.isEmpty()) {
    Platform::message(QStringLiteral("Sie müssen erst einen Suchbegriff angeben.***"));
    return;
  }
  int chosen = -1;
  bool stop = false;
  // Both loops test stop, so an answer given in the inner loop ends the whole walk.
  for (int row = 0; row < ListBoxAlle->rowCount() && !stop; ++row) {
    for (int column = 0; column < ListBoxAlle->columnCount() && !stop; ++column) {
      if (!searchable(column)) continue;
      const QTableWidgetItem* item = ListBoxAlle->item(row, column);
      const QString text = item ? item->text() : QString();
      // Matches part of a cell in either case: "apf" finds "Apfel". A row with hits in two cells
      // is asked about twice if the user goes on.
      if (!text.contains(term, Qt::CaseInsensitive)) continue;
      const QTableWidgetItem* number = ListBoxAlle->item(row, kNumberColumn);
      const QTableWidgetItem* name = ListBoxAlle->item(row, kNameColumn);
      const QString message = QStringLiteral("Suchkriterium in folgendem Feldinhalt gefunden \"") + text +
                              QStringLiteral("\"\nIn Art.-Nr. ") + (number ? number->text() : QString()) +
                              QStringLiteral("\nBezeichnung ") + (name ? name->text() : QString());
      const int answer = Platform::messageDialog(kQuestionIcon, windowTitle(), message, questionExplanation(),
                                                 QStringLiteral("Auswählen"), QStringLiteral("Weiter"),
                                                 QStringLiteral("Abbrechen"));
      if (answer == Platform::ActionButton) {
        VexaSystem::DebugLog(kLogPrefix + QStringLiteral("MsgBox Ergebnis 6"));
        chosen = row;
        stop = true;
      } else if (answer == Platform::AlternateButton) {
        VexaSystem::DebugLog(kLogPrefix + QStringLiteral("MsgBox Ergebnis 7"));
      } else {
        VexaSystem::DebugLog(kLogPrefix + QStringLiteral("MsgBox Ergebnis 2"));
        // Every other answer ends the walk with chosen still -1, so the list's selection stays as
        // it was.
        stop = true;
      }
    }
  }
  VexaSystem::DebugLog(kLogPrefix + QStringLiteral("Ausgang"));
  if (chosen < 0) return;
  // The chosen row is selected and scrolled to the top; the window stays
  // open, the user takes it with a click or Return (the list has the keys).
  ListBoxAlle->clearSelection();
  // NoUpdate moves only the current cell, from which the arrow keys go on; the selection is made
  // by selectRow.
  ListBoxAlle->setCurrentCell(chosen, kNumberColumn, QItemSelectionModel::NoUpdate);
  ListBoxAlle->selectRow(chosen);
  ListBoxAlle->scrollTo(ListBoxAlle->model()->index(chosen, kNumberColumn), QAbstractItemView::PositionAtTop);
  ListBoxAlle->viewport()->update();
  // Without the focus here, Return would press the search button again instead of taking the row.
  ListBoxAlle->setFocus(Qt::OtherFocusReason);
}
