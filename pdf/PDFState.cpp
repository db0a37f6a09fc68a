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

const QByteArray* PDFGraphicsState::State::Find(int key) const {
  if (key >= 0 && key < 16) return known[size_t(key)] ? &text[size_t(key)] : nullptr;
  const auto it = other.find(key);
  return it == other.end() ? nullptr : &it->second;
}

void PDFGraphicsState::State::Set(int key, const QByteArray& code) {
  if (key >= 0 && key < 16) {
    text[size_t(key)] = code;
    known[size_t(key)] = true;
  } else {
    other[key] = code;
  }
}

QByteArray PDFGraphicsState::Process(const QByteArray& code, int key) {
  State& s = mStack.back();
  if (const QByteArray* in = s.Find(key); in && *in == code) return {};
  s.Set(key, code);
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
