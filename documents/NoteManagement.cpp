// The document management window: its single instance, the document list
// with search and sort, the button states, new, edit and delete, and the
// close callbacks of the document editor. Follow-up documents are in
// NoteManagementTransfer.cpp, printing and the wizard driver in
// NoteManagementPrint.cpp.
#include "NoteManagement.h"

#include "NoteDraft.h"
#include "NoteEditNew.h"
#include "NoteManagementRules.h"
#include "WindowPlacement.h"
#include "db/DatabaseException.h"
#include "db/Datenbank.h"
#include "global/VexaTime.h"
#include "smartSQLControl.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"
#include "system/Platform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <utility>

namespace {

// The QPointer turns null when the window is deleted, by whatever path, so Instance() then builds
// a new one and Existing() returns nullptr.
QPointer<NoteManagement> gInstance;
// Kept outside the class instance, so it can be set while no window exists; closeEvent reads it.
bool gQuitting = false;

// Design size of the content below the menu bar.
constexpr int kWidth = 833;
constexpr int kHeight = 367;

// The member pointer lets the constructor create and ApplyAnchors place the buttons from one
// table. `left` is the x position at the design width kWidth.
struct ButtonDesign {
  QPushButton* NoteManagement::*member;
  const char* name;
  const char* caption;
  int left;
};

// Creation order of the buttons.
constexpr ButtonDesign kButtons[] = {
    {&NoteManagement::PushAbort, "PushAbort", "Schließen", 728},
    {&NoteManagement::PushNewNote, "PushNewNote", "Neu", 299},
    {&NoteManagement::PushTransfer, "PushTransfer", "Fortführen", 430},
    {&NoteManagement::PushDelete, "PushDelete", "Löschen", 200},
    {&NoteManagement::PushEdit, "PushEdit", "Bearbeiten", 530},
    {&NoteManagement::PushPrint, "PushPrint", "Drucken", 629},
};

// Invalid, null and blank values count as no id. The numbers 0 and -1 do not, as their text is not
// blank.
bool isEmptyId(const QVariant& id) {
  return !id.isValid() || id.isNull() || id.toString().trimmed().isEmpty();
}

}  // namespace

NoteManagement* NoteManagement::Instance() {
  if (!gInstance) gInstance = new NoteManagement;
  return gInstance;
}

NoteManagement* NoteManagement::Existing() { return gInstance; }

// Deletes at once, not through the event loop. The destructor takes an open editor along.
void NoteManagement::Release() {
  if (gInstance) delete gInstance.data();
}

void NoteManagement::setQuitting(bool quitting) { gQuitting = quitting; }

