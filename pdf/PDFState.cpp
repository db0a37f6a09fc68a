// Graphics-state tracking and dash patterns.
#include "PDFState.h"

#include "PDFUtil.h"

QByteArray PDFGraphicsState::Pop() {
  if (mStack.size() > 1) mStack.pop_back();
  return "Q";
}

QByteArray PDFGraphicsState::Push() {
  mStack.push_back(mStack.back());
  return "q";
}

QByteArray PDFGraphicsState::Process(const QByteArray& code, int key) {
  State& s = mStack.back();
  const auto it = s.find(key);
  if (it != s.end() && it->second == code) return {};
  s[key] = code;
  if (!code.isEmpty() && code.front() != ' ' && code.back() != ' ') return code + ' ';
  return code.trimmed() + ' ';
}

int PDFDashPattern::Operator_Compare(const PDFDashPattern* other) const {
  if (other && other->OffLength == OffLength && other->Offset == Offset && other->OnLength == OnLength)
    return 0;
  return 1;
}

QByteArray PDFDashPattern::x_GetDashPatternString() const {
  if (OnLength == 0 && OffLength == 0) return "[ ] 0";
  return "[ " + PDFUtil::FStr(OnLength, 3) + ' ' + PDFUtil::FStr(OffLength, 3) + " ] " +
         PDFUtil::FStr(Offset, 3);
}
