// Fonts of the PDF library. The five standard families (Times, Helvetica,
// Courier, Symbol, Zapf Dingbats) are written as standard Type 1 fonts under
// their standard names; every other family as a TrueType font dictionary with
// Windows-1252 widths and a font descriptor, without the font file. Widths
// and metrics are read from the system font that fontconfig finds for the
// family (the URW fonts for the standard families), with FreeType.
#pragma once

#include "PDFObject.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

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

  // Advance width of a Unicode character in thousandths of an em; characters
  // the font's encoding lacks are measured as "?".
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
  // The font file the metrics were read from.
  QString FontFile() const { return mFontFile; }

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
  std::array<double, 256> mWidths{};
  PDFFontMetrics mMetrics;
  std::shared_ptr<PDFFontDescriptorObject> mDescriptor;
};
