// Shared helpers of the PDF library.
#include "PDFUtil.h"

#include "PDFFont.h"
#include "PDFState.h"
#include "global/VexaTime.h"

#include <algorithm>
#include <charconv>

#include <zlib.h>
#include <cmath>

namespace PDFUtil {

namespace {
// The general path: std::to_chars with `decimals` decimals, then trailing
// zeros, a trailing point and a "-0" dropped. Returns the text's length in buf.
qsizetype FixedText(char (&buf)[400], double value, int decimals) {
  if (!std::isfinite(value)) {
    buf[0] = '0';
    return 1;
  }
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) {
    buf[0] = '0';
    return 1;
  }
  char* end = res.ptr;
  if (std::find(buf, end, '.') != end) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') {
    buf[0] = '0';
    return 1;
  }
  return end - buf;
}

// Writes the decimal digits of n so that they end at end; returns the first.
char* DigitsBefore(char* end, quint64 n) {
  do {
    *--end = char('0' + n % 10);
    n /= 10;
  } while (n);
  return end;
}

template <typename Out>
void AppendIntegerTo(Out& out, qint64 value) {
  char buf[24];
  char* end = buf + sizeof buf;
  char* p = DigitsBefore(end, value < 0 ? 0 - quint64(value) : quint64(value));
  if (value < 0) *--p = '-';
  out.append(p, end - p);
}

template <typename Out>
void AppendNumberTo(Out& out, double value) {
  // Fast path in whole thousandths. Below 1e9 the product has an error far
  // below 0.01, so a product at most 0.49 from a whole number rounds to that
  // number exactly as the decimal expansion would; anything closer to a tie
  // (and NaN, infinities, large values) takes the general path.
  if (std::fabs(value) < 1e9) {
    const double scaled = value * 1000;
    const double whole = std::nearbyint(scaled);
    if (std::fabs(scaled - whole) <= 0.49) {
      const qint64 n = static_cast<qint64>(whole);
      const quint64 u = n < 0 ? 0 - quint64(n) : quint64(n);
      char buf[32];
      char* end = buf + 24;
      if (const unsigned frac = unsigned(u % 1000)) {
        end[0] = '.', end[1] = char('0' + frac / 100), end[2] = char('0' + frac / 10 % 10),
        end[3] = char('0' + frac % 10);
        int len = 4;
        while (end[len - 1] == '0') --len;
        end += len;
      }
      char* p = DigitsBefore(buf + 24, u / 1000);
      if (n < 0) *--p = '-';
      out.append(p, end - p);
      return;
    }
  }
  char buf[400];
  out.append(buf, FixedText(buf, value, 3));
}

// StringBuffer under the name QByteArray uses.
struct BufferOut {
  StringBuffer& b;
  void append(const char* p, qsizetype n) { b.Append(p, n); }
};
}  // namespace

QByteArray FStr(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 10);
  QByteArray s;
  if (decimals == 3) {
    AppendNumberTo(s, value);
  } else {
    char buf[400];
    s.append(buf, FixedText(buf, value, decimals));
  }
  return s;
}

void AppendNumber(QByteArray& out, double value) { AppendNumberTo(out, value); }
void AppendNumber(StringBuffer& out, double value) {
  BufferOut o{out};
  AppendNumberTo(o, value);
}
void AppendInteger(QByteArray& out, qint64 value) { AppendIntegerTo(out, value); }
void AppendInteger(StringBuffer& out, qint64 value) {
  BufferOut o{out};
  AppendIntegerTo(o, value);
}

QByteArray EncodeStringForPDF(const QString& text) {
  QByteArray out;
  out.reserve(2 + text.size() * 2 + 8);
  out.append('\xFE').append('\xFF');
  auto put = [&out](char b) {
    if (b == '\\' || b == '(' || b == ')') {
      out.append('\\').append(b);
    } else if (b == '\r') {
      out.append("\\r");  // a raw CR inside a string would be read as a line feed
    } else {
      out.append(b);
    }
  };
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    put(static_cast<char>(u >> 8));
    put(static_cast<char>(u & 0xFF));
  }
  return out;
}

QByteArray GetPDFColorCode(bool fill, PDFColor fillColor, bool stroke, PDFColor strokeColor,
                           qint64 colorSpace, PDFGraphicsState& state) {
  StringBuffer out;
  AppendPDFColorCode(out, fill, fillColor, stroke, strokeColor, colorSpace, state);
  return out.ToString();
}

