// The desktop program's application object: a QApplication whose event
// dispatch catches every exception that a handler lets through, shows
// "Exception <number>: <message>" and lets the program go on.
#pragma once

#include <QApplication>

#include <exception>

class App : public QApplication {
  Q_OBJECT

 public:
  App(int& argc, char** argv);

  // Dispatches the event; an exception escaping the receiver is reported
  // through Event_UnhandledException and the event counts as not handled.
  bool notify(QObject* receiver, QEvent* event) override;

  // "Exception " + error number + ": " + message, shown with MessageBoxRK
  // (OK, icon 3, no title). Always answers false.
  static bool Event_UnhandledException(const std::exception& error);
  // The text shown for an exception (error number 0 when it carries none).
  static QString exceptionText(const std::exception& error);
};
