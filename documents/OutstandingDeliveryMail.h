// "Neue E-Mail" to a supplier about an overdue purchase order: recipient,
// sender, subject and a one-row item list taken from the order that the
// controller (the open-orders list) has selected; the body is left to the
// learner. Nothing is sent or stored.
//
// The open-orders window opens it with ShowFor(list, window). The
// constructor throws smartSQLKit::KitError (number and German message) when
// there is no controller, no selected order, the order lacks a column, or
// its order date is no date; ShowFor reports that as "Fehler <n> beim
// Anzeigen des E-Mail-Editors" and shows no window.
#pragma once

#include "MailWindowFrame.h"

#include <QPointer>

class QTableWidget;
class QTextEdit;
class smartSQLController;

class OutstandingDeliveryMail : public MailWindowFrame {
  Q_OBJECT
 public:
  // Stores the controller (weakly), then builds and fills the window.
  explicit OutstandingDeliveryMail(smartSQLController* controller, QWidget* parent = nullptr);

  // Builds the window for the order `controller` has selected and shows it
  // modally over `parent`; a failure while building shows the error alert
  // instead. Returns when the window is closed.
  static void ShowFor(smartSQLController* controller, QWidget* parent);

  // The controller, nullptr when none was stored or it no longer exists.
  smartSQLController* Controller() const;
  void setController(smartSQLController* controller);

  QTableWidget* Listbox1 = nullptr;
  QTextEdit* TextArea1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QVariant rowValue(const QString& key) const;
  QString rowText(const QString& key) const;
  qint64 rowWhole(const QString& key) const;

  smartSQLController* mController = nullptr;
  QPointer<QObject> mControllerObject;
};
