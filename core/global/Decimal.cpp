// Decimal digits of doubles and rounding on them.
#include "global/Decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Decimal {

namespace {

// Turns doubles and plain decimal texts into digit strings and rounds on those digits instead of
// on the binary value. fromDouble and fromPlain build a Parts, rounded pads or shortens it, and
// plain writes it as text; roundHalfAway chains these steps and parses the text back into a
// double. Each function that returns a Parts clears the sign of a zero.
void stripLeadingZeros(std::string& digits) {
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    digits = "0";
  } else if (first > 0) {
    digits.erase(0, first);
  }
}

bool allDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// Looks at the digits only, not the sign; an empty fraction counts as zero.
bool Parts::isZero() const {
  return intDigits.find_first_not_of('0') == std::string::npos &&
         fracDigits.find_first_not_of('0') == std::string::npos;
}

std::string Parts::plain() const {
  std::string out;
  if (negative && !isZero()) out += '-';
  out += intDigits;
  if (!fracDigits.empty()) {
    out += '.';
    out += fracDigits;
  }
  return out;
}

std::optional<Parts> fromDouble(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buf[64];
  // Without a precision argument to_chars writes the shortest digits that read back as the same
  // double, so 2.675 arrives as 2.675e+00 and not as its longer binary expansion.
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  if (res.ec != std::errc()) return std::nullopt;
  const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));

  // Scientific form: [-]d[.ddd]e±xx
  Parts p;
  std::size_t pos = 0;
  if (text[pos] == '-') {
    p.negative = true;
    ++pos;
  }
  const auto ePos = text.find('e');
  std::string digits;
  for (std::size_t i = pos; i < ePos; ++i)
    if (text[i] != '.') digits += text[i];
  const int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());

  // value = digits[0].digits[1..] * 10^exponent
  const int intCount = exponent + 1;
  // The exponent places the point: 0.00125 has digits 125 and intCount -2, giving fraction 00125;
  // 1234.5 has intCount 4, giving 1234 and 5; 1e20 needs 20 zeros appended.
  if (intCount <= 0) {
    p.intDigits = "0";
    p.fracDigits = std::string(static_cast<std::size_t>(-intCount), '0') + digits;
  } else if (static_cast<std::size_t>(intCount) >= digits.size()) {
    p.intDigits = digits + std::string(static_cast<std::size_t>(intCount) - digits.size(), '0');
  } else {
    p.intDigits = digits.substr(0, static_cast<std::size_t>(intCount));
    p.fracDigits = digits.substr(static_cast<std::size_t>(intCount));
  }
  stripLeadingZeros(p.intDigits);
  while (!p.fracDigits.empty() && p.fracDigits.back() == '0') p.fracDigits.pop_back();
  if (p.isZero()) p.negative = false;
  return p;
}

std::optional<Parts> fromPlain(std::string_view text) {
  Parts p;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    p.negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Without a dot, substr(0, npos) takes the whole text. A second dot stays in fracPart and fails
  // the digit check. ".5" and "5." are accepted, "." alone is not.
  const auto dot = text.find('.');
  const std::string_view intPart = text.substr(0, dot);
  const std::string_view fracPart = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (intPart.empty() && fracPart.empty()) return std::nullopt;
  if (!allDigits(intPart) || !allDigits(fracPart)) return std::nullopt;
  p.intDigits = intPart.empty() ? std::string("0") : std::string(intPart);
  stripLeadingZeros(p.intDigits);
  p.fracDigits = std::string(fracPart);
  if (p.isZero()) p.negative = false;
  return p;
}

Parts rounded(const Parts& parts, int decimals) {
  if (decimals < 0) decimals = 0;
  const auto keep = static_cast<std::size_t>(decimals);
  Parts r = parts;
  if (r.fracDigits.size() <= keep) {
    r.fracDigits.append(keep - r.fracDigits.size(), '0');
    if (r.isZero()) r.negative = false;
    return r;
  }
  // The first dropped digit decides alone, since 5 or more there is at least half. The sign plays
  // no part, so negative amounts also move away from zero.
  const bool up = r.fracDigits[keep] >= '5';
  r.fracDigits.resize(keep);
  if (up) {
    // Carry through the kept fraction digits, then the integer digits.
    std::string all = r.intDigits + r.fracDigits;
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0 && all[static_cast<std::size_t>(i)] == '9') {
      all[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    // Only nines were left: 9.995 to two decimals turns 999 into 000, then 1000, which splits into
    // 10 and 00.
    if (i < 0) {
      all.insert(all.begin(), '1');
    } else {
      ++all[static_cast<std::size_t>(i)];
    }
    // Split counted from the right, because the carry may have added a digit in front.
    r.intDigits = all.substr(0, all.size() - keep);
    r.fracDigits = all.substr(all.size() - keep);
    stripLeadingZeros(r.intDigits);
  }
  // Rounding can create a zero: -0.004 to two decimals becomes 0.00 without a sign.
  if (r.isZero()) r.negative = false;
  return r;
}

double roundHalfAway(double value, int decimals) {
  const auto parts = fromDouble(value);
  if (!parts) return value;
  const std::string text = rounded(*parts, decimals).plain();
  double out = 0;
  // from_chars expects "." whatever the locale, matching what plain writes.
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

}  // namespace Decimal
