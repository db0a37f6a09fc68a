// The keys of the program's lists where no row is chosen yet. The toolkit
// makes a row current when a list takes the focus, but neither selects nor
// marks it: Down went on to the second row, and Up, Home or any key in a
// list of one row took nothing.
//
// The rule is installed once for every list of every program that links
// this library, as its application object starts: each list of the
// program has it, whatever class it is built on.
#pragma once

class QAbstractItemView;
class QKeyEvent;

namespace ui {

// With no row selected, the first Down, Up, Home or Page Up takes the
// first row the list shows (selected as a click selects it, scrolled into
// view); End and Page Down go on as usual. True when the key was taken.
// A list in a popup (a combo box's, a completer's, a calendar's) and a
// list that selects nothing are left as they are.
bool takeFirstRow(QAbstractItemView* list, const QKeyEvent* event);

}  // namespace ui

// Installs the rule on the running application object (the start of every
// application object does it; a second call adds nothing). The linker is
// told to keep it by this name, since no other code calls into this file.
extern "C" void ventorixInstallFirstRowRule();