// Creates the controls first, then places them and fills the list. The list's callbacks must be
// set before the first RebuildList, which already uses the list and the buttons.
NoteManagement::NoteManagement(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NoteManagement"));
  setWindowTitle(QStringLiteral("Modul - Vorgangsverwaltung"));
  // With CustomizeWindowHint Qt shows only the title bar parts named here, so there are no
  // minimize or maximize buttons.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(false);
  // Back from the editor the window shows where it was, wholly on the screen.
  ui::WindowPlacement::keep(this);

  for (const ButtonDesign& b : kButtons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(QLatin1String(b.name));
    // Qt makes buttons in a dialog auto-default; without this, Enter in the search field could
    // click one of them.
    button->setAutoDefault(false);
    // Fills the public button pointers, which the connections below and the tab order need.
    this->*(b.member) = button;
  }
  connect(PushAbort, &QPushButton::clicked, this, [this] { close(); });
  connect(PushNewNote, &QPushButton::clicked, this, [this] { CreateNewNote(true); });
  connect(PushTransfer, &QPushButton::clicked, this, [this] { PushTransfer_Action(); });
  connect(PushDelete, &QPushButton::clicked, this, [this] { DeleteCurrentNote(); });
  connect(PushEdit, &QPushButton::clicked, this, [this] { EditCurrentNote(); });
  connect(PushPrint, &QPushButton::clicked, this, [this] { PrintCurrentNote(); });

  // The document list and its events.
  NotesListbox = new smartSQLListbox(this);
  NotesListbox->setObjectName(QStringLiteral("NotesListbox"));
  NotesListbox->TableName = QStringLiteral("notes");
  NotesListbox->idName = QStringLiteral("_rowid");
  NotesListbox->ShowRowId = false;
  NotesListbox->DoubleFormat = QStringLiteral("###.###,###.00");
  NotesListbox->setSelectionMode(QAbstractItemView::SingleSelection);
  NotesListbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  NotesListbox->verticalHeader()->setDefaultSectionSize(24);
  NotesListbox->OnGetDatabase = [] { return Datenbank::db(); };
  NotesListbox->OnLocalizedName = [](const QString& field) { return NoteRules::ListHeader(field); };
  NotesListbox->OnColumnWidth = [](const QString& field) { return NoteRules::ListWidth(field); };
  // The code passed in stays as it is unless the rules have one of their own for the field.
  NotesListbox->OnCellTypeID = [](const QString& field, QString& code) {
    const QString own = NoteRules::ListTypeCode(field);
    if (!own.isEmpty()) code = own;
  };
  // The column is moved each time the headers are built, so code that needs it looks it up by name
  // and not by a fixed index.
  NotesListbox->OnHeadersBuilt = [this] { NotesListbox->MoveColumn(QStringLiteral("Name"), 2); };
  // The sorting is done by the query, so a header click reads the list anew. The empty id leaves
  // no row selected.
  NotesListbox->OnHeaderPressed = [this](int) { RebuildList(QVariant()); };
  NotesListbox->OnChange = [this]() -> std::optional<RowSet> {
    NotesListbox_Change();
    return std::nullopt;
  };

  SearchField1 = new QLineEdit(this);
  SearchField1->setObjectName(QStringLiteral("SearchField1"));
  SearchField1->setPlaceholderText(QStringLiteral("Suchen"));
  SearchField1->setClearButtonEnabled(true);
  // Each change of the text runs the query again and drops the selection. SelectDocument blocks
  // this signal when it clears the field itself.
  connect(SearchField1, &QLineEdit::textChanged, this, [this] { RebuildList(QVariant()); });

  // The window's own menu bar.
  MenuBar = new QMenuBar(this);
  MenuBar->setObjectName(QStringLiteral("NoteManagementMenu"));
  VersandetikettMenu = MenuBar->addMenu(QStringLiteral("Versandetikett"));
  VersandetikettMenu->setObjectName(QStringLiteral("VersandetikettMenu"));
  VersandetikettDrucken = VersandetikettMenu->addAction(QStringLiteral("Drucken ..."));
  VersandetikettDrucken->setObjectName(QStringLiteral("VersandetikettDrucken"));
  VersandetikettDrucken->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+P")));
  VersandetikettDrucken->setShortcutContext(Qt::WindowShortcut);
  addAction(VersandetikettDrucken);
  connect(VersandetikettDrucken, &QAction::triggered, this, [this] { PrintAddressSticker(); });

  // Tab order as designed.
  setTabOrder(PushAbort, PushNewNote);
  setTabOrder(PushNewNote, PushTransfer);
  setTabOrder(PushTransfer, PushDelete);
  setTabOrder(PushDelete, PushEdit);
  setTabOrder(PushEdit, PushPrint);
  setTabOrder(PushPrint, NotesListbox);
  setTabOrder(NotesListbox, SearchField1);

  // The menu bar is placed by hand as a child widget, so its height is added to the minimum and
  // the opening size.
  const int menuHeight = MenuBar->sizeHint().height();
  setMinimumSize(300, 250 + menuHeight);
  resize(kWidth, kHeight + menuHeight);
  // Called directly because Qt delays the resize event of a hidden window until it is shown.
  ApplyAnchors();

  // Opening state: the whole list, no selection, the document buttons off.
  RebuildList(QVariant());
  // RebuildList returns early without a database; the buttons still get their opening state here.
  SetButtonsOpenState();
}

// The editor is created without a parent, so Qt would not delete it with this window, and its
// close callback holds a pointer to this window. After the editor has closed, the QPointer is null
// and nothing happens.
NoteManagement::~NoteManagement() {
  if (editor_) delete editor_.data();
}

// Stretches the list with the window, keeps the search field at the bottom left and the buttons at
// a fixed distance from the right edge.
void NoteManagement::ApplyAnchors() {
  const int top = MenuBar->sizeHint().height();
  const int w = width();
  const int h = height() - top;
  MenuBar->setGeometry(0, 0, w, top);
  // The lower bound of 10 keeps width and height positive in a very small window.
  NotesListbox->setGeometry(10, top + 10, std::max(w - 20, 10), std::max(h - 54, 10));
  SearchField1->setGeometry(10, top + h - 32, 185, 22);
  // At the design width of 833 "Schließen" stands at 728; at a width of 933 it stands at 933 -
  // (833 - 728) = 828.
  for (const ButtonDesign& b : kButtons)
    (this->*(b.member))->setGeometry(w - (kWidth - b.left), top + h - 32, 95, 20);
}

