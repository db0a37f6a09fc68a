// The page renderer of the picking list: logo and company header, the
// document's title and date, the document block, the item table exactly as
// the list shows it, and the page foot. Rows that do not fit continue on
// the next page below a repeated table header; the foot follows the last
// row and the company's two foot lines stand on every page.
#include "PickingList.h"

#include "GraphicsExtension.h"
#include "NSColorAddition.h"
#include "db/PrefDoc.h"
#include "global/Vazizodu.h"
#include "global/VazizoduFormat.h"
#include "smartSQLListbox.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <utility>

namespace {

bool prefExists(const QString& key) { return PrefDoc::initialized() && PrefDoc::exists(key); }
QString pref(const QString& key) { return prefExists(key) ? PrefDoc::get(key) : QString(); }

// The logo of the working folder ("logo.jpg", then "logo.png", any case).
QImage logo() {
  const FolderItem dir = Vazizodu::WorkingDirectory();
  if (dir.nativePath().isEmpty()) return QImage();
  const QDir folder(dir.nativePath());
  for (const char* name : {"logo.jpg", "logo.png"}) {
    const QStringList hits = folder.entryList(QDir::Files);
    for (const QString& f : hits) {
      if (f.compare(QLatin1String(name), Qt::CaseInsensitive) != 0) continue;
      QImage image(folder.filePath(f));
      if (!image.isNull()) return image;
    }
  }
  return QImage();
}

// Fonts are given in points of the page; `unitsPerPoint` turns them into
// surface units whatever the device's resolution.
class Fonts {
 public:
  Fonts(QPainter& g, double scaleX) : g_(g) {
    const double dpi = g.device() ? g.device()->logicalDpiY() : 72.0;
    factor_ = (25.4 / 72.0) / scaleX * 72.0 / (dpi > 0 ? dpi : 72.0);
  }
  void set(double points, bool bold) {
    QFont f(QStringLiteral("Helvetica"));
    f.setPointSizeF(points * factor_);
    f.setBold(bold);
    g_.setFont(f);
  }

 private:
  QPainter& g_;
  double factor_ = 1.0;
};

// A pen width given in points.
QPen penOf(double points, double scaleX, const QColor& colour = Qt::black) {
  QPen p(colour);
  p.setWidthF(points * (25.4 / 72.0) / scaleX);
  return p;
}

QString shortened(const QPainter& g, QString text, double room) {
  const QString dots = QStringLiteral("…");
  if (GraphicsExtension::TextWidth(g, text) <= room) return text;
  const double dotsWidth = GraphicsExtension::TextWidth(g, dots);
  while (!text.isEmpty()) {
    if (GraphicsExtension::TextWidth(g, text) <= room - dotsWidth) return text + dots;
    text.chop(1);
  }
  return dotsWidth <= room ? dots : QString();
}

}  // namespace

namespace {

// One drawing of the picking list: the page measures, the running position
// and the steps of the page, each drawing its own part.
class NotePainter {
 public:
  NotePainter(QPainter& painter, const PickingListMeasures& m, bool onPdf, smartSQLListbox* rows,
              const std::function<bool()>& startPage)
      : g(painter), pdfSurface(onPdf), list(rows), newPage(startPage), fonts(painter, m.scaleX) {
    const QRect window = painter.window();
    // A painter scaled to points (the printout) measures the page in points.
    W = window.width() / painter.worldTransform().m11();
    H = window.height() / painter.worldTransform().m22();
    L = m.leftMargin, T = m.topMargin, R = m.rightMargin;
    sx = m.scaleX, sy = m.scaleY, d = m.lineAddition;
    BW = W - L + R, RE = L + BW, P = 16 * sx;
    x = m.leftBorder, y = m.topBorder;
    name1 = pref(QStringLiteral("company.EditName1"));
    // The lowest y rows and the foot block may reach on a page.
    bottom = H - T - 2 * d;
  }

  void companyHeader();
  void title(const PickingListHeader& head);
  void columnWidths();
  // `orderDate` looks the order date up (after the block's labels are drawn).
  void documentBlock(const PickingListHeader& head,
                     const std::function<std::optional<QDateTime>()>& orderDate);
  void tableHeader();
  // False: the drawing stopped (no further page).
  bool rows();
  bool foot(const PickingListHeader& head);
  void footLines();
  int pages = 1;

 private:
  bool nextPage();
  double widthOf(int i) const { return i < n ? pw[i] : 0.0; }

