// Common code of the page content objects.
#include "PDFContent.h"

#include "PDFResources.h"
#include "PDFUtil.h"

// Without rotation or scale this is a plain shift by the page height, and the centre is not asked
// for. Otherwise a point that was not set falls back to the centre.
PDFMatrix PDFContentBase::ShapeMatrix(double height) {
  // The reference points only matter for a rotation or a scale.
  if (!IsTransformed()) return PDFMatrix(1, 0, 0, 1, 0, height);
  const PDFVectorRef rot = mPointOfRotation ? mPointOfRotation : GetCenterPoint();
  const PDFVectorRef sc = mPointOfScale ? mPointOfScale : GetCenterPoint();
  return PDFUtil::GetTransformMatrix(nullptr, height, mRotation, rot.get(), mScale.get(), sc.get(), nullptr);
}

void PDFImageBase::ClearReferences() { mXObject.reset(); }

QByteArray PDFVectorShapeBase::CommonPDFCode(PDFGraphicsState& state) const {
  StringBuffer s;
  AppendCommonPDFCode(s, state);
  return s.ToString();
}

void PDFVectorShapeBase::AppendCommonPDFCode(StringBuffer& out, PDFGraphicsState& state) const {
  PDFUtil::AppendPDFColorCode(out, mFill, mFillColor, mStroke, mStrokeColor, mColorSpace, state);
  // The line style only matters to what is stroked.
  if (!mStroke) return;
  // Each operator is appended first and then handed to state.Apply with the position where it
  // begins. `start` must therefore be read again after each Apply, or the next call would cover
  // the wrong stretch of out.
  qsizetype start = out.Size();
  if (mDashPattern)
    out += mDashPattern->x_GetDashPatternString();
  else
    out += "[ ] 0";
  out += " d";
  state.Apply(out, start, kStateDash);
  start = out.Size();
  PDFUtil::AppendNumber(out, mStrokeWidth);
  out += " w";
  state.Apply(out, start, kStateLineWidth);
  start = out.Size();
  PDFUtil::AppendInteger(out, mLineCapStyle);
  out += " J";
  state.Apply(out, start, kStateLineCap);
  start = out.Size();
  PDFUtil::AppendInteger(out, mLineJoinStyle);
  out += " j";
  state.Apply(out, start, kStateLineJoin);
}

QByteArray PDFVectorShapeBase::DrawCommand() const {
  // "n" ends the path without painting. The star applies to filled shapes only: fill and stroke
  // with rule 1 give "B*", a mere stroke stays "S".
  QByteArray op = mFill ? (mStroke ? "B" : "f") : (mStroke ? "S" : "n");
  if (mFill && mFillRule == 1) op += '*';
  return op;
}
