// Resources dictionary and image objects.
#include "PDFResources.h"

#include "PDFFont.h"

#include <cstdlib>
#include <cstring>
#include <vector>

// An index of 1 or more means the object is already registered, so an image placed on ten pages is
// added and numbered once. A subclass that returns true from SubOverrideAddPDFObjects has done its
// own adding, and the default numbering is skipped.
void PDFXObject::x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) {
  if (mObjectIndex >= 1) return;
  if (SubOverrideAddPDFObjects(objects)) return;
  AppendNumbered(objects);
}

// The picture content drops its own references before this object lets go of it. From then on
// mImage is null and GetPDFCode throws.
void PDFImageXObject::ClearReferences() {
  if (mImage) mImage->x_ClearReferences();
  mImage.reset();
}

// The sizes are compared first because that is cheap; only equal sizes reach the picture
// comparison. Two objects without a picture match, one with and one without do not.
bool PDFImageXObject::DoesMatch(const PDFXObject* other) {
  const auto* o = dynamic_cast<const PDFImageXObject*>(other);
  if (!o || o->mWidth != mWidth || o->mHeight != mHeight) return false;
  if (!mImage || !o->mImage) return !mImage && !o->mImage;
  return mImage->Matches(o->mImage.get());
}

namespace {

// The rows with a PNG filter each (a leading type byte): of None, Sub, Up
// and Paeth the one whose bytes, read as signed, sum smallest.
QByteArray PredictRows(const QByteArray& samples, qint64 rowBytes, qint64 rows, int bytesPerPixel) {
  // One extra byte per row holds the filter type: 2 x 2 RGB pixels have rows of 6 bytes and need
  // (6 + 1) * 2 = 14. The buffer can start uninitialized because the loop fills each row
  // completely.
  QByteArray out(qsizetype((rowBytes + 1) * rows), Qt::Uninitialized);
  const auto* in = reinterpret_cast<const quint8*>(samples.constData());
  std::vector<quint8> candidate[4];
  for (auto& c : candidate) c.resize(size_t(rowBytes));
  const std::vector<quint8> zero(size_t(rowBytes), 0);
  for (qint64 y = 0; y < rows; ++y) {
    const quint8* row = in + y * rowBytes;
    // The row above the first one counts as all zeros, as the PNG filters define it.
    const quint8* up = y > 0 ? row - rowBytes : zero.data();
    qint64 best = -1;
    int bestType = 0;
    for (int type = 0; type < 4; ++type) {
      quint8* c = candidate[type].data();
      qint64 cost = 0;
      for (qint64 i = 0; i < rowBytes; ++i) {
        // Stepping back a whole pixel compares red with red and so on; left of the first pixel the
        // neighbours are 0.
        const int a = i >= bytesPerPixel ? row[i - bytesPerPixel] : 0;
        const int b = up[i];
        const int d = i >= bytesPerPixel ? up[i - bytesPerPixel] : 0;
        int predicted = 0;
        if (type == 1) {
          predicted = a;
        } else if (type == 2) {
          predicted = b;
        } else if (type == 3) {
          // Paeth takes the neighbour nearest to a + b - d. With a = 10, b = 20, d = 12 the
          // estimate is 18, the distances are 8, 2 and 6, so b is predicted. Ties must go to a,
          // then b, then d, or a reader restores other bytes.
          const int p = a + b - d, pa = std::abs(p - a), pb = std::abs(p - b), pd = std::abs(p - d);
          predicted = (pa <= pb && pa <= pd) ? a : (pb <= pd ? b : d);
        }
        // The difference wraps modulo 256: 5 - 10 is stored as 251, which costs 5 when read as
        // signed.
        c[i] = quint8(row[i] - predicted);
        cost += std::abs(int(qint8(c[i])));
      }
      // The strict comparison keeps the lower type on a tie, so an all-zero row stays unfiltered.
      if (best < 0 || cost < best) best = cost, bestType = type;
    }
    char* target = out.data() + y * (rowBytes + 1);
    // PNG numbers the filters None 0, Sub 1, Up 2, Average 3, Paeth 4.
    static constexpr char kPngType[4] = {0, 1, 2, 4};
    target[0] = kPngType[bestType];
    std::memcpy(target + 1, candidate[bestType].data(), size_t(rowBytes));
  }
  return out;
}

}  // namespace

