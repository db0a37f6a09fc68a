// The per-page record of the state operators already written, and the line
// dash pattern.
#pragma once

#include <QByteArray>

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

// Setting keys of the graphics state.
enum PDFStateKey {
  kStateStrokeColor = 1,
  kStateFillColor = 2,
  kStateDash = 3,
  kStateLineJoin = 4,
  kStateLineCap = 5,
  kStateTextFont = 6,
  kStateCharSpacing = 7,
  kStateWordSpacing = 8,
  kStateRenderMode = 9,
  kStateLeading = 10,
  kStateLineWidth = 11,
};

class PDFGraphicsState {
 public:
  // The operator text in force per key; keys 0 to 15 in a table (copying a
  // state for "q" then costs no allocation), others in a map.
  struct State {
    std::array<QByteArray, 16> text;
    std::array<bool, 16> known{};
    std::unordered_map<int, QByteArray> other;
    const QByteArray* Find(int key) const;
    void Set(int key, const QByteArray& code);
  };
  PDFGraphicsState() : mStack(1) {}
  State& CurrentState() { return mStack.back(); }
  // "Q"; the bottom state is never removed.
  QByteArray Pop();
  // "q"; the current state is copied.
  QByteArray Push();
  // The operator text (trimmed, one blank appended) when it differs from the
  // text in force for the key, else empty. The code is stored untrimmed.
  QByteArray Process(const QByteArray& code, int key);

 private:
  std::vector<State> mStack;
};

class PDFDashPattern {
 public:
  PDFDashPattern(double onLength, double offLength, double offset)
      : OffLength(offLength), Offset(offset), OnLength(onLength) {}
  // 0 when other exists and all three fields are equal, else 1.
  int Operator_Compare(const PDFDashPattern* other) const;
  // The operand text of the "d" operator, e.g. "[ 3 2 ] 1"; "[ ] 0" for solid.
  QByteArray x_GetDashPatternString() const;

  double OffLength = 0;
  double Offset = 0;
  double OnLength = 0;
};

using PDFDashPatternRef = std::shared_ptr<PDFDashPattern>;
