// The receipt roll: positions of the commands, tab stops, replaying the last
// receipt, control commands told by their kind, and printing with page
// breaks.
#include "CashierPrinter.h"
#include "HookScope.h"
#include "ReceiptRoll.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using K = ReceiptRoll::Kind;

// The first line sits at y = 15, and the later tests build on this: a roll with n line feeds
// stands at 15 + n * 13. The Clear counts as a command, so the first printed command has index 1.
TEST(ReceiptRoll, NewRollHoldsOneClearAtTheFirstLine) {
  ReceiptRoll roll;
  ASSERT_EQ(roll.commands().size(), 1u);
  EXPECT_EQ(roll.commands()[0].kind, K::Clear);
  EXPECT_EQ(roll.commands()[0].y, 15);
  EXPECT_EQ(roll.tabStopPosition(3), 100);
}

// One feed puts the amount at y = 15 + 13 = 28. It keeps its own column (80) and the following
// stop (100), because an amount is placed between two stops: for 175 and 210 the middle is 192.5,
// and a width of 10 gives 192.5 - 10 = 182.5.
TEST(ReceiptRoll, ColumnsFollowTheTabStops) {
  ReceiptRoll roll;
  roll.newLine();
  roll.printLine("2");
  roll.tabStop();
  roll.tabStop();
  roll.printNumber("3,98");
  const ReceiptRoll::Command& n = roll.commands().back();
  EXPECT_EQ(n.x, 80);
  EXPECT_EQ(n.nextStop, 100);
  EXPECT_EQ(n.y, 28);
  EXPECT_EQ(n.kind, K::Number);
  // The comma of an amount lies midway between its stop and the next.
  EXPECT_DOUBLE_EQ(ReceiptRoll::numberX(175, 210, 10), 182.5);
}

// Valid indexes run from 0 to 20. The two calls just outside, 21 and -1, each report one message,
// hence the list of two equal texts, and stop 20 keeps its value.
TEST(ReceiptRoll, TabStopOutsideTheRangeIsRefused) {
  QStringList messages;
  HookScope hooks(messagesInto(messages), {});
  CashierPrinter printer;
  printer.setTabStop(20, 5);
  EXPECT_TRUE(messages.isEmpty());
  printer.setTabStop(21, 5);
  printer.setTabStop(-1, 5);
  EXPECT_EQ(messages, QStringList(2, "*** Dieser Tabstop darf nicht gesetzt werden."));
  EXPECT_EQ(printer.roll().tabStopPosition(20), 5);
}

TEST(ReceiptRoll, ArticleTextsThatLookLikeCommandsArePrintedAsText) {
  ReceiptRoll roll;
  roll.printLine("clear");
  roll.printLine("NEWLINE");
  roll.printLine("Band - - - - - - rot");
  EXPECT_EQ(roll.commands()[1].kind, K::Text);
  EXPECT_EQ(roll.commands()[2].kind, K::Text);
  // A dashed article name is no tear line: nothing to replay.
  EXPECT_FALSE(roll.redoLastReceipt());
  QPicture picture;
  QPainter g(&picture);
  int clears = 0;
  ReceiptRoll::RenderTarget t;
  t.painter = &g;
  // Counts the Clear commands met while rendering. If commands were told by their text, the
  // article "clear" would raise the count to 2.
  t.clearArea = [&] { ++clears; };
  roll.render(t);
  EXPECT_EQ(clears, 1);  // only the roll's own clear
}

TEST(ReceiptRoll, ReplayCopiesTheLastReceipt) {
  ReceiptRoll roll;
  roll.newLine();
  roll.tearLine("- - - - - - ");
  roll.newLine();
  roll.printLine("Artikel A");
  roll.newLine();
  roll.newLine();
  roll.tearLine("- - - - - - ");
  roll.newLine();
  roll.printLine("Kopf B");
  EXPECT_EQ(roll.line(), 15 + 5 * 13);
  const std::size_t before = roll.commands().size();
  ASSERT_TRUE(roll.redoLastReceipt());
  // Copied: everything after the first tear line up to the end.
  const std::vector<ReceiptRoll::Command>& c = roll.commands();
  // Indexes 0 to 2 hold the Clear, the first feed and the first tear line, so 10 - 3 = 7 commands
  // are copied and the roll grows to 17. Four of them are feeds, which moves the line from 80 to
  // 15 + 9 * 13 = 132.
  ASSERT_EQ(c.size(), before + (before - 3));
  EXPECT_EQ(c[before].kind, K::NewLine);
  EXPECT_EQ(c[before + 1].text, "Artikel A");
  EXPECT_EQ(c[before + 1].y, 15 + 6 * 13);
  EXPECT_EQ(c.back().text, "Kopf B");
  EXPECT_EQ(roll.line(), 15 + 9 * 13);
}

TEST(ReceiptRoll, OneTearLineReplaysNothing) {
  ReceiptRoll roll;
  roll.tearLine("- - - - - - ");
  roll.printLine("x");
  EXPECT_FALSE(roll.redoLastReceipt());
  EXPECT_EQ(roll.commands().size(), 3u);
}