  QPainter& g;
  bool pdfSurface;  // a PDF page draws the cells unclipped
  smartSQLListbox* list;
  const std::function<bool()>& newPage;
  Fonts fonts;
  double W = 0, H = 0, L = 0, T = 0, R = 0, sx = 0, sy = 0, d = 0, BW = 0, RE = 0, P = 0;
  double x = 0, y = 0, bottom = 0;
  QString name1;
  int n = 0;
  std::vector<double> pw;
  double hh = 0, rh = 0, ty = 0;
};

// The company's two foot lines at the bottom of a page.
void NotePainter::footLines() {
  QStringList one{name1};
  if (prefExists(QStringLiteral("company.EditContactPerson")))
    one << pref(QStringLiteral("company.EditContactPerson"));
  if (prefExists(QStringLiteral("company.EditAddress"))) one << pref(QStringLiteral("company.EditAddress"));
  if (prefExists(QStringLiteral("company.EditZIPCode")) && prefExists(QStringLiteral("company.EditCity")))
    one << pref(QStringLiteral("company.EditZIPCode")) + QLatin1Char(' ') +
               pref(QStringLiteral("company.EditCity"));
  QStringList two;
  if (prefExists(QStringLiteral("company.EditSalesTaxIDNumber")))
    two << QStringLiteral("UStID ") + pref(QStringLiteral("company.EditSalesTaxIDNumber"));
  if (prefExists(QStringLiteral("company.EditIBAN")))
    two << QStringLiteral("IBAN ") + pref(QStringLiteral("company.EditIBAN"));
  if (prefExists(QStringLiteral("company.EditBIC")))
    two << QStringLiteral("BIC ") + pref(QStringLiteral("company.EditBIC"));
  g.setPen(Qt::black);
  const QString dot = QStringLiteral(" · ");
  const QString line1 = one.join(dot), line2 = two.join(dot);
  // Both lines in one size, smaller when the longer would not fit the width.
  fonts.set(8.5, false);
  const double widest =
      std::max(GraphicsExtension::TextWidth(g, line1), GraphicsExtension::TextWidth(g, line2));
  if (widest > BW) fonts.set(8.5 * BW / widest * 0.98, false);
  // Each line centred on half the band width, measured from the page's
  // left edge (not from L); line 1 one line step above line 2.
  double fy = H - T, fx = BW;
  GraphicsExtension::DrawTextAndIncrementSizesCentered(g, line2, 0, fy, fx);
  fy = H - T - d;
  fx = BW;
  GraphicsExtension::DrawTextAndIncrementSizesCentered(g, line1, 0, fy, fx);
}

// Logo and the company's name lines.
void NotePainter::companyHeader() {
  g.setPen(Qt::black);
  const QImage picture = logo();
  double logoLeft = RE;
  if (!picture.isNull()) {
    const double box = 30 / sx;
    const double s = std::min(box / picture.width(), box / picture.height());
    const double w = picture.width() * s, h = picture.height() * s;
    g.drawImage(QRectF(RE - w, T, w, h), picture);
    logoLeft = RE - w - P;
    y = T + h;
    x = L;
  }
  // Long names end in "…" before the logo and the right margin.
  fonts.set(22, true);
  GraphicsExtension::DrawTextAndIncrementSizes(g, shortened(g, name1, logoLeft - x), x, y);
  y += d;
  x = L;
  fonts.set(13.5, false);
  const double yLine = y;
  if (prefExists(QStringLiteral("company.EditName2")))
    GraphicsExtension::DrawTextAndIncrementSizes(
        g, shortened(g, pref(QStringLiteral("company.EditName2")), RE - x), x, y);
  y = yLine;
  const QString name3 = pref(QStringLiteral("company.EditName3"));
  if (!name3.isEmpty())
    GraphicsExtension::DrawTextAndIncrementSizes(g, shortened(g, QStringLiteral(" · ") + name3, RE - x), x,
                                                 y);
  y += 2 * d;
}

// The document's title and date.
void NotePainter::title(const PickingListHeader& head) {
  const double yL = y;
  x = L;
  const QString dateText =
      QStringLiteral("Belegdatum ") +
      (head.noteDate ? head.noteDate->toString(QStringLiteral("dd.MM.yyyy")) : QString());
  fonts.set(10.5, false);
  const double dateWidth = GraphicsExtension::TextWidth(g, dateText);
  // The number as a whole number in plain digits (an empty one gives 0); a
  // long title ends in "…" before the date.
  fonts.set(14, true);
  const qint64 number = head.noteNumber.trimmed().toLongLong();
  GraphicsExtension::DrawTextAndIncrementSizes(
      g, shortened(g, head.typeName + QLatin1Char(' ') + QString::number(number), RE - dateWidth - P - x), x,
      y);
  y = yL;
  fonts.set(10.5, false);
  x = RE;
  GraphicsExtension::DrawTextAndIncrementSizesRightAligned(g, dateText, x, y);
  y += 2 * d;
}

// Print widths from the on-screen columns.
void NotePainter::columnWidths() {
  n = list->columnCount();
  const QStringList widths = list->ColumnWidths().split(QLatin1Char(','));
  const double LW = std::max(1, list->width());
  std::vector<double> pct(n, 0.0);
  int star = -1;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const QString e = i < widths.size() ? widths.at(i).trimmed() : QString();
    if (e == QLatin1String("*") || e.isEmpty()) {
      star = i;
      continue;
    }
    const double v = e.toDouble();
    pct[i] = 100.0 / LW * v;
    sum += v;
  }
  if (star >= 0) pct[star] = 100.0 / LW * (LW - sum);
  pw.assign(n, 0.0);
  for (int i = 0; i < n; ++i) pw[i] = pct[i] * BW / 100.0;
}

