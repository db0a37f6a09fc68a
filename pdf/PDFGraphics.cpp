// The drawing surface.
#include "PDFGraphics.h"

#include "PDFFont.h"
#include "PDFPicture.h"
#include "PDFShapes.h"
#include "PDFText.h"
#include "PDFUtil.h"

#include <QImage>

#include <cmath>
#include <stdexcept>

// Turns drawing calls with integer coordinates into content objects and appends them to the last
// page. Pen, colour and text settings are read from the surface when a call is made, so they must
// be set before it. Page properties go through the same last page and are cut to whole numbers
// when read. Text is measured either with the cached font for the current family and style or with
// a temporary PDFText. A keyed store keeps converted pictures together with the source image they
// were made from.
struct xPDFGraphics::PictureCopy {
  std::shared_ptr<QImage> copy;
  QImage source;  // keeps the source's identity alive while the key is in use
};

namespace {
// Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2, where rounding down would give -3. The
// value must be finite and fit qint64, as the cast is undefined otherwise.
qint64 Trunc(double v) { return static_cast<qint64>(std::trunc(v)); }
}  // namespace

xPDFGraphics::xPDFGraphics(qint64 width, qint64 height) {
  // The page must exist before the two setters run, because they reach it through Current(), which
  // throws without one.
  NextPage();
  SetPhysicalWidth(width);
  SetPhysicalHeight(height);
}

xPDFGraphics::~xPDFGraphics() = default;

PDFPageRef xPDFGraphics::CurrentPage() const { return PageCount() == 0 ? nullptr : Page(PageCount() - 1); }

// Gives callers a page they need not check: a surface without pages raises std::logic_error here
// instead of a null access later. Every drawing call and page property passes through this.
xPDFPage& xPDFGraphics::Current() const {
  const PDFPageRef p = CurrentPage();
  if (!p) throw std::logic_error("the drawing surface has no page");
  return *p;
}

void xPDFGraphics::NextPage() {
  auto page = std::make_shared<xPDFPage>(612.0, 792.0, 0, 0, 0, 0);
  // Read before AppendPage, since afterwards CurrentPage() would be the new page itself. Physical
  // size and the four margins carry over; the visible size is not copied. The first page has no
  // predecessor and keeps the values given above.
  if (const PDFPageRef cur = CurrentPage()) {
    page->SetPhysicalWidth(cur->PhysicalWidth());
    page->SetPhysicalHeight(cur->PhysicalHeight());
    page->SetMarginLeft(cur->MarginLeft());
    page->SetMarginRight(cur->MarginRight());
    page->SetMarginTop(cur->MarginTop());
    page->SetMarginBottom(cur->MarginBottom());
  }
  AppendPage(page);
}

void xPDFGraphics::DrawObject(const PDFContentRef& content) { Current().Append(content); }

namespace {
// Paints the inside of `shape` in `colour`, without an outline.
template <typename Shape>
std::shared_ptr<Shape> Filled(std::shared_ptr<Shape> shape, PDFColor colour) {
  shape->SetFillColor(colour);
  // Fill and stroke are both set explicitly, so the result does not depend on how a shape type
  // initialises them.
  shape->SetFill(true);
  shape->SetStroke(false);
  return shape;
}
// Draws the outline of `shape` with the pen of `g` (colour, width, dashes),
// leaving the inside empty.
template <typename Shape>
std::shared_ptr<Shape> Outlined(std::shared_ptr<Shape> shape, const xPDFGraphics& g) {
  shape->SetStroke(true);
  shape->SetFill(false);
  shape->SetStrokeColor(g.ForeColor);
  shape->SetStrokeWidth(g.PenWidth);
  shape->SetDashPattern(g.LineDashPattern);
  return shape;
}
// The shape of type Shape in the box x, y, w, h.
template <typename Shape>
std::shared_ptr<Shape> InBox(qint64 x, qint64 y, qint64 w, qint64 h) {
  return std::make_shared<Shape>(double(x), double(y), double(w), double(h));
}
}  // namespace

// Paints white over the area, whatever ForeColor is. Objects appended earlier stay on the page
// underneath.
void xPDFGraphics::ClearRect(qint64 x, qint64 y, qint64 w, qint64 h) {
  DrawObject(Filled(InBox<PDFRectangle>(x, y, w, h), kPDFWhite));
}

void xPDFGraphics::DrawLine(qint64 x1, qint64 y1, qint64 x2, qint64 y2) {
  auto l = std::make_shared<xPDFLine>(double(x1), double(y1), double(x2), double(y2));
  l->SetStrokeColor(ForeColor);
  l->SetStrokeWidth(PenWidth);
  // A single segment has ends but no corners, so the cap style is passed on and the join style is
  // not.
  l->SetLineCapStyle(LineCapStyle);
  l->SetDashPattern(LineDashPattern);
  DrawObject(l);
}

