// Wiring of the document management window into the main window's
// commands.
#pragma once

class Main;

// Registers on main.commands():
//  - ModuleNoteManagement ("Verkauf > Vorgangsverwaltung"): while a
//    document editor is open, brings that editor to the front and does
//    nothing else; otherwise closes every open print preview, then rebuilds
//    the list of the one NoteManagement window (created on first use) and
//    shows it.
// and installs the document editor's calculation tab and the print preview
// of documents and address labels.
void registerManagementWindows(Main& main);
