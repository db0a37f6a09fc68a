// A rule every widget of the program is held to: an event filter on the
// running application object, which owns it.
#pragma once

#include <QCoreApplication>
#include <QPointer>

namespace ui {

// Installs a `Rule` (a QObject whose constructor takes its parent) as an
// event filter of the running application object. Once per application
// object: a second call adds nothing, the next application object gets a
// rule of its own.
template <class Rule>
void installOnApplication() {
  static QPointer<QObject> installed;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || installed) return;
  installed = new Rule(app);
  app->installEventFilter(installed);
}

}  // namespace ui
