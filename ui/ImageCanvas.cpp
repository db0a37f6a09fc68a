// Picture canvas with drop, reduction, placeholder and context command.
#include "ImageCanvas.h"

#include "FileTypes.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QUrl>

#include <exception>

namespace {
// Holds one picture in mContent and paints it scaled to the widget. dragEnterEvent screens a drag,
// then dropEvent passes the data to HandleDrop, which reads the picture, reduces it with
// ResizePicture, stores it with setContent and raises OnNewPicture; failures go to OnError. The
// context command stores a null image, which brings the placeholder back. Open has to run before a
// user can drop anything, because it turns drops on and fills the list of accepted types.
const QString kDeleteCommand = QStringLiteral("Bild löschen");
}

ImageCanvas::ImageCanvas(QWidget* parent)
    : QWidget(parent), mEmptyString(QStringLiteral("Produktfoto hierher ziehen")) {}

void ImageCanvas::setContent(const QImage& picture) {
  mContent = picture;
  update();
}

void ImageCanvas::setEmptyString(const QString& text) {
  mEmptyString = text;
  update();
}

void ImageCanvas::Open() {
  setAcceptDrops(true);
  // The getters also fill the registry that acceptsFile searches by these names.
  acceptedTypes_ = {FileTypes::Jpeg().toString(), FileTypes::Png().toString()};
  if (OnOpen) OnOpen();
}

