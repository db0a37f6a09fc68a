// Drawing a picture file into a picture well.
#include "VexaGraphM.h"

#include "system/Platform.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace VexaGraphM {

QSizeF drawnSize(QSize picture, QSize well) {
  if (picture.isEmpty() || well.isEmpty()) return {};
  if (picture.width() > picture.height()) {
    const double factor = double(picture.width()) / well.width();
    return {double(well.width()), picture.height() / factor};
  }
  const double factor = double(picture.height()) / well.height();
  return {picture.width() / factor, double(well.height())};
}

void drawFile2ImageWell(const QString& path, QLabel* well) {
  if (path.isEmpty() || !well) return;
  // A path that cannot name a file at all (a NUL character, a folder).
  const QFileInfo info(path);
  if (path.contains(QChar(0)) || info.isDir()) {
    Platform::message(QStringLiteral("Bild  konnte nicht gefunden werden! Dateiname:") + path);
    return;
  }
  QImageReader reader(path);
  const QImage picture = reader.read();
  if (picture.isNull()) {
    Platform::message(QStringLiteral("Bild  konnte nicht ausgelesen werden! Dateiname:") + path);
    return;
  }
  QImage canvas(well->size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), drawnSize(picture.size(), well->size())), picture);
  painter.end();
  well->setPixmap(QPixmap::fromImage(canvas));
}

}  // namespace VexaGraphM
