// The about window.
#include "About.h"
#include "BuildDate.h"

#include "WordMark.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// The word mark stretched over the whole canvas.
class AboutWordMark : public QWidget {
 public:
  // Set to take no focus, so the keyboard stays with the close button.
  explicit AboutWordMark(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

 protected:
  // The picture is chosen again at each paint from the current palette, so after a light/dark
  // switch the next repaint shows the matching one. A null picture leaves the area empty.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage pic = WordMark::picture(WordMark::isDark(palette()));
    if (!pic.isNull()) p.drawImage(QRect(0, 0, width(), height()), pic);
  }
};

// The parent owns the label, so callers must not delete the returned pointer.
QLabel* makeLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setGeometry(geometry);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return l;
}

}  // namespace

QString About::versionLine() {
  return QStringLiteral("Version: %1.%2.%3 vom %4")
      .arg(VENTORIX_VERSION_MAJOR)
      .arg(VENTORIX_VERSION_MINOR)
      .arg(VENTORIX_VERSION_PATCH)
      .arg(QStringLiteral(VENTORIX_BUILD_DATE));
}

// Takes the last four characters of the build date as the year, so that date has to end in it:
// "03.05.2024" would give 2024.
QString About::copyrightLine() {
  const QString date = QStringLiteral(VENTORIX_BUILD_DATE);
  return QStringLiteral("\u00A9 2005\u2013%1 Ventorix-Projektgruppe").arg(date.right(4));
}

// Each empty string becomes a blank line once the list is joined.
QString About::creditsText() {
  const QStringList lines = {
      QStringLiteral("Ventorix"),
      QStringLiteral("Warenwirtschaft und Kasse f\u00FCr den Unterricht"),
      QString(),
      QStringLiteral("Herausgeber:"),
      QStringLiteral("Ventorix-Projektgruppe"),
      QStringLiteral("Musterstra\u00DFe 1, 12345 Beispielstadt"),
      QString(),
      QStringLiteral("Entwicklung:"),
      QStringLiteral("Das Ventorix-Entwicklerteam"),
      QStringLiteral("Beispielweg 2, 12345 Beispielstadt"),
      QString(),
      QStringLiteral("Mit Qt, SQLite und zlib gebaut."),
      QStringLiteral("Alle Firmen und Daten sind frei erfunden."),
      QString(),
      QStringLiteral("https://www.example.org/ventorix"),
  };
  return lines.join(QLatin1Char('\n'));
}

About::About(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("\u00DCber"));
  // The children are placed by fixed coordinates without a layout, so this size and their
  // rectangles must change together.
  setFixedSize(347, 518);
  setModal(true);

  auto* mark = new AboutWordMark(this);
  mark->setObjectName(QStringLiteral("ImageWellLogoVentorix"));
  mark->setGeometry(28, 20, 290, 99);

  // Both texts are placeholders until the end of the constructor.
  version_ = makeLabel(this, "StaticText5", QRect(20, 142, 307, 20), QStringLiteral("Version"));
  copyright_ = makeLabel(this, "StaticText6", QRect(0, 162, 347, 33), QStringLiteral("Copyright"));
  QLabel* credits = makeLabel(this, "StaticText1", QRect(0, 199, 347, 276), creditsText());
  credits->setWordWrap(true);

  auto* close = new QPushButton(QStringLiteral("Schlie\u00DFen"), this);
  close->setObjectName(QStringLiteral("PushButton4"));
  close->setGeometry(128, 483, 90, 22);
  close->setDefault(true);
  close->setAutoDefault(true);
  // Return (default button) and Escape (QDialog's reject) both close.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  // The open steps of the two labels.
  version_->setText(versionLine());
  copyright_->setText(copyrightLine());
}

// The frame is drawn after the base class has painted, so it stays on top. A one-pixel outline
// covers one pixel more than its rectangle's width and height; at 347 x 518 the rectangle is
// therefore 346 x 517, which keeps the right and bottom edges visible.
void About::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter p(this);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}
