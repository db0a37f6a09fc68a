// TGA reader.
#include "TGAPicture.h"

#include <QFile>

// Decodes a TGA picture into one block of pixel bytes and answers questions about it. LoadFile
// reads the bytes and hands them to LoadFromBytes, which checks the header, fills the size fields
// and picks the uncompressed or the run-length path. The uncompressed path keeps the stored
// blue-green-red order and the run-length path turns it into red-green-blue; mInRGBOrder records
// which, and Pixel, SwapRedAndBlueBytes and GetBGRMemoryBlock depend on it.
int TGAPicture::LoadFile(const QString& path, bool dropAlpha) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return kCannotOpen;
  // A TGA of the largest accepted size with its run-length worst case.
  const qint64 limit = kMaxPixels * 5 + 1024 * 1024;
  if (f.size() > limit) return kBadSize;
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) return kIncomplete;
  return LoadFromBytes(bytes, dropAlpha);
}

int TGAPicture::LoadFromBytes(const QByteArray& file, bool dropAlpha) {
  if (file.size() < 18) return kIncomplete;
  const auto* h = reinterpret_cast<const unsigned char*>(file.constData());
  const int type = h[2];
  if (type != 2 && type != 10) return kWrongType;
  mWidth = h[12] + 256 * h[13];
  mHeight = h[14] + 256 * h[15];
  mBytesPerPixel = h[16] / 8;
  // With this bit clear the rows are stored from the bottom up; the loaders keep that order in
  // mData and Pixel turns the row number round.
  mFlipVertical = (h[17] & 32) == 0;
  if (mWidth <= 0 || mHeight <= 0 || (mBytesPerPixel != 3 && mBytesPerPixel != 4)) return kBadSize;
  if (mWidth * mHeight > kMaxPixels) return kBadSize;
  // Skips the header, the h[0] bytes after it and a colour map if there is one: 256 entries of 24
  // bits add 768 bytes.
  qint64 pos = 18 + h[0];
  if (h[1] == 1) pos += qint64(h[5] + 256 * h[6]) * h[7] / 8;
  if (pos > file.size()) return kIncomplete;
  return type == 2 ? LoadUncompressed(file, pos, dropAlpha) : LoadCompressed(file, pos, dropAlpha);
}

int TGAPicture::LoadUncompressed(const QByteArray& file, qint64 pos, bool dropAlpha) {
  const qint64 pixels = mWidth * mHeight;
  const qint64 stored = mBytesPerPixel;
  if (file.size() - pos < pixels * stored) return kIncomplete;  // checked before allocating
  const char* src = file.constData() + pos;
  if (dropAlpha && stored == 4) {
    mBytesPerPixel = 3;
    mData.resize(pixels * 3);
    char* dst = mData.data();
    for (qint64 i = 0; i < pixels; ++i) {
      dst[i * 3] = src[i * 4];
      dst[i * 3 + 1] = src[i * 4 + 1];
      dst[i * 3 + 2] = src[i * 4 + 2];
    }
  } else {
    mData = QByteArray(src, pixels * stored);
  }
  mInRGBOrder = false;
  return kLoaded;
}

int TGAPicture::LoadCompressed(const QByteArray& file, qint64 pos, bool dropAlpha) {
  const qint64 stored = mBytesPerPixel;
  const qint64 out = (stored == 4 && !dropAlpha) ? 4 : 3;
  const qint64 pixels = mWidth * mHeight;
  // Bounds the picture by the data before the buffer is allocated: 1000 x 1000 pixels at 3 bytes
  // need at least 31248 bytes, since 31248 / 4 + 1 packets of 128 pixels give 1000064.
  const qint64 available = file.size() - pos;
  // One packet of 1 + stored bytes describes at most 128 pixels.
  if (available <= 0 || (available / (1 + stored) + 1) * 128 < pixels) return kIncomplete;
  QByteArray data(pixels * out, '\0');
  const auto* src = reinterpret_cast<const unsigned char*>(file.constData()) + pos;
  auto* dst = reinterpret_cast<unsigned char*>(data.data());
  qint64 r = 0, written = 0;
  auto put = [&](const unsigned char* p) {
    unsigned char* d = dst + written * out;
    d[0] = p[2], d[1] = p[1], d[2] = p[0];
    if (out == 4) d[3] = p[3];
    ++written;
  };
  while (r < available && written < pixels) {
    const int hdr = src[r++];
    // The low seven bits hold the count less one: 0x85 repeats one pixel 6 times, 0x05 is followed
    // by 6 pixels of their own.
    const qint64 count = (hdr & 0x7F) + 1;
    if (hdr < 128) {
      if (available - r < count * stored) return kIncomplete;  // packet ends past the data
      for (qint64 i = 0; i < count && written < pixels; ++i) put(src + r + i * stored);
      r += count * stored;
    } else {
      if (available - r < stored) return kIncomplete;
      for (qint64 i = 0; i < count && written < pixels; ++i) put(src + r);
      r += stored;
    }
  }
  // Pixels the data does not reach stay black.
  mBytesPerPixel = out;
  mData = std::move(data);
  mInRGBOrder = true;
  return kLoaded;
}

PDFColor TGAPicture::Pixel(qint64 x, qint64 y) const {
  if (x < 0 || y < 0 || x >= mWidth || y >= mHeight || mBytesPerPixel < 3) return kPDFBlack;
  // In a picture of 10 rows stored bottom up, y = 0 reads row 9.
  const qint64 row = mFlipVertical ? mHeight - 1 - y : y;
  const qint64 off = (row * mWidth + x) * mBytesPerPixel;
  if (off + 2 >= mData.size()) return kPDFBlack;
  const auto* p = reinterpret_cast<const unsigned char*>(mData.constData()) + off;
  return mInRGBOrder ? PDFColor{p[0], p[1], p[2]} : PDFColor{p[2], p[1], p[0]};
}

// Changing the flag together with the bytes keeps the colours that Pixel returns unchanged.
void TGAPicture::SwapRedAndBlueBytes() {
  if (mBytesPerPixel > 0)
    for (qint64 off = 0; off + 2 < mData.size(); off += mBytesPerPixel) std::swap(mData[off], mData[off + 2]);
  mInRGBOrder = !mInRGBOrder;
}

QByteArray TGAPicture::GetBGRMemoryBlock() const {
  if (!mInRGBOrder) return mData;
  // Writing to the copy detaches it, so mData keeps its order.
  QByteArray copy = mData;
  if (mBytesPerPixel > 0)
    for (qint64 off = 0; off + 2 < copy.size(); off += mBytesPerPixel) std::swap(copy[off], copy[off + 2]);
  return copy;
}
