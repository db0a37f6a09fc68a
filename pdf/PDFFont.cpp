// Fonts: finding the face with fontconfig, reading widths and metrics with
// FreeType, and the font dictionaries of a written file.
#include "PDFFont.h"

#include "PDFUtil.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TAGS_H

#include <QFile>
#include <QFileInfo>

#include <map>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

struct StandardFamily {
  const char* name;      // the family as callers name it
  const char* fcFamily;  // the metric-compatible face fontconfig is asked for
  const char* base[4];   // standard names: regular, bold, italic, bold italic
  bool symbolic;
};

constexpr StandardFamily kStandardFamilies[] = {
    {"Helvetica",
     "Nimbus Sans",
     {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
     false},
    {"Times", "Nimbus Roman", {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"}, false},
    {"Courier",
     "Nimbus Mono PS",
     {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
     false},
    {"Symbol", "Standard Symbols PS", {"Symbol", "Symbol", "Symbol", "Symbol"}, true},
    {"Zapf Dingbats", "D050000L", {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"}, true},
    {"ZapfDingbats", "D050000L", {"ZapfDingbats", "ZapfDingbats", "ZapfDingbats", "ZapfDingbats"}, true},
};

const StandardFamily* FindStandard(const QString& name) {
  for (const StandardFamily& f : kStandardFamilies)
    if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

FT_Library FreeType() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return lib;
}

// The file and face index fontconfig chooses for the family and style;
// empty when it finds none.
// A fontconfig pattern for an outline font of the family and style; null
// when fontconfig cannot be used. The caller destroys it.
FcPattern* OutlinePattern(const QString& family, bool bold, bool italic) {
  static const bool ready = FcInit() == FcTrue;
  if (!ready) return nullptr;
  FcPattern* pat = FcPatternCreate();
  if (!pat) return nullptr;
  const QByteArray fam = family.toUtf8();
  FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.constData()));
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pat, FC_OUTLINE, FcTrue);
  return pat;
}

QString MatchFontFile(const QString& family, bool bold, bool italic, int* index) {
  FcPattern* pat = OutlinePattern(family, bold, italic);
  if (!pat) return {};
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  QString file;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
      file = QString::fromUtf8(reinterpret_cast<const char*>(path));
    int idx = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &idx) != FcResultMatch) idx = 0;
    *index = idx;
    FcPatternDestroy(match);
  }
  return file;
}

// Escapes a name for use after "/" in the file.
QByteArray AsPDFName(const QByteArray& raw) {
  static const QByteArray kDelimiters = "()<>[]{}/%#";
  QByteArray out;
  for (const char c : raw) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7E || kDelimiters.contains(c)) {
      out += '#' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    } else {
      out += c;
    }
  }
  return out.isEmpty() ? QByteArray("F") : out;
}

PDFFontFileResolver& Resolver() {
  static PDFFontFileResolver resolver;
  return resolver;
}

}  // namespace

void PDFFont::SetFileResolver(PDFFontFileResolver resolver) { Resolver() = std::move(resolver); }

// The font descriptor of a TrueType font (written only for those).
class PDFFontDescriptorObject : public xPDFObject {
 public:
  explicit PDFFontDescriptorObject(QByteArray text) : mText(std::move(text)) {}
  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) override {
    AppendNumbered(objects);
  }
  QByteArray x_GetPDFCode(qint64 byteOffset) override {
    mByteOffset = byteOffset;
    return PDFUtil::FStr(double(mObjectIndex), 3) + " 0 obj << /Type /FontDescriptor " + mText + ">> endobj" +
           PDFUtil::kLF;
  }

 private:
  QByteArray mText;
};

PDFFont::PDFFont(const QString& name, bool bold, bool italic)
    : mFontName(name), mBold(bold), mItalic(italic) {}

PDFFont::PDFFont(const QString& name, bool bold, bool italic, const QString& file, int faceIndex)
    : mFontName(name), mGivenFile(file), mGivenIndex(faceIndex), mBold(bold), mItalic(italic) {}

PDFFont::~PDFFont() = default;