void AppendPDFColorCode(StringBuffer& out, bool fill, PDFColor fillColor, bool stroke, PDFColor strokeColor,
                        qint64 colorSpace, PDFGraphicsState& state) {
  if (colorSpace != 0 && colorSpace != 1) return;
  static const std::vector<QByteArray> kByte = [] {
    std::vector<QByteArray> t;
    for (int i = 0; i < 256; ++i) t.push_back(FStr(i / 255.0, 3));
    return t;
  }();
  auto components = [colorSpace, &out](PDFColor c) {
    if (colorSpace == 0) {
      out += kByte[c.red], out += ' ', out += kByte[c.green], out += ' ', out += kByte[c.blue];
      return;
    }
    // CMYK from the colour's cyan, magenta and yellow values (255 - RGB).
    const int cy = 255 - c.red, mg = 255 - c.green, ye = 255 - c.blue;
    const int k = std::min({cy, mg, ye});
    for (const int v : {cy - k, mg - k, ye - k}) {
      AppendNumber(out, v / 255.0);
      out += ' ';
    }
    AppendNumber(out, k / 255.0);
  };
  if (fill) {
    const qsizetype start = out.Size();
    components(fillColor);
    out += colorSpace == 0 ? " rg" : " k";
    state.Apply(out, start, kStateFillColor);
  }
  if (stroke) {
    const qsizetype start = out.Size();
    components(strokeColor);
    out += colorSpace == 0 ? " RG" : " K";
    state.Apply(out, start, kStateStrokeColor);
  }
}

PDFMatrix GetTransformMatrix(const PDFVector* position, double height, double rotation,
                             const PDFVector* pointOfRotation, const PDFVector* scale,
                             const PDFVector* pointOfScale, const PDFVector* extraScale) {
  PDFMatrix m;
  if (extraScale) m = m * PDFMatrix(extraScale->X, 0, 0, extraScale->Y, 0, 0);
  if (position)
    m = m * PDFMatrix(1, 0, 0, 1, position->X, height - position->Y);
  else
    m = m * PDFMatrix(1, 0, 0, 1, 0, height);
  if (scale && pointOfScale && !(scale->X == 1 && scale->Y == 1)) {
    const double px = pointOfScale->X, py = height - pointOfScale->Y;
    m = m * PDFMatrix(1, 0, 0, 1, -px, -py) * PDFMatrix(scale->X, 0, 0, scale->Y, 0, 0) *
        PDFMatrix(1, 0, 0, 1, px, py);
  }
  if (pointOfRotation && rotation != 0) {
    const double px = pointOfRotation->X, py = height - pointOfRotation->Y;
    const double c = std::cos(rotation), s = std::sin(rotation);
    m = m * PDFMatrix(1, 0, 0, 1, -px, -py) * PDFMatrix(c, s, -s, c, 0, 0) * PDFMatrix(1, 0, 0, 1, px, py);
  }
  return m;
}

QByteArray GetTransformCode(const PDFVector* position, double height, double rotation,
                            const PDFVector* pointOfRotation, const PDFVector* scale,
                            const PDFVector* pointOfScale, const PDFVector* extraScale) {
  return GetTransformMatrix(position, height, rotation, pointOfRotation, scale, pointOfScale, extraScale)
      .PDFCode(false);
}

namespace {
template <typename Better>
PDFVectorRef Pick(const std::vector<PDFVectorRef>& points, Better better) {
  PDFVectorRef best = points.at(0);
  for (const PDFVectorRef& p : points)
    if (better(*p, *best)) best = p;
  return best;
}
}  // namespace

PDFVectorRef MinX(const std::vector<PDFVectorRef>& p) {
  return Pick(p, [](const PDFVector& a, const PDFVector& b) { return a.X < b.X; });
}
PDFVectorRef MinY(const std::vector<PDFVectorRef>& p) {
  return Pick(p, [](const PDFVector& a, const PDFVector& b) { return a.Y < b.Y; });
}
PDFVectorRef MaxX(const std::vector<PDFVectorRef>& p) {
  return Pick(p, [](const PDFVector& a, const PDFVector& b) { return a.X > b.X; });
}
PDFVectorRef MaxY(const std::vector<PDFVectorRef>& p) {
  return Pick(p, [](const PDFVector& a, const PDFVector& b) { return a.Y > b.Y; });
}

double MaxD(const std::vector<double>& values) {
  if (values.empty()) return 0;
  return *std::max_element(values.begin(), values.end());
}

QString GenerateLongFontName(const QString& name, bool bold, bool italic) {
  QString s = name;
  if (bold) s += QStringLiteral(" Bold");
  if (italic) s += QStringLiteral(" Italic");
  return s;
}

namespace {
std::map<QString, std::shared_ptr<PDFFont>>& FontCache() {
  static std::map<QString, std::shared_ptr<PDFFont>> cache;
  return cache;
}
}  // namespace

