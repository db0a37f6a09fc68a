// The on-screen receipt printer window.
#include "CashierPrinter.h"

#include "system/Platform.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>

namespace {

// The hook lives in a function-local static, so it is built on first use and setPrintDialog can
// run before a window exists. The one hook serves all windows; while it is empty,
// PushButton1_Action opens a QPrintDialog itself.
CashierPrinter::PrintDialog& printDialogHook() {
  static CashierPrinter::PrintDialog hook;
  return hook;
}

}  // namespace

// Keeps no drawing state of its own: each paint reads the owner's offset_ and roll_ afresh.
// Whoever changes either must therefore call update() on the canvas, as recorded() and
// ScrollBar1_ValueChanged do.
class CashierPrinter::Canvas : public QWidget {
 public:
  Canvas(CashierPrinter* owner) : QWidget(owner), owner_(owner) { setObjectName(QStringLiteral("Canvas1")); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter g(this);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(NSColorAddition::Text_Color());
    ReceiptRoll::RenderTarget t;
    t.painter = &g;
    t.offset = owner_->offset_;
    t.clearArea = [this, &g] { g.fillRect(rect(), NSColorAddition::TextBackground_Color()); };
    owner_->roll_.render(t);
  }

 private:
  CashierPrinter* owner_;
};

void CashierPrinter::setPrintDialog(PrintDialog dialog) { printDialogHook() = std::move(dialog); }

CashierPrinter::CashierPrinter(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
  setObjectName(QStringLiteral("CashierPrinter"));
  setWindowTitle(QStringLiteral("Bon-Drucker"));
  // Ten points wider than the roll's last column needs, so the tax-class
  // digit at 220 is not cut off at the paper's edge.
  setFixedWidth(kWindowWidth);
  setMinimumHeight(250);
  setMaximumHeight(32000);
  resize(kWindowWidth, 287);
  Canvas1 = new Canvas(this);
  ScrollBar1 = new QScrollBar(Qt::Vertical, this);
  ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
  // Only a starting range; recorded() replaces the maximum with the roll's current line.
  ScrollBar1->setRange(0, 100);
  ScrollBar1->setSingleStep(1);
  ScrollBar1->setPageStep(20);
  ScrollBar1->setTracking(true);
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) { ScrollBar1_ValueChanged(v); });
  PushButton1 = new QPushButton(QStringLiteral("Drucken"), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
  NSColorAddition::RegisterForSystemColorChangeNotification(this);
  // The children exist only now, and Qt holds back the resize event of a hidden window until it is
  // shown. Laying out here gives recorded() a real canvas height before that. The handler ignores
  // its argument, so null will do.
  resizeEvent(nullptr);
}

void CashierPrinter::resizeEvent(QResizeEvent*) {
  const int h = height();
  const int w = kWindowWidth;
  Canvas1->setGeometry(13, 0, w - 29, h - 20);
  ScrollBar1->setGeometry(w - 16, 0, 16, h - 20);
  PushButton1->setGeometry(0, h - 22, w, 22);
}

void CashierPrinter::recorded() {
  const int line = roll_.line();
  const int h = Canvas1->height();
  offset_ = h < line ? line - h : 0;
  ScrollBar1->setMaximum(line);
  ScrollBar1->setValue(line);
  Canvas1->update();
}

// The scroll value stands for the roll position at the canvas's bottom edge, not its top: value
// 300 on a canvas 267 high starts drawing at 33.
void CashierPrinter::ScrollBar1_ValueChanged(int value) {
  offset_ = value - Canvas1->height();
  Canvas1->update();
}

void CashierPrinter::clear() {
  roll_.clear();
  recorded();
}
void CashierPrinter::newLine() {
  roll_.newLine();
  recorded();
}
void CashierPrinter::tabStop() {
  roll_.tabStop();
  recorded();
}
void CashierPrinter::printLine(const QString& text) {
  roll_.printLine(text);
  recorded();
}
void CashierPrinter::printNumber(const QString& text) {
  roll_.printNumber(text);
  recorded();
}
void CashierPrinter::tearLine(const QString& text) {
  roll_.tearLine(text);
  recorded();
}

void CashierPrinter::setTabStop(int index, int position) {
  if (!roll_.setTabStop(index, position))
    Platform::message(QStringLiteral("*** Dieser Tabstop darf nicht gesetzt werden."));
}

void CashierPrinter::redoLastReceipt() {
  // The view moves to the end only when the roll reports that it replayed something.
  if (roll_.redoLastReceipt()) recorded();
}

int CashierPrinter::printRoll(QPrinter& printer) {
  QPainter g;
  if (!g.begin(&printer)) return 0;
  g.setRenderHint(QPainter::Antialiasing);
  g.setRenderHint(QPainter::TextAntialiasing);
  // One unit is one point of the page.
  const double scale = printer.resolution() / 72.0;
  // At 600 dots per inch the factor is 600 / 72, about 8.33, so the margin of 50 units lands about
  // 417 dots in. The roll's coordinates thus keep their size at any resolution.
  g.scale(scale, scale);
  g.setPen(Qt::black);
  const QRectF page = printer.pageLayout().paintRect(QPageLayout::Point);
  int pages = 1;
  ReceiptRoll::RenderTarget t;
  t.painter = &g;
  t.left = 50;
  t.top = 50;
  t.pageHeight = static_cast<int>(page.height());
  // The roll decides where a page ends and calls back here; the count starts at 1 for the page
  // that begin() opened.
  t.newPage = [&] {
    printer.newPage();
    ++pages;
  };
  t.clearArea = [&] { g.fillRect(QRectF(QPointF(0, 0), page.size()), Qt::white); };
  roll_.render(t);
  g.end();
  return pages;
}

void CashierPrinter::PushButton1_Action() {
  QPrinter printer(QPrinter::HighResolution);
  const bool accepted = printDialogHook() ? printDialogHook()(printer, this) : [&] {
    QPrintDialog dialog(&printer, this);
    return dialog.exec() == QDialog::Accepted;
  }();
  if (!accepted) return;
  // The screen keeps its scroll position: printing draws from the top.
  printRoll(printer);
}

void CashierPrinter::SystemColorsChanged() { Canvas1->update(); }
