// Tells, once, that the user clicked or pressed a key inside one window.
// Armed only while something waits that such input should stop (a deferred
// focus move, say); the application-wide filter is removed at the first
// input, on disarm() and with the object.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace ui {

class UserInputWatch : public QObject {
 public:
  UserInputWatch(QWidget* window, std::function<void()> onInput);
  ~UserInputWatch() override;

  void arm();
  void disarm();
  bool armed() const { return armed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  std::function<void()> onInput_;
  bool armed_ = false;
};

}  // namespace ui
