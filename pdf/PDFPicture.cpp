// Picture content and the picture drawing of the surface.
#include "PDFPicture.h"

#include "PDFGraphics.h"
#include "PDFResources.h"
#include "PDFUtil.h"
#include "TGAPicture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QPainter>

PDFPictureImage::PDFPictureImage(std::shared_ptr<QImage> picture, double left, double top, double width,
                                 double height)
    : PDFImageBase(left, top, width, height), Image(std::move(picture)) {}

// A display size of 0 or less falls back to the pixel size, separately for width and height: a 100
// x 50 picture with display width 200 and height 0 is drawn 200 x 50, not in proportion.
double PDFPictureImage::EffectiveWidth() const {
  return (mDisplayWidth > 0 || !Image) ? mDisplayWidth : double(Image->width());
}

double PDFPictureImage::EffectiveHeight() const {
  return (mDisplayHeight > 0 || !Image) ? mDisplayHeight : double(Image->height());
}

// Returns three bytes per pixel (red, green, blue), top row first, with no padding between rows.
// ARGB32 is requested so that every source format can be read as QRgb.
QByteArray PDFPictureImage::CreateMemoryblockWithBitmapData() const {
  if (!Image) return {};
  const QImage src = Image->convertToFormat(QImage::Format_ARGB32);
  const int w = src.width(), h = src.height();
  // The cast makes the product 64-bit where qsizetype is: 30000 x 30000 x 3 would overflow an int.
  QByteArray out(qsizetype(w) * h * 3, Qt::Uninitialized);
  auto* d = reinterpret_cast<unsigned char*>(out.data());
  for (int y = 0; y < h; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      const QRgb p = line[x];
      // The 127 in the sums below rounds to the nearest value: red 10 at alpha 100 gives 40525 /
      // 255 = 158.9, stored as 159 instead of 158.
      const int a = qAlpha(p);
      // Composed over white.
      *d++ = static_cast<unsigned char>((qRed(p) * a + 255 * (255 - a) + 127) / 255);
      *d++ = static_cast<unsigned char>((qGreen(p) * a + 255 * (255 - a) + 127) / 255);
      *d++ = static_cast<unsigned char>((qBlue(p) * a + 255 * (255 - a) + 127) / 255);
    }
  }
  return out;
}

// Returns 0 on success, otherwise the loader's code. The new image is built aside, so a failed
// load leaves Image as it was.
int PDFPictureImage::LoadTGA(const QString& path) {
  TGAPicture tga;
  const int r = tga.LoadFile(path, false);
  if (r != 0) return r;
  auto img = std::make_shared<QImage>(int(tga.Width()), int(tga.Height()), QImage::Format_RGB32);
  for (int y = 0; y < img->height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(img->scanLine(y));
    for (int x = 0; x < img->width(); ++x) {
      const PDFColor c = tga.Pixel(x, y);
      line[x] = qRgb(c.red, c.green, c.blue);
    }
  }
  Image = std::move(img);
  return 0;
}

// A candidate XObject is compared with those already in the resources before it gets a number, so
// a repeated picture shares the first one's data and leaves no unused object in the file. Without
// an image mXObject is not set here.
void PDFPictureImage::AddObjects(PDFObjectList& objects, PDFResourcesDictionary& resources, bool) {
  if (!Image) return;
  auto self = std::static_pointer_cast<PDFPictureImage>(shared_from_this());
  auto x = std::make_shared<PDFImageXObject>(self, Image->width(), Image->height());
  for (const auto& entry : resources.XObjects) {
    if (x->Matches(entry.get())) {
      mXObject = std::static_pointer_cast<PDFImageXObject>(entry);
      return;  // the new object is dropped unused
    }
  }
  mXObject = x;
  x->x_AddObjects(objects, nullptr);
  resources.XObjects.push_back(x);
}

QByteArray PDFPictureImage::EventGetImageData() {
  if (mImageFormat == 0) return CreateMemoryblockWithBitmapData();
  if (mImageFormat == 1) {
    if (!JpegFile.isEmpty()) return JpegFile;
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the picture is painted over white first, matching what the raw
    // format does.
    QImage flat(Image->size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
      // The inner scope ends the painter before flat is saved.
      QPainter p(&flat);
      p.drawImage(0, 0, *Image);
    }
    if (!flat.save(&buf, "JPEG", -1) || jpeg.isEmpty())
      throw PDFDocumentException(QStringLiteral("The picture could not be encoded as JPEG."), 9);
    return jpeg;
  }
  throw PDFDocumentException(QStringLiteral("Invalid image format ") +
                                 QString::fromLatin1(PDFUtil::FStr(double(mImageFormat), 3)) + ".",
                             9);
}

