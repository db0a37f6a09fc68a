// Design rectangles with locked edges, on the content and on tab pages.
#include "DesignPlacer.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

DesignPlacer::DesignPlacer(QWidget* content, QSize designSize)
    : QObject(content), content_(content), design_(designSize) {
  content->installEventFilter(this);
}

void DesignPlacer::add(QWidget* control, const QRect& designRect, int edges) {
  items_.push_back({control, designRect, edges});
  control->setGeometry(placed(items_.back()));
}

void DesignPlacer::watchPage(QWidget* page) { page->installEventFilter(this); }

QRect DesignPlacer::placed(const Item& it) const {
  const int dw = content_->width() - design_.width();
  const int dh = content_->height() - design_.height();
  QRect r = it.rect;
  if ((it.edges & Left) && (it.edges & Right)) {
    r.setWidth(std::max(1, r.width() + dw));
  } else if (it.edges & Right) {
    r.moveLeft(r.left() + dw);
  }
  if ((it.edges & Top) && (it.edges & Bottom)) {
    r.setHeight(std::max(1, r.height() + dh));
  } else if (it.edges & Bottom) {
    r.moveTop(r.top() + dh);
  }
  // A control on a page lies in the page's coordinates.
  QWidget* parent = it.control->parentWidget();
  if (parent && parent != content_ && content_->isAncestorOf(parent))
    r.translate(-parent->mapTo(content_, QPoint(0, 0)));
  return r;
}

void DesignPlacer::apply() {
  if (applying_) return;
  applying_ = true;
  for (const Item& it : items_) it.control->setGeometry(placed(it));
  applying_ = false;
}

bool DesignPlacer::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::LayoutRequest:
      apply();
      break;
    default:
      break;
  }
  return false;
}