void NoteManagement::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ApplyAnchors();
}

// Also reached from "Schließen", which calls close(). While quitting the event is accepted,
// because an ignored close can keep a Qt application from ending.
void NoteManagement::closeEvent(QCloseEvent* event) {
  // Closing only hides the window, unless the application quits.
  if (gQuitting || QCoreApplication::closingDown()) {
    event->accept();
    return;
  }
  hide();
  // Tells Qt that the window was not closed, so the instance lives on with its list and search
  // text.
  event->ignore();
}

// QDialog calls this for Escape; hiding here matches what the close box does.
void NoteManagement::reject() { hide(); }

void NoteManagement::SetButtonsOpenState() {
  PushAbort->setEnabled(true);
  PushDelete->setEnabled(false);
  PushEdit->setEnabled(false);
  PushNewNote->setEnabled(true);
  PushPrint->setEnabled(false);
  PushTransfer->setEnabled(false);
  VersandetikettMenu->menuAction()->setEnabled(false);
  VersandetikettDrucken->setEnabled(false);
}

// ---- the list ---------------------------------------------------------------

void NoteManagement::RebuildList(const QVariant& id) {
  // Without a database the method returns before it touches the list, so rows and selection stay.
  const auto db = Datenbank::forAction(QStringLiteral("Die Liste der Vorgänge bleibt, wie sie ist."));
  if (!db) return;
  // Until the list has been filled once it has no sort field, and the query gets an empty one.
  const NoteRules::Statement s = NoteRules::ListQuery(
      SearchField1->text(), NotesListbox->Initialized() ? NotesListbox->SortField() : QString(),
      NotesListbox->SortDescending());
  const RowSet rows = db->SelectSQLOrThrow(s.sql, s.values);
  // An empty id is passed as 0, which stands for no row to select.
  NotesListbox->ShowRowset(rows, isEmptyId(id) ? 0 : id.toLongLong());
  NotesListbox_Change();
}

// Sets the buttons and the label menu from the current selection. It runs on the list's own change
// event and is also called directly after the code here rebuilds the list or selects a row.
void NoteManagement::NotesListbox_Change() {
  const int index = NotesListbox->ListIndex();
  const bool selected = index >= 0;
  if (!selected) {
    PushDelete->setEnabled(false);
    PushEdit->setEnabled(false);
    PushPrint->setEnabled(false);
    PushTransfer->setEnabled(false);
  } else {
    PushDelete->setEnabled(true);
    PushEdit->setEnabled(true);
    PushPrint->setEnabled(true);
    PushTransfer->setEnabled(true);
    // A missing Name column gives an empty type, and the caption then becomes "Drucken".
    const int column = NotesListbox->ColumnPosition(QStringLiteral("Name"));
    const QString type = column >= 0 ? NotesListbox->CellTag(index, column).toString() : QString();
    // The caption is more than display: AskForPrint reads it to choose its question. Without a
    // selection it keeps its last text.
    PushPrint->setText(type.contains(QStringLiteral("Versandmitteilung"), Qt::CaseInsensitive)
                           ? QStringLiteral("E-Mail")
                           : QStringLiteral("Drucken"));
  }
  VersandetikettMenu->menuAction()->setEnabled(selected);
  VersandetikettDrucken->setEnabled(selected);
}

// Returns nullptr for no selection and also for a row set without a first item, so callers need
// only one check before they use FirstItem().
std::shared_ptr<smartSQLRowset> NoteManagement::SelectedDocument() const {
  if (NotesListbox->ListIndex() < 0) return nullptr;
  const smartSQLRowsetRef rowset = NotesListbox->SelectionRowSet();
  return rowset && rowset->FirstItem() ? rowset : nullptr;
}

