// The composite companion of a font for the texts that Windows-1252 cannot
// hold: a Type0 font with Identity-H encoding over a CIDFontType2 whose
// character numbers count the glyphs in use from 1, in the order the texts
// first show them; the subset embedded (FontFile2) numbers its glyphs the
// same way. A font that may not be subset is embedded whole with a
// CIDToGIDMap; a font with CFF outlines whole as OpenType (CIDFontType0,
// character numbers are its glyph numbers). A ToUnicode map leads each
// character number back to its character, so that the text extracts as
// written, also for a character no font can draw: it gets a number of its
// own that shows the missing glyph.
//
// One companion per font and write. Texts note their characters when they
// register (Use), so the subset is complete when the objects are written.
#pragma once

#include "PDFObject.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class PDFFont;
class PDFCompositeFont;

// The companions of one write, by the resource name of their simple font.
using PDFCompositeFontMap = std::map<QByteArray, std::shared_ptr<PDFCompositeFont>>;

class PDFCompositeFont : public xPDFObject {
 public:
  // The font must be loaded and able to be written composite. The resource
  // name is the font's own with "+U" appended unless one is given.
  explicit PDFCompositeFont(std::shared_ptr<PDFFont> font, QByteArray resourceName = {});

  // The write's companion of the font (registered in the resources' map
  // and the object list on first use); the font must already have its
  // resource name for this write.
  static std::shared_ptr<PDFCompositeFont> CreateOrGet(PDFCompositeFontMap& fonts, PDFObjectList& objects,
                                                       const std::shared_ptr<PDFFont>& font);
  // The write's companion of a fallback font, which has no simple font
  // and no resource name of its own in this write.
  static std::shared_ptr<PDFCompositeFont> CreateOrGetFallback(PDFCompositeFontMap& fonts,
                                                               PDFObjectList& objects,
                                                               const std::shared_ptr<PDFFont>& font);

  // The name under which the resources list the companion.
  const QByteArray& ResourceName() const { return mResourceName; }
  const PDFFont& Font() const { return *mFont; }
  // Notes the glyphs that show the text.
  void Use(QStringView text);
  // Appends the string operand that shows the text: its character numbers
  // as a hexadecimal string; nothing for an empty text. The text must have
  // been noted.
  void AppendText(StringBuffer& out, QStringView text) const;
  // The characters noted that the font has no glyph for, in order.
  std::vector<char32_t> MissingCharacters() const;

  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) override;
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;

  // The code of part `part` (0 CID font, 1 descriptor, 2 font program,
  // 3 ToUnicode map, 4 CIDToGIDMap of a whole TrueType font), numbered
  // `objectIndex`; for the part objects.
  QByteArray PartCode(int part, qint64 objectIndex);

 private:
  // Builds the subset and its name; throws PDFDocumentException when the
  // font file cannot be read.
  void Prepare();
  qint64 PartIndex(int part) const;
  // The characters of the text, surrogate pairs as one; fn(character,
  // glyph), glyph 0 for a lone half.
  template <typename Fn>
  void ForEachChar(QStringView text, Fn fn) const;
  quint16 CodeOf(char32_t c, quint16 glyph) const;

  std::shared_ptr<PDFFont> mFont;
  QByteArray mResourceName;
  std::vector<quint16> mGlyphOfCode{0};     // character number -> glyph
  std::map<quint16, char32_t> mCharOfCode;  // character number -> the first character it showed
  std::map<quint16, quint16> mCodeOfGlyph;  // glyph -> character number
  std::map<char32_t, quint16> mCodeOfMissing;  // a character without glyph -> its number
  std::vector<std::shared_ptr<xPDFObject>> mParts;
  bool mPrepared = false;
  QByteArray mBaseName;  // subset tag + PostScript name
  QByteArray mProgram;   // the subset font program
};
