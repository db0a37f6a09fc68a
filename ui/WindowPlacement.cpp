// Keeping windows on the screen and in their place across hide and show.
#include "WindowPlacement.h"

#include "SituationWindows.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace ui {
namespace WindowPlacement {

namespace {

// The margins the window manager puts around `window` as far as they are
// known: its own once it is framed; before, those of the window it belongs
// to or of the active window when that one is framed; none for a window
// without a frame. Nothing when no frame tells them yet.
std::optional<QMargins> knownMargins(const QWidget* window) {
  if (window->windowFlags().testFlag(Qt::FramelessWindowHint)) return QMargins();
  if (framed(window)) return frameMargins(window);
  if (const QWidget* parent = window->parentWidget(); parent && framed(parent->window()))
    return frameMargins(parent->window());
  if (const QWidget* active = QApplication::activeWindow(); active && active != window && framed(active))
    return frameMargins(active);
  return std::nullopt;
}

// The margins by which `window` may be moved onto the screen now, or
// nothing when it is to wait until the window manager framed it. A window
// the program never placed is left to the window manager until then: moved
// before, it would be put at the screen's corner, over the windows the
// manager would have placed it beside. Nor is one moved by a frame nothing
// tells yet: its title bar could end above the screen.
std::optional<QMargins> marginsToMoveBy(const QWidget* window) {
  if (framed(window)) return frameMargins(window);
  if (!window->testAttribute(Qt::WA_Moved)) return std::nullopt;
  return knownMargins(window);
}

// Remembers the geometry at each hide and restores it, on the screen, at
// each show.
class Keeper : public QObject {
 public:
  explicit Keeper(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->spontaneous()) return false;
    if (event->type() == QEvent::Hide) {
      last_ = window_->geometry();
    } else if (event->type() == QEvent::Show) {
      if (last_ && window_->geometry() != *last_ && !window_->isMaximized() && !window_->isFullScreen())
        window_->setGeometry(*last_);
      keepOnScreen(window_);
      // Once shown, the window has its frame: the title bar must fit too.
      QTimer::singleShot(0, window_.data(), [w = window_] {
        if (w && w->isVisible()) keepOnScreen(w);
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> window_;
  std::optional<QRect> last_;
};

}  // namespace

QRect fitted(const QRect& wanted, const QRect& frame, const QRect& client, const QRect& available) {
  if (!available.isValid() || !wanted.isValid()) return wanted;
  // The frame's margins around the client area (none before the window
  // has a frame).
  const int left = std::max(0, client.left() - frame.left());
  const int top = std::max(0, client.top() - frame.top());
  const int right = std::max(0, frame.right() - client.right());
  const int bottom = std::max(0, frame.bottom() - client.bottom());
  QRect r = wanted;
  // Moved inside: the right and bottom edges first, then the left and top
  // ones, so that a window larger than the screen keeps its title bar and
  // its left part on it. The size is the window's own.
  if (r.right() + right > available.right()) r.moveRight(available.right() - right);
  if (r.bottom() + bottom > available.bottom()) r.moveBottom(available.bottom() - bottom);
  if (r.left() - left < available.left()) r.moveLeft(available.left() + left);
  if (r.top() - top < available.top()) r.moveTop(available.top() + top);
  return r;
}

void keepOnScreen(QWidget* window) {
  if (!window || !window->isWindow() || window->isMaximized() || window->isFullScreen()) return;
  const std::optional<QMargins> margins = marginsToMoveBy(window);
  if (!margins) return;
  const QRect client = window->geometry();
  const QRect target = fitted(client, client.marginsAdded(*margins), client, availableGeometry(window));
  if (target != client) window->setGeometry(target);
}

QRect onScreen(const QRect& frame, const QRect& available) {
  return fitted(frame, frame, frame, available);
}

QRect centred(const QSize& size, const QRect& over, const QRect& available) {
  QRect r(QPoint(0, 0), size);
  // Integer centres: QRect::center() rounds towards the top-left for even
  // sizes, the same way for both rectangles.
  r.moveTopLeft(QPoint(over.left() + (over.width() - size.width()) / 2,
                       over.top() + (over.height() - size.height()) / 2));
  return onScreen(r, available);
}

std::optional<QMargins> frameAround(const QRect& frame, const QRect& client) {
  if (!client.isValid() || frame == client || !frame.contains(client)) return std::nullopt;
  return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                  frame.bottom() - client.bottom());
}

QMargins frameMargins(const QWidget* like) {
  if (!like || !like->isVisible()) return QMargins();
  return frameAround(like->frameGeometry(), like->geometry()).value_or(QMargins());
}

QRect availableGeometry(const QWidget* window) {
  QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void moveFrameTo(QWidget* window, const QPoint& frameTopLeft) {
  if (!window || !window->isWindow()) return;
  // QWidget::move places a window by its frame (the window manager keeps
  // the frame's corner where it was asked to be).
  window->move(frameTopLeft);
}

bool framed(const QWidget* window) {
  return window && window->isVisible() &&
         frameAround(window->frameGeometry(), window->geometry()).has_value();
}

namespace {

// The frame size of `window`: its own frame once it has one, else the
// frame of the shown `like`.
QSize frameSize(const QWidget* window, const QWidget* like) {
  return window->size().grownBy(framed(window) ? frameMargins(window) : frameMargins(like));
}

// Waits for the frames of its windows, then places them once more.
class FrameWatch : public QObject {
 public:
  FrameWatch(QObject* owner, const QList<QWidget*>& windows, std::function<void()> place)
      : QObject(owner), place_(std::move(place)) {
    for (QWidget* w : windows) {
      if (!w) continue;
      windows_.append(w);
      w->installEventFilter(this);
    }
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (done_) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Show:
      case QEvent::Paint:
      case QEvent::WindowActivate:
        break;
      default:
        return false;
    }
    bool any = false;
    for (const QPointer<QWidget>& w : windows_) {
      if (!w) continue;
      if (!framed(w)) return false;
      any = true;
    }
    if (!any) return false;
    done_ = true;
    // Placed after the event that told of the frame has run its course.
    QTimer::singleShot(0, this, [this] {
      place_();
      deleteLater();
    });
    return false;
  }

 private:
  std::function<void()> place_;
  QList<QPointer<QWidget>> windows_;
  bool done_ = false;
};

}  // namespace

void placeAgainWhenFramed(QObject* owner, const QList<QWidget*>& windows, std::function<void()> place) {
  new FrameWatch(owner, windows, std::move(place));
}

void centreOnScreenOf(QWidget* window, const QWidget* parent) {
  if (!window) return;
  const QPointer<const QWidget> like(parent);
  const auto place = [window, like] {
    const QRect available = availableGeometry(like ? like.data() : window);
    moveFrameTo(window, centred(frameSize(window, like), available, available).topLeft());
  };
  place();
  placeAgainWhenFramed(window, {window}, place);
}

void centreOver(QWidget* window, const QWidget* parent) {
  if (!window) return;
  if (!parent || !parent->isVisible()) {
    centreOnScreenOf(window, parent);
    return;
  }
  const QPointer<const QWidget> over(parent);
  const auto place = [window, over] {
    if (!over) return;
    const QRect available = availableGeometry(over);
    moveFrameTo(window, centred(frameSize(window, over), over->frameGeometry(), available).topLeft());
  };
  place();
  placeAgainWhenFramed(window, {window}, place);
}

void keep(QWidget* window) {
  if (!window) return;
  new Keeper(window);
}

// ---- windows larger than the screen -------------------------------------

namespace {

// The scroll area a window larger than its screen shows its designed page
// in, below the window's menu bar. It takes no focus and no keys: Tab,
// Escape, Return and the arrow keys a control leaves go on to the window as
// before.
class Scroller : public QScrollArea {
 public:
  Scroller(QWidget* window, QWidget* bar) : QScrollArea(window), bar_(bar) {
    setObjectName(QStringLiteral("WindowScroller"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }

  static Scroller* of(const QWidget* window) {
    return window ? window->findChild<Scroller*>(QStringLiteral("WindowScroller"), Qt::FindDirectChildrenOnly)
                  : nullptr;
  }

  // The extent of a scroll bar across.
  int barExtent() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

  // The height of the window's menu bar at the window's width.
  int menuHeight(int width) const {
    if (!bar_) return 0;
    const int h = bar_->heightForWidth(width);
    return h > 0 ? h : bar_->sizeHint().height();
  }

  // Scrolls as little as brings the whole of `control` of the page into
  // view. Along a direction in which the control is larger than the view (a
  // list), its start is brought into view, not its middle: the view would
  // otherwise open on a list cut at its first column or its top.
  void bringIntoView(QWidget* control) {
    QWidget* page = widget();
    if (!page || !control || !page->isAncestorOf(control)) return;
    const QRect rect(control->mapTo(page, QPoint(0, 0)), control->size());
    const QSize view = viewport()->size();
    const auto along = [](QScrollBar* bar, int start, int length, int extent) {
      const int shown = bar->value();
      if (length > extent) {
        if (start < shown || start >= shown + extent) bar->setValue(start);
      } else if (start < shown) {
        bar->setValue(start);
      } else if (start + length > shown + extent) {
        bar->setValue(start + length - extent);
      }
    };
    along(horizontalScrollBar(), rect.left(), rect.width(), view.width());
    along(verticalScrollBar(), rect.top(), rect.height(), view.height());
  }

  // The menu bar along the window's top edge, the scroll area below it.
  void fill(const QSize& window) {
    const int top = menuHeight(window.width());
    if (bar_) bar_->setGeometry(0, 0, window.width(), top);
    setGeometry(0, top, window.width(), std::max(0, window.height() - top));
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
  // Tab moves on as in the window; the control it reaches is brought into
  // view as above (the scroll area's own way centres a large one).
  bool focusNextPrevChild(bool next) override {
    const bool moved = QWidget::focusNextPrevChild(next);
    if (moved) bringIntoView(focusWidget());
    return moved;
  }

 private:
  QPointer<QWidget> bar_;
};

// On a scrolled window: the window's size is the scroll area's, while its
// own code, its layout and the anchors of its controls keep seeing the
// designed size (they never hear of the smaller window, so nothing moves on
// the page).
class ScrolledWindow : public QObject {
 public:
  ScrolledWindow(QWidget* window, Scroller* scroller) : QObject(window), window_(window), scroller_(scroller) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::Resize) return false;
    if (scroller_) scroller_->fill(window_->size());
    return true;
  }

 private:
  QWidget* window_;
  QPointer<Scroller> scroller_;
};

// Puts the controls of `window` on a page of the window's present size
// (its menu bar left out) inside a scroll area; the menu bar of a laid-out
// window stays along its top edge. Each control keeps its place, its
// visibility, its order in the focus chain (the window stays the same) and
// its stacking; the window's layout goes with them onto the page; the
// control that had the focus gets it back.
Scroller* scrollContent(QWidget* window) {
  QWidget* focused = window->focusWidget();
  QLayout* designed = window->layout();
  QWidget* bar = designed ? designed->menuBar() : nullptr;
  QList<QWidget*> controls;
  QList<bool> hidden;
  for (QObject* child : window->children()) {
    if (!child->isWidgetType() || child == bar) continue;
    auto* control = static_cast<QWidget*>(child);
    if (control->isWindow()) continue;
    controls << control;
    hidden << (control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->isHidden());
  }
  const int barHeight = bar ? bar->height() : 0;
  auto* scroller = new Scroller(window, bar);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("WindowPage"));
  if (designed) {
    designed->setMenuBar(nullptr);
    page->setLayout(designed);
  }
  page->resize(window->width(), window->height() - barHeight);
  scroller->setWidget(page);
  for (qsizetype i = 0; i < controls.size(); ++i) {
    controls[i]->setParent(page);
    controls[i]->setVisible(!hidden[i]);
  }
  scroller->fill(window->size());
  scroller->setVisible(true);
  new ScrolledWindow(window, scroller);
  if (focused && focused != window && window->isAncestorOf(focused)) focused->setFocus();
  return scroller;
}

// The size of a scrolled window with the page `page` on `room`: the page's
// where it fits, the room's where not, and room for a scroll bar across a
// direction that scrolls.
QSize scrolledSize(const QSize& page, const QSize& room, int bar) {
  int w = page.width();
  int h = page.height();
  bool across = h > room.height();  // a vertical bar
  bool down = w > room.width();     // a horizontal bar
  if (across) w += bar;
  if (down) h += bar;
  if (!down && w > room.width()) {
    down = true;
    h += bar;
  }
  if (!across && h > room.height()) w += bar;
  return QSize(std::min(w, room.width()), std::min(h, room.height()));
}

bool fits(const QSize& size, const QSize& room) {
  return size.width() <= room.width() && size.height() <= room.height();
}

// The windows placed together by a placement of their own, placed by it
// once more when the screens change.
struct Group {
  QPointer<QObject> owner;
  QList<QPointer<QWidget>> windows;
  std::function<void()> place;
};

std::vector<Group>& groups() {
  static std::vector<Group> all;
  return all;
}

void pruneGroups() {
  auto& all = groups();
  all.erase(std::remove_if(all.begin(), all.end(), [](const Group& g) { return g.owner.isNull(); }),
            all.end());
}

// True when `window` is one fitInto() sizes and moves onto `area`: a
// top-level window neither maximized nor full screen, on a real area.
bool fittable(const QWidget* window, const QRect& area) {
  return window && window->isWindow() && !window->isMaximized() && !window->isFullScreen() && area.isValid();
}

// The room `area` leaves for the client area of `window`, its frame as far
// as it is known left out.
QSize roomFor(const QWidget* window, const QRect& area) {
  return area.size().shrunkBy(knownMargins(window).value_or(QMargins()));
}

// The size of the window of `scroller` on `room` (its frame left out):
// its page's where it fits, the room's where not, its menu bar above.
QSize scrolledWindowSize(const Scroller* scroller, const QSize& room) {
  const int menu = scroller->menuHeight(room.width());
  return scrolledSize(scroller->widget()->size(), room - QSize(0, menu), scroller->barExtent()) +
         QSize(0, menu);
}

// Fits every window as it is shown and every open window again when a
// screen or its free area changes, and scrolls a control that gets the
// focus by the keys or by the program into view.
class Fitter : public QObject {
 public:
  explicit Fitter(QObject* parent) : QObject(parent) {
    qApp->installEventFilter(this);
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
      watch(screen);
      fitAgainSoon();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &Fitter::fitAgainSoon);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &Fitter::fitAgainSoon);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Every object of the application passes here (the web view's inner
    // ones too, whose classes carry no type information): only widgets
    // are looked at.
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::FocusIn) || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (type == QEvent::FocusIn) {
      if (static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) showFocused(w);
      return false;
    }
    if (event->spontaneous() || !w->isWindow() || !SituationWindows::isOwnWindowType(w)) return false;
    fitInto(w, availableGeometry(w));
    const QPointer<QWidget> shown(w);
    const auto again = [shown] {
      if (shown && shown->isVisible()) fitInto(shown, availableGeometry(shown));
    };
    // Once more after the showing has run its course: a window that gives
    // itself back a remembered geometry as it shows is fitted all the same.
    QTimer::singleShot(0, w, again);
    // The frame's real thickness is known once the window manager framed it.
    if (!w->windowFlags().testFlag(Qt::FramelessWindowHint) && !framed(w))
      placeAgainWhenFramed(w, {w}, again);
    return false;
  }

