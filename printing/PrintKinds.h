// The printed outputs by kind (the preview's open type): the drawing routine
// each kind has, its page size and the file name suggested when it is saved
// as PDF. The forms register their routines from registerPrinting(); other
// libraries register theirs (the sales reports) the same way.
//
// Kinds: 1 financial report, 2 seller report, 3 class-of-goods report,
// 4 hourly frequency, 5 order suggestion, 6 performance figures, 7 turnover
// ranking (10 and 11: the ranking in its two orders), 8 and 9 gross profit
// per piece, 14 purchase-order form, 15 business-document form,
// 16 promotional goods, 20 address sticker, 21 newsletter.
#pragma once

#include "ReportDispatch.h"

#include <QDate>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <QVariant>

#include <functional>

class UniversalGraphics;

// What one drawing job is asked to draw; the preview's five values plus the
// surface's preview flag.
struct PrintJob {
  int openType = 0;
  QDateTime d1;          // start of the report interval
  QDateTime d2;          // end of the report interval
  QVariant rowID;        // kind 21: the newsletter's ID
  QString filter;        // kind 16: the product filter
  bool preview = false;  // true only for the screen picture
};

// A drawing routine: draws the whole output of its kind onto g, every page
// position multiplied by the scale factors; a further page is started with
// g.NextPage(). May throw; the caller reports the error.
using DrawRoutine =
    std::function<void(UniversalGraphics& g, const PrintJob& job, double scaleX, double scaleY)>;

namespace Printing {

// Registers (or, with an empty routine, removes) the routine of a kind.
// A later registration replaces an earlier one.
void registerRoutine(int openType, DrawRoutine routine);
// True when the kind has a routine.
bool hasRoutine(int openType);
// Runs the kind's routine; false (nothing drawn) when it has none.
bool runRoutine(int openType, UniversalGraphics& g, const PrintJob& job, double scaleX, double scaleY);

// The report kind of a dispatch routine (FinancialReport 1, ...,
// AktionswareReport 16); 0 for Routine::None.
int kindOf(ReportDispatch::Routine routine);

// The page in points: 421 x 298 for the address sticker (20), else A4
// 595 x 842.
QSize pageSize(int openType);

// The document-type word of a business document's type number in file
// names ("Rechnung" for 5, "Letzte_Mahnung" for 8, ...); empty for a number
// without one.
QString documentTypeWord(int type);

// The leading whole number of a text ("5", "5 - Rechnung" -> 5); 0 when it
// starts with no number.
int leadingNumber(const QString& text);

// The suggested PDF file name of a kind on the given program date, e.g.
// "finanzbericht_2024-03-05.pdf"; kind 15 takes its word from the type
// number in the document buffer ("EditNoteTypeID"). Kinds 8, 9 and 16:
// "reportcopy.pdf"; a kind without a name: "Ausdruck_" + date.
QString suggestedPdfName(int openType, const QDate& date);

}  // namespace Printing
