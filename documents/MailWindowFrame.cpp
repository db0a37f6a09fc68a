// The frame of the simulated e-mail windows: see MailWindowFrame.h.
#include "MailWindowFrame.h"

#include "db/PrefDoc.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Lays out the mail windows from fixed design rectangles. Every control goes through place(),
// which records its rectangle and anchors, and resizeEvent computes the new geometry from these
// records. It starts from the design rectangle rather than the current one, so repeated resizing
// adds up no error. The constructor makes the header labels and lines; the bottom line, the button
// and the three fields exist only after addBottom().
constexpr int kDesignWidth = 600;
constexpr int kDesignHeight = 502;
}  // namespace

MailWindowFrame::MailWindowFrame(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Neue E-Mail"));
  // CustomizeWindowHint switches off the default title bar hints, leaving the title and the close
  // button.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  setModal(true);
  setMinimumSize(64, 64);
  setMaximumSize(32000, 32000);
  resize(kDesignWidth, kDesignHeight);

  LineMBS1 = line("LineMBS1", QRect(10, 30, 580, 0), Left | Top, true);
  Label1 = label("Label1", QStringLiteral("An:"), QRect(10, 6, 37, 20), Left | Top);
  Label2 = label("Label2", QStringLiteral("Von:"), QRect(10, 36, 37, 20), Left | Top);
  LineMBS2 = line("LineMBS2", QRect(10, 60, 580, 0), Left | Top, true);
  Label3 = label("Label3", QStringLiteral("Betreff:"), QRect(10, 66, 52, 20), Left | Top);
  LineMBS3 = line("LineMBS3", QRect(10, 90, 580, 0), Left | Top, true);
}

// The order of the tests matters: the preferences are asked for the key only once they are
// initialized.
QString MailWindowFrame::CompanyPreference(const QString& key) {
  if (!PrefDoc::initialized() || !PrefDoc::exists(key)) return QString();
  return PrefDoc::get(key);
}

// Applies the design rectangle as it is, even if the window has another size by now; the anchors
// take effect at the next resize. The pointer is kept without ownership, so the widget must live
// as long as the frame can be resized.
void MailWindowFrame::place(QWidget* widget, const QRect& design, int anchors) {
  placed_.push_back({widget, design, anchors});
  widget->setGeometry(design);
}

QFrame* MailWindowFrame::line(const char* name, const QRect& design, int anchors, bool textColour) {
  auto* l = new QFrame(this);
  l->setObjectName(QLatin1String(name));
  l->setFrameShape(QFrame::NoFrame);
  // Without this the palette colour set below would not be painted, as the frame has no shape of
  // its own.
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  // The text colour is read once, when the line is created.
  p.setColor(QPalette::Window, textColour ? palette().color(QPalette::WindowText) : QColor(Qt::black));
  l->setPalette(p);
  // A line of height 0 with a border of 1 is drawn one pixel high.
  place(l, QRect(design.x(), design.y(), design.width(), 1), anchors);
  return l;
}

QLabel* MailWindowFrame::label(const char* name, const QString& text, const QRect& design, int anchors) {
  auto* l = new QLabel(text, this);
  l->setObjectName(QLatin1String(name));
  place(l, design, anchors);
  return l;
}

// Anchored left and right, so the field grows with the window: 516 wide at a window width of 600,
// 616 at 700.
QLineEdit* MailWindowFrame::field(const char* name, const QRect& design) {
  auto* f = new QLineEdit(this);
  f->setObjectName(QLatin1String(name));
  f->setReadOnly(true);
  place(f, design, Left | Top | Right);
  return f;
}

QTableWidget* MailWindowFrame::itemList(const QStringList& headers, const QRect& design, int anchors) {
  auto* list = new QTableWidget(0, 4, this);
  list->setObjectName(QStringLiteral("Listbox1"));
  list->setHorizontalHeaderLabels(headers);
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(22);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setTabKeyNavigation(false);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Has to follow the call for the whole header, which would otherwise set this column back to
  // Fixed.
  list->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  list->setColumnWidth(0, 50);
  list->setColumnWidth(2, 80);
  list->setColumnWidth(3, 90);
  place(list, design, anchors);
  return list;
}

// EditAn, EditVon and EditBetreff are null until this has run, so a window fills them afterwards.
void MailWindowFrame::addBottom() {
  LineMBS4 = line("LineMBS4", QRect(0, 469, 600, 0), Left | Right | Bottom, false);
  PushButton1 = new QPushButton(QStringLiteral("Versenden"), this);
  PushButton1->setObjectName(QStringLiteral("PushButton1"));
  PushButton1->setToolTip(
      QStringLiteral("Dieser Knopf schließt das Fenster. Es wird keine E-Mail versandt."));
  PushButton1->setDefault(true);
  place(PushButton1, QRect(495, 475, 95, 20), Right | Bottom);
  connect(PushButton1, &QPushButton::clicked, this, &QDialog::accept);
  EditAn = field("EditAn", QRect(74, 4, 516, 22));
  EditVon = field("EditVon", QRect(74, 34, 516, 22));
  EditBetreff = field("EditBetreff", QRect(74, 64, 516, 22));
}

// At 700 x 552 the window is 100 wider and 50 higher than the design: the button moves from (495,
// 475) to (595, 525), and the bottom line goes from 469 to 519 and widens from 600 to 700.
void MailWindowFrame::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const int dw = width() - kDesignWidth;
  const int dh = height() - kDesignHeight;
  for (const Placed& p : placed_) {
    QRect r = p.design;
    // Horizontal: both edges stretch, only the right moves.
    if ((p.anchors & Right) && (p.anchors & Left)) {
      // Stops at 0 in narrow windows: at a width of 64 a field would come to 516 - 536 = -20.
      r.setWidth(std::max(r.width() + dw, 0));
    } else if (p.anchors & Right) {
      r.moveLeft(r.left() + dw);
    }
    // The vertical rule mirrors the horizontal one. A control with neither Right nor Bottom keeps
    // its design rectangle.
    if ((p.anchors & Bottom) && (p.anchors & Top)) {
      r.setHeight(std::max(r.height() + dh, 0));
    } else if (p.anchors & Bottom) {
      r.moveTop(r.top() + dh);
    }
    p.widget->setGeometry(r);
  }
}
