// Qt implementations of the platform hooks of core (message boxes, folder
// chooser, quit request, opening URLs, beeps) for the desktop program.
#pragma once

namespace ui {

// Installs the real hooks into Platform: message and messageRK as modal
// alert boxes, chooseFolder as QFileDialog, quit through QApplication::exit,
// openUrl through QDesktopServices, beep through QApplication::beep. Call
// once after the QApplication exists.
void installPlatformHooks();

// Settings that must precede the QApplication: the shared OpenGL contexts
// that the HTML viewer (Qt WebEngine) needs, and Chromium's sandbox turned
// off where it cannot work (see WebEngineSandbox.h). Call first thing in
// main.
void initializeBeforeApplication();

}  // namespace ui
