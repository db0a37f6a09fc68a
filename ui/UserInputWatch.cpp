#include "UserInputWatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

UserInputWatch::UserInputWatch(QWidget* window, std::function<void()> onInput)
    : window_(window), onInput_(std::move(onInput)) {}

UserInputWatch::~UserInputWatch() { disarm(); }

void UserInputWatch::arm() {
  if (armed_ || !qApp) return;
  qApp->installEventFilter(this);
  armed_ = true;
}

void UserInputWatch::disarm() {
  if (!armed_) return;
  if (qApp) qApp->removeEventFilter(this);
  armed_ = false;
}

bool UserInputWatch::eventFilter(QObject* watched, QEvent* event) {
  // Only input that came from the window system counts, not events a
  // program sends itself.
  const auto type = event->type();
  if (armed_ && event->spontaneous() &&
      (type == QEvent::MouseButtonPress || type == QEvent::KeyPress) && watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    if (window_ && widget->window() == window_) {
      disarm();
      if (onInput_) onInput_();
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ui
