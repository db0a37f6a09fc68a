// The document management window: its single instance, the document list
// and the operations that open the document editor.
#include "NoteManagement.h"

#include "NoteDraft.h"
#include "NoteEditNew.h"
#include "db/Datenbank.h"
#include "global/VexaTime.h"
#include "smartSQLListbox.h"
#include "smartSQLPopupMenu.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPointer<NoteManagement> gInstance;
}

NoteManagement* NoteManagement::Instance() {
  if (!gInstance) gInstance = new NoteManagement;
  return gInstance;
}

NoteManagement* NoteManagement::Existing() { return gInstance; }

void NoteManagement::Release() {
  if (gInstance) delete gInstance.data();
}

NoteManagement::NoteManagement(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("NoteManagement"));
  setWindowTitle(QStringLiteral("Vorgangsverwaltung"));
  resize(900, 560);
  NotesListbox = new smartSQLListbox(this);
  NotesListbox->setObjectName(QStringLiteral("NotesListbox"));
  NotesListbox->TableName = QStringLiteral("notes");
  NotesListbox->idName = QStringLiteral("_rowid");
  NotesListbox->OnGetDatabase = [] { return Datenbank::db(); };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NotesListbox);
}

NoteManagement::~NoteManagement() {
  if (editor_) delete editor_.data();
}

void NoteManagement::RebuildList(const QVariant& id) {
  const auto db = Datenbank::db();
  if (!db) return;
  const auto rows = db->SelectSQL(QStringLiteral("SELECT * FROM notes ORDER BY _rowid DESC"));
  if (!rows) return;
  NotesListbox->ShowRowset(*rows, id.isValid() && !id.isNull() ? id.toLongLong() : -1);
}

NoteEditNew* NoteManagement::openEditor() {
  auto* editor = new NoteEditNew;
  editor->setAttribute(Qt::WA_DeleteOnClose);
  editor_ = editor;
  return editor;
}

void NoteManagement::CreateNewNote(bool print) {
  const auto db = Datenbank::db();
  if (!db) return;
  // The next project number, one above the highest stored (1 for the first).
  const RowSet projects = db->SelectSQLOrThrow(QStringLiteral("SELECT MAX(projectID) FROM notes"));
  qint64 project = 1;
  if (projects.RowCount() > 0 && !projects.Value(0, 0).isNull())
    project = projects.Value(0, 0).toLongLong() + 1;
  // Item rows of drafts that an editor left behind.
  if (!editor_) NoteDraft::DeleteLeftovers(*db);
  // The prepared row: every column of notes empty but these.
  const RowSet columns = db->SelectSQLOrThrow(QStringLiteral("SELECT * FROM notes LIMIT 0"));
  const smartSQLRowsetRef rowset =
      mSmartSQL::toEmptyDictionary(smartSQLKit::QueryResultOf(columns), QStringLiteral("_rowid"), qint64{-1});
  const DictionaryRef row = rowset->FirstItem();
  row->SetValue(QStringLiteral("noteDate"), VexaTime::getDate());
  row->SetValue(QStringLiteral("projectID"), project);
  NoteDraft::Attach(*db, row);
  NotesListbox->setSelectionRowSet(rowset);

  NoteEditNew* editor = openEditor();
  if (print) {
    editor->setCloseHandleDelegate([this](const QVariant& id) { ShowManagementAndPrint(id); });
  } else {
    editor->PushSave->setEnabled(true);
  }
  editor->show();
  hide();
}

void NoteManagement::EditCurrentNote() {
  if (NotesListbox->ListIndex() < 0) return;
  NoteEditNew* editor = openEditor();
  editor->setCloseHandleDelegate([this](const QVariant& id) { ShowManagement(id); });
  editor->show();
  editor->PopupNotetypeSel->setEnabled(false);
  hide();
  editor->ShowPaymentFieldsForType(editor->DocumentType());
}

void NoteManagement::ShowManagement(const QVariant& id) {
  show();
  RebuildList(id);
}

void NoteManagement::ShowManagementAndPrint(const QVariant& id) { ShowManagement(id); }
