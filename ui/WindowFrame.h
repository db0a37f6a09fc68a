// The frames of the program's dialogs that end only through their own
// buttons.
#pragma once

class QWidget;

namespace ui {

// Gives a dialog, before it is shown, a title bar without close, minimise or
// zoom button, and refuses the window system's requests to close it (a
// window manager that keeps a close box or Alt+F4 whatever the window asks
// for): only the dialog's own buttons end it. Closing it from the program
// (close(), accept(), reject()) stays as it is.
void frameWithoutButtons(QWidget* dialog);

}  // namespace ui
