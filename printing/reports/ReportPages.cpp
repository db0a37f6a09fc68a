/*
 * Draws the sales reports on a UniversalGraphics surface from figures that ReportQueries reads for
 * the chosen days. A print function turns its scale factors into a Page, reads the figures, draws
 * the title block and, if the read failed, shows the message and stops before any figure is drawn.
 * Simple lists of labels and values go through Rows, which walks down the page line by line.
 * Tables of unknown length ask RowPager for the place of the next block, and that call may start a
 * new page. Text size, weight and colour are state of the shared surface, so what one step sets
 * holds for the next until it is changed.
 */
#include "ReportPages.h"

#include "NumberColumns.h"
#include "ReportFrame.h"
#include "ReportQueries.h"
#include "UniversalGraphics.h"
#include "global/VazizoduState.h"
#include "global/VexaTime.h"
#include "system/Platform.h"
#include "system/VexaSystem.h"

#include <QColor>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>

namespace CashierReport {

namespace {

const QColor kBand(212, 212, 212);
// The least room between a text and the next column's text.
constexpr double kGap = 5;
// The least room before a figure in a table whose columns touch (whole
// points: a PDF page puts texts on whole points).
constexpr double kFigureGap = 2;
const QString kNoSales = QStringLiteral("Es liegen keine Umsätze für das gewählte Intervall vor.");

// Page geometry of one drawing: X(c) is the column c points right of the
// left margin, V(d) a vertical distance.
struct Page {
  double sx, sy;
  // The margin is added before scaling, so it grows with the page. In a difference it cancels out,
  // which is why widths are written as X(b) - X(a): X(95) - X(40) is 55 points times sx, whatever
  // the margin.
  double X(double c) const { return (Vazizodu::reportLeftMargin + c) * sx; }
  // Takes no margin, so it serves both for distances and for font sizes; V(10) is the size of 10
  // point text on this surface.
  double V(double d) const { return d * sy; }
};

// Both overloads end in AmountText, so money, counts and percentages share one text form; whether
// decimals show is decided later by the isInteger flag of the drawing call.
QString amount(Currency c) { return AmountText(c.toDouble()); }
QString amount(double d) { return AmountText(d); }
// An empty sign in the settings falls back to the euro sign, so an amount is not printed without
// its unit.
QString currencySign() {
  return Vazizodu::currencySign.isEmpty() ? QStringLiteral("€") : Vazizodu::currencySign;
}
// The German locale is fixed here, so the time reads the same whatever language the system is set
// to, for example "14:05".
QString shortTime(const QDateTime& t) {
  return QLocale(QLocale::German, QLocale::Germany).toString(t.time(), QLocale::ShortFormat);
}

// Title block and interval line; returns the interval line's y.
double frame(UniversalGraphics& g, const Page& p, const QString& title, const QDateTime& start,
             const std::optional<QDate>& end) {
  // PrintHeader must come first: it returns the y the interval line is measured from and leaves
  // Arial 10, the size the rows below count on.
  const int y0 = PrintHeader(g, title, p.sx, p.sy);
  // The result lies 40 scaled points below the header's y. Reports that place their parts from the
  // header take these 40 points off again. Without an end date the line names the start day alone.
  return PrintTimeHeader(g, double(y0), p.X(10), start.date(), end, false, p.sy);
}

// A label at X(10) and a value on the column L+220..L+280 (comma at L+250).
// A value too wide for its place moves right, clear of its label, and is
// drawn smaller where even the room up to the table's edge is too narrow.
struct Rows {
  UniversalGraphics& g;
  const Page& p;
  // Baseline of the current line. It starts at the interval line and is moved by label alone, so a
  // value drawn afterwards lands beside the label before it.
  double y;
  double labelEnd = 0;
  // The step is the distance down from the previous line and is applied before drawing. Started at
  // the interval line, a first step of 30 puts the first row 30 points below it; 15 is the normal
  // line distance and 30 opens a new group.
  void label(double step, const QString& text) {
    y += p.V(step);
    g.DrawString(text, p.X(10), y, 0, false);
    // Measured in the font in force now, so size and weight must not change between a label and
    // its value. At scale 1 a label 230 points wide ends its reserved room at column 245, and a
    // number that would begin left of that is moved right.
    labelEnd = p.X(10) + g.StringWidth(text) + kGap * p.sx;
  }
  // Needs a label call before it, since it takes both y and the left limit from there. V(10) tells
  // DrawNumberWithin the current text size, from which it works out a smaller one if the number
  // does not fit; it has to match what is set on the surface.
  void value(const QString& text, bool isInteger, const QString& suffix = QString()) {
    DrawNumberWithin(g, text, p.X(220), p.X(280), y, isInteger, labelEnd, p.X(514), p.V(10), suffix);
  }
  void money(double step, const QString& text, Currency v, const QString& suffix) {
    label(step, text);
    value(amount(v), false, suffix);
  }
  // The count passes through double on its way to text, which is exact up to 2^53.
  void count(double step, const QString& text, std::int64_t v) {
    label(step, text);
    value(amount(double(v)), true);
  }
  void decimals(double step, const QString& text, double v) {
    label(step, text);
    value(amount(v), false);
  }
  // For texts that are not aligned on a comma: the right edge is set on L+280 by taking off the
  // measured width. The label is not checked for overlap, so this suits short labels and values.
  void rightAligned(double step, const QString& text, const QString& value) {
    label(step, text);
    g.DrawString(value, p.X(280) - g.StringWidth(value), y, 0, false);
  }
};

// The fill goes before the outline, which it would otherwise partly cover. Black is set again for
// the outline and stays set, so texts drawn afterwards are black. Anything meant to show on the
// band has to be drawn after this call.
void headerBand(UniversalGraphics& g, double x, double y, double width, double height) {
  g.ForeColor(kBand);
  g.FillRect(x, y, width, height);
  g.ForeColor(Qt::black);
  g.DrawRect(x, y, width, height);
}

// The rows of a report that go on to further pages. `place` answers the y
// of a block of rows `height` high: when the block would reach below the
// page's foot, a new page is started first and `heads` draws what the page
// repeats (column heads) from its top margin and answers the y for the
// rows below it. Font size and weight of the rows survive the heads.
class RowPager {
 public:
  using Heads = std::function<double(double top)>;
  // The foot limit is worked out once, from the surface's height at construction: with a height of
  // 842 and scale 1 it is 802. `y` is the place of the first block; column heads of the first page
  // must already be drawn, as `heads` runs for further pages only.
  RowPager(UniversalGraphics& g, const Page& p, double y, Heads heads = {})
      : g_(g), p_(p), y_(y), heads_(std::move(heads)), bottom_(g.Height() - p.V(kFootMargin)) {}