 private:
  void watch(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &Fitter::fitAgainSoon);
    connect(screen, &QScreen::availableGeometryChanged, this, &Fitter::fitAgainSoon);
  }

  // A change of the screens comes as several signals at once (the size,
  // then the free area once the desktop's panels moved): the windows are
  // fitted once after them.
  void fitAgainSoon() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      fitEveryOpenWindow();
    });
  }

  // Every open window of the application as at its showing on its screen
  // now; the windows of a placement of their own by that placement.
  static void fitEveryOpenWindow() {
    pruneGroups();
    QList<QWidget*> placed;
    std::vector<std::function<void()>> placements;
    for (const Group& g : groups()) {
      for (const QPointer<QWidget>& w : g.windows)
        if (w) placed << w.data();
      placements.push_back(g.place);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || !SituationWindows::isOwnWindowType(w) || placed.contains(w)) continue;
      fitAgainInto(w, availableGeometry(w));
    }
    for (const auto& place : placements) place();
  }

  static void showFocused(QWidget* control) {
    if (Scroller* scroller = Scroller::of(control->window())) scroller->bringIntoView(control);
  }

  bool pending_ = false;
};

}  // namespace

QWidget* scrolledContent(const QWidget* window) {
  const Scroller* scroller = Scroller::of(window);
  return scroller ? scroller->widget() : nullptr;
}

