// Chromium's sandbox for the HTML editor's browser engine (Qt WebEngine).
// Chromium refuses to start its sandbox for root and ends the whole process
// ("Running as root without --no-sandbox is not supported"); without user
// namespaces it cannot build one either and ends the process too. Before
// the application object exists, the program therefore decides whether the
// sandbox can work and otherwise starts the engine without it.
#pragma once

#include <QString>

namespace ui {

// Turns the sandbox off (QTWEBENGINE_DISABLE_SANDBOX, "--no-sandbox" in
// QTWEBENGINE_CHROMIUM_FLAGS) when the program runs as root or the system
// offers no user namespaces; keeps an environment that turned it off
// already. Call before the QApplication exists.
void configureWebEngineSandbox();

// Why the engine runs without its sandbox ("als root gestartet", ...);
// empty while the sandbox is on.
QString webEngineSandboxOffReason();

// Writes the reason to the debug log once per process (no-op while the
// sandbox is on). The HTML viewer calls it when it is first made.
void logWebEngineSandbox();

}  // namespace ui
