// The query step of every sales report on 100,000 receipts, beside the
// same statements run by the sqlite3 command-line shell, in the same run.
// The shell gets each report's statements from the report's own builder
// (ReportQueries::…Statements), with their values written in, so the two
// sides cannot run different SQL. The receipts and their lines are
// generated into a copy of the template database; the shell times its
// input lines itself (".timer on", one "Run Time" per line), so each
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
#include <QVariant>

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
  // The statements the report runs, from the report's own builder.
  std::vector<ReportQueries::Statement> statements;
};

// A value bound to a statement, as an SQL literal.
QString literal(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
      return v.toString();
    default: {
      QString text = v.toString();
      text.replace(QLatin1Char('\''), QStringLiteral("''"));
      return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
  }
}

// The statement on one line with its values written in for its '?' (none
// stands inside a quoted text of the statement); empty when the values do
// not match the places.
QString shellLine(const ReportQueries::Statement& st) {
  QString out;
  qsizetype next = 0;
  bool quoted = false;
  for (const QChar c : st.sql) {
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (c == QLatin1Char('?') && !quoted) {
      if (next >= st.values.size()) return QString();
      out += literal(st.values.at(next++));
    } else {
      out += c == QLatin1Char('\n') ? QLatin1Char(' ') : c;
    }
  }
  if (next != st.values.size()) return QString();
  return out + QLatin1Char(';');
}

// Runs the statements kRuns times in one shell, each on a line of its own
// (the shell prints one "Run Time" per input line), and returns the median
// of the summed "Run Time: real" figures of one run, in milliseconds; -1
// when a statement could not be written out or the shell did not time
// every statement.
double shellMillis(const QString& db, const std::vector<ReportQueries::Statement>& statements) {
  QStringList lines;
  for (const ReportQueries::Statement& st : statements) {
    const QString line = shellLine(st);
    if (line.isEmpty()) return -1;
    lines << line;
  }
  QString script = QStringLiteral(".timer on\n");
  for (int i = 0; i < kRuns; ++i)
    for (const QString& line : lines) script += line + QLatin1Char('\n');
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
  const auto n = static_cast<std::size_t>(lines.size());
  if (n == 0 || times.size() != n * kRuns) return -1;
  std::vector<double> perRun;
  for (std::size_t i = 0; i + n <= times.size(); i += n) {
    double sum = 0;
    for (std::size_t k = 0; k < n; ++k) sum += times[i + k];
    perRun.push_back(sum);
  }
  return perRun.empty() ? -1 : median(perRun);
}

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
  const QDate day(2025, 6, 2);
  const QString all = QStringLiteral("Alle");
  const std::vector<Report> reports = {
      {"Finanzbericht", [] { ReportQueries::financial(kStart, kEnd); },
       ReportQueries::financialStatements(kStart, kEnd)},
      {"Verkäuferbericht", [] { ReportQueries::sellers(kStart, kEnd); },
       ReportQueries::sellersStatements(kStart, kEnd)},
      {"Warengruppenbericht", [] { ReportQueries::classOfGoods(kStart, kEnd); },
       ReportQueries::classOfGoodsStatements(kStart, kEnd)},
      {"Stundenfrequenz", [day] { ReportQueries::hourly(day); }, ReportQueries::hourlyStatements(day)},
      {"Bestellvorschlag", [] { ReportQueries::orderSuggestion(); }, ReportQueries::orderSuggestionStatements()},
      {"Leistungskennzahlen", [] { ReportQueries::performance(kStart, kEnd); },
       ReportQueries::performanceStatements(kStart, kEnd)},
      {"Umsatz-Ranking", [] { ReportQueries::ranking(kStart, kEnd); },
       ReportQueries::rankingStatements(kStart, kEnd)},
      {"Rohergebnis Stück", [] { ReportQueries::grossProfit(kStart, kEnd, false); },
       ReportQueries::grossProfitStatements(kStart, kEnd, false)},
      {"Rohergebnis Stück/Umsatz", [] { ReportQueries::grossProfit(kStart, kEnd, true); },
       ReportQueries::grossProfitStatements(kStart, kEnd, true)},
      {"Aktionsware (alle)", [all] { ReportQueries::aktionsware(kStart, kEnd, all); },
       ReportQueries::aktionswareStatements(kStart, kEnd, all)},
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
    const double shell = shellMillis(db, r.statements);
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
