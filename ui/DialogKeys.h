// The keys the program's windows answer alike. Escape does only what the
// window's cancel button does, and nothing in a window without one; it
// never closes a window behind the program's back. In windows that hold
// fields, Return and Enter press no default button.
#pragma once

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace ui {

// True when the key is Escape: then `cancel` (the window's cancel or close
// button; none: nothing) is pressed as a click would, a disabled one not at
// all, and the key is taken. The window's key handler returns at once on
// true.
bool escapePressesCancel(QKeyEvent* event, QAbstractButton* cancel);

// True when the key is Return or Enter: taken without pressing anything.
bool returnPressesNothing(QKeyEvent* event);

// Runs a button's action in `window`. Afterwards the focus goes to where
// the window's tab order begins, so the next Tab starts there again: when
// the action disabled or hid the control that had the focus (the button
// itself, say "Speichern" that a save disables), left no control with it,
// or left it where it was (a save that keeps its form and button enabled).
// A control the action put the focus into (the field a failed check
// names) keeps it.
void keepFocusInWindow(QWidget* window, const std::function<void()>& action);

// The first control of `window`'s tab order that Tab reaches now (enabled,
// shown, taking the focus by Tab); nullptr when there is none.
QWidget* firstTabStop(QWidget* window);

}  // namespace ui
