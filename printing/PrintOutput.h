// The three outputs of a print job, without a window: the screen pages as
// pictures, the printer page and the PDF document. The print preview and
// the main window's direct report printing use them; tests call them
// directly.
#pragma once

#include "PrintKinds.h"
#include "ReportDispatch.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class QWidget;
class xPDFGraphics;

namespace Printing {

// The most screen pages one job makes; a routine that asks for more keeps
// drawing on the last one.
inline constexpr int kMaxScreenPages = 500;

// Draws the job into white page pictures of the kind's page size times
// `scale` pixels (fraction dropped), with scale factors `scale` and `scale`
// and the preview flag set. Each NextPage adds a picture. A kind without a
// routine gives one white page. Errors of the routine are thrown to the
// caller; `pages` then holds what was drawn so far.
void drawScreenPages(const PrintJob& job, double scale, std::vector<QImage>& pages);

// The printer dialog: shows it for `printer` and answers whether the user
// confirmed. Tests replace it; an empty function restores Qt's dialog.
using PrinterDialogFn = std::function<bool(QPrinter& printer, QWidget* parent)>;
void setPrinterDialog(PrinterDialogFn dialog);
bool showPrinterDialog(QPrinter& printer, QWidget* parent);

// Draws the job on the printer at its full resolution: page coordinates
// from the paper's top-left corner, scale factors resolution / 72, the
// preview flag off. False (nothing drawn) when the kind has no routine.
// Errors of the routine are thrown to the caller.
bool drawOnPrinter(QPrinter& printer, const PrintJob& job);

// A new PDF document of the kind's page size with the font "Arial", and the
// job drawn into it with scale factors 1 and the preview flag off.
// `hadRoutine` tells whether the kind has a routine (else the page stays
// blank). Errors of the routine are thrown to the caller.
std::shared_ptr<xPDFGraphics> drawPdf(const PrintJob& job, bool* hadRoutine = nullptr);

// The direct report printing of the main window: the printer dialog, then
// a printer that draws a report kind with scale factors 1 on a page of 72
// units per inch. Null when the user cancelled.
std::unique_ptr<ReportDispatch::Printer> chooseReportPrinter(QWidget* parent);

// "Exception " + number + ": " + message of an error (number 0 when it
// carries none); with `blankLine` the ": " becomes an empty line.
QString exceptionText(const std::exception& error, bool blankLine = false);

}  // namespace Printing
