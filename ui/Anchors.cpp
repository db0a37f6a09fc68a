// Edge-locked placement of controls.
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

namespace ui {

Anchors::Anchors(QWidget* parent, QSize designSize) : QObject(parent), parent_(parent), design_(designSize) {
  // Without the filter, apply() would not run when the parent resizes.
  parent->installEventFilter(this);
}

void Anchors::add(QWidget* control, const QRect& designRect, int edges) {
  items_.push_back({control, designRect, edges});
  apply();
}

void Anchors::apply() {
  // With a design width of 400 and a parent 500 wide, dx is 100: a control at x 20, width 80,
  // becomes 180 wide when locked left and right, or moves to x 120 when locked right only.
  const int dx = parent_->width() - design_.width();
  const int dy = parent_->height() - design_.height();
  for (const Item& it : items_) {
    // Starts from the design rectangle each time, so changes do not add up over resizes.
    QRect r = it.rect;
    if ((it.edges & Left) && (it.edges & Right)) {
      r.setWidth(qMax(0, r.width() + dx));
    } else if (it.edges & Right) {
      r.moveLeft(r.left() + dx);
    }
    if ((it.edges & Top) && (it.edges & Bottom)) {
      r.setHeight(qMax(0, r.height() + dy));
    } else if (it.edges & Bottom) {
      r.moveTop(r.top() + dy);
    }
    it.control->setGeometry(r);
  }
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_ && event->type() == QEvent::Resize) apply();
  // The parent still receives its events.
  return false;
}

}  // namespace ui
