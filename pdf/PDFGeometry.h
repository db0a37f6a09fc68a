// Points, affine matrices (PDF convention: row vectors, translation in the
// third row) and the colour value of the drawing library.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <memory>

class PDFMatrix;

// A point or offset in points. Content objects hold vectors by reference
// (PDFVectorRef), so a later change of a held vector shows at the next write.
class PDFVector {
 public:
  PDFVector(double x, double y) : X(x), Y(y) {}
  // Copies other; a missing vector gives (0, 0).
  explicit PDFVector(const PDFVector* other) { Copy(other); }

  // In place; the argument is required.
  void Add(const PDFVector& o) { X += o.X, Y += o.Y; }
  void Subtract(const PDFVector& o) { X -= o.X, Y -= o.Y; }
  void MultiplyBy(const PDFVector& o) { X *= o.X, Y *= o.Y; }
  void DivideBy(const PDFVector& o) { X /= o.X, Y /= o.Y; }
  // Takes the other's coordinates; a missing vector changes nothing.
  void Copy(const PDFVector* o) {
    if (o) X = o->X, Y = o->Y;
  }

  PDFVector Plus(const PDFVector& o) const { return {X + o.X, Y + o.Y}; }
  PDFVector Minus(const PDFVector& o) const { return {X - o.X, Y - o.Y}; }
  PDFVector Times(const PDFVector& o) const { return {X * o.X, Y * o.Y}; }
  PDFVector DividedBy(const PDFVector& o) const { return {X / o.X, Y / o.Y}; }
  PDFVector InvertedY() const { return {X, -Y}; }
  double Length() const;
  // Exact comparison of both coordinates; false for a missing vector.
  bool Equals(const PDFVector* o) const { return o && X == o->X && Y == o->Y; }
  // 0 when equal, otherwise the sign of the length difference; 1 against none.
  int Operator_Compare(const PDFVector* o) const;
  // Operators that accept a missing operand (see the contract of each).
  PDFVector Operator_Add(const PDFVector* o) const { return o ? Plus(*o) : PDFVector(X, Y); }
  PDFVector Operator_Subtract(const PDFVector* o) const { return o ? Minus(*o) : PDFVector(X, Y); }
  PDFVector Operator_Multiply(const PDFVector* o) const { return o ? Times(*o) : PDFVector(0, 0); }
  PDFVector Operator_Divide(const PDFVector* o) const;
  PDFVector operator*(double s) const { return {X * s, Y * s}; }
  PDFVector operator/(double s) const { return {X / s, Y / s}; }
  // Row vector times matrix; the third column is not read.
  PDFVector operator*(const PDFMatrix& m) const;
  // "x y" with at most three decimals.
  QByteArray x_ToString() const;

  double X = 0;
  double Y = 0;
};

using PDFVectorRef = std::shared_ptr<PDFVector>;

inline PDFVectorRef MakeVector(double x, double y) { return std::make_shared<PDFVector>(x, y); }

class PDFMatrix {
 public:
  PDFMatrix();  // identity
  PDFMatrix(double a, double b, double c, double d, double e, double f);
  bool IsIdentity() const;
  // Receiver first, then other: (v * A) * B == v * (A * B).
  PDFMatrix operator*(const PDFMatrix& other) const;
  // The six numbers and "Tm " or "cm "; empty for the identity.
  QByteArray PDFCode(bool asTextMatrix) const;

  double values[3][3] = {};
};

// 8 bits each of red, green and blue.
struct PDFColor {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  bool operator==(const PDFColor&) const = default;
};

inline constexpr PDFColor kPDFBlack{0, 0, 0};
inline constexpr PDFColor kPDFWhite{255, 255, 255};
