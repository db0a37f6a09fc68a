// The main window's header band `Rectangle1`: the company name on the text
// background and the company logo fitted at the right end.
#pragma once

#include <QImage>
#include <QRectF>
#include <QWidget>

class HeaderBand : public QWidget {
  Q_OBJECT
 public:
  explicit HeaderBand(QWidget* parent = nullptr);

  void setCompanyName(const QString& name);
  QString companyName() const { return name_; }
  void setLogo(const QImage& logo) { logo_ = logo; }
  QImage logo() const { return logo_; }
  void setShowLogo(bool show);
  bool showLogo() const { return showLogo_; }

  // Where the logo of `logoSize` is drawn in a band of `bandSize`: fitted
  // into a box 30 points smaller than the band, aspect kept, 15 points from
  // the right edge, centred vertically. Empty for an empty logo size.
  static QRectF logoRect(const QSizeF& bandSize, const QSizeF& logoSize);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  QImage logo_;
  bool showLogo_ = false;
};
