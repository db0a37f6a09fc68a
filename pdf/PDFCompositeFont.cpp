// The composite companion of a TrueType font: subset, widths, ToUnicode map.
#include "PDFCompositeFont.h"

#include "PDFFont.h"
#include "PDFUtil.h"
#include "TrueTypeSubset.h"

#include <QFile>

#include <cmath>
#include <set>

using PDFUtil::FStr;
using PDFUtil::kLF;

namespace {

// One of the objects the companion brings along; its code comes from the
// companion.
class FontPart : public xPDFObject {
 public:
  FontPart(PDFCompositeFont* owner, int part) : mOwner(owner), mPart(part) {}
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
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
  if (c < 0x10000) return Hex4(c);
  const char32_t v = c - 0x10000;
  return Hex4(0xD800 + (v >> 10)) + Hex4(0xDC00 + (v & 0x3FF));
}

QByteArray Stream(qint64 index, const QByteArray& dictionary, const QByteArray& data) {
  const QByteArray packed = PDFUtil::Deflate(data);
  QByteArray s = FStr(double(index), 3) + " 0 obj << " + dictionary + "/Filter /FlateDecode /Length " +
                 FStr(double(packed.size()), 3) + " >>" + kLF + "stream" + kLF;
  s += packed;
  s += QByteArray(1, kLF) + "endstream" + kLF + "endobj" + kLF;
  return s;
}

}  // namespace

PDFCompositeFont::PDFCompositeFont(std::shared_ptr<PDFFont> font)
    : mFont(std::move(font)), mResourceName(mFont->ResourceName() + "+U") {}

std::shared_ptr<PDFCompositeFont> PDFCompositeFont::CreateOrGet(PDFCompositeFontMap& fonts,
                                                                PDFObjectList& objects,
                                                                const std::shared_ptr<PDFFont>& font) {
  if (const auto it = fonts.find(font->ResourceName()); it != fonts.end()) return it->second;
  auto composite = std::make_shared<PDFCompositeFont>(font);
  fonts.emplace(font->ResourceName(), composite);
  composite->x_AddObjects(objects, nullptr);
  return composite;
}

template <typename Fn>
void PDFCompositeFont::ForEachGlyph(QStringView text, Fn fn) const {
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(c)) {
      fn(quint16(0), c);  // a lone half: the missing glyph
      continue;
    }
    fn(mFont->GlyphOf(c), c);
  }
}

void PDFCompositeFont::Use(QStringView text) {
  ForEachGlyph(text, [this](quint16 glyph, char32_t c) { mUsed.emplace(glyph, c); });
}

void PDFCompositeFont::AppendText(StringBuffer& out, QStringView text) const {
  if (text.isEmpty()) return;
  static const char kDigits[] = "0123456789ABCDEF";
  char* const first = out.Open(4 * text.size() + 2);
  char* p = first;
  *p++ = '<';
  ForEachGlyph(text, [&p](quint16 glyph, char32_t) {
    for (int shift = 12; shift >= 0; shift -= 4) *p++ = kDigits[glyph >> shift & 0xF];
  });
  *p++ = '>';
  out.Commit(p - first);
}

void PDFCompositeFont::x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) {
  if (mObjectIndex > 0) return;
  AppendNumbered(objects);
  mParts.clear();
  for (int part = 0; part < 4; ++part) {
    mParts.push_back(std::make_shared<FontPart>(this, part));
    mParts.back()->x_AddObjects(objects, nullptr);
  }
}

void PDFCompositeFont::x_ClearReferences() {
  mParts.clear();
  mProgram.clear();
}

qint64 PDFCompositeFont::PartIndex(int part) const {
  return part < int(mParts.size()) ? mParts[size_t(part)]->x_GetObjectIndex() : 0;
}

