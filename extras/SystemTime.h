// "Programmzeit": sets the program clock to a chosen date and time, or back
// to the system clock, so that a lesson can play on any day. A sheet of the
// main window.
#pragma once

#include <QDateTime>
#include <QDialog>

class QDateEdit;
class QKeyEvent;
class QPushButton;
class QTimeEdit;

class SystemTime : public QDialog {
  Q_OBJECT
 public:
  explicit SystemTime(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void setClock();
  void resetClock();

  QDateEdit* date_ = nullptr;
  QTimeEdit* time_ = nullptr;
};