std::shared_ptr<PDFFont> CreateOrGetCachedFont(const std::shared_ptr<PDFFont>& font,
                                               const QString& longName) {
  auto& cache = FontCache();
  const auto it = cache.find(longName);
  if (it != cache.end()) return it->second;
  font->LoadFontData();  // throws; a font that did not load is not cached
  cache.emplace(longName, font);
  return font;
}

void ClearFontCache() { FontCache().clear(); }

std::shared_ptr<PDFFont> CreateOrGetFont(PDFFontMap& fonts, PDFObjectList& objects, const QString& name,
                                         bool bold, bool italic, bool embedFonts) {
  const QString longName = GenerateLongFontName(name, bold, italic);
  if (const auto it = fonts.find(longName); it != fonts.end()) return it->second;
  std::shared_ptr<PDFFont> font =
      CreateOrGetCachedFont(std::make_shared<PDFFont>(name, bold, italic), longName);
  // Two faces may share a PostScript name; each gets its own resource name.
  const QByteArray base = font->PostScriptNameAsPDFName();
  QByteArray resourceName = base;
  for (int n = 2;; ++n) {
    const bool taken = std::any_of(fonts.begin(), fonts.end(),
                                   [&](const auto& kv) { return kv.second->ResourceName() == resourceName; });
    if (!taken) break;
    resourceName = base + '+' + QByteArray::number(n);
  }
  font->BeginWrite(resourceName);
  fonts.emplace(longName, font);
  PDFDocumentInfoForPDFPage info;
  info.EmbedFonts = embedFonts;
  font->x_AddObjects(objects, &info);
  return font;
}

QByteArray EncodeTextForPDFWithFont(const QString& text, const PDFFont& font) {
  StringBuffer out;
  AppendTextForPDFWithFont(out, text, font);
  return out.ToString();
}

void AppendTextForPDFWithFont(StringBuffer& out, QStringView text, const PDFFont& font) {
  if (text.isEmpty()) return;
  // At most two bytes per character and the parentheses.
  char* const first = out.Open(2 * text.size() + 2);
  char* p = first;
  *p++ = '(';
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t code = text[i].unicode();
    // A surrogate pair is one character; a lone half is none the code page has.
    if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
      ++i;
    } else if (QChar::isSurrogate(code)) {
      code = 0xFFFD;
    }
    const char b = static_cast<char>(font.EncodeChar(code));
    if (b == '\\' || b == '(' || b == ')') {
      *p++ = '\\';
    } else if (b == '\r') {
      *p++ = '\\', *p++ = 'r';
      continue;
    }
    *p++ = b;
  }
  *p++ = ')';
  out.Commit(p - first);
}

namespace {
// Code points of the bytes 0x80 to 0x9F of Windows-1252 (0 = undefined).
constexpr char16_t kCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

QByteArray Deflate(const QByteArray& bytes) {
  // One compressor for the whole run: setting one up for every stream costs
  // more than compressing a page. zlib's default level: on a 100-page
  // document of text lines it writes 9 % less than the fastest level for
  // about 0.7 ms more; higher levels gain almost nothing more.
  struct Stream {
    z_stream z{};
    bool ok = deflateInit(&z, Z_DEFAULT_COMPRESSION) == Z_OK;
    ~Stream() {
      if (ok) deflateEnd(&z);
    }
  };
  static Stream s;
  if (!s.ok || deflateReset(&s.z) != Z_OK)
    throw PDFDocumentException(QStringLiteral("Could not compress a stream."), 12);
  QByteArray out(qsizetype(deflateBound(&s.z, uLong(bytes.size()))), Qt::Uninitialized);
  s.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
  s.z.avail_in = uInt(bytes.size());
  s.z.next_out = reinterpret_cast<Bytef*>(out.data());
  s.z.avail_out = uInt(out.size());
  if (deflate(&s.z, Z_FINISH) != Z_STREAM_END)
    throw PDFDocumentException(QStringLiteral("Could not compress a stream."), 12);
  out.resize(qsizetype(s.z.total_out));
  return out;
}

unsigned char ToCp1252(char32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] != 0 && kCp1252High[i] == code) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

char32_t FromCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kCp1252High[byte - 0x80];
  return byte;
}

namespace {
ClockFn& Clock() {
  static ClockFn clock;
  return clock;
}
}  // namespace

void SetClock(ClockFn clock) { Clock() = std::move(clock); }

// The file's own dates name the real moment of writing: the system clock.
QDateTime Now() { return Clock() ? Clock()() : VexaTime::systemDate(); }

}  // namespace PDFUtil