QSize designedSize(const QWidget* window) {
  if (!window) return QSize();
  const Scroller* scroller = Scroller::of(window);
  if (!scroller) return window->size();
  const QSize page = scroller->widget()->size();
  return page + QSize(0, scroller->menuHeight(page.width()));
}

void fitInto(QWidget* window, const QRect& area) {
  if (!fittable(window, area)) return;
  const QSize room = roomFor(window, area);
  if (room.isEmpty()) return;
  Scroller* scroller = Scroller::of(window);
  QSize wanted = window->size();
  if (!fits(wanted, room)) {
    if (qobject_cast<QMainWindow*>(window)) {
      // The main window lays itself out for any size down to its least.
      wanted = wanted.boundedTo(room).expandedTo(window->minimumSizeHint().expandedTo(window->minimumSize()));
    } else {
      // The controls keep their designed places, on a page that scrolls.
      if (!scroller) {
        const QSize least = window->minimumSize();
        const QSize most = window->maximumSize();
        scroller = scrollContent(window);
        const int bar = scroller->barExtent();
        // Any size shows the page now; the frame's thickness may yet grow.
        window->setMinimumSize(least.boundedTo(room / 2));
        window->setMaximumSize(std::min(QWIDGETSIZE_MAX, most.width() + bar),
                               std::min(QWIDGETSIZE_MAX, most.height() + bar));
      }
      wanted = scrolledWindowSize(scroller, room);
    }
    if (wanted != window->size()) window->resize(wanted);
  }
  // Moved wholly onto the area by its frame; a window that is to wait for
  // its frame is moved once it has it (the fitting once more then).
  const std::optional<QMargins> moveBy = marginsToMoveBy(window);
  if (!moveBy) return;
  const QRect client = window->geometry();
  const QRect target = fitted(client, client.marginsAdded(*moveBy), client, area);
  if (target != client) window->setGeometry(target);
}

void fitAgainInto(QWidget* window, const QRect& area) {
  if (!fittable(window, area)) return;
  if (const Scroller* scroller = Scroller::of(window)) {
    const QSize room = roomFor(window, area);
    if (room.isEmpty()) return;
    const QSize wanted = scrolledWindowSize(scroller, room);
    if (wanted != window->size()) window->resize(wanted);
  }
  fitInto(window, area);
}

void placeAgainWhenScreensChange(QObject* owner, const QList<QWidget*>& windows,
                                 std::function<void()> place) {
  if (!owner) return;
  pruneGroups();
  Group g{owner, {}, std::move(place)};
  for (QWidget* w : windows)
    if (w) g.windows.append(w);
  groups().push_back(std::move(g));
}

QObject* fitEveryWindow() {
  static QPointer<Fitter> fitter;
  if (!fitter && qApp) fitter = new Fitter(qApp);
  return fitter;
}

}  // namespace WindowPlacement
}  // namespace ui
