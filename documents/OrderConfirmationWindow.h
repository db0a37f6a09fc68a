// "Neue E-Mail" with the shipping notice of a web-shop order as the shop's
// customer receives it: recipient, sender, subject (the web-shop order of
// the same deal), date, salutation, the delivered items with shipping costs
// and total, and the signature. It reads what the document printing has
// prepared: the pre-save values of the document field table and
// Vazizodu::dummyNote (the document's id). Nothing is sent or stored.
//
// The constructor throws DatabaseException when a query fails,
// smartSQLKit::KitError when the prepared document is missing and
// NilObjectException when the shipping notice or the web-shop order has no
// date it can read.
#pragma once

#include "MailWindowFrame.h"

class QLabel;
class QTableWidget;

class OrderConfirmationWindow : public MailWindowFrame {
  Q_OBJECT
 public:
  explicit OrderConfirmationWindow(QWidget* parent = nullptr);

  // The salutation: "Sehr geehrte" (+ "r" for "Herr"), the salutation word
  // and the name, then ",". Corporate clients without a corporate name are
  // "Sehr geehrte Damen und Herren,".
  static QString Salutation(bool corporate, const QString& corporateName, const QString& name,
                            const QString& salutationWord);

  QLabel* Label4 = nullptr;
  QLabel* LabelAnrede = nullptr;
  QLabel* Label6 = nullptr;
  QTableWidget* Listbox1 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* LabelUnterschrift = nullptr;
  QLabel* LabelDate = nullptr;
  QLabel* Label8 = nullptr;
};
