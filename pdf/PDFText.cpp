// Text content: measuring, wrapping, operators and splitting.
#include "PDFText.h"

#include "PDFFont.h"
#include "PDFResources.h"
#include "PDFUtil.h"

#include <algorithm>
#include <cmath>

using PDFUtil::AppendNumber;
using PDFUtil::FStr;
using PDFUtil::kLF;

// Text starts filled in black without an outline. With both fill and stroke switched off,
// AppendPDFCode writes nothing.
PDFText::PDFText(const QString& text, const QString& font, double size, double left, double top)
    : Font(font), Left(left), Size(size), Text(text), Top(top) {
  mFillColor = kPDFBlack;
  mStrokeColor = kPDFBlack;
  mFill = true;
  mStroke = false;
}

void PDFText::CopyAttributes(const PDFText& s) {
  Alignment = s.Alignment, Bold = s.Bold, CharacterSpacing = s.CharacterSpacing, Clip = s.Clip, Font = s.Font;
  Italic = s.Italic, Left = s.Left, LineSpacing = s.LineSpacing, Size = s.Size,
  StrikeThrough = s.StrikeThrough;
  Top = s.Top, Underline = s.Underline, Width = s.Width, WordSpacing = s.WordSpacing, Wrap = s.Wrap;
}

// Loads the font again only when name, weight or slant no longer fit the one held. At the first
// load Bold and Italic take over what the font found really has; after a later change the
// requested values stay.
void PDFText::VerifyFont() {
  if (mFont && mFont->FontName().compare(Font, Qt::CaseInsensitive) == 0 && mFont->Bold() == Bold &&
      mFont->Italic() == Italic)
    return;
  const bool hadFont = mFont != nullptr;
  mFont.reset();
  auto candidate = std::make_shared<PDFFont>(Font, Bold, Italic);
  mFont = PDFUtil::CreateOrGetCachedFont(candidate, PDFUtil::GenerateLongFontName(Font, Bold, Italic));
  if (!hadFont) {
    Bold = mFont->Bold();
    Italic = mFont->Italic();
  }
}

// Font metrics are thousandths of the font size: an ascent of 905 at size 12 gives 10.86 points.
double PDFText::Ascent() {
  VerifyFont();
  return mFont->GetFontMetrics().Ascent * 0.001 * Size;
}

// The sign is turned, so a metric of -212 at size 12 gives 2.544 points below the baseline.
double PDFText::Descent() {
  VerifyFont();
  return -(mFont->GetFontMetrics().Descent * 0.001 * Size);
}

// Being const, this cannot load the font; VerifyFont must have run before.
double PDFText::GetStringWidth(const QString& s, double scale) const {
  return mFont->GetNormalizedStringWidth(s) * scale;
}

// Appends to the cached lines and their widths, which must stay parallel, and does not clear them;
// that is up to the caller. Each word is added with a blank before it, the first one too, so the
// finished line loses its first character and its width one blank. With Width 100, blanks of 5 and
// three words of 40, run reaches 90 after two words. The third would make 135, so a line of width
// 85 is stored and the next one starts.
void PDFText::WrapLine(const QString& paragraph, double scale) {
  const double space = mFont->SpaceWidth() * scale;
  if (Width > 0 && Wrap) {
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line;
    double run = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
      const double w = GetStringWidth(words[i], scale);
      // The first word is never moved down, which would leave an empty line above it. A word wider
      // than Width is not divided.
      if (i > 0 && run + space + w > Width) {
        mCachedWrappedLines.append(line.mid(1));
        mCachedWrappedLineWidths.push_back(run - space);
        line = QLatin1Char(' ') + words[i];
        run = space + w;
      } else {
        line += QLatin1Char(' ') + words[i];
        run += space + w;
      }
    }
    mCachedWrappedLines.append(line.mid(1));
    mCachedWrappedLineWidths.push_back(run - space);
  } else {
    mCachedWrappedLines.append(paragraph);
    mCachedWrappedLineWidths.push_back(GetStringWidth(paragraph, scale));
  }
}