void PDFFont::LoadFontData() {
  const StandardFamily* standard = FindStandard(mFontName);
  int index = 0;
  const QString family = standard ? QString::fromLatin1(standard->fcFamily) : mFontName;
  QString file;
  if (!mGivenFile.isEmpty())
    file = mGivenFile, index = mGivenIndex;
  else
    file = Resolver() ? Resolver()(family, mBold, mItalic, &index) : MatchFontFile(family, mBold, mItalic, &index);
  const QString quoted = QStringLiteral("\"") + mFontName + QStringLiteral("\".");
  if (file.isEmpty())
    throw PDFDocumentException(QStringLiteral("Could not find font file for font ") + quoted, 1);

  FT_Face face = nullptr;
  if (!FreeType() || FT_New_Face(FreeType(), QFile::encodeName(file).constData(), index, &face) != 0 ||
      !face || face->units_per_EM == 0) {
    if (face) FT_Done_Face(face);
    throw PDFDocumentException(QStringLiteral("Could not parse font file for font ") + quoted, 10);
  }
  const double toMille = 1000.0 / face->units_per_EM;
  const bool symbolic = standard && standard->symbolic;

  // Character map: Unicode for text fonts, the built-in code of symbol fonts.
  FT_ULong symbolOffset = 0;
  if (symbolic) {
    if (FT_Select_Charmap(face, FT_ENCODING_ADOBE_CUSTOM) != 0 &&
        FT_Select_Charmap(face, FT_ENCODING_ADOBE_STANDARD) != 0) {
      if (FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0) symbolOffset = 0xF000;
    }
  } else {
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  }

  // Widths of the 256 codes, rounded to whole thousandths as written.
  std::array<double, 256> widths{};
  for (int b = 0; b < 256; ++b) {
    const FT_ULong code = symbolic ? FT_ULong(b) + symbolOffset : FT_ULong(PDFUtil::FromCp1252(uint8_t(b)));
    if (!symbolic && code == 0) continue;
    const FT_UInt glyph = FT_Get_Char_Index(face, code);
    if (glyph == 0) continue;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
      widths[b] = std::round(advance * toMille);
  }

  // Metrics.
  PDFFontMetrics m;
  m.Ascent = float(face->ascender * toMille);
  m.Descent = float(face->descender * toMille);
  m.UnderlinePosition = float(face->underline_position * toMille);
  m.UnderlineThickness = float(face->underline_thickness * toMille);
  m.BBox = {float(face->bbox.xMin * toMille), float(face->bbox.yMin * toMille),
            float(face->bbox.xMax * toMille), float(face->bbox.yMax * toMille)};
  m.CapHeight = m.Ascent;
  m.StrikeoutPosition = m.Ascent * 0.3f;
  m.StrikeoutThickness = m.UnderlineThickness;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      os2 && os2->version != 0xFFFF) {
    if (os2->yStrikeoutSize > 0) {
      m.StrikeoutPosition = float(os2->yStrikeoutPosition * toMille);
      m.StrikeoutThickness = float(os2->yStrikeoutSize * toMille);
    }
    if (os2->version >= 2 && os2->sCapHeight > 0) m.CapHeight = float(os2->sCapHeight * toMille);
  }
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST)))
    m.ItalicAngle = float(post->italicAngle / 65536.0);
  else if (mItalic)
    m.ItalicAngle = -12;
  if (m.UnderlineThickness <= 0)
    m.UnderlineThickness = 50, m.StrikeoutThickness = std::max(m.StrikeoutThickness, 50.f);
  if (m.UnderlinePosition == 0) m.UnderlinePosition = -100;

  // Texts beyond the code page: the glyph of every character of the
  // Unicode map and the width of every glyph, for a TrueType-outline face
  // whose licence allows embedding.
  bool composable = false;
  Embedding embedding = Embedding::Subset;
  int weight = mBold ? 700 : 400;
  std::unordered_map<char32_t, quint16> glyphs;
  std::vector<double> glyphWidths;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->usWeightClass >= 1 && os2->usWeightClass <= 1000)
    weight = os2->usWeightClass;
  if (!standard && !symbolic && FT_IS_SFNT(face) && face->charmap &&
      face->charmap->encoding == FT_ENCODING_UNICODE && face->num_glyphs > 0 && face->num_glyphs <= 0xFFFF) {
    FT_ULong glyfLength = 0, cffLength = 0;
    const bool outlines = FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &glyfLength) == 0 && glyfLength > 0;
    const bool cff = !outlines && FT_Load_Sfnt_Table(face, TTAG_CFF, 0, nullptr, &cffLength) == 0 && cffLength > 0;
    bool licensed = true;
    if (os2 && os2->version != 0xFFFF) {
      const FT_UShort fsType = os2->fsType;
      // Restricted without a looser bit, or bitmaps only: no embedding.
      licensed = !((fsType & 0x0002) && !(fsType & 0x000C)) && !(fsType & 0x0200);
      // No subsetting: the whole font or nothing.
      if (fsType & 0x0100) embedding = Embedding::WholeTrueType;
    }
    if (cff) embedding = Embedding::WholeCFF;
    std::vector<FT_Fixed> advances(size_t(face->num_glyphs));
    if ((outlines || cff) && licensed &&
        FT_Get_Advances(face, 0, FT_UInt(face->num_glyphs), FT_LOAD_NO_SCALE, advances.data()) == 0) {
      composable = true;
      glyphWidths.reserve(advances.size());
      for (const FT_Fixed a : advances) glyphWidths.push_back(std::round(double(a) * toMille));
      FT_UInt glyph = 0;
      for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph))
        glyphs.emplace(char32_t(c), quint16(glyph));
    }
  }

  QString psName;
  if (standard) {
    psName = QString::fromLatin1(standard->base[(mBold ? 1 : 0) + (mItalic ? 2 : 0)]);
  } else if (const char* ps = FT_Get_Postscript_Name(face)) {
    psName = QString::fromLatin1(ps);
  } else {
    psName = QString(mFontName).remove(QLatin1Char(' '));
  }
  const bool fixedPitch = FT_IS_FIXED_WIDTH(face);
  FT_Done_Face(face);

  // Commit only a completely read font.
  mStandard = standard != nullptr;
  mSymbolic = symbolic;
  mFixedPitch = fixedPitch;
  mWidths = widths;
  mMetrics = m;
  mPostScriptName = psName;
  mFontFile = file;
  mFaceIndex = index;
  mComposable = composable;
  mEmbedding = embedding;
  mWeight = weight;
  mGlyphs = std::move(glyphs);
  mGlyphWidths = std::move(glyphWidths);
  mResourceName = PostScriptNameAsPDFName();
  mSpaceWidth = mWidths[EncodeChar(32)];
  mLoaded = true;
}

