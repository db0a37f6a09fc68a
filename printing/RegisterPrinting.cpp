// Wiring of printing into the main window.
#include "RegisterPrinting.h"

#include "CashierForms.h"
#include "Main.h"
#include "PreSave.h"
#include "PrintKinds.h"
#include "PrintOutput.h"
#include "PrinterPreview.h"
#include "UniversalGraphics.h"
#include "global/VazizoduFieldTables.h"

#include <QPointer>

namespace Printing {

namespace {

// Connects the main window to printing by handing it services that open previews, choose a printer
// and load orders, and by registering the form routines. One shared Wiring object remembers the
// window and the two callbacks supplied from outside. registerPrinting and the setters may come in
// either order, because the values are stored first and applied once a window is known. The order
// loaders fill the shared order buffer, which has to happen before a preview of the order form is
// opened.
struct Wiring {
  QPointer<Main> main;
  std::function<ReportDispatch::Choice(int, bool)> askInterval;
  std::function<void()> refreshOpenOrders;
};

Wiring& wiring() {
  static Wiring w;
  return w;
}

void applyServices() {
  Main* m = wiring().main.data();
  // The QPointer is null before registerPrinting and again once the window is destroyed; in both
  // cases there is nothing to equip.
  if (!m) return;
  ReportDispatch::Services services;
  // Copied at this moment, so a later change reaches the window only through another applyServices
  // call, which setAskInterval makes.
  services.askInterval = wiring().askInterval;
  services.openPreview = [](const ReportDispatch::PreviewRequest& r) {
    openPreview(r.openType, r.firstDate, r.secondDate, r.rowId, r.filter, nullptr);
  };
  services.choosePrinter = [] { return chooseReportPrinter(nullptr); };
  m->setReportServices(services);

  Main::OrderServices orders;
  orders.loadOrderForPrint = [](qint64 rowId) { loadOrderForPrint(rowId); };
  orders.refreshOpenOrders = [] {
    // Looked up on each call, so setRefreshOpenOrders works without applying the services again.
    // The check is needed because calling an empty std::function throws.
    if (wiring().refreshOpenOrders) wiring().refreshOpenOrders();
  };
  m->setOrderServices(orders);
}

void registerFormRoutines() {
  registerRoutine(14, [](UniversalGraphics& g, const PrintJob&, double sx, double sy) {
    CashierReport::PrintOrderForm(g, sx, sy);
  });
  registerRoutine(15, [](UniversalGraphics& g, const PrintJob&, double sx, double sy) {
    CashierReport::PrintNoteForm(g, sx, sy);
  });
  registerRoutine(20, [](UniversalGraphics& g, const PrintJob&, double sx, double sy) {
    CashierReport::PrintAdressSticker(g, sx, sy);
  });
  // Unlike the other three forms, this one takes its input from the job: the newsletter's ID and
  // the preview flag.
  registerRoutine(21, [](UniversalGraphics& g, const PrintJob& job, double sx, double sy) {
    CashierReport::PrintNewsletter(g, job.rowID.toLongLong(), sx, sy, job.preview);
  });
}

}  // namespace

void registerPrinting(Main& m) {
  registerFormRoutines();
  wiring().main = &m;
  applyServices();
}

void setAskInterval(std::function<ReportDispatch::Choice(int, bool)> askInterval) {
  wiring().askInterval = std::move(askInterval);
  applyServices();
}

void setRefreshOpenOrders(std::function<void()> refresh) { wiring().refreshOpenOrders = std::move(refresh); }

// The window deletes itself when closed, so the returned pointer is valid only until then; a
// caller that keeps it should hold a QPointer.
PrinterPreview* openPreview(int openType, const QDateTime& d1, const QDateTime& d2, const QVariant& rowID,
                            const QString& filter, QWidget* parent) {
  auto* preview = new PrinterPreview(openType, d1, d2, rowID, filter, parent);
  preview->setAttribute(Qt::WA_DeleteOnClose, true);
  preview->show();
  return preview;
}

bool loadOrderForPrint(qint64 rowId) {
  FieldTable& fields = Vazizodu::ordertablefields;
  // Cleared before the read, so that values of the previous order do not remain in the shared
  // buffer when no row matches.
  Datenbank::PreClearFields(Vazizodu::kOrderFieldCount, fields);
  return Datenbank::ReadAllWhereSQL2PreSaveFields(
      QStringLiteral("orders"), QStringLiteral("_rowid_ = ?"), QStringLiteral("OrderNumberInternal"),
      Vazizodu::kOrderFieldCount, fields, {QVariant::fromValue(rowId)});
}

// Same steps as loadOrderForPrint, but finds the row by its internal order number; both overwrite
// the same buffer.
bool loadOrderForPrintByNumber(const QString& orderNumberInternal) {
  FieldTable& fields = Vazizodu::ordertablefields;
  Datenbank::PreClearFields(Vazizodu::kOrderFieldCount, fields);
  return Datenbank::ReadAllWhereSQL2PreSaveFields(
      QStringLiteral("orders"), QStringLiteral("OrderNumberInternal = ?"),
      QStringLiteral("OrderNumberInternal"), Vazizodu::kOrderFieldCount, fields, {orderNumberInternal});
}

}  // namespace Printing
