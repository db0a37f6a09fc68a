// The command line of the test programs built on the program's main
// sequence (bin/VentorixOpening, bin/VentorixDriven, bin/VentorixProbe);
// bin/Ventorix itself takes none. Arguments:
//   <file.lsi>           the learning situation to open right after the
//                        start-up
//   --log-stderr         copy the debug log to standard error
//   --legal-text <row>   once that learning situation is open, open the
//                        company editor with that legal text ("Impressum",
//                        "Kontakt", ...) in the HTML editor
#pragma once

#include "ProgramMain.h"

namespace testprogram {

// The hooks of `own` with the command line's work added around them: the
// log is redirected before `own.beforeStartup`, and the file is opened
// after `own.afterStartup`.
ProgramMain::Hooks withCommandLine(int argc, char** argv, ProgramMain::Hooks own = {});

}  // namespace testprogram
