// Page content objects: the interface every object in a page's content list
// implements, and the three bases of picture, text and shape content.
// Positions are in drawing space: points from the top-left corner of the
// page's visible area, y downward; a page hands its visible height to every
// object when it is written, and an object writes (x, y) at (x, height - y).
#pragma once

#include "PDFGeometry.h"
#include "PDFObject.h"
#include "PDFState.h"

#include <memory>
#include <vector>

class PDFXObject;
class PDFImageXObject;
class PDFResourcesDictionary;

using PDFXObjectList = std::vector<std::shared_ptr<PDFXObject>>;

class PDFPageContentObject : public std::enable_shared_from_this<PDFPageContentObject> {
 public:
  virtual ~PDFPageContentObject() = default;
  virtual qint64 ColorSpace() const = 0;
  virtual void SetColorSpace(qint64 v) = 0;
  virtual PDFVectorRef GetBottomLeftPoint() = 0;
  virtual PDFVectorRef GetBottomRightPoint() = 0;
  virtual PDFVectorRef GetCenterPoint() = 0;
  virtual double GetHeight() = 0;
  virtual double GetLeft() = 0;
  virtual double GetTop() = 0;
  virtual PDFVectorRef GetTopLeftPoint() = 0;
  virtual PDFVectorRef GetTopRightPoint() = 0;
  virtual double GetWidth() = 0;
  // Registers the objects the content needs (fonts, images).
  virtual void x_AddObjects(PDFObjectList& objects, PDFResourcesDictionary& resources, bool embedFonts) = 0;
  // Drops the references to such objects.
  virtual void x_ClearReferences() = 0;
  // The content's operators, placed with the page's visible height.
  QByteArray x_GetPDFCode(const PDFXObjectList& xObjects, double height, PDFGraphicsState& state) {
    StringBuffer out;
    state.EndText(out);
    x_AppendPDFCode(out, xObjects, height, state);
    state.EndText(out);
    return out.ToString();
  }
  // Whether the content is written inside an open text object; the page
  // closes the text object before any content that is not.
  virtual bool x_WritesInTextObject() const { return false; }
  // The same operators appended to out (the page's content text).
  virtual void x_AppendPDFCode(StringBuffer& out, const PDFXObjectList& xObjects, double height,
                               PDFGraphicsState& state) = 0;
};

using PDFContentRef = std::shared_ptr<PDFPageContentObject>;

// Colour space, rotation and scaling; geometry and both writing steps are
// supplied by subclasses (defaults: 0, none, empty text).
class PDFContentBase : public PDFPageContentObject {
 public:
  qint64 ColorSpace() const override { return mColorSpace; }
  void SetColorSpace(qint64 v) override { mColorSpace = v; }
  PDFVectorRef PointOfRotation() const { return mPointOfRotation; }
  void SetPointOfRotation(PDFVectorRef v) { mPointOfRotation = std::move(v); }
  PDFVectorRef PointOfScale() const { return mPointOfScale; }
  void SetPointOfScale(PDFVectorRef v) { mPointOfScale = std::move(v); }
  double Rotation() const { return mRotation; }
  void SetRotation(double r) { mRotation = r; }
  // Null (the default) scales by (1, 1).
  PDFVectorRef Scale() const { return mScale; }
  void SetScale(PDFVectorRef v) { mScale = std::move(v); }

  PDFVectorRef GetBottomLeftPoint() override { return GetPointBottomLeft(); }
  PDFVectorRef GetBottomRightPoint() override { return GetPointBottomRight(); }
  PDFVectorRef GetCenterPoint() override { return GetPointCenter(); }
  double GetHeight() override { return GetObjectHeight(); }
  double GetLeft() override { return GetObjectLeft(); }
  double GetTop() override { return GetObjectTop(); }
  PDFVectorRef GetTopLeftPoint() override { return GetPointTopLeft(); }
  PDFVectorRef GetTopRightPoint() override { return GetPointTopRight(); }
  double GetWidth() override { return GetObjectWidth(); }
  void x_AddObjects(PDFObjectList& objects, PDFResourcesDictionary& resources, bool embedFonts) override {
    AddObjects(objects, resources, embedFonts);
  }
  void x_ClearReferences() override { ClearReferences(); }
  void x_AppendPDFCode(StringBuffer& out, const PDFXObjectList& xObjects, double height,
                       PDFGraphicsState& state) override {
    AppendPDFCode(out, xObjects, height, state);
  }

 protected:
  virtual void AddObjects(PDFObjectList&, PDFResourcesDictionary&, bool) {}
  virtual void ClearReferences() {}
  virtual double GetObjectHeight() { return 0; }
  virtual double GetObjectLeft() { return 0; }
  virtual double GetObjectTop() { return 0; }
  virtual double GetObjectWidth() { return 0; }
  virtual void AppendPDFCode(StringBuffer&, const PDFXObjectList&, double, PDFGraphicsState&) {}
  virtual PDFVectorRef GetPointBottomLeft() { return nullptr; }
  virtual PDFVectorRef GetPointBottomRight() { return nullptr; }
  virtual PDFVectorRef GetPointCenter() { return nullptr; }
  virtual PDFVectorRef GetPointTopLeft() { return nullptr; }
  virtual PDFVectorRef GetPointTopRight() { return nullptr; }

