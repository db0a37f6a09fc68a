// The one drawing interface of all printed output. A print form or report
// draws only through it, so the same routine fills the preview's page
// picture, the printer page and a PDF page.
//
// A wrapper holds one of two surfaces, both by weak reference (it never
// keeps its surface alive): a QPainter (on a picture, a printer or any other
// paint device) or our PDF surface xPDFGraphics. Coordinates are Doubles in
// the caller's device units, y downward from the page's top edge; the text
// position is the baseline of the first line. Toward the PDF surface
// coordinates and sizes are rounded to whole points and the condense flag is
// dropped; a picture keeps its own pixels there and is scaled to its
// destination by the page's drawing matrix.
//
// A wrapper whose surface has been released throws NilObjectException from
// every operation (it never falls through to the other kind); a wrapper
// built with neither surface ignores drawing and measures 0.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPainter;
class xPDFGraphics;

class UniversalGraphics {
 public:
  // Called by NextPage on a painter surface: starts the next page. The
  // painter's font and pen survive the call. Without one, NextPage asks a
  // paged device (printer, PDF writer) for a new page and does nothing on
  // any other device.
  using NewPageFn = std::function<void(QPainter& painter)>;

  // Neither surface: every call is ignored, every measure is 0.
  UniversalGraphics() = default;
  // A screen, picture or printer context.
  explicit UniversalGraphics(const std::shared_ptr<QPainter>& g, NewPageFn newPage = {});
  // A PDF surface.
  explicit UniversalGraphics(const std::shared_ptr<xPDFGraphics>& pdf);

  // Text style, colour, font and size are state of the surface; they stay
  // in force for everything drawn later on it.
  void Bold(bool on);
  void ForeColor(const QColor& colour);
  void TextFont(const QString& family);
  // Font size in device units (a context keeps it at single precision, PDF
  // rounds it to whole points).
  void TextSize(double size);

  void DrawLine(double x1, double y1, double x2, double y2);
  // Draws the source rectangle of the picture into the destination
  // rectangle. On PDF the rectangles are rounded to whole units and the
  // source's own pixels are stored, shown at the destination size; a null
  // picture draws nothing. `jpegFile`: the JPEG file the picture was read
  // from, which PDF stores as it is when it may (JpegPassesThrough).
  void DrawPicture(const QImage& picture, double x, double y, double destWidth, double destHeight,
                   double sourceX, double sourceY, double sourceWidth, double sourceHeight,
                   const QByteArray& jpegFile = QByteArray());
  // The whole picture at its own size.
  void DrawPicture(const QImage& picture, double x, double y);
  void DrawRect(double x, double y, double width, double height);
  // Text broken at its line ends and, with wrapWidth > 0, at word
  // boundaries to that width. `condense` squeezes a too-wide line into the
  // wrap width on a context; PDF ignores it.
  void DrawString(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false);
  void FillRect(double x, double y, double width, double height);

  // The page height: a context's device height in the painter's units, the
  // PDF page's visible height in whole points.
  double Height() const;
  // Starts a new page (see NewPageFn; PDF appends a page like the current).
  void NextPage();
  // The width of the text in the current font.
  double StringWidth(const QString& text) const;
  // The text shortened at its end, with "…", so that it measures at most
  // `width` in the current font; unchanged when it fits, empty when not even
  // "…" fits.
  QString ElidedText(const QString& text, double width) const;
  // The text broken into lines of at most `width` in the current font: at
  // its line ends and at blanks; a word wider than `width` is shortened
  // with "…" (ElidedText). Every line fits.
  QStringList FittedLines(const QString& text, double width) const;
  // The same, but a word wider than `width` is broken where it reaches the
  // width and goes on on the next line: nothing of the text is lost.
  QStringList BrokenLines(const QString& text, double width) const;
  // The height of the text wrapped at wrapWidth (PDF: the width cut to a
  // whole number).
  double TextHeight(const QString& text, double wrapWidth) const;

  // The wrapped surface of one kind; null for the other kind and when the
  // surface has been released.
  QPainter* Graphics() const;
  xPDFGraphics* PDFGraphics() const;

 private:
  // FittedLines (breakWords false) and BrokenLines (true).
  QStringList WrappedWords(const QString& text, double width, bool breakWords) const;
  // The live painter when the wrapper holds a painter, else null; throws
  // NilObjectException for a painter that has been released.
  QPainter* painter() const;
  // The same for the PDF surface.
  xPDFGraphics* pdf() const;

  std::weak_ptr<QPainter> mmyG;
  bool hasG_ = false;
  std::weak_ptr<xPDFGraphics> mmyPDFg;
  bool hasPDF_ = false;
  NewPageFn newPage_;
};
