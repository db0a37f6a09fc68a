// Screen pages, printer page and PDF document of a print job.
#include "PrintOutput.h"

#include "PDFGraphics.h"
#include "UniversalGraphics.h"
#include "system/ErrorText.h"
#include "system/Platform.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cmath>

namespace Printing {

namespace {

PrinterDialogFn& printerDialog() {
  static PrinterDialogFn fn;
  return fn;
}

// The start state of a painter surface: black one-point pen, "Arial" at
// 12 points, smooth text and lines.
void prepare(QPainter& p, double scale) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QPen pen(Qt::black);
  pen.setWidthF(scale > 0 ? scale : 1.0);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  QFont f(QStringLiteral("Arial"));
  p.setFont(f);
  UniversalGraphics(std::shared_ptr<QPainter>(&p, [](QPainter*) {})).TextSize(12 * scale);
}

QImage blankPage(const QSize& size) {
  QImage page(size, QImage::Format_ARGB32_Premultiplied);
  page.fill(Qt::white);
  return page;
}

// A printer that draws report kinds with scale factors 1 on a painter
// scaled to 72 units per inch; the job is handed over when it is released.
class ReportPrinter : public ReportDispatch::Printer {
 public:
  explicit ReportPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {}
  ~ReportPrinter() override {
    if (painter_ && painter_->isActive()) painter_->end();
  }
  void draw(ReportDispatch::Routine routine, const QDateTime& start, const QDateTime& end,
            const QString& filter, double scaleX, double scaleY) override {
    const int kind = kindOf(routine);
    if (!painter_) {
      // Page coordinates from the paper's corner, as on the preview and in
      // the PDF: without it the printer's page margin shifts everything.
      printer_->setFullPage(true);
      painter_ = std::make_shared<QPainter>();
      if (!painter_->begin(printer_.get())) {
        Platform::message(QStringLiteral("Der Drucker konnte nicht ge\u00F6ffnet werden."));
        return;
      }
      const double dpiX = printer_->logicalDpiX() > 0 ? printer_->logicalDpiX() : 72;
      const double dpiY = printer_->logicalDpiY() > 0 ? printer_->logicalDpiY() : 72;
      painter_->scale(dpiX / 72.0, dpiY / 72.0);
      prepare(*painter_, 1.0);
    }
    if (!painter_->isActive()) return;
    PrintJob job{kind, start, end, QVariant(), filter, false};
    UniversalGraphics g(painter_);
    if (!runRoutine(kind, g, job, scaleX, scaleY)) {
      Platform::message(QStringLiteral("Print-Implementation fehlt!"));
    }
  }

 private:
  std::unique_ptr<QPrinter> printer_;
  std::shared_ptr<QPainter> painter_;
};

}  // namespace

void drawScreenPages(const PrintJob& job, double scale, std::vector<QImage>& pages) {
  const QSize points = pageSize(job.openType);
  const QSize size(int(std::trunc(points.width() * scale)), int(std::trunc(points.height() * scale)));
  pages.clear();
  pages.push_back(blankPage(size));
  auto painter = std::make_shared<QPainter>(&pages.back());
  prepare(*painter, scale);
  // Every page break ends the painter on the full picture and starts it on
  // a new white one, keeping font and pen.
  UniversalGraphics::NewPageFn newPage = [&pages, size](QPainter& p) {
    if (int(pages.size()) >= kMaxScreenPages) return;
    const QFont font = p.font();
    const QPen pen = p.pen();
    const QPainter::RenderHints hints = p.renderHints();
    p.end();
    pages.push_back(blankPage(size));
    p.begin(&pages.back());
    p.setRenderHints(hints);
    p.setFont(font);
    p.setPen(pen);
  };
  struct EndPainter {
    QPainter& p;
    ~EndPainter() {
      if (p.isActive()) p.end();
    }
  } ending{*painter};
  PrintJob screenJob = job;
  screenJob.preview = true;
  UniversalGraphics g(painter, newPage);
  runRoutine(job.openType, g, screenJob, scale, scale);
}

void setPrinterDialog(PrinterDialogFn dialog) { printerDialog() = std::move(dialog); }

bool showPrinterDialog(QPrinter& printer, QWidget* parent) {
  if (printerDialog()) return printerDialog()(printer, parent);
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool drawOnPrinter(QPrinter& printer, const PrintJob& job) {
  if (!hasRoutine(job.openType)) return false;
  // Page coordinates from the paper's corner, not the printable area's.
  printer.setFullPage(true);
  auto painter = std::make_shared<QPainter>();
  if (!painter->begin(&printer)) {
    Platform::message(QStringLiteral("Der Drucker konnte nicht ge\u00F6ffnet werden."));
    return true;
  }
  struct EndPainter {
    QPainter& p;
    ~EndPainter() {
      if (p.isActive()) p.end();
    }
  } ending{*painter};
  const double scaleX = double(printer.logicalDpiX()) / 72.0;
  const double scaleY = double(printer.logicalDpiY()) / 72.0;
  prepare(*painter, scaleY);
  PrintJob printJob = job;
  printJob.preview = false;
  UniversalGraphics g(painter);
  runRoutine(job.openType, g, printJob, scaleX, scaleY);
  return true;
}

std::shared_ptr<xPDFGraphics> drawPdf(const PrintJob& job, bool* hadRoutine) {
  const QSize points = pageSize(job.openType);
  auto pdf = std::make_shared<xPDFGraphics>(points.width(), points.height());
  pdf->TextFont = QStringLiteral("Arial");
  PrintJob pdfJob = job;
  pdfJob.preview = false;
  UniversalGraphics g(pdf);
  const bool ran = runRoutine(job.openType, g, pdfJob, 1.0, 1.0);
  if (hadRoutine) *hadRoutine = ran;
  return pdf;
}

std::unique_ptr<ReportDispatch::Printer> chooseReportPrinter(QWidget* parent) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!showPrinterDialog(*printer, parent)) return nullptr;
  return std::make_unique<ReportPrinter>(std::move(printer));
}

QString exceptionText(const std::exception& error, bool blankLine) {
  const QString separator = blankLine ? QStringLiteral("\n\n") : QStringLiteral(": ");
  if (auto* p = dynamic_cast<const PDFDocumentException*>(&error))
    return ErrorText::exception(p->ErrorNumber, p->Message, separator);
  return ErrorText::exception(error, separator);
}

}  // namespace Printing