void xPDFGraphics::DrawOval(qint64 x, qint64 y, qint64 w, qint64 h) {
  DrawObject(Outlined(InBox<PDFOval>(x, y, w, h), *this));
}

void xPDFGraphics::FillOval(qint64 x, qint64 y, qint64 w, qint64 h) {
  DrawObject(Filled(InBox<PDFOval>(x, y, w, h), ForeColor));
}

void xPDFGraphics::DrawPicture(const std::shared_ptr<PDFImageBase>& image, qint64 x, qint64 y) {
  if (!image) throw std::invalid_argument("no picture to draw");
  // The position is set on the caller's own object, not on a copy. Drawing the same object again
  // therefore moves it to the new place; separate placements need separate objects.
  image->SetLeft(double(x));
  image->SetTop(double(y));
  DrawObject(image);
}

namespace {
// T is the coordinate type of the DrawPolygon overloads (double, qint64, float); PDFPolygon must
// be constructible from a vector of each.
template <typename T>
std::shared_ptr<PDFPolygon> StrokedPolygon(const std::vector<T>& points, const xPDFGraphics& g) {
  auto p = Outlined(std::make_shared<PDFPolygon>(points), g);
  p->SetLineCapStyle(g.LineCapStyle);
  p->SetLineJoinStyle(g.LineJoinStyle);
  return p;
}
template <typename T>
std::shared_ptr<PDFPolygon> FilledPolygon(const std::vector<T>& points, const xPDFGraphics& g) {
  return Filled(std::make_shared<PDFPolygon>(points), g.ForeColor);
}
}  // namespace

void xPDFGraphics::DrawPolygon(const std::vector<double>& p) { DrawObject(StrokedPolygon(p, *this)); }
void xPDFGraphics::DrawPolygon(const std::vector<qint64>& p) { DrawObject(StrokedPolygon(p, *this)); }
void xPDFGraphics::DrawPolygon(const std::vector<float>& p) { DrawObject(StrokedPolygon(p, *this)); }
void xPDFGraphics::FillPolygon(const std::vector<double>& p) { DrawObject(FilledPolygon(p, *this)); }
void xPDFGraphics::FillPolygon(const std::vector<qint64>& p) { DrawObject(FilledPolygon(p, *this)); }
void xPDFGraphics::FillPolygon(const std::vector<float>& p) { DrawObject(FilledPolygon(p, *this)); }

void xPDFGraphics::DrawRect(qint64 x, qint64 y, qint64 w, qint64 h) {
  auto r = Outlined(InBox<PDFRectangle>(x, y, w, h), *this);
  // A rectangle has corners, so it takes the join style that DrawOval has no use for.
  r->SetLineJoinStyle(LineJoinStyle);
  DrawObject(r);
}

void xPDFGraphics::FillRect(qint64 x, qint64 y, qint64 w, qint64 h) {
  DrawObject(Filled(InBox<PDFRectangle>(x, y, w, h), ForeColor));
}

void xPDFGraphics::DrawRoundRect(qint64 x, qint64 y, qint64 w, qint64 h, qint64 cw, qint64 ch) {
  auto r = Outlined(InBox<PDFRoundRectangle>(x, y, w, h), *this);
  // InBox passes only the box to the constructor, so the corner size is set afterwards, before the
  // shape goes to the page.
  r->CornerWidth = cw;
  r->CornerHeight = ch;
  r->SetLineJoinStyle(LineJoinStyle);
  DrawObject(r);
}

void xPDFGraphics::FillRoundRect(qint64 x, qint64 y, qint64 w, qint64 h, qint64 cw, qint64 ch) {
  auto r = Filled(InBox<PDFRoundRectangle>(x, y, w, h), ForeColor);
  r->CornerWidth = cw;
  r->CornerHeight = ch;
  DrawObject(r);
}

void xPDFGraphics::DrawString(const QString& text, qint64 x, qint64 y, qint64 wrapWidth) {
  auto t = std::make_shared<PDFText>(text, TextFont, double(TextSize), double(x), double(y));
  t->Width = double(wrapWidth);
  // Glyphs are painted as filled areas in ForeColor without an outline. The returned pointer can
  // be ignored because Filled changes the object t points to.
  Filled(t, ForeColor);
  t->Italic = Italic;
  t->Bold = Bold;
  t->Underline = Underline;
  t->StrikeThrough = StrikeThrough;
  DrawObject(t);
}

