// Import price calculator arithmetic: running sums in euros, left to right.
#include "ImportCalc.h"

#include "global/NumberFormat.h"
#include "global/VazizoduFormat.h"

namespace ImportCalc {

namespace {
// The longest text a number can reasonably take; anything beyond is not
// looked at, so reading stays bounded whatever is pasted.
constexpr int kMaxNumberChars = 40;

bool numberChar(QChar c) {
  return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-') ||
         c == QLatin1Char('+');
}
}  // namespace

double readAmount(const QString& text) {
  const QString t = text.trimmed();
  // The run of characters a German number can be made of.
  int end = 0;
  while (end < t.size() && end < kMaxNumberChars && numberChar(t.at(end))) ++end;
  // The longest beginning of that run that reads as a number.
  for (int n = end; n > 0; --n) {
    bool ok = false;
    const double v = NumberFormat::parseDouble(t.left(n), &ok);
    if (ok) return v;
  }
  return 0.0;
}

QString writeAmount(double value) { return Vazizodu::CurrencyFormat(value); }

LandResults land(const std::array<double, kLandInputs>& in) {
  LandResults r{};
  r[0] = in[LP] - in[LD] - in[LC];          // EXW
  r[1] = r[0] + in[LK1] + in[LL] + in[LW];  // FCA
  r[2] = r[1] + in[LK2];                    // DAF
  r[3] = r[2] + in[LK3] + in[LA];           // CIP
  r[4] = r[3] + in[LU];                     // DDU
  r[5] = r[4] + in[LT];                     // DDP
  return r;
}

SeaResults sea(const std::array<double, kSeaInputs>& in) {
  SeaResults r{};
  r[0] = in[SP] - in[SD] - in[SC];          // EXW
  r[1] = r[0] + in[SK1] + in[SX] + in[SW];  // FAS
  r[2] = r[1] + in[SH];                     // FOB
  r[3] = r[2] + in[SS];                     // CFR
  r[4] = r[3] + in[SA];                     // CIF
  r[5] = r[4] + in[SU] + in[SK2];           // DDU
  r[6] = r[5] + in[ST];                     // DDP
  return r;
}

}  // namespace ImportCalc
