// Keeping windows on the screen and in their place across hide and show.
#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace ui {
namespace WindowPlacement {

namespace {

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
  const QRect client = window->geometry();
  const QRect target = fitted(client, window->frameGeometry(), client, availableGeometry(window));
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

QMargins frameMargins(const QWidget* like) {
  if (!like || !like->isVisible()) return QMargins();
  const QRect frame = like->frameGeometry();
  const QRect client = like->geometry();
  const QMargins m(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                   frame.bottom() - client.bottom());
  if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0) return QMargins();
  return m;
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
  return window && window->isVisible() && window->frameGeometry() != window->geometry();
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

}  // namespace WindowPlacement
}  // namespace ui
