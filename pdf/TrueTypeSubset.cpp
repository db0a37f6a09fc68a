// Cutting a TrueType font program down to the glyphs in use.
#include "TrueTypeSubset.h"

#include <algorithm>
#include <vector>

namespace TrueTypeSubset {

namespace {

constexpr quint32 Tag(const char (&t)[5]) {
  return quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 |
         quint32(quint8(t[3]));
}

// Big-endian reads that turn every read outside the bytes into a failure.
struct Reader {
  const QByteArray& b;
  bool ok = true;
  quint32 u8(qint64 at) {
    if (at < 0 || at >= b.size()) {
      ok = false;
      return 0;
    }
    return quint8(b[at]);
  }
  quint32 u16(qint64 at) { return u8(at) << 8 | u8(at + 1); }
  qint32 s16(qint64 at) { return qint16(quint16(u16(at))); }
  quint32 u32(qint64 at) { return u16(at) << 16 | u16(at + 2); }
};

void Put16(QByteArray& out, quint32 v) {
  out.append(char(v >> 8 & 0xFF)).append(char(v & 0xFF));
}
void Put32(QByteArray& out, quint32 v) {
  Put16(out, v >> 16);
  Put16(out, v & 0xFFFF);
}
void Set32(QByteArray& out, qint64 at, quint32 v) {
  for (int i = 0; i < 4; ++i) out[at + i] = char(v >> (24 - 8 * i) & 0xFF);
}
void Pad4(QByteArray& out) {
  while (out.size() % 4) out.append('\0');
}

quint32 Checksum(const QByteArray& data) {
  quint32 sum = 0;
  for (qint64 i = 0; i < data.size(); i += 4) {
    quint32 word = 0;
    for (int k = 0; k < 4; ++k) word = word << 8 | (i + k < data.size() ? quint8(data[i + k]) : 0u);
    sum += word;
  }
  return sum;
}

struct Table {
  quint32 tag = 0;
  qint64 offset = 0;
  qint64 length = 0;
};

}  // namespace

QByteArray Subset(const QByteArray& file, int faceIndex, std::set<quint16>& glyphs) {
  Reader r{file};
  qint64 base = 0;
  if (r.u32(0) == Tag("ttcf")) {
    if (faceIndex < 0 || quint32(faceIndex) >= r.u32(8)) return {};
    base = r.u32(12 + 4 * qint64(faceIndex));
  } else if (faceIndex != 0) {
    return {};
  }
  const quint32 version = r.u32(base);
  if (!r.ok || (version != 0x00010000 && version != Tag("true"))) return {};
  const quint32 numTables = r.u16(base + 4);
  Table head, maxp, loca, glyf, hhea, hmtx;
  std::vector<Table> copied;  // hinting tables, taken as they are
  for (quint32 i = 0; i < numTables; ++i) {
    const qint64 at = base + 12 + 16 * qint64(i);
    Table t{r.u32(at), qint64(r.u32(at + 8)), qint64(r.u32(at + 12))};
    if (!r.ok || t.offset + t.length > file.size()) return {};
    if (t.tag == Tag("head")) head = t;
    else if (t.tag == Tag("maxp")) maxp = t;
    else if (t.tag == Tag("loca")) loca = t;
    else if (t.tag == Tag("glyf")) glyf = t;
    else if (t.tag == Tag("hhea")) hhea = t;
    else if (t.tag == Tag("hmtx")) hmtx = t;
    else if (t.tag == Tag("cvt ") || t.tag == Tag("fpgm") || t.tag == Tag("prep")) copied.push_back(t);
  }
  if (!head.tag || !maxp.tag || !loca.tag || !glyf.tag || !hhea.tag || !hmtx.tag || head.length < 54 ||
      hhea.length < 36 || maxp.length < 6)
    return {};
  const bool longOffsets = r.s16(head.offset + 50) != 0;
  const quint32 numGlyphs = r.u16(maxp.offset + 4);
  const quint32 numMetrics = r.u16(hhea.offset + 34);
  if (!r.ok || numGlyphs == 0 || numMetrics == 0 || numMetrics > numGlyphs ||
      loca.length < qint64(numGlyphs + 1) * (longOffsets ? 4 : 2) ||
      hmtx.length < 4 * qint64(numMetrics) + 2 * qint64(numGlyphs - numMetrics))
    return {};
  auto outline = [&](quint32 g, qint64* start, qint64* end) {
    const qint64 a = longOffsets ? r.u32(loca.offset + 4 * g) : 2 * qint64(r.u16(loca.offset + 2 * g));
    const qint64 b =
        longOffsets ? r.u32(loca.offset + 4 * (g + 1)) : 2 * qint64(r.u16(loca.offset + 2 * (g + 1)));
    *start = a, *end = b;
    return r.ok && a <= b && b <= glyf.length;
  };

  // The glyphs in use and every part of a composite glyph among them.
  for (auto it = glyphs.begin(); it != glyphs.end();) it = *it >= numGlyphs ? glyphs.erase(it) : ++it;
  glyphs.insert(0);
  std::vector<quint16> work(glyphs.begin(), glyphs.end());
  while (!work.empty()) {
    const quint16 g = work.back();
    work.pop_back();
    qint64 start = 0, end = 0;
    if (!outline(g, &start, &end) || end - start < 10) continue;
    const qint64 at0 = glyf.offset + start, stop = glyf.offset + end;
    if (r.s16(at0) >= 0) continue;
    qint64 at = at0 + 10;
    for (int parts = 0; parts < 1000 && at + 4 <= stop; ++parts) {
      const quint32 flags = r.u16(at);
      const quint32 part = r.u16(at + 2);
      if (!r.ok) return {};
      if (part < numGlyphs && glyphs.insert(quint16(part)).second) work.push_back(quint16(part));
      at += 4 + ((flags & 0x0001) ? 4 : 2);
      if (flags & 0x0008) at += 2;
      else if (flags & 0x0040) at += 4;
      else if (flags & 0x0080) at += 8;
      if (!(flags & 0x0020)) break;
    }
  }

  // glyf and a long-format loca: empty entries for the glyphs not kept.
  QByteArray newGlyf, newLoca;
  for (quint32 g = 0; g < numGlyphs; ++g) {
    Put32(newLoca, quint32(newGlyf.size()));
    qint64 start = 0, end = 0;
    if (glyphs.count(quint16(g)) && outline(g, &start, &end) && end > start) {
      newGlyf.append(file.constData() + glyf.offset + start, end - start);
      Pad4(newGlyf);
    }
  }
  Put32(newLoca, quint32(newGlyf.size()));

  QByteArray newHead = file.mid(head.offset, head.length);
  Set32(newHead, 8, 0);  // checkSumAdjustment, set below
  newHead[50] = 0, newHead[51] = 1;  // long loca offsets

  // Metrics of the glyphs not kept become zero (the last full entry stays:
  // the glyphs after it take its advance).
  QByteArray newHmtx = file.mid(hmtx.offset, hmtx.length);
  for (quint32 g = 0; g < numGlyphs; ++g) {
    if (glyphs.count(quint16(g))) continue;
    if (g + 1 < numMetrics) {
      Set32(newHmtx, 4 * qint64(g), 0);
    } else if (g >= numMetrics) {
      const qint64 at = 4 * qint64(numMetrics) + 2 * qint64(g - numMetrics);
      newHmtx[at] = 0, newHmtx[at + 1] = 0;
    }
  }

  struct Out {
    quint32 tag;
    QByteArray data;
  };
  std::vector<Out> tables;
  for (const Table& t : copied) tables.push_back({t.tag, file.mid(t.offset, t.length)});
  tables.push_back({Tag("glyf"), newGlyf});
  tables.push_back({Tag("head"), newHead});
  tables.push_back({Tag("hhea"), file.mid(hhea.offset, hhea.length)});
  tables.push_back({Tag("hmtx"), newHmtx});
  tables.push_back({Tag("loca"), newLoca});
  tables.push_back({Tag("maxp"), file.mid(maxp.offset, maxp.length)});
  std::sort(tables.begin(), tables.end(), [](const Out& a, const Out& b) { return a.tag < b.tag; });

  const quint32 n = quint32(tables.size());
  quint32 entrySelector = 0;
  while ((2u << entrySelector) <= n) ++entrySelector;
  const quint32 searchRange = 16u << entrySelector;
  QByteArray font;
  Put32(font, 0x00010000);
  Put16(font, n);
  Put16(font, searchRange);
  Put16(font, entrySelector);
  Put16(font, n * 16 - searchRange);
  qint64 offset = 12 + 16 * qint64(n);
  qint64 headAt = 0;
  for (const Out& t : tables) {
    Put32(font, t.tag);
    Put32(font, Checksum(t.data));
    Put32(font, quint32(offset));
    Put32(font, quint32(t.data.size()));
    if (t.tag == Tag("head")) headAt = offset;
    offset += (t.data.size() + 3) / 4 * 4;
  }
  for (const Out& t : tables) {
    font += t.data;
    Pad4(font);
  }
  Set32(font, headAt + 8, 0xB1B0AFBAu - Checksum(font));
  return font;
}

}  // namespace TrueTypeSubset
