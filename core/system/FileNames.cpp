// Names of files and folders kept byte for byte.
#include "system/FileNames.h"

#include <dirent.h>

#include <algorithm>
#include <cerrno>

namespace FileNames {

namespace {

// Converts file names between the system's bytes and QString without loss, so that a listed item
// can be reached again under exactly its own bytes. decode() tests each position with sequenceAt()
// and maps a byte outside valid UTF-8 to this base plus its value, such as 0xE4 to U+DCE4;
// encode() and shown() find these units again through keptAt(). list() reads the raw names, sorts
// them and decodes them last.
constexpr char16_t kKeptBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at` (1 to 4), 0 when the
// bytes there are none: no overlong form, no surrogate, nothing above
// U+10FFFF.
int sequenceAt(const unsigned char* at, qsizetype left, char32_t& code) {
  const unsigned char lead = at[0];
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  int length = 0;
  char32_t min = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
    min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    min = 0x10000;
  } else {
    return 0;
  }
  if (left < length) return 0;
  for (int i = 1; i < length; ++i) {
    if ((at[i] & 0xC0) != 0x80) return 0;
    code = (code << 6) | (at[i] & 0x3F);
  }
  // A surrogate written as three bytes must fail here: ED B3 A4 would give U+DCE4, which encode()
  // would turn into the single byte E4.
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// True when the unit at `i` of `text` is a kept byte: in its range and not
// the second half of a character beyond U+FFFF.
bool keptAt(const QString& text, qsizetype i) {
  const char16_t unit = text.at(i).unicode();
  if (unit < kKeptBase + 0x80 || unit > kKeptBase + 0xFF) return false;
  // U+1F4A9 is the pair D83D DCA9, whose second half lies in the kept range, so the unit before it
  // decides.
  return i == 0 || !text.at(i - 1).isHighSurrogate();
}

}  // namespace

QString decode(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
  const qsizetype size = bytes.size();
  for (qsizetype i = 0; i < size;) {
    char32_t code = 0;
    const int length = sequenceAt(data + i, size - i, code);
    if (length == 0) {
      text += QChar(char16_t(kKeptBase + data[i]));
      // Only one byte is passed over, so that a valid sequence starting right after it is still
      // found.
      ++i;
      continue;
    }
    if (code >= 0x10000) {
      const char32_t rest = code - 0x10000;
      text += QChar(char16_t(0xD800 + (rest >> 10)));
      text += QChar(char16_t(0xDC00 + (rest & 0x3FF)));
    } else {
      text += QChar(char16_t(code));
    }
    i += length;
  }
  return text;
}

QByteArray encode(const QString& path) {
  if (isText(path)) return path.toUtf8();
  QByteArray bytes;
  bytes.reserve(path.size() * 3);
  qsizetype start = 0;
  for (qsizetype i = 0; i < path.size(); ++i) {
    if (!keptAt(path, i)) continue;
    // The text between kept bytes is converted on its own, since toUtf8() would replace a lone
    // surrogate.
    bytes += QStringView(path).mid(start, i - start).toUtf8();
    bytes += char(path.at(i).unicode() - kKeptBase);
    start = i + 1;
  }
  bytes += QStringView(path).mid(start).toUtf8();
  return bytes;
}

bool isText(const QString& name) {
  for (qsizetype i = 0; i < name.size(); ++i)
    if (keptAt(name, i)) return false;
  return true;
}

QString shown(const QString& name) {
  if (isText(name)) return name;
  QString text;
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (keptAt(name, i))
      text += QStringLiteral("\\x") + QString::number(int(name.at(i).unicode() - kKeptBase), 16)
                                           .toUpper()
                                           .rightJustified(2, QLatin1Char('0'));
    else
      text += name.at(i);
  }
  return text;
}

QStringList list(const QString& folder, int* error) {
  if (error) *error = 0;
  DIR* dir = ::opendir(encode(folder).constData());
  if (dir == nullptr) {
    if (error) *error = errno ? errno : EIO;
    return {};
  }
  QList<QByteArray> names;
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    if (name != "." && name != "..") names << name;
    // readdir() returns null both at the end and on failure; only an errno cleared before the call
    // tells them apart.
    errno = 0;
  }
  // Saved before closedir(), which may change errno.
  const int code = errno;
  ::closedir(dir);
  if (code != 0) {
    if (error) *error = code;
    return {};
  }
  // Sorting after decoding would give another order: byte E4 comes before F0, but U+DCE4 comes
  // after the D83D of an emoji.
  std::sort(names.begin(), names.end());
  QStringList decoded;
  decoded.reserve(names.size());
  for (const QByteArray& name : names) decoded << decode(name);
  return decoded;
}

}  // namespace FileNames
