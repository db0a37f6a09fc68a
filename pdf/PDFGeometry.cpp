// Vectors and matrices of the drawing library.
#include "PDFGeometry.h"

#include "PDFUtil.h"

#include <cmath>
#include <limits>

// Measures, orders and transforms vectors, multiplies matrices, and writes both as PDF operands. A
// point counts as a row vector with an implied third coordinate of 1, so translation comes from
// the third row and the left factor of a product applies first. Both writers format their numbers
// through PDFUtil::AppendNumber.
double PDFVector::Length() const { return std::sqrt(X * X + Y * Y); }

int PDFVector::Operator_Compare(const PDFVector* o) const {
  if (!o) return 1;
  // Vectors that differ but have the same length also give 0: (3, 4) and (5, 0) are both 5 long.
  if (X == o->X && Y == o->Y) return 0;
  const double d = Length() - o->Length();
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

PDFVector PDFVector::Operator_Divide(const PDFVector* o) const {
  // Both results are positive infinity here, even when X or Y is zero or negative.
  if (!o) return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  return DividedBy(*o);
}

PDFVector PDFVector::operator*(const PDFMatrix& m) const {
  return {(X * m.values[0][0] + Y * m.values[1][0]) + m.values[2][0],
          (X * m.values[0][1] + Y * m.values[1][1]) + m.values[2][1]};
}

QByteArray PDFVector::x_ToString() const {
  QByteArray s;
  s.reserve(24);
  PDFUtil::AppendNumber(s, X);
  s += ' ';
  PDFUtil::AppendNumber(s, Y);
  return s;
}

PDFMatrix::PDFMatrix() { values[0][0] = values[1][1] = values[2][2] = 1; }

PDFMatrix::PDFMatrix(double a, double b, double c, double d, double e, double f) {
  values[0][0] = a, values[0][1] = b;
  values[1][0] = c, values[1][1] = d;
  values[2][0] = e, values[2][1] = f, values[2][2] = 1;
}

bool PDFMatrix::IsIdentity() const {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (values[i][j] != (i == j ? 1.0 : 0.0)) return false;
  return true;
}

PDFMatrix PDFMatrix::operator*(const PDFMatrix& o) const {
  PDFMatrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.values[i][j] =
          (values[i][0] * o.values[0][j] + values[i][1] * o.values[1][j]) + values[i][2] * o.values[2][j];
  return r;
}

QByteArray PDFMatrix::PDFCode(bool asTextMatrix) const {
  // An identity cm changes nothing, and right after BT the text matrix already is the identity.
  // Callers must accept an empty result.
  if (IsIdentity()) return {};
  QByteArray s;
  s.reserve(64);
  for (const double v :
       {values[0][0], values[0][1], values[1][0], values[1][1], values[2][0], values[2][1]}) {
    PDFUtil::AppendNumber(s, v);
    s += ' ';
  }
  s += asTextMatrix ? "Tm " : "cm ";
  return s;
}
