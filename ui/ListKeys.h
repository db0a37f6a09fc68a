// The keys of the program's lists of whole rows where no row is chosen yet.
// The toolkit makes a row current when such a list takes the focus, but
// neither selects nor marks it: Down went on to the second row, and Up,
// Home or any key in a list of one row took nothing.
#pragma once

class QKeyEvent;
class QTableView;

namespace ui {

// With no row selected, the first Down, Up, Home or Page Up takes the
// first row the list shows (selected as a click selects it, scrolled into
// view); End and Page Down go on as usual. True when the key was taken;
// the list's key handler returns at once then.
bool takeFirstRow(QTableView* list, const QKeyEvent* event);

}  // namespace ui
