// The shop's control for one picture: drawn as large as fits the control,
// proportions kept, centred (the offsets halved, then truncated).
#pragma once

#include "web/Control.h"

namespace shop {

class PictureCanvas : public web::Canvas {
 public:
  using web::Canvas::Canvas;
  const web::PicturePtr& Image() const { return mImage; }
  // Stores the picture (null allowed) and repaints.
  void setImage(web::PicturePtr picture);
  void paint(web::Graphics& g) const override;

  struct Placement {
    int x, y, w, h;
  };
  // Where a picture of pw x ph goes in a canvas of gw x gh.
  static Placement place(int gw, int gh, int pw, int ph);

 private:
  web::PicturePtr mImage;
};

}  // namespace shop
