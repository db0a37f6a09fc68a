// Picture headers and image sets.
#include "Picture.h"

#include <algorithm>

namespace web {
namespace {

// Reads four bytes, highest first: 00 00 01 2C is 300. The caller makes sure that at + 3 lies
// within the array. Going through quint8 keeps bytes from 0x80 up from being sign-extended.
quint32 be32(const QByteArray& b, qsizetype at) {
  return (quint32(quint8(b[at])) << 24) | (quint32(quint8(b[at + 1])) << 16) |
         (quint32(quint8(b[at + 2])) << 8) | quint32(quint8(b[at + 3]));
}

int be16(const QByteArray& b, qsizetype at) { return (int(quint8(b[at])) << 8) | int(quint8(b[at + 1])); }

std::optional<Picture> png(const QByteArray& b) {
  static const char sig[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature (8), the chunk's length (4), its type (4), the width (4) and the
  // height (4), so both reads below stay inside.
  if (b.size() < 24 || !b.startsWith(QByteArray(sig, 8)) || b.mid(12, 4) != "IHDR") return std::nullopt;
  const quint32 w = be32(b, 16), h = be32(b, 20);
  // The upper limit also keeps both values within int for the conversions below.
  if (w == 0 || h == 0 || w > 100000 || h > 100000) return std::nullopt;
  Picture p;
  p.mimeType = QStringLiteral("image/png");
  p.pixelWidth = p.width = int(w);
  p.pixelHeight = p.height = int(h);
  return p;
}

// Walks from segment to segment by their lengths until a frame header gives the size. Every pass
// advances or returns, so the loop ends for any input.
std::optional<Picture> jpeg(const QByteArray& b) {
  if (b.size() < 4 || quint8(b[0]) != 0xFF || quint8(b[1]) != 0xD8) return std::nullopt;
  qsizetype i = 2;
  while (i + 4 <= b.size()) {
    if (quint8(b[i]) != 0xFF) return std::nullopt;
    const int marker = quint8(b[i + 1]);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone, with no length behind them.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const int len = be16(b, i + 2);
    // The length counts its own two bytes, so a smaller one is malformed.
    if (len < 2) return std::nullopt;
    // C4, C8 and CC lie within the frame header range but do not start a frame.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      // Behind the marker come the length (2), the precision (1), the height (2) and the width
      // (2): nine bytes from i, seven of them counted by len.
      if (i + 9 > b.size() || len < 7) return std::nullopt;
      const int h = be16(b, i + 5), w = be16(b, i + 7);
      if (w == 0 || h == 0) return std::nullopt;
      Picture p;
      p.mimeType = QStringLiteral("image/jpeg");
      p.pixelWidth = p.width = w;
      p.pixelHeight = p.height = h;
      return p;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame header before the data
    i += 2 + len;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Picture> readPicture(const QByteArray& bytes) {
  std::optional<Picture> p = png(bytes);
  if (!p) p = jpeg(bytes);
  if (p) p->bytes = bytes;
  return p;
}

PicturePtr makeImageSet(const Picture& picture, int width, int height) {
  if (picture.pixelWidth <= 0 || picture.pixelHeight <= 0) return nullptr;
  // A picture of 400 x 300 in a box of 100 x 100 gets min(0.25, 0.33) = 0.25, so 100 x 75. One of
  // 1000 x 1 gets a height of 0 and is refused below, as is any box side of 0 or less.
  const double scale = std::min(double(width) / picture.pixelWidth, double(height) / picture.pixelHeight);
  const int w = int(picture.pixelWidth * scale);
  const int h = int(picture.pixelHeight * scale);
  if (w <= 0 || h <= 0) return nullptr;
  auto set = std::make_shared<Picture>(picture);
  set->width = w;
  set->height = h;
  return set;
}

}  // namespace web
