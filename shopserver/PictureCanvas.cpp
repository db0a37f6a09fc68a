// Picture canvas.
#include "PictureCanvas.h"

#include "system/VexaSystem.h"

#include <algorithm>
#include <exception>

namespace shop {

void PictureCanvas::setImage(web::PicturePtr picture) {
  mImage = std::move(picture);
  invalidate();
}

PictureCanvas::Placement PictureCanvas::place(int gw, int gh, int pw, int ph) {
  // The smaller ratio makes both sides fit: a 200 x 50 picture in a 100 x 100 canvas gets scale
  // 0.5, so 100 x 25 at x 0, y 37 (37.5 truncated).
  const double scale = std::min(double(gw) / pw, double(gh) / ph);
  const double w = pw * scale, h = ph * scale;
  const double x = (gw - w) / 2, y = (gh - h) / 2;
  return {int(x), int(y), int(w), int(h)};
}

void PictureCanvas::paint(web::Graphics& g) const {
  try {
    // Besides having nothing to draw, a picture without width or height would make place() divide
    // by zero.
    if (!mImage || mImage->width <= 0 || mImage->height <= 0) return;
    const Placement p = place(g.width, g.height, mImage->width, mImage->height);
    g.drawPicture(mImage, p.x, p.y, p.w, p.h);
  } catch (const std::exception& e) {
    VexaSystem::DebugLog(
        0, QStringLiteral("Caught exception 0in PictureCanvas.Paint: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace shop
