// The about window "Über": the word mark, the version with its build date,
// the copyright line, the credits and a close button.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class About : public QDialog {
  Q_OBJECT
 public:
  explicit About(QWidget* parent = nullptr);

  // "Version: 4.9.0 vom " + build date.
  static QString versionLine();
  // "© 2005–" + the build year + the copyright holder.
  static QString copyrightLine();
  // The fifteen lines of the credits text.
  static QString creditsText();

 protected:
  // A plain box has no title bar: a thin frame sets it off the windows below.
  void paintEvent(QPaintEvent* event) override;

 private:
  QLabel* version_ = nullptr;
  QLabel* copyright_ = nullptr;
};
