// The per-page record of the state operators already written, and the line
// dash pattern.
#pragma once

#include "PDFObject.h"

#include <QByteArray>

#include <array>
#include <memory>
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
  // The state a content stream starts with: solid lines 1 point wide with
  // butt caps and mitred joins, no extra character or word spacing, filled
  // text, no leading. Colours are always written (the starting colour is
  // grey, not RGB).
  PDFGraphicsState();
  // "Q"; the bottom state is never removed.
  QByteArray Pop();
  // "q"; the current state is copied.
  QByteArray Push();
  // The operator text (trimmed, one blank appended) when it differs from the
  // text in force for the key, else empty. The code is stored untrimmed.
  QByteArray Process(const QByteArray& code, int key);
  // The same for an operator text just appended to out from position start:
  // it is removed again when it is in force, else trimmed and followed by a
  // blank.
  void Apply(StringBuffer& out, qsizetype start, int key);

  // Text objects: consecutive texts share one. BeginText writes "BT" when
  // none is open (the line then starts at 0 0); EndText writes "ET" when
  // one is; anything that is not text closes it first.
  void BeginText(StringBuffer& out);
  void EndText(StringBuffer& out);
  bool InText() const { return mInText; }

  // The leading ("TL") through the tracker, in thousandths of a point.
  void SetLeading(StringBuffer& out, qint64 thousandths);
  qint64 Leading() const { return mStack.back().leading; }

  // How MoveTextLine reached the new line start.
  enum class LineMove {
    Stay,      // already there
    NextLine,  // one leading down: show the line with "'" (or write "T*")
    Moved,     // "Td" written
  };
  // Moves the start of the open text object's line to (x, y), thousandths
  // of a point, relative to where it is. A step straight down may set the
  // leading to the step when mayChangeLeading is true, so that further
  // lines at the same distance need no operands.
  LineMove MoveTextLine(StringBuffer& out, qint64 x, qint64 y, bool mayChangeLeading);

 private:
  // Where the text in force for a key stands in mTexts; length -1: none.
  struct Setting {
    qsizetype offset = 0;
    qsizetype length = -1;
  };
  // Keys 0 to 15 in a table, others in a short list; copying a state for
  // "q" costs no allocation.
  struct State {
    std::array<Setting, 16> table;
    std::vector<std::pair<int, Setting>> other;
    qint64 leading = 0;  // thousandths of a point
    Setting& At(int key);
  };
  // Whether code differs from the text in force; if so it becomes the text.
  bool Changes(QByteArrayView code, int key);

  std::vector<State> mStack;
  QByteArray mTexts;  // every text that came into force, one after another
  bool mInText = false;
  qint64 mLineX = 0;  // start of the text line, thousandths of a point
  qint64 mLineY = 0;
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
