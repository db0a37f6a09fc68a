// The server program's application: the command line, the start-up of the
// shared modules in their fixed order, the company logo, the handler of
// errors nothing else caught, and serving the shop.
//
// Command line (as the desktop program passes it, no shell):
//   ShopServer <working folder> <prefs.sqlite> <vevo.sqlite> <clock offset s> --port=<n>
// Options ("--name=value") may stand anywhere; "--port" sets the port
// (9192 without it, 0 for any free one) and "--log-stderr" copies the
// debug log to standard error. The four values are taken by their places
// in the list (1 to 4) only when it has at least five elements; with fewer
// the server finds its working folder and its stores itself (the working
// folder in the application-support folder, the stores by their location
// rule, from the templates when missing). A working folder that does not
// exist is left out and found the same way. A port that is no number or
// out of range, a store that cannot be opened (and no working folder at
// all) and a port that cannot be bound end the program with a German
// message on standard output and a non-zero exit status.
#pragma once

#include "global/FolderItem.h"
#include "web/Picture.h"

#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

namespace shop {

struct CommandLine {
  // Whether the list had the four values (at least five elements).
  bool hasValues = false;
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
  // with a German reason in `error` when the port is unusable: no number,
  // negative or above 65535 ("--port=0" asks for any free one). The clock
  // offset is position 4's leading number, 0 for a text without one.
  static std::optional<CommandLine> parseCommandLine(const QStringList& args, QString& error);
  // A leading decimal number with optional sign, point and exponent; 0 when
  // the text does not begin with one.
  static double leadingNumber(const QString& text);

  // Starts the modules in their order (the command line's values, global
  // module, working folder, preference store, main database, logo). False
  // with the German message in `error` when no working folder is found or a
  // store cannot be opened.
  static bool Open(const CommandLine& line, QString& error);

  // The server's working folder: the one named on the command line, else
  // "Arbeitsdateien" in the application-support folder (made, hidden, when
  // missing), else an existing "Arbeitsdateien" beside the desktop program
  // (the folder two above the server's own: Helpers/ShopServer). Null when
  // none is found; asks and shows nothing.
  static FolderItem WorkingDirectory();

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
