// The design of the document editor as data: every control with its kind,
// name, caption, parent, place, bound column, type code, input mask and
// flags, in creation order (the order in which the controls open). Places
// are window points; controls on a tab are given in window points too and
// moved by the tab page's origin when built.
#pragma once

#include <span>

namespace NoteEditNewDesign {

enum class Kind {
  Pages,       // the page panel (QStackedWidget) with two pages
  Tabs,        // EnhancedTabPanel; text: the captions separated by "|"
  Label,       // EnhancedLabel (right-aligned unless AlignLeft)
  Field,       // smartSQLTextField
  Date,        // smartSQLDateControl
  Popup,       // smartSQLPopupMenu; text: "table|shown column|id column|registration column|order column"
  Check,       // smartSQLCheckBox (caption from text)
  Area,        // smartSQLTextArea
  BoundLabel,  // smartSQLLabel
  Button,      // QPushButton
  List,        // smartSQLListbox
  Arrows,      // up/down arrows (QSpinBox without text)
  Combo,       // smartSQLCombobox over the column's values in "notes"
};

enum Flag : int {
  ReadOnly = 1,
  NoBorder = 2,
  Hidden = 4,
  ShowChanges = 8,
  AlignRight = 16,
  AlignLeft = 32,
  Disabled = 64,
  NoTabStop = 128,
  SmallFont = 256,
};

struct Control {
  Kind kind;
  const char* name;
  const char* text;
  const char* parent;  // "" window, "Page:<n>", "Tab:<n>"
  int x, y, w, h;
  const char* field;  // bound column ("" none)
  const char* type;   // type code ("" the row set's)
  const char* mask;   // input mask ("" none)
  int flags;
};

std::span<const Control> controls();

inline constexpr int kWidth = 790;
inline constexpr int kHeight = 456;

}  // namespace NoteEditNewDesign