  // Reserves `height` and returns the y where the block starts. With the limit at 802, a block of
  // 15 at y 787 ends exactly on it and stays, while one at 788 moves to the next page. Lines that
  // belong together must be asked for as one block, since a page can change between two calls.
  double place(double height) {
    if (y_ + height > bottom_ && y_ > firstRow_) {
      g_.NextPage();
      // Without heads the first baseline is 15 points below the top margin, at 55 for scale 1, so
      // that the text stands below the margin and not across it.
      y_ = heads_ ? heads_(p_.V(kTopMargin)) : p_.V(kTopMargin) + p_.V(15);
      // Marks the first block of the new page. A block placed here is left here even if it is too
      // tall, because y_ is then not greater than firstRow_. On the first page the very low start
      // value lets even the first block move on.
      firstRow_ = y_;
    }
    const double at = y_;
    y_ += height;
    return at;
  }
  double y() const { return y_; }

 private:
  static constexpr double kTopMargin = 40;   // first line of a further page
  static constexpr double kFootMargin = 40;  // nothing below this above the page's bottom
  UniversalGraphics& g_;
  const Page& p_;
  double y_;
  Heads heads_;
  double bottom_;
  double firstRow_ = -1e300;  // a block taller than a page is not moved on for ever
};

}  // namespace

void PrintFinancialReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                          double scaleY) {
  const Page p{scaleX, scaleY};
  QString error;
  // Runs before anything is drawn, as its result is the number printed under "Nr.". If it fails,
  // the page stays without even the title block. If the figures fail to read later, this call has
  // already been made, and a new print makes it again.
  const std::int64_t number = ReportQueries::registerFinancialReport(end.date(), shortTime(end), error);
  if (!error.isEmpty()) {
    ShowQueryError(error);
    return;
  }
  const ReportQueries::Financial f = ReportQueries::financial(start.date(), end.date());
  const double t = frame(g, p, QStringLiteral("Finanzbericht"), start, end.date());
  if (!f.error.isEmpty()) {
    ShowQueryError(f.error);
    return;
  }
  const QString sign = currencySign();
  const QString kundenzahl = QStringLiteral("   Kundenzahl");
  Rows r{g, p, t};
  r.money(30, QStringLiteral("Gesamtbetrag brutto"), f.gross, sign);
  r.money(15, QStringLiteral("Gesamtbetrag netto"), f.net, sign);
  r.money(15, QStringLiteral("Gesamtbetrag Ust."), f.taxes, sign);
  r.money(30, QStringLiteral("Preisänderungen"), f.priceChanges, sign);
  // The percentage takes the same path as money, with the suffix in place of the currency sign, so
  // its comma stands under those of the amounts.
  r.money(15, QStringLiteral("Preisänderungen."), f.priceChangePercent,
          QStringLiteral("% der Brutto-Umsätze"));
  r.count(30, QStringLiteral("Anzahl Artikel"), f.items);
  r.count(15, QStringLiteral("Anzahl Kunden"), f.customers);
  r.decimals(15, QStringLiteral("Artikelzahl pro Kunde"), f.itemsPerCustomer);
  r.money(30, QStringLiteral("Bruttoumsatz pro Kunde"), f.grossPerCustomer, sign);
  r.money(15, QStringLiteral("Bruttoumsatz bar"), f.cash, sign);
  r.count(15, kundenzahl, f.cashCustomers);
  r.money(15, QStringLiteral("Bruttoumsatz girocard-Zahlung"), f.girocard, sign);
  r.count(15, kundenzahl, f.girocardCustomers);
  r.money(15, QStringLiteral("Bruttoumsatz Lastschriftzahlung"), f.directDebit, sign);
  r.count(15, kundenzahl, f.directDebitCustomers);
  r.rightAligned(30, QStringLiteral("Nr."), QString::number(number));
  // This is the time of printing, read from the clock now, whereas the time given to
  // registerFinancialReport comes from the end of the interval.
  r.rightAligned(30, QStringLiteral("Zeit"), shortTime(VexaTime::getDate()));
}

void PrintAktionswareReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                            const QString& filter, double scaleX, double scaleY) {
  const Page p{scaleX, scaleY};
  const ReportQueries::Aktionsware a = ReportQueries::aktionsware(start.date(), end.date(), filter);
  // The short title is used only when the filter is exactly "Alle" and the query reports no single
  // product. Otherwise filter and product name are joined: "4711" with the name "Apfel" gives
  // "Aktionsware – 4711 (Apfel)".
  const QString title = a.singleProduct || filter != QStringLiteral("Alle")
                            ? QStringLiteral("Aktionsware \u2013 ") + filter + QStringLiteral(" (") +
                                  a.productName + QLatin1Char(')')
                            : QStringLiteral("Aktionsware \u2013 Alle Artikel");
  const double t = frame(g, p, title, start, end.date());
  if (!a.error.isEmpty()) {
    ShowQueryError(a.error);
    return;
  }
  const QString sign = currencySign();
  Rows r{g, p, t};
  r.money(30, QStringLiteral("Gesamtbetrag brutto"), a.gross, sign);
  r.money(15, QStringLiteral("Gesamtbetrag netto"), a.net, sign);
  r.money(15, QStringLiteral("Gesamtbetrag Ust."), a.vat, sign);
  // A single product shows its number of discounted lines and average discount where other
  // selections show the price changes. These two values are drawn directly, so label must run
  // first to move r.y to their line.
  if (a.singleProduct) {
    r.label(15, QStringLiteral("Rabatte"));
    DrawDoubleString(g, QString::number(a.discountedLines), p.X(220), p.X(280), r.y, QString());
    r.label(15, QStringLiteral("Rabattpreis % (Durchschnitt)"));
    DrawDoubleString(g, amount(a.discountAverage), p.X(220), p.X(280), r.y, QString());
  } else {
    r.money(30, QStringLiteral("Preisänderungen"), a.priceChanges, sign);
    r.money(15, QStringLiteral("Preisänderungen."), a.priceChangePercent,
            QStringLiteral("% der Brutto-Umsätze"));
  }
  r.count(30, QStringLiteral("Anzahl Artikel"), a.items);
  r.count(15, QStringLiteral("Anzahl Kunden"), a.customers);
  r.decimals(15, QStringLiteral("Artikelzahl pro Kunde"), a.itemsPerCustomer);
  r.money(30, QStringLiteral("Bruttoumsatz pro Kunde"), a.grossPerCustomer, sign);
  r.rightAligned(30, QStringLiteral("Zeit"), shortTime(VexaTime::getDate()));
}

void PrintClassOfGoodsReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                             double scaleX, double scaleY) {
  const Page p{scaleX, scaleY};
  const ReportQueries::ClassOfGoods c = ReportQueries::classOfGoods(start.date(), end.date());
  const double t = frame(g, p, QStringLiteral("Warengruppenbericht"), start, end.date());
  if (!c.error.isEmpty()) {
    ShowQueryError(c.error);
    return;
  }
  const QString sign = currencySign();
  // Baselines are cut to whole points here and for each block below, which keeps the lines of one
  // block evenly spaced, as whole-number drawing truncates its y as well.
  const int top = int(std::trunc(t + p.V(30)));
  // A label at X(100) and its value on the column L+200..L+300, clear of
  // the label and inside the table.
  const auto labelled = [&](double y, const QString& label, const QString& value, bool isInteger,
                            const QString& suffix) {
    g.DrawString(label, p.X(100), y, 0, false);
    DrawNumberWithin(g, value, p.X(200), p.X(300), y, isInteger,
                     p.X(100) + g.StringWidth(label) + kGap * p.sx, p.X(514), p.V(10), suffix);
  };
  RowPager rows(g, p, top);
  for (const ReportQueries::ProductClassFigures& cls : c.classes) {
    for (std::size_t i = 0; i < cls.types.size(); ++i) {
      const ReportQueries::ProductTypeFigures& type = cls.types[i];
      // One block holds the type name and its three figures at 0, 15, 30 and 45 points, then 20
      // points of space before the next. Reserving 65 at once keeps a type from being split
      // between pages.
      const int y = int(std::trunc(rows.place(p.V(65))));
      // The class code stands only beside the first type of its class and is not repeated after a
      // page change. It is cut off 5 points before the name column.
      if (i == 0)
        g.DrawString(g.ElidedText(QStringLiteral("WG ") + cls.code, p.X(100 - kGap) - p.X(10)), p.X(10), y, 0,
                     false);
      g.DrawString(g.ElidedText(type.name, p.X(420) - p.X(100)), p.X(100), y, 0, false);
      labelled(y + p.V(15), QStringLiteral("Anzahl Artikel"), amount(double(type.items)), true, QString());
      labelled(y + p.V(30), QStringLiteral("Umsatz"), amount(type.turnover), false, sign);
      labelled(y + p.V(45), QStringLiteral("Umsatz %"), amount(type.share), false, QStringLiteral("%"));
    }
  }
  // Asks for the double rule and the three total lines as one block of 50, the last line being 45
  // below the rule. The totals therefore stay together with their rule. With no classes the rule
  // follows directly below the heading.
  const int rule = int(std::trunc(rows.place(p.V(50))));
  g.DrawLine(p.X(5), rule, p.X(514), rule);
  g.DrawLine(p.X(5), rule + 2, p.X(514), rule + 2);
  const int totals = int(std::trunc(rule + p.V(15)));
  // Bold is set before the labels are measured, so the room kept for them fits the wider letters.
  // It must be taken back, as the surface keeps it.
  g.Bold(true);
  g.DrawString(QStringLiteral("Gesamt"), p.X(100), totals, 0, false);
  labelled(totals + p.V(15), QStringLiteral("Anzahl Artikel"), amount(double(c.items)), true, QString());
  labelled(totals + p.V(30), QStringLiteral("Umsatz"), amount(c.turnover), false, sign);
  g.Bold(false);
}

