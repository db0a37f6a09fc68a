// "Vorgangsverwaltung": the document management window. There is one
// instance (Instance()); its document list NotesListbox (notes, id column
// `_rowid`) holds in its selection row set the document that the editor
// NoteEditNew shows: every bound field of the editor registers with that
// list. CreateNewNote and EditCurrentNote prepare that row and open the
// editor; the editor's close callback (ShowManagement,
// ShowManagementAndPrint) brings the window back.
//
// A new document's row has `_rowid` -1; its item rows are stored under the
// draft key of NoteDraft, kept in the row, never under a blanket -1.
#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

class NoteEditNew;
class smartSQLListbox;

class NoteManagement : public QWidget {
  Q_OBJECT
 public:
  // The single instance; created (hidden) on first use.
  static NoteManagement* Instance();
  // The instance when one exists, else nullptr (creates nothing).
  static NoteManagement* Existing();
  // Closes and deletes the instance (learning situation closed, tests).
  static void Release();

  ~NoteManagement() override;

  smartSQLListbox* NotesListbox = nullptr;

  // Prepares a new document as the list's selection row (next project
  // number, today's program date, a draft key for its items) and opens the
  // editor on it. print: the editor's close brings this window back and
  // offers printing; without it no callback is set and "Speichern" is
  // enabled. Throws DatabaseException when a query fails (no editor opens).
  void CreateNewNote(bool print);
  // Opens the editor on the selected document; nothing without a selection.
  void EditCurrentNote();

  // Shows the window and rebuilds its list, reselecting the document `id`
  // (may be empty).
  void ShowManagement(const QVariant& id);
  // As ShowManagement; a non-empty id then offers to print the document.
  void ShowManagementAndPrint(const QVariant& id);
  // Rebuilds the list from "notes" and selects the row of `id` (empty: none).
  void RebuildList(const QVariant& id);

  // The editor this window opened and that is still open, else nullptr.
  NoteEditNew* Editor() const { return editor_; }

 private:
  explicit NoteManagement(QWidget* parent = nullptr);
  NoteEditNew* openEditor();

  QPointer<NoteEditNew> editor_;
};