// Pictures match by the identity of the shared QImage, not by pixels; DrawPicture makes this work
// by handing out the same stored copy for equal content. The display size must agree too, so one
// logo drawn at two sizes yields two XObjects.
bool PDFPictureImage::EventMatches(const PDFImage* other) {
  const auto* o = dynamic_cast<const PDFPictureImage*>(other);
  if (!o) return false;
  if (o->mDisplayWidth != mDisplayWidth || o->mDisplayHeight != mDisplayHeight) return false;
  return o->Image == Image;
}

void PDFPictureImage::AppendPDFCode(StringBuffer& out, const PDFXObjectList& xObjects, double height,
                                    PDFGraphicsState&) {
  if (!Image || !mXObject) return;
  const double w = EffectiveWidth(), h = EffectiveHeight();
  // Unless set otherwise, rotation turns about the centre, and scaling is 1 and measured from the
  // top-left corner.
  const PDFVectorRef rot = mPointOfRotation ? mPointOfRotation : GetCenterPoint();
  const PDFVectorRef scale = mScale ? mScale : MakeVector(1, 1);
  const PDFVectorRef ps = mPointOfScale ? mPointOfScale : GetTopLeftPoint();
  // PDF draws an image into a unit square whose origin is its lower-left corner, so the position
  // passed is the bottom edge: top 100 and height 50 give y 150. The size stretches the square.
  const PDFVector pos(mLeft, mTop + h), size(w, h);
  const QByteArray placement =
      PDFUtil::GetTransformCode(&pos, height, mRotation, rot.get(), scale.get(), ps.get(), &size);
  // The resource name is the position in the list, so the third entry is /XObj2. The list must
  // keep its order after registration; a picture not found in it draws nothing.
  qsizetype index = -1;
  for (qsizetype i = 0; i < qsizetype(xObjects.size()); ++i)
    if (xObjects[size_t(i)] == mXObject) index = i;
  if (index < 0) return;
  // q and Q confine the placement matrix to this picture; without them it would also move whatever
  // is drawn next.
  out += "q ";
  out += placement;
  out += "/XObj";
  PDFUtil::AppendInteger(out, index);
  out += " Do Q\n";
}

namespace PDFGUIOnlyFunctions {

namespace {

// A key of the picture's content: its size, pixel format and a digest of
// its pixel bytes (the unused padding at each line's end left out), so a
// new QImage with the same pixels finds the picture already stored.
QString contentKey(const QImage& picture) {
  QCryptographicHash digest(QCryptographicHash::Sha256);
  // Rounds up to whole bytes: 10 pixels of 1 bit take 2, and 5 pixels of 24 bits take 15 although
  // the scan line occupies 16. Padding bytes are undefined and would make equal pictures differ.
  const qsizetype lineBytes = (qsizetype(picture.width()) * picture.depth() + 7) / 8;
  for (int y = 0; y < picture.height(); ++y)
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(picture.constScanLine(y)), lineBytes));
  // In these formats the pixels are palette indexes, so equal pixel bytes can show different
  // colours and the palette has to enter the digest.
  if (picture.format() == QImage::Format_Indexed8 || picture.format() == QImage::Format_Mono ||
      picture.format() == QImage::Format_MonoLSB) {
    const QList<QRgb> table = picture.colorTable();
    digest.addData(QByteArrayView(reinterpret_cast<const char*>(table.constData()),
                                  table.size() * qsizetype(sizeof(QRgb))));
  }
  return QStringLiteral("%1x%2/%3/%4")
      .arg(picture.width())
      .arg(picture.height())
      .arg(int(picture.format()))
      .arg(QString::fromLatin1(digest.result().toHex()));
}

}  // namespace