unsigned char PDFFont::EncodeOtherChar(char32_t code) const {
  if (mSymbolic) return code < 256 ? static_cast<unsigned char>(code) : '?';
  return PDFUtil::ToCp1252(code);
}

double PDFFont::GetCharacterWidth(char32_t code) const {
  if (!mSymbolic && (code < 0x80 || (code >= 0xA0 && code <= 0xFF))) return mWidths[code];
  const unsigned char b = EncodeChar(code);
  if (mComposable && b == '?' && code != U'?') {
    const quint16 glyph = GlyphOf(code);
    if (glyph == 0)
      if (const auto fallback = FallbackFor(code)) return fallback->GlyphWidth(fallback->GlyphOf(code));
    return GlyphWidth(glyph);
  }
  return mWidths[b];
}

namespace {

// Characters that are never looked up in another font: controls, the
// halves of surrogate pairs, and the marks that only select a form.
bool NeedsNoFallback(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0) || (code >= 0xD800 && code <= 0xDFFF) ||
         (code >= 0xFE00 && code <= 0xFE0F) || code == 0x200D || code > 0x10FFFF;
}

// The file and face of an installed outline font that has a glyph for the
// character, closest to the family and style fontconfig is asked for;
// empty when no installed font has one. `accept` tells whether a candidate
// can be used.
QString MatchFallbackFile(const QString& family, bool bold, bool italic, char32_t code, int* index,
                          QString* foundFamily, const std::function<bool(const QString&, int)>& accept) {
  FcPattern* pat = OutlinePattern(family, bold, italic);
  if (!pat) return {};
  FcCharSet* wanted = FcCharSetCreate();
  FcCharSetAddChar(wanted, FcChar32(code));
  FcPatternAddCharSet(pat, FC_CHARSET, wanted);
  FcCharSetDestroy(wanted);
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &result);
  FcPatternDestroy(pat);
  QString file;
  for (int i = 0; set && i < set->nfont && file.isEmpty(); ++i) {
    FcPattern* font = set->fonts[i];
    FcCharSet* chars = nullptr;
    FcBool outline = FcFalse;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch || !chars ||
        !FcCharSetHasChar(chars, FcChar32(code)))
      continue;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && !outline) continue;
    FcChar8* path = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || !path) continue;
    int idx = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &idx) != FcResultMatch) idx = 0;
    const QString candidate = QString::fromUtf8(reinterpret_cast<const char*>(path));
    if (!accept(candidate, idx)) continue;
    FcChar8* name = nullptr;
    *foundFamily = FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch && name
                       ? QString::fromUtf8(reinterpret_cast<const char*>(name))
                       : candidate;
    *index = idx;
    file = candidate;
  }
  if (set) FcFontSetDestroy(set);
  return file;
}

}  // namespace

