// The composite companion of a TrueType font: subset, widths, ToUnicode map.
#include "PDFCompositeFont.h"

#include "PDFFont.h"
#include "PDFUtil.h"
#include "TrueTypeSubset.h"

#include <QFile>

#include <algorithm>
#include <cmath>

using PDFUtil::FStr;
using PDFUtil::kLF;

namespace {

// One of the objects the companion brings along; its code comes from the
// companion.
class FontPart : public xPDFObject {
 public:
  // The part holds a plain pointer to its companion, while the companion owns the part through
  // mParts. `part` is the number that PartCode switches on.
  FontPart(PDFCompositeFont* owner, int part) : mOwner(owner), mPart(part) {}
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
  // Cuts the way back to the companion; asking this part for its code afterwards throws.
  void x_ClearReferences() override { mOwner = nullptr; }
  QByteArray x_GetPDFCode(qint64 byteOffset) override {
    mByteOffset = byteOffset;
    if (!mOwner) throw PDFDocumentException(QStringLiteral("Font part without its font."), 10);
    return mOwner->PartCode(mPart, mObjectIndex);
  }

 private:
  PDFCompositeFont* mOwner;
  int mPart;
};

QByteArray Hex4(quint32 v) { return QByteArray::number(v, 16).toUpper().rightJustified(4, '0'); }

// The character as UTF-16 code units in hexadecimal.
QByteArray Utf16Hex(char32_t c) {
  // Characters above U+FFFF become a surrogate pair: for U+1F600, v is 0xF600, its upper bits 0x3D
  // give D83D and its lower ten bits 0x200 give DE00.
  if (c < 0x10000) return Hex4(c);
  const char32_t v = c - 0x10000;
  return Hex4(0xD800 + (v >> 10)) + Hex4(0xDC00 + (v & 0x3FF));
}

// Packs first, because /Length in the dictionary must be the packed size. A non-empty dictionary
// has to end in a blank, as /Filter follows it directly.
QByteArray Stream(qint64 index, const QByteArray& dictionary, const QByteArray& data) {
  const QByteArray packed = PDFUtil::Deflate(data);
  QByteArray s = FStr(double(index), 3) + " 0 obj << " + dictionary + "/Filter /FlateDecode /Length " +
                 FStr(double(packed.size()), 3) + " >>" + kLF + "stream" + kLF;
  s += packed;
  s += QByteArray(1, kLF) + "endstream" + kLF + "endobj" + kLF;
  return s;
}

}  // namespace

// The second initializer reads mFont because `font` has been moved from by then. This relies on
// mFont being declared before mResourceName.
PDFCompositeFont::PDFCompositeFont(std::shared_ptr<PDFFont> font, QByteArray resourceName)
    : mFont(std::move(font)),
      mResourceName(resourceName.isEmpty() ? mFont->ResourceName() + "+U" : std::move(resourceName)) {}

std::shared_ptr<PDFCompositeFont> PDFCompositeFont::CreateOrGet(PDFCompositeFontMap& fonts,
                                                                PDFObjectList& objects,
                                                                const std::shared_ptr<PDFFont>& font) {
  // The font's resource name is the key, so further texts in the same font share one companion and
  // one set of character numbers.
  if (const auto it = fonts.find(font->ResourceName()); it != fonts.end()) return it->second;
  auto composite = std::make_shared<PDFCompositeFont>(font);
  fonts.emplace(font->ResourceName(), composite);
  composite->x_AddObjects(objects, nullptr);
  return composite;
}

std::shared_ptr<PDFCompositeFont> PDFCompositeFont::CreateOrGetFallback(PDFCompositeFontMap& fonts,
                                                                        PDFObjectList& objects,
                                                                        const std::shared_ptr<PDFFont>& font) {
  // Keyed apart from the companions of simple fonts (no resource name of a
  // simple font starts with a blank); the same face shares one companion.
  const QByteArray base = font->PostScriptNameAsPDFName();
  // Fonts that share a PostScript name but are different objects get numbered entries: the first
  // is stored under " Name" with resource name "Name+X", the second under " Name+2" with
  // "Name+X2". The search ends at this font's companion or at the first free key.
  for (int n = 1;; ++n) {
    const QByteArray key = ' ' + base + (n > 1 ? '+' + QByteArray::number(n) : QByteArray());
    const auto it = fonts.find(key);
    if (it == fonts.end()) {
      QByteArray name = base + "+X" + (n > 1 ? QByteArray::number(n) : QByteArray());
      auto composite = std::make_shared<PDFCompositeFont>(font, name);
      fonts.emplace(key, composite);
      composite->x_AddObjects(objects, nullptr);
      return composite;
    }
    // Compares the font objects by address, not by name, so two faces with equal names never share
    // glyph numbers.
    if (&it->second->Font() == font.get()) return it->second;
  }
}

