// The three pages of the document wizard, for the driver that runs them
// (NoteManagement.ProcessNote):
//
//   note.Page = 1;
//   while (note.Page != 0) {
//     std::unique_ptr<QDialog> page = WizardPages::create(note, selectNextType, owner);
//     if (!page) break;                    // Page outside 1..3
//     page->move(owner->pos());            // the management window's left and top
//     page->exec();                        // the page sets Page and closes itself
//   }
//
// Page 1 is NoteEdit(note, selectNextType), 2 NoteItemEdit(note), 3
// NoteEditBack(note). A page closed by its close box leaves Page unchanged,
// so the loop builds the same page again.
#pragma once

#include <QDialog>

#include <memory>

class Note;

namespace WizardPages {

// A new window for the page `note.Page` names; nullptr for any other value.
std::unique_ptr<QDialog> create(Note& note, bool selectNextType, QWidget* parent = nullptr);

}  // namespace WizardPages
