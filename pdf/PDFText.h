// Text content: font, size, style and position of a text; wrapping at a
// width, measuring with the font's metrics, the text operators, and
// splitting a text at a height. Top is the baseline of the first line.
#pragma once

#include "PDFContent.h"

#include <QString>
#include <QStringList>

class PDFCompositeFont;
class PDFFont;

class PDFText : public PDFVectorShapeBase {
 public:
  PDFText(const QString& text, const QString& font, double size, double left, double top);

  // Copies style, position and layout fields (not the text, colours or transform).
  void CopyAttributes(const PDFText& source);
  // Font metrics at Size, in points; Descent is positive.
  double Ascent();
  double Descent();
  double LineHeight() { return Ascent() + Descent(); }
  // Width of the widest wrapped line in whole points.
  qint64 CalculateActualWidth();
  // Descent + LineSpacing x LineHeight x lines.
  double CalculateHeight();
  double CalculateVisibleTop() { return Top - Ascent(); }
  // Keeps what fits into height and returns the rest, or null when all fits.
  std::shared_ptr<PDFText> SplitAtHeight(double height);
  // The lines and widths of the last wrapping.
  const QStringList& WrappedLines() const { return mCachedWrappedLines; }
  const std::vector<double>& WrappedLineWidths() const { return mCachedWrappedLineWidths; }
  // Whether the text is written inside the page's open text object (or
  // writes nothing): it is neither transformed nor clipped nor decorated.
  bool x_WritesInTextObject() const override;

  qint64 Alignment = 0;
  bool Bold = false;
  double CharacterSpacing = 1.0;
  bool Clip = false;
  QString Font;
  bool Italic = false;
  double Left = 0;
  double LineSpacing = 1.0;
  double Size = 0;
  bool StrikeThrough = false;
  QString Text;
  double Top = 0;
  bool Underline = false;
  double Width = 0;
  double WordSpacing = 1.0;
  bool Wrap = true;

 protected:
  void AddObjects(PDFObjectList& objects, PDFResourcesDictionary& resources, bool embedFonts) override;
  void AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                     PDFGraphicsState& state) override;
  PDFVectorRef GetPointBottomLeft() override;
  PDFVectorRef GetPointBottomRight() override;
  PDFVectorRef GetPointCenter() override;
  PDFVectorRef GetPointTopLeft() override;
  PDFVectorRef GetPointTopRight() override;

 private:
  void CacheWrappedLines();
  double GetStringWidth(const QString& s, double scale) const;
  void AppendTextCode(StringBuffer& out, PDFGraphicsState& state, qint64 firstLineOffset);
  bool IsPlain() const;
  // Font, spacing, render mode and colours, each only when it changes.
  void AppendTextState(StringBuffer& out, PDFGraphicsState& state, int mode);
  void AppendPlainCode(StringBuffer& out, double height, PDFGraphicsState& state, int mode);
  // Line `index` with its line start at (x, y), thousandths of a point.
  void ShowLine(StringBuffer& out, PDFGraphicsState& state, qsizetype index, qint64 x, qint64 y,
                bool mayChangeLeading);
  QByteArray GetUnderlineCode(PDFGraphicsState& state);
  void VerifyFont();
  void WrapLine(const QString& paragraph, double scale);
  double BoxWidth();
  static QStringList Paragraphs(const QString& text);

  QStringList mCachedWrappedLines;
  std::vector<double> mCachedWrappedLineWidths;
  // Shows the line: its string operand in the font the text is written in,
  // followed by `op` ("Tj" or "'" with its line end). A composite line that
  // draws characters from fallback fonts is shown in runs, each in its font.
  void ShowString(StringBuffer& out, PDFGraphicsState& state, const QString& line, const char* op) const;
  // The runs of a composite line, each with its fallback font (null: the
  // text's own font).
  template <typename Fn>
  void ForEachRun(QStringView line, Fn fn) const;
  const QByteArray& WrittenFontName() const;

  std::shared_ptr<PDFFont> mFont;
  // Set while a write shows the text in the font's composite companion
  // (the text holds characters beyond Windows-1252).
  std::shared_ptr<PDFCompositeFont> mComposite;
  // The companions of the fallback fonts the text draws from, by font.
  std::vector<std::pair<const PDFFont*, std::shared_ptr<PDFCompositeFont>>> mFallbackFonts;
};
