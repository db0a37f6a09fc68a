// The main window's command that opens the administration window.
#include "AdminCommand.h"

#include "AdminWindow.h"
#include "Main.h"

void registerAdminWindow(Main& main) {
  main.commands().setHandler(QStringLiteral("ExtrasAdmin"), [&main] {
    AdminWindow window(&main);
    window.exec();
    return false;
  });
}
