// German number patterns and number reading.
#include "global/NumberFormat.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <vector>

namespace NumberFormat {

namespace {

// Turns numbers into German text and German text back into numbers. Both formatters meet in
// format() on Decimal::Parts, which splits the pattern into sections of tokens, picks one by sign
// and zero, and has formatSection() write it with the digits from numberText(). Reading runs
// through parse(), which strips blanks, currency sign and sign, settles what each point means and
// hands a plain "." notation to Decimal; parseDouble() and parseInteger() build on it. Digits are
// kept as decimal strings, so rounding and scaling see no binary fraction. No state is kept
// between calls.
struct Token {
  QChar ch;
  bool literal;  // escaped or quoted: never a pattern character
};

// Starts with one empty section, so sections[0] exists for callers whatever the pattern. Quotes
// and backslashes are used up here and leave only the literal flag behind. Inside quotes a
// backslash or ";" is plain text, and a backslash at the very end of the pattern is written as
// itself.
std::vector<std::vector<Token>> splitSections(const QString& pattern) {
  std::vector<std::vector<Token>> sections(1);
  bool quoted = false;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('"')) {
      quoted = !quoted;
      continue;
    }
    if (quoted) {
      sections.back().push_back({c, true});
    } else if (c == QLatin1Char('\\') && i + 1 < pattern.size()) {
      sections.back().push_back({pattern.at(++i), true});
    } else if (c == QLatin1Char(';')) {
      sections.emplace_back();
    } else {
      sections.back().push_back({c, false});
    }
  }
  return sections;
}

bool isPlaceholder(const Token& t) {
  return !t.literal && (t.ch == QLatin1Char('#') || t.ch == QLatin1Char('0'));
}

bool isSeparator(const Token& t) {
  return !t.literal && (t.ch == QLatin1Char('.') || t.ch == QLatin1Char(','));
}

// Shifts the decimal point two places on the digits themselves, so nothing is lost: "0" and "125"
// become "012" and "5", then "12" and "5" once the leading zeros go. With no fraction digits left,
// a "0" is appended instead, so 3 becomes 300.
Decimal::Parts times100(Decimal::Parts p) {
  for (int i = 0; i < 2; ++i) {
    if (p.fracDigits.empty()) {
      p.intDigits += '0';
    } else {
      p.intDigits += p.fracDigits.front();
      p.fracDigits.erase(0, 1);
    }
  }
  // A value of all zeros must keep one digit: numberText() compares the integer part with "0" to
  // recognise it.
  const auto first = p.intDigits.find_first_not_of('0');
  p.intDigits = first == std::string::npos ? std::string("0") : p.intDigits.substr(first);
  return p;
}

// Expects bare digits without a sign, which would be counted as a digit. A point goes in where the
// number of digits still to come divides by three: 1234567 has seven digits, so points fall before
// the second and the fifth.
QString groupDigits(const QString& digits) {
  QString out;
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
    out += digits.at(i);
  }
  return out;
}

// The digits of `value` laid out by the placeholders of tokens[start..end].
QString numberText(const Decimal::Parts& value, const std::vector<Token>& tokens, std::size_t start,
                   std::size_t end) {
  int minInt = 0, fracRequired = 0, fracOptional = 0;
  bool grouping = false, inFraction = false;
  for (std::size_t i = start; i <= end; ++i) {
    // Quoted or escaped characters are skipped here and, lying between the first and last
    // placeholder, are not written by formatSection() either.
    const Token& t = tokens[i];
    if (t.literal) continue;
    if (t.ch == QLatin1Char('.')) {
      inFraction = true;
    } else if (t.ch == QLatin1Char(',')) {
      if (!inFraction) grouping = true;
    } else if (t.ch == QLatin1Char('0')) {
      (inFraction ? fracRequired : minInt)++;
    } else if (t.ch == QLatin1Char('#')) {
      if (inFraction) ++fracOptional;
    }
  }
  // Rounding goes to the most decimals the pattern can show; the optional ones are trimmed
  // afterwards. Under "0.0#", 1.504 is rounded to 1.50 and then shortened to "1,5".
  const Decimal::Parts r = Decimal::rounded(value, fracRequired + fracOptional);
  QString intText = QString::fromStdString(r.intDigits);
  // A lone zero disappears when no "0" asks for an integer digit, which is how 0.5 under "#.00"
  // becomes ",50". Zero under "#" alone therefore gives empty text.
  if (intText == QLatin1String("0") && minInt == 0) intText.clear();
  while (intText.size() < minInt) intText.prepend(QLatin1Char('0'));
  // Grouping comes after the padding so that filled-in zeros are grouped too: 12 under "0,000"
  // gives "0.012".
  if (grouping) intText = groupDigits(intText);

  std::string frac = r.fracDigits;
  while (static_cast<int>(frac.size()) > fracRequired && frac.back() == '0') frac.pop_back();
  if (frac.empty()) return intText;
  return intText + QLatin1Char(',') + QString::fromStdString(frac);
}