std::shared_ptr<PDFFont> PDFFont::FallbackFor(char32_t code) const {
  if (!mComposable || NeedsNoFallback(code) || HasGlyph(code)) return nullptr;
  if (const auto it = mFallbacks.find(code); it != mFallbacks.end()) return it->second;
  // A fallback this font already draws from and that has the character
  // serves it too: a text in one script comes from one font, and
  // fontconfig is asked once per script rather than once per character.
  for (const auto& used : mFallbackOrder)
    if (used->HasGlyph(code)) {
      mFallbacks.emplace(code, used);
      return used;
    }
  // Faces already read are kept for the program's run: a document with many
  // such characters reads each fallback file once.
  static std::map<std::pair<QString, int>, std::shared_ptr<PDFFont>> faces;
  std::shared_ptr<PDFFont> found;
  int index = 0;
  QString family;
  const auto accept = [&](const QString& file, int idx) {
    if (file == mFontFile && idx == mFaceIndex) return false;
    auto& face = faces[{file, idx}];
    if (!face) {
      auto candidate = std::make_shared<PDFFont>(QFileInfo(file).completeBaseName(), false, false, file, idx);
      try {
        candidate->LoadFontData();
      } catch (const PDFDocumentException&) {
        candidate.reset();
      }
      // A face that cannot be used is remembered as such (an unloaded font).
      face = candidate ? candidate : std::make_shared<PDFFont>(QString(), false, false);
    }
    // Only a font that may be cut down to a subset: a whole fallback font
    // (CJK fonts with CFF outlines weigh megabytes) would ride along in
    // every file for a single character.
    return face->IsLoaded() && face->CanWriteComposite() && face->CompositeEmbedding() == Embedding::Subset &&
           face->HasGlyph(code);
  };
  const QString file = MatchFallbackFile(mFontName, mBold, mItalic, code, &index, &family, accept);
  if (!file.isEmpty()) found = faces[{file, index}];
  mFallbacks.emplace(code, found);
  if (found && std::find(mFallbackOrder.begin(), mFallbackOrder.end(), found) == mFallbackOrder.end())
    mFallbackOrder.push_back(found);
  return found;
}

QByteArray PDFFont::DescriptorStyle(int baseFlags) const {
  const int weight = mBold ? std::max(mWeight, 700) : mWeight;
  int flags = baseFlags;
  if (mFixedPitch) flags |= 1;
  if (mItalic || mMetrics.ItalicAngle != 0) flags |= 64;
  if (weight >= 600) flags |= 1 << 18;  // ForceBold
  // The dominant stem grows with the weight: about 80 for a regular face,
  // about 150 for a bold one.
  const int stem = int(std::lround(50 + double(weight) * weight / 4500.0));
  return "/Flags " + QByteArray::number(flags) + " /FontWeight " + QByteArray::number(weight) + " /StemV " +
         QByteArray::number(stem) + ' ';
}

