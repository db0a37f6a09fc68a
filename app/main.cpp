// The desktop program Ventorix. Arguments: an optional learning situation
// (".lsi") to open after start-up, "--log-stderr" to copy the debug log to
// stderr, and "--legal-text <row>" to open, once the learning situation is
// open, the company editor with that legal text in the HTML editor.
#include "ProgramMain.h"

int main(int argc, char** argv) { return ProgramMain::run(argc, argv); }