namespace {

void grossProfitPage(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                     double scaleY, bool perTurnover) {
  const Page p{scaleX, scaleY};
  const ReportQueries::GrossProfit r = ReportQueries::grossProfit(start.date(), end.date(), perTurnover);
  const double t = frame(
      g, p, perTurnover ? QStringLiteral("Rohergebnis Stück/Umsatz") : QStringLiteral("Rohergebnis Stück"),
      start, end.date());
  // Takes off the 40 points the interval line added, which gives the header's y again. With a
  // header y of 120 at scale 1, t is 160, b is 120 and the band starts at 195, 35 below the
  // interval line.
  const double b = t - p.V(40);
  if (!perTurnover) g.TextSize(9 * scaleY);
  g.Bold(false);
  if (!r.error.isEmpty()) {
    ShowQueryError(r.error);
    return;
  }
  if (perTurnover) g.TextSize(9 * scaleY);
  // Column bounds: first money, second money, gross profit, percentage.
  const double bounds[4][2] = {
      {200, perTurnover ? 280.0 : 300.0},
      {perTurnover ? 280.0 : 300.0, perTurnover ? 360.0 : 380.0},
      {perTurnover ? 360.0 : 380.0, 440},
      {440, 510},
  };
  const QString heads[2][7] = {
      {QStringLiteral("Pos."), QStringLiteral("Art.Nr."), QStringLiteral("Art.Name 1"),
       perTurnover ? QStringLiteral("Nettoumsatz- (€)") : QStringLiteral("Nettoverkaufs- (€)"),
       perTurnover ? QStringLiteral("Wareneinsatz (€)") : QStringLiteral("Bezugspreis (€)"),
       perTurnover ? QStringLiteral("Rohergebnis (€)") : QStringLiteral("Rohergebnis"),
       QStringLiteral("Rohergebnis (%)")},
      {QString(), QString(), QString(),
       perTurnover ? QStringLiteral("erlöse (NUE)") : QStringLiteral("preis (NVP)"), QString(),
       perTurnover ? QString() : QStringLiteral("(€) pro Stück"),
       perTurnover ? QStringLiteral(" in % der NUE") : QStringLiteral(" in % des NVP")},
  };
  // The last four heads take their x from the bounds, so head and figures move together when a
  // column is changed.
  const double headX[7] = {10, 40, 100, bounds[0][0], bounds[1][0], bounds[2][0], bounds[3][0]};
  // The column heads with their band below the section base s (on the
  // first page the interval line's base, on further pages the top margin);
  // answers the first row's baseline.
  const auto columnHeads = [&](double s) {
    g.TextSize(9 * scaleY);
    g.Bold(false);
    headerBand(g, p.X(5), s + p.V(75), 510 * scaleX, p.V(40));
    for (int line = 0; line < 2; ++line)
      for (int col = 0; col < 7; ++col)
        if (!heads[line][col].isEmpty())
          g.DrawString(heads[line][col], p.X(headX[col]), s + p.V(90 + 10 * line), 0, false);
    g.DrawLine(p.X(5), s + p.V(112), p.X(514), s + p.V(112));
    g.DrawLine(p.X(5), s + p.V(114), p.X(514), s + p.V(114));
    // The heads are written in 9 point and the rows in 10. Setting the size here lets rows go on
    // correctly after a page change, and it must match the V(10) handed over in `figures`.
    g.TextSize(10 * scaleY);
    return s + p.V(130);
  };
  const auto figures = [&](double y, Currency first, Currency second, Currency profit, double percent) {
    const double values[4] = {first.toDouble(), second.toDouble(), profit.toDouble(), percent};
    // Each figure inside its own column's bounds, clear of the one before.
    for (int col = 0; col < 4; ++col)
      DrawNumberWithin(g, amount(values[col]), p.X(bounds[col][0]), p.X(bounds[col][1]), y, false,
                       p.X(bounds[col][0] + kFigureGap), p.X(bounds[col][1]), p.V(10));
  };
  // Texts end 5 points before the next column.
  const double numberRoom = p.X(95) - p.X(40), nameRoom = p.X(headX[3] - 5) - p.X(100);
  // The first page's heads are drawn while the arguments are evaluated. On further pages the 75
  // points are taken off because the band starts 75 below its base: with a top margin of 40 the
  // band begins at 40 and the first row stands at 95.
  RowPager rows(g, p, columnHeads(b), [&](double top) { return columnHeads(top - p.V(75)); });
  int k = 0;
  for (const ReportQueries::GrossProfitRow& row : r.rows) {
    const double y = rows.place(p.V(15));
    g.DrawString(QString::number(k + 1), p.X(10), y, 0, false);
    g.DrawString(g.ElidedText(row.number, numberRoom), p.X(40), y, 0, false);
    g.DrawString(g.ElidedText(row.name1, nameRoom), p.X(100), y, 0, false);
    figures(y, row.first, row.second, row.profit, row.percent);
    g.DrawLine(p.X(5), y + p.V(2), p.X(514), y + p.V(2));
    ++k;
  }
  if (!perTurnover) VexaSystem::DebugLog(QStringLiteral("(CashierReport.PrintGrossProfitPerPiece) "));
  // The place is asked for before bold is set, since a page change draws the heads, and these
  // switch bold off. The closing figures come ready from the query and are not added up here.
  const double y = rows.place(p.V(15));
  g.Bold(true);
  g.DrawString(perTurnover ? QStringLiteral("Gesamt") : QStringLiteral("Durchschnitt"), p.X(10), y, 0, false);
  figures(y, r.first, r.second, r.profit, r.percent);
  g.Bold(false);
}

}  // namespace

void PrintGrossProfitPerPiece(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                              double scaleX, double scaleY) {
  grossProfitPage(g, start, end, scaleX, scaleY, false);
}

void PrintGrossProfitPerPieceTurnover(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                                      double scaleX, double scaleY) {
  grossProfitPage(g, start, end, scaleX, scaleY, true);
}

void PrintHourlyReport(UniversalGraphics& g, const QDateTime& start, const QDateTime&, double scaleX,
                       double scaleY) {
  const Page p{scaleX, scaleY};
  const ReportQueries::Hourly h = ReportQueries::hourly(start.date());
  // Only the start day counts; the second date is not used. Without an end date the interval line
  // reads "Am ...", and the 40 points are taken off to get back to the header's y.
  const double base = frame(g, p, QStringLiteral("Stundenfrequenz"), start, std::nullopt) - p.V(40);
  if (!h.error.isEmpty()) {
    ShowQueryError(h.error);
    return;
  }
  // The column heads below the section base s; answers the first row's y.
  const auto columnHeads = [&](double s) {
    g.Bold(true);
    g.DrawString(QStringLiteral("Stunde"), p.X(10), s + p.V(70), 0, false);
    g.DrawString(QStringLiteral("Umsatz"), p.X(140), s + p.V(70), 0, false);
    g.DrawString(QStringLiteral("Artikelanzahl"), p.X(240), s + p.V(70), 0, false);
    g.DrawString(QStringLiteral("Kundenanzahl"), p.X(350), s + p.V(70), 0, false);
    g.Bold(false);
    return s + p.V(95);
  };
  // The heads stand 70 below their base, so taking off 55 puts them 15 points below the top
  // margin: at scale 1 they are at 55 and the first row at 80.
  RowPager rows(g, p, columnHeads(base), [&](double top) { return columnHeads(top - p.V(55)); });
  const auto line = [&](double y, const QString& label, Currency turnover, std::int64_t items,
                        std::int64_t customers) {
    g.DrawString(label, p.X(10), y, 0, false);
    // Each figure inside its own column, clear of the one before.
    DrawNumberWithin(g, amount(turnover), p.X(110), p.X(210), y, false, p.X(110), p.X(210), p.V(10),
                     currencySign());
    DrawNumberWithin(g, amount(double(items)), p.X(210), p.X(310), y, true, p.X(210 + kFigureGap), p.X(310),
                     p.V(10));
    DrawNumberWithin(g, amount(double(customers)), p.X(310), p.X(450), y, true, p.X(310 + kFigureGap),
                     p.X(450), p.V(10));
  };
  for (const ReportQueries::HourFigures& hour : h.hours)
    line(rows.place(p.V(30)), hour.label, hour.turnover, hour.items, hour.customers);
  // Placed before bold is set, because heads drawn on a new page end with bold off and the total
  // line would lose its weight.
  const double totalY = rows.place(p.V(30));
  g.Bold(true);
  line(totalY, QStringLiteral("Gesamt"), h.turnover, h.items, h.customers);
  g.Bold(false);
}

void PrintSellerReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                       double scaleY) {
  const Page p{scaleX, scaleY};
  const ReportQueries::Sellers s = ReportQueries::sellers(start.date(), end.date());
  const double t = frame(g, p, QStringLiteral("Verkäuferbericht"), start, end.date());
  if (!s.error.isEmpty()) {
    ShowQueryError(s.error);
    return;
  }
  const int b = int(std::trunc(t + p.V(30)));
  // A label at X(100) and its value on the column L+250..L+350, clear of
  // the label and inside the table.
  const auto labelled = [&](double y, const QString& label, const QString& value, bool isInteger,
                            const QString& suffix) {
    g.DrawString(label, p.X(100), y, 0, false);
    DrawNumberWithin(g, value, p.X(250), p.X(350), y, isInteger,
                     p.X(100) + g.StringWidth(label) + kGap * p.sx, p.X(514), p.V(10), suffix);
  };
  RowPager rows(g, p, b);
  int n = 0;
  for (const ReportQueries::SellerFigures& seller : s.sellers) {
    // The three lines of a seller at 0, 15 and 30 points are reserved together with 30 points of
    // space after them, so a name is not parted from its figures by a page change.
    const int y = int(std::trunc(rows.place(p.V(60))));
    g.DrawString(QString::number(n + 1), p.X(10), y, 0, false);
    g.DrawString(QStringLiteral("Verkäufer(in)"), p.X(100), y, 0, false);
    g.DrawString(g.ElidedText(seller.username, p.X(510) - p.X(250)), p.X(250), y, 0, false);
    labelled(y + p.V(15), QStringLiteral("Gesamtbetrag brutto"), amount(seller.gross), false, currencySign());
    labelled(y + p.V(30), QStringLiteral("Anzahl Artikel"), amount(double(seller.items)), true, QString());
    ++n;
  }
}

void PrintPerformanceReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                            double scaleY) {
  const Page p{scaleX, scaleY};
  const ReportQueries::Performance r = ReportQueries::performance(start.date(), end.date());
  const double b = frame(g, p, QStringLiteral("Leistungskennzahlen"), start, end.date()) - p.V(40);
  if (!r.error.isEmpty()) {
    ShowQueryError(r.error);
    return;
  }
  const QString sign = currencySign();
  g.DrawString(QStringLiteral("1. Umsatz"), p.X(10), b + p.V(70), 0, false);
  g.DrawString(amount(r.turnover), p.X(350), b + p.V(70), 0, false);
  g.DrawString(QStringLiteral("2. Personalleistung"), p.X(10), b + p.V(85), 0, false);
  g.DrawString(QStringLiteral("\u2013 pro Person"), p.X(100), b + p.V(100), 0, false);
  DrawNumberWithin(g, amount(r.perPerson), p.X(250), p.X(350), b + p.V(100), false, p.X(250), p.X(514),
                   p.V(10), sign);
  // By now the first two headings and their figures are on the page. Without persons the report
  // ends here, so the third section is left out as well.
  if (r.persons.empty()) {
    Platform::message(QStringLiteral("Keine Umsätze in der gegeben Periode enthalten."));
    VexaSystem::DebugLog(
        QStringLiteral("CashierReport ::PrintPerformance  ::: Keine Umsätze in der Periode"));
    return;
  }
  // Names end 5 points before the amounts' column.
  const double nameRoom = p.X(245) - p.X(100);
  // Starts 20 points below the "pro Person" line. No heads are given, so a further page goes
  // straight on with rows at 55 for scale 1.
  RowPager rows(g, p, b + p.V(120));
  for (const ReportQueries::PersonFigures& person : r.persons) {
    const double y = rows.place(p.V(15));
    g.DrawString(g.ElidedText(QStringLiteral("\u2013 ") + person.username, nameRoom), p.X(100), y, 0, false);
    DrawNumberWithin(g, amount(person.gross), p.X(250), p.X(350), y, false, p.X(250), p.X(514), p.V(10),
                     sign);
  }
  // The place is worked out as an argument, so a page change happens before the heading is drawn
  // and the heading lands on the new page.
  g.DrawString(QStringLiteral("3. Flächenleistung"), p.X(10), rows.place(p.V(15)), 0, false);
  for (const ReportQueries::RegisterFigures& reg : r.registers) {
    const double y = rows.place(p.V(15));
    g.DrawString(g.ElidedText(reg.name, nameRoom), p.X(100), y, 0, false);
    DrawNumberWithin(g, amount(reg.perSqm), p.X(250), p.X(350), y, false, p.X(250), p.X(514), p.V(10),
                     sign + QStringLiteral("/m²"));
  }
}

