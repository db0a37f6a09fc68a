// Picture content: a raster picture on a page, written as an image object
// that every placement of the same picture at the same display size shares.
#pragma once

#include "PDFContent.h"

#include <QImage>
#include <QString>

#include <memory>

class xPDFGraphics;

class PDFPictureImage : public PDFImageBase {
 public:
  // The picture is held by reference (may be null).
  PDFPictureImage(std::shared_ptr<QImage> picture, double left, double top, double width, double height);

  // width x height x 3 bytes RGB, rows from the top; transparent pixels
  // are composed over white.
  QByteArray CreateMemoryblockWithBitmapData() const;
  // Replaces Image by a TGA file's pixels; 0, or the reader's result code.
  int LoadTGA(const QString& path);

  std::shared_ptr<QImage> Image;
  // The JPEG file the picture was read from; with image format 1 it is
  // written as it is (no second, lossy encoding).
  QByteArray JpegFile;

 protected:
  void AddObjects(PDFObjectList& objects, PDFResourcesDictionary& resources, bool embedFonts) override;
  // Throws PDFDocumentException for a format other than 0 and 1 (9).
  QByteArray EventGetImageData() override;
  bool EventMatches(const PDFImage* other) override;
  double GetObjectHeight() override { return EffectiveHeight(); }
  double GetObjectLeft() override { return mLeft; }
  double GetObjectTop() override { return mTop; }
  double GetObjectWidth() override { return EffectiveWidth(); }
  void AppendPDFCode(StringBuffer& out, const PDFXObjectList& xObjects, double height,
                     PDFGraphicsState& state) override;
  PDFVectorRef GetPointBottomLeft() override { return MakeVector(mLeft, mTop + EffectiveHeight()); }
  PDFVectorRef GetPointBottomRight() override {
    return MakeVector(mLeft + EffectiveWidth(), mTop + EffectiveHeight());
  }
  PDFVectorRef GetPointCenter() override {
    return MakeVector(mLeft + EffectiveWidth() / 2, mTop + EffectiveHeight() / 2);
  }
  PDFVectorRef GetPointTopLeft() override { return MakeVector(mLeft, mTop); }
  PDFVectorRef GetPointTopRight() override { return MakeVector(mLeft + EffectiveWidth(), mTop); }

 private:
  double EffectiveWidth() const;
  double EffectiveHeight() const;
};

namespace PDFGUIOnlyFunctions {
// Draws the source rectangle of the picture at (x, y), shown destWidth x
// destHeight points large. A size of 0 or less means the picture's own; a
// negative source size the whole picture. The picture keeps its own pixels
// (the drawing matrix scales it), and pictures are shared within the
// surface by their content, so a logo drawn on every page, even from a new
// QImage each time, is stored once.
//
// `jpegFile`, when given, is the JPEG file the picture was read from
// (JpegPassesThrough): the whole picture is then stored as that file.
void DrawPicture(xPDFGraphics& surface, const QImage& picture, qint64 x, qint64 y, qint64 destWidth = -1,
                 qint64 destHeight = -1, qint64 sourceX = 0, qint64 sourceY = 0, qint64 sourceWidth = -1,
                 qint64 sourceHeight = -1, const QByteArray& jpegFile = QByteArray());

// Whether a file can stand in the PDF for the picture decoded from it as it
// is: a baseline or progressive JPEG of three 8-bit components with the
// picture's size and no turn to apply (Exif orientation).
bool JpegPassesThrough(const QByteArray& file, const QImage& decoded);
}  // namespace PDFGUIOnlyFunctions
