// Layout and drawing of the printed user list.
#include "UserListPrint.h"

#include "global/VazizoduFormat.h"

#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace UserListPrint {

namespace {
constexpr double lineY(int line) { return 80.0 + 12.0 * line; }
// The rules' ends: the names' column.
constexpr double kRuleLeft = 20;
constexpr double kRuleRight = 500;
constexpr double kNameX = 30;

void addHeader(Page& p, const QString& title, const QString& date, const QString& heading) {
  p.texts.push_back({title, QPointF(30, lineY(1)), 18, true});
  p.texts.push_back({date, QPointF(400, lineY(1)), 18, true});
  p.lines.emplace_back(kRuleLeft, lineY(3), kRuleRight, lineY(3));
  p.texts.push_back({heading, QPointF(30, lineY(4)), 14, true});
  p.lines.emplace_back(kRuleLeft, lineY(5), kRuleRight, lineY(5));
}

void addFooter(Page& p, int number) {
  p.lines.emplace_back(kRuleLeft, lineY(61), kRuleRight, lineY(61));
  p.texts.push_back({QString::number(number), QPointF(400, lineY(62)), 12, false});
}
}  // namespace

std::vector<Page> layout(const QString& title, const QString& date, const QString& heading,
                         const QStringList& names) {
  std::vector<Page> pages(1);
  addHeader(pages.back(), title, date, heading);
  int onPage = 0;
  for (const QString& name : names) {
    pages.back().texts.push_back({name, QPointF(kNameX, lineY(6 + onPage)), 12, false, kRuleRight - kNameX});
    ++onPage;
    if (onPage == kRowsPerPage) {
      // A full page is closed even when no further name follows.
      addFooter(pages.back(), static_cast<int>(pages.size()));
      pages.emplace_back();
      addHeader(pages.back(), title, date, heading);
      onPage = 0;
    }
  }
  addFooter(pages.back(), static_cast<int>(pages.size()));
  return pages;
}

// The abbreviated German date ("09.03.26"), whatever the machine's locale.
QString dateText(const QDate& date) { return Vazizodu::FormatDate(date, Vazizodu::DateStyle::Short); }

void paintPage(QPainter& painter, const Page& page) {
  painter.setPen(Qt::black);
  for (const QLineF& l : page.lines) painter.drawLine(l);
  for (const Text& t : page.texts) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(t.size);
    f.setBold(t.bold);
    painter.setFont(f);
    QString text = t.text;
    if (t.maxWidth > 0) {
      // Measured with the font's own unhinted widths, as a PDF or printer
      // sets them.
      QFont measured = f;
      measured.setHintingPreference(QFont::PreferNoHinting);
      text = QFontMetricsF(measured).elidedText(text, Qt::ElideRight, t.maxWidth);
    }
    painter.drawText(t.at, text);
  }
}

bool print(QPagedPaintDevice& device, const std::vector<Page>& pages) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double sx = device.logicalDpiX() / 72.0;
  const double sy = device.logicalDpiY() / 72.0;
  // The device's origin is the corner of its printable area.
  const QPointF corner = device.pageLayout().paintRect(QPageLayout::Point).topLeft();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !device.newPage()) {
      painter.end();
      return false;
    }
    painter.save();
    painter.scale(sx, sy);
    painter.translate(-corner);
    paintPage(painter, pages[i]);
    painter.restore();
  }
  return painter.end();
}

}  // namespace UserListPrint
