// Graphics-state tracking and dash patterns.
#include "PDFState.h"

#include "PDFUtil.h"

QByteArray PDFGraphicsState::Pop() {
  if (mStack.size() > 1) mStack.pop_back();
  return QByteArrayLiteral("Q");
}

QByteArray PDFGraphicsState::Push() {
  mStack.push_back(mStack.back());
  return QByteArrayLiteral("q");
}

PDFGraphicsState::Setting& PDFGraphicsState::State::At(int key) {
  if (key >= 0 && key < 16) return table[size_t(key)];
  for (auto& [k, setting] : other)
    if (k == key) return setting;
  return other.emplace_back(key, Setting{}).second;
}

bool PDFGraphicsState::Changes(QByteArrayView code, int key) {
  Setting& in = mStack.back().At(key);
  if (in.length == code.size() && QByteArrayView(mTexts.constData() + in.offset, in.length) == code)
    return false;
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
