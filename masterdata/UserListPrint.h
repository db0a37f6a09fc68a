// The printed user list of the user editor: a title with the date, the
// heading of the name column, one user name a line (55 a page) and a rule
// with the page number at the foot of every page. The list carries names
// only; a password never reaches it. Positions are points from the top left
// corner of the paper, y the baseline of a text, so that the whole page lies
// inside the printable area of a printer with margins up to a centimetre
// at the sides and half a centimetre at the foot.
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

// A text drawn in "Arial" at `size` points, bold or plain; with a
// `maxWidth` above 0 shortened with "…" to that width.
struct Text {
  QString text;
  QPointF at;
  int size;
  bool bold;
  double maxWidth = 0;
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
// gives one page; N names give N / 55 + 1 pages. A name stays within the
// column between the ends of the rules.
std::vector<Page> layout(const QString& title, const QString& date, const QString& heading,
                         const QStringList& names);

// The abbreviated German date ("09.03.26"), whatever the machine's locale.
QString dateText(const QDate& date);

// Draws one page on `painter`, whose coordinates are points.
void paintPage(QPainter& painter, const Page& page);

// Draws all pages on `device` (a printer or a PDF writer), one device page
// each, from the paper's corner, scaling points to the device's
// resolution. False when the device could not be painted on or a page not
// begun or finished.
bool print(QPagedPaintDevice& device, const std::vector<Page>& pages);

}  // namespace UserListPrint
