// The turning wheel: twelve spokes, the leading one darkest.
#include "ProgressWheel.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {
// A repeating 80 ms timer advances a step counter and asks for a repaint; painting derives each
// spoke's opacity from that counter, and the show and hide events start and stop the timer.
constexpr int kSpokes = 12;
}

ProgressWheel::ProgressWheel(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
  timer_->setInterval(80);
  connect(timer_, &QTimer::timeout, this, [this] {
    step_ = (step_ + 1) % kSpokes;
    update();
  });
}

void ProgressWheel::showEvent(QShowEvent*) { timer_->start(); }

void ProgressWheel::hideEvent(QHideEvent*) { timer_->stop(); }

void ProgressWheel::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(width(), height());
  g.translate(width() / 2.0, height() / 2.0);
  QColor c = palette().color(QPalette::WindowText);
  QPen pen(c, std::max(1.5, side / 10));
  pen.setCapStyle(Qt::RoundCap);
  for (int i = 0; i < kSpokes; ++i) {
    // Adding kSpokes keeps the remainder from going negative: with step_ 2, spoke 2 has age 0 and
    // is opaque, while spoke 3 has age 11 and alpha 1/12.
    const int age = (step_ - i + kSpokes) % kSpokes;
    c.setAlphaF(1.0 - age / double(kSpokes));
    pen.setColor(c);
    g.setPen(pen);
    g.save();
    g.rotate(i * 360.0 / kSpokes);
    g.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.45));
    g.restore();
  }
}
