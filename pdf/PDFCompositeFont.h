// The composite companion of a TrueType font for the texts that Windows-1252
// cannot hold: a Type0 font with Identity-H encoding over a CIDFontType2
// whose character numbers are the font's glyph numbers, the glyphs in use
// embedded as a font subset (FontFile2), and a ToUnicode map from each glyph
// back to its character, so that the text extracts as written.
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
  // The font must be loaded and able to be written composite.
  explicit PDFCompositeFont(std::shared_ptr<PDFFont> font);

  // The write's companion of the font (registered in the resources' map
  // and the object list on first use); the font must already have its
  // resource name for this write.
  static std::shared_ptr<PDFCompositeFont> CreateOrGet(PDFCompositeFontMap& fonts, PDFObjectList& objects,
                                                       const std::shared_ptr<PDFFont>& font);

  // The name under which the resources list the companion.
  const QByteArray& ResourceName() const { return mResourceName; }
  const PDFFont& Font() const { return *mFont; }
  // Notes the glyphs that show the text.
  void Use(QStringView text);
  // Appends the string operand that shows the text: its glyph numbers as a
  // hexadecimal string; nothing for an empty text.
  void AppendText(StringBuffer& out, QStringView text) const;

  void x_AddObjects(PDFObjectList& objects, const PDFDocumentInfoForPDFPage* info) override;
  void x_ClearReferences() override;
  QByteArray x_GetPDFCode(qint64 byteOffset) override;

  // The code of part `part` (0 CID font, 1 descriptor, 2 font program,
  // 3 ToUnicode map), numbered `objectIndex`; for the part objects.
  QByteArray PartCode(int part, qint64 objectIndex);

 private:
  // Builds the subset and its name; throws PDFDocumentException when the
  // font file cannot be read.
  void Prepare();
  qint64 PartIndex(int part) const;
  // The glyphs of the text's characters, surrogate pairs as one.
  template <typename Fn>
  void ForEachGlyph(QStringView text, Fn fn) const;

  std::shared_ptr<PDFFont> mFont;
  QByteArray mResourceName;
  std::map<quint16, char32_t> mUsed;  // glyph -> the first character it showed
  std::vector<std::shared_ptr<xPDFObject>> mParts;
  bool mPrepared = false;
  QByteArray mBaseName;  // subset tag + PostScript name
  QByteArray mProgram;   // the subset font program
};