QByteArray PDFImageXObject::GetPDFCode() {
  if (!mImage) throw PDFDocumentException(QStringLiteral("Image object without a picture."), 9);
  const qint64 format = mImage->ImageFormat();
  QByteArray filter;
  if (format == 1) {
    filter = "/Filter /DCTDecode ";
  } else if (format != 0) {
    throw PDFDocumentException(
        QStringLiteral("Invalid image format ") + QString::fromLatin1(PDFUtil::FStr(double(format), 3)) + ".",
        9);
  }
  const qint64 cs = mImage->ColorSpace();
  if (cs != 0 && cs != 1)
    throw PDFDocumentException(
        QStringLiteral("Invalid colorspace ") + QString::fromLatin1(PDFUtil::FStr(double(cs), 3)) + ".", 11);
  QByteArray data = mImage->GetImageData();
  // Raw samples are always packed: a page-sized photo would otherwise take
  // megabytes. The Flate filter loses nothing; each row is first written
  // as its difference to its neighbours (PNG predictors), which lets photos
  // pack far better.
  if (format == 0) {
    const int colors = cs == 0 ? 3 : 4;
    const qint64 rowBytes = mWidth * colors;
    // PredictRows reads exactly rowBytes * mHeight bytes, so samples of another length must not
    // reach it; they are packed without predictors.
    if (mWidth > 0 && mHeight > 0 && data.size() == rowBytes * mHeight) {
      data = PDFUtil::Deflate(PredictRows(data, rowBytes, mHeight, colors));
      // Predictor 15 tells the reader that each row names its own filter. Colors and Columns must
      // agree with rowBytes: 100 RGB pixels give 301 bytes a row, type byte included.
      filter = "/Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors " +
               PDFUtil::FStr(double(colors), 3) + " /BitsPerComponent 8 /Columns " +
               PDFUtil::FStr(double(mWidth), 3) + " >> ";
    } else {
      data = PDFUtil::Deflate(data);
      filter = "/Filter /FlateDecode ";
    }
  }
  QByteArray s;
  s.reserve(data.size() + 256);
  // Length is taken from the data after packing and leaves out the line feed written before
  // "endstream".
  s += PDFUtil::FStr(double(mObjectIndex), 3) + " 0 obj << /Type /XObject /Subtype /Image /Width " +
       PDFUtil::FStr(double(mWidth), 3) + " /Height " + PDFUtil::FStr(double(mHeight), 3) + " /ColorSpace /" +
       (cs == 0 ? "DeviceRGB" : "DeviceCMYK") + " /BitsPerComponent 8 " + filter + "/Length " +
       PDFUtil::FStr(double(data.size()), 3) + " >>" + PDFUtil::kLF + "stream" + PDFUtil::kLF;
  s += data;
  s += QByteArray(1, PDFUtil::kLF) + "endstream" + PDFUtil::kLF + "endobj" + PDFUtil::kLF;
  return s;
}

void PDFResourcesDictionary::x_ClearReferences() {
  Fonts.clear();
  CompositeFonts.clear();
  XObjects.clear();
}

// The object numbers are written as references here, so fonts and images must have been numbered
// before this runs.
QByteArray PDFResourcesDictionary::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  StringBuffer b;
  b.Append(PDFUtil::FStr(double(mObjectIndex), 3) +
           " 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] ");
  if (!XObjects.empty()) {
    StringBuffer x;
    x.Append("/XObject << ");
    // The first image with object number 5 becomes "/XObj0 5 0 R". Reordering the list after page
    // content has used these names would make them point to other images.
    for (size_t i = 0; i < XObjects.size(); ++i)
      x.Append("/XObj" + PDFUtil::FStr(double(i), 3) + ' ' +
               PDFUtil::FStr(double(XObjects[i]->x_GetObjectIndex()), 3) + " 0 R ");
    x.Append(">> ");
    b.Append(x);
  }
  if (!Fonts.empty() || !CompositeFonts.empty()) {
    b.Append("/Font << ");
    // The name comes from the font, not from the map key. Both maps share one /Font dictionary, so
    // their resource names must not collide.
    for (const auto& [name, font] : Fonts)
      b.Append('/' + font->ResourceName() + ' ' + PDFUtil::FStr(double(font->x_GetObjectIndex()), 3) +
               " 0 R ");
    for (const auto& [name, font] : CompositeFonts)
      b.Append('/' + font->ResourceName() + ' ' + PDFUtil::FStr(double(font->x_GetObjectIndex()), 3) +
               " 0 R ");
    b.Append(">> ");
  }
  b.Append(">> endobj");
  b.Append(QByteArray(1, PDFUtil::kLF));
  return b.ToString();
}
