// Fonts of the PDF library. The five standard families (Times, Helvetica,
// Courier, Symbol, Zapf Dingbats) are written as standard Type 1 fonts under
// their standard names; every other family as a TrueType font dictionary with
// Windows-1252 widths and a font descriptor, without the font file. Widths
// and metrics are read from the system font that fontconfig finds for the
// family (the URW fonts for the standard families), with FreeType.
//
// A text that Windows-1252 cannot hold is written in a composite companion
// of its TrueType font (PDFCompositeFont): the glyphs it uses embedded as a
// font subset, addressed by glyph number, with a ToUnicode map so that the
// text extracts as written. Texts that fit the code page keep the simple font.
// A character the font has no glyph for is drawn from a fallback font that
// fontconfig finds for it (FallbackFor), embedded the same way.
#pragma once

#include "PDFObject.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

// Metrics in thousandths of an em.
struct PDFFontMetrics {
  float Ascent = 0;   // above the baseline, positive
  float Descent = 0;  // below the baseline, negative
  float CapHeight = 0;
  float ItalicAngle = 0;
  float UnderlinePosition = 0;  // negative below the baseline
  float UnderlineThickness = 0;
  float StrikeoutPosition = 0;  // positive above the baseline
  float StrikeoutThickness = 0;
  std::array<float, 4> BBox = {0, 0, 0, 0};
};

class PDFFontDescriptorObject;

// Finds the font file (and face index) for a family and style; empty when
// there is none. The default asks fontconfig; tests replace it.
using PDFFontFileResolver = std::function<QString(const QString& family, bool bold, bool italic, int* index)>;

class PDFFont : public xPDFObject {
 public:
  // Stores the face request; loads nothing.
  PDFFont(const QString& name, bool bold, bool italic);
  // A face given by its file (and index in a collection) instead of a
  // family to look up; loads nothing.
  PDFFont(const QString& name, bool bold, bool italic, const QString& file, int faceIndex);
  ~PDFFont() override;

  // Replaces the font file lookup; null restores fontconfig.
  static void SetFileResolver(PDFFontFileResolver resolver);

  const QString& FontName() const { return mFontName; }
  bool Bold() const { return mBold; }
  bool Italic() const { return mItalic; }

  // Finds and reads the font file. Throws PDFDocumentException
  // "Could not find font file for font "<name>"." (1) or
  // "Could not parse font file for font "<name>"." (10); the font then stays
  // unloaded.
  void LoadFontData();
  bool IsLoaded() const { return mLoaded; }

  // Advance width of a Unicode character in thousandths of an em. A font that
  // can be written composite measures every character with its own glyph
  // (the font's missing glyph where it has none); other fonts measure the
  // characters the code page lacks as "?".
  double GetCharacterWidth(char32_t code) const;
  double GetNormalizedStringWidth(const QString& text) const;
  // Throws std::logic_error for a font that was never loaded.
  const PDFFontMetrics& GetFontMetrics() const;
  QString PostScriptName() const { return mPostScriptName; }
  // The PostScript name as a PDF name (without the slash).
  QByteArray PostScriptNameAsPDFName() const;
  double SpaceWidth() const { return mSpaceWidth; }
  bool ShouldEmbed() const { return false; }
  bool IsStandardFont() const { return mStandard; }
  bool IsFixedPitch() const { return mFixedPitch; }
  // The font file the metrics were read from.
  QString FontFile() const { return mFontFile; }

  // Whether texts beyond Windows-1252 are written in the composite companion:
  // a loaded TrueType-outline font (not a standard or symbol font) whose
  // licence allows embedding.
  bool CanWriteComposite() const { return mComposable; }
  // How the composite companion embeds the font: a subset of its TrueType
  // outlines; the whole TrueType font (its licence forbids subsetting); the
  // whole OpenType font with CFF outlines.
  enum class Embedding { Subset, WholeTrueType, WholeCFF };
  Embedding CompositeEmbedding() const { return mEmbedding; }
  int GlyphCount() const { return int(mGlyphWidths.size()); }
  // The usWeightClass of the face (400 regular, 700 bold).
  int Weight() const { return mWeight; }
  // The descriptor entries that say what the face is: /Flags (with the
  // given base flags), /FontWeight and /StemV, each followed by a blank.
  QByteArray DescriptorStyle(int baseFlags) const;

  // The font that draws a character this font has no glyph for: a loaded
  // font that can be written composite as a subset, chosen through fontconfig for this
  // face's family and style. Null when the font has the glyph itself (or is
  // not written composite), for control characters, and when no installed
  // font has the character.
  std::shared_ptr<PDFFont> FallbackFor(char32_t code) const;
  // Whether the font draws the character with a glyph of its own.
  bool HasGlyph(char32_t code) const { return GlyphOf(code) != 0; }

  // Whether every character of the text has a Windows-1252 byte (text fonts).
  static bool FitsCodePage(QStringView text);
  // The glyph of a Unicode character (0: the missing glyph); composite fonts.
  quint16 GlyphOf(char32_t code) const;
  // The advance width of a glyph in thousandths of an em, as written.
  double GlyphWidth(quint16 glyph) const;
  int FaceIndex() const { return mFaceIndex; }

  // The byte that shows the character: Windows-1252 for text fonts, the
  // character code for the symbol fonts; '?' where there is none.
  unsigned char EncodeChar(char32_t code) const {
    // Latin-1 characters are their own bytes in a text font.
    if (!mSymbolic && (code < 0x80 || (code >= 0xA0 && code <= 0xFF)))
      return static_cast<unsigned char>(code);
    return EncodeOtherChar(code);
  }

  // Per write: the name under which the resources list the font, and a fresh
  // registration (the next x_AddObjects numbers the font anew).
  void BeginWrite(const QByteArray& resourceName);
  const QByteArray& ResourceName() const { return mResourceName; }

  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) override;
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;

 private:
  unsigned char EncodeOtherChar(char32_t code) const;

  QString mFontName;
  QString mGivenFile;  // set: the face's file, no lookup
  int mGivenIndex = 0;
  int mWeight = 400;
  Embedding mEmbedding = Embedding::Subset;
  mutable std::unordered_map<char32_t, std::shared_ptr<PDFFont>> mFallbacks;
  mutable std::vector<std::shared_ptr<PDFFont>> mFallbackOrder;  // each fallback once, as first found
  bool mBold = false;
  bool mItalic = false;
  bool mLoaded = false;
  bool mStandard = false;
  bool mSymbolic = false;
  bool mFixedPitch = false;
  QString mPostScriptName;
  QString mFontFile;
  QByteArray mResourceName;
  double mSpaceWidth = 0;
  int mFaceIndex = 0;
  bool mComposable = false;
  std::array<double, 256> mWidths{};
  // Composite fonts: the glyph of each character of the font's Unicode map
  // and the rounded advance widths of all glyphs.
  std::unordered_map<char32_t, quint16> mGlyphs;
  std::vector<double> mGlyphWidths;
  PDFFontMetrics mMetrics;
  std::shared_ptr<PDFFontDescriptorObject> mDescriptor;
};
