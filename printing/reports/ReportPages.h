// The sales reports, each drawn on one page through the drawing interface
// from the figures of its query (ReportQueries). Interval reports take the
// first and last day of the interval, both included. Positions are A4 page
// points times the scale factors. A report never drops a row or its totals:
// rows that do not fit above the page's foot go on on further pages, below
// the table's column heads drawn again, and long texts are shortened within
// their column.
//
// A query that fails shows the database error and the report draws its
// title block and interval line only.
#pragma once

#include <QDateTime>
#include <QString>

class UniversalGraphics;

namespace CashierReport {

// Kind 1 "Finanzbericht". Every drawing first adds a row to FinancialReports
// and prints its id as the report number; when that insert fails the page
// stays empty (after the error message).
void PrintFinancialReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                          double scaleY);
// Kind 2 "Verkäuferbericht".
void PrintSellerReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                       double scaleY);
// Kind 3 "Warengruppenbericht".
void PrintClassOfGoodsReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                             double scaleX, double scaleY);
// Kind 4 "Stundenfrequenz": the start day only.
void PrintHourlyReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                       double scaleY);
// Kind 5 "Bestellvorschlag": no interval.
void PrintOrderSuggestionReport(UniversalGraphics& g, double scaleX, double scaleY);
// Kind 6 "Leistungskennzahlen".
void PrintPerformanceReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                            double scaleY);
// Kind 7 (and 10, 11) "Umsatz-Ranking": Top 10 and Flop 10.
void PrintTurnoverRanking(UniversalGraphics& g, const QDateTime& start, const QDateTime& end, double scaleX,
                          double scaleY);
// Kind 8 "Rohergebnis Stück" and kind 9 "Rohergebnis Stück/Umsatz".
void PrintGrossProfitPerPiece(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                              double scaleX, double scaleY);
void PrintGrossProfitPerPieceTurnover(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                                      double scaleX, double scaleY);
// Kind 16 "Aktionsware": `filter` "Alle" or "Art. " and a product number.
void PrintAktionswareReport(UniversalGraphics& g, const QDateTime& start, const QDateTime& end,
                            const QString& filter, double scaleX, double scaleY);

}  // namespace CashierReport
