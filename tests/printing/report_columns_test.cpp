// Every sales report filled to its limits: names far wider than their
// columns (beyond Windows-1252 too), amounts of 999.999.999,99 and
// -999.999.999,99 and counts of 999.999.999, drawn through the print path
// into a PDF and read back with poppler's word boxes. Each word lies inside
// its page and left of the table's right edge, inside its own column, over
// no other word, and every text is there whole or ends in "…".
#include "PdfTextBoxes.h"
#include "print_support.h"
#include "reports/ReportCommands.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

using pdfboxes::Boxes;
using pdfboxes::Word;

// The page x of a report column (the reports' left margin plus c points).
double column(double c) { return Vazizodu::reportLeftMargin + c; }

const QString kMax = QStringLiteral("999.999.999,99");
const QString kMin = QStringLiteral("-999.999.999,99");
const QString kCount = QStringLiteral("999.999.999");

// Texts of the fixtures, each wider than any column it stands in.
const QString kCompany = QStringLiteral(
    "Sportfachhandel \u015E\u00FCkr\u00FC Y\u0131lmaz-\u0141ukasiewicz & T\u00F6chter \u738B\u5C0F\u660E "
    "GmbH & "
    "Co. KG Filiale Hauptbahnhof \u2713");
const QString kProduct = QStringLiteral(
    "Trainingsanzug Kinder \u015E\u00FCkr\u00FC \u0141\u00F3d\u017A \u738B\u5C0F\u660E Polyester mit "
    "Rei\u00DFverschlusstaschen und Kapuze \u2713");
const QString kWord = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapit\u00E4nsm\u00FCtzenband\u2713");
const QString kNumber = QStringLiteral("SP-2026-4711-XL-\u0141\u00D3D\u0179-000000000001");
const QString kSeller = QStringLiteral(
    "\u015E\u00FCkr\u00FC Y\u0131lmaz-\u0141ukasiewicz Wolfeschlegelsteinhausenbergerdorff "
    "\u738B\u5C0F\u660E "
    "\u2713 Aushilfe Wochenende");
const QString kRegister = QStringLiteral(
    "Kasse \u0141\u00F3d\u017A \u738B Haupteingang Erdgeschoss links neben dem Aufzug und der Rolltreppe "
    "\u2713");
const QString kClass = QStringLiteral("\u0141\u00D3D\u0179-\u738B-0123456789");
const QString kType = QStringLiteral(
    "Trainingsanz\u00FCge f\u00FCr Kinder und Jugendliche \u015E\u0141\u738B\u2713 aus Polyester und "
    "Baumwolle, alle Gr\u00F6\u00DFen");
const QString kSupplier = QStringLiteral(
    "Gro\u00DFhandel \u0141ukasiewicz & S\u00F6hne Sportartikel \u738B\u5C0F\u660E GmbH \u2713");
const QString kOrderNumber = QStringLiteral("BW-SUPPLIER-ORDER-NUMBER-0123456789-LONG");

struct Case {
  int kind;
  const char* day;  // "2030-03-01" all at the upper limits, "2030-03-02" at the lower
  QString filter;
  // Column edges (report columns, c points from the left margin): below
  // the column heads no word starts left of an edge and ends right of it.
  std::vector<double> edges;
  QString head;         // a column head above the rows; none: the edges hold below the interval line
  QStringList texts;    // each whole or shortened with "…"
  QStringList amounts;  // each a word of its own
  // The words below the head (or the interval line), each checked against
  // every edge: the rows' texts as the fixture fills them, shortened where
  // they meet an edge, and the totals.
  int words = 0;
};