// Tries the rows already listed first and queries again only if the document is not among them.
// The closing comparison of the row tag decides the result, since a rebuild may select nothing.
bool NoteManagement::SelectDocument(qint64 id) {
  if (NotesListbox->RowWithTag(id) < 0) {
    // A search that hides the document is cleared, so that the user sees
    // what the command acts on.
    if (!SearchField1->text().trimmed().isEmpty()) {
      // Without the blocker, clearing the field would run RebuildList with an empty id before the
      // wanted call below.
      const QSignalBlocker quiet(SearchField1);
      SearchField1->clear();
    }
    // Runs even with an empty search, as the document may have been stored after the list was last
    // read.
    RebuildList(id);
  } else {
    NotesListbox->SelectRowWithTag(id);
  }
  NotesListbox_Change();
  const int index = NotesListbox->ListIndex();
  return index >= 0 && NotesListbox->RowTag(index).toLongLong() == id;
}

// ---- new, edit, delete ------------------------------------------------------

NoteEditNew* NoteManagement::openEditor(std::optional<NoteItemRows::WorkingCopy> copy) {
  auto* editor = new NoteEditNew(std::move(copy));
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor_ = editor;
  return editor;
}

// Everything that can fail in the database comes before the editor is created. The check for an
// open editor must come first, because the selection row set is replaced below and leftover drafts
// are deleted.
void NoteManagement::CreateNewNote(bool print) {
  if (NoteEditNew::BringOpenToFront()) return;
  const auto db = Datenbank::forAction(QStringLiteral("Es wurde kein neuer Vorgang angelegt."));
  if (!db) return;
  const qint64 project = NoteRules::NextProjectNumber(*db);
  // Item rows of drafts that an editor left behind (no editor is open).
  NoteDraft::DeleteLeftovers(*db);
  // The prepared row: every column of notes empty but these.
  const RowSet columns = db->SelectSQLOrThrow(QStringLiteral("SELECT * FROM notes LIMIT 0"));
  const smartSQLRowsetRef rowset =
      mSmartSQL::toEmptyDictionary(smartSQLKit::QueryResultOf(columns), QStringLiteral("_rowid"), qint64{-1});
  const DictionaryRef row = rowset->FirstItem();
  row->SetValue(QStringLiteral("noteDate"), VexaTime::getDate());
  row->SetValue(QStringLiteral("projectID"), project);
  NoteDraft::MarkNewDeal(row);
  NoteDraft::Attach(*db, row);
  // Must be set before the editor is created, as its fields work on the list's selection row set.
  NotesListbox->setSelectionRowSet(rowset);

  // No working copy is passed: a new document has no saved item rows to protect.
  NoteEditNew* editor = openEditor();
  if (print) {
    editor->setCloseHandleDelegate([this](const QVariant& id) { ShowManagementAndPrint(id); });
  } else {
    editor->PushSave->setEnabled(true);
  }
  editor->show();
  HideForEditor();
}

// Copies the item rows under a new draft key, hands the copy to the editor and hides this window.
// Each check before that returns without a change.
void NoteManagement::EditCurrentNote() {
  if (NoteEditNew::BringOpenToFront()) return;
  const smartSQLRowsetRef document = SelectedDocument();
  if (!document) return;
  const qint64 noteId = NoteDraft::ItemOwner(document);
  if (noteId < 1) return;
  const auto db = Datenbank::forAction(QStringLiteral("Der Vorgang wird nicht bearbeitet."));
  if (!db) return;
  // Holds the key only while this method is responsible for the copied rows; the catch block
  // deletes them just in that time.
  std::optional<qint64> key;
  try {
    // Item rows of drafts that an editor left behind (no editor is open).
    NoteDraft::DeleteLeftovers(*db);
    // The editor works on a copy of the document's item rows: the document
    // keeps its rows as last saved, for every other window, the archive and
    // the crash recovery, until the editor's "Speichern".
    key = NoteDraft::NewKey(*db);
    NoteItemRows::WorkingCopy copy = NoteItemRows::Copy(*db, noteId, *key);
    NoteEditNew* editor = openEditor(std::move(copy));
    // The editor holds the copy from here on. If a later step throws, its rows must stay, so the
    // key is given up.
    key.reset();
    editor->setCloseHandleDelegate([this](const QVariant& id) { ShowManagement(id); });
    editor->show();
    // The document type cannot be chosen again while a stored document is edited.
    editor->PopupNotetypeSel->setEnabled(false);
    HideForEditor();
    editor->ShowPaymentFieldsForType(editor->DocumentType());
  } catch (const DatabaseException& e) {
    // No editor holds the copy: it goes again.
    if (key) NoteDraft::DeleteDraftItems(*db, *key);
    Platform::messageRK(
        QStringLiteral("Fehler %1 beim Editieren des Datensatzes\n\n%2").arg(e.code()).arg(e.message()), 1, 3,
        QString());
  }
}

