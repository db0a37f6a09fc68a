// The roll of the on-screen receipt printer: every printing command the
// register sent since the printer window was made, each with the x of its
// column and the y of its line fixed when it was recorded, and the drawing
// of the roll onto a screen canvas or printer pages.
//
// Commands are told apart by their kind, never by their text: a text that
// reads "clear" or a dashed article name is printed as text, and only the
// register's own tear lines separate receipts.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QPainter;

class ReceiptRoll {
 public:
  enum class Kind { Clear, NewLine, Tab, Text, Number, TearLine };
  struct Command {
    QString text;  // the text; the keyword for control commands
    int x = 0;     // left x of the column
    int y = 0;     // baseline of the line
    Kind kind = Kind::Text;
    int nextStop = 0;  // x of the next tab stop (right bound of the column)
  };

  static constexpr int kTabStops = 21;
  // The roll holds at most this many commands; later ones are dropped (the
  // register's sale goes on undisturbed).
  static constexpr int kMaxCommands = 100001;
  static constexpr int kLineHeight = 13;
  static constexpr int kFirstLine = 15;

  // A roll with the preset tab stops and one clear command.
  ReceiptRoll();

  void clear();
  void newLine();
  void tabStop();
  void printLine(const QString& text);
  void printNumber(const QString& text);
  // The register's tear line, which separates receipts.
  void tearLine(const QString& text);
  // Sets tab stop 0-20; false (nothing changed) outside that range.
  bool setTabStop(int index, int position);
  // Appends a copy of the last complete receipt: the commands after the
  // tear line before the last one, up to the end. False when the roll holds
  // fewer than two tear lines (nothing copied).
  bool redoLastReceipt();

  const std::vector<Command>& commands() const { return commands_; }
  int line() const { return line_; }
  int row() const { return row_; }
  int actualTabStop() const { return actualTabStop_; }
  int tabStopPosition(int index) const { return tabstops_.at(static_cast<std::size_t>(index)); }
  bool full() const { return static_cast<int>(commands_.size()) >= kMaxCommands; }

  // Draws the roll shifted by the margins, `offset` subtracted from every
  // y. With `pageHeight` > 0 a new page starts (through `newPage`) whenever
  // the line feeds on the current page exceed pageHeight - 150. `clearArea`
  // wipes the current drawing area for a clear command.
  struct RenderTarget {
    QPainter* painter = nullptr;
    int left = 0;
    int top = 0;
    int offset = 0;
    int pageHeight = 0;
    std::function<void()> newPage;
    std::function<void()> clearArea;
  };
  void render(const RenderTarget& target) const;
  // The roll's font: Helvetica at 10 points.
  static QFont font();
  // Splits a text at blanks into lines no wider than `width` points in the
  // roll's font (a single word wider than that stays whole), so a long
  // closing line stays on the paper.
  static QStringList wrap(const QString& text, int width);
  // Splits a text into the lines of a column `width` points wide in the
  // roll's font: at blanks, and a word wider than the column inside the
  // word, so that no line reaches past the column (one character per line
  // at least). The lines together hold the whole text.
  static QStringList columnLines(const QString& text, double width);
  // The width of the paper the register prints on.
  static constexpr int kPaperWidth = 215;
  // The x at which an amount starts: its decimal comma at the middle of its
  // column [x, nextStop]; a text without a comma ends there.
  static double numberX(double x, double nextStop, double widthBeforeComma);

 private:
  void add(const QString& text, Kind kind);

  std::vector<Command> commands_;
  std::array<int, kTabStops> tabstops_{};
  int line_ = kFirstLine;
  int row_ = 0;
  int actualTabStop_ = 0;
};
