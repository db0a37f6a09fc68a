// The drawing interface: dispatch to the painter or the PDF surface.
#include "UniversalGraphics.h"

#include "PDFGraphics.h"
#include "PDFPicture.h"
#include "zip/Exceptions.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>

#include <cmath>

namespace {

// Halves go up for positive values: 12.4 becomes 12 and 12.5 becomes 13. The PDF branches below
// pass their coordinates through here.
qint64 rounded(double v) { return qRound64(v); }

// Measures against the painter's own device, because the same font has different widths at
// different resolutions. The painter's world transform is not part of the result.
QFontMetricsF metricsOf(const QPainter& p) { return QFontMetricsF(p.font(), p.device()); }

// The lines of a text: broken at CR, LF and CRLF, and with a wrap width at
// the last blank that still fits (a word wider than the width stands alone).
QStringList wrappedLines(const QString& text, const QFontMetricsF& fm, double wrapWidth) {
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
  const QStringList paragraphs = text.split(kLineEnd);
  // Without a wrap width only the line ends count. An empty text still gives one empty line, so it
  // is one line high in TextHeight.
  if (wrapWidth <= 0) return paragraphs;
  QStringList lines;
  for (const QString& para : paragraphs) {
    // Empty parts are kept, so a run of blanks survives the rejoining: "a", "" and "b" become "a
    // b" again. That is why `started`, and not an empty `line`, marks the first word.
    const QStringList words = para.split(QLatin1Char(' '));
    QString line;
    bool started = false;
    for (const QString& word : words) {
      const QString candidate = started ? line + QLatin1Char(' ') + word : word;
      // The first word of a line is taken without a test, so a word that is too wide cannot cause
      // an endless run of empty lines.
      if (started && fm.horizontalAdvance(candidate) > wrapWidth) {
        lines << line;
        line = word;
      } else {
        line = candidate;
      }
      started = true;
    }
    lines << line;
  }
  return lines;
}

}  // namespace

UniversalGraphics::UniversalGraphics(const std::shared_ptr<QPainter>& g, NewPageFn newPage)
    : mmyG(g), hasG_(true), newPage_(std::move(newPage)) {}

UniversalGraphics::UniversalGraphics(const std::shared_ptr<xPDFGraphics>& pdf)
    : mmyPDFg(pdf), hasPDF_(true) {}

// Decides the branch in the drawing and measuring methods. hasG_ stays true after the painter is
// gone, so the throw happens here and pdf() is not tried. The lock ends on return, so the raw
// pointer is good only while the painter's owner keeps it alive; use it within the call and don't
// store it.
QPainter* UniversalGraphics::painter() const {
  if (!hasG_) return nullptr;
  const std::shared_ptr<QPainter> p = mmyG.lock();
  if (!p) throw NilObjectException(QStringLiteral("Der Zeichenkontext existiert nicht mehr."));
  return p.get();
}

xPDFGraphics* UniversalGraphics::pdf() const {
  if (hasG_ || !hasPDF_) return nullptr;
  const std::shared_ptr<xPDFGraphics> p = mmyPDFg.lock();
  if (!p) throw NilObjectException(QStringLiteral("Das PDF-Dokument existiert nicht mehr."));
  return p.get();
}

// Unlike painter(), this does not throw for a released surface, so a caller can test for null.
QPainter* UniversalGraphics::Graphics() const { return hasG_ ? mmyG.lock().get() : nullptr; }

xPDFGraphics* UniversalGraphics::PDFGraphics() const {
  return (!hasG_ && hasPDF_) ? mmyPDFg.lock().get() : nullptr;
}

void UniversalGraphics::Bold(bool on) {
  if (QPainter* p = painter()) {
    // The painter hands out its font read-only, so a copy is changed and set again; family and
    // size stay as they were.
    QFont f = p->font();
    f.setBold(on);
    p->setFont(f);
  } else if (xPDFGraphics* d = pdf()) {
    d->Bold = on;
  }
}

void UniversalGraphics::ForeColor(const QColor& colour) {
  if (QPainter* p = painter()) {
    // Changing a copy of the pen keeps its width and style.
    QPen pen = p->pen();
    pen.setColor(colour);
    p->setPen(pen);
  } else if (xPDFGraphics* d = pdf()) {
    // Only red, green and blue are passed on; the colour's alpha is dropped.
    d->ForeColor = PDFColor{uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())};
  }
}

void UniversalGraphics::TextFont(const QString& family) {
  if (QPainter* p = painter()) {
    QFont f = p->font();
    f.setFamily(family);
    p->setFont(f);
  } else if (xPDFGraphics* d = pdf()) {
    d->TextFont = family;
  }
}

