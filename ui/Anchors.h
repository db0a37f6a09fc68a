// Keeps controls locked to the edges of their parent while it resizes, as the
// window designs lock them (left, top, right, bottom). Geometry is given in
// the design's units (one point = one pixel).
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

namespace ui {

class Anchors : public QObject {
 public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

  // parent: the widget whose size changes; designSize: its size in the
  // design. The object is owned by the parent.
  Anchors(QWidget* parent, QSize designSize);

  // Places `control` at its design rectangle and keeps the locked edges at
  // their design distance from the parent's edges: locked left and right
  // stretch the width, right alone moves it; likewise top and bottom.
  void add(QWidget* control, const QRect& designRect, int edges);

  // Lays every control out for the parent's current size.
  void apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    QWidget* control;
    QRect rect;
    int edges;
  };
  QWidget* parent_;
  QSize design_;
  std::vector<Item> items_;
};

}  // namespace ui
