// The desktop program from its start to its exit status: the application
// object, the platform hooks, Qt's German translations, the start-up, the
// event loop and the shutdown. bin/Ventorix's main calls it.
#pragma once

#include <functional>

class App;
class Startup;

namespace ProgramMain {

// What a program built on the main sequence adds to it (the test programs
// attach there; bin/Ventorix adds nothing).
struct Hooks {
  // Runs once the application object and the hooks exist, right before the
  // start-up sequence.
  std::function<void(App&)> beforeStartup;
  // Runs in the first turn of the event loop after a start-up that went on.
  std::function<void(Startup&)> afterStartup;
};

// Runs the program. The command line is handed to the application object
// only: the program itself takes no options and opens no file from it, so
// after the start-up no learning situation is open.
// Returns the exit status: 0 after the quit command or the main window's
// close, non-zero when another instance runs. A fatal end does not return.
int run(int argc, char** argv, const Hooks& hooks = {});

}  // namespace ProgramMain
