// "Modul - Offene Bestellungen": the list of purchase orders with search,
// sorting and the overdue colours, and its commands: a new order, print,
// delete, goods receipt, a reminder e-mail, CSV export and close.
#pragma once

#include "PurchaseRules.h"
#include "db/RowSet.h"

#include <QWidget>

#include <optional>

class QLineEdit;
class QPushButton;
class RecentSearchMenu;
class smartSQLListbox;

class OpenOrders : public QWidget {
  Q_OBJECT
 public:
  explicit OpenOrders(QWidget* parent = nullptr);

  smartSQLListbox* OpenOrdersListbox = nullptr;
  QLineEdit* SearchField1 = nullptr;
  QPushButton* PushNewOrder = nullptr;
  QPushButton* PushDelete = nullptr;
  QPushButton* PushStockMovement = nullptr;
  QPushButton* PushEmail = nullptr;
  QPushButton* PushCSVExport = nullptr;
  QPushButton* PushPrint = nullptr;
  QPushButton* PushAbort = nullptr;
  // The search field's "Kürzliche Suchen".
  RecentSearchMenu* RecentSearches = nullptr;

  // Re-reads the orders and selects the one whose number equals `row`
  // (nothing selected for an absent value).
  void RebuildList(const QVariant& row);

  void PushNewOrder_Action();
  void PushPrint_Action();
  void PushDelete_Action();
  void PushStockMovement_Action();
  void PushEmail_Action();
  void PushCSVExport_Action();

  // The colour kind of the cell of `field` ("OrderDate" or
  // "SuppliedQuantity") in `row` at the program clock's moment.
  PurchaseRules::CellColour CellColourAt(int row, const QString& field) const;
  // The text the delivery-time cell shows ("14 Tage", "1 Tag"); a stored
  // text that is no whole number ("5 Werktage") as it is stored.
  QString DeliveryTimeText(int row) const;
  // The error a paint of the cell of `field` in `row` meets: for the date
  // and supplied cells an empty or unreadable order date ("Kein Datum: "
  // and the stored text); nothing for every other cell. Unlike the
  // selection (PurchaseRules::StoredDateError), painting counts an empty
  // date as an error too: the painted cells read the date back from it,
  // while the selection looks at a stored date only when there is one.
  std::optional<RuntimeException> PaintDateError(int row, const QString& field) const;

  // The first open-order window among the top-level windows, from the last.
  static OpenOrders* findOpen();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::optional<RowSet> ListChange();
  // After the list has loaded the selected order: the error of its
  // unreadable order date, when it has one.
  void ListChanged();
  bool rowOverdue(int row, bool fromShownDate) const;
  qint64 cellWhole(int row, const QString& field) const;
};
