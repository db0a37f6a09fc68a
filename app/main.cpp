// The desktop program Ventorix. It takes no command-line options and opens
// no file given there: every learning situation is opened from its menu.
#include "ProgramMain.h"

int main(int argc, char** argv) { return ProgramMain::run(argc, argv); }
