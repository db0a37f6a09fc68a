// The keys the program's windows answer alike. Escape does only what the
// window's cancel button does, and nothing in a window without one; it
// never closes a window behind the program's back. In windows that hold
// fields, Return and Enter press no default button.
#pragma once

class QAbstractButton;
class QKeyEvent;

namespace ui {

// True when the key is Escape: then `cancel` (the window's cancel or close
// button; none: nothing) is pressed as a click would, a disabled one not at
// all, and the key is taken. The window's key handler returns at once on
// true.
bool escapePressesCancel(QKeyEvent* event, QAbstractButton* cancel);

// True when the key is Return or Enter: taken without pressing anything.
bool returnPressesNothing(QKeyEvent* event);

}  // namespace ui
