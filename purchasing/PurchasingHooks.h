// What the purchasing windows call outside their library, set by the
// registration code: the main window's handler of a saved order, the print
// preview of a purchase order and the reminder e-mail window.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class smartSQLController;

namespace PurchasingHooks {

// A fresh handler for one order editor's "new data" event (the main
// window's HandleNewOrder); unset: a saved order only closes the editor.
void setNewOrderHandlerSource(std::function<std::function<void(qint64)>()> source);
std::function<void(qint64)> newOrderHandler();

// Shows the print preview of the purchase-order form (kind 14) for the
// order loaded into the order field table's pre-save buffer, modally over
// `owner`; unset (a start-up error): nothing but a debug log line.
void setOrderPreview(std::function<void(QWidget* owner)> preview);
void showOrderPreview(QWidget* owner);

// Shows the simulated reminder e-mail for the order selected in
// `controller`, modally over `owner`; unset (a start-up error): nothing but
// a debug log line.
void setReminderMail(std::function<void(smartSQLController* controller, QWidget* owner)> mail);
void showReminderMail(smartSQLController* controller, QWidget* owner);

// The hooks above that the start-up has not set (empty when wired).
QStringList unsetHooks();

}  // namespace PurchasingHooks
