// The table of printed outputs: routines, page sizes, suggested file names.
#include "PrintKinds.h"

#include "PreSave.h"
#include "UniversalGraphics.h"
#include "global/VazizoduFieldTables.h"

#include <map>

namespace Printing {

namespace {

// Keeps one process-wide table from open type to drawing routine, and maps each open type to its
// page size and suggested file name. Registration fills the table. The preview, printer and PDF
// outputs then draw through runRoutine and size their pages with pageSize. The same numbers must
// be used in kindOf, pageSize, suggestedPdfName and the registrations, because nothing else ties
// them together.
std::map<int, DrawRoutine>& routines() {
  // Built on the first call, so a library may register from its own static initialisers without
  // depending on initialisation order.
  static std::map<int, DrawRoutine> table;
  return table;
}

}  // namespace

// An empty routine is never stored. That way hasRoutine answering true means there is something
// callable, and runRoutine cannot hit the exception an empty std::function throws.
void registerRoutine(int openType, DrawRoutine routine) {
  if (routine) {
    routines()[openType] = std::move(routine);
  } else {
    routines().erase(openType);
  }
}

bool hasRoutine(int openType) { return routines().count(openType) > 0; }

bool runRoutine(int openType, UniversalGraphics& g, const PrintJob& job, double scaleX, double scaleY) {
  const auto it = routines().find(openType);
  if (it == routines().end()) return false;
  // A copy: the routine may register routines while it runs.
  const DrawRoutine routine = it->second;
  routine(g, job, scaleX, scaleY);
  return true;
}

int kindOf(ReportDispatch::Routine routine) {
  using R = ReportDispatch::Routine;
  // There is no default branch, so a compiler that checks switches can report an enumerator that
  // is not handled here.
  switch (routine) {
    case R::FinancialReport:
      return 1;
    case R::SellerReport:
      return 2;
    case R::ClassOfGoodsReport:
      return 3;
    case R::HourlyReport:
      return 4;
    case R::OrderSuggestionReport:
      return 5;
    case R::PerformanceReport:
      return 6;
    case R::TurnoverRanking:
      return 7;
    case R::GrossProfitPerPiece:
      return 8;
    case R::GrossProfitPerPieceTurnover:
      return 9;
    case R::AktionswareReport:
      return 16;
    case R::None:
      break;
  }
  return 0;
}

// In points; the callers scale it. At scale 1.5 the sticker's 421 x 298 becomes a screen picture
// of 631 x 447 pixels.
QSize pageSize(int openType) { return openType == 20 ? QSize(421, 298) : QSize(595, 842); }

// These are document type numbers, not open types: 20 is "Bestellung" here, while open type 20 is
// the address sticker.
QString documentTypeWord(int type) {
  switch (type) {
    case 1:
      return QStringLiteral("Angebot");
    case 2:
      return QStringLiteral("Auftragsbest\u00E4tigung");
    case 3:
      return QStringLiteral("Kommissionierliste");
    case 4:
      return QStringLiteral("Lieferschein");
    case 5:
      return QStringLiteral("Rechnung");
    case 6:
      return QStringLiteral("Zahlungserinnerung");
    case 7:
      return QStringLiteral("Mahnung");
    case 8:
      return QStringLiteral("Letzte_Mahnung");
    case 10:
      return QStringLiteral("Storno");
    case 11:
      return QStringLiteral("Retourenschein");
    case 12:
      return QStringLiteral("Retoure");
    case 15:
      return QStringLiteral("Gutschrift");
    case 20:
      return QStringLiteral("Bestellung");
    case 30:
      return QStringLiteral("Onlinebestellung");
    case 35:
      return QStringLiteral("Versandmitteilung");
    default:
      return QString();
  }
}

// Skips outer blanks, takes one optional sign, then the digits up to the first other character. "
// -12 Stk" gives -12, while "- 5" gives 0 because no digit follows the sign.
int leadingNumber(const QString& text) {
  const QString t = text.trimmed();
  qsizetype end = 0;
  if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
  const qsizetype digitsFrom = end;
  while (end < t.size() && t[end].isDigit() && end - digitsFrom < 9) ++end;
  if (end == digitsFrom) return 0;
  // At most nine digits get this far, so the value stays within the range of int.
  return t.left(end).toInt();
}

QString suggestedPdfName(int openType, const QDate& date) {
  const QString day = date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
  switch (openType) {
    case 1:
      return QStringLiteral("finanzbericht_") + day;
    case 2:
      return QStringLiteral("verkaeuferbericht_") + day;
    case 3:
      return QStringLiteral("warengruppenbericht_") + day;
    case 4:
      return QStringLiteral("stundenfrequenz_") + day;
    case 5:
      return QStringLiteral("bestellvorschlag_") + day;
    case 6:
      return QStringLiteral("leistungskennzahlen_") + day;
    case 7:
    case 10:
    case 11:
      return QStringLiteral("umsatzranking_") + day;
    case 8:
    case 9:
    case 16:
      return QStringLiteral("reportcopy.pdf");
    case 14:
      return QStringLiteral("bestellung_") + day;
    case 15: {
      // Read from the shared document buffer at the moment of the call, so the buffer must still
      // hold the document being saved. "5 - Rechnung" on 5 March 2024 leads to
      // "Rechnung_2024-03-05.pdf".
      const int type = leadingNumber(Datenbank::GetPreSavedField(QStringLiteral("EditNoteTypeID"),
                                                                 Vazizodu::notetablefields.fieldCount(),
                                                                 Vazizodu::notetablefields));
      return documentTypeWord(type) + QStringLiteral("_") + day;
    }
    case 20:
      return QStringLiteral("adresssticker_") + day;
    case 21:
      return QStringLiteral("Newsletter_vom_") + day;
    default:
      return QStringLiteral("Ausdruck_") + day;
  }
}

}  // namespace Printing
