// Paths of the line and shape content.
#include "PDFShapes.h"

#include "PDFUtil.h"

#include <algorithm>
#include <cmath>

namespace {
// (x, y) of drawing space through the placement matrix, as text.
QByteArray Pt(double x, double y, const PDFMatrix& m) { return (PDFVector(x, -y) * m).x_ToString(); }
// The same appended to out.
void AppendPt(StringBuffer& out, double x, double y, const PDFMatrix& m) {
  // Drawing y runs down and PDF y runs up, so y is negated here before the matrix applies. Callers
  // pass plain drawing coordinates and must not negate them again.
  const PDFVector p = PDFVector(x, -y) * m;
  PDFUtil::AppendNumber(out, p.X);
  out += ' ';
  PDFUtil::AppendNumber(out, p.Y);
}
}  // namespace

xPDFLine::xPDFLine(PDFVectorRef a, PDFVectorRef b)
    : PointA(a ? std::move(a) : MakeVector(0, 0)), PointB(b ? std::move(b) : MakeVector(0, 0)) {}

// The corners are those of the box around the line, whichever way it runs. As y grows downwards,
// the bottom is the larger Y: from (10, 50) to (30, 20) the bottom left is (10, 50) and the top
// right (30, 20).
PDFVectorRef xPDFLine::GetPointBottomLeft() {
  return MakeVector(std::min(PointA->X, PointB->X), std::max(PointA->Y, PointB->Y));
}
PDFVectorRef xPDFLine::GetPointBottomRight() {
  return MakeVector(std::max(PointA->X, PointB->X), std::max(PointA->Y, PointB->Y));
}
PDFVectorRef xPDFLine::GetPointCenter() {
  return MakeVector((PointA->X + PointB->X) / 2, (PointA->Y + PointB->Y) / 2);
}
PDFVectorRef xPDFLine::GetPointTopLeft() {
  return MakeVector(std::min(PointA->X, PointB->X), std::min(PointA->Y, PointB->Y));
}
PDFVectorRef xPDFLine::GetPointTopRight() {
  return MakeVector(std::max(PointA->X, PointB->X), std::min(PointA->Y, PointB->Y));
}

void xPDFLine::AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                             PDFGraphicsState& state) {
  // The points are public and may have been set to null since construction, while the lines below
  // dereference both.
  if (!PointA) PointA = MakeVector(0, 0);
  if (!PointB) PointB = MakeVector(0, 0);
  const PDFMatrix m = ShapeMatrix(height);
  AppendCommonPDFCode(out, state);
  AppendPt(out, PointA->X, PointA->Y, m);
  out += " m ";
  AppendPt(out, PointB->X, PointB->Y, m);
  // A line encloses no area, so it is stroked and no fill operator comes into question.
  out += " l S\n";
}

// The four corners go through the matrix one by one. The "re" operator could only describe a box
// parallel to the axes, which a rotated rectangle is not. "h" closes the last side so that the
// starting corner gets a proper join.
void PDFRectangle::AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                                 PDFGraphicsState& state) {
  const PDFMatrix m = ShapeMatrix(height);
  AppendCommonPDFCode(out, state);
  AppendPt(out, Left, Top, m);
  out += " m ";
  AppendPt(out, Left + Width, Top, m);
  out += " l ";
  AppendPt(out, Left + Width, Top + Height, m);
  out += " l ";
  AppendPt(out, Left, Top + Height, m);
  out += " l h ";
  out += DrawCommand();
  out += PDFUtil::kLF;
}

// Reads pairs from element first on and stops when no full pair is left. Starting at 1, {9, 1.9,
// 2, -3.7, 4, 5} gives (1, 2) and (-3, 4): the 9 is skipped, the 5 has no partner, and fractions
// are cut towards zero.
template <typename T>
void PDFPolygon::AddPairs(const std::vector<T>& values, size_t first) {
  for (size_t i = first; i + 1 < values.size(); i += 2)
    AppendPoint(static_cast<qint64>(std::trunc(double(values[i]))),
                static_cast<qint64>(std::trunc(double(values[i + 1]))));
}

