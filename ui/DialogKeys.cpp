// Escape and Return in the program's windows.
#include "DialogKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace ui {

bool escapePressesCancel(QKeyEvent* event, QAbstractButton* cancel) {
  if (event->key() != Qt::Key_Escape) return false;
  // A disabled button ignores click() as it ignores the mouse.
  if (cancel) cancel->click();
  event->accept();
  return true;
}

bool returnPressesNothing(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
  event->accept();
  return true;
}

}  // namespace ui
