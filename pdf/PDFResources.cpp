// Resources dictionary and image objects.
#include "PDFResources.h"

#include "PDFFont.h"

void PDFXObject::x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) {
  if (mObjectIndex >= 1) return;
  if (SubOverrideAddPDFObjects(objects)) return;
  AppendNumbered(objects);
}

void PDFImageXObject::ClearReferences() {
  if (mImage) mImage->x_ClearReferences();
  mImage.reset();
}

bool PDFImageXObject::DoesMatch(const PDFXObject* other) {
  const auto* o = dynamic_cast<const PDFImageXObject*>(other);
  if (!o || o->mWidth != mWidth || o->mHeight != mHeight) return false;
  if (!mImage || !o->mImage) return !mImage && !o->mImage;
  return mImage->Matches(o->mImage.get());
}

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
  if (format == 0 && Compress) {
    data = PDFUtil::Deflate(data);
    filter = "/Filter /FlateDecode ";
  }
  QByteArray s;
  s.reserve(data.size() + 256);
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

QByteArray PDFResourcesDictionary::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  StringBuffer b;
  b.Append(PDFUtil::FStr(double(mObjectIndex), 3) +
           " 0 obj << /ProcSet [ /PDF /Text /ImageB /ImageC /ImageI ] ");
  if (!XObjects.empty()) {
    StringBuffer x;
    x.Append("/XObject << ");
    for (size_t i = 0; i < XObjects.size(); ++i)
      x.Append("/XObj" + PDFUtil::FStr(double(i), 3) + ' ' +
               PDFUtil::FStr(double(XObjects[i]->x_GetObjectIndex()), 3) + " 0 R ");
    x.Append(">> ");
    b.Append(x);
  }
  if (!Fonts.empty() || !CompositeFonts.empty()) {
    b.Append("/Font << ");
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