PDFPolygon::PDFPolygon(const std::vector<double>& v) { AddPairs(v, 1); }
PDFPolygon::PDFPolygon(const std::vector<qint64>& v) { AddPairs(v, 1); }
PDFPolygon::PDFPolygon(const std::vector<float>& v) { AddPairs(v, 1); }

std::shared_ptr<PDFPolygon> PDFPolygon::FromZeroBased(const std::vector<qint64>& values) {
  // The default constructor is protected, so std::make_shared cannot reach it and the object is
  // created with new.
  std::shared_ptr<PDFPolygon> p(new PDFPolygon());
  p->AddPairs(values, 0);
  return p;
}

// Removes every point with exactly these coordinates, without a tolerance; when none matches,
// nothing happens.
void PDFPolygon::RemovePoint(double x, double y) {
  std::erase_if(mPoints, [x, y](const PDFVectorRef& p) { return p && p->X == x && p->Y == y; });
}

void PDFPolygon::RemovePoint(qint64 index) {
  // The check comes before the erase because an iterator outside the vector would be undefined
  // behaviour.
  if (index < 0 || index >= PointCount()) throw std::out_of_range("point index out of range");
  mPoints.erase(mPoints.begin() + index);
}

// Removes only the first match, which is either the same vector object or one with equal content.
// A null argument removes the first null entry. The loop must end after the removal, as the
// positions have shifted.
void PDFPolygon::RemovePoint(const PDFVectorRef& p) {
  for (size_t i = 0; i < mPoints.size(); ++i)
    if (mPoints[i] == p || (p && mPoints[i] && mPoints[i]->Equals(p.get()))) {
      RemovePoint(qint64(i));
      return;
    }
}

// The corner combines the smallest X and the smallest Y, which may come from different points: (0,
// 10), (20, 0), (40, 30) give (0, 0), which is no point of the polygon. Without points the result
// is (0, 0).
PDFVectorRef PDFPolygon::GetPointTopLeft() {
  if (mPoints.empty()) return MakeVector(0, 0);
  return MakeVector(PDFUtil::MinX(mPoints)->X, PDFUtil::MinY(mPoints)->Y);
}
PDFVectorRef PDFPolygon::GetPointTopRight() {
  if (mPoints.empty()) return MakeVector(0, 0);
  return MakeVector(PDFUtil::MaxX(mPoints)->X, PDFUtil::MinY(mPoints)->Y);
}
PDFVectorRef PDFPolygon::GetPointBottomLeft() {
  if (mPoints.empty()) return MakeVector(0, 0);
  return MakeVector(PDFUtil::MinX(mPoints)->X, PDFUtil::MaxY(mPoints)->Y);
}
PDFVectorRef PDFPolygon::GetPointBottomRight() {
  if (mPoints.empty()) return MakeVector(0, 0);
  return MakeVector(PDFUtil::MaxX(mPoints)->X, PDFUtil::MaxY(mPoints)->Y);
}
// This is the middle of the surrounding box, not the mean of the points: (0, 0), (30, 0), (0, 60)
// give (15, 30), while their mean would be (10, 20).
PDFVectorRef PDFPolygon::GetPointCenter() {
  if (mPoints.empty()) return MakeVector(0, 0);
  return MakeVector((PDFUtil::MaxX(mPoints)->X + PDFUtil::MinX(mPoints)->X) / 2,
                    (PDFUtil::MaxY(mPoints)->Y + PDFUtil::MinY(mPoints)->Y) / 2);
}

