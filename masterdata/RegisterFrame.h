// The list-and-form frame of the register, tax, user, agent and exercise-card
// editors: a dialog with the list of every row of one table, a form that shows
// one row, and the buttons "Neu", "Löschen", "Speichern" and "Schließen".
// Listing, copying, clearing, enabling and writing go through the record
// engine with the window's field table; each editor supplies its field table
// (initialize), its save checks (SaveRecord) and its design.
#pragma once

#include "global/FieldTable.h"

#include <QDialog>
#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class RegisterFrame : public QDialog {
  Q_OBJECT
 public:
  // The editor's properties: table, list order and field table (n fields).
  QString tablename;
  QString tableorder;
  FieldTable tablefields;
  int fieldCount() const { return n_; }

  // The standard controls (owned by the window; null until the design made them).
  QTableWidget* ListBoxAlle = nullptr;
  QLineEdit* EditID = nullptr;
  QPushButton* PushNew = nullptr;
  QPushButton* PushDelete = nullptr;
  QPushButton* PushSave = nullptr;
  QPushButton* PushButton4 = nullptr;

  // Runs the open steps in order: the list's (initialize, list style), the
  // delete button's and the window's (form disabled, list read, "Speichern"
  // disabled). Editors call it once at the end of their constructor.
  void openWindow();

  // Frame handlers, public so the editors' tests can drive them.
  virtual void ListBoxAlle_CellClick(int row, int column);
  void ListBoxAlle_Change();
  virtual void PushNew_Action();
  virtual void PushDelete_Action();
  void PushSave_Action() { SaveRecord(); }
  void PushButton4_Action() { close(); }

  // Fills tablename, tableorder and tablefields.
  virtual void initialize() = 0;
  // Checks the form and writes it.
  virtual void SaveRecord() = 0;

 protected:
  // `designSize`: the design's content size in points (= pixels); `fields`:
  // the field count n of the editor.
  RegisterFrame(QSize designSize, int fields, QWidget* parent);

  // The area below the menu bar that holds the controls at design positions.
  QWidget* content() const { return content_; }

  // Design helpers: controls at their design geometry, font 11 points.
  QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, QRect r);
  QLineEdit* addEdit(QWidget* parent, const QString& name, QRect r);
  QPushButton* addButton(QWidget* parent, const QString& name, const QString& text, QRect r);
  QGroupBox* addGroup(QWidget* parent, const QString& name, const QString& text, QRect r);
  // Builds ListBoxAlle (single selection, header, no editing) and wires its
  // click and selection handlers.
  QTableWidget* addList(QWidget* parent, QRect r);
  // Wires the four buttons to the frame handlers once they exist.
  void wireButtons();

  // A failed save check: the message (stop icon unless `stopIcon` is
  // false), the focus to `field`; nothing else changes.
  void failCheck(QWidget* field, const QString& text, bool stopIcon = true);
  // The frame's write: update when EditID holds a key, insert otherwise;
  // then the list is read again, the form and "Speichern" are disabled.
  // Answers what the engine answered.
  bool writeAndBrowse();
  // Reads the list again and returns to browsing (form and "Speichern" off).
  void rereadAndBrowse();
  // Reads the list again (ReadAll with the window's table and order).
  void readList();

  int n_;
  // Fields that the list reads (ReadAll); n unless an editor keeps columns out.
  int listFields_ = -1;

 private:
  QWidget* content_ = nullptr;
};
