// Word-mark pictures and canvas.
#include "WordMark.h"

#include <QImageReader>
#include <QPainter>

// Draws a word mark chosen by the lightness of the palette's window colour and decodes each
// picture from the compiled-in resources on demand; the resource initialiser stands outside the
// namespace because Q_INIT_RESOURCE does not work inside one.
static void initMainwindowResources() { Q_INIT_RESOURCE(mainwindow); }

namespace WordMark {

bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

QImage picture(bool dark) {
  static QImage light;
  static QImage darkImage;
  QImage& slot = dark ? darkImage : light;
  // A failed read leaves the slot null, so the next call tries again and paintEvent meanwhile
  // draws nothing.
  if (slot.isNull()) {
    initMainwindowResources();
    QImageReader reader(dark ? QStringLiteral(":/mainwindow/VentorixWortbildDark.svg")
                             : QStringLiteral(":/mainwindow/VENTORIXWortbild.svg"));
    slot = reader.read();
  }
  return slot;
}

}  // namespace WordMark

WordMarkCanvas::WordMarkCanvas(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setFocusPolicy(Qt::NoFocus);
}

void WordMarkCanvas::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage pic = WordMark::picture(WordMark::isDark(palette()));
  if (pic.isNull()) return;
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const int x = width() / 2 - pic.width() / 2;
  const int y = height() / 2 - pic.height() / 2;
  p.drawImage(x, y, pic);
}
