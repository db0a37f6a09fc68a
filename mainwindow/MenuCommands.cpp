// Command handler registry of the main window.
#include "MenuCommands.h"

#include "system/VexaSystem.h"

void MenuCommands::setHandler(const QString& name, Handler handler) {
  if (!handler) {
    handlers_.remove(name);
    return;
  }
  handlers_.insert(name, std::move(handler));
}

void MenuCommands::removeHandler(const QString& name) { handlers_.remove(name); }

bool MenuCommands::hasHandler(const QString& name) const { return handlers_.contains(name); }

bool MenuCommands::run(const QString& name) const {
  auto it = handlers_.constFind(name);
  if (it == handlers_.constEnd()) {
    VexaSystem::DebugLog(0, QStringLiteral("::: Befehl ohne Handler: ") + name);
    return false;
  }
  // A copy, so a handler that replaces itself runs to its end.
  const Handler h = *it;
  return h();
}
