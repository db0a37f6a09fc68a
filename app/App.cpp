// Exception reporting at the event loop's boundary.
#include "App.h"

#include "RKDesktopExtension.h"
#include "system/ErrorText.h"

App::App(int& argc, char** argv) : QApplication(argc, argv) {}

QString App::exceptionText(const std::exception& error) { return ErrorText::exception(error); }

bool App::Event_UnhandledException(const std::exception& error) {
  RKDesktopExtension::ShowException(error);
  return false;
}

bool App::notify(QObject* receiver, QEvent* event) {
  // Exceptions must not travel through Qt's event loop, so none from a handler may leave this
  // override; catch (...) also takes thrown types that do not derive from std::exception.
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    return RKDesktopExtension::ReportCurrentException(&Event_UnhandledException);
  }
}
