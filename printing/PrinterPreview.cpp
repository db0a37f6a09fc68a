// The print preview window.
#include "PrinterPreview.h"

#include "DialogKeys.h"
#include "FileTypes.h"
#include "PDFGraphics.h"
#include "PrintOutput.h"
#include "global/Pathkit.h"
#include "global/Vazizodu.h"
#include "global/VexaTime.h"
#include "system/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <cmath>

// The drawing canvas: the current page picture, scaled to fit, at the
// canvas's top-left corner.
class PrinterPreview::Canvas : public QWidget {
 public:
  explicit Canvas(PrinterPreview* owner) : QWidget(owner), owner_(owner) {
    setObjectName(QStringLiteral("Canvas1"));
    // Qt no longer erases the background with this attribute, so paintEvent has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Fills the strip beside or below the page as well, which the picture does not reach when the
    // proportions differ.
    p.fillRect(rect(), palette().window());
    const auto& pages = owner_->pages();
    if (pages.empty()) return;
    // The index is valid because showPage refuses anything outside the list and MakePagePictures
    // resets it to 0.
    const QImage& img = pages.at(size_t(owner_->currentPage()));
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) return;
    // The smaller ratio makes the whole page fit. At the design size the canvas is 468 x 661, so a
    // 595 x 842 picture gets min(0.787, 0.785) = 0.785 and fills the height.
    const double f = std::min(double(width()) / img.width(), double(height()) / img.height());
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, img.width() * f, img.height() * f), img);
  }

 private:
  PrinterPreview* owner_;
};

