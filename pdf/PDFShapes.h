// Line, rectangle, polygon, oval and rounded-rectangle content. Each writes
// its path directly in page coordinates (no "cm"), after the state
// operators that changed.
#pragma once

#include "PDFContent.h"

#include <vector>

class xPDFLine : public PDFVectorShapeBase {
 public:
  xPDFLine(double x1, double y1, double x2, double y2) : xPDFLine(MakeVector(x1, y1), MakeVector(x2, y2)) {}
  // Keeps the very vectors; a missing one becomes (0, 0).
  xPDFLine(PDFVectorRef a, PDFVectorRef b);
  PDFVectorRef PointA;
  PDFVectorRef PointB;

 protected:
  void AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                     PDFGraphicsState& state) override;
  PDFVectorRef GetPointBottomLeft() override;
  PDFVectorRef GetPointBottomRight() override;
  PDFVectorRef GetPointCenter() override;
  PDFVectorRef GetPointTopLeft() override;
  PDFVectorRef GetPointTopRight() override;
};

// A shape that fills the box Left, Top, Width, Height: its corners and
// centre are those of the box.
class PDFBoxShapeBase : public PDFVectorShapeBase {
 public:
  PDFBoxShapeBase(double left, double top, double width, double height)
      : Height(height), Left(left), Top(top), Width(width) {}
  double Height, Left, Top, Width;

 protected:
  PDFVectorRef GetPointBottomLeft() override { return MakeVector(Left, Top + Height); }
  PDFVectorRef GetPointBottomRight() override { return MakeVector(Left + Width, Top + Height); }
  PDFVectorRef GetPointCenter() override { return MakeVector(Left + Width / 2, Top + Height / 2); }
  PDFVectorRef GetPointTopLeft() override { return MakeVector(Left, Top); }
  PDFVectorRef GetPointTopRight() override { return MakeVector(Left + Width, Top); }
};

class PDFRectangle : public PDFBoxShapeBase {
 public:
  using PDFBoxShapeBase::PDFBoxShapeBase;

 protected:
  void AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                     PDFGraphicsState& state) override;
};

class PDFPolygon : public PDFVectorShapeBase {
 public:
  // Points from interleaved values starting at element 1 (element 0 is
  // skipped, a lone last value ignored); fractions are truncated.
  explicit PDFPolygon(const std::vector<double>& values);
  explicit PDFPolygon(const std::vector<qint64>& values);
  explicit PDFPolygon(const std::vector<float>& values);
  // The same with the pairs starting at element 0.
  static std::shared_ptr<PDFPolygon> FromZeroBased(const std::vector<qint64>& values);

  void AppendPoint(qint64 x, qint64 y) { AppendPoint(MakeVector(double(x), double(y))); }
  void AppendPoint(PDFVectorRef p) { mPoints.push_back(std::move(p)); }
  // Throw std::out_of_range outside 0 .. PointCount - 1.
  PDFVectorRef Point(qint64 index) const { return mPoints.at(size_t(index)); }
  void SetPoint(qint64 index, PDFVectorRef p) { mPoints.at(size_t(index)) = std::move(p); }
  qint64 PointCount() const { return qint64(mPoints.size()); }
  void RemovePoint(double x, double y);
  void RemovePoint(qint64 index);
  void RemovePoint(const PDFVectorRef& p);

  bool CloseShape = true;

 protected:
  PDFPolygon() = default;
  // An empty polygon writes nothing.
  void AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                     PDFGraphicsState& state) override;
  PDFVectorRef GetPointBottomLeft() override;
  PDFVectorRef GetPointBottomRight() override;
  PDFVectorRef GetPointCenter() override;
  PDFVectorRef GetPointTopLeft() override;
  PDFVectorRef GetPointTopRight() override;

 private:
  template <typename T>
  void AddPairs(const std::vector<T>& values, size_t first);
  std::vector<PDFVectorRef> mPoints;
};

class PDFOval : public PDFBoxShapeBase {
 public:
  using PDFBoxShapeBase::PDFBoxShapeBase;
  double CurveFactor = 0.225;

 protected:
  void AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                     PDFGraphicsState& state) override;
};

class PDFRoundRectangle : public PDFBoxShapeBase {
 public:
  using PDFBoxShapeBase::PDFBoxShapeBase;
  qint64 CornerHeight = 16;
  qint64 CornerWidth = 16;

 protected:
  void AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                     PDFGraphicsState& state) override;
};
