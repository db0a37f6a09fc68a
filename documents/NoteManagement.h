// "Modul - Vorgangsverwaltung": the document management window. There is
// one instance (Instance()), created on first use and only hidden by its
// close box, "Schließen" and Escape. Its document list NotesListbox (notes
// with their type name; row tag `_rowid`) holds in its selection row set the
// document that the editor NoteEditNew shows: every bound field of the
// editor registers with that list. The buttons start the operations on the
// selected document: new, edit, delete, follow-up ("Fortführen"), print or
// the simulated e-mail of a shipping notice; the window's menu
// "Versandetikett" prints its address label.
//
// A new or follow-up document's row has `_rowid` -1; its item rows are
// stored under the draft key of NoteDraft, kept in the row.
//
// Seams: the print preview and the wizard pages are reached through the
// std::function hooks below, which the program sets at start-up and tests
// replace.
#pragma once

#include "Note.h"
#include "NoteItemRows.h"

#include <QDialog>
#include <QPointer>
#include <QRect>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class NoteEditNew;
class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class smartSQLListbox;
class smartSQLRowset;

class NoteManagement : public QDialog {
  Q_OBJECT
 public:
  // The single instance; created on first use.
  static NoteManagement* Instance();
  // The instance when one exists, else nullptr (creates nothing).
  static NoteManagement* Existing();
  // Closes and deletes the instance (learning situation closed, tests).
  static void Release();

  ~NoteManagement() override;

  // ---- hooks (seams) ----

  // Shows the print preview modally: open type 15 (document form) or 20
  // (address label). It reads the pre-save values and Note::dummyNote().
  // Unset: the notice that printing is not available is shown.
  static std::function<void(QWidget* parent, int openType)>& PrinterPreviewHook();
  // Shows one wizard page modally over `parent` at `topLeft`: page 1 header
  // (with the flag), 2 items, 3 closing; the page sets note.Page before it
  // closes. Unset: ProcessNote ends at once.
  static std::function<void(QWidget* parent, const QPoint& topLeft, int page, Note& note, bool nextType)>&
  WizardPageHook();
  // The popup menu of the follow-up types: returns the chosen sindex, or
  // nullopt when dismissed. Unset: a QMenu at the mouse pointer.
  static std::function<std::optional<qint64>(QWidget* parent, const QList<QAction*>& items)>& TypeMenuHook();

  // ---- controls ----
  smartSQLListbox* NotesListbox = nullptr;
  QLineEdit* SearchField1 = nullptr;
  QPushButton* PushDelete = nullptr;
  QPushButton* PushNewNote = nullptr;
  QPushButton* PushTransfer = nullptr;
  QPushButton* PushEdit = nullptr;
  QPushButton* PushPrint = nullptr;
  QPushButton* PushAbort = nullptr;
  QMenuBar* MenuBar = nullptr;
  QMenu* VersandetikettMenu = nullptr;
  QAction* VersandetikettDrucken = nullptr;

  // ---- the list ----

  // Re-queries the documents (search text, sort column) and selects the row
  // of `id` (empty or not listed: no row).
  void RebuildList(const QVariant& id);

  // ---- operations ----
  // While a document editor is open, each operation that opens an editor,
  // deletes or moves the selection only brings that editor to the front
  // (NoteEditNew::BringOpenToFront): the list holds the editor's document
  // until it closes.

  // Prepares a new document (next project number, today's program date, a
  // draft key for its items) as the list's selection row and opens the
  // editor on it. print: the editor's close brings this window back and
  // offers printing; without it no callback is set and "Speichern" is
  // enabled. Throws DatabaseException when a query fails (no editor opens).
  void CreateNewNote(bool print);
  // Opens the editor on the selected document; nothing without a selection.
  void EditCurrentNote();
  // Selects the document `id` (clearing a search that hides it) and opens
  // the editor on it; nothing when no such document exists.
  void EditNoteById(qint64 id);
  // Asks and deletes the selected document with its item rows (one
  // transaction); nothing without a selection.
  void DeleteCurrentNote();
  // The follow-up document ("Fortführen").
  void PushTransfer_Action();
  // Continues the selected document as a follow-up of type `type` named
  // `typeName` (after the type choice and the existing-document question).
  void TransferTo(qint64 type, const QString& typeName);
  // Prints the selected document (picking list: opens the editor; shipping
  // notice: the simulated e-mail; else the preview, open type 15).
  void PrintCurrentNote();
  // Prints the selected document's address label (preview, open type 20).
  void PrintAddressSticker();
  // The print question after a new document was saved: acts on document
  // `id`, also when the list does not show it.
  void AskForPrint(const QVariant& id);
  // Drives the three wizard pages over `note` until a page sets Page 0.
  void ProcessNote(Note& note, bool nextType);

  // The close callbacks of the editor.
  void ShowManagement(const QVariant& id);
  void ShowManagementAndPrint(const QVariant& id);

  // The editor this window opened and that is still open, else nullptr.
  NoteEditNew* Editor() const;

  // True while the application quits: the close is not turned into hiding.
  static void setQuitting(bool quitting);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

 private:
  // Hides the window while an editor works, so that ShowManagement shows
  // it where it was.
  void HideForEditor();
  std::optional<QRect> placeBeforeEditor_;
  explicit NoteManagement(QWidget* parent = nullptr);
  NoteEditNew* openEditor(std::optional<NoteItemRows::WorkingCopy> copy = std::nullopt);
  void NotesListbox_Change();
  void SetButtonsOpenState();
  void ApplyAnchors();
  // Loads the document row into the print buffers; false (after the
  // messages) when its items cannot be loaded.
  bool LoadForPrint(const std::shared_ptr<smartSQLRowset>& document);
  void ShowModalHidden(const std::function<void()>& show);
  std::shared_ptr<smartSQLRowset> SelectedDocument() const;
  // Makes the document `id` the selected row, clearing a search that hides
  // it; false when no such document exists.
  bool SelectDocument(qint64 id);

  QPointer<NoteEditNew> editor_;
};
