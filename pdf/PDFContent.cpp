// Common code of the page content objects.
#include "PDFContent.h"

#include "PDFResources.h"
#include "PDFUtil.h"

PDFMatrix PDFContentBase::ShapeMatrix(double height) {
  // The reference points only matter for a rotation or a scale.
  if (!IsTransformed()) return PDFMatrix(1, 0, 0, 1, 0, height);
  const PDFVectorRef rot = mPointOfRotation ? mPointOfRotation : GetCenterPoint();
  const PDFVectorRef sc = mPointOfScale ? mPointOfScale : GetCenterPoint();
  return PDFUtil::GetTransformMatrix(nullptr, height, mRotation, rot.get(), mScale.get(), sc.get(), nullptr);
}

void PDFImageBase::ClearReferences() { mXObject.reset(); }

QByteArray PDFVectorShapeBase::CommonPDFCode(PDFGraphicsState& state) const {
  QByteArray s = PDFUtil::GetPDFColorCode(mFill, mFillColor, mStroke, mStrokeColor, mColorSpace, state);
  s += state.Process((mDashPattern ? mDashPattern->x_GetDashPatternString() : QByteArray("[ ] 0")) + " d",
                     kStateDash);
  if (!mStroke) return s;
  s += state.Process(PDFUtil::FStr(mStrokeWidth, 3) + " w", kStateLineWidth);
  s += state.Process(QByteArray::number(mLineCapStyle) + " J", kStateLineCap);
  s += state.Process(QByteArray::number(mLineJoinStyle) + " j", kStateLineJoin);
  return s;
}

QByteArray PDFVectorShapeBase::DrawCommand() const {
  QByteArray op = mFill ? (mStroke ? "B" : "f") : (mStroke ? "S" : "n");
  if (mFill && mFillRule == 1) op += '*';
  return op;
}