// The document block: four boxes over the table's columns.
void NotePainter::documentBlock(const PickingListHeader& head,
                                const std::function<std::optional<QDateTime>()>& orderDate) {
  g.setPen(penOf(0.3, sx));
  const double B1 = widthOf(0) + widthOf(1), B2 = widthOf(2) + widthOf(3) + widthOf(4) + widthOf(5),
               B3 = widthOf(6), B4 = n > 7 ? widthOf(7) : std::max(0.0, BW - B1 - B2 - B3);
  const double X1 = L, X2 = X1 + B1, X3 = X2 + B2, X4 = X3 + B3;
  const double blockHeight = 80 * sy * 1.125;
  for (const auto& box : {std::pair{X1, B1}, std::pair{X2, B2}, std::pair{X3, B3}, std::pair{X4, B4}})
    g.drawRect(QRectF(box.first, y, box.second, blockHeight));
  const double blockTop = y;
  y += d;
  double yL = y;
  fonts.set(8.5, false);
  g.setPen(Qt::black);
  const std::pair<double, const char*> labels[] = {
      {X1, "Kundennummer"}, {X2, "Kunde"}, {X3, "Bestellnummer"}, {X4, "Bestelldatum"}};
  for (const auto& [left, text] : labels) {
    y = yL;
    x = left + P;
    GraphicsExtension::DrawTextAndIncrementSizes(g, QString::fromLatin1(text), x, y);
  }
  const std::optional<QDateTime> ordered = orderDate();
  fonts.set(10.5, false);
  x = X1 + P;
  y += d;
  yL = y;
  GraphicsExtension::DrawTextAndIncrementSizes(
      g, shortened(g, QString::number(head.customerNumber.trimmed().toLongLong()), B1 - 2 * P), x, y);
  y = yL;
  QStringList lines;
  if (!head.corporateClient)
    lines << head.firstName + QLatin1Char(' ') + head.lastName << head.street
          << head.postcode + QLatin1Char(' ') + head.city;
  else
    lines << head.lastName << head.firstName << head.street << head.postcode + QLatin1Char(' ') + head.city;
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (lines.at(i).trimmed().isEmpty()) lines.removeAt(i);
  x = X2 + P;
  GraphicsExtension::DrawTextAndIncrementSizes(g, shortened(g, lines.join(QStringLiteral(", ")), B2 - 2 - P),
                                               x, y);
  y = yL;
  x = X3 + P;
  GraphicsExtension::DrawTextAndIncrementSizes(g, shortened(g, head.orderNumber, B3 - 2 * P), x, y);
  if (ordered) {
    y = yL;
    x = X4 + P;
    GraphicsExtension::DrawTextAndIncrementSizes(g, ordered->date().toString(QStringLiteral("dd.MM.yyyy")), x,
                                                 y);
  }
  y = std::max(y + 2 * d, blockTop + blockHeight + d);
  // The table's measures.
  const double headerHeight = std::max(16, list->horizontalHeader()->sizeHint().height());
  hh = 2 * headerHeight * sy;
  const double rowHeight = list->verticalHeader()->defaultSectionSize();
  rh = 2 * rowHeight * sy, ty = 1.5 * rowHeight * sy;
}

// The table header (repeated at the top of every further page).
void NotePainter::tableHeader() {
  g.setPen(penOf(0.15, sx));
  fonts.set(10.5, true);
  double cx = L;
  for (int i = 0; i < n; ++i) {
    const QRectF cell(cx, y, pw[i], hh);
    g.fillRect(cell, QColor(85, 85, 85));
    g.setPen(penOf(0.15, sx));
    g.drawRect(cell);
    g.setPen(Qt::white);
    g.drawText(QPointF(cx + P, y + 36 * sy), shortened(g, list->Heading(i), pw[i] - 2 * P));
    cx += pw[i];
  }
  y += hh;
  fonts.set(10.5, false);
}

bool NotePainter::nextPage() {
  footLines();
  if (!newPage || !newPage()) return false;
  ++pages;
  y = T;
  return true;
}

