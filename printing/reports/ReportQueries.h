// The figures of the sales reports, read from the cash-register tables of the
// main database. Each report has one query function here; the page routines
// only draw what these return, so every figure can be checked without a
// surface.
//
// Interval reports take the first and last day of the interval, both
// included; the days are bound as SQL date texts (year-month-day), compared
// as text with the stored `datest`. Money is summed in the fixed-point
// Currency type, each line or receipt amount rounded to cents first.
//
// A query that fails leaves `error` set to the database's message and the
// figures empty: the reports then show the error and draw no figures, so no
// zero is printed that looks like data.
#pragma once

#include "db/Statement.h"
#include "global/Currency.h"

#include <QDate>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <vector>

namespace ReportQueries {

// One statement of a report's query step and the values bound to its '?',
// in order. Each report function below runs exactly the statements its
// `…Statements` function gives, in that order, and nothing else: whoever
// needs a report's SQL (the report benchmark runs it in the sqlite3 shell)
// takes it from there.
using Statement = ::Statement;

// The SQL date text of a day: "2026-11-03".
QString sqlDate(const QDate& day);

// An SQL test that reads a stored yes/no value the way the whole program
// does ("true", "1", 1, "Ja", "✔" in any case are yes).
QString yesTest(const QString& column);

// ---- financial report ----
struct Financial {
  QString error;
  Currency gross, taxes, net, girocard, directDebit, cash;
  std::int64_t customers = 0;
  std::int64_t cashCustomers = 0, girocardCustomers = 0, directDebitCustomers = 0;
  std::int64_t items = 0;
  Currency priceChanges;
  Currency priceChangePercent;  // of the gross turnover; 0 without turnover
  double itemsPerCustomer = 0;  // 0 without receipts
  Currency grossPerCustomer;    // 0 without receipts
};
Financial financial(const QDate& start, const QDate& end);
std::vector<Statement> financialStatements(const QDate& start, const QDate& end);

// ---- promotional goods ("Aktionsware") ----
struct Aktionsware {
  QString error;
  bool singleProduct = false;
  QString productNumber;  // single-product variant
  QString productName;    // its name1; empty without a product row
  Currency gross, vat, net;
  Currency priceChanges, priceChangePercent;  // all-products variant
  std::int64_t items = 0;
  std::int64_t customers = 0;
  // Single-product variant: the lines sold with a discount of either kind,
  // and the mean of their discounts as a percentage of the list amount.
  std::int64_t discountedLines = 0;
  double discountAverage = 0;
  double itemsPerCustomer = 0;
  Currency grossPerCustomer;
};
// `filter` is "Alle" or "Art. " and a product number (any other text is taken
// whole as the product number). The single-product turnover is what the
// lines were sold for (CashLine: a discount in euros is taken off the whole
// line), to the cent per line as the register stores it.
Aktionsware aktionsware(const QDate& start, const QDate& end, const QString& filter);
std::vector<Statement> aktionswareStatements(const QDate& start, const QDate& end, const QString& filter);

// ---- class of goods ----
struct ProductTypeFigures {
  QString name;
  std::int64_t items = 0;
  Currency turnover;
  Currency share;  // percent of the grand turnover; 0 when that is 0
};
struct ProductClassFigures {
  QString code;
  std::vector<ProductTypeFigures> types;
};
struct ClassOfGoods {
  QString error;
  std::vector<ProductClassFigures> classes;  // by class code
  std::int64_t items = 0;
  Currency turnover;
};
ClassOfGoods classOfGoods(const QDate& start, const QDate& end);
std::vector<Statement> classOfGoodsStatements(const QDate& start, const QDate& end);

// ---- gross profit per piece (kind 8) and per piece and turnover (kind 9) ----
struct GrossProfitRow {
  QString number, name1;
  Currency first;   // kind 8: average net selling price; kind 9: net revenue
  Currency second;  // kind 8: average cost price; kind 9: cost of goods
  Currency profit;
  double percent = 0;  // 0 where the first money column is 0
};
struct GrossProfit {
  QString error;
  std::vector<GrossProfitRow> rows;  // by article number
  // The closing line: kind 8 the averages, kind 9 the sums of the money
  // columns; both the mean of the percentages.
  Currency first, second, profit;
  double percent = 0;
};
GrossProfit grossProfit(const QDate& start, const QDate& end, bool perTurnover);
std::vector<Statement> grossProfitStatements(const QDate& start, const QDate& end, bool perTurnover);

// ---- hourly frequency ----
struct HourFigures {
  QString label;  // "08:00 – 09:00"
  Currency turnover;
  std::int64_t items = 0;
  std::int64_t customers = 0;
};
struct Hourly {
  QString error;
  std::vector<HourFigures> hours;  // 08:00 to 20:00, twelve rows
  Currency turnover;
  std::int64_t items = 0;
  std::int64_t customers = 0;
};
Hourly hourly(const QDate& day);
std::vector<Statement> hourlyStatements(const QDate& day);

// ---- seller ----
struct SellerFigures {
  std::int64_t userID = 0;
  QString username;
  std::int64_t items = 0;
  Currency gross;
};
struct Sellers {
  QString error;
  std::vector<SellerFigures> sellers;  // by user id
};
Sellers sellers(const QDate& start, const QDate& end);
std::vector<Statement> sellersStatements(const QDate& start, const QDate& end);

// ---- performance figures ----
struct PersonFigures {
  std::int64_t userID = 0;
  QString username;  // the first name in name order
  Currency gross;
};
struct RegisterFigures {
  QString name;
  double sqm = 0;     // area of the register's first receipt row
  Currency amount;    // turnover
  Currency perSqm;    // amount per square metre (a negative area too); 0 without an area
};
struct Performance {
  QString error;
  Currency turnover;                   // section 1
  std::vector<PersonFigures> persons;  // by user id; empty: no sales
  Currency perPerson;                  // 0 without persons
  std::vector<RegisterFigures> registers;  // by register name
};
Performance performance(const QDate& start, const QDate& end);
std::vector<Statement> performanceStatements(const QDate& start, const QDate& end);

// ---- turnover ranking ----
struct RankingRow {
  QString number, name1;
  Currency turnover;
};
struct RankingTable {
  std::vector<RankingRow> rows;  // at most ten
  Currency total;                // of the listed rows only
};
struct Ranking {
  QString error;
  RankingTable top, flop;
};
Ranking ranking(const QDate& start, const QDate& end);
std::vector<Statement> rankingStatements(const QDate& start, const QDate& end);

// ---- order suggestion ----
struct SuggestionRow {
  QString number, name1, name2, supplierName, orderNumber;
  double grossPrice = 0;
  double minimumStock = 0, actualStock = 0, maximumStock = 0, alertStock = 0;
  double suggestion = 0;  // maximum stock - actual stock
};
struct OrderSuggestion {
  QString error;
  std::vector<SuggestionRow> rows;  // by article number
};
OrderSuggestion orderSuggestion();
std::vector<Statement> orderSuggestionStatements();

// Appends one row to FinancialReports for a drawing of the financial report
// and returns its id; 0 and `error` set when the insert fails.
std::int64_t registerFinancialReport(const QDate& day, const QString& time, QString& error);

}  // namespace ReportQueries
