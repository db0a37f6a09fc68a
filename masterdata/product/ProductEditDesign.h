// The design of the product editor as data: every control with its kind,
// name, caption, parent, place (in its parent's coordinates, one point =
// one pixel), bound column, type code, input mask and flags. ProductEdit
// builds its window from it in table order (its creation order).
#pragma once

#include <span>

namespace ProductEditDesign {

enum class Kind {
  Tabs,        // EnhancedTabPanel; text: the page captions separated by "|"
  Group,       // QGroupBox (caption from text)
  Label,       // EnhancedLabel (right-aligned unless AlignLeft)
  Heading,     // QLabel
  Line,        // EnhancedLine (horizontal; h = thickness; vertical when w < h)
  Field,       // smartSQLTextField
  Figure,      // plain read-only QLineEdit whose text a calculation writes
  Popup,       // smartSQLPopupMenu; text: "table|shown column|id column|registration column"
  Combo,       // smartSQLCombobox; text: its table
  Check,       // smartSQLCheckBox (caption from text)
  Area,        // smartSQLTextArea
  Image,       // smartSQLImageCanvas (text: the empty-well text)
  BoundLabel,  // smartSQLLabel
  Button,      // QPushButton
  List,        // smartSQLListbox
  Search,      // QLineEdit used as search field
};

enum Flag : int {
  ReadOnly = 1,
  NoBorder = 2,
  Bold = 4,
  ShowChanges = 8,
  AlignRight = 16,
  AlignLeft = 32,
  Disabled = 64,
  WontChange = 128,
  NoTabStop = 256,
  SmallFont = 512,
};

struct Control {
  Kind kind;
  const char* name;
  const char* text;
  const char* parent;  // "" window, "TabPanel1:<page>", or a group's name
  int x, y, w, h;
  const char* field;  // bound column ("" none)
  const char* type;   // type code ("" the row set's)
  const char* mask;   // input mask ("" none)
  int flags;
  int anchors;  // ui::Anchors edges of frame controls; 0 = left and top
};

// The whole design in creation order.
std::span<const Control> controls();

// The window's design size and its height limits.
inline constexpr int kWidth = 950;
inline constexpr int kHeight = 700;
inline constexpr int kMinHeight = 480;
inline constexpr int kMaxHeight = 32000;

}  // namespace ProductEditDesign
