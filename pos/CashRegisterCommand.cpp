// The command "Kasse": login, register window, main menu state.
#include "CashRegisterCommand.h"

#include "Cashier.h"
#include "CashierLogin.h"
#include "Main.h"
#include "global/VazizoduState.h"

#include <QPointer>

namespace {

QPointer<Cashier>& current() {
  static QPointer<Cashier> window;
  return window;
}

}  // namespace

QWidget* currentCashierWindow() { return current().data(); }

void registerCashRegister(Main& main, CashRegisterServices services) {
  auto value = services.configValue;
  auto has = services.configHas;
  Cashier::setConfigLookup([value](const QString& key) { return value ? value(key) : QString(); });
  CashierLogin::setDemoPasswordLookup([value, has] {
    const QString key = QStringLiteral("config.demopassword");
    if (!value || (has && !has(key))) return QString();
    return value(key);
  });

  main.commands().setHandler(QStringLiteral("ModuleCashier"), [&main] {
    // A register still open closes before the next one opens.
    if (current() && !current()->close()) return false;
    // The menu shows the register state from the login on.
    Vazizodu::isCashierWindowOpen = true;
    main.refreshMenus();

    CashierLogin login(&main);
    login.setWindowModality(Qt::WindowModal);
    login.exec();
    const CashierLogin::Result r = login.result();
    if (!r.verified) {
      // Every end of the login other than a verified one leaves no register
      // and no blocked menu behind.
      Vazizodu::isCashierWindowOpen = false;
      main.refreshMenus();
      return false;
    }
    auto* cashier = new Cashier(r.userName, r.userId, r.cashierName, r.cashierId, &main);
    cashier->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(cashier, &QObject::destroyed, &main, [&main] { main.refreshMenus(); });
    current() = cashier;
    cashier->show();
    main.refreshMenus();
    return false;
  });
}
