// The desktop program from its command line to its exit status: the
// application object, the platform hooks, Qt's German translations, the
// start-up, the event loop and the shutdown. bin/Ventorix's main calls it.
#pragma once

#include <functional>

class App;

namespace ProgramMain {

// Runs the program. Arguments: an optional learning situation (".lsi") to
// open after start-up, "--log-stderr" to copy the debug log to stderr, and
// "--legal-text <row>" to open the company editor on that legal text once
// the learning situation is open.
// `beforeStartup` runs once the application object and the hooks exist,
// right before the start-up sequence (a test harness attaches there).
// Returns the exit status: 0 after the quit command or the main window's
// close, non-zero when another instance runs. A fatal end does not return.
int run(int argc, char** argv, const std::function<void(App&)>& beforeStartup = {});

}  // namespace ProgramMain
