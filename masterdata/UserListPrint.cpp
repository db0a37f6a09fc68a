// Layout and drawing of the printed user list.
#include "UserListPrint.h"

#include "global/VazizoduFormat.h"

#include <QDate>
#include <QFont>
#include <QPagedPaintDevice>
#include <QPainter>

namespace UserListPrint {

namespace {
constexpr double lineY(int line) { return 80.0 + 12.0 * line; }

void addHeader(Page& p, const QString& title, const QString& date, const QString& heading) {
  p.texts.push_back({title, QPointF(30, lineY(1)), 18, true});
  p.texts.push_back({date, QPointF(400, lineY(1)), 18, true});
  p.lines.emplace_back(20, lineY(3), 500, lineY(3));
  p.texts.push_back({heading, QPointF(30, lineY(4)), 14, true});
  p.lines.emplace_back(20, lineY(5), 500, lineY(5));
}

void addFooter(Page& p, int number) {
  p.lines.emplace_back(20, lineY(61), 500, lineY(61));
  p.texts.push_back({QString::number(number), QPointF(400, lineY(62)), 12, false});
}
}  // namespace

std::vector<Page> layout(const QString& title, const QString& date, const QString& heading,
                         const QStringList& names) {
  std::vector<Page> pages(1);
  addHeader(pages.back(), title, date, heading);
  int onPage = 0;
  for (const QString& name : names) {
    pages.back().texts.push_back({name, QPointF(30, lineY(6 + onPage)), 12, false});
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
    painter.drawText(t.at, t.text);
  }
}

bool print(QPagedPaintDevice& device, const std::vector<Page>& pages) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  const double sx = device.logicalDpiX() / 72.0;
  const double sy = device.logicalDpiY() / 72.0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !device.newPage()) return false;
    painter.save();
    painter.scale(sx, sy);
    paintPage(painter, pages[i]);
    painter.restore();
  }
  return painter.end();
}

}  // namespace UserListPrint
