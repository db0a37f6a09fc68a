// The resources dictionary that names every font and image of a written
// document, and the image objects (raw samples, always packed with the
// lossless Flate filter, or JPEG data as it is).
#pragma once

#include "PDFCompositeFont.h"
#include "PDFContent.h"
#include "PDFObject.h"
#include "PDFUtil.h"

// Base of external objects; registers itself at most once.
class PDFXObject : public xPDFObject {
 public:
  bool Matches(const PDFXObject* other) { return DoesMatch(other); }
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) override;
  void x_ClearReferences() override { ClearReferences(); }
  QByteArray x_GetPDFCode(qint64 byteOffset) override {
    mByteOffset = byteOffset;
    return GetPDFCode();
  }

 protected:
  virtual void ClearReferences() {}
  virtual bool DoesMatch(const PDFXObject*) { return false; }
  virtual QByteArray GetPDFCode() { return {}; }
  virtual bool SubOverrideAddPDFObjects(PDFObjectList&) { return false; }
};

class PDFImageXObject : public PDFXObject {
 public:
  // The picture content and its picture's pixel size.
  PDFImageXObject(std::shared_ptr<PDFImageBase> image, qint64 width, qint64 height)
      : mHeight(height), mImage(std::move(image)), mWidth(width) {}

 protected:
  void ClearReferences() override;
  bool DoesMatch(const PDFXObject* other) override;
  // Throws PDFDocumentException for an image format other than 0 and 1 (9)
  // and a colour space other than 0 and 1 (11).
  QByteArray GetPDFCode() override;

 private:
  qint64 mHeight = 0;
  std::shared_ptr<PDFImageBase> mImage;
  qint64 mWidth = 0;
};

class PDFResourcesDictionary : public xPDFObject {
 public:
  PDFResourcesDictionary() = default;
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;

  // Fonts by long name ("Arial Bold").
  PDFFontMap Fonts;
  // Their composite companions, for texts beyond Windows-1252.
  PDFCompositeFontMap CompositeFonts;
  // Image objects; the position is the number in the resource name "XObjN".
  PDFXObjectList XObjects;
};
