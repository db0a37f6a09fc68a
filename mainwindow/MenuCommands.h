// The registry of the main window's command handlers, keyed by entry name.
// The application registers what each command does at start-up; a command
// left without a handler is a start-up error (Main::unsetHooks), never a
// notice to the user.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

class MenuCommands {
 public:
  // A handler opens its window (or runs its operation) and returns the
  // command's result: true when the command counts as handled.
  using Handler = std::function<bool()>;

  // Registers (or replaces) the handler of `name`; an empty handler removes it.
  void setHandler(const QString& name, Handler handler);
  void removeHandler(const QString& name);
  bool hasHandler(const QString& name) const;

  // Runs the handler of `name` and returns its result. Without a handler:
  // writes the wiring fault to the debug log and returns false.
  bool run(const QString& name) const;

 private:
  QHash<QString, Handler> handlers_;
};