// Formats |value| with one section; `negative` decides what the sign
// markers write, `autoSign` whether a minus goes before the digits when the
// section marks no place for it.
QString formatSection(Decimal::Parts value, const std::vector<Token>& tokens, bool negative, bool autoSign) {
  // From here on `value` is only a magnitude; the sign travels in `negative` alone.
  value.negative = false;
  bool percent = false;
  for (const Token& t : tokens)
    if (!t.literal && t.ch == QLatin1Char('%')) percent = true;
  // Scaling has to precede the rounding in numberText(): 0.1234 under "0.0 %" becomes 12.34 and
  // then "12,3 %".
  if (percent) value = times100(value);

  // `start` equal to tokens.size() stands for a section without placeholders, such as one of
  // quoted text only.
  std::size_t start = tokens.size(), end = 0;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (isPlaceholder(tokens[i])) {
      if (start == tokens.size()) start = i;
      end = i;
    }
  }
  const bool hasNumber = start != tokens.size();
  // Separators directly before the first placeholder belong to the number. Without this step the
  // point of ".00" would be left outside as text and both zeros would count as integer digits.
  if (hasNumber)
    while (start > 0 && isSeparator(tokens[start - 1])) --start;

  bool marked = false;
  for (const Token& t : tokens)
    if (!t.literal && (t.ch == QLatin1Char('-') || t.ch == QLatin1Char('+'))) marked = true;

  // A number that shows as zero gets no minus sign.
  const QString digits = hasNumber ? numberText(value, tokens, start, end) : QString();
  // A section without placeholders shows no digits to judge by, so the value itself decides.
  // Otherwise the rounded digits do: -0.004 under "0.00" shows "0,00" and loses its minus.
  bool shownNonZero = !hasNumber && !value.isZero();
  for (QChar c : digits)
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) shownNonZero = true;
  const bool minus = negative && shownNonZero;

  QString out;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    if (hasNumber && i == start) {
      if (autoSign && !marked && minus) out += QLatin1Char('-');
      out += digits;
      // Jumps to the last placeholder; the loop's own step then goes on behind the number.
      i = end;
      continue;
    }
    const Token& t = tokens[i];
    if (!t.literal && t.ch == QLatin1Char('-')) {
      if (minus) out += QLatin1Char('-');
    } else if (!t.literal && t.ch == QLatin1Char('+')) {
      out += minus ? QLatin1Char('-') : QLatin1Char('+');
    } else {
      out += t.ch;
    }
  }
  return out;
}

QString plainGerman(const Decimal::Parts& p) {
  QString s = QString::fromStdString(p.plain());
  s.replace(QLatin1Char('.'), QLatin1Char(','));
  return s;
}

// Groups of a grouped whole number: a first group of one to three digits
// that does not start with "0" ("0.125" is no grouped number), then groups
// of exactly three.
bool validGroups(const QStringList& groups) {
  if (groups.isEmpty() || groups.first().isEmpty() || groups.first().size() > 3) return false;
  if (groups.first().startsWith(QLatin1Char('0'))) return false;
  for (qsizetype i = 1; i < groups.size(); ++i)
    if (groups.at(i).size() != 3) return false;
  return true;
}

// Accepts ASCII digits only, and also an empty string, which parse() needs for ",5" and "5,".
bool digitsOnly(const QString& s) {
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

}  // namespace

QString format(const Decimal::Parts& value, const QString& pattern) {
  if (pattern.isEmpty()) return plainGerman(value);
  const auto sections = splitSections(pattern);
  // The zero section is for values that are exactly zero. 0.001 under three sections still takes
  // the first one, even if it shows as "0,00".
  if (sections.size() >= 3 && value.isZero()) return formatSection(value, sections[2], false, false);
  // The automatic sign is off here because the section carries its own notation: -1.5 under
  // "0.00;(0.00)" gives "(1,50)".
  if (sections.size() >= 2 && value.negative && !value.isZero())
    return formatSection(value, sections[1], true, false);
  return formatSection(value, sections[0], value.negative, true);
}