void PrintTurnoverRanking(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                          double scaleY) {
  const Page p{scaleX, scaleY};
  const ReportQueries::Ranking r = ReportQueries::ranking(start.date(), end.date());
  const double b = frame(g, p, QStringLiteral("Umsatz-Ranking"), start, end.date()) - p.V(40);
  if (!r.error.isEmpty()) {
    ShowQueryError(r.error);
    return;
  }
  // One table from its section base s; returns the y of its total line.
  const auto table = [&](double s, const QString& title, const ReportQueries::RankingTable& rows) {
    g.TextSize(18 * scaleY);
    g.DrawString(title, p.X(10), s + p.V(65), 0, false);
    g.TextFont(QStringLiteral("Arial"));
    g.TextSize(10 * scaleY);
    g.Bold(false);
    if (rows.rows.empty()) {
      g.DrawString(kNoSales, p.X(10), s + p.V(85), 0, false);
    } else {
      headerBand(g, p.X(5), s + p.V(75), 510 * scaleX, p.V(20));
      g.DrawString(QStringLiteral("Pos."), p.X(10), s + p.V(90), 0, false);
      g.DrawString(QStringLiteral("Art.Nr."), p.X(40), s + p.V(90), 0, false);
      g.DrawString(QStringLiteral("Art.Name 1"), p.X(100), s + p.V(90), 0, false);
      g.DrawString(QStringLiteral("Umsatz (€)"), p.X(330), s + p.V(90), 0, false);
      g.DrawLine(p.X(5), s + p.V(102), p.X(514), s + p.V(102));
      g.DrawLine(p.X(5), s + p.V(104), p.X(514), s + p.V(104));
    }
    const double rowY = s + p.V(115);
    int k = 0;
    for (const ReportQueries::RankingRow& row : rows.rows) {
      const double y = rowY + p.V(15.0 * k);
      g.DrawString(QString::number(k + 1), p.X(10), y, 0, false);
      g.DrawString(g.ElidedText(row.number, p.X(95) - p.X(40)), p.X(40), y, 0, false);
      g.DrawString(g.ElidedText(row.name1, p.X(325) - p.X(100)), p.X(100), y, 0, false);
      DrawNumberWithin(g, amount(row.turnover), p.X(330), p.X(400), y, false, p.X(330), p.X(400), p.V(10));
      g.DrawLine(p.X(5), y + p.V(2), p.X(514), y + p.V(2));
      ++k;
    }
    const double total = rowY + p.V(15.0 * k);
    g.Bold(true);
    g.DrawString(QStringLiteral("Gesamt"), p.X(10), total, 0, false);
    DrawNumberWithin(g, amount(rows.total), p.X(330), p.X(400), total, false, p.X(330), p.X(400), p.V(10));
    return total;
  };
  const double topTotal = table(b, QStringLiteral("Top 10"), r.top);
  // Bold is still on from the first total. The table switches it off only after its own title, so
  // without this line the second title would be bold unlike the first.
  g.Bold(false);
  // The next base is 20 points above the first total, which puts the title 45 below it. With ten
  // rows each at scale 1, the first total is at b+265, the second title at b+310 and the second
  // total at b+510.
  table(topTotal - p.V(20), QStringLiteral("Flop 10"), r.flop);
  g.Bold(false);
}

