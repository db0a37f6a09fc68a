// Escape and Return in the program's windows.
#include "DialogKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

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

QWidget* firstTabStop(QWidget* window) {
  for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
    if (w->window() != window || w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(window)) return w;
  }
  return nullptr;
}

void keepFocusInWindow(QWidget* window, const std::function<void()>& action) {
  const QPointer<QWidget> before = window->focusWidget();
  action();
  // A window the action closed is left as it is.
  if (!window->isVisible()) return;
  const QWidget* now = window->focusWidget();
  const bool lost = !before || !before->isEnabled() || !before->isVisibleTo(window);
  // The control the action put the focus into keeps it; the focus the
  // toolkit moved on from a disabled control, or left where it was, goes
  // to the start.
  if (!lost && now && now != before) return;
  if (QWidget* start = firstTabStop(window)) start->setFocus(Qt::TabFocusReason);
}

}  // namespace ui