class ReportColumns : public printtest::PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    Printing::registerReportRoutines();
    PrefDoc::set(QStringLiteral("company.EditName1"), kCompany);
    PrefDoc::set(QStringLiteral("company.EditCity"),
                 QStringLiteral("\u0141\u00F3d\u017A \u738B\u5C0F\u660E"));
    ls.exec(QStringLiteral("delete from cashsales"));
    ls.exec(QStringLiteral("delete from cashsaleitems"));
    ls.exec(QStringLiteral("update products set actualstock = 0, alertstock = -1"));
    ls.exec(QStringLiteral("insert into cashier (location, Type, SQM) values (?, 'Kasse', 1)"), {kRegister});
    const qint64 cashier = ls.value(QStringLiteral("select max(_rowid) from cashier")).toLongLong();
    ls.exec(QStringLiteral("insert into divisions (code, name) values ('D-LIMIT', 'Grenzen')"));
    const qint64 division = ls.value(QStringLiteral("select max(_rowid) from divisions")).toLongLong();
    ls.exec(QStringLiteral("insert into producttypes (code, name, parentID) values (?, ?, ?)"),
            {kClass, kType, division});
    for (const int sign : {1, -1}) {
      const QString day = sign > 0 ? QStringLiteral("2030-03-01") : QStringLiteral("2030-03-02");
      const double top = sign * 999999999.99;
      // One receipt at the limit: paid by girocard, one seller, one register.
      ls.exec(
          QStringLiteral(
              "insert into cashsales (datest, timest, totalamount, itemcount, taxamount1, cashyes, "
              "electroniccashYES, electroniccashamount, directdebitYES, directdebitamount, userID, username, "
              "cashierID, cashierName) values (?, '08:30:00', ?, ?, 0, 'false', 'true', ?, 'false', 0, 7, ?, "
              "?, ?)"),
          {day, top, sign * 999999999.0, top, kSeller, cashier, kRegister});
      // Two articles: the first sold once at the limit with nothing paid
      // for it, the second sold (or taken back) 999.999.998 times for the
      // limit, bought at 1,00 a piece.
      const auto line = [&](const QString& number, const QString& name, qint64 quantity, double itemprice,
                            double netprice, double grossprice, qint64 productId) {
        ls.exec(
            QStringLiteral(
                "insert into cashsaleitems (datest, number, name1, quantity, itemprice, netprice, "
                "grossprice, "
                "taxamount, productid, division, productclass) values (?, ?, ?, ?, ?, ?, ?, 0, ?, 'D-LIMIT', "
                "?)"),
            {day, number, name, quantity, itemprice, netprice, grossprice, productId, kClass});
      };
      line(kNumber, kProduct, 1, top, 0, top, 900001);
      line(QStringLiteral("70002"), kWord, sign * 999999998, top, 1, 0, 900002);
    }
    // An order suggestion at the limits of price and stock.
    ls.exec(QStringLiteral("insert into supplier (Name1) values (?)"), {kSupplier});
    const qint64 supplier = ls.value(QStringLiteral("select max(_rowid) from supplier")).toLongLong();
    ls.exec(
        QStringLiteral(
            "insert into products (number, name1, name2, grossprice, supplierID, taxID, UnitID, ordernumber, "
            "minimumstock, actualstock, maximumstock, alertstock) select ?, ?, ?, -999999999.99, ?, taxID, "
            "UnitID, ?, 999999999, -999999999, 999999999, 999999999 from products order by number limit 1"),
        {kNumber, kProduct, kWord, supplier, kOrderNumber});
  }

};

// The text is there whole (its words in order) or its beginning is, ending
// in "…", and nothing of it follows: where its beginning stands before a
// mark, neither the remainder's first word (the rest of a cut word, or the
// word after the cut) comes right after the mark nor does the remainder
// (longer than a word's end) stand anywhere after it.
bool wholeOrMarked(const Boxes& boxes, const QString& text) {
  const QString all = boxes.text();
  const QString squeezed = text.simplified();
  if (all.contains(squeezed)) return true;
  bool shortened = false;
  const QString mark = QStringLiteral("\u2026");
  for (qsizetype at = all.indexOf(mark); at >= 0; at = all.indexOf(mark, at + 1)) {
    // The longest run before the mark that begins the text.
    qsizetype len = std::min<qsizetype>(at, squeezed.size());
    while (len >= 4 && all.mid(at - len, len) != squeezed.left(len)) --len;
    if (len < 4) continue;
    const QString rest = squeezed.mid(len).trimmed();
    const QString after = all.mid(at + mark.size()).trimmed();
    if (!rest.isEmpty()) {
      const QString first = rest.section(QLatin1Char(' '), 0, 0);
      if (after.section(QLatin1Char(' '), 0, 0).startsWith(first)) return false;
      if (rest.size() >= 8 && after.contains(rest)) return false;
    }
    shortened = true;
  }
  return shortened;
}

