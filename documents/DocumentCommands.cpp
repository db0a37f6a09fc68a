// The menu command handlers that open the document windows.
#include "DocumentCommands.h"

#include "DocumentSeams.h"
#include "Main.h"
#include "NoteEditNew.h"
#include "NoteManagement.h"

void registerDocumentWindows(Main& main) {
  // The picking-list page and the export preview's printing.
  DocumentSeams::install();
  main.commands().setHandler(QStringLiteral("ModuleNewNote"), [] {
    // One editor at a time: a second "Neu" must not take the open one's
    // unsaved document away.
    if (NoteEditNew::BringOpenToFront()) return false;
    NoteManagement* management = NoteManagement::Instance();
    management->RebuildList(QVariant());
    management->CreateNewNote(false);
    return false;
  });
}
