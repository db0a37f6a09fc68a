// Picture files for the tests of windows and picture controls.
#pragma once

#include "TestFiles.h"

#include <QColor>
#include <QImage>

namespace testsupport {

// Saves a picture of `width` x `height` filled with `colour` (format by the
// file's extension); false when that fails.
inline bool writePicture(const QString& path, int width, int height, QColor colour = Qt::red) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image.save(path);
}

}  // namespace testsupport
