// The menu command that opens the web-shop window.
#include "ShopControlCommands.h"

#include "Main.h"
#include "SituationWindows.h"

#include <QPointer>

void registerShopControl(Main& main, WebshopControl::Stores stores) {
  WebshopControl::setStores(std::move(stores));
  // The window the learner worked in before the shop is known by the order
  // in which the windows were activated.
  SituationWindows::followActivation();
  main.commands().setHandler(QStringLiteral("LaunchWebshop"), [&main] {
    // The shop's window belongs to the main window, which the window system
    // puts in front when the shop's window goes; the window in front before
    // (the document editor, say) comes back in front of it.
    const QPointer<QWidget> front = SituationWindows::frontWindow(&main);
    {
      WebshopControl window(&main);
      window.exec();
    }
    SituationWindows::showInFront(front);
    return false;
  });
}
