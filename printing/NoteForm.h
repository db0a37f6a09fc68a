// The business-document form: offers through credit notes and online
// orders, drawn from the document buffer (the pre-save row of the document
// field table) and the item rows of the current document
// (Vazizodu::dummyNote). The caller fills both before the preview opens.
//
// A long document continues on further pages; the body stops above the
// footer's rule, and the footer stands once, on the last page.
#pragma once

#include <QString>

class UniversalGraphics;

namespace CashierReport {

// One row of the document-type table.
struct NoteType {
  QString title;        // "Rechnung"; empty for an unknown type
  QString dateLabel;    // "Rechnungsdatum"
  bool priced = false;  // item prices and the totals block are printed
  bool known = false;
};
NoteType NoteTypeOf(int type);

// The lowest line of the body (unscaled points), above the footer's rule.
inline constexpr double kNoteBodyLimit = 730;

// Draws the document onto g.
void PrintNoteForm(UniversalGraphics& g, double scaleX, double scaleY);
// The salutation line of a reminder: "Sehr geehrter Herr Meier,",
// "Sehr geehrte Damen und Herren,", ...
QString GetAnrede(bool corporate, const QString& corporateName, const QString& name,
                  const QString& salutation);
// The carrier block of the return note, at fixed page positions.
void DrawLogisticsCompany(UniversalGraphics& g, double scaleX, double scaleY);
// The two texts of the carrier block.
inline const char* const kReturnsLabel = "RETOURE";
inline const char* const kCarrierName = "Paketdienst GmbH";

// The item table, totals, terms, closing texts and footer (after the head).
void PrintNoteBody(UniversalGraphics& g, int type, bool priced, double scaleX, double scaleY);

}  // namespace CashierReport