// Use and AppendText both walk the text through here, so they split it into characters and look up
// glyphs in the same way.
template <typename Fn>
void PDFCompositeFont::ForEachChar(QStringView text, Fn fn) const {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(c)) {
      fn(c, quint16(0));  // a lone half: the missing glyph
      continue;
    }
    fn(c, mFont->GlyphOf(c));
  }
}

namespace {
// A character without glyph that still has a place in the text: not a
// control character, not half of a surrogate pair.
bool IsCharacter(char32_t c) { return c >= 0x20 && !QChar::isSurrogate(c) && !(c >= 0x7F && c < 0xA0); }
}  // namespace

// Finds the number that Use gave, and 0, the missing glyph, for what was not noted or got no
// number. In a whole CFF font the glyph number is the answer without a lookup.
quint16 PDFCompositeFont::CodeOf(char32_t c, quint16 glyph) const {
  if (glyph != 0) {
    if (mFont->CompositeEmbedding() == PDFFont::Embedding::WholeCFF) return glyph;
    const auto it = mCodeOfGlyph.find(glyph);
    return it == mCodeOfGlyph.end() ? 0 : it->second;
  }
  const auto it = mCodeOfMissing.find(c);
  return it == mCodeOfMissing.end() ? 0 : it->second;
}

// Gives each new glyph the next free number and keeps numbers already given, since texts may be
// written with them. In a subset font "ABA" gives A number 1 and B number 2; number 0 is taken by
// the missing glyph from the start. All calls must come before Prepare, which builds the subset
// from mGlyphOfCode once.
void PDFCompositeFont::Use(QStringView text) {
  const bool cff = mFont->CompositeEmbedding() == PDFFont::Embedding::WholeCFF;
  ForEachChar(text, [&](char32_t c, quint16 glyph) {
    if (glyph == 0 && !IsCharacter(c)) return;  // shown as number 0
    // Characters that share a glyph share its number, so the ToUnicode map leads back to the first
    // of them. Characters without glyph are told apart by the character itself.
    if (glyph != 0 ? mCodeOfGlyph.count(glyph) != 0 : mCodeOfMissing.count(c) != 0) return;
    quint32 code = 0;
    // With 500 glyphs, numbers 0 to 499 belong to the glyphs, and the first two characters without
    // glyph get 500 and 501.
    if (cff) {
      // The glyph numbers are the character numbers; the characters
      // without glyph follow the last glyph.
      code = glyph != 0 ? glyph : quint32(mFont->GlyphCount() + mCodeOfMissing.size());
    } else {
      code = quint32(mGlyphOfCode.size());
    }
    // The check must come before the casts to quint16: 65536 would turn into 0. Nothing is
    // recorded for such a character, so CodeOf answers 0 for it.
    if (code > 0xFFFF) return;  // no number left: the missing glyph
    // A character without glyph also adds its entry, glyph 0, so that the list's size stays the
    // next free number.
    if (!cff) mGlyphOfCode.push_back(glyph);
    if (glyph != 0)
      mCodeOfGlyph.emplace(glyph, quint16(code));
    else
      mCodeOfMissing.emplace(c, quint16(code));
    mCharOfCode.emplace(quint16(code), c);
  });
}

// mCodeOfMissing is ordered by character; sorting by number restores the order in which the texts
// first showed them.
std::vector<char32_t> PDFCompositeFont::MissingCharacters() const {
  std::vector<std::pair<quint16, char32_t>> byCode;
  for (const auto& [c, code] : mCodeOfMissing) byCode.emplace_back(code, c);
  std::sort(byCode.begin(), byCode.end());
  std::vector<char32_t> out;
  for (const auto& kv : byCode) out.push_back(kv.second);
  return out;
}

void PDFCompositeFont::AppendText(StringBuffer& out, QStringView text) const {
  if (text.isEmpty()) return;
  static const char kDigits[] = "0123456789ABCDEF";
  // Four digits per UTF-16 unit plus the two brackets is the upper bound. A surrogate pair takes
  // two units but writes one number, so Commit gets the length really written.
  char* const first = out.Open(4 * text.size() + 2);
  char* p = first;
  *p++ = '<';
  ForEachChar(text, [&](char32_t c, quint16 glyph) {
    const quint16 code = CodeOf(c, glyph);
    // Writes the highest digit first, always four of them: number 0x1A3 becomes 01A3.
    for (int shift = 12; shift >= 0; shift -= 4) *p++ = kDigits[code >> shift & 0xF];
  });
  *p++ = '>';
  out.Commit(p - first);
}

