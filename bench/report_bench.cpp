// The query step of every sales report on 100,000 receipts, beside the same
// figures computed by bare SQL in the sqlite3 command-line shell, in the
// same run. The receipts and their lines are generated into a copy of the
// template database; the shell times its input lines itself (".timer on",
// one "Run Time" per line however many statements the line holds), so each
// statement goes on a line of its own and the shell's start-up is not
// counted.
//
//   bench/report_bench [receipts]     (default 100000; needs /usr/bin/sqlite3)
#include "db/Datenbank.h"
#include "db/SQLiteDatabase.h"
#include "global/FolderItem.h"
#include "global/Pathkit.h"
#include "reports/ReportQueries.h"
#include "TestPaths.h"

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;
const QDate kStart(2025, 1, 1);
const QDate kEnd(2025, 12, 31);

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Receipts over 2025 (9 to 19 o'clock, four users, two registers) with one
// to three lines each.
QString generator(int receipts) {
  return QStringLiteral(
             "delete from cashsales; delete from cashsaleitems;"
             "insert into cashsales (_rowid, number, username, userID, datest, timest, cashierName, "
             "cashierID, "
             "totalamount, taxamount1, taxamount2, taxamount3, taxamount4, itemcount, cashyes, cashamount, "
             "electroniccashYES, electroniccashamount, directdebitYES, directdebitamount) "
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
             "select i, i, 'Benutzer ' || (i % 4), i % 4, date('2025-01-01', '+' || (i % 365) || ' days'), "
             "printf('%02d:%02d:%02d', 9 + i % 11, i % 60, (i * 7) % 60), 'Kasse ' || (1 + i % 2), 1 + i % "
             "2, "
             "(i % 9000) / 100.0 + 1.005, ((i % 9000) / 100.0 + 1.005) * 0.19 / 1.19, 0, 0, 0, 1 + i % 3, "
             "case when i % 3 = 0 then 'true' else 'false' end, 0, "
             "case when i % 3 = 1 then 'true' else 'false' end, (i % 9000) / 100.0, "
             "case when i % 3 = 2 then 'true' else 'false' end, 0 from n;"
             "insert into cashsaleitems (quantity, productid, number, name1, netprice, grossprice, "
             "taxamount, "
             "itemprice, cashsaleID, division, productclass, datest, discountItemPercent, discountItemPrice) "
             "select case when s._rowid % 17 = 0 then -1 else 1 + l.k % 2 end, p._rowid, p.number, p.name1, "
             "p.netprice, p.grossprice, 19, p.grossprice * (1 + l.k % 2), s._rowid, p.division, "
             "p.productclass, "
             "s.datest, case when s._rowid % 11 = 0 then 10 else 0 end, 0 "
             "from cashsales s join (select 0 as k union all select 1 union all select 2) l on l.k < 1 + "
             "s._rowid % 3 "
             "join products p on p._rowid = 1 + (s._rowid * 7 + l.k * 13) % (select count(*) from products);")
      .arg(receipts);
}

struct Report {
  const char* name;
  std::function<void()> ours;
  QString bareSql;  // the same figures, computed by SQL alone
};

// The statements of an SQL text (none holds a ';' inside a literal).
QStringList statementsOf(const QString& sql) {
  QStringList out;
  for (const QString& s : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (!s.trimmed().isEmpty()) out << s.trimmed() + QLatin1Char(';');
  return out;
}

// Runs the statements kRuns times in one shell, each on a line of its own
// (the shell prints one "Run Time" per input line), and returns the median
// of the summed "Run Time: real" figures of one run, in milliseconds; -1
// when the shell did not time every statement.
double shellMillis(const QString& db, const QString& sql) {
  const QStringList statements = statementsOf(sql);
  QString script = QStringLiteral(".timer on\n");
  for (int i = 0; i < kRuns; ++i)
    for (const QString& s : statements) script += s + QLatin1Char('\n');
  QProcess shell;
  shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), db});
  shell.write(script.toUtf8());
  shell.closeWriteChannel();
  shell.waitForFinished(-1);
  const QString out = QString::fromUtf8(shell.readAllStandardOutput());
  static const QRegularExpression timer(QStringLiteral("Run Time: real ([0-9.]+)"));
  std::vector<double> times;
  for (auto it = timer.globalMatch(out); it.hasNext();)
    times.push_back(it.next().captured(1).toDouble() * 1000);
  const auto n = static_cast<std::size_t>(statements.size());
  if (n == 0 || times.size() != n * kRuns) return -1;
  std::vector<double> perRun;
  for (std::size_t i = 0; i + n <= times.size(); i += n) {
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += times[i + k];
    perRun.push_back(sum);
  }
  return perRun.empty() ? -1 : median(perRun);
}

