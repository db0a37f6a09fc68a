// Parsing of event posts and cookies.
#include "EventRequest.h"

#include <sodium.h>

#include <QByteArray>

namespace web {
namespace {

// Turns the raw text of a browser's post or cookie header into checked values. Posts pass through
// two layers: the form is split and percent-decoded into a map first, then its reserved names are
// sorted into the request's members and the "f:" names into its field map. A malformed encoding
// refuses the whole post, while a number that is unreadable or out of range is dropped alone. The
// session id is written and read in one shape, 32 lowercase hex digits, so the two functions for
// it must change together.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes one name or value ("+" is a blank) into UTF-8 text.
std::optional<QString> decode(std::string_view in) {
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(in.size()));
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char c = in[i];
    if (c == '+') {
      bytes += ' ';
    } else if (c == '%') {
      // Both digits must lie inside the input: "%41" has size 3 and passes at i = 0, "%4" is
      // refused.
      if (i + 2 >= in.size()) return std::nullopt;
      const int hi = hexValue(in[i + 1]);
      const int lo = hexValue(in[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // "%C3" gives 12 * 16 + 3 = 195, one byte of a UTF-8 sequence, so text is made only after
      // all bytes are gathered.
      bytes += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      bytes += c;
    }
  }
  // Only valid UTF-8 becomes text; a NUL is refused as well.
  if (bytes.contains('\0')) return std::nullopt;
  const QString text = QString::fromUtf8(bytes);
  // fromUtf8() replaces invalid sequences instead of failing, so encoding the text again and
  // comparing reveals them.
  if (text.toUtf8() != bytes) return std::nullopt;
  return text;
}

// Leaves `out` untouched on failure, so callers keep the value it held before.
bool toInt(const QString& text, int lo, int hi, int& out) {
  bool ok = false;
  const int v = text.toInt(&ok);
  if (!ok || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

std::optional<std::map<QString, QString>> parseForm(std::string_view body) {
  if (body.size() > kMaxBody) return std::nullopt;
  std::map<QString, QString> out;
  std::size_t count = 0;
  std::size_t pos = 0;
  // An empty body or a trailing "&" reaches pos == size, where substr() is still valid and yields
  // an empty pair.
  while (pos <= body.size()) {
    std::size_t end = body.find('&', pos);
    if (end == std::string_view::npos) end = body.size();
    const std::string_view pair = body.substr(pos, end - pos);
    if (!pair.empty()) {
      // Counts pairs rather than distinct names, so repeating a name uses up the limit too.
      if (++count > kMaxFields) return std::nullopt;
      const std::size_t eq = pair.find('=');
      const auto name = decode(pair.substr(0, eq));
      // A pair without "=" is a name with an empty value.
      const auto value = decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
      if (!name || !value) return std::nullopt;
      // The last of several pairs with the same name wins.
      out[*name] = *value;
    }
    if (end == body.size()) break;
    pos = end + 1;
  }
  return out;
}

std::optional<EventRequest> parseEvent(std::string_view body) {
  const auto form = parseForm(body);
  if (!form) return std::nullopt;
  EventRequest ev;
  for (const auto& [name, value] : *form) {
    if (name == QLatin1String("_ctl")) {
      ev.control = value;
    } else if (name == QLatin1String("_ev")) {
      ev.event = value;
    } else if (name == QLatin1String("_arg")) {
      toInt(value, 0, 1000000, ev.argument);
    } else if (name == QLatin1String("_w")) {
      toInt(value, 1, 100000, ev.windowWidth);
    } else if (name == QLatin1String("_h")) {
      toInt(value, 1, 100000, ev.windowHeight);
    } else if (name == QLatin1String("_sb")) {
      toInt(value, 0, 100, ev.scrollbarWidth);
    } else if (name == QLatin1String("_seq")) {
      bool ok = false;
      const qlonglong n = value.toLongLong(&ok);
      if (ok && n >= 0) ev.pageSequence = n;
    } else if (name == QLatin1String("_dpr")) {
      bool ok = false;
      const double r = value.toDouble(&ok);
      // A NaN fails both comparisons and is dropped as well.
      if (ok && r >= 0.25 && r <= 8.0) ev.pixelRatio = r;
    } else if (name.startsWith(QLatin1String("f:")) && name.size() > 2) {
      // "f:a.b" stores its value under "a.b"; a bare "f:" names no field and is skipped.
      ev.fields[name.mid(2)] = value;
    }
  }
  if (ev.event.isEmpty()) return std::nullopt;
  return ev;
}

QString sessionIdFromCookie(std::string_view header) {
  const std::string_view key = kSessionCookie;
  std::size_t pos = 0;
  while (pos < header.size()) {
    std::size_t end = header.find(';', pos);
    if (end == std::string_view::npos) end = header.size();
    std::string_view item = header.substr(pos, end - pos);
    while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) item.remove_prefix(1);
    while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.remove_suffix(1);
    // The exact length and the "=" right after the key keep out longer names that merely begin
    // with it.
    if (item.size() == key.size() + 1 + 32 && item.substr(0, key.size()) == key && item[key.size()] == '=') {
      const std::string_view value = item.substr(key.size() + 1);
      bool hex = true;
      for (const char c : value) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
      // The first well-formed match wins; a malformed one is passed over and the search goes on.
      if (hex) return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
    }
    pos = end + 1;
  }
  return QString();
}

QString newSessionId() {
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  // 16 random bytes become 32 digits, and toHex() writes them in the lowercase that
  // sessionIdFromCookie() demands.
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex());
}

}  // namespace web
