// The "Kalkulation" tab of the document editor: its totals fields with
// their captions, built onto the tab page the editor hands over, bound to
// the columns of the document row of NoteManagement's list, and filled by
// the totals calculation (CalculateInvoice). The payment terms, the rebate
// and cash-discount rates and the shipping costs are typed here; every other
// field only shows. The due-date, payment-period and payment-mode fields on
// the same page belong to the editor.
#pragma once

#include "CalculateInvoice.h"

#include <QPoint>
#include <QString>

#include <functional>

class QLabel;
class QWidget;
class smartSQLController;
class smartSQLTextField;

namespace NoteEditCalculation {

// Window points of the page's origin in the editor (the tab panel's page).
inline constexpr QPoint kPageOrigin{11, 26};

// Builds the tab's controls onto `page` in their design order (positions
// given in window points, moved by kPageOrigin), registers the bound ones
// with `documents` and shows its current row. `itemOwner` answers the
// noteID of the edited document's item rows (its id or draft key) when the
// calculation runs.
void Build(QWidget* page, smartSQLController* documents, std::function<qint64()> itemOwner);

// Recomputes every total on `page` from the stored item rows and the tab's
// inputs and writes them into the fields. Nothing without a document row.
// A failing query throws: it ends the operation that asked for the totals
// (a save then stores nothing), and the application's handler tells it.
void Calculate(QWidget* page);

// Makes every document editor build this tab onto its page "Kalkulation"
// and compute its totals through it (NoteEditNew's two seams).
void Install();
// Removes the seams again (tests).
void Uninstall();

// The field `name` on `page`, nullptr when none.
smartSQLTextField* Field(QWidget* page, const QString& name);

}  // namespace NoteEditCalculation