void PDFPolygon::AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                               PDFGraphicsState& state) {
  // Null entries are left out; an empty polygon writes nothing.
  std::vector<PDFVectorRef> pts;
  for (const PDFVectorRef& p : mPoints)
    if (p) pts.push_back(p);
  if (pts.empty()) return;
  const PDFMatrix m = ShapeMatrix(height);
  std::vector<PDFVector> t;
  t.reserve(pts.size());
  for (const PDFVectorRef& p : pts) t.push_back(p->InvertedY() * m);
  // The state operators come before "m" because PDF does not allow them between the start of a
  // path and its painting. t[0] exists thanks to the return for an empty list.
  QByteArray s = CommonPDFCode(state) + t[0].x_ToString() + " m ";
  for (size_t i = 1; i < t.size(); ++i) s += t[i].x_ToString() + " l ";
  // An outline whose last point equals its first is closed even when CloseShape is false, so the
  // ends meet in a join instead of two caps.
  if (CloseShape || t.front().Equals(&t.back())) s += "h ";
  s += DrawCommand();
  s += PDFUtil::kLF;
  out += s;
}

// Four Bezier curves run from the middle of the left side over top, right and bottom back to the
// start. CurveFactor is the distance of the control points from the box corners as a share of the
// size. In a 100 x 40 box at (0, 0) the first curve goes from (0, 20) with controls (0, 9) and
// (22.5, 0) to (50, 0). At 0.5 the controls fall on the end points and the sides become straight.
void PDFOval::AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                            PDFGraphicsState& state) {
  const PDFMatrix m = ShapeMatrix(height);
  const double L = Left, T = Top, W = Width, H = Height, k = CurveFactor, k2 = 1 - CurveFactor;
  const QByteArray p0 = Pt(L, T + H / 2, m);
  QByteArray s = CommonPDFCode(state) + p0 + " m ";
  s += Pt(L, T + H * k, m) + ' ' + Pt(L + W * k, T, m) + ' ' + Pt(L + W / 2, T, m) + " c ";
  s += Pt(L + W * k2, T, m) + ' ' + Pt(L + W, T + H * k, m) + ' ' + Pt(L + W, T + H / 2, m) + " c ";
  s += Pt(L + W, T + H * k2, m) + ' ' + Pt(L + W * k2, T + H, m) + ' ' + Pt(L + W / 2, T + H, m) + " c ";
  s += Pt(L + W * k, T + H, m) + ' ' + Pt(L, T + H * k2, m) + ' ' + p0 + " c ";
  s += DrawCommand();
  s += PDFUtil::kLF;
  out += s;
}

// The path starts at the right end of the top edge and runs over the right, bottom and left sides.
// Each control point lies k times the corner size from the box corner. For a width of 100 at (0,
// 0) and corners of 16 the first curve goes from (84, 0) with controls (96.4, 0) and (100, 3.6) to
// (100, 16).
void PDFRoundRectangle::AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                                      PDFGraphicsState& state) {
  const PDFMatrix m = ShapeMatrix(height);
  const double L = Left, T = Top, W = Width, H = Height, k = 0.225;
  const double cw = double(CornerWidth), ch = double(CornerHeight);
  QByteArray s = CommonPDFCode(state) + Pt(L + W - cw, T, m) + " m ";
  s += Pt(L + W - cw * k, T, m) + ' ' + Pt(L + W, T + ch * k, m) + ' ' + Pt(L + W, T + ch, m) + " c ";
  s += Pt(L + W, T + H - ch, m) + " l ";
  s += Pt(L + W, T + H - ch * k, m) + ' ' + Pt(L + W - cw * k, T + H, m) + ' ' + Pt(L + W - cw, T + H, m) +
       " c ";
  s += Pt(L + cw, T + H, m) + " l ";
  s += Pt(L + cw * k, T + H, m) + ' ' + Pt(L, T + H - ch * k, m) + ' ' + Pt(L, T + H - ch, m) + " c ";
  s += Pt(L, T + ch, m) + " l ";
  s += Pt(L, T + ch * k, m) + ' ' + Pt(L + cw * k, T, m) + ' ' + Pt(L + cw, T, m) + " c ";
  // The last curve ends at the left end of the top edge, so "h" is what draws that edge.
  s += "h " + DrawCommand() + PDFUtil::kLF;
  out += s;
}
