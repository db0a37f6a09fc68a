// Where a program window appears: wholly on the screen, and where it was
// when it hid. Positions are always taken and given as geometry() (the
// client area), never mixed with pos() or frameGeometry(), so a window that
// hides and shows again does not wander by its title bar.
#pragma once

class QRect;
class QWidget;

namespace ui {
namespace WindowPlacement {

// The client rectangle `wanted` moved so that the client area plus its
// frame margins lies within `available`; a window larger than `available`
// is moved to its left and top edges. `frame` is frameGeometry() of the
// window, `client` its geometry(): their difference gives the margins.
QRect fitted(const QRect& wanted, const QRect& frame, const QRect& client, const QRect& available);

// Keeps top-level `window` on the available geometry of its screen (the
// primary screen when it has none) every time it is shown, and gives it
// back the geometry it had when it was last hidden. Install once, after the
// window has its designed size; the window owns what is installed.
void keep(QWidget* window);

// Puts `window` wholly on the available geometry of its screen now.
void keepOnScreen(QWidget* window);

}  // namespace WindowPlacement
}  // namespace ui
