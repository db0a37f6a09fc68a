// Painting of the header band.
#include "HeaderBand.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

HeaderBand::HeaderBand(QWidget* parent) : QWidget(parent) {}

void HeaderBand::setCompanyName(const QString& name) {
  name_ = name;
  update();
}

void HeaderBand::setShowLogo(bool show) {
  showLogo_ = show;
  update();
}

QRectF HeaderBand::logoRect(const QSizeF& band, const QSizeF& logo) {
  if (logo.width() <= 0 || logo.height() <= 0) return QRectF();
  const double s = std::min((band.height() - 30) / logo.height(), (band.width() - 30) / logo.width());
  if (s <= 0) return QRectF();
  const double w = logo.width() * s;
  const double h = logo.height() * s;
  return QRectF(band.width() - w - 15, band.height() / 2 - h / 2, w, h);
}

void HeaderBand::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const double W = width();
  const double H = height();
  const bool drawLogo = showLogo_ && !logo_.isNull();
  const QRectF logoBox = drawLogo ? logoRect(QSizeF(W, H), QSizeF(logo_.size())) : QRectF();

  // The company name on the text background; without a name the band stays
  // transparent.
  if (!name_.isEmpty()) {
    p.fillRect(rect(), palette().color(QPalette::Base));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setBold(true);
    f.setPixelSize(30);
    p.setFont(f);
    p.setPen(palette().color(QPalette::Text));
    const QFontMetricsF fm(f);
    const int T =
        static_cast<int>(fm.boundingRect(QRectF(0, 0, 9999, 1000), Qt::TextSingleLine, name_).height());
    // A name longer than the room before the logo ends in an ellipsis
    // instead of running under the logo.
    const double room = (drawLogo && !logoBox.isEmpty() ? logoBox.left() - 15 : W - 20) - 20;
    const QString shown = fm.elidedText(name_, Qt::ElideRight, std::max(0.0, room));
    p.drawText(QPointF(20, H / 2 + T / 3.0), shown);
  }

  if (drawLogo && !logoBox.isEmpty()) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(logoBox, logo_);
  }
}
