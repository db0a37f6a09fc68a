// Recording, replaying and drawing the receipt roll.
#include "ReceiptRoll.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

// Records receipt printing as a list of positioned commands and draws that list later. The
// printing methods go through add, which stamps each command with the current column, line and
// next tab stop, while newLine and tabStop move that position. render leaves the stored commands
// unchanged and only shifts them by margin, offset and page, so one roll can be drawn repeatedly.
// redoLastReceipt appends copies with new y values. wrap and columnLines measure text in the same
// font that render draws with.
ReceiptRoll::ReceiptRoll() {
  const int presets[] = {0, 40, 80, 100, 120, 140, 160, 180};
  for (std::size_t i = 0; i < std::size(presets); ++i) tabstops_[i] = presets[i];
  clear();
}

void ReceiptRoll::add(const QString& text, Kind kind) {
  // On a full roll the command is dropped, yet newLine and tabStop still move the position.
  if (full()) return;
  // The last stop has no successor, so there the right bound of the column equals its left x.
  const int next =
      actualTabStop_ + 1 < kTabStops ? tabstops_[static_cast<std::size_t>(actualTabStop_ + 1)] : row_;
  commands_.push_back(Command{text, row_, line_, kind, next});
}

// Only records a wipe for render: earlier commands, the line and the tab position stay, so later
// text continues further down.
void ReceiptRoll::clear() { add(QStringLiteral("clear"), Kind::Clear); }

void ReceiptRoll::newLine() {
  line_ += kLineHeight;
  row_ = 0;
  actualTabStop_ = 0;
  add(QStringLiteral("newline"), Kind::NewLine);
}

void ReceiptRoll::tabStop() {
  // Recorded before the step, so the command carries the x of the column being left.
  add(QStringLiteral("tabstop"), Kind::Tab);
  // A line has at most 20 tab steps; further steps stay on the last stop.
  if (actualTabStop_ + 1 < kTabStops) ++actualTabStop_;
  row_ = tabstops_[static_cast<std::size_t>(actualTabStop_)];
}

void ReceiptRoll::printLine(const QString& text) { add(text, Kind::Text); }
void ReceiptRoll::printNumber(const QString& text) { add(text, Kind::Number); }
void ReceiptRoll::tearLine(const QString& text) { add(text, Kind::TearLine); }

bool ReceiptRoll::setTabStop(int index, int position) {
  if (index < 0 || index >= kTabStops) return false;
  // Commands already recorded keep their x and nextStop; only later ones see the new position.
  tabstops_[static_cast<std::size_t>(index)] = position;
  return true;
}

bool ReceiptRoll::redoLastReceipt() {
  int last = static_cast<int>(commands_.size()) - 1;
  while (last >= 0 && commands_[static_cast<std::size_t>(last)].kind != Kind::TearLine) --last;
  if (last < 0) return false;
  int previous = last - 1;
  while (previous >= 0 && commands_[static_cast<std::size_t>(previous)].kind != Kind::TearLine) --previous;
  if (previous < 0) return false;
  // Fixed before the loop, since commands_ grows while copying. With tear lines at 10 and 20 in a
  // roll of 25 commands, 11 to 24 are copied.
  const int end = static_cast<int>(commands_.size()) - 1;
  for (int i = previous + 1; i <= end && !full(); ++i) {
    // A copy by value, because push_back may reallocate and would invalidate a reference into
    // commands_.
    Command copy = commands_[static_cast<std::size_t>(i)];
    // Repeating the feeds on line_ keeps y in step with the NewLine commands that render counts
    // for its page breaks.
    if (copy.kind == Kind::NewLine) line_ += kLineHeight;
    copy.y = line_;
    commands_.push_back(copy);
  }
  return true;
}

QFont ReceiptRoll::font() {
  QFont f(QStringLiteral("Helvetica"));
  f.setPixelSize(10);
  return f;
}

QStringList ReceiptRoll::wrap(const QString& text, int width) {
  const QFontMetricsF metrics(font());
  QStringList lines;
  QString current;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
    // The check for an empty current lets an overwide word start a line without an empty line
    // before it.
    if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines << current;
      current = word;
    } else {
      current = candidate;
    }
  }
  lines << current;
  return lines;
}

QStringList ReceiptRoll::columnLines(const QString& text, double width) {
  const QFontMetricsF metrics(font());
  const auto fits = [&metrics, width](const QString& t) { return metrics.horizontalAdvance(t) <= width; };
  QStringList lines;
  QString current;
  for (const QString& word : text.split(QLatin1Char(' '))) {
    const QString candidate = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
    if (fits(candidate)) {
      current = candidate;
      continue;
    }
    if (!current.isEmpty()) lines << current;
    current = word;
    // A word wider than the column is cut into pieces that fit (whole
    // characters: a surrogate pair or a combining mark stays with its base).
    while (!fits(current)) {
      qsizetype cut = 0;
      qsizetype next = 0;
      while (next < current.size()) {
        qsizetype end = next + 1;
        if (current.at(next).isHighSurrogate() && end < current.size()) ++end;
        while (end < current.size() && current.at(end).isMark()) ++end;
        // The first character is accepted even if it does not fit; otherwise cut would stay 0 and
        // the outer loop would never advance.
        if (cut > 0 && !fits(current.left(end))) break;
        cut = end;
        next = end;
      }
      // A single character wider than the column remains whole, which ends the cutting.
      if (cut >= current.size()) break;
      lines << current.left(cut);
      current = current.mid(cut);
    }
  }
  lines << current;
  return lines;
}

double ReceiptRoll::numberX(double x, double nextStop, double widthBeforeComma) {
  // For a column from 100 to 120 and 12 units before the comma, the text starts at 110 - 12 = 98.
  return (x + nextStop) / 2.0 - widthBeforeComma;
}

void ReceiptRoll::render(const RenderTarget& target) const {
  QPainter& g = *target.painter;
  g.setFont(font());
  const QFontMetricsF metrics(font());
  int pageShift = 0;
  int pageFeed = 0;
  for (const Command& c : commands_) {
    switch (c.kind) {
      case Kind::Clear:
        if (target.clearArea) target.clearArea();
        break;
      case Kind::NewLine:
        pageFeed += kLineHeight;
        break;
      case Kind::Tab:
        break;
      case Kind::Number: {
        const double y = c.y - target.offset + target.top - pageShift;
        const int comma = c.text.indexOf(QLatin1Char(','));
        const double before = metrics.horizontalAdvance(comma < 0 ? c.text : c.text.left(comma));
        g.drawText(QPointF(numberX(c.x + target.left, c.nextStop + target.left, before), y), c.text);
        break;
      }
      case Kind::Text:
      case Kind::TearLine:
        g.drawText(QPointF(c.x + target.left, c.y - target.offset + target.top - pageShift), c.text);
        break;
    }
    // With pageHeight 800 the limit is 650: the 51st feed makes 663 and starts a page. Text
    // recorded at y = 15 + 663 is then drawn at 15 again, before offset and top margin.
    if (target.pageHeight > 0 && pageFeed > target.pageHeight - 150) {
      if (target.newPage) target.newPage();
      pageShift += pageFeed;
      pageFeed = 0;
    }
  }
}