// Creates the controls, places them, draws the pages and then sets the paging state, in that
// order: updatePaging needs both the buttons and the finished page list. The routine runs in here,
// so the buffers it reads must be filled before construction.
PrinterPreview::PrinterPreview(int openType, const QDateTime& d1, const QDateTime& d2, const QVariant& rowID,
                               const QString& filter, QWidget* parent)
    : QDialog(parent), openType_(openType), d1_(d1), d2_(d2), rowID_(rowID), filter_(filter) {
  setObjectName(QStringLiteral("PrinterPreview"));
  setWindowTitle(QStringLiteral("Vorschau"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);
  // Closing leaves the object alive, so a caller may own it or run it with exec(). openPreview
  // turns deletion on for its free-standing window.
  setAttribute(Qt::WA_DeleteOnClose, false);
  setMinimumSize(kDesignWidth, kDesignHeight);
  resize(kDesignWidth, kDesignHeight);

  // Controls in creation order.
  pushClose_ = new QPushButton(QStringLiteral("Schlie\u00DFen"), this);
  pushClose_->setObjectName(QStringLiteral("PushClose"));
  pushClose_->setDefault(true);
  pushPDFSave_ = new QPushButton(QStringLiteral("Als PDF speichern"), this);
  pushPDFSave_->setObjectName(QStringLiteral("PushPDFSave"));
  // Push buttons in a dialog are auto-default otherwise, and a focused one would take the Enter
  // key from the close button.
  pushPDFSave_->setAutoDefault(false);
  pushPrint_ = new QPushButton(QStringLiteral("Drucken"), this);
  pushPrint_->setObjectName(QStringLiteral("PushPrint"));
  pushPrint_->setAutoDefault(false);
  canvas_ = new Canvas(this);
  // Paging of a document longer than one page.
  pushPrevPage_ = new QPushButton(QStringLiteral("\u25C0"), this);
  pushPrevPage_->setObjectName(QStringLiteral("PushPrevPage"));
  pushPrevPage_->setAutoDefault(false);
  pushPrevPage_->setToolTip(QStringLiteral("Vorige Seite"));
  staticPage_ = new QLabel(this);
  staticPage_->setObjectName(QStringLiteral("StaticPage"));
  staticPage_->setAlignment(Qt::AlignCenter);
  pushNextPage_ = new QPushButton(QStringLiteral("\u25B6"), this);
  pushNextPage_->setObjectName(QStringLiteral("PushNextPage"));
  pushNextPage_->setAutoDefault(false);
  pushNextPage_->setToolTip(QStringLiteral("N\u00E4chste Seite"));

  connect(pushClose_, &QPushButton::clicked, this, [this] { PushClose_Action(); });
  connect(pushPDFSave_, &QPushButton::clicked, this, [this] { PushPDFSave_Action(); });
  connect(pushPrint_, &QPushButton::clicked, this, [this] { PushPrint_Action(); });
  // Needs no range check here, since showPage ignores an index before the first or after the last
  // page.
  connect(pushPrevPage_, &QPushButton::clicked, this, [this] { showPage(page_ - 1); });
  connect(pushNextPage_, &QPushButton::clicked, this, [this] { showPage(page_ + 1); });

  // Qt holds back the resize event of a hidden window until it is shown, so the first placement is
  // done by hand.
  layoutControls();
  MakePagePictures();
  updatePaging();
}

PrinterPreview::~PrinterPreview() = default;

// Defined here because Canvas is only forward-declared in the header, and converting it to
// QWidget* needs the full class.
QWidget* PrinterPreview::Canvas1() const { return canvas_; }

// Built anew for each output. The preview flag stays off; drawScreenPages sets it on its own copy.
PrintJob PrinterPreview::job() const { return PrintJob{openType_, d1_, d2_, rowID_, filter_, false}; }

// Computed in floating point, then cut: a height of 1000 gives 1000 * 508 / 728 = 697.8, so 697.
int PrinterPreview::widthForHeight(int height) {
  return int(std::trunc(double(height) * double(kDesignWidth) / double(kDesignHeight)));
}

void PrinterPreview::MakePagePictures() {
  // The screen's scale factor: device pixels per point.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // At a ratio of 2 an A4 page is drawn as 1190 x 1684 pixels, which keeps text sharp on a dense
  // screen.
  scale_ = screen ? screen->devicePixelRatio() : 1.0;
  if (scale_ <= 0) scale_ = 1.0;
  // When a routine throws, the pages drawn up to then stay in the list and are still shown after
  // the message.
  try {
    Printing::drawScreenPages(job(), scale_, mImg_);
  } catch (const std::exception& e) {
    Platform::message(Printing::exceptionText(e));
  }
  // drawScreenPages adds a white page before it runs the routine, so this covers only a failure
  // earlier than that. Painting and paging rely on at least one picture.
  if (mImg_.empty()) {
    const QSize points = Printing::pageSize(openType_);
    QImage blank(int(points.width() * scale_), int(points.height() * scale_),
                 QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::white);
    mImg_.push_back(blank);
  }
  page_ = 0;
}

// Only switches to a picture already drawn; the routine does not run again. The canvas must be
// told to repaint because its size does not change.
void PrinterPreview::showPage(int index) {
  if (index < 0 || index >= int(mImg_.size())) return;
  page_ = index;
  updatePaging();
  canvas_->update();
}

void PrinterPreview::updatePaging() {
  const int count = int(mImg_.size());
  const bool paged = count > 1;
  pushPrevPage_->setVisible(paged);
  pushNextPage_->setVisible(paged);
  staticPage_->setVisible(paged);
  // The index counts from 0 and the label from 1: index 0 of three pages reads "Seite 1 von 3".
  staticPage_->setText(QStringLiteral("Seite %1 von %2").arg(page_ + 1).arg(count));
  pushPrevPage_->setEnabled(page_ > 0);
  pushNextPage_->setEnabled(page_ + 1 < count);
}

void PrinterPreview::PushPrint_Action() {
  QPrinter printer(QPrinter::HighResolution);
  if (!Printing::showPrinterDialog(printer, this)) return;
  // False means only that the kind has no routine. If the printer cannot be opened, drawOnPrinter
  // reports that itself and returns true, so no second message appears.
  if (!Printing::drawOnPrinter(printer, job())) Platform::message(QStringLiteral("Ausdruck fehlt"));
}

QString PrinterPreview::PdfStartFolder() { return Vazizodu::LearningSituationDirectory().nativePath(); }

void PrinterPreview::PushPDFSave_Action() {
  try {
    const QString name = Printing::suggestedPdfName(openType_, VexaTime::getDate().date());
    const QString title = QStringLiteral("PDF speichern als \u2026");
    QString path = Platform::chooseSaveFile(title, PdfStartFolder(), name, FileTypes::Pdf().dialogFilter());
    // An empty path means no file was chosen, and nothing has been drawn yet.
    if (path.isEmpty()) return;
    if (!FileTypes::Pdf().matches(path)) path += QStringLiteral(".pdf");

    bool hadRoutine = false;
    // The routine runs again into a fresh document, so the PDF shows the data as it is now, which
    // may differ from the pictures on screen.
    const std::shared_ptr<xPDFGraphics> pdf = Printing::drawPdf(job(), &hadRoutine);
    // The message does not end the save: the document with its blank page is still written.
    if (!hadRoutine) Platform::message(QStringLiteral("PDF-Export fehlt!"));

    if (pdf->SavePDF(path)) {
      // Once per document: the characters no installed font can draw (the
      // PDF shows a box for each and keeps them in its text).
      if (!pdf->MissingCharacters().isEmpty()) {
        QStringList chars;
        // Goes by code points rather than QChar units, so a character stored as a surrogate pair
        // is listed once and whole.
        for (const char32_t c : pdf->MissingCharacters().toUcs4()) chars << QString::fromUcs4(&c, 1);
        Platform::message(QStringLiteral("Diese Zeichen kann keine installierte Schrift darstellen; das PDF zeigt "
                                         "an ihrer Stelle ein K\u00E4stchen: ") +
                          chars.join(QLatin1Char(' ')));
      }
      Platform::openUrl(path);
    } else if (!pdf->SaveFailure().isEmpty()) {
      // The cause is known: it is said instead of a guess.
      Platform::message(QStringLiteral("PDF-Speicherfehler\n\nKonnte das PDF nicht unter ") + path +
                        QStringLiteral(" sichern.\n\n") + pdf->SaveFailure());
    } else {
      Platform::message(QStringLiteral("PDF-Speicherfehler\n\nKonnte das PDF nicht unter ") + path +
                        QStringLiteral(" sichern. Ist die Datei evtl. bereits in einem anderen Programm "
                                       "ge\u00F6ffnet?"));
    }
  } catch (const std::exception& e) {
    Platform::message(Printing::exceptionText(e, true));
  }
}

void PrinterPreview::PushClose_Action() { close(); }

// The save, print and next-page buttons keep their distance from the right edge, and the page
// label takes the space between the arrows. At width 508 the save button lands on x = 259 and the
// label is 508 - 249 - 134 - 30 = 95 wide.
void PrinterPreview::layoutControls() {
  const int w = width();
  const int h = height();
  pushClose_->setGeometry(20, 13, 80, 22);
  pushPDFSave_->setGeometry(w - (kDesignWidth - 259), 13, 137, 22);
  pushPrint_->setGeometry(w - (kDesignWidth - 408), 13, 80, 22);
  pushPrevPage_->setGeometry(108, 13, 26, 22);
  staticPage_->setGeometry(134, 13, std::max(0, w - (kDesignWidth - 259) - 134 - 30), 22);
  pushNextPage_->setGeometry(w - (kDesignWidth - 259) - 30, 13, 26, 22);
  canvas_->setGeometry(20, 47, std::max(0, w - 40), std::max(0, h - 67));
}

void PrinterPreview::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Keep the design's proportions: the width follows the height.
  const int wanted = std::max(kDesignWidth, widthForHeight(height()));
  // The inner resize can deliver another resize event before it returns. The flag stops that
  // nested call from resizing again; it only places the controls.
  if (!resizing_ && width() != wanted) {
    resizing_ = true;
    resize(wanted, height());
    resizing_ = false;
  }
  layoutControls();
}

void PrinterPreview::keyPressEvent(QKeyEvent* event) {
  // The preview has no cancel button: Escape does nothing.
  if (ui::escapePressesCancel(event, nullptr)) return;
  switch (event->key()) {
    case Qt::Key_PageDown:
      showPage(page_ + 1);
      return;
    case Qt::Key_PageUp:
      showPage(page_ - 1);
      return;
    default:
      // Other keys must reach QDialog, which among other things lets Enter press the default
      // button.
      QDialog::keyPressEvent(event);
  }
}