void PDFCompositeFont::x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) {
  // An object that already has its number is not added again, which would duplicate it and its
  // parts.
  if (mObjectIndex > 0) return;
  AppendNumbered(objects);
  mParts.clear();
  // Only a whole TrueType font needs the fifth part: its glyphs keep the numbers of the font file,
  // while the texts use the numbers given by Use.
  const int parts = mFont->CompositeEmbedding() == PDFFont::Embedding::WholeTrueType ? 5 : 4;
  for (int part = 0; part < parts; ++part) {
    mParts.push_back(std::make_shared<FontPart>(this, part));
    mParts.back()->x_AddObjects(objects, nullptr);
  }
}

void PDFCompositeFont::x_ClearReferences() {
  mParts.clear();
  mProgram.clear();
}

// Answers 0 for a part that does not exist, including after x_ClearReferences.
qint64 PDFCompositeFont::PartIndex(int part) const {
  return part < int(mParts.size()) ? mParts[size_t(part)]->x_GetObjectIndex() : 0;
}

// Runs once, from whichever object of the companion is written first, because each of them needs
// the base name, the program or the numbering to be final.
void PDFCompositeFont::Prepare() {
  if (mPrepared) return;
  const QString quoted = QStringLiteral("\"") + mFont->FontName() + QStringLiteral("\".");
  QFile file(mFont->FontFile());
  if (!file.open(QIODevice::ReadOnly))
    throw PDFDocumentException(QStringLiteral("Could not find font file for font ") + quoted, 1);
  const QByteArray bytes = file.readAll();
  const PDFFont::Embedding embedding = mFont->CompositeEmbedding();
  // The position of a glyph in mGlyphOfCode becomes its number in the subset, which is why the
  // Identity map fits.
  if (embedding == PDFFont::Embedding::Subset)
    mProgram = TrueTypeSubset::Subset(bytes, mFont->FaceIndex(), mGlyphOfCode);
  else
    mProgram = TrueTypeSubset::WholeFace(bytes, mFont->FaceIndex());
  if (mProgram.isEmpty())
    throw PDFDocumentException(QStringLiteral("Could not parse font file for font ") + quoted, 10);
  if (embedding != PDFFont::Embedding::Subset) {
    // A whole font carries no subset tag.
    mBaseName = mFont->PostScriptNameAsPDFName();
    mPrepared = true;
    return;
  }
  // The subset tag: six capitals drawn from the glyphs in use, so that the
  // same text gives the same file.
  quint32 h = 2166136261u;
  // Both bytes of each glyph number enter the hash in list order, so a different set or order of
  // glyphs will usually give another tag.
  for (const quint16 g : mGlyphOfCode) {
    h = (h ^ (g & 0xFF)) * 16777619u;
    h = (h ^ (g >> 8)) * 16777619u;
  }
  QByteArray tag;
  // Takes the base-26 digits of the hash, lowest first: 28 would give C, then B, then A four
  // times, "CBAAAA".
  for (int i = 0; i < 6; ++i, h /= 26) tag += char('A' + h % 26);
  mBaseName = tag + '+' + mFont->PostScriptNameAsPDFName();
  mPrepared = true;
}

QByteArray PDFCompositeFont::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  // mBaseName is empty until Prepare has run, so this must come before the code is put together.
  Prepare();
  return FStr(double(mObjectIndex), 3) + " 0 obj << /Type /Font /Subtype /Type0 /BaseFont /" + mBaseName +
         " /Encoding /Identity-H /DescendantFonts [ " + FStr(double(PartIndex(0)), 3) +
         " 0 R ] /ToUnicode " + FStr(double(PartIndex(3)), 3) + " 0 R >> endobj" + kLF;
}