// "\r\n" must be replaced before the single "\r", or it would count as two breaks. "a\r\nb\rc"
// gives three paragraphs, and an empty text gives one empty paragraph.
QStringList PDFText::Paragraphs(const QString& text) {
  if (!text.contains(QLatin1Char('\r'))) return text.split(QLatin1Char('\n'));
  QString t = text;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t.split(QLatin1Char('\n'));
}

void PDFText::CacheWrappedLines() {
  VerifyFont();
  mCachedWrappedLines.clear();
  mCachedWrappedLineWidths.clear();
  // Most texts are one line: no splitting then.
  if (!Text.contains(QLatin1Char('\n')) && !Text.contains(QLatin1Char('\r'))) {
    WrapLine(Text, Size * 0.001);
    return;
  }
  for (const QString& p : Paragraphs(Text)) WrapLine(p, Size * 0.001);
}

// Wraps again and returns the widest line cut to whole points, so 85.9 becomes 85.
qint64 PDFText::CalculateActualWidth() {
  CacheWrappedLines();
  return static_cast<qint64>(std::trunc(PDFUtil::MaxD(mCachedWrappedLineWidths)));
}

// The descent is added once, below the last line: three lines of 14 points with spacing 1 and a
// descent of 2.5 give 44.5.
double PDFText::CalculateHeight() {
  CacheWrappedLines();
  return Descent() + LineSpacing * (LineHeight() * double(mCachedWrappedLines.size()));
}

// A wrapped text is as wide as its set Width even when its lines are shorter; otherwise the widest
// line counts.
double PDFText::BoxWidth() { return (Wrap && Width > 0) ? Width : double(CalculateActualWidth()); }

PDFVectorRef PDFText::GetPointTopLeft() { return MakeVector(Left, CalculateVisibleTop()); }
PDFVectorRef PDFText::GetPointTopRight() { return MakeVector(Left + BoxWidth(), CalculateVisibleTop()); }
PDFVectorRef PDFText::GetPointBottomLeft() {
  return MakeVector(Left, CalculateVisibleTop() + CalculateHeight());
}
PDFVectorRef PDFText::GetPointBottomRight() {
  return MakeVector(Left + BoxWidth(), CalculateVisibleTop() + CalculateHeight());
}
PDFVectorRef PDFText::GetPointCenter() {
  return MakeVector(Left + BoxWidth() / 2, CalculateVisibleTop() + CalculateHeight() / 2);
}

// Must run before AppendPDFCode, which relies on the font, the wrapped lines and the composite
// fonts chosen here. The document's own font object replaces the one used for measuring, so the
// lines are wrapped again after it is set.
void PDFText::AddObjects(PDFObjectList& objects, PDFResourcesDictionary& resources, bool embedFonts) {
  mFont = PDFUtil::CreateOrGetFont(resources.Fonts, objects, Font, Bold, Italic, embedFonts);
  CacheWrappedLines();
  // A text beyond the code page is shown in the composite companion, which
  // embeds the glyphs it needs.
  mComposite.reset();
  mFallbackFonts.clear();
  if (mFont->CanWriteComposite() && !PDFFont::FitsCodePage(Text)) {
    mComposite = PDFCompositeFont::CreateOrGet(resources.CompositeFonts, objects, mFont);
    // The lines are cut into runs by the same ForEachRun that ShowString uses. That way each run
    // is registered with the very font that later shows it.
    for (const QString& line : mCachedWrappedLines) {
      ForEachRun(line, [&](const std::shared_ptr<PDFFont>& fallback, QStringView run) {
        if (!fallback) {
          mComposite->Use(run);
          return;
        }
        auto it = std::find_if(mFallbackFonts.begin(), mFallbackFonts.end(),
                               [&](const auto& kv) { return kv.first == fallback.get(); });
        if (it == mFallbackFonts.end()) {
          mFallbackFonts.emplace_back(fallback.get(), PDFCompositeFont::CreateOrGetFallback(
                                                          resources.CompositeFonts, objects, fallback));
          it = mFallbackFonts.end() - 1;
        }
        it->second->Use(run);
      });
    }
  }
}