QString format(double value, const QString& pattern) {
  // NaN and infinity have no decimal digits, so they must be dealt with before the result of
  // fromDouble() is dereferenced.
  if (std::isnan(value)) return QStringLiteral("NaN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("∞") : QStringLiteral("-∞");
  return format(*Decimal::fromDouble(value), pattern);
}

// Adding 1 before negating avoids the overflow that negating the smallest value would cause: -5
// becomes -4, then 4, then 5.
QString formatInteger(std::int64_t value) {
  const bool negative = value < 0;
  // Magnitude as unsigned, so the smallest value has its digits too.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(value + 1)) + 1u : static_cast<std::uint64_t>(value);
  QString out = groupDigits(QString::number(magnitude));
  if (negative) out.prepend(QLatin1Char('-'));
  return out;
}

std::optional<Decimal::Parts> parse(const QString& input, Unit unit) {
  QString s = input;
  s.replace(QChar(0x00A0), QLatin1Char(' '));
  s.replace(QChar(0x202F), QLatin1Char(' '));
  s = s.trimmed();
  if (unit == Unit::Currency) {
    // At most one sign is taken from each end, and before the minus is looked for, so "€ -5" is
    // read while "-€5" is refused.
    if (s.endsWith(QStringLiteral("€"))) s.chop(1);
    if (s.startsWith(QStringLiteral("€"))) s.remove(0, 1);
    s = s.trimmed();
  }

  bool negative = false;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    negative = s.startsWith(QLatin1Char('-'));
    s = s.mid(1).trimmed();
  }
  if (s.isEmpty()) return std::nullopt;

  QString intPart, fracPart;
  const qsizetype comma = s.indexOf(QLatin1Char(','));
  if (comma >= 0) {
    if (s.indexOf(QLatin1Char(','), comma + 1) >= 0) return std::nullopt;
    intPart = s.left(comma);
    fracPart = s.mid(comma + 1);
    if (fracPart.contains(QLatin1Char('.'))) return std::nullopt;
    if (intPart.contains(QLatin1Char('.'))) {
      const QStringList groups = intPart.split(QLatin1Char('.'));
      // Beside a decimal comma a point can only group, so "1234.567,8" is refused, although
      // "1234.567" alone is a decimal number.
      if (!validGroups(groups)) return std::nullopt;
      intPart = groups.join(QString());
    }
  } else if (s.contains(QLatin1Char('.'))) {
    const QStringList groups = s.split(QLatin1Char('.'));
    // Grouping is tried first, so "1.234" is 1234. Only if that fails may a single point be
    // decimal: "1234.567" and ".5" are read that way.
    if (validGroups(groups)) {
      intPart = groups.join(QString());
    } else if (groups.size() == 2) {
      intPart = groups.at(0);
      fracPart = groups.at(1);
    } else {
      return std::nullopt;
    }
  } else {
    intPart = s;
  }
  if (intPart.isEmpty() && fracPart.isEmpty()) return std::nullopt;
  // Catches all that the steps above let through, such as inner blanks, letters or a second sign,
  // since validGroups() looks at lengths and not at characters.
  if (!digitsOnly(intPart) || !digitsOnly(fracPart)) return std::nullopt;

  std::string plain = negative ? "-" : "";
  plain += intPart.isEmpty() ? std::string("0") : intPart.toStdString();
  if (!fracPart.isEmpty()) plain += "." + fracPart.toStdString();
  return Decimal::fromPlain(plain);
}

double parseDouble(const QString& text, bool* ok, Unit unit) {
  const auto parts = parse(text, unit);
  double out = 0;
  bool good = false;
  if (parts) {
    const std::string plain = parts->plain();
    // from_chars() reads "." whatever the locale. A number too large for a double is reported as
    // no number, with 0 as the result.
    const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), out);
    good = res.ec == std::errc() && std::isfinite(out);
    if (!good) out = 0;
  }
  if (ok) *ok = good;
  return out;
}

std::int64_t parseInteger(const QString& text, bool* ok, Unit unit) {
  const auto parts = parse(text, unit);
  std::int64_t out = 0;
  bool good = false;
  if (parts && parts->fracDigits.find_first_not_of('0') == std::string::npos) {
    // The sign is converted together with the digits, because the smallest 64-bit value has no
    // positive counterpart to negate.
    std::string digits = parts->negative ? "-" + parts->intDigits : parts->intDigits;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    good = res.ec == std::errc() && res.ptr == digits.data() + digits.size();
    if (!good) out = 0;
  }
  if (ok) *ok = good;
  return out;
}

}  // namespace NumberFormat