// The open editor is checked before selecting, because SelectDocument would change the selection
// that editor works on.
void NoteManagement::EditNoteById(qint64 id) {
  if (NoteEditNew::BringOpenToFront()) return;
  if (SelectDocument(id)) EditCurrentNote();
}

void NoteManagement::DeleteCurrentNote() {
  if (NoteEditNew::BringOpenToFront()) return;
  const smartSQLRowsetRef document = SelectedDocument();
  if (!document) return;
  const int answer = Platform::messageRK(
      QStringLiteral(
          "Datensatz löschen?\n\nWollen Sie wirklich den ausgewählten Datensatz löschen? Dieser Vorgang "
          "kann nicht rückgängig gemacht werden"),
      6, 2, QStringLiteral("Datensatz löschen?"));
  // Any answer but 6 leaves the document as it is.
  if (answer != 6) return;
  // Noted before the deletion, because the rebuild below drops the selection.
  const int index = NotesListbox->ListIndex();
  const qint64 id = document->FirstItem()->Value(QStringLiteral("_rowid")).toLongLong();
  try {
    const auto db = Datenbank::forAction(QStringLiteral("Der Vorgang wurde nicht gelöscht."));
    if (!db) return;
    NoteRules::DeleteDocument(*db, id);
  } catch (const DatabaseException& e) {
    Platform::messageRK(
        QStringLiteral("Fehler %1 beim Löschen des Datensatzes\n\n%2").arg(e.code()).arg(e.message()), 1, 3,
        QString());
    // After a failed deletion the list is not read again and the selection stays.
    return;
  }
  // The row that moved up into the place (or the new last row) is selected.
  RebuildList(QVariant());
  const int rows = NotesListbox->rowCount();
  // With five rows and the last one (index 4) deleted, min(4, 3) selects index 3. Deleting index 1
  // selects index 1 again, now the following row. An empty list is left without a selection.
  if (rows > 0) NotesListbox->setListIndex(std::min(index, rows - 1));
  NotesListbox_Change();
}

// ---- the editor's close callbacks -------------------------------------------

void NoteManagement::HideForEditor() {
  // Taken before hiding, while the window is still where the user put it.
  placeBeforeEditor_ = geometry();
  hide();
}

// Shows the window before it reads the list again. The stored place is taken out by the exchange
// and so used once; a later call without an editor in between does not move the window.
void NoteManagement::ShowManagement(const QVariant& id) {
  show();
  // Shown again, the window comes back a title bar lower (its frame's
  // corner put where its inner corner was): it is put back where it was.
  if (const std::optional<QRect> place = std::exchange(placeBeforeEditor_, std::nullopt);
      place && geometry() != *place)
    setGeometry(*place);
  raise();
  RebuildList(id);
}

void NoteManagement::ShowManagementAndPrint(const QVariant& id) {
  ShowManagement(id);
  if (isEmptyId(id)) return;
  // Puts the question off until control is back in the event loop, so that the modal box does not
  // run inside the editor's close callback. With this window as context, Qt drops the call if the
  // window is deleted first.
  QTimer::singleShot(0, this, [this, id] { AskForPrint(id); });
}

void NoteManagement::AskForPrint(const QVariant& id) {
  // The question and the print act on the saved document, also when the
  // search hid it from the rebuilt list.
  const bool found = !isEmptyId(id) && SelectDocument(id.toLongLong());
  // The caption fits the document only after SelectDocument has refreshed it: "Drucken" leads to
  // the print question, "E-Mail" to the one for the shipping notice.
  const QString question = PushPrint->text() == QLatin1String("Drucken")
                               ? QStringLiteral("Möchten Sie den neuen Vorgang ausdrucken?")
                               : QStringLiteral("Soll die Versandmitteilung als E-Mail verschickt werden?");
  if (Platform::messageRK(question, 6, 0, QString()) != 6) return;
  // Uses the button so that the same path runs as for a user's click; Qt ignores click() on a
  // disabled button.
  if (found) PushPrint->click();
}

NoteEditNew* NoteManagement::Editor() const { return editor_; }
