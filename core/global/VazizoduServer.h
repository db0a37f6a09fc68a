// Ending stray web-shop server processes. Only the current user's processes
// named exactly "ShopServer" are ended; the program runs `pkill` with an
// argument vector, never through a shell.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Vazizodu {

inline constexpr const char* kShopServerName = "ShopServer";

// Runs `program` with `arguments` (no shell), waits for it to finish and
// returns its exit code, or -1 when it could not be started or crashed.
using ProcessRunner = std::function<int(const QString& program, const QStringList& arguments)>;

// Replaces the runner killServer() uses (tests); an empty function
// restores the default, which runs the program with QProcess.
void setProcessRunner(ProcessRunner runner);

// The argument vector of killServer(): {"-x", "-u", <uid>, "ShopServer"}.
QStringList killServerArguments();

// Runs "pkill -x -u <uid> ShopServer" and returns when pkill has finished;
// its outcome is not read and nothing is reported (no server running is
// the usual case). Safe to call from a worker thread.
void killServer();

// Does nothing.
void CopyServer();

}  // namespace Vazizodu
