// The ways a user puts a whole text into a single-line field at once: the
// clipboard by Ctrl+V, by Shift+Insert, by the field's context menu and by
// "Bearbeiten > Einfügen", the selection by the middle button, and a drop.
#pragma once

#include "MinimalBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <memory>

namespace testsupport {

enum class Insertion { CtrlV, ShiftInsert, ContextMenu, EditMenu, MiddleButton, Drop };

inline const Insertion kInsertions[] = {Insertion::CtrlV,    Insertion::ShiftInsert,  Insertion::ContextMenu,
                                        Insertion::EditMenu, Insertion::MiddleButton, Insertion::Drop};

inline const char* insertionName(Insertion way) {
  switch (way) {
    case Insertion::CtrlV: return "Ctrl+V";
    case Insertion::ShiftInsert: return "Shift+Insert";
    case Insertion::ContextMenu: return "context menu";
    case Insertion::EditMenu: return "Bearbeiten > Einfügen";
    case Insertion::MiddleButton: return "middle button";
    case Insertion::Drop: return "drop";
  }
  return "";
}

// Puts `text` into `field` at its cursor (over its selection) the way named;
// false when the platform has no such way (the middle button without a
// selection clipboard) or the field could not get the focus the edit menu
// acts on.
inline bool insertBy(QLineEdit* field, const QString& text, Insertion way) {
  switch (way) {
    case Insertion::CtrlV: {
      // The key as the window system sends it: its text the control code.
      QApplication::clipboard()->setText(text);
      QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
      QApplication::sendEvent(field, &press);
      QApplication::sendEvent(field, &release);
      return true;
    }
    case Insertion::ShiftInsert:
      QApplication::clipboard()->setText(text);
      QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
      return true;
    case Insertion::ContextMenu: {
      QApplication::clipboard()->setText(text);
      const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
      // Shown where the user opens it, as the field's context menu is.
      menu->popup(field->mapToGlobal(field->rect().center()));
      // Its paste item: by name, or by the paste shortcut shown beside it.
      QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
      const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
      for (QAction* a : menu->actions())
        if (!paste && !shortcut.isEmpty() && a->text().endsWith(QLatin1Char('\t') + shortcut)) paste = a;
      if (!paste || !paste->isEnabled()) return false;
      paste->trigger();
      return true;
    }
    case Insertion::EditMenu:
      QApplication::clipboard()->setText(text);
      if (field->focusProxy()) return false;  // the menu acts on the focused widget, not on the field
      QApplication::setActiveWindow(field->window());
      field->setFocus();
      if (!QTest::qWaitFor([field] { return QApplication::focusWidget() == field; }, 1000)) return false;
      return MinimalBar::RunEditCommand(QStringLiteral("EditPaste"));
    case Insertion::MiddleButton: {
      if (!QApplication::clipboard()->supportsSelection()) return false;
      QApplication::clipboard()->setText(text, QClipboard::Selection);
      const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QTest::mousePress(field, Qt::MiddleButton, Qt::NoModifier, at);
      QTest::mouseRelease(field, Qt::MiddleButton, Qt::NoModifier, at);
      return true;
    }
    case Insertion::Drop: {
      // A drop reaches the widget the drag entered.
      QMimeData mime;
      mime.setText(text);
      const QPoint at = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(field, &enter);
      if (!enter.isAccepted()) return false;
      QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(field, &drop);
      return true;
    }
  }
  return false;
}

}  // namespace testsupport
