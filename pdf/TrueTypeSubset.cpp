// Cutting a TrueType font program down to the glyphs in use.
#include "TrueTypeSubset.h"

#include <algorithm>
#include <map>
#include <vector>

namespace TrueTypeSubset {

namespace {

// Rebuilds a font file from selected parts of another one. Both entry points read the table
// directory through a Reader, collect the new tables as Out entries and let WriteFont lay them out
// with directory, padding and checksums. Subset first settles the new glyph numbering in kept and
// number, extending it with the parts of composite glyphs, and only then writes glyf, loca and
// hmtx, because part numbers inside the outlines can be replaced only when the numbering is
// complete. WholeFace copies the tables of one face and leaves the outlines alone.
constexpr quint32 Tag(const char (&t)[5]) {
  return quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 |
         quint32(quint8(t[3]));
}

// Big-endian reads that turn every read outside the bytes into a failure.
struct Reader {
  // Held by reference, so the bytes must outlive the reader.
  const QByteArray& b;
  // Stays false after the first bad read, so callers can do several reads and test once before
  // they use the values.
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

// Adds the data as big-endian 32-bit words modulo 2^32; a short last word is filled with zeros, so
// 5 bytes count as two words and padding with Pad4 does not change the sum.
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

namespace {

// The tables of one face of a font file (or collection); false when the
// file is no font of the kind asked for.
bool ReadDirectory(Reader& r, int faceIndex, bool trueTypeOnly, quint32* version, std::vector<Table>* tables) {
  const QByteArray& file = r.b;
  qint64 base = 0;
  if (r.u32(0) == Tag("ttcf")) {
    if (faceIndex < 0 || quint32(faceIndex) >= r.u32(8)) return false;
    base = r.u32(12 + 4 * qint64(faceIndex));
  } else if (faceIndex != 0) {
    return false;
  }
  *version = r.u32(base);
  const bool trueType = *version == 0x00010000 || *version == Tag("true");
  if (!r.ok || !(trueType || (!trueTypeOnly && *version == Tag("OTTO")))) return false;
  const quint32 numTables = r.u16(base + 4);
  for (quint32 i = 0; i < numTables; ++i) {
    const qint64 at = base + 12 + 16 * qint64(i);
    // Table offsets count from the start of the file, not from base, so they are used as they
    // stand in a collection too.
    Table t{r.u32(at), qint64(r.u32(at + 8)), qint64(r.u32(at + 12))};
    if (!r.ok || t.offset + t.length > file.size()) return false;
    tables->push_back(t);
  }
  return r.ok;
}

struct Out {
  quint32 tag;
  QByteArray data;
};

// A font file of the tables, sorted by tag, with the head table's checksum
// adjustment set.
QByteArray WriteFont(quint32 version, std::vector<Out> tables) {
  std::sort(tables.begin(), tables.end(), [](const Out& a, const Out& b) { return a.tag < b.tag; });
  const quint32 n = quint32(tables.size());
  // Finds the largest power of two not above n: 9 tables give entrySelector 3, searchRange 128 and
  // a last field of 144 - 128 = 16.
  quint32 entrySelector = 0;
  while ((2u << entrySelector) <= n) ++entrySelector;
  const quint32 searchRange = 16u << entrySelector;
  QByteArray font;
  Put32(font, version);
  Put16(font, n);
  Put16(font, searchRange);
  Put16(font, entrySelector);
  Put16(font, n * 16 - searchRange);
  qint64 offset = 12 + 16 * qint64(n);
  qint64 headAt = -1;
  for (Out& t : tables) {
    if (t.tag == Tag("head") && t.data.size() >= 12) {
      Set32(t.data, 8, 0);  // checkSumAdjustment, set below
      headAt = offset;
    }
    Put32(font, t.tag);
    Put32(font, Checksum(t.data));
    Put32(font, quint32(offset));
    Put32(font, quint32(t.data.size()));
    // Rounds up as Pad4 does below, 5 to 8, so the directory offsets match where the data lands.
    offset += (t.data.size() + 3) / 4 * 4;
  }
  for (const Out& t : tables) {
    font += t.data;
    Pad4(font);
  }
  // Makes the words of the whole file add up to 0xB1B0AFBA; the sum needs the finished, padded
  // file with this field still zero.
  if (headAt >= 0) Set32(font, headAt + 8, 0xB1B0AFBAu - Checksum(font));
  return font;
}

}  // namespace

QByteArray Subset(const QByteArray& file, int faceIndex, const std::vector<quint16>& order,
                  quint32* glyphCount) {
  Reader r{file};
  quint32 version = 0;
  std::vector<Table> directory;
  if (!ReadDirectory(r, faceIndex, true, &version, &directory)) return {};
  Table head, maxp, loca, glyf, hhea, hmtx;
  std::vector<Table> copied;  // hinting tables, taken as they are
  for (const Table& t : directory) {
    if (t.tag == Tag("head")) head = t;
    else if (t.tag == Tag("maxp")) maxp = t;
    else if (t.tag == Tag("loca")) loca = t;
    else if (t.tag == Tag("glyf")) glyf = t;
    else if (t.tag == Tag("hhea")) hhea = t;
    else if (t.tag == Tag("hmtx")) hmtx = t;
    else if (t.tag == Tag("cvt ") || t.tag == Tag("fpgm") || t.tag == Tag("prep")) copied.push_back(t);
  }
  // A tag of 0 means the table was not found; the minimum lengths cover the fixed positions read
  // here and overwritten further down, such as head bytes 50 and 51.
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
  // Gives the range of glyph g inside glyf. Short loca entries hold half the offset, so 100 stands
  // for byte 200. The end is read from entry g + 1, which is why the length check above asks for
  // numGlyphs + 1 entries.
  auto outline = [&](quint32 g, qint64* start, qint64* end) {
    const qint64 a = longOffsets ? r.u32(loca.offset + 4 * g) : 2 * qint64(r.u16(loca.offset + 2 * g));
    const qint64 b =
        longOffsets ? r.u32(loca.offset + 4 * (g + 1)) : 2 * qint64(r.u16(loca.offset + 2 * (g + 1)));
    *start = a, *end = b;
    return r.ok && a <= b && b <= glyf.length;
  };

  // The new numbering: the glyphs asked for in their order (glyph 0 first),
  // then every part of a composite glyph among them that is not yet kept.
  std::vector<quint32> kept;  // new number -> old number
  std::map<quint32, quint32> number;  // old number -> its first new number
  auto keep = [&](quint32 g) {
    const auto [it, added] = number.emplace(g, quint32(kept.size()));
    if (added) kept.push_back(g);
    return added;
  };
  kept.push_back(0);
  number.emplace(0, 0);
  // Starts at 1 because new glyph 0 is fixed above whatever order[0] says. With order {0, 36, 36,
  // 5} kept becomes 0, 36, 36, 5, while number maps 36 to 1 and 5 to 3, so composite parts refer
  // to the first copy.
  for (size_t i = 1; i < order.size(); ++i) {
    const quint32 g = order[i] < numGlyphs ? order[i] : 0;
    if (!keep(g)) kept.push_back(g);  // a repeat shows the same outline
  }
  // Composite glyphs: the offsets of their part numbers, to renumber.
  for (size_t i = 0; i < kept.size() && kept.size() <= 0xFFFF; ++i) {
    qint64 start = 0, end = 0;
    if (!outline(kept[i], &start, &end) || end - start < 10) continue;
    const qint64 at0 = glyf.offset + start, stop = glyf.offset + end;
    if (r.s16(at0) >= 0) continue;
    qint64 at = at0 + 10;
    for (int parts = 0; parts < 1000 && at + 4 <= stop; ++parts) {
      const quint32 flags = r.u16(at);
      const quint32 part = r.u16(at + 2);
      if (!r.ok) return {};
      // This may append to kept while the outer loop runs over it, so a part that is itself
      // composite is visited in turn; the index stays valid where an iterator would not.
      if (part < numGlyphs) keep(part);
      // The length of a part record depends on its flags: 0x0021 means 4 + 4 bytes with another
      // part after it, 0x0008 means 4 + 2 + 2 bytes and the end.
      at += 4 + ((flags & 0x0001) ? 4 : 2);
      if (flags & 0x0008) at += 2;
      else if (flags & 0x0040) at += 4;
      else if (flags & 0x0080) at += 8;
      if (!(flags & 0x0020)) break;
    }
  }
  if (kept.size() > 0xFFFF) return {};
  const quint32 count = quint32(kept.size());

  // glyf with renumbered parts, a long-format loca, and a full metric
  // entry for every kept glyph.
  QByteArray newGlyf, newLoca, newHmtx;
  for (quint32 g : kept) {
    // Each entry is the glyph's start; a glyph without an outline adds no bytes, so its entry
    // equals the next one.
    Put32(newLoca, quint32(newGlyf.size()));
    qint64 start = 0, end = 0;
    if (outline(g, &start, &end) && end > start) {
      const qint64 at0 = newGlyf.size();
      newGlyf.append(file.constData() + glyf.offset + start, end - start);
      if (end - start >= 10 && r.s16(glyf.offset + start) < 0) {
        qint64 at = at0 + 10;
        for (int parts = 0; parts < 1000 && at + 4 <= newGlyf.size(); ++parts) {
          const quint32 flags = quint32(quint8(newGlyf[at])) << 8 | quint8(newGlyf[at + 1]);
          const quint32 part = quint32(quint8(newGlyf[at + 2])) << 8 | quint8(newGlyf[at + 3]);
          const auto it = number.find(part);
          // A part number the font does not have was given no new number and falls back to glyph
          // 0.
          const quint32 renumbered = it == number.end() ? 0 : it->second;
          newGlyf[at + 2] = char(renumbered >> 8), newGlyf[at + 3] = char(renumbered & 0xFF);
          at += 4 + ((flags & 0x0001) ? 4 : 2);
          if (flags & 0x0008) at += 2;
          else if (flags & 0x0040) at += 4;
          else if (flags & 0x0080) at += 8;
          if (!(flags & 0x0020)) break;
        }
      }
      Pad4(newGlyf);
    }
    // Glyphs from numMetrics on share the last advance and store only a 2-byte bearing: with
    // numMetrics 3, glyph 10 takes the advance of entry 2 and the bearing at byte 12 + 14 = 26.
    const quint32 advance = r.u16(hmtx.offset + 4 * qint64(std::min(g, numMetrics - 1)));
    const quint32 lsb = g < numMetrics ? r.u16(hmtx.offset + 4 * qint64(g) + 2)
                                       : r.u16(hmtx.offset + 4 * qint64(numMetrics) + 2 * qint64(g - numMetrics));
    Put16(newHmtx, advance);
    Put16(newHmtx, lsb);
  }
  // The closing entry gives the last glyph its end, making count + 1 entries.
  Put32(newLoca, quint32(newGlyf.size()));
  if (!r.ok) return {};

  QByteArray newHead = file.mid(head.offset, head.length);
  newHead[50] = 0, newHead[51] = 1;  // long loca offsets
  QByteArray newHhea = file.mid(hhea.offset, hhea.length);
  // Every kept glyph has a full metric entry, so the metric count equals the glyph count.
  newHhea[34] = char(count >> 8), newHhea[35] = char(count & 0xFF);
  QByteArray newMaxp = file.mid(maxp.offset, maxp.length);
  newMaxp[4] = char(count >> 8), newMaxp[5] = char(count & 0xFF);

  std::vector<Out> tables;
  for (const Table& t : copied) tables.push_back({t.tag, file.mid(t.offset, t.length)});
  tables.push_back({Tag("glyf"), newGlyf});
  tables.push_back({Tag("head"), newHead});
  tables.push_back({Tag("hhea"), newHhea});
  tables.push_back({Tag("hmtx"), newHmtx});
  tables.push_back({Tag("loca"), newLoca});
  tables.push_back({Tag("maxp"), newMaxp});
  // Set only on success; with an empty result the caller's variable is unchanged.
  if (glyphCount) *glyphCount = count;
  return WriteFont(0x00010000, std::move(tables));
}

// Accepts OTTO faces too, since no outline is read here, and passes the version on so that it
// still fits the tables.
QByteArray WholeFace(const QByteArray& file, int faceIndex) {
  Reader r{file};
  quint32 version = 0;
  std::vector<Table> directory;
  if (!ReadDirectory(r, faceIndex, false, &version, &directory)) return {};
  std::vector<Out> tables;
  for (const Table& t : directory) {
    // Each table once, as a reader finds the first.
    if (std::any_of(tables.begin(), tables.end(), [&](const Out& o) { return o.tag == t.tag; })) continue;
    tables.push_back({t.tag, file.mid(t.offset, t.length)});
  }
  if (tables.empty()) return {};
  return WriteFont(version, std::move(tables));
}

}  // namespace TrueTypeSubset
