// The word boxes of a written PDF as poppler reads them (pdftotext
// -bbox-layout): each page's size and every word with its box in points, y
// downward from the page's top edge. The page checks of the printing tests
// use them to see that every text lies inside its page, column or label.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace pdfboxes {

struct Word {
  int page = 0;  // 1-based
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  QString text;
};

struct Page {
  double width = 0, height = 0;
};

struct Boxes {
  std::vector<Page> pages;
  std::vector<Word> words;
  bool ok = false;  // pdftotext ran and read the file

  // The words of one page (1-based).
  std::vector<Word> onPage(int page) const {
    std::vector<Word> out;
    for (const Word& w : words)
      if (w.page == page) out.push_back(w);
    return out;
  }
  // The first word with exactly this text, or nullptr.
  const Word* find(const QString& text, int page = 0) const {
    for (const Word& w : words)
      if (w.text == text && (page == 0 || w.page == page)) return &w;
    return nullptr;
  }
  // Every word with exactly this text.
  std::vector<Word> all(const QString& text) const {
    std::vector<Word> out;
    for (const Word& w : words)
      if (w.text == text) out.push_back(w);
    return out;
  }
  // The words joined by blanks, page by page in reading order.
  QString text() const {
    QStringList t;
    for (const Word& w : words) t << w.text;
    return t.join(QLatin1Char(' '));
  }
};

inline QString unescaped(QString s) {
  s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
  s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
  s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
  s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
  s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  return s;
}

// Reads the file with pdftotext -bbox-layout.
inline Boxes read(const QString& path) {
  Boxes b;
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), QStringLiteral("-enc"),
                                        QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!p.waitForStarted(10000) || !p.waitForFinished(60000) || p.exitCode() != 0) return b;
  const QString xml = QString::fromUtf8(p.readAllStandardOutput());
  static const QRegularExpression tag(QStringLiteral(
      "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" "
      "xMax=\"([-0-9.]+)\" yMax=\"([-0-9.]+)\">([^<]*)</word>"));
  auto it = tag.globalMatch(xml);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    if (!m.captured(1).isEmpty()) {
      b.pages.push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
      continue;
    }
    Word w;
    w.page = int(b.pages.size());
    w.xMin = m.captured(3).toDouble();
    w.yMin = m.captured(4).toDouble();
    w.xMax = m.captured(5).toDouble();
    w.yMax = m.captured(6).toDouble();
    w.text = unescaped(m.captured(7));
    b.words.push_back(w);
  }
  b.ok = !b.pages.empty();
  return b;
}

// The words that do not lie wholly inside their page (with `tolerance`
// points of rounding), as "page N: text (x0,y0 - x1,y1)" lines.
inline QStringList outsideThePage(const Boxes& b, double tolerance = 0.5) {
  QStringList out;
  for (const Word& w : b.words) {
    const Page& page = b.pages.at(size_t(w.page - 1));
    if (w.xMin < -tolerance || w.yMin < -tolerance || w.xMax > page.width + tolerance ||
        w.yMax > page.height + tolerance)
      out << QStringLiteral("page %1: %2 (%3,%4 - %5,%6)")
                 .arg(w.page)
                 .arg(w.text)
                 .arg(w.xMin)
                 .arg(w.yMin)
                 .arg(w.xMax)
                 .arg(w.yMax);
  }
  return out;
}

}  // namespace pdfboxes
