// Exception reporting at the event loop's boundary.
#include "App.h"

#include "RKDesktopExtension.h"
#include "db/DatabaseException.h"
#include "system/VexaSystem.h"
#include "zip/Exceptions.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {}

QString App::exceptionText(const std::exception& error) {
  int number = 0;
  QString message = QString::fromUtf8(error.what());
  if (auto* r = dynamic_cast<const RuntimeException*>(&error)) {
    number = r->ErrorNumber();
    message = r->Message();
  } else if (auto* d = dynamic_cast<const DatabaseException*>(&error)) {
    number = d->code();
    message = d->message();
  }
  return QStringLiteral("Exception ") + QString::number(number) + QStringLiteral(": ") + message;
}

bool App::Event_UnhandledException(const std::exception& error) {
  const QString text = exceptionText(error);
  VexaSystem::DebugLog(1, text);
  RKDesktopExtension::MessageBoxRK(text, RKDesktopExtension::OK, RKDesktopExtension::IconCritical, QString());
  return false;
}

bool App::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    return Event_UnhandledException(e);
  } catch (...) {
    return Event_UnhandledException(std::runtime_error("Unbekannter Fehler"));
  }
}