// Tells whether the file's own bytes can stand in for the decoded picture: a baseline, extended or
// progressive JPEG with 8-bit samples, three components, the decoded size and no orientation to
// apply. Anything else, including a file that ends before its frame header, gives false.
bool JpegPassesThrough(const QByteArray& file, const QImage& decoded) {
  // Reads past the end yield 0, so a truncated file fails the tests. quint8 keeps bytes from 0x80
  // up from turning negative.
  const auto byte = [&file](qsizetype i) { return i < file.size() ? quint8(file[i]) : 0u; };
  if (decoded.isNull() || byte(0) != 0xFF || byte(1) != 0xD8) return false;
  {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    // A PDF image carries no orientation tag, so a file that relies on one would appear turned or
    // mirrored.
    if (reader.transformation() != QImageIOHandler::TransformationNone) return false;
  }
  // The markers up to the frame header.
  qsizetype i = 2;
  while (i + 4 <= file.size()) {
    if (byte(i) != 0xFF) return false;
    const quint32 marker = byte(i + 1);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    // These markers stand alone, with no length field to skip by.
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
      i += 2;
      continue;
    }
    // The length is big-endian and counts its own two bytes but not the marker, so less than 2 is
    // malformed. A segment at 2 with length 16 is followed by the next marker at 20.
    const quint32 length = byte(i + 2) << 8 | byte(i + 3);
    if (length < 2) return false;
    if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
      // After the length come the sample precision, height, width and component count: width bytes
      // 02 80 mean 640.
      const quint32 height = byte(i + 5) << 8 | byte(i + 6), width = byte(i + 7) << 8 | byte(i + 8);
      return i + 10 <= file.size() && byte(i + 4) == 8 && byte(i + 9) == 3 &&
             width == quint32(decoded.width()) && height == quint32(decoded.height());
    }
    // Lossless and arithmetic-coded frames, or a scan before any frame.
    if ((marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) ||
        marker == 0xDA || marker == 0xD9)
      return false;
    i += 2 + qsizetype(length);
  }
  return false;
}

void DrawPicture(xPDFGraphics& surface, const QImage& picture, qint64 x, qint64 y, qint64 destWidth,
                 qint64 destHeight, qint64 sourceX, qint64 sourceY, qint64 sourceWidth, qint64 sourceHeight,
                 const QByteArray& jpegFile) {
  if (picture.isNull()) return;
  // Missing destination sizes come from the whole picture, not the source part: a 50 x 50 part of
  // a 100 x 100 picture is then drawn 100 x 100. A source size of 0, unlike a negative one, means
  // empty and draws nothing.
  if (destWidth <= 0) destWidth = picture.width();
  if (destHeight <= 0) destHeight = picture.height();
  if (sourceWidth < 0) sourceWidth = picture.width();
  if (sourceHeight < 0) sourceHeight = picture.height();
  const QRect whole(0, 0, picture.width(), picture.height());
  // Clipping the source leaves the destination unchanged: from a picture 100 wide, sourceX 80 with
  // width 50 keeps 20 columns, stretched over the full destWidth.
  const QRect source =
      QRect(int(sourceX), int(sourceY), int(sourceWidth), int(sourceHeight)).intersected(whole);
  if (source.isEmpty()) return;
  // The picture keeps its own pixels (only a part is cut out, nothing is
  // resampled); the drawing matrix scales it to the destination size.
  const QString part =
      QStringLiteral("/%1,%2,%3,%4").arg(source.x()).arg(source.y()).arg(source.width()).arg(source.height());
  // The same QImage drawn again (a logo on every page) is found by its
  // identity without reading its pixels; the surface keeps the source alive,
  // so a changed picture has another identity.
  const QString sameImage = QStringLiteral("#%1").arg(picture.cacheKey()) + part;
  std::shared_ptr<QImage> copy = surface.CachedPicture(sameImage);
  if (!copy) {
    // A new QImage with known pixels is hashed once here; storing the copy under its identity as
    // well spares the next draw the digest.
    const QString key = contentKey(picture) + part;
    copy = surface.CachedPicture(key);
    if (!copy) {
      copy = std::make_shared<QImage>(source == whole ? picture : picture.copy(source));
      if (copy->isNull()) return;  // no memory for a picture of that size
      surface.StorePicture(key, copy, picture);
    }
    surface.StorePicture(sameImage, copy, picture);
  }
  auto obj = std::make_shared<PDFPictureImage>(copy, 0, 0, double(destWidth), double(destHeight));
  // The file holds the full picture, so it cannot serve for a cut-out part. It is not compared
  // with the picture here; JpegPassesThrough is the test for that.
  if (!jpegFile.isEmpty() && source == whole) {
    obj->JpegFile = jpegFile;
    obj->SetImageFormat(1);
  }
  obj->SetLeft(double(x));
  obj->SetTop(double(y));
  surface.DrawObject(obj);
}

}  // namespace PDFGUIOnlyFunctions
