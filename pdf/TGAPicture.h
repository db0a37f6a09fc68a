// Reader of true-colour TGA pictures (uncompressed and run-length encoded,
// 24 or 32 bits per pixel). Every size and offset is checked against the
// data, and a picture larger than the data can describe is refused before
// anything is allocated.
#pragma once

#include "PDFGeometry.h"

#include <QByteArray>
#include <QString>

class TGAPicture {
 public:
  // Result codes of LoadFile and LoadFromBytes.
  enum Result { kLoaded = 0, kCannotOpen = 1, kIncomplete = 2, kWrongType = 3, kBadSize = 4 };
  // Pictures above this many pixels are refused (code 4).
  static constexpr qint64 kMaxPixels = qint64(64) * 1024 * 1024;

  TGAPicture() = default;
  // Loads a whole file; with dropAlpha a 32-bit picture keeps 3 bytes per pixel.
  int LoadFile(const QString& path, bool dropAlpha);
  // The same from the bytes of a file.
  int LoadFromBytes(const QByteArray& file, bool dropAlpha);

  bool FlipVertical() const { return mFlipVertical; }
  bool HasAlphaChannel() const { return mBytesPerPixel == 4; }
  qint64 Height() const { return mHeight; }
  qint64 Width() const { return mWidth; }
  bool InRGBOrder() const { return mInRGBOrder; }
  // Colour of pixel (x, y) from the top-left pixel; black outside the picture.
  PDFColor Pixel(qint64 x, qint64 y) const;
  void SwapRedAndBlueBytes();
  // The pixel bytes in blue-green-red(-alpha) order.
  QByteArray GetBGRMemoryBlock() const;
  const QByteArray& Data() const { return mData; }

 private:
  int LoadUncompressed(const QByteArray& file, qint64 pos, bool dropAlpha);
  int LoadCompressed(const QByteArray& file, qint64 pos, bool dropAlpha);

  QByteArray mData;
  qint64 mBytesPerPixel = 0;
  bool mFlipVertical = false;
  qint64 mHeight = 0;
  bool mInRGBOrder = false;
  qint64 mWidth = 0;
};
