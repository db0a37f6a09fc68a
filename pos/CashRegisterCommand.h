// The main window's command "Kasse" (ModuleCashier): the register login,
// then the register window, while the main menu shows the register state.
#pragma once

#include <QString>

#include <functional>

class Main;
class QWidget;

struct CashRegisterServices {
  // A value of the configuration store (the switches of the customer
  // display and the receipt printer, the login's demo password).
  std::function<QString(const QString& key)> configValue;
  // Whether the configuration store holds the key (no message when not).
  std::function<bool(const QString& key)> configHas;
};

// Registers the command's handler on the main window and installs the
// configuration lookups of the register and its login.
void registerCashRegister(Main& main, CashRegisterServices services);

// The register window the command opened last (null when none is open).
QWidget* currentCashierWindow();
