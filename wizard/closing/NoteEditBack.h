// The closing page of the document wizard ("Modul Vorgangsbearbeitung -
// Endbearbeitung", page 3): the document's totals by tax class, rebate,
// shipping costs, payment and delivery terms and cash discount, and the
// three exits: back to the item page, abort, and "Speichern".
//
// The header values travel in the pre-save buffer of the document map
// (Vazizodu::notetablefields); the item rows in the record. Saving writes
// the document, its items and (when the user asks for it) the stock booking
// in one transaction (WizardSave); a failed save keeps the page open with
// everything the user entered.
#pragma once

#include "WizardPage.h"

#include "closing/NoteTotals.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class NoteEditBack : public WizardPage {
  Q_OBJECT
 public:
  // Keeps the record and builds the page (controls, their open steps, the
  // window's open step with the totals). The caller places and shows it.
  explicit NoteEditBack(Note& note, QWidget* parent = nullptr);

  // What the user is told when "Speichern" finds the store closed (the web
  // shop holds it): nothing is asked or written and the page stays.
  static QString notSavedText() { return QStringLiteral("Der Vorgang wurde nicht gespeichert."); }

  QLineEdit* EditDeliveryTerms = nullptr;
  QLineEdit* EditNetAmountPreRebate = nullptr;
  QLineEdit* EditRebate = nullptr;
  QLineEdit* EditRebateAmount = nullptr;
  QLineEdit* EditNetAmountPostRebate = nullptr;
  QLineEdit* EditTax[NoteTotals::kClasses] = {};
  QLineEdit* EditTaxNet[NoteTotals::kClasses] = {};
  QLineEdit* EditTaxamount[NoteTotals::kClasses] = {};
  QLineEdit* EditShippingCosts = nullptr;
  QLineEdit* EditTotalAmount = nullptr;
  QLineEdit* EditPaymentTerms = nullptr;
  QLineEdit* EditCashDiscount = nullptr;
  QLineEdit* EditCashDiscountAmount = nullptr;
  QLineEdit* EditNoteTypeID = nullptr;
  QCheckBox* CheckWasProcessed = nullptr;
  QComboBox* PopupTax = nullptr;
  QPushButton* PushAbort = nullptr;
  QPushButton* PushBackward = nullptr;
  QPushButton* PushSave = nullptr;

  // Sums the record's items by tax class and shows the totals.
  void CalculateItemSums();
  // Derives every total from the item sums and the three inputs.
  void ReCalculate();
  const NoteTotals::ItemSums& itemSums() const { return sums_; }

  void PushSave_Action();
  void PushBackward_Action();
  void PushAbort_Action();

 private:
  void Event_Open();
  void DisableFields();

  NoteTotals::ItemSums sums_;
  std::vector<double> rates_;
  std::optional<bool> wholesale_;
};