// These accessors act on the last page only. Reading drops fractions: a margin of 36.5 reads as
// 36, and writing that back stores 36.
qint64 xPDFGraphics::MarginBottom() const { return Trunc(Current().MarginBottom()); }
void xPDFGraphics::SetMarginBottom(qint64 v) { Current().SetMarginBottom(double(v)); }
qint64 xPDFGraphics::MarginLeft() const { return Trunc(Current().MarginLeft()); }
void xPDFGraphics::SetMarginLeft(qint64 v) { Current().SetMarginLeft(double(v)); }
qint64 xPDFGraphics::MarginRight() const { return Trunc(Current().MarginRight()); }
void xPDFGraphics::SetMarginRight(qint64 v) { Current().SetMarginRight(double(v)); }
qint64 xPDFGraphics::MarginTop() const { return Trunc(Current().MarginTop()); }
void xPDFGraphics::SetMarginTop(qint64 v) { Current().SetMarginTop(double(v)); }
qint64 xPDFGraphics::PhysicalHeight() const { return Trunc(Current().PhysicalHeight()); }
void xPDFGraphics::SetPhysicalHeight(qint64 v) { Current().SetPhysicalHeight(double(v)); }
qint64 xPDFGraphics::PhysicalWidth() const { return Trunc(Current().PhysicalWidth()); }
void xPDFGraphics::SetPhysicalWidth(qint64 v) { Current().SetPhysicalWidth(double(v)); }
qint64 xPDFGraphics::VisibleHeight() const { return Trunc(Current().VisibleHeight); }
void xPDFGraphics::SetVisibleHeight(qint64 v) { Current().VisibleHeight = double(v); }
qint64 xPDFGraphics::VisibleWidth() const { return Trunc(Current().VisibleWidth); }
void xPDFGraphics::SetVisibleWidth(qint64 v) { Current().VisibleWidth = double(v); }

std::shared_ptr<PDFFont> xPDFGraphics::GetCurrentFont() const {
  // Constructing a PDFFont loads nothing, so this one is a cheap request for the cache, which is
  // keyed by family, bold and italic. The measuring methods below need a loaded font back, as
  // GetFontMetrics throws for one that was never loaded.
  auto font = std::make_shared<PDFFont>(TextFont, Bold, Italic);
  return PDFUtil::CreateOrGetCachedFont(font, PDFUtil::GenerateLongFontName(font->FontName(), Bold, Italic));
}

qint64 xPDFGraphics::StringHeight(const QString& text, qint64 wrapWidth) {
  // Lays the text out as DrawString would, with the same font, size, style and wrap width, but
  // never appends it to a page. Position does not matter here, hence 0, 0.
  PDFText t(text, TextFont, double(TextSize), 0, 0);
  t.Width = double(wrapWidth);
  t.Bold = Bold;
  t.Italic = Italic;
  return Trunc(t.CalculateHeight());
}

qint64 xPDFGraphics::StringWidth(const QString& text) {
  const auto font = GetCurrentFont();
  // Font widths are thousandths of an em: a total of 2780 at size 12 is 33.36 and returns 33. As
  // the fraction is dropped, widths of pieces can add up to less than the width of the whole text.
  return Trunc(font->GetNormalizedStringWidth(text) * (0.001 * double(TextSize)));
}

qint64 xPDFGraphics::TextAscent() {
  const auto font = GetCurrentFont();
  return Trunc(font->GetFontMetrics().Ascent / 1000.0 * double(TextSize));
}

qint64 xPDFGraphics::TextHeight() {
  const auto font = GetCurrentFont();
  const PDFFontMetrics& m = font->GetFontMetrics();
  // Descent is negative, so subtracting it adds the part below the baseline. Ascent 690 and
  // descent -210 make 900, which at size 12 is 10.8 and returns 10.
  return Trunc(double(m.Ascent - m.Descent) / 1000.0 * double(TextSize));
}

std::shared_ptr<QImage> xPDFGraphics::CachedPicture(const QString& key) const {
  // Looks up with find, because operator[] would insert an empty entry for an unknown key. The
  // caller shares the stored image and gets null when there is none.
  const auto it = mPictures.find(key);
  return it == mPictures.end() ? nullptr : it->second->copy;
}

void xPDFGraphics::StorePicture(const QString& key, std::shared_ptr<QImage> copy, const QImage& source) {
  auto entry = std::make_shared<PictureCopy>();
  entry->copy = std::move(copy);
  // QImage shares its pixel data on assignment, so this holds the source without duplicating it.
  entry->source = source;
  // Storing under an existing key replaces the entry and lets go of the source image it held.
  mPictures[key] = std::move(entry);
}