// The Clear already takes one place, so of the kMaxCommands + 10 calls only kMaxCommands - 1 can
// make the roll longer.
TEST(ReceiptRoll, TheRollIsBounded) {
  ReceiptRoll roll;
  for (int i = 0; i < ReceiptRoll::kMaxCommands + 10; ++i) roll.printLine("x");
  EXPECT_EQ(static_cast<int>(roll.commands().size()), ReceiptRoll::kMaxCommands);
  EXPECT_TRUE(roll.full());
}

TEST(CashierPrinter, PrintingBreaksPagesAndKeepsTheScreen) {
  CashierPrinter printer;
  for (int i = 0; i < 150; ++i) {
    printer.printLine(QStringLiteral("Zeile %1").arg(i));
    printer.newLine();
  }
  const int offset = printer.offset();
  // Declared before the printer so that it is destroyed after it: the PDF is closed before its
  // directory is removed.
  QTemporaryDir dir;
  QPrinter paper(QPrinter::HighResolution);
  paper.setOutputFormat(QPrinter::PdfFormat);
  paper.setOutputFileName(dir.filePath("bon.pdf"));
  paper.setPageSize(QPageSize(QPageSize::A4));
  // A new page whenever the line feeds of a page exceed its height less 150.
  const double height = paper.pageLayout().paintRect(QPageLayout::Point).height();
  // The + 1 is the feed that goes over the limit. With a height of 800, 50 feeds make exactly 650
  // and still fit; the 51st breaks the page, so 150 feeds give 1 + 150 / 51 = 3 pages.
  const int perPage = static_cast<int>(height - 150) / 13 + 1;
  EXPECT_EQ(printer.printRoll(paper), 1 + 150 / perPage);
  EXPECT_GE(1 + 150 / perPage, 3);
  EXPECT_EQ(printer.offset(), offset);
}

TEST(CashierPrinter, DruckenGoesThroughThePrintDialog) {
  CashierPrinter printer;
  printer.printLine("Bon");
  int asked = 0;
  CashierPrinter::setPrintDialog([&](QPrinter&, QWidget*) {
    ++asked;
    return false;  // cancelled: nothing printed
  });
  printer.PushButton1_Action();
  // The dialog hook belongs to the class, not to this printer. Left in place, it would refer to
  // the local counter after the test has ended.
  CashierPrinter::setPrintDialog({});
  EXPECT_EQ(asked, 1);
}

TEST(CashierPrinter, NewOutputScrollsToTheEnd) {
  CashierPrinter printer;
  printer.resize(251, 287);
  for (int i = 0; i < 40; ++i) printer.newLine();
  // 40 feeds put the line at 15 + 40 * 13 = 535. The scroll bar holds that line, while the offset
  // is smaller by the canvas height, so the newest line is at the lower edge.
  EXPECT_EQ(printer.ScrollBar1->value(), printer.roll().line());
  EXPECT_EQ(printer.offset(), printer.roll().line() - printer.Canvas1->height());
}

}  // namespace

namespace {

// A name in a column of the roll: every line fits, and together the lines
// hold the whole name.
struct ColumnCase {
  const char* text;
  double width;
};

class ColumnLines : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ColumnLines, EveryLineFitsAndNothingIsLost) {
  const QString text = QString::fromUtf8(GetParam().text);
  const double width = GetParam().width;
  const QStringList lines = ReceiptRoll::columnLines(text, width);
  const QFontMetricsF metrics(ReceiptRoll::font());
  for (const QString& line : lines) {
    ASSERT_FALSE(line.isEmpty()) << text.toStdString();
    // A single character is the least a line can hold.
    if (line.size() > 1 && !(line.size() == 2 && line.at(0).isHighSurrogate())) {
      EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
    }
  }
  QString joined = lines.join(QString());
  QString original = text;
  // Blanks are removed on both sides because a break at a blank drops it, while a break inside a
  // word drops nothing.
  EXPECT_EQ(joined.remove(QLatin1Char(' ')), original.remove(QLatin1Char(' '))) << text.toStdString();
  if (metrics.horizontalAdvance(text) <= width) {
    EXPECT_EQ(lines, QStringList{text});
  }
}

// The long words without a blank force breaks inside a word. Width 1 checks that a character wider
// than the column still comes back as a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnLines,
    ::testing::Values(ColumnCase{"Ball", 100}, ColumnCase{"Fußball „Training“ für Şükrü und Łucja", 100},
                      ColumnCase{"Trainingsanzug Kinder Größe 164 dunkelblau mit Streifen", 80},
                      ColumnCase{"Donaudampfschifffahrtsgesellschaftskapitänsmütze", 60},
                      ColumnCase{"ıııııııııııııııııııııııııııııııııııııııı", 20}, ColumnCase{"W", 1}));

TEST(ReceiptRoll, ColumnLinesBreakAtBlanksFirst) {
  const QFontMetricsF metrics(ReceiptRoll::font());
  const QString text = QStringLiteral("Fußball Training");
  // The wider word plus 1 leaves room for either word alone but not for both with the blank, so
  // the only break expected is at the blank.
  const double width = std::max(metrics.horizontalAdvance(QStringLiteral("Fußball")),
                                metrics.horizontalAdvance(QStringLiteral("Training"))) +
                       1;
  EXPECT_EQ(ReceiptRoll::columnLines(text, width), (QStringList{"Fußball", "Training"}));
}

}  // namespace
