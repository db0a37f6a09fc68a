// Chromium's sandbox for Qt WebEngine.
#include "WebEngineSandbox.h"

#include "system/VexaSystem.h"

#include <QByteArray>

#include <cerrno>

#include <sched.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ui {

namespace {

QString& offReason() {
  static QString reason;
  return reason;
}

// True when a child may open new user, process and network namespaces, as
// Chromium's namespace sandbox does. Probed in a child of its own, so this
// process stays as it is.
bool userNamespacesUsable() {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) _exit(unshare(CLONE_NEWUSER | CLONE_NEWPID | CLONE_NEWNET) == 0 ? 0 : 1);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void configureWebEngineSandbox() {
  const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") != 0 || flags.contains("--no-sandbox")) {
    offReason() = QStringLiteral("durch die Umgebung abgeschaltet");
    return;
  }
  if (geteuid() == 0) {
    offReason() = QStringLiteral("als root gestartet");
  } else if (!userNamespacesUsable()) {
    offReason() = QStringLiteral("das System bietet keine Benutzer-Namensräume");
  } else {
    return;
  }
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
          flags.isEmpty() ? QByteArray("--no-sandbox") : flags + " --no-sandbox");
}

QString webEngineSandboxOffReason() { return offReason(); }

void logWebEngineSandbox() {
  static bool logged = false;
  if (logged || offReason().isEmpty()) return;
  logged = true;
  VexaSystem::DebugLog(1, QStringLiteral("HTML-Editor: Qt WebEngine läuft ohne Chromium-Sandbox (") +
                              offReason() + QStringLiteral(")"));
}

}  // namespace ui