// The rows; those that do not fit continue on the next page.
bool NotePainter::rows() {
  const QColor stripe = NSColorAddition::Highlight_Color();
  for (int r = 0; r < list->rowCount(); ++r) {
    if (y + rh > bottom) {
      if (!nextPage()) return false;
      tableHeader();
    }
    double cx = L;
    for (int c = 0; c < n; ++c) {
      const QRectF cell(cx, y, pw[c], rh);
      g.fillRect(cell, r % 2 == 1 ? stripe : QColor(Qt::white));
      g.setPen(penOf(0.15, sx));
      g.drawRect(cell);
      g.setPen(Qt::black);
      const QString code = list->CellType(list->ColumnField(c));
      QString text = list->CellText(r, c);
      // A yes/no column prints its raw value as the type code gives it: ✔ or ✘.
      if (code == QLatin1String("B") && !list->CellTag(r, c).isNull())
        text = Vazizodu::FormattedString(list->CellTag(r, c), code);
      const bool right =
          code == QLatin1String("I") || code == QLatin1String("D") || code == QLatin1String("C");
      // Every text stays in its cell: a longer number is set smaller, so no
      // digit is lost; a longer text ends in "…".
      const double room = pw[c] - 2 * P, width = GraphicsExtension::TextWidth(g, text);
      const bool smaller = right && width > room && room > 0;
      if (smaller)
        fonts.set(10.5 * room / width * 0.98, false);
      else
        text = shortened(g, text, room);
      g.save();
      if (!pdfSurface) g.setClipRect(cell);
      if (right)
        GraphicsExtension::DrawTextRightAligned(g, text, cx + pw[c] - P, y + ty);
      else
        g.drawText(QPointF(cx + P, y + ty), text);
      g.restore();
      if (smaller) fonts.set(10.5, false);
      cx += pw[c];
    }
    y += rh;
  }
  return true;
}

// The page foot, on a new page when it does not fit below the rows.
bool NotePainter::foot(const PickingListHeader& head) {
  const double footHeight = 2 * d + std::max(85 * sy, 8 * d) + 2 * d;
  if (y + footHeight > bottom && !nextPage()) return false;
  g.setPen(Qt::black);
  y += 2 * d;
  const double F1 = widthOf(0) + widthOf(1) + widthOf(2), F2 = BW - F1;
  g.setPen(penOf(0.3, sx));
  g.drawRect(QRectF(L, y, F1, 85 * sy));
  g.drawRect(QRectF(L + F1, y, F2, 85 * sy));
  g.setPen(Qt::black);
  y += d;
  double yL = y;
  fonts.set(8.5, false);
  x = L + P;
  GraphicsExtension::DrawTextAndIncrementSizes(g, QStringLiteral("Lieferbedingungen"), x, y);
  y = yL;
  x = L + F1 + P;
  GraphicsExtension::DrawTextAndIncrementSizes(g, QStringLiteral("Sonstiges"), x, y);
  fonts.set(10.5, false);
  x = L + P;
  y += d;
  // Long delivery terms end in "…" inside their box.
  GraphicsExtension::DrawTextAndIncrementSizes(g, shortened(g, head.deliveryTerms, F1 - 2 * P), x, y);
  y += 3 * d;
  yL = y;
  fonts.set(8.5, false);
  x = L + P;
  GraphicsExtension::DrawTextAndIncrementSizes(g, QStringLiteral("Unterschrift:"), x, y);
  y = yL;
  x = L + F1 + P;
  GraphicsExtension::DrawTextAndIncrementSizes(g, QStringLiteral("Datum:"), x, y);
  y += 3 * d;
  g.setPen(penOf(1.25, sx));
  g.drawLine(QPointF(L + P, y), QPointF(L + F1 - P, y));
  const double dateWidth = GraphicsExtension::TextWidth(g, QStringLiteral("Datum:"));
  g.drawLine(QPointF(L + F1 + P, y), QPointF(L + F1 + P + 3.5 * dateWidth, y));
  footLines();
  return true;
}

}  // namespace

int PickingList::PrintCommissioningNote(QPainter& g, const PickingListMeasures& m, bool pdfSurface,
                                        const std::function<bool()>& newPage) {
  NotePainter page(g, m, pdfSurface, ListboxCommisioning, newPage);
  page.companyHeader();
  // Without a document only the header is drawn.
  if (!noteId_) {
    page.footLines();
    return page.pages;
  }
  const PickingListHeader head = header_ ? header_() : PickingListHeader();
  page.title(head);
  page.columnWidths();
  page.documentBlock(head, [&] { return orderDate(head.projectId); });
  page.tableHeader();
  if (page.rows()) page.foot(head);
  return page.pages;
}
