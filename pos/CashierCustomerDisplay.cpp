// The customer display window.
#include "CashierCustomerDisplay.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>

namespace {

// A line of the display: 22-point bold Courier (one point is one pixel),
// green, multi-line, not selectable.
QLabel* displayLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align) {
  // The label is a child of the passed widget, so Qt deletes it together with the display and the
  // raw pointers kept by the caller need no delete.
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // Qt tries the families from left to right, so the system's fixed font is used only when neither
  // named family is installed.
  f.setFamilies({QStringLiteral("Courier"), QStringLiteral("Liberation Mono"), f.family()});
  f.setPixelSize(22);
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(align | Qt::AlignVCenter);
  QPalette p = l->palette();
  // WindowText is the palette role a QLabel draws its text with, so this colours the letters and
  // leaves the black panel behind them visible.
  p.setColor(QPalette::WindowText, QColor(0, 255, 0));
  l->setPalette(p);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::NoTextInteraction);
  return l;
}

}  // namespace

CashierCustomerDisplay::CashierCustomerDisplay(QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint) {
  setObjectName(QStringLiteral("CashierCustomerDisplay"));
  setWindowTitle(QStringLiteral("Kunden-Display"));
  setMinimumSize(250, 140);
  // Minimum and maximum height are both 140, so the user can change only the width, between 250
  // and 800.
  setMaximumSize(800, 140);
  resize(350, 140);
  StaticLine1 = displayLabel(this, "StaticLine1", QStringLiteral("Milch 3,5% Fett"), Qt::AlignLeft);
  StaticLine2 = displayLabel(this, "StaticLine2", QStringLiteral("0,99"), Qt::AlignRight);
  StaticSign = displayLabel(this, "StaticSign", QStringLiteral("\u20AC"), Qt::AlignRight);
  // Places the labels at once instead of waiting for the first resize event. Null is fine here
  // because the handler never reads its argument; it must come after all three labels exist.
  resizeEvent(nullptr);
}

void CashierCustomerDisplay::setDisplay(const QString& line1, const QString& line2) {
  StaticLine1->setText(line1);
  StaticLine2->setText(line2);
}

QString CashierCustomerDisplay::line1() const { return StaticLine1->text(); }
QString CashierCustomerDisplay::line2() const { return StaticLine2->text(); }

void CashierCustomerDisplay::setSign(const QString& sign) { StaticSign->setText(sign); }

void CashierCustomerDisplay::resizeEvent(QResizeEvent*) {
  // The panel and the first line grow with the window; the second line and
  // the sign keep their widths at the right edge.
  const int grow = width() - 350;
  // At the width of 350 the line runs from 35 to 330. At 250 grow is -100 and it shrinks to 195
  // wide; at 800 it becomes 745 wide.
  StaticLine1->setGeometry(35, 28, 295 + grow, 29);
  // The line ends at 300 + grow, exactly where the sign begins, so changing one of the two widths
  // means moving the other.
  StaticLine2->setGeometry(35 + grow, 76, 265, 28);
  StaticSign->setGeometry(300 + grow, 76, 30, 28);
}

void CashierCustomerDisplay::paintEvent(QPaintEvent*) {
  QPainter g(this);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(Qt::black, 1));
  g.setBrush(Qt::black);
  // The panel keeps 7 pixels free on the left and 8 on the right at any width. Child widgets are
  // painted after their parent, so the labels appear on top of it.
  g.drawRoundedRect(QRectF(7, 12, width() - 15, 116), 8, 8);
}