// Calls fn for consecutive stretches that share a font; a null font stands for the text's own. The
// runs cover the line without gaps, and an empty line causes no call. "AB" in the own font
// followed by one sign from a fallback gives two calls.
template <typename Fn>
void PDFText::ForEachRun(QStringView line, Fn fn) const {
  std::shared_ptr<PDFFont> current;
  qsizetype start = 0;
  const qsizetype n = line.size();
  for (qsizetype i = 0; i < n;) {
    char32_t c = line[i].unicode();
    qsizetype len = 1;
    // A surrogate pair is looked up as one character and never divided between runs. A lone
    // surrogate is handled as a single unit.
    if (QChar::isHighSurrogate(c) && i + 1 < n && line[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(line[i], line[i + 1]);
      len = 2;
    }
    std::shared_ptr<PDFFont> font = mFont->FallbackFor(c);
    // A blank stays in the run of a fallback font that has one.
    if (!font && c == U' ' && current && current->HasGlyph(c)) font = current;
    // Without i > start, a line that begins with a fallback character would report an empty run
    // first.
    if (i > start && font != current) {
      fn(current, line.mid(start, i - start));
      start = i;
    }
    current = std::move(font);
    i += len;
  }
  if (n > start) fn(current, line.mid(start));
}

// op carries the operator with its line feed. An empty line writes nothing in the composite case,
// so callers handle empty lines themselves.
void PDFText::ShowString(StringBuffer& out, PDFGraphicsState& state, const QString& line,
                         const char* op) const {
  if (!mComposite) {
    PDFUtil::AppendTextForPDFWithFont(out, line, *mFont);
    out += op;
    return;
  }
  bool first = true;
  ForEachRun(line, [&](const std::shared_ptr<PDFFont>& fallback, QStringView run) {
    const PDFCompositeFont* font = mComposite.get();
    if (fallback)
      for (const auto& kv : mFallbackFonts)
        if (kv.first == fallback.get()) font = kv.second.get();
    // The font of the run; nothing is written when it is in force.
    const qsizetype start = out.Size();
    out += '/';
    out += font->ResourceName();
    out += ' ';
    AppendNumber(out, Size);
    out += " Tf";
    state.Apply(out, start, kStateTextFont);
    font->AppendText(out, run);
    // Only the first run may use op: "'" also moves to the next line, so the following runs need
    // "Tj" to continue on the same one.
    out += first ? op : "Tj\n";
    first = false;
  });
}

const QByteArray& PDFText::WrittenFontName() const {
  return mComposite ? mComposite->ResourceName() : mFont->ResourceName();
}

namespace {
// A position in whole thousandths of a point, as the number text rounds it.
qint64 Thousandths(double v) { return static_cast<qint64>(std::nearbyint(v * 1000)); }
}  // namespace

// The conditions for writing nothing repeat the early returns of AppendPDFCode and must be kept in
// step with them.
bool PDFText::x_WritesInTextObject() const {
  // A text that writes nothing leaves an open text object open too.
  if (Text.isEmpty() || Font.isEmpty() || !mFont || (!mFill && !mStroke)) return true;
  return IsPlain();
}

// Plain text can share the open text object because it needs no matrix, no clip path and no drawn
// lines. Clip counts only together with a positive Width.
bool PDFText::IsPlain() const {
  return !IsTransformed() && !(Clip && Width > 0) && !Underline && !StrikeThrough;
}

void PDFText::AppendTextState(StringBuffer& out, PDFGraphicsState& state, int mode) {
  // Each text state operator is written in place and dropped again when it
  // is already in force.
  qsizetype start = out.Size();
  out += '/';
  out += WrittenFontName();
  out += ' ';
  AppendNumber(out, Size);
  out += " Tf";
  state.Apply(out, start, kStateTextFont);
  const auto apply = [&](double value, const char* op, int key) {
    const qsizetype at = out.Size();
    AppendNumber(out, value);
    out += op;
    state.Apply(out, at, key);
  };
  // A spacing of 1 is the neutral value and gives "0 Tc"; 1.5 gives "0.5 Tc". Word spacing works
  // alike.
  apply(CharacterSpacing - 1, " Tc", kStateCharSpacing);
  apply(WordSpacing - 1, " Tw", kStateWordSpacing);
  apply(mode, " Tr", kStateRenderMode);
  AppendCommonPDFCode(out, state);
}

void PDFText::AppendPDFCode(StringBuffer& out, const PDFXObjectList&, double height,
                            PDFGraphicsState& state) {
  if (Text.isEmpty() || Font.isEmpty() || !mFont) return;
  // The numbers are PDF text rendering modes: 0 fills, 1 strokes, 2 does both.
  int mode = 0;
  if (mFill && mStroke)
    mode = 2;
  else if (mFill)
    mode = 0;
  else if (mStroke)
    mode = 1;
  else
    return;
  if (IsPlain()) {
    AppendPlainCode(out, height, state, mode);
    return;
  }
  // A transformed, clipped or decorated text gets a text object and a
  // graphics state of its own.
  state.EndText(out);
  // "q" is not allowed inside a text object, so EndText has to come first. The state.Pop near the
  // end pairs with this Push.
  out += state.Push();
  out += kLF;
  // The transform is computed before anything else changes the state.
  const PDFVector pos(Left, Top);
  if (IsTransformed()) {
    // Without a point of its own, rotation or scaling turns about the centre of the text.
    const PDFVectorRef rot = mPointOfRotation ? mPointOfRotation : GetCenterPoint();
    const PDFVectorRef sc = mPointOfScale ? mPointOfScale : GetCenterPoint();
    // The corner points re-wrap; wrap again with this save's font.
    CacheWrappedLines();
    out += PDFUtil::GetTransformCode(&pos, height, mRotation, rot.get(), mScale.get(), sc.get(), nullptr);
    out += kLF;
  } else if (Left != 0 || height - Top != 0) {
    // The translation alone, as the matrix writes it.
    out += "1 0 0 1 ";
    AppendNumber(out, Left);
    out += ' ';
    AppendNumber(out, height - Top);
    out += " cm \n";
  } else {
    out += kLF;
  }
  const double lineHeight = LineHeight();
  if (Clip && Width > 0) {
    const double h = LineSpacing * (lineHeight * double(mCachedWrappedLines.size()));
    // The origin is now the first baseline, so the box starts at the ascent and goes down by a
    // negative height: with ascent 10.86, Width 200 and three lines of 14 it is "0 10.86 200 -42
    // re". "n" ends the path unpainted. This must come before "BT", as paths are not allowed in a
    // text object.
    out += "0 " + FStr(Ascent(), 3) + ' ' + FStr(Width, 3) + ' ' + FStr(-h, 3) + " re W n" + kLF;
  }
  out += "BT\n";
  AppendTextState(out, state, mode);
  // The "'" and "T*" operators in AppendTextCode move down by this leading.
  state.SetLeading(out, Thousandths(LineSpacing * lineHeight));
  AppendTextCode(out, state, 0);
  out += "ET\n";
  // The lines are paths and so follow "ET", but stay before the Pop so that the text's matrix
  // still applies to them.
  if (Underline || StrikeThrough) out += GetUnderlineCode(state);
  out += state.Pop();
  out += kLF;
}

void PDFText::AppendPlainCode(StringBuffer& out, double height, PDFGraphicsState& state, int mode) {
  // Written in the page's space inside the open text object: each line is
  // reached from where the previous text left the line start.
  state.BeginText(out);
  AppendTextState(out, state, mode);
  // Whole thousandths keep the tracked position exact: the steps between lines are integer
  // differences and rounding cannot add up.
  const qint64 left = Thousandths(Left), baseline = Thousandths(height - Top);
  const qsizetype lines = mCachedWrappedLines.size();
  if (Alignment == 0) {
    // The lines after the first go down by the text's own leading.
    const bool ownLeading = lines > 1;
    // Several lines use the text's own leading, which ShowLine then may not change. A single line
    // may set the leading to its distance from the previous text, which helps when one-line texts
    // follow each other evenly.
    if (ownLeading) state.SetLeading(out, Thousandths(LineSpacing * LineHeight()));
    for (qsizetype i = 0; i < lines; ++i)
      ShowLine(out, state, i, left, baseline - qint64(i) * state.Leading(), !ownLeading);
    return;
  }
  // Each line shifted by whole points within the width; the lines go down
  // by whole points.
  const double step = std::trunc(LineSpacing * -Size);
  for (qsizetype i = 0; i < lines; ++i) {
    // Alignment is the divisor of the free space, so 1 puts the line at the right and 2 in the
    // centre. With Width 200 and a line of 151 the free 49 points give a shift of 49 or 24.
    const qint64 shift =
        static_cast<qint64>(std::trunc((Width - mCachedWrappedLineWidths[size_t(i)]) / double(Alignment)));
    ShowLine(out, state, i, left + shift * 1000, baseline + Thousandths(double(i) * step), true);
  }
}

void PDFText::ShowLine(StringBuffer& out, PDFGraphicsState& state, qsizetype index, qint64 x, qint64 y,
                       bool mayChangeLeading) {
  const QString& line = mCachedWrappedLines[index];
  const PDFGraphicsState::LineMove move = state.MoveTextLine(out, x, y, mayChangeLeading);
  if (line.isEmpty()) {
    // MoveTextLine has already counted the step down, so an empty line must still make it. After
    // Moved the "Td" has done so, and nothing is left to write.
    if (move == PDFGraphicsState::LineMove::NextLine) out += "T*\n";
    return;
  }
  ShowString(out, state, line, move == PDFGraphicsState::LineMove::NextLine ? "'\n" : "Tj\n");
}

// Works from the origin of the text's own matrix. For alignment 0 the first line starts there and
// the others follow by the leading; otherwise each line is placed on its own.
void PDFText::AppendTextCode(StringBuffer& out, PDFGraphicsState& state, qint64 firstLineOffset) {
  qint64 prevShift = 0;
  for (qsizetype i = 0; i < mCachedWrappedLines.size(); ++i) {
    const QString& line = mCachedWrappedLines[i];
    if (Alignment == 0) {
      if (i == 0) {
        if (!line.isEmpty()) ShowString(out, state, line, "Tj\n");
      } else if (line.isEmpty()) {
        out += "T*\n";
      } else {
        ShowString(out, state, line, "'\n");
      }
      continue;
    }
    const qint64 shift =
        static_cast<qint64>(std::trunc((Width - mCachedWrappedLineWidths[size_t(i)]) / double(Alignment)));
    if (i == 0) {
      // The first line is placed absolutely with "Tm".
      out += "1 0 0 1 ";
      AppendNumber(out, double(firstLineOffset + shift));
      out += " 0 Tm\n";
    } else {
      // "Td" counts from the start of the previous line, so only the difference of the shifts is
      // written: 24 then 40 gives 16. This is done for empty lines too, which keeps prevShift
      // true.
      AppendNumber(out, double(shift - prevShift));
      out += ' ';
      AppendNumber(out, std::trunc(LineSpacing * -Size));
      out += " Td\n";
    }
    if (!line.isEmpty()) ShowString(out, state, line, "Tj\n");
    prevShift = shift;
  }
}

QByteArray PDFText::GetUnderlineCode(PDFGraphicsState& state) {
  if (!Underline && !StrikeThrough) return {};
  const PDFFontMetrics& m = mFont->GetFontMetrics();
  const double lh = LineHeight();
  StringBuffer b;
  // The lines in the text's colour, solid and with butt ends, whatever
  // was drawn before.
  PDFUtil::AppendPDFColorCode(b, false, kPDFBlack, true, mFill ? mFillColor : mStrokeColor, mColorSpace,
                              state);
  b.Append(state.Process("[ ] 0 d", kStateDash));
  b.Append(state.Process("0 J", kStateLineCap));
  // All lines of one kind form a single path that one "S" strokes. Thickness and position are
  // scaled like the other metrics: 73 at size 12 gives a width of 0.876.
  auto group = [&](double thickness, double position) {
    b.Append(state.Process(FStr(thickness, 3) + " w", kStateLineWidth));
    for (size_t j = 0; j < mCachedWrappedLineWidths.size(); ++j) {
      const double w = mCachedWrappedLineWidths[j];
      const double x0 = Alignment != 0 ? (Width - w) / double(Alignment) : 0;
      const double y = -double(j) * lh + position;
      b.Append(FStr(x0, 3) + ' ' + FStr(y, 3) + " m " + FStr(w + x0, 3) + ' ' + FStr(y, 3) + " l" + kLF);
    }
    b.Append(QByteArray("S") + kLF);
  };
  if (Underline) group(m.UnderlineThickness * 0.001 * Size, m.UnderlinePosition * 0.001 * Size);
  if (StrikeThrough) group(m.StrikeoutThickness * 0.001 * Size, m.StrikeoutPosition * 0.001 * Size);
  return b.ToString();
}

// Keeps the lines that fit in this text and returns the remainder as a new text with the same
// attributes. The result is null only when fewer lines than the limit came out. The cached lines
// still belong to the wrapping before the cut, so they must be built again before use.
std::shared_ptr<PDFText> PDFText::SplitAtHeight(double height) {
  VerifyFont();
  const double scale = Size * 0.001;
  const QStringList paragraphs = Paragraphs(Text);
  mCachedWrappedLines.clear();
  mCachedWrappedLineWidths.clear();
  const double per = LineSpacing * LineHeight();
  // A height of 50 with 14 points a line leaves room for 3. A negative height or a line step that
  // is not positive gives 0, and then everything moves to the remainder.
  const qint64 fit = per > 0 && height >= 0 ? static_cast<qint64>(std::floor(height / per)) : 0;
  std::shared_ptr<PDFText> rest;
  const QString nl = QStringLiteral("\n");
  for (qsizetype j = 0; j < paragraphs.size(); ++j) {
    const qint64 before = mCachedWrappedLines.size();
    WrapLine(paragraphs[j], scale);
    const qint64 n = mCachedWrappedLines.size();
    QString fitting;
    bool overflow = false;
    // This paragraph crosses the limit. With room for 3 lines and paragraphs of 2, 3 and 1 lines,
    // the second has before = 2 and n = 5: its first line stays, the other two open the remainder,
    // and the third paragraph follows them.
    if (n > fit) {
      overflow = true;
      rest = std::make_shared<PDFText>(QString(), QString(), 12, 0, 0);
      rest->CopyAttributes(*this);
      // Wrapped lines are joined with blanks, not line breaks, so the remainder can wrap afresh as
      // one paragraph.
      rest->Text = QStringList(mCachedWrappedLines.mid(fit)).join(QLatin1Char(' ')) + nl;
      fitting = before < fit
                    ? QStringList(mCachedWrappedLines.mid(before, fit - before)).join(QLatin1Char(' ')) + nl
                    : QString();
    }
    // Equality counts as well: when a paragraph ends exactly at the limit, it stays whole and the
    // next ones move on.
    if (n >= fit) {
      if (!rest) {
        rest = std::make_shared<PDFText>(QString(), QString(), 12, 0, 0);
        rest->CopyAttributes(*this);
      }
      for (qsizetype k = j + 1; k < paragraphs.size(); ++k) rest->Text += paragraphs[k] + nl;
      QString kept;
      for (qsizetype k = 0; k < j; ++k) kept += paragraphs[k] + nl;
      kept += overflow ? fitting : paragraphs[j] + nl;
      Text = kept;
      break;
    }
  }
  // The pieces above each got a line feed at their end; the last one would otherwise show as an
  // extra empty line.
  if (Text.endsWith(nl)) Text.chop(1);
  if (rest && rest->Text.endsWith(nl)) rest->Text.chop(1);
  return rest;
}
