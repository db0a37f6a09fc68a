// Wiring of the document windows into the main window's commands.
#pragma once

class Main;

// Registers on main.commands():
//  - ModuleNewNote ("Verkauf > Neuer Vorgang"): brings an open document
//    editor to the front, else prepares a new document through
//    NoteManagement::CreateNewNote(false) and opens the editor on it.
void registerDocumentWindows(Main& main);
