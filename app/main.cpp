// The desktop program Ventorix. Arguments: an optional learning situation
// (".lsi") to open after start-up, and "--log-stderr" to copy the debug log
// to stderr.
#include "ProgramMain.h"

int main(int argc, char** argv) { return ProgramMain::run(argc, argv); }