void UniversalGraphics::TextSize(double size) {
  if (QPainter* p = painter()) {
    // The size counts in device units: a point size that the device turns
    // into exactly that many units.
    const float units = float(size);
    // A font cannot have a point size of zero or less, so such a size is ignored and the current
    // one stays in force.
    if (units <= 0) return;
    const int dpi = p->device() ? p->device()->logicalDpiY() : 72;
    QFont f = p->font();
    // For example, size 12 on a 96 dpi device gives 12 * 72 / 96 = 9 points, which that device
    // shows as 12 units again. At 72 dpi, also assumed when the device is missing or reports none,
    // points and units are equal.
    f.setPointSizeF(double(units) * 72.0 / double(dpi > 0 ? dpi : 72));
    p->setFont(f);
  } else if (xPDFGraphics* d = pdf()) {
    d->TextSize = rounded(size);
  }
}

void UniversalGraphics::DrawLine(double x1, double y1, double x2, double y2) {
  if (QPainter* p = painter()) {
    p->drawLine(QPointF(x1, y1), QPointF(x2, y2));
  } else if (xPDFGraphics* d = pdf()) {
    d->DrawLine(rounded(x1), rounded(y1), rounded(x2), rounded(y2));
  }
}

void UniversalGraphics::DrawPicture(const QImage& picture, double x, double y, double destWidth,
                                    double destHeight, double sourceX, double sourceY, double sourceWidth,
                                    double sourceHeight, const QByteArray& jpegFile) {
  if (QPainter* p = painter()) {
    if (picture.isNull()) return;
    p->drawImage(QRectF(x, y, destWidth, destHeight), picture,
                 QRectF(sourceX, sourceY, sourceWidth, sourceHeight));
  } else if (xPDFGraphics* d = pdf()) {
    // The source origin is rounded down and the source extent up, so 2.6 with a width of 10.2
    // becomes 2 with a width of 11. The destination is rounded to the nearest unit.
    if (picture.isNull()) return;
    // The picture keeps its pixels; the PDF scales it to the destination.
    PDFGUIOnlyFunctions::DrawPicture(*d, picture, rounded(x), rounded(y), rounded(destWidth),
                                     rounded(destHeight), qint64(std::floor(sourceX)),
                                     qint64(std::floor(sourceY)), qint64(std::ceil(sourceWidth)),
                                     qint64(std::ceil(sourceHeight)), jpegFile);
  }
}

void UniversalGraphics::DrawPicture(const QImage& picture, double x, double y) {
  // One picture pixel becomes one unit. No JPEG file is handed on, so the PDF branch gets an empty
  // one.
  DrawPicture(picture, x, y, picture.width(), picture.height(), 0, 0, picture.width(), picture.height());
}

void UniversalGraphics::DrawRect(double x, double y, double width, double height) {
  if (QPainter* p = painter()) {
    p->save();
    // Without this the painter would fill the rectangle with its current brush; save and restore
    // give the caller's brush back afterwards.
    p->setBrush(Qt::NoBrush);
    p->drawRect(QRectF(x, y, width, height));
    p->restore();
  } else if (xPDFGraphics* d = pdf()) {
    d->DrawRect(rounded(x), rounded(y), rounded(width), rounded(height));
  }
}

void UniversalGraphics::DrawString(const QString& text, double x, double y, double wrapWidth, bool condense) {
  if (QPainter* p = painter()) {
    const QFontMetricsF fm = metricsOf(*p);
    const QStringList lines = wrappedLines(text, fm, wrapWidth);
    double baseline = y;
    for (const QString& line : lines) {
      const double w = fm.horizontalAdvance(line);
      // After wrapping, only a single word can still be wider than wrapWidth, so the squeeze
      // affects just such words. A word 120 wide in a width of 100 is drawn at a scale of 100 /
      // 120, about 0.83, at full height.
      if (condense && wrapWidth > 0 && w > wrapWidth) {
        // Squeeze the line horizontally into the wrap width.
        p->save();
        // The origin moves to the start of the text before scaling, so the squeeze leaves x where
        // it is. Scaling first would also shrink the offset x.
        p->translate(x, baseline);
        p->scale(wrapWidth / w, 1.0);
        p->drawText(QPointF(0, 0), line);
        p->restore();
      } else {
        p->drawText(QPointF(x, baseline), line);
      }
      // The same line spacing is used by TextHeight, so the measured height matches what is drawn
      // here.
      baseline += fm.lineSpacing();
    }
  } else if (xPDFGraphics* d = pdf()) {
    d->DrawString(text, rounded(x), rounded(y), rounded(wrapWidth));
  }
}

void UniversalGraphics::FillRect(double x, double y, double width, double height) {
  if (QPainter* p = painter()) {
    // Fills with the pen's colour, not the brush, so ForeColor governs filled areas as well as
    // lines and text.
    p->fillRect(QRectF(x, y, width, height), p->pen().color());
  } else if (xPDFGraphics* d = pdf()) {
    d->FillRect(rounded(x), rounded(y), rounded(width), rounded(height));
  }
}

