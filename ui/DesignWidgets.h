// Plain widgets as the windows' design tables create them, so every
// window's text areas, buttons and lists behave alike.
#pragma once

#include <QString>

class AlternateList;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace DesignWidgets {

// A plain-text area with a vertical scroll bar always shown, no horizontal
// one, and Tab moving the focus on instead of typing a tab.
QPlainTextEdit* textArea(QWidget* parent);
// A push button that never becomes the default by focus alone; `isDefault`
// makes it the window's default button.
QPushButton* button(const QString& text, QWidget* parent, bool isDefault);
// A list without editing, vertical scroll bar as needed, no horizontal one.
AlternateList* list(QWidget* parent);

}  // namespace DesignWidgets