  // The placement matrix of a shape: no position, rotation and scale about
  // their points (default: the centre).
  PDFMatrix ShapeMatrix(double height);
  // Whether a rotation or a scale other than (1, 1) applies.
  bool IsTransformed() const { return mRotation != 0 || (mScale && !(mScale->X == 1 && mScale->Y == 1)); }

  qint64 mColorSpace = 0;
  PDFVectorRef mPointOfRotation;
  PDFVectorRef mPointOfScale;
  double mRotation = 0;
  PDFVectorRef mScale;  // null: (1, 1); most content is never scaled
};

// A picture as the image object reads it.
class PDFImage {
 public:
  virtual ~PDFImage() = default;
  virtual double DisplayHeight() const = 0;
  virtual void SetDisplayHeight(double) = 0;
  virtual double DisplayWidth() const = 0;
  virtual void SetDisplayWidth(double) = 0;
  // Format 0: width x height x 3 bytes RGB; format 1: a JPEG file.
  virtual QByteArray GetImageData() = 0;
  virtual qint64 ImageFormat() const = 0;
  virtual void SetImageFormat(qint64) = 0;
  virtual double Left() const = 0;
  virtual void SetLeft(double) = 0;
  virtual bool Matches(const PDFImage* other) = 0;
  virtual double Top() const = 0;
  virtual void SetTop(double) = 0;
};

class PDFImageBase : public PDFContentBase, public PDFImage {
 public:
  PDFImageBase(double left, double top, double displayWidth, double displayHeight)
      : mDisplayHeight(displayHeight), mDisplayWidth(displayWidth), mLeft(left), mTop(top) {}
  double DisplayHeight() const override { return mDisplayHeight; }
  void SetDisplayHeight(double v) override { mDisplayHeight = v; }
  double DisplayWidth() const override { return mDisplayWidth; }
  void SetDisplayWidth(double v) override { mDisplayWidth = v; }
  QByteArray GetImageData() override { return EventGetImageData(); }
  qint64 ImageFormat() const override { return mImageFormat; }
  void SetImageFormat(qint64 v) override { mImageFormat = v; }
  double Left() const override { return mLeft; }
  void SetLeft(double v) override { mLeft = v; }
  bool Matches(const PDFImage* other) override { return EventMatches(other); }
  double Top() const override { return mTop; }
  void SetTop(double v) override { mTop = v; }

 protected:
  void ClearReferences() final;
  virtual QByteArray EventGetImageData() { return {}; }
  virtual bool EventMatches(const PDFImage*) { return false; }

  double mDisplayHeight = 0;
  double mDisplayWidth = 0;
  qint64 mImageFormat = 0;
  double mLeft = 0;
  double mTop = 0;
  std::shared_ptr<PDFImageXObject> mXObject;
};

// Stroke and fill attributes of text and shapes.
class PDFVectorShapeBase : public PDFContentBase {
 public:
  // Colour, dash, width, cap and join operators that change the state.
  QByteArray CommonPDFCode(PDFGraphicsState& state) const;
  void AppendCommonPDFCode(StringBuffer& out, PDFGraphicsState& state) const;
  // "B", "f", "S" or "n"; "*" after a filled one under the even-odd rule.
  QByteArray DrawCommand() const;

  PDFDashPatternRef DashPattern() const { return mDashPattern; }
  void SetDashPattern(PDFDashPatternRef p) { mDashPattern = std::move(p); }
  bool Fill() const { return mFill; }
  void SetFill(bool v) { mFill = v; }
  PDFColor FillColor() const { return mFillColor; }
  void SetFillColor(PDFColor c) { mFillColor = c; }
  qint64 FillRule() const { return mFillRule; }
  void SetFillRule(qint64 v) { mFillRule = v; }
  qint64 LineCapStyle() const { return mLineCapStyle; }
  void SetLineCapStyle(qint64 v) { mLineCapStyle = v; }
  qint64 LineJoinStyle() const { return mLineJoinStyle; }
  void SetLineJoinStyle(qint64 v) { mLineJoinStyle = v; }
  bool Stroke() const { return mStroke; }
  void SetStroke(bool v) { mStroke = v; }
  PDFColor StrokeColor() const { return mStrokeColor; }
  void SetStrokeColor(PDFColor c) { mStrokeColor = c; }
  double StrokeWidth() const { return mStrokeWidth; }
  void SetStrokeWidth(double v) { mStrokeWidth = v; }

 protected:
  PDFDashPatternRef mDashPattern;
  bool mFill = false;
  PDFColor mFillColor = kPDFWhite;
  qint64 mFillRule = 0;
  qint64 mLineCapStyle = 0;
  qint64 mLineJoinStyle = 0;
  bool mStroke = true;
  PDFColor mStrokeColor = kPDFBlack;
  double mStrokeWidth = 1.0;
};
