// The cash deposit ("Einlage") and removal ("Entnahme") dialog of the
// register: items with a type, a note and an amount are collected in a
// list and saved together ("Speichern"); "Abbrechen" (and Escape) writes
// nothing.
#pragma once

#include "CashRemovalInput.h"
#include "global/FieldTable.h"

#include <QDialog>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class CashRemovalInputDialog : public QDialog {
  Q_OBJECT
 public:
  CashRemovalInputDialog(const QString& userName, qint64 userId, const QString& cashierName, qint64 cashierId,
                         bool isInput, QWidget* parent = nullptr);

  // The field table "items" of the list (8 fields).
  static FieldTable initializeItems();
  // What the user is told when "OK" finds the store closed (the web shop
  // holds it): the dialog stays with its positions.
  static QString notSavedText(bool isInput) {
    return isInput ? QStringLiteral("Die Einlage wurde nicht gespeichert.")
                   : QStringLiteral("Die Entnahme wurde nicht gespeichert.");
  }

  // "Hinzufügen": adds the typed item. The amount must be a number above 0
  // (else a beep and the fields are emptied); a type must be chosen (else
  // a message, the fields keep their texts). The amount is rounded to cents
  // once; that is the value shown, stored and summed.
  void PushButtonEnter_Action();
  // "Speichern": without items a beep; else the record and its items in one
  // transaction, then the dialog closes. A failed save keeps it open.
  void PushButtonOk_Action();

  double cashamount() const { return cashamount_.toDouble(); }
  bool hasEntry() const { return !items_.empty(); }
  const std::vector<CashRemovalInput::Item>& items() const { return items_; }
  qint64 savedId() const { return cr ? cr->GetID() : 0; }

  QLabel* StaticTextAmount = nullptr;
  QLineEdit* TextFieldAmount = nullptr;
  QLabel* StaticText7 = nullptr;
  QLabel* StaticTextType = nullptr;
  QComboBox* PopupMenuType = nullptr;
  QLabel* StaticTextNotice = nullptr;
  QPlainTextEdit* TextFieldNotice = nullptr;
  QPushButton* PushButtonEnter = nullptr;
  QTableWidget* ListBoxItems = nullptr;
  QPushButton* PushButtonOk = nullptr;
  QPushButton* PushButtonCancel = nullptr;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clearEntry();

  Currency cashamount_;
  std::unique_ptr<CashRemovalInput> cr;
  std::vector<CashRemovalInput::Item> items_;
  FieldTable itemstablefields;
  QWidget* content_ = nullptr;
  qint64 myCashierID;
  QString myCashierName;
  bool myIsInput;
  qint64 myUserID;
  QString myUserName;
};