double UniversalGraphics::Height() const {
  if (QPainter* p = painter()) {
    if (!p->device()) return 0;
    // In the painter's units: a painter scaled to points measures in points.
    const double m22 = p->worldTransform().m22();
    return double(p->device()->height()) / (m22 != 0 ? std::abs(m22) : 1.0);
  }
  if (xPDFGraphics* d = pdf()) return double(d->VisibleHeight());
  return 0;
}

void UniversalGraphics::NextPage() {
  if (QPainter* p = painter()) {
    // A given page function takes precedence, so the device is not asked for a page as well. On a
    // device without pages the cast gives null and nothing happens.
    if (newPage_) {
      newPage_(*p);
    } else if (auto* paged = dynamic_cast<QPagedPaintDevice*>(p->device())) {
      paged->newPage();
    }
  } else if (xPDFGraphics* d = pdf()) {
    d->NextPage();
  }
}

// Depends on the font, size and boldness in force now, so set these before measuring or shortening
// a text.
double UniversalGraphics::StringWidth(const QString& text) const {
  if (QPainter* p = painter()) return metricsOf(*p).horizontalAdvance(text);
  if (xPDFGraphics* d = pdf()) return double(d->StringWidth(text));
  return 0;
}

QString UniversalGraphics::ElidedText(const QString& text, double width) const {
  if (StringWidth(text) <= width) return text;
  const QString dots = QStringLiteral("\u2026");
  // The longest start of the text that fits together with the dots.
  qsizetype low = 0, high = text.size();
  // Binary search over the number of characters kept: `low` is known to fit (0 is taken for
  // granted) and everything above `high` is known not to. `mid` is rounded up so that the range
  // always shrinks: with low 3 and high 4 it tries 4, where rounding down would try 3 forever.
  while (low < high) {
    const qsizetype mid = (low + high + 1) / 2;
    if (StringWidth(text.left(mid).trimmed() + dots) <= width)
      low = mid;
    else
      high = mid - 1;
  }
  // Not even one character fits beside the dots, so the dots stand alone if they fit themselves.
  if (low == 0) return StringWidth(dots) <= width ? dots : QString();
  return text.left(low).trimmed() + dots;
}

QStringList UniversalGraphics::FittedLines(const QString& text, double width) const {
  return WrappedWords(text, width, false);
}

QStringList UniversalGraphics::BrokenLines(const QString& text, double width) const {
  return WrappedWords(text, width, true);
}

QStringList UniversalGraphics::WrappedWords(const QString& text, double width, bool breakWords) const {
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\r|\n"));
  QStringList lines;
  for (const QString& para : text.split(kLineEnd)) {
    QString line;
    // Empty parts are skipped, so runs of blanks shrink to one, unlike in wrappedLines. A
    // paragraph without words still yields an empty line.
    for (const QString& word : para.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      if (StringWidth(candidate) <= width) {
        line = candidate;
        continue;
      }
      if (!line.isEmpty()) lines << line;
      if (!breakWords) {
        // The shortened word becomes the open line, so a following word may still join it if both
        // fit.
        line = ElidedText(word, width);
        continue;
      }
      // The longest start of the word that fits goes on a line of its own
      // (at least one character, a surrogate pair kept whole).
      QString rest = word;
      while (rest.size() > 1 && StringWidth(rest) > width) {
        // The whole rest is known to be too wide, so the search ends one character short of it. It
        // starts at 1 without testing that character, so each pass takes something off even when
        // the width is less than one character.
        qsizetype low = 1, high = rest.size() - 1;
        while (low < high) {
          const qsizetype mid = (low + high + 1) / 2;
          if (StringWidth(rest.left(mid)) <= width)
            low = mid;
          else
            high = mid - 1;
        }
        // A cut right after a high surrogate would split a character. It moves back by one, or
        // forward when nothing would remain: low 1 becomes 2.
        if (rest[low - 1].isHighSurrogate()) low = low > 1 ? low - 1 : low + 1;
        // The pair is all that is left, so it stays whole as the last piece even if it is too
        // wide.
        if (low >= rest.size()) break;
        lines << rest.left(low);
        rest = rest.mid(low);
      }
      // The tail stays open, so the next words can share its line.
      line = rest;
    }
    lines << line;
  }
  return lines;
}

double UniversalGraphics::TextHeight(const QString& text, double wrapWidth) const {
  if (QPainter* p = painter()) {
    const QFontMetricsF fm = metricsOf(*p);
    // Breaks the text with the same function as DrawString, so both arrive at the same number of
    // lines.
    return double(wrappedLines(text, fm, wrapWidth).size()) * fm.lineSpacing();
  }
  if (xPDFGraphics* d = pdf()) return double(d->StringHeight(text, qint64(std::trunc(wrapWidth))));
  return 0;
}