bool PDFFont::FitsCodePage(QStringView text) {
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) continue;
    if (PDFUtil::ToCp1252(u) == '?') return false;  // surrogates included
  }
  return true;
}

quint16 PDFFont::GlyphOf(char32_t code) const {
  const auto it = mGlyphs.find(code);
  return it == mGlyphs.end() ? 0 : it->second;
}

double PDFFont::GlyphWidth(quint16 glyph) const {
  return glyph < mGlyphWidths.size() ? mGlyphWidths[glyph] : 0;
}

double PDFFont::GetNormalizedStringWidth(const QString& text) const {
  double sum = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    // Most characters are Latin-1 ones that the table holds directly.
    if (!mSymbolic && (u < 0x80 || (u >= 0xA0 && u <= 0xFF))) {
      sum += mWidths[u];
      continue;
    }
    if (!c.isSurrogate()) {
      sum += GetCharacterWidth(char32_t(u));
    } else if (mComposable) {
      // A surrogate pair is one character; a lone half shows the missing glyph.
      if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
        sum += GetCharacterWidth(QChar::surrogateToUcs4(c, text[i + 1]));
        ++i;
      } else {
        sum += GlyphWidth(0);
      }
    } else if (c.isHighSurrogate()) {
      // Surrogate halves count as one "?" per half pair.
      sum += GetCharacterWidth(char32_t(0x10000));
    }
  }
  return sum;
}

const PDFFontMetrics& PDFFont::GetFontMetrics() const {
  if (!mLoaded) throw std::logic_error("font metrics of a font that was not loaded");
  return mMetrics;
}

QByteArray PDFFont::PostScriptNameAsPDFName() const { return AsPDFName(mPostScriptName.toLatin1()); }

void PDFFont::BeginWrite(const QByteArray& resourceName) {
  mResourceName = resourceName;
  mObjectIndex = 0;
  mDescriptor.reset();
}

void PDFFont::x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage*) {
  if (mObjectIndex > 0) return;
  AppendNumbered(objects);
  if (!mStandard) {
    // Non-symbolic; weight and style, so that a reader without the font
    // substitutes one of the same kind.
    QByteArray d = "/FontName /" + PostScriptNameAsPDFName() + ' ' + DescriptorStyle(32) + "/FontBBox [ ";
    for (const float v : mMetrics.BBox) d += PDFUtil::FStr(std::round(v), 3) + ' ';
    d += "] /ItalicAngle " + PDFUtil::FStr(mMetrics.ItalicAngle, 3) + " /Ascent " +
         PDFUtil::FStr(std::round(mMetrics.Ascent), 3) + " /Descent " +
         PDFUtil::FStr(std::round(mMetrics.Descent), 3) + " /CapHeight " +
         PDFUtil::FStr(std::round(mMetrics.CapHeight), 3) + ' ';
    mDescriptor = std::make_shared<PDFFontDescriptorObject>(d);
    mDescriptor->x_AddObjects(objects, nullptr);
  }
}

void PDFFont::x_ClearReferences() { mDescriptor.reset(); }

QByteArray PDFFont::x_GetPDFCode(qint64 byteOffset) {
  mByteOffset = byteOffset;
  QByteArray s = PDFUtil::FStr(double(mObjectIndex), 3) + " 0 obj << /Type /Font /Subtype /" +
                 (mStandard ? "Type1" : "TrueType") + " /BaseFont /" + PostScriptNameAsPDFName() +
                 " /FirstChar 32 /LastChar 255 /Widths [ ";
  for (int b = 32; b < 256; ++b) s += PDFUtil::FStr(mWidths[b], 3) + ' ';
  s += "] ";
  if (!mSymbolic) s += "/Encoding /WinAnsiEncoding ";
  if (mDescriptor)
    s += "/FontDescriptor " + PDFUtil::FStr(double(mDescriptor->x_GetObjectIndex()), 3) + " 0 R ";
  s += ">> endobj";
  s += PDFUtil::kLF;
  return s;
}