QString quoted(const QDate& d) { return QLatin1Char('\'') + ReportQueries::sqlDate(d) + QLatin1Char('\''); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int receipts = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
  QTemporaryDir tmp;
  const QString db = tmp.filePath(QStringLiteral("vevo.sqlite"));
  if (!QFile::copy(testpaths::share(QStringLiteral("vevo.sqlite")), db)) {
    std::fprintf(stderr, "template database missing\n");
    return 1;
  }
  QFile::setPermissions(db, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  Pathkit::setResourcesOverride(testpaths::shareDir());
  Datenbank::setMainAppDir(FolderItem(db));
  Datenbank::initializeA();
  if (!Datenbank::initialised() || !Datenbank::db()->ExecuteSQL(generator(receipts))) {
    std::fprintf(stderr, "generating the sales failed\n");
    return 1;
  }
  const QString s = quoted(kStart), e = quoted(kEnd);
  const QString range = QStringLiteral(" where datest >= %1 and datest <= %2").arg(s, e);
  const QString cents = QStringLiteral("sum(cast(round(round(%1,2)*100) as integer))");
  const std::vector<Report> reports = {
      {"Finanzbericht", [] { ReportQueries::financial(kStart, kEnd); },
       QStringLiteral(
           "select count(*), %1, %2+%3+%4+%5 from cashsales%6;"
           "select sum(abs(quantity)), round(sum((quantity*round(grossprice,2))-round(itemprice,2)),2) "
           "from cashsaleitems%6;"
           "select %7, %8, sum(cashyes = 'true'), sum(electroniccashYES = 'true'), "
           "sum(directdebitYES = 'true') from cashsales%6;")
           .arg(cents.arg("totalamount"), cents.arg("taxamount1"), cents.arg("taxamount2"),
                cents.arg("taxamount3"), cents.arg("taxamount4"), range, cents.arg("electroniccashamount"),
                cents.arg("directdebitamount"))},
      {"Verkäuferbericht", [] { ReportQueries::sellers(kStart, kEnd); },
       QStringLiteral("select userID, username, min(_rowid), coalesce(sum(cast(abs(itemcount) as integer)),0), "
                      "%1 from cashsales%2 "
                      "group by userID order by userID;")
           .arg(cents.arg("totalamount"), range)},
      // The statement the report runs: the lines summed per division and
      // class first, then joined to the names.
      {"Warengruppenbericht", [] { ReportQueries::classOfGoods(kStart, kEnd); },
       QStringLiteral(
           "select lines.productclass, producttypes.name, min(lines.firstrow) as firstrow, "
           "coalesce(sum(lines.items),0), coalesce(sum(lines.cents),0) from "
           "(select division, productclass, min(_rowid) as firstrow, sum(abs(quantity)) as items, "
           "coalesce(%1,0) as cents from cashsaleitems where datest >= %2 and datest <= %3 "
           "group by division, productclass) as lines, divisions, producttypes "
           "where lines.division = divisions.code and producttypes.code = lines.productclass "
           "and producttypes.parentid = divisions._rowid group by lines.productclass, producttypes.name "
           "order by lines.productclass, firstrow;")
           .arg(cents.arg("itemprice"), s, e)},
      {"Stundenfrequenz", [] { ReportQueries::hourly(QDate(2025, 6, 2)); },
       QStringLiteral("select substr(timest,1,2) as h, count(*), sum(abs(itemcount)), %1 from cashsales "
                      "where datest = '2025-06-02' and timest >= '08:00' and timest < '20:00' group by h;")
           .arg(cents.arg("totalamount"))},
      {"Bestellvorschlag", [] { ReportQueries::orderSuggestion(); },
       QStringLiteral(
           "select products.number, products.name1, products.name2, products.grossprice, supplier.name1, "
           "products.ordernumber, products.minimumstock, products.actualstock, products.maximumstock, "
           "products.alertstock, products.maximumstock-products.actualstock from products, supplier, tax, "
           "units where products.actualstock<=products.alertstock and products.supplierID=supplier._rowid "
           "and products.taxID=tax._rowid and products.UnitID=units._rowid order by products.number;")},
      {"Leistungskennzahlen", [] { ReportQueries::performance(kStart, kEnd); },
       QStringLiteral(
           "select %1 from cashsales%2;"
           "select coalesce(userID,0) as uid, min(username), %1 from cashsales%2 group by uid;"
           "select cashsales.cashiername, cashier.sqm, min(cashsales._rowid), %1 from cashsales join cashier "
           "on cashsales.cashierID = cashier._rowid%2 group by 1 order by 1;")
           .arg(cents.arg("totalamount"), range)},
      // The statement the report runs: each article's lines summed once,
      // the best and the weakest ten taken from that one pass.
      {"Umsatz-Ranking", [] { ReportQueries::ranking(kStart, kEnd); },
       QStringLiteral(
           "with turnover as materialized (select cashsaleitems.productid as productid, "
           "cashsaleitems.number as number, cashsaleitems.name1 as name1, "
           "round(sum(round(cashsaleitems.itemprice,2)),2) as articleturnover from cashsaleitems%1 "
           "group by cashsaleitems.productid) "
           "select 1 as part, row_number() over (order by articleturnover desc, productid desc) as place, "
           "number, name1, articleturnover from (select * from turnover order by articleturnover desc, "
           "productid desc LIMIT 10) union all "
           "select 0 as part, row_number() over (order by articleturnover asc, productid asc) as place, "
           "number, name1, articleturnover from (select * from turnover order by articleturnover asc, "
           "productid asc LIMIT 10) order by part desc, place;")
           .arg(range)},
      {"Rohergebnis Stück", [] { ReportQueries::grossProfit(kStart, kEnd, false); },
       QStringLiteral(
           "select *, round(round(nvp,2)-round(bp,2),2), 100-(round(bp,2)/(round(nvp,2)/100)) from ("
           "select number, name1, round(avg(netprice),2) as bp, round(avg((round(itemprice,2)/"
           "(round(taxamount,2)*0.01+1))/quantity),2) as nvp from cashsaleitems%1 "
           "group by number order by number);")
           .arg(range)},
      {"Rohergebnis Stück/Umsatz", [] { ReportQueries::grossProfit(kStart, kEnd, true); },
       QStringLiteral(
           "select *, round(nue,2)-round(we,2), 100-(round(we,2)/(round(nue,2)/100)) from ("
           "select number, name1, round(sum(round(round(netprice,2)*quantity,2)),2) as we, "
           "round(sum(round(itemprice,2)/(round(taxamount,2)*0.01+1)),2) as nue from cashsaleitems%1 "
           "group by number order by number);")
           .arg(range)},
      {"Aktionsware (alle)", [] { ReportQueries::aktionsware(kStart, kEnd, QStringLiteral("Alle")); },
       QStringLiteral(
           "select count(*), %1, %2+%3+%4+%5 from cashsales%6;"
           "select sum(abs(quantity)), round(sum((quantity*round(grossprice,2))-round(itemprice,2)),2) "
           "from cashsaleitems%6;")
           .arg(cents.arg("totalamount"), cents.arg("taxamount1"), cents.arg("taxamount2"),
                cents.arg("taxamount3"), cents.arg("taxamount4"), range)},
  };
  std::printf("%d receipts, %lld lines; median of %d runs, milliseconds\n", receipts,
              static_cast<long long>(Datenbank::db()
                                         ->SelectSQL(QStringLiteral("select count(*) from cashsaleitems"))
                                         ->Value(0, 0)
                                         .toLongLong()),
              kRuns);
  std::printf("%-28s %10s %10s %7s\n", "report", "ours", "sqlite3", "ratio");
  for (const Report& r : reports) {
    std::vector<double> ours;
    for (int i = 0; i < kRuns; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      r.ours();
      ours.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const double shell = shellMillis(db, r.bareSql);
    const double mine = median(ours);
    // The shell's timer shows milliseconds; below that no ratio is told.
    if (shell < 0)
      std::printf("%-28s %10.2f %10s %7s\n", r.name, mine, "failed", "-");
    else if (shell >= 1)
      std::printf("%-28s %10.2f %10.2f %6.2fx\n", r.name, mine, shell, mine / shell);
    else
      std::printf("%-28s %10.2f %10s %7s\n", r.name, mine, "< 1", "-");
  }
  Datenbank::deinitialize();
  return 0;
}
