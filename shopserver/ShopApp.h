// The server program's application: the command line, the start-up of the
// shared modules in their fixed order, the company logo, the handler of
// errors nothing else caught, and serving the shop.
//
// Command line (as the desktop program passes it, no shell):
//   ShopServer <working folder> <prefs.sqlite> <vevo.sqlite> <clock offset s> --port=<n>
// Options ("--name=value") may stand anywhere; "--port" sets the port
// (9192 without it, 0 for any free port) and "--log-stderr" copies the
// debug log to standard error. A missing or unusable argument, a store that
// cannot be opened and a port that cannot be bound end the program with a
// German message on standard error and a non-zero exit status; the server
// never looks for other stores and never copies a template to serve.
#pragma once

#include "web/Picture.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace shop {

struct CommandLine {
  QString workingFolder;
  QString preferenceFile;
  QString databaseFile;
  double clockOffset = 0;
  int port = 9192;
  bool logToStderr = false;
};

// Exit statuses of the start-up failures.
inline constexpr int kExitArguments = 2;
inline constexpr int kExitStores = 1;
inline constexpr int kExitPort = 255;

class App {
 public:
  // Reads the arguments (argv as given, position 0 the program). Empty
  // with a German reason in `error` when an argument is missing or unusable:
  // a port that is no number, negative or above 65535 ("--port=0" asks for
  // any free one). The clock offset is the position's leading number, 0 for
  // a text without one.
  static std::optional<CommandLine> parseCommandLine(const QStringList& args, QString& error);
  // A leading decimal number with optional sign, point and exponent; 0 when
  // the text does not begin with one.
  static double leadingNumber(const QString& text);

  // Starts the modules in their order (clock offset, working folder, global
  // module, preference store, main database, logo). False with the German
  // message in `error` when a store cannot be opened.
  static bool Open(const CommandLine& line, QString& error);

  // The company logo fitted into 138 x 98, or null.
  static web::PicturePtr Logo();
  // Loads "Logo.jpg", else "Logo.png", of the working folder into Logo().
  static void CopyLogoFromManifest();

  // Writes "Caught exception <n>in App.UnhandledException: <message>" to
  // the log whatever its level; answers false.
  static bool UnhandledException(const std::exception* e);

  // The whole program: start-up, serving; returns the exit status.
  static int run(int argc, char** argv);

  static constexpr const char* ApplicationIdentifier = "com.halvor.ventorixserver";
};

}  // namespace shop
