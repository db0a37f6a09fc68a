// The product word mark (light and dark pictures from the program's
// resources), the dark-mode test on a palette, and the canvas that draws the
// word mark centred at its natural size.
#pragma once

#include <QImage>
#include <QPalette>
#include <QWidget>

namespace WordMark {

// True when the palette's window colour is dark (lightness below half).
bool isDark(const QPalette& palette);

// The word mark: `VentorixWortbildDark` when dark, else `VENTORIXWortbild`,
// at its natural size. Loaded on first use and kept for the program's run.
QImage picture(bool dark);

}  // namespace WordMark

// The main window's word-mark canvas `ImageWellLogoVentorix`: transparent,
// draws the word mark of the current appearance centred at natural size.
class WordMarkCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit WordMarkCanvas(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
