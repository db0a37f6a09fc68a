// Places controls at their design rectangles, given in the coordinates of
// a window's content area, also when they sit on the page of a tab panel:
// locked edges keep their design distance from the content's edges while
// the window resizes, and a control on a page is moved by the page's own
// offset inside the content.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

class DesignPlacer : public QObject {
 public:
  enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8, All = 15 };

  // content: the widget whose size follows the window; designSize: its size
  // in the design. Owned by the content.
  DesignPlacer(QWidget* content, QSize designSize);

  // Places `control` (a child of the content or of a page below it).
  void add(QWidget* control, const QRect& designRect, int edges);
  // Watches a page so its controls are placed again when it moves or resizes.
  void watchPage(QWidget* page);
  // Lays every control out for the current sizes.
  void apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    QWidget* control;
    QRect rect;
    int edges;
  };
  QRect placed(const Item& item) const;
  QWidget* content_;
  QSize design_;
  std::vector<Item> items_;
  bool applying_ = false;
};
