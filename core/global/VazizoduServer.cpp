// Ending stray web-shop server processes.
#include "global/VazizoduServer.h"

#include <QProcess>

#include <unistd.h>
#include <mutex>

namespace Vazizodu {

namespace {

// Ends the server processes by running pkill through a replaceable runner. One mutex guards the
// single hook: setProcessRunner() swaps it, and killServer() takes a copy, then calls that copy or
// falls back to QProcess when it is empty.
std::mutex& runnerMutex() {
  static std::mutex m;
  return m;
}

ProcessRunner& runnerHook() {
  static ProcessRunner r;
  return r;
}

int runWithQProcess(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForStarted()) return -1;
  // With its input closed, a child that reads standard input sees the end of it instead of
  // blocking the unlimited wait below.
  process.closeWriteChannel();
  process.waitForFinished(-1);
  if (process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

}  // namespace

void setProcessRunner(ProcessRunner runner) {
  std::lock_guard<std::mutex> lock(runnerMutex());
  runnerHook() = std::move(runner);
}

QStringList killServerArguments() {
  return {QStringLiteral("-x"), QStringLiteral("-u"), QString::number(::getuid()),
          QString::fromLatin1(kShopServerName)};
}

void killServer() {
  ProcessRunner runner;
  {
    // The lock covers the copy only, so a runner that calls setProcessRunner() does not deadlock.
    std::lock_guard<std::mutex> lock(runnerMutex());
    runner = runnerHook();
  }
  const QString program = QStringLiteral("pkill");
  if (runner) {
    runner(program, killServerArguments());
  } else {
    runWithQProcess(program, killServerArguments());
  }
}

void CopyServer() {}

}  // namespace Vazizodu
