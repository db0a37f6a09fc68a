// Wiring of printing into the main window: the forms' drawing routines, the
// report dispatch's preview and printer services, and the order buffer that
// the new-order print question fills.
#pragma once

#include "ReportDispatch.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class Main;
class PrinterPreview;

namespace Printing {

// Registers the routines of the purchase-order form (14), the business
// document form (15), the address sticker (20) and the newsletter (21), and
// gives the main window its report services (openPreview, choosePrinter,
// and askInterval when one was set) and its order services.
void registerPrinting(Main& m);

// The report-interval dialog of the report dispatch; applied to the main
// window given to registerPrinting (now, or when it registers later).
void setAskInterval(std::function<ReportDispatch::Choice(int mode, bool productFilter)> askInterval);
// Rebuilds the open-order list after a new order (the purchasing windows
// set it); applied like setAskInterval.
void setRefreshOpenOrders(std::function<void()> refresh);

// Opens a free preview window (deleted when it closes) and returns it.
PrinterPreview* openPreview(int openType, const QDateTime& d1, const QDateTime& d2, const QVariant& rowID,
                            const QString& filter, QWidget* parent = nullptr);

// Fills the order buffer (pre-save row of the order field table) with one
// row of "orders": emptied first, then read by row id or by internal order
// number. False when the query failed (the database error was shown).
bool loadOrderForPrint(qint64 rowId);
bool loadOrderForPrintByNumber(const QString& orderNumberInternal);

}  // namespace Printing
