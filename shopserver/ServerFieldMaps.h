// The server's own field maps of the tables notes (68 fields) and products
// (article number in field 1, EAN in field 6), which replace the shared
// ones after the global module has started. Nothing in the server reads
// them afterwards; they are kept as the desktop program's peers.
#pragma once

namespace shop {

void initializeServerNotes();
void initializeServerProducts();

}  // namespace shop