void PrintOrderSuggestionReport(UniversalGraphics& g, double scaleX, double scaleY) {
  const Page p{scaleX, scaleY};
  const ReportQueries::OrderSuggestion o = ReportQueries::orderSuggestion();
  const int h = PrintHeader(g, QStringLiteral("Bestellvorschlag"), scaleX, scaleY);
  if (!o.error.isEmpty()) {
    ShowQueryError(o.error);
    return;
  }
  if (o.rows.empty()) {
    g.DrawString(QStringLiteral("Es liegen keine Bestellvorschläge vor."), p.X(10), h + p.V(70), 0, false);
    return;
  }
  struct Head {
    double c;
    const char* lines[3];
  };
  // Each entry is a column with up to three head lines, standing above the row line they name; a
  // null pointer leaves that line blank and is skipped when drawing.
  const Head heads[] = {
      {10, {"Pos.", nullptr, nullptr}},
      {40, {"Art.Nr.", nullptr, nullptr}},
      {100, {"Bezeichnung 1", "Bezeichnung 2", "Vk-Preis"}},
      {260, {"Lieferant", "Best.-Nummer", nullptr}},
      {340, {"M-Bestand", "Bestand", "H-Bestand"}},
      {410, {"Meldebestand", nullptr, "Vorschlag"}},
      {460, {nullptr, nullptr, "Abweichung"}},
  };
  // The column heads with their band below the section base s; answers
  // the first row's y.
  const auto columnHeads = [&](double s) {
    // The 9 points stay in force for the rows too, and `size` below repeats the same value for
    // DrawNumberWithin, so the two have to be changed together.
    g.TextSize(9 * scaleY);
    g.Bold(false);
    headerBand(g, p.X(5), s + p.V(55), p.X(515) - p.X(5), p.V(55));
    for (const Head& head : heads)
      for (int line = 0; line < 3; ++line)
        if (head.lines[line])
          g.DrawString(QString::fromUtf8(head.lines[line]), p.X(head.c), s + p.V(70 + 15 * line), 0, false);
    g.DrawLine(p.X(5), s + p.V(105), p.X(514), s + p.V(105));
    g.DrawLine(p.X(5), s + p.V(107), p.X(514), s + p.V(107));
    return s + p.V(140);
  };
  // Texts end 5 points before the next column.
  const auto fitted = [&](const QString& text, double from, double to) {
    return g.ElidedText(text, p.X(to - 5) - p.X(from));
  };
  // Whole numbers inside the stock column and inside the boxes of the
  // alert stock and the suggestion (L+408..L+456).
  const double size = p.V(9);
  // The text ends on the middle of the bounds, L+375. The limit of 403 on the right keeps a long
  // number 5 points away from the box that starts at 408.
  const auto stock = [&](const QString& value, double y) {
    DrawNumberWithin(g, value, p.X(340), p.X(410), y, true, p.X(340), p.X(408 - kGap), size);
  };
  // Bounds of 420 and 470 make the number end on L+445. The limits 410 and 454 keep it 2 points
  // inside the box edges at 408 and 456.
  const auto boxed = [&](const QString& value, double y) {
    DrawNumberWithin(g, value, p.X(420), p.X(470), y, true, p.X(410), p.X(454), size);
  };
  // This report has no interval line, so its base is the header's y as it stands. On a further
  // page the base is the top margin less 40: at scale 1 the band starts at 55 and the first row
  // stands at 140.
  RowPager rows(g, p, columnHeads(h), [&](double top) { return columnHeads(top - p.V(40)); });
  int n = 0;
  for (const ReportQueries::SuggestionRow& row : o.rows) {
    // One article takes three lines at 0, 15 and 30 points and a rule at 35. Reserving 55 keeps
    // them on one page and leaves 20 points before the next article.
    const double r = rows.place(p.V(55));
    g.DrawString(QString::number(n + 1), p.X(10), r, 0, false);
    g.DrawString(fitted(row.number, 40, 100), p.X(40), r, 0, false);
    g.DrawString(fitted(row.name1, 100, 260), p.X(100), r, 0, false);
    g.DrawString(fitted(row.name2, 100, 260), p.X(100), r + p.V(15), 0, false);
    DrawNumberWithin(g, amount(row.grossPrice), p.X(100), p.X(260), r + p.V(30), false, p.X(100),
                     p.X(260 - kGap), size);
    g.DrawString(fitted(row.supplierName, 260, 340), p.X(260), r, 0, false);
    g.DrawString(fitted(row.orderNumber, 260, 340), p.X(260), r + p.V(15), 0, false);
    stock(amount(row.minimumStock), r);
    stock(amount(row.actualStock), r + p.V(15));
    stock(amount(row.maximumStock), r + p.V(30));
    // The boxes reach from 13 to 35 below the first line, so their lower edge falls on the rule.
    // They are drawn before the suggestion, whose text at 30 would otherwise be covered. The right
    // box gets no text.
    headerBand(g, p.X(408), r + p.V(13), p.X(456) - p.X(408), p.V(22));
    headerBand(g, p.X(458), r + p.V(13), p.X(506) - p.X(458), p.V(22));
    boxed(amount(row.alertStock), r);
    g.Bold(true);
    // Zero and negative suggestions are shown as "-,--". Its right edge is set on L+445, the same
    // point where `boxed` ends its numbers, so both forms line up down the page.
    if (row.suggestion > 0) {
      boxed(amount(row.suggestion), r + p.V(30));
    } else {
      const QString none = QStringLiteral("-,--");
      g.DrawString(none, p.X(445) - g.StringWidth(none), r + p.V(30), 0, false);
    }
    g.Bold(false);
    g.DrawLine(p.X(5), r + p.V(35), p.X(514), r + p.V(35));
    ++n;
  }
}

}  // namespace CashierReport