QImage ImageCanvas::ResizePicture(const QImage& picture, int maxWidth, int maxHeight) {
  if (maxWidth <= 0 || maxHeight <= 0 || picture.isNull()) return picture;
  // The smaller ratio makes both sides fit: 870 x 600 in a box of 435 gives 0.5 and 0.725, so 0.5
  // is used and the result is 435 x 300.
  const double scale = std::min(static_cast<double>(maxWidth) / picture.width(),
                                static_cast<double>(maxHeight) / picture.height());
  if (scale >= 1.0) return picture;
  const int w = static_cast<int>(picture.width() * scale);
  const int h = static_cast<int>(picture.height() * scale);
  // A very thin picture can lose a side to truncation: 10000 x 10 in a box of 435 would be 435 x
  // 0. Such a picture is returned at its full size.
  if (w <= 0 || h <= 0) return picture;
  // Both sides already come from one scale, so no further aspect correction is wanted.
  return picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Judges by the file name alone; before Open the list is empty and the answer is false.
bool ImageCanvas::acceptsFile(const QString& fileName) const {
  for (const QString& t : acceptedTypes_) {
    const FileType* type = FileTypes::Lookup(t);
    if (type && type->matches(fileName)) return true;
  }
  return false;
}

void ImageCanvas::raiseError(int number, const QString& text) {
  if (OnError) {
    OnError(QStringLiteral("Bildfehler ") + QString::number(number),
            QStringLiteral("Das Bild konnte nicht geladen werden.\n") + text);
  }
}

bool ImageCanvas::HandleDrop(const QMimeData* mime) {
  if (!isEnabled() || !mime) return false;
  try {
    // A dragged picture comes first.
    if (mime->hasImage()) {
      const QImage picture = qvariant_cast<QImage>(mime->imageData());
      // Data that claims to hold an image but converts to a null one falls through to the file
      // branch.
      if (!picture.isNull()) {
        setContent(ResizePicture(picture, kMaxPictureSize, kMaxPictureSize));
        if (OnNewPicture) OnNewPicture();
        return true;
      }
    }
    // Otherwise the first dragged file.
    if (!mime->hasUrls() || mime->urls().isEmpty()) return false;
    const QUrl url = mime->urls().constFirst();
    if (!url.isLocalFile()) return false;
    const QString path = url.toLocalFile();
    // Directories and paths that do not exist are turned away before a reader is created.
    if (!QFileInfo(path).isFile()) return false;
    QImageReader reader(path);
    // Applies the orientation stored in the file's metadata, so a photo taken sideways is stored
    // upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
      // A file that is no picture at all changes nothing; a picture that
      // fails to read is reported.
      if (reader.error() == QImageReader::UnsupportedFormatError) return false;
      raiseError(static_cast<int>(reader.error()), reader.errorString());
      return false;
    }
    setContent(ResizePicture(picture, kMaxPictureSize, kMaxPictureSize));
    if (OnNewPicture) OnNewPicture();
    return true;
  } catch (const std::exception& e) {
    // Exceptions are reported here with number 0 rather than passed on into Qt's event delivery.
    raiseError(0, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    raiseError(0, QStringLiteral("Unbekannter Fehler"));
  }
  return false;
}

QMenu* ImageCanvas::BuildContextMenu(QWidget* parent) {
  if (!isEnabled() || mContent.isNull()) return nullptr;
  auto* menu = new QMenu(parent);
  QAction* a = menu->addAction(kDeleteCommand);
  // With the canvas as context object, the connection ends when the canvas is destroyed, even if
  // the menu lives on under another parent.
  connect(a, &QAction::triggered, this, [this] { ContextualMenuAction(kDeleteCommand); });
  return menu;
}

void ImageCanvas::ContextualMenuAction(const QString& itemText) {
  // Other texts are ignored. The enabled state is not tested here, only when the menu is built.
  if (itemText == kDeleteCommand) setContent(QImage());
}

QRectF ImageCanvas::PictureRect() const {
  if (mContent.isNull()) return {};
  // Unlike ResizePicture, this also enlarges: a 100 x 50 picture in a 300 x 300 canvas gets scale
  // 3 and is drawn 300 x 150 at (0, 75).
  const double scale = std::min(static_cast<double>(width()) / mContent.width(),
                                static_cast<double>(height()) / mContent.height());
  const double w = mContent.width() * scale;
  const double h = mContent.height() * scale;
  return {(width() - w) / 2.0, (height() - h) / 2.0, w, h};
}

void ImageCanvas::paintEvent(QPaintEvent*) {
  QPainter g(this);
  // Tested before the picture, so a disabled canvas hides its content but keeps it for when it is
  // enabled again.
  if (!isEnabled()) {
    g.fillRect(rect(), NSColorAddition::WindowBackground_Color());
    return;
  }
  if (!mContent.isNull()) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    g.drawImage(PictureRect(), mContent);
    return;
  }
  g.fillRect(rect(), NSColorAddition::ControlBackground_Color());
  QFont f = font();
  f.setPixelSize(8);
  g.setFont(f);
  g.setPen(NSColorAddition::SecondaryLabel_Color());
  const double w = QFontMetricsF(f).horizontalAdvance(mEmptyString);
  // The y value is the baseline, so the letters stand on the middle line rather than being centred
  // on it.
  g.drawText(QPointF(width() / 2.0 - w / 2.0, height() / 2.0), mEmptyString);
}

void ImageCanvas::dragEnterEvent(QDragEnterEvent* event) {
  const QMimeData* d = event->mimeData();
  bool ok = isEnabled() && d && d->hasImage();
  if (isEnabled() && d && !ok && d->hasUrls() && !d->urls().isEmpty()) {
    // Looks only at the first file, as HandleDrop does. Acceptance here is provisional, since
    // HandleDrop still has to read the file.
    ok = acceptsFile(d->urls().constFirst().toLocalFile());
  }
  if (ok)
    event->acceptProposedAction();
  else
    event->ignore();
}

void ImageCanvas::dropEvent(QDropEvent* event) {
  if (HandleDrop(event->mimeData())) event->acceptProposedAction();
}

void ImageCanvas::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = BuildContextMenu(this);
  if (!menu) return;
  menu->exec(event->globalPos());
  // exec returns once the menu has closed. Without this, each menu would stay as a child of the
  // canvas until the canvas is destroyed.
  menu->deleteLater();
}

void ImageCanvas::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::EnabledChange) update();
}