QByteArray PDFCompositeFont::PartCode(int part, qint64 objectIndex) {
  Prepare();
  const PDFFont::Embedding embedding = mFont->CompositeEmbedding();
  const bool cff = embedding == PDFFont::Embedding::WholeCFF;
  // Leads a character number back to its glyph for the widths. In a CFF font the numbers from
  // GlyphCount upward stand for characters without glyph and take the width of glyph 0.
  const auto glyphOf = [&](quint16 code) -> quint16 {
    if (cff) return code < mFont->GlyphCount() ? code : 0;
    return code < mGlyphOfCode.size() ? mGlyphOfCode[code] : 0;
  };
  const QByteArray number = FStr(double(objectIndex), 3);
  if (part == 0) {
    // Widths of the characters shown, runs of neighbouring numbers together.
    QByteArray w;
    // Starting at -2 makes the first number open a run, even number 0, without closing one before
    // it. Numbers 1, 2 and 5 give "1 [ w1 w2 ] 5 [ w5 ] "; the runs rely on mCharOfCode being
    // sorted.
    int previous = -2;
    for (const auto& kv : mCharOfCode) {
      const int code = kv.first;
      if (code != previous + 1) {
        if (previous >= 0) w += "] ";
        w += QByteArray::number(code) + " [ ";
      }
      w += FStr(mFont->GlyphWidth(glyphOf(quint16(code))), 3) + ' ';
      previous = code;
    }
    if (previous >= 0) w += "] ";
    QByteArray map = "/CIDToGIDMap /Identity ";
    // CIDToGIDMap belongs to CIDFontType2 only, so the CFF font goes without it.
    if (cff) map.clear();
    if (embedding == PDFFont::Embedding::WholeTrueType)
      map = "/CIDToGIDMap " + FStr(double(PartIndex(4)), 3) + " 0 R ";
    return number + " 0 obj << /Type /Font /Subtype /" + (cff ? "CIDFontType0" : "CIDFontType2") +
           " /BaseFont /" + mBaseName +
           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
           FStr(double(PartIndex(1)), 3) + " 0 R /DW " + FStr(mFont->GlyphWidth(0), 3) + " /W [ " + w + "] " +
           map + ">> endobj" + kLF;
  }
  if (part == 1) {
    const PDFFontMetrics& m = mFont->GetFontMetrics();
    // Symbolic: the glyphs are addressed by number.
    QByteArray d = number + " 0 obj << /Type /FontDescriptor /FontName /" + mBaseName + ' ' +
                   mFont->DescriptorStyle(4) + "/FontBBox [ ";
    for (const float v : m.BBox) d += FStr(std::round(v), 3) + ' ';
    d += "] /ItalicAngle " + FStr(m.ItalicAngle, 3) + " /Ascent " + FStr(std::round(m.Ascent), 3) +
         " /Descent " + FStr(std::round(m.Descent), 3) + " /CapHeight " + FStr(std::round(m.CapHeight), 3) +
         (cff ? " /FontFile3 " : " /FontFile2 ") + FStr(double(PartIndex(2)), 3) + " 0 R >> endobj" + kLF;
    return d;
  }
  if (part == 2) {
    // Length1 is the unpacked size of a TrueType program, so it is taken before the program is
    // cleared below.
    const QByteArray dictionary = cff ? QByteArray("/Subtype /OpenType ")
                                      : "/Length1 " + FStr(double(mProgram.size()), 3) + ' ';
    const QByteArray s = Stream(objectIndex, dictionary, mProgram);
    mProgram.clear();
    return s;
  }
  if (part == 4) {
    // Each character number's glyph, two bytes each.
    QByteArray map;
    // High byte first, at twice the character number: glyph 0x0124 for number 3 fills bytes 6 and
    // 7 with 01 and 24.
    for (const quint16 g : mGlyphOfCode) map.append(char(g >> 8)).append(char(g & 0xFF));
    return Stream(objectIndex, QByteArray(), map);
  }
  // The ToUnicode map: each character number back to its character, at
  // most 100 entries to a block.
  QByteArray map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // The copy allows access by position, which the blocks need and the map lacks.
  std::vector<std::pair<quint16, char32_t>> entries(mCharOfCode.begin(), mCharOfCode.end());
  // 250 entries make blocks of 100, 100 and 50. The count must stand before each block, so its end
  // is worked out first.
  for (size_t i = 0; i < entries.size(); i += 100) {
    const size_t end = std::min(entries.size(), i + 100);
    map += QByteArray::number(qulonglong(end - i)) + " beginbfchar\n";
    for (size_t k = i; k < end; ++k)
      map += '<' + Hex4(entries[k].first) + "> <" + Utf16Hex(entries[k].second) + ">\n";
    map += "endbfchar\n";
  }
  map +=
      "endcmap\nCMapName currentdict /CIDInit /ProcSet findresource exch defineresource pop\nend\nend\n";
  return Stream(objectIndex, QByteArray(), map);
}
