// The registry of the main window's command handlers, keyed by entry name.
// The application and the windows that land later register what each
// command does; a command without a handler tells the user that its window
// is not available yet.
#pragma once

#include <QHash>
#include <QString>

#include <functional>

class MenuCommands {
 public:
  // A handler opens its window (or runs its operation) and returns the
  // command's result: true when the command counts as handled.
  using Handler = std::function<bool()>;

  // The notice shown for a command without a handler.
  static QString notAvailableText();

  // Registers (or replaces) the handler of `name`; an empty handler removes it.
  void setHandler(const QString& name, Handler handler);
  void removeHandler(const QString& name);
  bool hasHandler(const QString& name) const;

  // Runs the handler of `name` and returns its result. Without a handler:
  // shows notAvailableText() through Platform::message and returns false.
  bool run(const QString& name) const;

 private:
  QHash<QString, Handler> handlers_;
};
