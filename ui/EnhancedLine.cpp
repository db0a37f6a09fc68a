// Colour-following separator line.
#include "EnhancedLine.h"

#include <QPainter>

EnhancedLine::EnhancedLine(QWidget* parent) : QWidget(parent), color_(Qt::gray) {}

void EnhancedLine::Open() {
  SystemColorsChanged();
  if (OnOpen) OnOpen();
}

void EnhancedLine::SystemColorsChanged() {
  color_ = NSColorAddition::TertiaryLabel_Color();
  update();
}

void EnhancedLine::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // A horizontal line through the middle of a wide control, a vertical one
  // through the middle of a tall control.
  if (width() >= height()) {
    g.fillRect(QRect(0, height() / 2, width(), 1), color_);
  } else {
    g.fillRect(QRect(width() / 2, 0, 1, height()), color_);
  }
}
