// The menu commands of purchasing and the main window's order services.
#include "PurchasingCommands.h"

#include "Main.h"
#include "OpenOrders.h"
#include "OutstandingDeliveryMail.h"
#include "PrinterPreview.h"
#include "OrderEdit.h"
#include "PreSave.h"
#include "PurchasingHooks.h"
#include "StockMovement.h"
#include "global/VazizoduFieldTables.h"

// Runs at start-up to connect the purchasing windows with the main window. The handlers keep
// `main` by reference, so it has to outlive them. A handler's return value tells whether the
// learning situation counts as changed: opening a window returns false.
void registerPurchasing(Main& main) {
  // "Drucken" of the open-order list: the purchase-order form (kind 14)
  // from the order buffer, modally over the list.
  PurchasingHooks::setOrderPreview([](QWidget* owner) {
    PrinterPreview preview(14, QDateTime(), QDateTime(), QVariant(), QString(), owner);
    preview.setWindowModality(Qt::WindowModal);
    preview.exec();
  });
  // "Erinnerung": the simulated reminder e-mail of the selected order.
  PurchasingHooks::setReminderMail([](smartSQLController* controller, QWidget* owner) {
    OutstandingDeliveryMail mail(controller, owner);
    mail.setWindowModality(Qt::WindowModal);
    mail.exec();
  });
  // The source is asked anew at each call, so every editor gets a handler of its own.
  PurchasingHooks::setNewOrderHandlerSource([&main] { return main.newOrderHandler(); });
  main.commands().setHandler(QStringLiteral("ModuleNewOrder"), [&main] {
    OrderEdit::OpenEditor(&main);
    return false;
  });
  main.commands().setHandler(QStringLiteral("ModuleOpenOrders"), [&main] {
    // A list that is already open is brought to the front, so there is no second one.
    if (OpenOrders* open = OpenOrders::findOpen()) {
      open->show();
      open->raise();
      open->activateWindow();
      return false;
    }
    Main::ClosePrinterPreview();
    auto* list = new OpenOrders(&main);
    list->show();
    return false;
  });
  main.commands().setHandler(QStringLiteral("ModuleStockMovement"), [&main] {
    // The window lives on the stack, and exec() holds the command until it is closed.
    StockMovement window(&main);
    window.setWindowModality(Qt::WindowModal);
    window.exec();
    return true;  // the learning situation counts as changed
  });
  Main::OrderServices services;
  services.loadOrderForPrint = [](qint64 rowId) {
    // The buffer is emptied first so that no field of an order loaded earlier can remain in the
    // printout.
    Datenbank::PreClearFields(Vazizodu::kOrderFieldCount, Vazizodu::ordertablefields);
    Datenbank::ReadAllWhereSQL2PreSaveFields(Vazizodu::ordertablename, QStringLiteral("rowid = ?"),
                                             QStringLiteral("OrderNumberInternal"),
                                             Vazizodu::kOrderFieldCount, Vazizodu::ordertablefields, {rowId});
  };
  services.refreshOpenOrders = [] {
    // With no list open there is nothing to refresh.
    if (OpenOrders* open = OpenOrders::findOpen()) open->RebuildList(QVariant());
  };
  main.setOrderServices(std::move(services));
}
