// The three pages of the document wizard, by page number.
#include "WizardPages.h"

#include "Note.h"
#include "closing/NoteEditBack.h"
#include "header/NoteEdit.h"
#include "items/NoteItemEdit.h"

namespace WizardPages {

std::unique_ptr<QDialog> create(Note& note, bool selectNextType, QWidget* parent) {
  switch (note.Page) {
    case 1:
      return std::make_unique<NoteEdit>(note, selectNextType, parent);
    case 2:
      return std::make_unique<NoteItemEdit>(note, parent);
    case 3:
      return std::make_unique<NoteEditBack>(note, parent);
    default:
      return nullptr;
  }
}

}  // namespace WizardPages
