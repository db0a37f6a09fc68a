// What the desktop program hands to the web-shop server: the program, the
// working folder, the preference and main database files, the program
// clock's offset and the port. The server is started with these as an
// argument vector (no shell); the shell form of the paths serves only the
// trace line.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace ShopCommandLine {

inline constexpr int kDefaultPort = 9192;

struct Run {
  QString program;        // the server's executable
  QString workingFolder;  // the open learning situation's working folder
  QString preferenceFile;
  QString databaseFile;
  double offset = 0;  // seconds
  int port = kDefaultPort;
};

// The arguments after the program: folder, preference file, database file,
// offset, "--port=<port>".
QStringList arguments(const Run& run);

// The offset as the server reads it back exactly ("0", "86400", "-3600.5").
QString offsetText(double offset);

// A path with a backslash before every character a POSIX shell would split
// at or interpret ("/a b" -> "/a\ b").
QString shellForm(const QString& path);

// The six items (paths in shell form) joined by ", ".
QString traceItems(const Run& run);

// The shop's address in the browser: "http://127.0.0.1:<port>", no path.
QUrl browserUrl(int port);

}  // namespace ShopCommandLine
