// The online payment types of the company editor: a small list-and-form
// group (designation, position) over the table `onlinepaymenttypes`, with
// its own save button and two arrows that move a type up or down. Every
// change is written to the main database at once; the web shop offers the
// types in ascending position.
#pragma once

#include "global/FieldTable.h"

#include <QGroupBox>

class AlternateList;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class OnlinePaymentTypes : public QGroupBox {
  Q_OBJECT
 public:
  // Builds the group's controls (design size 393 x 169; the list grows
  // with the group's height) and prepares the list (ListBoxAlle_Open).
  explicit OnlinePaymentTypes(QWidget* parent = nullptr);

  // The window's opening steps for the group: numbers the positions
  // densely, lists the rows and disables "Speichern".
  void Open();

  // The field table of the group: key, designation, position.
  static constexpr int kFieldCount = 3;
  const FieldTable& tablefields() const { return tablefields_; }
  const QString& tablename() const { return tablename_; }
  const QString& tableorder() const { return tableorder_; }

  // Handlers, as the controls call them (tests call them too).
  void ListBoxAlle_CellClick(int row);
  void ListBoxAlle_Change();
  void PushNew_Action();
  void PushDelete_Action();
  void PushSave1_Action();
  void EditOrderPos_TextChange();
  void UpDownArrows1_Up();
  void UpDownArrows1_Down();

  // Saves the designation: updates the row of EditID or appends a new one
  // at the end. An empty designation is refused with an alert.
  void SaveRecord();

  QLineEdit* EditType() const { return editType_; }
  QLineEdit* EditID() const { return editID_; }
  QLineEdit* EditOrderPos() const { return editOrderPos_; }
  QPushButton* PushNew() const { return pushNew_; }
  QPushButton* PushDelete() const { return pushDelete_; }
  QPushButton* PushSave1() const { return pushSave1_; }
  QWidget* UpDownArrows1() const { return upDown_; }
  AlternateList* ListBoxAlle() const { return list_; }

  // The text of the alert for an empty designation.
  static QString emptyTypeText();
  // What the user is told when saving, deleting, moving or showing a type
  // finds the store closed (the web shop holds it); list and fields stay.
  static QString notSavedText();
  static QString notDeletedText();
  static QString notMovedText();
  static QString notShownText();

 private:
  void initialize();
  void reread();
  void afterWrite();
  // Swaps the selected row's position with its neighbour's (`delta` -1:
  // the one above, +1: below), then marks and shows the moved type as a
  // click on it does.
  void move(int delta);
  int selectedRow() const;
  QString cell(int row, int column) const;

  QString tablename_;
  QString tableorder_;
  FieldTable tablefields_;
  QLabel* label3_;
  QLineEdit* editType_;
  QLineEdit* editID_;
  QLineEdit* editOrderPos_;
  QWidget* upDown_;
  QToolButton* up_;
  QToolButton* down_;
  QPushButton* pushNew_;
  QPushButton* pushDelete_;
  QPushButton* pushSave1_;
  AlternateList* list_;
};
