// A small turning wheel that shows work in progress; it turns only while
// it is visible.
#pragma once

#include <QWidget>

class QTimer;

class ProgressWheel : public QWidget {
  Q_OBJECT
 public:
  explicit ProgressWheel(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QTimer* timer_ = nullptr;
  int step_ = 0;
};
