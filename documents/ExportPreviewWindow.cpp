// The export preview window.
#include "ExportPreviewWindow.h"

#include "DialogKeys.h"
#include "system/VexaSystem.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

namespace {

// Shows one page by running the caller's drawing procedure each time the canvas is painted. The
// window keeps the page values, and the canvas only forwards its painter and size to DrawPage. The
// print and PDF buttons look up their shared hooks at the moment of the click, so a hook set while
// the window is open still takes effect. DrawPage accepts any painter, which lets a hook draw the
// same page elsewhere.
constexpr int kButtonStrip = 34;

// Holds no page data of its own. The window pointer is not owned; the window is also the canvas's
// parent and deletes it.
class Canvas : public QWidget {
 public:
  Canvas(ExportPreviewWindow* window, QWidget* parent) : QWidget(parent), window_(window) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    window_->DrawPage(g, size());
  }

 private:
  ExportPreviewWindow* window_;
};

void unwired(const char* hook) {
  VexaSystem::DebugLog(0, QStringLiteral("::: Nicht verbunden: ExportPreviewWindow.") + QLatin1String(hook));
}

}  // namespace

// One hook shared by all preview windows, created empty on the first call. It is returned by
// reference so that it can be assigned.
std::function<void(ExportPreviewWindow&)>& ExportPreviewWindow::PrintHook() {
  static std::function<void(ExportPreviewWindow&)> hook;
  return hook;
}

std::function<void(ExportPreviewWindow&)>& ExportPreviewWindow::PdfHook() {
  static std::function<void(ExportPreviewWindow&)> hook;
  return hook;
}

// Fractions are dropped before the button strip is added: a page of 595.3 x 841.9 gives a window
// of 595 x 875 with a canvas of 595 x 841.
ExportPreviewWindow::ExportPreviewWindow(double pageWidth, double pageHeight, double leftMargin,
                                         double topMargin, double rightMargin, double leftBorder,
                                         double topBorder, double scaleX, double scaleY, double lineAddition,
                                         ExportDelegate draw, QWidget* parent)
    : QDialog(parent),
      Leftmargindistance(leftMargin),
      Topmargindistance(topMargin),
      Rightmargindistance(rightMargin),
      LeftBorder(leftBorder),
      TopBorder(topBorder),
      ScaleX(scaleX),
      ScaleY(scaleY),
      lineaddition(lineAddition),
      ExportDel(std::move(draw)) {
  setObjectName(QStringLiteral("ExportPreviewWindow"));
  setWindowTitle(QStringLiteral("Exportvorschau"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMinimizeButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setModal(true);
  const int w = static_cast<int>(pageWidth);
  const int h = static_cast<int>(pageHeight) + kButtonStrip;
  setFixedSize(w, h);
  PreviewCanvas = new Canvas(this, this);
  PreviewCanvas->setObjectName(QStringLiteral("PreviewCanvas"));
  PreviewCanvas->setGeometry(0, 0, w, h - kButtonStrip);
  // The strip of 34 divides into 6 above the buttons, 22 for the buttons and 6 below.
  const int buttonTop = h - kButtonStrip + 6;
  PushButton1 = new QPushButton(QStringLiteral("Schließen"), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setGeometry(w - 116, buttonTop, 106, 22);
  PushButton2 = new QPushButton(QStringLiteral("Drucken …"), this);
  PushButton2->setObjectName(QStringLiteral("PushButton2"));
  PushButton2->setGeometry(10, buttonTop, 109, 22);
  PushButton3 = new QPushButton(QStringLiteral("PDF-Export …"), this);
  PushButton3->setObjectName(QStringLiteral("PushButton3"));
  PushButton3->setGeometry(125, buttonTop, 109, 22);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one of
  // them.
  for (QPushButton* b : {PushButton1, PushButton2, PushButton3}) b->setAutoDefault(false);
  connect(PushButton1, &QPushButton::clicked, this, &QDialog::reject);
  connect(PushButton2, &QPushButton::clicked, this, [this] {
    // Calling an empty std::function throws, so the hook is tested first.
    if (PrintHook()) {
      PrintHook()(*this);
    } else {
      unwired("PrintHook");
    }
  });
  connect(PushButton3, &QPushButton::clicked, this, [this] {
    if (PdfHook()) {
      PdfHook()(*this);
    } else {
      unwired("PdfHook");
    }
  });
}

ExportPreviewWindow::~ExportPreviewWindow() = default;

void ExportPreviewWindow::keyPressEvent(QKeyEvent* event) {
  // The window has no cancel button: Escape does nothing ("Schließen" and
  // the close box close it).
  if (ui::escapePressesCancel(event, nullptr)) return;
  // QDialog closes on Escape, so the check above has to come before this call.
  QDialog::keyPressEvent(event);
}

// Without a procedure nothing is painted, not even the white page. The painter is handed over
// without any shift or scaling, so applying margins and scale factors is up to the procedure.
void ExportPreviewWindow::DrawPage(QPainter& g, const QSize& size) const {
  if (!ExportDel) return;
  g.fillRect(QRect(QPoint(0, 0), size), Qt::white);
  g.setPen(Qt::black);
  ExportDel(g, Leftmargindistance, Topmargindistance, Rightmargindistance, LeftBorder, TopBorder, ScaleX,
            ScaleY, lineaddition);
}
