// A picture as the shop serves it: the encoded bytes of a PNG or JPEG file
// with their media type and the picture's size in pixels, read from the
// file's header. The browser decodes and scales it; the server keeps no
// pixels. A picture also has a nominal size (the size it is shown at,
// in CSS pixels), which an image set makes smaller than the pixel size so
// a dense screen gets the full detail.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace web {

struct Picture {
  QByteArray bytes;
  QString mimeType;  // "image/png" or "image/jpeg"
  int pixelWidth = 0;
  int pixelHeight = 0;
  int width = 0;  // nominal size
  int height = 0;
};
using PicturePtr = std::shared_ptr<const Picture>;

// Reads the header of PNG or JPEG bytes. Empty for anything else, for a
// truncated header and for a width or height of 0.
std::optional<Picture> readPicture(const QByteArray& bytes);

// A picture fitted into a box of width x height with its proportions kept
// (enlarged when smaller): the nominal size is the pixel size times
// min(width / pw, height / ph), each side truncated. Empty when a side
// would become 0.
PicturePtr makeImageSet(const Picture& picture, int width, int height);

}  // namespace web
