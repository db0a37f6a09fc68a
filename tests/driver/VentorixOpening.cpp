// The desktop program with the tests' command line, for the application
// tests that start the real program as a process on a learning situation:
// the same main sequence as bin/Ventorix, plus the file to open right after
// the start-up, the debug log on standard error and the legal text to open
// in the HTML editor (see TestCommandLine.h).
#include "TestCommandLine.h"

int main(int argc, char** argv) { return ProgramMain::run(argc, argv, testprogram::withCommandLine(argc, argv)); }
