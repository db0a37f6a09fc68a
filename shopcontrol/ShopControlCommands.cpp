// The menu command that opens the web-shop window.
#include "ShopControlCommands.h"

#include "Main.h"

void registerShopControl(Main& main, WebshopControl::Stores stores) {
  WebshopControl::setStores(std::move(stores));
  main.commands().setHandler(QStringLiteral("LaunchWebshop"), [&main] {
    WebshopControl window(&main);
    window.exec();
    return false;
  });
}
