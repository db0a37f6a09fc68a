// The printed user list of the user editor: a title with the date, the
// heading of the name column, one user name a line (55 a page) and a rule
// with the page number at the foot of every page. The list carries names
// only; a password never reaches it. Positions are points from the top left
// corner of the printable area, y the baseline of a text.
#pragma once

#include <QDate>
#include <QLineF>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace UserListPrint {

// A text drawn in "Arial" at `size` points, bold or plain.
struct Text {
  QString text;
  QPointF at;
  int size;
  bool bold;
};

struct Page {
  std::vector<Text> texts;
  std::vector<QLineF> lines;
};

// Users printed on one page.
inline constexpr int kRowsPerPage = 55;

// The pages of the list: `title` (the group caption) and `date` at the top,
// `heading` (the name column's heading) between two rules, the names from
// line 6 on, the footer with the page number on every page. An empty list
// gives one page; N names give N / 55 + 1 pages.
std::vector<Page> layout(const QString& title, const QString& date, const QString& heading,
                         const QStringList& names);

// The abbreviated German date ("09.03.26"), whatever the machine's locale.
QString dateText(const QDate& date);

// Draws one page on `painter`, whose coordinates are points.
void paintPage(QPainter& painter, const Page& page);

// Draws all pages on `device` (a printer or a PDF writer), one device page
// each, scaling points to the device's resolution. False when the device
// could not be painted on.
bool print(QPagedPaintDevice& device, const std::vector<Page>& pages);

}  // namespace UserListPrint
