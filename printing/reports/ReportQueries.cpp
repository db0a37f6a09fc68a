/*
 * Builds the SQL of the sales reports and turns the rows it returns into the figures the pages
 * draw. A report has a function that gives its statements and one that runs them by position and
 * reads the columns, mostly by index, so a change to a statement or a select list must be matched
 * in the reading code. Reads go through select, which fetches the open database on each call;
 * after a failure the half-filled figures are thrown away and replaced by an empty set that
 * carries the error. Money is mostly summed inside SQL as whole cents and then becomes Currency.
 * The one write is the insert that numbers a financial report.
 */
#include "ReportQueries.h"

#include "db/Datenbank.h"
#include "global/CashLine.h"
#include "db/RowSet.h"
#include "db/SQLiteDatabase.h"
#include "global/VazizoduFormat.h"

#include <QStringList>

#include <algorithm>
#include <map>
#include <optional>

namespace ReportQueries {

namespace {

// Sum of amounts, each rounded to cents first, as exact whole cents.
QString centsSum(const QString& expr) {
  // The second round is needed because cast truncates: 0.29 * 100 is 28.999999999999996 in
  // floating point and would become 28 cents. Without rows sum gives null, which coalesce turns
  // into 0. The expression goes into the SQL text as it stands, so pass column names here, not
  // values.
  return QStringLiteral("coalesce(sum(cast(round(round(%1,2)*100) as integer)),0)").arg(expr);
}

// For columns built with centsSum, which hold whole cents; reading one with money would make it a
// hundred times too large.
Currency cents(const DatabaseColumn& c) { return Currency::fromCents(c.IntegerValue()); }
// For columns that hold a decimal amount, such as 12.34, and not a count of cents.
Currency money(const DatabaseColumn& c) { return Currency::fromDouble(c.DoubleValue()); }

// Runs a SELECT on the main database; nullopt with `error` set when there is
// no database or the statement fails.
std::optional<RowSet> select(const QString& sql, const QVariantList& values, QString& error) {
  // The shared pointer is held for the whole call, so the database object stays alive while the
  // statement runs.
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  if (!db || !db->IsConnected()) {
    error = QStringLiteral("Es ist keine Datenbank geöffnet.");
    return std::nullopt;
  }
  std::optional<RowSet> rows = db->SelectSQL(sql, values);
  // The fallback text keeps the error filled even when the database gives no message, so figures
  // with an empty error mean that the queries ran.
  if (!rows) error = db->ErrorMessage().isEmpty() ? QStringLiteral("SQL-Fehler") : db->ErrorMessage();
  return rows;
}

std::optional<RowSet> select(const Statement& statement, QString& error) {
  return select(statement.sql, statement.values, error);
}

// The order matches the two placeholders in "datest >= ? and datest <= ?"; a statement that puts
// another placeholder before them needs its own list.
QVariantList interval(const QDate& start, const QDate& end) { return {sqlDate(start), sqlDate(end)}; }

// The figures of a report whose query failed: none, and the error.
template <class Figures>
Figures failed(const QString& error) {
  // Starts from a fresh object on purpose. When the third statement of the financial report fails,
  // for example, turnover and taxes are already filled in and must not reach the page.
  Figures f;
  f.error = error;
  return f;
}

Currency percentOf(Currency part, Currency whole) {
  // Guards the division. Otherwise a part of 5.00 and a whole of 200.00 give 2.5, a percentage
  // held in the money type.
  if (whole.raw() == 0) return Currency();
  return Currency::fromDouble(part.toDouble() * 100.0 / whole.toDouble());
}

// The two statements of the receipts' totals in an interval (turnover and
// VAT of the receipts, then the items and price changes of their lines);
// the part the financial report and the promotional-goods report share.
std::vector<Statement> receiptTotalsStatements(const QDate& start, const QDate& end) {
  const QString range = QStringLiteral(" where datest >= ? and datest <= ?");
  // The first statement gives the receipt count, the turnover and the VAT, the last as four
  // separately rounded sums added into one column. The second gives the pieces, where abs makes a
  // negative quantity count as positive, and the price changes: three pieces at 2.00 sold for 5.00
  // give 3 * 2.00 - 5.00 = 1.00, so a reduction is positive and a surcharge negative.
  // receiptTotals reads these columns by index.
  return {{QStringLiteral("select count(*), ") + centsSum(QStringLiteral("totalamount")) + QStringLiteral(", ") +
               centsSum(QStringLiteral("taxamount1")) + QStringLiteral(" + ") +
               centsSum(QStringLiteral("taxamount2")) + QStringLiteral(" + ") +
               centsSum(QStringLiteral("taxamount3")) + QStringLiteral(" + ") +
               centsSum(QStringLiteral("taxamount4")) + QStringLiteral(" from cashsales") + range,
           interval(start, end)},
          {QStringLiteral("select coalesce(sum(abs(quantity)),0), "
                          "round(sum((quantity*round(grossprice,2))-round(itemprice,2)),2) "
                          "from cashsaleitems") +
               range,
           interval(start, end)}};
}

// Runs the statements of receiptTotalsStatements (the first two of `st`).
bool receiptTotals(const std::vector<Statement>& st, Currency& gross, Currency& taxes, std::int64_t& customers,
                   std::int64_t& items, Currency& priceChanges, QString& error) {
  // When this returns false, some of the output parameters may already be set, so a caller must
  // drop them, as both callers do through failed.
  const auto receipts = select(st.at(0), error);
  if (!receipts) return false;
  // No check for an empty result is needed: an aggregate without "group by" returns exactly one
  // row, even for an interval without receipts.
  customers = receipts->ColumnAt(0).IntegerValue();
  gross = cents(receipts->ColumnAt(1));
  taxes = cents(receipts->ColumnAt(2));
  const auto lines = select(st.at(1), error);
  if (!lines) return false;
  items = lines->ColumnAt(0).IntegerValue();
  priceChanges = money(lines->ColumnAt(1));
  return true;
}

}  // namespace

// Year first and zero-padded, so that comparing the texts gives the order of the days:
// "2026-02-09" sorts before "2026-11-03".
QString sqlDate(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

QString yesTest(const QString& column) {
  return Vazizodu::YesSql(column);
}

std::vector<Statement> financialStatements(const QDate& start, const QDate& end) {
  // The shared statements must stay at positions 0 and 1, where receiptTotals expects them; the
  // payment statement follows at position 2.
  std::vector<Statement> st = receiptTotalsStatements(start, end);
  // Summing a yes test counts the receipts for which it holds, since SQL takes true as 1 and false
  // as 0. The columns are the two amounts, then the counts for cash, girocard and direct debit.
  st.push_back({QStringLiteral("select ") + centsSum(QStringLiteral("electroniccashamount")) + QStringLiteral(", ") +
                    centsSum(QStringLiteral("directdebitamount")) +
                    QStringLiteral(", coalesce(sum(%1),0), coalesce(sum(%2),0), coalesce(sum(%3),0) "
                                   "from cashsales where datest >= ? and datest <= ?")
                        .arg(yesTest(QStringLiteral("cashYes")), yesTest(QStringLiteral("electroniccashYes")),
                             yesTest(QStringLiteral("directdebitYes"))),
                interval(start, end)});
  return st;
}

Financial financial(const QDate& start, const QDate& end) {
  Financial f;
  const std::vector<Statement> st = financialStatements(start, end);
  // The totals are written straight into the result, and the payment statement is run only once
  // they have succeeded.
  if (!receiptTotals(st, f.gross, f.taxes, f.customers, f.items, f.priceChanges, f.error)) return failed<Financial>(f.error);
  const auto pay = select(st.at(2), f.error);
  if (!pay) return failed<Financial>(f.error);
  f.girocard = cents(pay->ColumnAt(0));
  f.directDebit = cents(pay->ColumnAt(1));
  f.cashCustomers = pay->ColumnAt(2).IntegerValue();
  f.girocardCustomers = pay->ColumnAt(3).IntegerValue();
  f.directDebitCustomers = pay->ColumnAt(4).IntegerValue();
  f.net = f.gross - f.taxes;
  // Cash is not read but is what remains: a gross of 100.00 with 30.00 by girocard and 20.00 by
  // direct debit leaves 50.00. The three kinds therefore add up to the gross turnover, and an
  // amount recorded under neither of the other two counts as cash.
  f.cash = f.gross - f.girocard - f.directDebit;
  f.priceChangePercent = percentOf(f.priceChanges, f.gross);
  // Without receipts both averages keep their initial 0 instead of dividing by zero.
  if (f.customers > 0) {
    f.itemsPerCustomer = double(f.items) / double(f.customers);
    f.grossPerCustomer = f.gross / double(f.customers);
  }
  return f;
}

namespace {

// The product number of a single-product filter: the filter without its
// first "Art. "; nothing for "Alle".
std::optional<QString> filteredNumber(const QString& filter) {
  if (filter == QStringLiteral("Alle")) return std::nullopt;
  QString number = filter;
  const qsizetype at = filter.indexOf(QStringLiteral("Art. "));
  // The 5 is the length of "Art. " with its space, so the two must change together. "Art. 4711"
  // becomes "4711"; text in front of the prefix would stay in the number.
  if (at >= 0) number.remove(at, 5);
  return number;
}

// The statements for all products (no number) or for one product number.
std::vector<Statement> aktionswareStatementsOf(const QDate& start, const QDate& end,
                                               const std::optional<QString>& number) {
  // The number of statements is two either way, but their meaning differs: with a product number
  // they are the product's name and its single lines, not totals. The reader must branch on the
  // same number that was used here.
  if (!number) return receiptTotalsStatements(start, end);
  return {{QStringLiteral("select name1 from products where number = ?"), {*number}},
          {QStringLiteral("select quantity, grossprice, taxamount, discountitemprice, "
                          "discountitemPercent from cashsaleitems "
                          "where datest >= ? and datest <= ? and number = ?"),
           {sqlDate(start), sqlDate(end), *number}}};
}

}  // namespace

std::vector<Statement> aktionswareStatements(const QDate& start, const QDate& end, const QString& filter) {
  return aktionswareStatementsOf(start, end, filteredNumber(filter));
}

Aktionsware aktionsware(const QDate& start, const QDate& end, const QString& filter) {
  Aktionsware a;
  // Taken from the filter once and used both for the statements and for the branch below, so the
  // two cannot disagree.
  const std::optional<QString> number = filteredNumber(filter);
  const std::vector<Statement> st = aktionswareStatementsOf(start, end, number);
  if (!number) {
    if (!receiptTotals(st, a.gross, a.vat, a.customers, a.items, a.priceChanges, a.error))
      return failed<Aktionsware>(a.error);
    a.net = a.gross - a.vat;
    a.priceChangePercent = percentOf(a.priceChanges, a.gross);
  } else {
    a.singleProduct = true;
    a.productNumber = *number;
    const auto name = select(st.at(0), a.error);
    if (!name) return failed<Aktionsware>(a.error);
    // A number without a product row is no error: the name stays empty and the lines sold under
    // that number are still added up.
    if (name->RowCount() > 0) a.productName = name->ColumnAt(0).StringValue();
    const auto lines = select(st.at(1), a.error);
    if (!lines) return failed<Aktionsware>(a.error);
    double percentSum = 0;
    for (const QVariantList& row : lines->Rows()) {
      const std::int64_t q = row.at(0).toLongLong();
      // What the line was sold for, by the one reading of the discount columns.
      const CashLine::Position line{double(q), row.at(1).toDouble(), row.at(3).toDouble(), row.at(4).toDouble()};
      // The result is read with fromDouble, so it is taken as a decimal amount and not as a count
      // of cents.
      const Currency amount = Currency::fromDouble(CashLine::chargedCents(line));
      const double rate = row.at(2).toDouble();
      // The tax column holds a rate in percent here, not an amount: with 19, a line of 11.90 is
      // divided by 1.19 and gives 10.00 net.
      const Currency lineNet = Currency::fromDouble(amount.toDouble() / ((rate + 100.0) / 100.0));
      a.gross += amount;
      a.net += lineNet;
      // Taking the VAT as the difference, not calculating it from the rate, keeps net plus VAT
      // equal to gross for each line and so for the sums.
      a.vat += amount - lineNet;
      // "Rabatte" counts the lines sold with a percentage discount; a line
      // with euros off has none.
      const double p = row.at(4).toDouble();
      percentSum += p;
      if (p != 0) ++a.discountedLines;
      a.items += q;
      // Counted once per line read, so in this variant the averages below are per receipt line.
      ++a.customers;
    }
    // The mean covers the discounted lines alone: 10 and 20 percent among five lines give 15, not
    // 6. With no such line the sum is itself 0 and is used as it is, which avoids a division by
    // zero.
    a.discountAverage = a.discountedLines != 0 ? percentSum / double(a.discountedLines) : percentSum;
  }
  if (a.customers > 0) {
    a.itemsPerCustomer = double(a.items) / double(a.customers);
    a.grossPerCustomer = a.gross / double(a.customers);
  }
  return a;
}

// The joins drop lines whose division or product type is not found, so the totals built from these
// rows can be below the turnover of the receipts. A type must also belong to the line's division
// through parentid. The smallest row id orders the types within a class by their first sale in the
// interval. Divisions that share a class code and a type name are merged by the outer grouping.
std::vector<Statement> classOfGoodsStatements(const QDate& start, const QDate& end) {
  // The receipt lines are summed per division and class first, in one pass;
  // only those sums meet the divisions and product types (which would
  // otherwise be looked up once for every line).
  return {{
      QStringLiteral("select lines.productclass, producttypes.name, min(lines.firstrow) as firstrow, "
                     "coalesce(sum(lines.items),0), coalesce(sum(lines.cents),0) from "
                     "(select division, productclass, min(_rowid) as firstrow, sum(abs(quantity)) as items, ") +
          centsSum(QStringLiteral("itemprice")) +
          QStringLiteral(" as cents from cashsaleitems where datest >= ? and datest <= ? "
                         "group by division, productclass) as lines, divisions, producttypes "
                         "where lines.division = divisions.code "
                         "and producttypes.code = lines.productclass "
                         "and producttypes.parentid = divisions._rowid "
                         "group by lines.productclass, producttypes.name "
                         "order by lines.productclass, firstrow"),
      interval(start, end)}};
}

ClassOfGoods classOfGoods(const QDate& start, const QDate& end) {
  ClassOfGoods c;
  const auto rows = select(classOfGoodsStatements(start, end).at(0), c.error);
  if (!rows) return failed<ClassOfGoods>(c.error);
  for (const QVariantList& row : rows->Rows()) {
    const QString code = row.at(0).toString();
    // A new class opens when the code differs from the last one, which works only because the rows
    // come sorted by class: codes 10, 10, 20 give two entries, whereas 10, 20, 10 would give
    // three.
    if (c.classes.empty() || c.classes.back().code != code) c.classes.push_back({code, {}});
    ProductTypeFigures t;
    t.name = row.at(1).toString();
    // Index 2 is skipped: it holds the first row id, which the statement needs only for sorting.
    t.items = row.at(3).toLongLong();
    t.turnover = Currency::fromCents(row.at(4).toLongLong());
    c.items += t.items;
    c.turnover += t.turnover;
    c.classes.back().types.push_back(t);
  }
  // A second pass is needed because the share refers to the grand turnover, which is known only
  // after the last row.
  for (ProductClassFigures& cls : c.classes)
    for (ProductTypeFigures& t : cls.types) t.share = percentOf(t.turnover, c.turnover);
  return c;
}

std::vector<Statement> grossProfitStatements(const QDate& start, const QDate& end, bool perTurnover) {
  // In both variants netprice is the cost price, and net revenue is the line amount divided by the
  // tax factor, 1.19 for a rate of 19. Revenue of 200.00 and cost of 150.00 give 100 - 150 / 2 =
  // 25 percent; SQLite yields null when the revenue is 0. The second variant averages over lines
  // without weighting by quantity: one piece at 10.00 and a line of nine at 5.00 each average
  // 7.50. A line with quantity 0 gives a null price, which avg leaves out.
  const QString sql =
      perTurnover
          ? QStringLiteral(
                "select *,(round(nettoerloese,2)-round(wareneinsatz,2)) as rohergebnis, "
                "(100-(round(wareneinsatz,2)/(round(nettoerloese,2)/100))) as rohergebnisprozent from ( "
                "select cashsaleitems.number,cashsaleitems.name1,"
                "round(sum(round(round(cashsaleitems.netprice,2)*cashsaleitems.quantity,2)),2) as wareneinsatz, "
                "round(sum((round(cashsaleitems.itemprice,2)/(round(cashsaleitems.taxamount,2)*0.01+1))),2) "
                "as nettoerloese from cashsaleitems where datest >= ? and datest <= ? "
                "group by cashsaleitems.number order by cashsaleitems.number)")
          : QStringLiteral(
                "select *,round((round(nettoverkaufspreis,2)-round(bezugspreis,2)),2) as rohergebnis, "
                "100-(round(bezugspreis,2)/(round(nettoverkaufspreis,2)/100)) as rohergebnisprozent from ( "
                "select cashsaleitems.number,cashsaleitems.name1,round(avg(netprice),2) as bezugspreis, "
                "round(avg((round(cashsaleitems.itemprice,2)/(round(cashsaleitems.taxamount,2)*0.01+1))"
                "/cashsaleitems.quantity),2) as nettoverkaufspreis from cashsaleitems "
                "where datest >= ? and datest <= ? "
                "group by cashsaleitems.number order by cashsaleitems.number)");
  return {{sql, interval(start, end)}};
}

GrossProfit grossProfit(const QDate& start, const QDate& end, bool perTurnover) {
  GrossProfit g;
  const auto rows = select(grossProfitStatements(start, end, perTurnover).at(0), g.error);
  if (!rows) return failed<GrossProfit>(g.error);
  // These names must match the column aliases of the chosen statement; the two profit columns have
  // the same alias in both variants.
  const QString firstName = perTurnover ? QStringLiteral("nettoerloese") : QStringLiteral("nettoverkaufspreis");
  const QString secondName = perTurnover ? QStringLiteral("wareneinsatz") : QStringLiteral("bezugspreis");
  double percentSum = 0;
  // Walks a copy, since moving to the next row changes the set and the result itself is const. The
  // Column calls read the row the set currently stands on.
  for (RowSet set = *rows; !set.AfterLastRow(); set.MoveToNextRow()) {
    GrossProfitRow r;
    r.number = set.Column(QStringLiteral("number")).StringValue();
    r.name1 = set.Column(QStringLiteral("name1")).StringValue();
    r.first = money(set.Column(firstName));
    r.second = money(set.Column(secondName));
    r.profit = money(set.Column(QStringLiteral("rohergebnis")));
    const double pct = set.Column(QStringLiteral("rohergebnisprozent")).DoubleValue();
    // Kind 8 reads the percentage through the money type (four decimals).
    r.percent = perTurnover ? pct : Currency::fromDouble(pct).toDouble();
    g.first += r.first;
    g.second += r.second;
    g.profit += r.profit;
    percentSum += r.percent;
    g.rows.push_back(r);
  }
  // At least 1, so an interval without sales divides zero sums by 1 and the closing line shows
  // zeros.
  const double count = double(std::max<std::size_t>(1, g.rows.size()));
  if (!perTurnover) {
    g.first = g.first / count;
    g.second = g.second / count;
    g.profit = g.profit / count;
  }
  // A plain mean of the rows' percentages: articles at 20 and 40 percent give 30, however
  // different their turnovers are.
  g.percent = percentSum / count;
  return g;
}

std::vector<Statement> hourlyStatements(const QDate& day) {
  // The hour of a sale by the same text test as "timest >= 'hh:00' and
  // timest < 'hh+1:00'"; times outside 08:00 to 20:00 fall into no hour.
  QString bucket = QStringLiteral("case");
  // Padding to two digits is what makes the text comparison work: "09:30" lies between "09:00" and
  // "10:00", while an unpadded "9:00" would sort after "10:00". The number after "then" is the
  // first hour of the slot, here 9.
  for (int hour = 8; hour < 20; ++hour)
    bucket += QStringLiteral(" when timest >= '%1:00' and timest < '%2:00' then %3")
                  .arg(hour, 2, 10, QLatin1Char('0'))
                  .arg(hour + 1, 2, 10, QLatin1Char('0'))
                  .arg(hour);
  // There is no else branch, so a time outside the slots gives null, which the statement then
  // filters out.
  bucket += QStringLiteral(" end");
  // The arg call fills only this first piece of text, before the others are appended. SQLite
  // accepts the alias hour in the where clause, so the long case expression is written once. The
  // day is bound twice, as first and last day.
  return {{QStringLiteral("select %1 as hour, count(*), coalesce(sum(abs(itemcount)),0), ").arg(bucket) +
               centsSum(QStringLiteral("totalamount")) +
               QStringLiteral(" from cashsales where datest >= ? and datest <= ? "
                              "and hour is not null group by hour"),
           {sqlDate(day), sqlDate(day)}}};
}

Hourly hourly(const QDate& day) {
  Hourly h;
  const auto rows = select(hourlyStatements(day).at(0), h.error);
  if (!rows) return failed<Hourly>(h.error);
  std::map<int, HourFigures> byHour;
  for (const QVariantList& row : rows->Rows()) {
    HourFigures& f = byHour[row.at(0).toInt()];
    f.customers = row.at(1).toLongLong();
    f.items = row.at(2).toLongLong();
    f.turnover = Currency::fromCents(row.at(3).toLongLong());
  }
  for (int hour = 8; hour < 20; ++hour) {
    // Hours without sales have no row in the result. Indexing the map creates an entry of zeros
    // for them, so the table keeps its twelve rows.
    HourFigures f = byHour[hour];
    f.label = QStringLiteral("%1:00 \u2013 %2:00").arg(hour, 2, 10, QLatin1Char('0')).arg(hour + 1, 2, 10, QLatin1Char('0'));
    // The totals are built from the listed hours, so they match the rows shown and leave out
    // receipts outside those hours.
    h.turnover += f.turnover;
    h.items += f.items;
    h.customers += f.customers;
    h.hours.push_back(f);
  }
  return h;
}

// The column min(_rowid) is not read later but must stay: SQLite takes a plain column such as
// username from the row that supplied a single min or max. Without it the name could come from an
// arbitrary receipt of that user.
std::vector<Statement> sellersStatements(const QDate& start, const QDate& end) {
  // The name of a seller is the one of the first receipt (lowest row id).
  return {{QStringLiteral("select userID, username, min(_rowid), "
                          "coalesce(sum(cast(abs(itemcount) as integer)),0), ") +
               centsSum(QStringLiteral("totalamount")) +
               QStringLiteral(" from cashsales where datest >= ? and datest <= ? "
                              "group by userID order by userID"),
           interval(start, end)}};
}

Sellers sellers(const QDate& start, const QDate& end) {
  Sellers s;
  const auto rows = select(sellersStatements(start, end).at(0), s.error);
  if (!rows) return failed<Sellers>(s.error);
  // Index 2 is the row id that fixes the name, so the pieces are at 3 and the turnover at 4.
  for (const QVariantList& row : rows->Rows())
    s.sellers.push_back({row.at(0).toLongLong(), row.at(1).toString(), row.at(3).toLongLong(),
                         Currency::fromCents(row.at(4).toLongLong())});
  return s;
}

std::vector<Statement> performanceStatements(const QDate& start, const QDate& end) {
  // The first statement covers the receipts of the whole interval. The third leaves out receipts
  // without a matching cashier row, so the register amounts may add up to less than that turnover.
  // Its min(cashsales._rowid) makes SQLite take the area from the first receipt's row and has to
  // stay for that reason. The second needs no such column, as it picks the name with min directly.
  return {{QStringLiteral("select ") + centsSum(QStringLiteral("totalamount")) +
               QStringLiteral(" from cashsales where datest >= ? and datest <= ?"),
           interval(start, end)},
          // A receipt without a user counts for user 0; a user's name is the
          // first of his names in name order.
          {QStringLiteral("select coalesce(userID,0) as uid, min(username), ") +
               centsSum(QStringLiteral("totalamount")) +
               QStringLiteral(" from cashsales where datest >= ? and datest <= ? "
                              "group by uid order by uid"),
           interval(start, end)},
          // One row per register name, with the area of its first receipt.
          {QStringLiteral("select cashsales.cashiername, cashier.sqm, min(cashsales._rowid), ") +
               centsSum(QStringLiteral("totalamount")) +
               QStringLiteral(" from cashsales join cashier on cashsales.cashierID = cashier._rowid "
                              "where datest >= ? and datest <= ? "
                              "group by cashsales.cashiername order by cashsales.cashiername"),
           interval(start, end)}};
}

Performance performance(const QDate& start, const QDate& end) {
  Performance p;
  const std::vector<Statement> st = performanceStatements(start, end);
  const auto total = select(st.at(0), p.error);
  if (!total) return failed<Performance>(p.error);
  p.turnover = cents(total->ColumnAt(0));
  const auto persons = select(st.at(1), p.error);
  if (!persons) return failed<Performance>(p.error);
  for (const QVariantList& row : persons->Rows())
    p.persons.push_back({row.at(0).toLongLong(), row.at(1).toString(), Currency::fromCents(row.at(2).toLongLong())});
  // Divides by the users who have receipts in the interval, with user 0 counted as one of them:
  // 300.00 over three users gives 100.00.
  if (!p.persons.empty()) p.perPerson = p.turnover / double(p.persons.size());
  const auto registers = select(st.at(2), p.error);
  if (!registers) return failed<Performance>(p.error);
  for (const QVariantList& row : registers->Rows()) {
    RegisterFigures r;
    r.name = row.at(0).toString();
    r.sqm = row.at(1).toDouble();
    // Index 3, since index 2 holds the row id that selects the area.
    r.amount = Currency::fromCents(row.at(3).toLongLong());
    // Every area divides but none at all (0 or empty), whose quotient is no
    // amount.
    if (r.sqm != 0) r.perSqm = Currency::fromDouble(r.amount.toDouble() / r.sqm);
    p.registers.push_back(r);
  }
  return p;
}

std::vector<Statement> rankingStatements(const QDate& start, const QDate& end) {
  // The turnover of each article is summed once; the ten best and the ten
  // weakest are both taken from that one pass over the receipt lines. Equal
  // turnovers keep the order they always had: the later article first among
  // the best, the earlier first among the weakest.
  const QString best = QStringLiteral("articleturnover desc, productid desc");
  const QString weakest = QStringLiteral("articleturnover asc, productid asc");
  // The inner select cuts the list to ten rows and row_number records their places, because the
  // order inside a subquery need not survive the union. The marker %2 occurs twice and both are
  // filled with the same order text.
  const QString part = QStringLiteral(
      "select %1 as part, row_number() over (order by %2) as place, number, name1, articleturnover "
      "from (select * from turnover order by %2 LIMIT 10)");
  // Both halves read the same materialized sums, so the receipt lines are grouped once. Part 1 is
  // the best list and part 0 the weakest, and sorting by part and place returns each in order.
  // With fewer than twenty articles some appear in both: of twelve, eight do.
  return {{
      QStringLiteral("with turnover as materialized (select cashsaleitems.productid as productid, "
                     "cashsaleitems.number as number, cashsaleitems.name1 as name1, "
                     "round(sum(round(cashsaleitems.itemprice,2)),2) as articleturnover "
                     "from cashsaleitems where datest >= ? and datest <= ? group by cashsaleitems.productid) ") +
          part.arg(QStringLiteral("1"), best) + QStringLiteral(" union all ") + part.arg(QStringLiteral("0"), weakest) +
          QStringLiteral(" order by part desc, place"),
      interval(start, end)}};
}

Ranking ranking(const QDate& start, const QDate& end) {
  Ranking r;
  const auto rows = select(rankingStatements(start, end).at(0), r.error);
  if (!rows) return failed<Ranking>(r.error);
  for (const QVariantList& row : rows->Rows()) {
    // The rows are appended as they come, so the order inside each table is the one the statement
    // gives.
    RankingTable& table = row.at(0).toInt() == 1 ? r.top : r.flop;
    RankingRow line{row.at(2).toString(), row.at(3).toString(), Currency::fromDouble(row.at(4).toDouble())};
    table.total += line.turnover;
    table.rows.push_back(line);
  }
  return r;
}

std::vector<Statement> orderSuggestionStatements() {
  // A product is listed as soon as its stock equals the alert level, not only below it. With a
  // maximum of 20 and a stock of 4 the suggestion is 16. No column of tax or units is selected,
  // but the joins still count: a product without a matching supplier, tax or unit row is left out.
  return {{
      QStringLiteral("select products.alertstock as palertstock, "
                     "products.maximumstock-products.actualstock as ordersuggestion, products.number, "
                     "products.name1, products.name2, products.grossprice, supplier.name1 as supplier_name1, "
                     "products.ordernumber, products.minimumstock, products.actualstock, products.maximumstock "
                     "from products, supplier, tax, units where products.actualstock<=products.alertstock "
                     "and products.supplierID=supplier._rowid and products.taxID=tax._rowid "
                     "and products.UnitID=units._rowid order by products.number"),
      {}}};
}

OrderSuggestion orderSuggestion() {
  OrderSuggestion o;
  const auto rows = select(orderSuggestionStatements().at(0), o.error);
  if (!rows) return failed<OrderSuggestion>(o.error);
  for (RowSet set = *rows; !set.AfterLastRow(); set.MoveToNextRow()) {
    SuggestionRow r;
    // Both helpers refer to the set itself and not to a copy, so they read the row that the loop
    // currently stands on.
    const auto text = [&](const char* name) { return set.Column(QString::fromLatin1(name)).StringValue(); };
    const auto number = [&](const char* name) { return set.Column(QString::fromLatin1(name)).DoubleValue(); };
    r.number = text("number");
    r.name1 = text("name1");
    r.name2 = text("name2");
    // The alias is needed because products and supplier both have a column name1.
    r.supplierName = text("supplier_name1");
    r.orderNumber = text("ordernumber");
    r.grossPrice = number("grossprice");
    r.minimumStock = number("minimumstock");
    r.actualStock = number("actualstock");
    r.maximumStock = number("maximumstock");
    r.alertStock = number("palertstock");
    r.suggestion = number("ordersuggestion");
    o.rows.push_back(r);
  }
  return o;
}

std::int64_t registerFinancialReport(const QDate& day, const QString& time, QString& error) {
  const std::shared_ptr<SQLiteDatabase> db = Datenbank::db();
  if (!db || !db->IsConnected()) {
    error = QStringLiteral("Es ist keine Datenbank geöffnet.");
    return 0;
  }
  // Each successful call adds a row, so calling this twice for one report uses up two report
  // numbers.
  if (!db->ExecuteSQL(QStringLiteral("insert into FinancialReports (datest, timest) values (?, ?)"),
                      {sqlDate(day), time})) {
    error = db->ErrorMessage();
    return 0;
  }
  // Must directly follow the insert: another insert on the same connection in between would change
  // the id returned here.
  return db->LastRowID();
}

}  // namespace ReportQueries
