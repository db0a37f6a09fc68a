// "Exportvorschau": a modal window that shows one page drawn by its
// caller's procedure, one to one in the window's points on a white page.
// Its caller (the picking-list page's "Vorschau …") passes the page size,
// the page's margin values and its drawing procedure; the window only
// keeps them and hands them on. "Drucken …" and "PDF-Export …" go through
// the hooks below, which the printing side sets; without them the buttons
// say that the function is not available yet.
#pragma once

#include <QDialog>

#include <functional>

class QKeyEvent;
class QPainter;
class QPushButton;

class ExportPreviewWindow : public QDialog {
  Q_OBJECT
 public:
  // The drawing procedure: the painter and the eight page values.
  using ExportDelegate = std::function<void(QPainter& g, double leftMargin, double topMargin,
                                            double rightMargin, double leftBorder, double topBorder,
                                            double scaleX, double scaleY, double lineAddition)>;

  // pageWidth x pageHeight in points; the window is that wide and 34
  // points higher (fractions dropped). scaleX and scaleY are the caller's
  // millimetres-per-point factors, passed on to the procedure unchanged.
  ExportPreviewWindow(double pageWidth, double pageHeight, double leftMargin, double topMargin,
                      double rightMargin, double leftBorder, double topBorder, double scaleX, double scaleY,
                      double lineAddition, ExportDelegate draw, QWidget* parent = nullptr);
  ~ExportPreviewWindow() override;

  // Printing and PDF export of the shown page (set by the printing side).
  static std::function<void(ExportPreviewWindow& window)>& PrintHook();
  static std::function<void(ExportPreviewWindow& window)>& PdfHook();

  // Draws the page as the canvas does (white page, then the procedure).
  void DrawPage(QPainter& g, const QSize& size) const;

  double Leftmargindistance = 0;
  double Topmargindistance = 0;
  double Rightmargindistance = 0;
  double LeftBorder = 0;
  double TopBorder = 0;
  double ScaleX = 0;
  double ScaleY = 0;
  double lineaddition = 0;
  ExportDelegate ExportDel;

  QWidget* PreviewCanvas = nullptr;
  QPushButton* PushButton1 = nullptr;  // "Schließen"
  QPushButton* PushButton2 = nullptr;  // "Drucken …"
  QPushButton* PushButton3 = nullptr;  // "PDF-Export …"

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
