// Wiring of the sales reports: their drawing routines for the print
// preview's kinds (1 to 11 and 16) and the interval dialog the main
// window's report commands ask first.
#pragma once

class Main;

namespace Printing {

// Registers the report routines and the interval dialog (a sheet over
// `main`). Call after registerPrinting.
void registerReports(Main& main);

// The report routines alone (tests draw through the preview without a
// main window).
void registerReportRoutines();

}  // namespace Printing
