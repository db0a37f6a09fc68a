// Where a program window appears: wholly on the screen, and where it was
// when it hid. Positions are always taken and given as geometry() (the
// client area), never mixed with pos() or frameGeometry(), so a window that
// hides and shows again does not wander by its title bar.
#pragma once

#include <QMargins>
#include <QRect>
#include <QList>
#include <QSize>

#include <functional>
#include <optional>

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

// Puts `window` wholly on the available geometry of its screen now; a
// window whose frame nothing tells yet (none of its own, none of a window
// it belongs to) stays where it is.
void keepOnScreen(QWidget* window);

// ---- windows larger than the screen -----------------------------------------

// Makes top-level `window` fit `area` (a frame, title bar included): a window
// whose frame is larger is made as large as `area`, its controls kept at
// their designed places on a page of its designed size that scrolls inside
// the window, below its menu bar (see scrolledContent). The main window,
// which lays itself out for any size down to its least, is made smaller
// instead. The window is then moved onto `area` as fitted() moves it, so
// its title bar is on it. A window that fits keeps its size.
void fitInto(QWidget* window, const QRect& area);

// As fitInto, with a window whose page scrolls sized anew from its page,
// as when it was first fitted: on a larger `area` it grows again, up to its
// designed size.
void fitAgainInto(QWidget* window, const QRect& area);

// From now on every top-level window of the application is fitted onto the
// available geometry of its screen each time it is shown, and once more as
// soon as it has its frame; when a screen comes or goes, the primary screen
// changes, or a screen's size or free area changes (a beamer plugged in, a
// panel added), every open window is fitted again (fitAgainInto) onto its
// screen; the focus moving to a control of a scrolled window scrolls the
// control into view. Once is enough; later calls do nothing. Returns what
// is installed (the application owns it; deleting it ends all this).
QObject* fitEveryWindow();

// The windows `windows` place themselves together (the register beside its
// companions): when the screens change, `place` runs instead of the fitting
// of each, after every other window was fitted. `owner` owns the
// registration (it ends with it).
void placeAgainWhenScreensChange(QObject* owner, const QList<QWidget*>& windows, std::function<void()> place);

// The page that holds the designed controls of `window` once fitInto made
// it scroll; nullptr for a window that never had to.
QWidget* scrolledContent(const QWidget* window);

// The size `window` was designed for: the size of its page and menu bar
// once its page scrolls, else its size.
QSize designedSize(const QWidget* window);

// ---- first placement --------------------------------------------------------
// These work on frames: the rectangle the user sees, title bar included.

// The frame `frame` moved wholly onto `available`: the right and bottom
// edges first, then the left and top ones, so that a frame larger than
// `available` keeps its title bar and left part on it.
QRect onScreen(const QRect& frame, const QRect& available);

// The frame of size `size` centred over the frame `over`, then wholly on
// `available`.
QRect centred(const QSize& size, const QRect& over, const QRect& available);

// The margins of `frame` around the client area `client`, when it is a
// frame the window manager put there: one that holds the whole client area
// and is larger than it. Nothing otherwise (for a moment after a window is
// mapped, its frame can be a passing 1 x 1 rectangle at its corner).
std::optional<QMargins> frameAround(const QRect& frame, const QRect& client);

// The margins the window manager puts around a window like `like` (its
// frame less its client area); none while it has no frame yet. A window
// not yet shown has no frame of its own, so the margins of a shown window
// of the same kind stand in for its own.
QMargins frameMargins(const QWidget* like);

// The available geometry of the screen `window` is on (the primary screen
// when it has none).
QRect availableGeometry(const QWidget* window);

// Puts top-level `window` so that its frame's top-left corner is at
// `frameTopLeft` (before it is first shown, too: the window manager then
// puts the frame there).
void moveFrameTo(QWidget* window, const QPoint& frameTopLeft);

// True when `window` is shown and the window manager has put its frame
// around it (frameGeometry() then tells the frame's real size): a frame
// with real margins (frameAround), not a passing one.
bool framed(const QWidget* window);

// A window not yet shown can only be placed by a guess of its frame's
// thickness. This calls `place` once more as soon as every one of
// `windows` is shown with its frame, then never again; `owner` owns what is
// installed (the call goes with it).
void placeAgainWhenFramed(QObject* owner, const QList<QWidget*>& windows, std::function<void()> place);

// Places top-level `window`, not shown yet, centred on the available
// geometry of the screen of `parent` (the primary screen without one),
// wholly on it; once shown, it is centred again by its real frame.
void centreOnScreenOf(QWidget* window, const QWidget* parent);

// Places top-level `window`, not shown yet, centred over the frame of
// `parent` and wholly on the screen (centred on the screen without one);
// once shown, it is centred again by its real frame.
void centreOver(QWidget* window, const QWidget* parent);

}  // namespace WindowPlacement
}  // namespace ui