TEST_F(ReportColumns, EveryReportKeepsItsTextsInsideTheirColumnsAtTheLimits) {
  const QString up = QStringLiteral("2030-03-01"), down = QStringLiteral("2030-03-02");
  const QStringList bothAmounts{kMax, kMin};
  std::vector<Case> cases;
  for (const char* day : {"2030-03-01", "2030-03-02"}) {
    const bool high = QLatin1String(day) == up;
    const QString amount = high ? kMax : kMin;
    cases.push_back({1, day, {}, {}, {}, {kCompany}, {amount, kCount}});
    cases.push_back({16, day, QStringLiteral("Alle"), {}, {}, {kCompany}, {amount, kCount}});
    cases.push_back({16,
                     day,
                     QStringLiteral("Art. ") + kNumber,
                     {},
                     {},
                     {kCompany, QStringLiteral("Aktionsware \u2013 Art. ") + kNumber + QStringLiteral(" (") +
                                    kProduct + QLatin1Char(')')},
                     {amount}});
    cases.push_back({2, day, {}, {100}, {}, {kSeller}, {amount, kCount}, 12});
    cases.push_back(
        {3,
         day,
         {},
         {100},
         {},
         {kType, QStringLiteral("WG ") + kClass},
         {high ? QStringLiteral("1.999.999.999,98") : QStringLiteral("-1.999.999.999,98"), kCount},
         27});
    cases.push_back({4, day, {}, {110, 210, 310, 450}, QStringLiteral("Stunde"), {}, {amount, kCount}, 88});
    cases.push_back({6, day, {}, {100, 250}, {}, {kSeller, kRegister}, {amount}, 23});
    cases.push_back(
        {7, day, {}, {40, 100, 330, 400}, QStringLiteral("Pos."), {kProduct, kWord, kNumber}, {amount}, 34});
    cases.push_back({8,
                     day,
                     {},
                     {40, 100, 200, 300, 380, 440, 510},
                     QStringLiteral("Pos."),
                     {kProduct, kWord, kNumber},
                     {amount},
                     19});
    cases.push_back({9,
                     day,
                     {},
                     {40, 100, 200, 280, 360, 440, 510},
                     QStringLiteral("Pos."),
                     {kProduct, kWord, kNumber},
                     {amount},
                     19});
  }
  cases.push_back({5,
                   "2030-03-01",
                   {},
                   {40, 100, 260, 340, 408, 456},
                   QStringLiteral("Pos."),
                   {kProduct, kWord, kNumber, kSupplier, kOrderNumber},
                   {kMin, kCount},
                   20});
  for (const Case& c : cases) {
    const QString name = QStringLiteral("bericht%1_%2%3.pdf")
                             .arg(c.kind)
                             .arg(QString::fromLatin1(c.day).right(1))
                             .arg(c.filter.size());
    SCOPED_TRACE(name.toStdString());
    const QDateTime day(QDate::fromString(QString::fromLatin1(c.day), Qt::ISODate), QTime(0, 0));
    const Boxes boxes = drawn(PrintJob{c.kind, day, day, {}, c.filter, false}, name);
    ASSERT_FALSE(boxes.pages.empty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    messages.clear();
    // Nothing right of the table's right edge (where the rules end).
    for (const Word& w : boxes.words) {
      EXPECT_LE(w.xMax, column(514) + 0.5) << w.text.toStdString() << " ends at " << w.xMax;
      EXPECT_GE(w.xMin, column(0) - 0.5) << w.text.toStdString();
    }
    // No word over another or touching it: on one line at least 2 points
    // apart.
    for (size_t i = 0; i < boxes.words.size(); ++i)
      for (size_t k = i + 1; k < boxes.words.size(); ++k) {
        const Word& a = boxes.words[i];
        const Word& b = boxes.words[k];
        if (a.page != b.page) continue;
        const bool apart =
            a.xMax <= b.xMin - 2 || b.xMax <= a.xMin - 2 || a.yMax <= b.yMin + 0.5 || b.yMax <= a.yMin + 0.5;
        EXPECT_TRUE(apart) << a.text.toStdString() << " / " << b.text.toStdString();
      }
    // No word of the rows across a column's edge (titles and the totals'
    // label span the first columns).
    // The rows begin below the column head on every page, or below the
    // interval line ("Von") on the first; a head that is missing (renamed,
    // say) fails, it does not let every word pass unchecked.
    const Word* interval = boxes.find(QStringLiteral("Von"), 1);
    std::vector<const Word*> heads(boxes.pages.size() + 1, nullptr);
    if (c.head.isEmpty()) {
      ASSERT_NE(interval, nullptr) << boxes.text().toStdString();
    } else {
      for (int page = 1; page <= int(boxes.pages.size()); ++page) {
        heads[size_t(page)] = boxes.find(c.head, page);
        ASSERT_NE(heads[size_t(page)], nullptr) << "no \"" << c.head.toStdString() << "\" on page " << page;
      }
    }
    int checked = 0;
    for (const Word& w : boxes.words) {
      if (w.yMax - w.yMin > 14) continue;  // a title
      if (w.text == QLatin1String("Gesamt") || w.text == QLatin1String("Durchschnitt")) continue;
      if (!c.head.isEmpty()) {
        if (w.yMin < heads[size_t(w.page)]->yMax + 12) continue;
      } else if (w.page == 1 && w.yMin < interval->yMax) {
        continue;
      }
      ++checked;
      for (const double edge : c.edges)
        if (w.xMin < column(edge) - 0.5) {
          EXPECT_LE(w.xMax, column(edge) + 0.5) << w.text.toStdString() << " crosses x " << column(edge);
        }
    }
    // Every word of the rows was checked: as many as the fixture puts
    // there, not fewer (a row taken for a head, say).
    if (!c.edges.empty()) {
      EXPECT_EQ(checked, c.words);
    }
    for (const QString& t : c.texts)
      EXPECT_TRUE(wholeOrMarked(boxes, t)) << t.toStdString() << "\n" << boxes.text().toStdString();
    for (const QString& a : c.amounts)
      EXPECT_NE(boxes.find(a), nullptr) << a.toStdString() << "\n" << boxes.text().toStdString();
  }
}

}  // namespace
