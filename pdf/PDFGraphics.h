// The drawing surface: a PDF document with a drawing interface shaped like a
// screen graphics context. Coordinates are whole points from the top-left
// corner of the current page's visible area, y downward. Every drawing call
// appends one content object to the current page (the last page); nothing is
// written until the document is saved.
#pragma once

#include "PDFDocument.h"
#include "PDFGeometry.h"
#include "PDFState.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class PDFFont;
class QImage;

class xPDFGraphics : public xPDFDocument {
 public:
  // One page of width x height points with zero margins.
  xPDFGraphics(qint64 width, qint64 height);
  ~xPDFGraphics() override;

  // The last page; null when the document has none.
  PDFPageRef CurrentPage() const;
  // Appends a page shaped like the current one (612 x 792 without one).
  void NextPage();

  // Appends the object to the current page. Throws std::logic_error
  // without a page (as does every drawing call and geometry accessor).
  void DrawObject(const PDFContentRef& content);

  void ClearRect(qint64 x, qint64 y, qint64 width, qint64 height);
  void DrawLine(qint64 x1, qint64 y1, qint64 x2, qint64 y2);
  void DrawOval(qint64 x, qint64 y, qint64 width, qint64 height);
  void DrawPicture(const std::shared_ptr<PDFImageBase>& image, qint64 x, qint64 y);
  void DrawPolygon(const std::vector<double>& points);
  void DrawPolygon(const std::vector<qint64>& points);
  void DrawPolygon(const std::vector<float>& points);
  void DrawRect(qint64 x, qint64 y, qint64 width, qint64 height);
  void DrawRoundRect(qint64 x, qint64 y, qint64 width, qint64 height, qint64 cornerWidth,
                     qint64 cornerHeight);
  // x is the left end of every line, y the baseline of the first; wraps at
  // wrapWidth when it is greater than 0.
  void DrawString(const QString& text, qint64 x, qint64 y, qint64 wrapWidth);
  void FillOval(qint64 x, qint64 y, qint64 width, qint64 height);
  void FillPolygon(const std::vector<double>& points);
  void FillPolygon(const std::vector<qint64>& points);
  void FillPolygon(const std::vector<float>& points);
  void FillRect(qint64 x, qint64 y, qint64 width, qint64 height);
  void FillRoundRect(qint64 x, qint64 y, qint64 width, qint64 height, qint64 cornerWidth,
                     qint64 cornerHeight);

  qint64 MarginBottom() const;
  void SetMarginBottom(qint64 v);
  qint64 MarginLeft() const;
  void SetMarginLeft(qint64 v);
  qint64 MarginRight() const;
  void SetMarginRight(qint64 v);
  qint64 MarginTop() const;
  void SetMarginTop(qint64 v);
  qint64 PhysicalHeight() const;
  void SetPhysicalHeight(qint64 v);
  qint64 PhysicalWidth() const;
  void SetPhysicalWidth(qint64 v);
  qint64 VisibleHeight() const;
  void SetVisibleHeight(qint64 v);
  qint64 VisibleWidth() const;
  void SetVisibleWidth(qint64 v);

  // Measuring in the current font (may throw PDFDocumentException when the
  // font cannot be loaded).
  qint64 StringHeight(const QString& text, qint64 wrapWidth);
  qint64 StringWidth(const QString& text);
  qint64 TextAscent();
  qint64 TextHeight();

  // Shared picture copies of PDFGUIOnlyFunctions::DrawPicture.
  std::shared_ptr<QImage> CachedPicture(const QString& key) const;
  void StorePicture(const QString& key, std::shared_ptr<QImage> copy, const QImage& source);

  bool Bold = false;
  PDFColor ForeColor = kPDFBlack;
  qint64 ImageFormat = 0;
  bool Italic = false;
  qint64 LineCapStyle = 0;
  PDFDashPatternRef LineDashPattern;
  qint64 LineJoinStyle = 0;
  double PenWidth = 1.0;
  bool StrikeThrough = false;
  QString TextFont = QStringLiteral("Helvetica");
  qint64 TextSize = 12;
  bool Underline = false;

 private:
  std::shared_ptr<PDFFont> GetCurrentFont() const;
  xPDFPage& Current() const;

  struct PictureCopy;
  std::map<QString, std::shared_ptr<PictureCopy>> mPictures;
};
