// Runs something that shows a modal window, notes what it showed and closes
// the window again at once.
#pragma once

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

struct ModalWindowSeen {
  bool returned = false;  // what `run` answered
  QString className;      // empty: no modal window was shown
  QString title;
  bool overOwner = false;  // its parent is `owner`
  Qt::WindowModality modality = Qt::NonModal;
};

inline ModalWindowSeen runAndCloseModal(const QWidget* owner, const std::function<bool()>& run) {
  ModalWindowSeen seen;
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    seen.className = QString::fromLatin1(w->metaObject()->className());
    seen.title = w->windowTitle();
    seen.overOwner = w->parentWidget() == owner;
    seen.modality = w->windowModality();
    w->close();
  });
  seen.returned = run();
  return seen;
}
