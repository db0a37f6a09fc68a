// "Modul Vorgangsbearbeitung": the business-document editor. One document
// (one row of "notes" with its item rows) is written or changed here. The
// editor has no row of its own: every bound field registers with the
// document list NotesListbox of the one NoteManagement window, whose
// selection row set holds the document; NoteManagement puts the row there
// before it creates the editor.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>

#include <functional>

class QPushButton;
class smartSQLPopupMenu;

class NoteEditNew : public QDialog {
  Q_OBJECT
 public:
  // The close callback: receives the saved document's `_rowid` (empty when
  // nothing was saved).
  using CloseHandler = std::function<void(const QVariant& rowid)>;

  explicit NoteEditNew(QWidget* parent = nullptr);
  ~NoteEditNew() override;

  // The one open editor, nullptr when none is open.
  static NoteEditNew* Current();

  CloseHandler CloseHandleDelegate() const { return mCloseHandleDelegate; }
  void setCloseHandleDelegate(const CloseHandler& handler);

  // Shows the due-date, payment-period and payment-mode fields (with their
  // captions) as the document type asks: due date and period for types
  // 5 to 8, the payment mode for 5 to 8, 30 and 35.
  void ShowPaymentFieldsForType(qint64 type);
  // The chosen document type (a sindex of notetypes), -1 without a choice.
  qint64 DocumentType() const;

  // Proposes the number for the chosen type and sets the type's captions.
  void NoteTypeChanged();

  QPushButton* PushSave = nullptr;
  smartSQLPopupMenu* PopupNotetypeSel = nullptr;

  // `_rowid` of the document saved in this editor; empty until a save commits.
  QVariant RowidToShow;
  bool Initialized = false;

 private:
  CloseHandler mCloseHandleDelegate;
};
