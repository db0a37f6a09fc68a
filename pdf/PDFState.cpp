// Graphics-state tracking and dash patterns.
#include "PDFState.h"

#include "PDFUtil.h"

// The starting values are recorded without being written, so a first "1 w" is left out as already
// in force. The texts are compared byte by byte and must be spelled as the writers spell them.
PDFGraphicsState::PDFGraphicsState() : mStack(1) {
  static const std::pair<int, const char*> kStart[] = {
      {kStateDash, "[ ] 0 d"},    {kStateLineWidth, "1 w"},    {kStateLineCap, "0 J"},
      {kStateLineJoin, "0 j"},    {kStateCharSpacing, "0 Tc"}, {kStateWordSpacing, "0 Tw"},
      {kStateRenderMode, "0 Tr"}, {kStateLeading, "0 TL"},
  };
  for (const auto& [key, code] : kStart) Changes(QByteArrayView(code), key);
}

// Dropping the copy brings back the settings recorded before Push, just as "Q" does in the viewer.
QByteArray PDFGraphicsState::Pop() {
  if (mStack.size() > 1) mStack.pop_back();
  return QByteArrayLiteral("Q");
}

QByteArray PDFGraphicsState::Push() {
  mStack.push_back(mStack.back());
  return QByteArrayLiteral("q");
}

// A key outside the table gets an entry of length -1 on first use. The reference holds only until
// the list or the stack grows.
PDFGraphicsState::Setting& PDFGraphicsState::State::At(int key) {
  if (key >= 0 && key < 16) return table[size_t(key)];
  for (auto& [k, setting] : other)
    if (k == key) return setting;
  return other.emplace_back(key, Setting{}).second;
}

bool PDFGraphicsState::Changes(QByteArrayView code, int key) {
  Setting& in = mStack.back().At(key);
  // Length -1 equals no code, so the first setting of a key is reported as a change, even an empty
  // one.
  if (in.length == code.size() && QByteArrayView(mTexts.constData() + in.offset, in.length) == code)
    return false;
  // New text goes to the end and old text stays, because states saved by Push still point to it.
  in.offset = mTexts.size();
  in.length = code.size();
  mTexts.append(code.data(), code.size());
  return true;
}

namespace {
bool NeedsTrim(QByteArrayView code) { return code.isEmpty() || code.front() == ' ' || code.back() == ' '; }
}  // namespace

QByteArray PDFGraphicsState::Process(const QByteArray& code, int key) {
  if (!Changes(code, key)) return {};
  return (NeedsTrim(code) ? code.trimmed() : code) + ' ';
}

void PDFGraphicsState::Apply(StringBuffer& out, qsizetype start, int key) {
  // The view points into out. Changes copies the text to mTexts before out is touched, and the
  // trimmed text is a copy of its own for the same reason.
  const QByteArrayView code = out.View(start);
  if (!Changes(code, key)) {
    out.Truncate(start);
    return;
  }
  if (NeedsTrim(code)) {
    const QByteArray trimmed = code.toByteArray().trimmed();
    out.Truncate(start);
    out += trimmed;
  }
  out += ' ';
}

void PDFGraphicsState::BeginText(StringBuffer& out) {
  if (mInText) return;
  out += "BT\n";
  mInText = true;
  // "BT" puts the line start back to the origin, so the tracked position must follow.
  mLineX = mLineY = 0;
}

void PDFGraphicsState::EndText(StringBuffer& out) {
  if (!mInText) return;
  out += "ET\n";
  mInText = false;
}

void PDFGraphicsState::SetLeading(StringBuffer& out, qint64 thousandths) {
  const qsizetype start = out.Size();
  PDFUtil::AppendNumber(out, double(thousandths) / 1000);
  out += " TL";
  Apply(out, start, kStateLeading);
  // The number is kept beside the text so that MoveTextLine can compare exactly: 14400 is written
  // as "14.4 TL".
  mStack.back().leading = thousandths;
}

PDFGraphicsState::LineMove PDFGraphicsState::MoveTextLine(StringBuffer& out, qint64 x, qint64 y,
                                                          bool mayChangeLeading) {
  const qint64 dx = x - mLineX, dy = y - mLineY;
  // The new position is recorded at once. After NextLine the caller must therefore write "'" or
  // "T*", or the record and the stream disagree.
  mLineX = x, mLineY = y;
  if (dx == 0 && dy == 0) return LineMove::Stay;
  // With a leading of 14400, going from y 700000 to 685600 at the same x needs no operands.
  if (dx == 0 && dy == -Leading()) return LineMove::NextLine;
  // "<step> TL" is never longer than "0 -<step> Td", and "'" shorter than "Tj".
  if (dx == 0 && dy < 0 && mayChangeLeading) {
    SetLeading(out, -dy);
    return LineMove::NextLine;
  }
  PDFUtil::AppendNumber(out, double(dx) / 1000);
  out += ' ';
  PDFUtil::AppendNumber(out, double(dy) / 1000);
  out += " Td ";
  return LineMove::Moved;
}

int PDFDashPattern::Operator_Compare(const PDFDashPattern* other) const {
  if (other && other->OffLength == OffLength && other->Offset == Offset && other->OnLength == OnLength)
    return 0;
  return 1;
}

QByteArray PDFDashPattern::x_GetDashPatternString() const {
  // PDF does not allow a dash array of zeros only, so this case becomes a solid line and Offset is
  // ignored.
  if (OnLength == 0 && OffLength == 0) return "[ ] 0";
  return "[ " + PDFUtil::FStr(OnLength, 3) + ' ' + PDFUtil::FStr(OffLength, 3) + " ] " +
         PDFUtil::FStr(Offset, 3);
}
