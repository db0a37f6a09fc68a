// The name under which the user knows a window's field: the text of the
// caption that stands for it in the window's design. Messages about a
// field name it so, never by its internal control name.
#pragma once

#include <QString>

class QWidget;

namespace FieldCaption {

// The caption of `control`: the label whose buddy it is; else, among the
// labels beside it in the same container, the nearest one on its left on
// the same line, else the nearest one just above it over its left part.
// Mnemonic ampersands and a trailing colon are dropped. Without such a
// label: the control's object name. nullptr gives the empty text.
QString of(const QWidget* control);

}  // namespace FieldCaption
