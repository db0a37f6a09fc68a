// Qt implementations of the platform hooks of core (message boxes, folder
// chooser, quit request, opening URLs, beeps) for the desktop program.
#pragma once

class QTranslator;

namespace ui {

// Installs the real hooks into Platform: message and messageRK as modal
// alert boxes, chooseFolder as QFileDialog, quit through QApplication::exit
// while the main event loop runs (before it runs, quit ends the process at
// once through Platform::exitProcess with the shutdown steps), endProgram
// through Platform::exitProcess, openUrl through QDesktopServices, beep
// through QApplication::beep. Call once after the QApplication exists.
void installPlatformHooks();

// Runs the application's main event loop (QApplication::exec) and returns
// its exit code; from here until it returns a quit request leaves the loop
// instead of ending the process at once.
int runMainLoop();
// True while runMainLoop runs the main event loop.
bool mainLoopRunning();

// Loads Qt's own German translations (qtbase_de from Qt's translations
// folder) and installs them, so the standard dialogs speak German. Returns
// the installed translator (owned by the application), or null when the
// translations are missing. Call once after the QApplication exists.
QTranslator* installGermanTranslations();

// Settings that must precede the QApplication: the shared OpenGL contexts
// that the HTML viewer (Qt WebEngine) needs, and Chromium's sandbox turned
// off where it cannot work (see WebEngineSandbox.h). Call first thing in
// main.
void initializeBeforeApplication();

}  // namespace ui
