// Escaping of page texts.
#include "Html.h"

#include <charconv>

namespace web {
namespace {

// Appends one code point as UTF-8.
inline void appendUtf8(std::string& out, char32_t u) {
  // The caller must pass no surrogate; appendText replaces lone ones first. Each branch puts the
  // high bits into the lead byte and six bits into each following byte: U+00E9 becomes C3 A9,
  // U+20AC becomes E2 82 AC and U+1F600 becomes F0 9F 98 80.
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    const char b[2] = {static_cast<char>(0xC0 | (u >> 6)), static_cast<char>(0x80 | (u & 0x3F))};
    out.append(b, 2);
  } else if (u < 0x10000) {
    const char b[3] = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                       static_cast<char>(0x80 | (u & 0x3F))};
    out.append(b, 3);
  } else {
    const char b[4] = {static_cast<char>(0xF0 | (u >> 18)), static_cast<char>(0x80 | ((u >> 12) & 0x3F)),
                       static_cast<char>(0x80 | ((u >> 6) & 0x3F)), static_cast<char>(0x80 | (u & 0x3F))};
    out.append(b, 4);
  }
}

// The one escaping loop: markup characters as references, NUL as U+FFFD,
// line ends as <br> when `lines` (CR LF and a lone CR count as one), the
// rest as UTF-8. Runs of plain ASCII are copied in one piece.
void appendText(std::string& out, QStringView text, bool lines) {
  const char16_t* p = text.utf16();
  const qsizetype n = text.size();
  out.reserve(out.size() + static_cast<std::size_t>(n) + 16);
  qsizetype i = 0;
  while (i < n) {
    // A run of ASCII that needs no reference.
    qsizetype j = i;
    while (j < n) {
      const char16_t c = p[j];
      if (c >= 0x80 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'' || c == 0 ||
          (lines && (c == '\n' || c == '\r')))
        break;
      ++j;
    }
    // Each unit of the run is below 0x80, so narrowing it to one byte loses nothing and the output
    // grows by exactly j - i bytes.
    if (j > i) {
      const std::size_t at = out.size();
      out.resize(at + static_cast<std::size_t>(j - i));
      char* d = out.data() + at;
      for (qsizetype k = i; k < j; ++k) *d++ = static_cast<char>(p[k]);
      i = j;
      // A text that ends with a plain run stops here; reading p[i] below would go past its end.
      if (i == n) break;
    }
    const char16_t c = p[i];
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case 0:
        appendUtf8(out, 0xFFFD);
        break;
      case '\r':
        // Skips the CR so that the common step at the loop's end passes the LF, and the pair gives
        // one line break.
        if (i + 1 < n && p[i + 1] == '\n') ++i;
        out += "<br>";
        break;
      case '\n':
        out += "<br>";
        break;
      default:
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000) {
          // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
          // step after it passes the second half.
          appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00));
          ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
          appendUtf8(out, 0xFFFD);
        } else {
          appendUtf8(out, c);
        }
    }
    ++i;
  }
}

}  // namespace

// Looks at each input character once, so the ampersand of a reference just written is not escaped
// again. Surrogates pass through unchanged, since the result is still UTF-16.
QString escape(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 8);
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out += QLatin1String("&amp;");
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '"':
        out += QLatin1String("&quot;");
        break;
      case '\'':
        out += QLatin1String("&#39;");
        break;
      case 0:
        out += QChar(0xFFFD);
        break;
      default:
        out += c;
    }
  }
  return out;
}

QString escapeLines(const QString& text) {
  QString t = text;
  // CR LF must shrink to LF before lone CRs are turned into LF, or each pair would give two
  // breaks. The break tags go in after escaping, which would otherwise turn their angle brackets
  // into references.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return escape(t).replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

void appendEscaped(std::string& out, QStringView text) { appendText(out, text, false); }

void appendEscapedLines(std::string& out, QStringView text) { appendText(out, text, true); }

void appendInt(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room. It writes no terminating NUL, hence the append by range.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

const std::string& EscapedText::of(const QString& text, bool lines) {
  if (valid_ && lines == lines_ && text.size() == source_.size()) {
    // source_ shares the text's data and so keeps it alive: the address cannot pass to another
    // text, and an edit of the caller's string detaches it to a new one. The same address
    // therefore means the same text.
    if (text.constData() == source_.constData()) return bytes_;
    if (text == source_) {
      source_ = text;  // shares the new data: the next test is the pointer's
      return bytes_;
    }
  }
  {
    // Remakes the bytes in place, so a reference returned earlier shows the new content; callers
    // use it before asking again.
    bytes_.clear();
    appendText(bytes_, text, lines);
    source_ = text;
    lines_ = lines;
    valid_ = true;
  }
  return bytes_;
}

}  // namespace web
