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

QRect availableFor(const QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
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
  const QRect client = window->geometry();
  const QRect target = fitted(client, window->frameGeometry(), client, availableFor(window));
  if (target != client) window->setGeometry(target);
}

void keep(QWidget* window) {
  if (!window) return;
  new Keeper(window);
}

}  // namespace WindowPlacement
}  // namespace ui
