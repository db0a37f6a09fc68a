// The header page of the document wizard ("Modul Vorgangsbearbeitung -
// Kopf", page 1): document type with its proposed number, customer,
// document and delivery dates, order number and description.
//
// The page keeps its values in the pre-save buffer of the document map
// (Vazizodu::notetablefields) when it moves forward, and loads them again
// when it is built anew for a record whose header was filled before.
#pragma once

#include "WizardPage.h"

#include <QDate>

class AlternateList;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class NoteEdit : public WizardPage {
  Q_OBJECT
 public:
  // Keeps the record, sets its Page to 1 and builds the page. With
  // `SelectNextType` the type popup moves one row down once the page has
  // opened (to the first row when none is selected; not past the last).
  NoteEdit(Note& note, bool SelectNextType, QWidget* parent = nullptr);

  // The delivery date the rule gives for a document date: at least three
  // days after it, compared as whole dates.
  static QDate deliveryDateFor(const QDate& noteDate, const QDate& deliveryDate);

  QComboBox* PopupNotetypeSel = nullptr;
  QComboBox* PopupCustomerSel = nullptr;
  QLabel* StaticNoteDate = nullptr;
  QLabel* StaticNoteNumber = nullptr;
  QLabel* StaticLastname = nullptr;
  QLabel* StaticName2 = nullptr;
  QDateEdit* DateControl1 = nullptr;
  QDateEdit* DateControl2 = nullptr;
  QLineEdit* EditNotenumber = nullptr;
  QLineEdit* EditNoteTypeID = nullptr;
  QLineEdit* EditNoteDate = nullptr;
  QLineEdit* EditDeliverydate = nullptr;
  QLineEdit* EditCustomerID = nullptr;
  QLineEdit* EditLastname = nullptr;
  QLineEdit* EditName = nullptr;
  QLineEdit* EditSalutation = nullptr;
  QLineEdit* EditCompanyName1 = nullptr;
  QLineEdit* EditUserName = nullptr;
  QLineEdit* EditSalesTaxID = nullptr;
  QPlainTextEdit* EditDescription = nullptr;
  QCheckBox* CheckCorporateClient = nullptr;
  AlternateList* ListBoxCustomer = nullptr;
  QPushButton* PushAbort = nullptr;
  QPushButton* PushForward = nullptr;

  // Whether the delivery date is switched on (the picker's "checked").
  bool deliveryChecked() const { return deliveryChecked_; }
  // Sets the delivery date picker (its value-changed handling runs).
  void setDeliveryDate(const QDate& date, bool checked);

  void DisableFields();
  void EnableFields();
  void PresetFields();
  void PopupNotetypeSel_Change();
  void PopupCustomerSel_Change();
  void CheckCorporateClient_Action();
  void DateControl1_ValueChanged();
  void DateControl2_ValueChanged();
  void PushForward_Action();
  void PushAbort_Action();

 private:
  void switchByMode();
  void Event_Open();
  void fillPopups();
  void moveTypeDown();

  bool deliveryChecked_ = false;
  bool deliveryHasDate_ = false;
  std::optional<bool> mode_;
};
