#include "WindowFrame.h"

#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

// Refuses the close requests of the window system (close box, Alt+F4) to
// the window it belongs to.
class WindowSystemCloseRefusal : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != parent() || event->type() != QEvent::Close || !event->spontaneous()) return false;
    event->ignore();
    return true;
  }
};

}  // namespace

void frameWithoutButtons(QWidget* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  dialog->installEventFilter(new WindowSystemCloseRefusal(dialog));
}

}  // namespace ui
