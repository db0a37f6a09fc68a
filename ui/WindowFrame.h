// The frames of the program's dialogs that end only through their own
// buttons.
#pragma once

class QWidget;

namespace ui {

// Gives a dialog, before it is shown, a title bar without close, minimise or
// zoom button: the window manager offers no way to close it (no close box,
// no close shortcut), so only the dialog's own buttons end it.
void frameWithoutButtons(QWidget* dialog);

}  // namespace ui
