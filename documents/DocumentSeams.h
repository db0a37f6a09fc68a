// Wiring between the document windows and the windows built beside them:
// the picking-list page of the document editor and the export preview's
// printing and PDF export.
#pragma once

namespace DocumentSeams {

// Sets the editor's picking-list page builder and the export preview's
// print and PDF hooks. Called once at start-up.
void install();

}  // namespace DocumentSeams