void PDFCompositeFont::Prepare() {
  if (mPrepared) return;
  const QString quoted = QStringLiteral("\"") + mFont->FontName() + QStringLiteral("\".");
  QFile file(mFont->FontFile());
  if (!file.open(QIODevice::ReadOnly))
    throw PDFDocumentException(QStringLiteral("Could not find font file for font ") + quoted, 1);
  const QByteArray bytes = file.readAll();
  std::set<quint16> glyphs;
  for (const auto& kv : mUsed) glyphs.insert(kv.first);
  mProgram = TrueTypeSubset::Subset(bytes, mFont->FaceIndex(), glyphs);
  if (mProgram.isEmpty())
    throw PDFDocumentException(QStringLiteral("Could not parse font file for font ") + quoted, 10);
  // The subset tag: six capitals drawn from the glyphs in use, so that the
  // same text gives the same file.
  quint32 h = 2166136261u;
  for (const quint16 g : glyphs) {
    h = (h ^ (g & 0xFF)) * 16777619u;
    h = (h ^ (g >> 8)) * 16777619u;
  }
  QByteArray tag;
  for (int i = 0; i < 6; ++i, h /= 26) tag += char('A' + h % 26);
  mBaseName = tag + '+' + mFont->PostScriptNameAsPDFName();
  mPrepared = true;
}

QByteArray PDFCompositeFont::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  Prepare();
  return FStr(double(mObjectIndex), 3) + " 0 obj << /Type /Font /Subtype /Type0 /BaseFont /" + mBaseName +
         " /Encoding /Identity-H /DescendantFonts [ " + FStr(double(PartIndex(0)), 3) +
         " 0 R ] /ToUnicode " + FStr(double(PartIndex(3)), 3) + " 0 R >> endobj" + kLF;
}

QByteArray PDFCompositeFont::PartCode(int part, qint64 objectIndex) {
  Prepare();
  const QByteArray number = FStr(double(objectIndex), 3);
  if (part == 0) {
    // Widths of the glyphs shown, runs of neighbouring glyphs together.
    QByteArray w;
    int previous = -2;
    for (const auto& kv : mUsed) {
      const int g = kv.first;
      if (g != previous + 1) {
        if (previous >= 0) w += "] ";
        w += QByteArray::number(g) + " [ ";
      }
      w += FStr(mFont->GlyphWidth(quint16(g)), 3) + ' ';
      previous = g;
    }
    if (previous >= 0) w += "] ";
    return number + " 0 obj << /Type /Font /Subtype /CIDFontType2 /BaseFont /" + mBaseName +
           " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor " +
           FStr(double(PartIndex(1)), 3) + " 0 R /DW " + FStr(mFont->GlyphWidth(0), 3) + " /W [ " + w +
           "] /CIDToGIDMap /Identity >> endobj" + kLF;
  }
  if (part == 1) {
    const PDFFontMetrics& m = mFont->GetFontMetrics();
    int flags = 4;  // symbolic: the glyphs are addressed by number
    if (mFont->IsFixedPitch()) flags |= 1;
    if (mFont->Italic()) flags |= 64;
    QByteArray d = number + " 0 obj << /Type /FontDescriptor /FontName /" + mBaseName + " /Flags " +
                   QByteArray::number(flags) + " /FontBBox [ ";
    for (const float v : m.BBox) d += FStr(std::round(v), 3) + ' ';
    d += "] /ItalicAngle " + FStr(m.ItalicAngle, 3) + " /Ascent " + FStr(std::round(m.Ascent), 3) +
         " /Descent " + FStr(std::round(m.Descent), 3) + " /CapHeight " + FStr(std::round(m.CapHeight), 3) +
         " /StemV 80 /FontFile2 " + FStr(double(PartIndex(2)), 3) + " 0 R >> endobj" + kLF;
    return d;
  }
  if (part == 2) {
    const QByteArray s =
        Stream(objectIndex, "/Length1 " + FStr(double(mProgram.size()), 3) + ' ', mProgram);
    mProgram.clear();
    return s;
  }
  // The ToUnicode map: each glyph shown back to its character, at most 100
  // entries to a block.
  QByteArray map =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo << /Registry (Adobe) "
      "/Ordering (UCS) /Supplement 0 >> def\n/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  std::vector<std::pair<quint16, char32_t>> entries;
  for (const auto& kv : mUsed)
    if (kv.first != 0) entries.emplace_back(kv.first, kv.second);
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
